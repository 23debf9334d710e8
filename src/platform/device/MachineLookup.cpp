/*
 * Wraps getenv and an existence check so that callers meet neither a null pointer nor a filesystem
 * exception.
 */
#include "platform/device/MachineLookup.h"

#include <cstdlib>

namespace parkade::device {

std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool present(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

}  // namespace parkade::device
