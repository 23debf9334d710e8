#include "platform/store/PrivateFiles.h"

namespace parkade::store {

// A page's files live in its own storage, which no other user reads; modes mean nothing there,
// and SQLite makes its file itself.
bool createPrivateDirectories(const std::filesystem::path& dir, std::error_code& ec) {
    ec.clear();
    if (dir.empty()) return true;
    std::filesystem::create_directories(dir, ec);
    return !ec && std::filesystem::is_directory(dir, ec);
}

void createPrivateFile(const std::filesystem::path&) {}

}  // namespace parkade::store
