// The saved state on any file bytes: it opens (fresh, set aside or memory-only), reads every key,
// takes a write and flushes, never more.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/store/SavedState.h"

namespace {
// On Linux /dev/shm is held in memory, which spares the disk when many inputs are run; the
// temporary directory is the fallback.
std::filesystem::path scratchDir() {
    static const std::filesystem::path dir = [] {
        const std::filesystem::path shm = "/dev/shm";
        const auto base =
            std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        return base / ("parkade-fuzz-store-" + std::to_string(getpid()));
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto dir = scratchDir();
    // Clearing the whole directory, not just save.db, keeps anything the store left beside it from
    // affecting the next input.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "save.db";
    if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    {
        // The inner scope closes the store before its directory is removed below.
        parkade::SavedState store(file, [](const std::string&) {});
        for (const auto& key : store.keys()) {
            // Each key is read as all three types, whatever type it was stored with.
            store.getInt(key);
            store.getFloat(key);
            store.getString(key);
        }
        // Halving cannot overflow for a stored value of any size, so the arithmetic here adds no
        // fault of its own.
        store.setInt("reward", store.getInt("reward") / 2);
        store.setString("GetReward", "true");
        store.flush();
    }
    std::filesystem::remove_all(dir);
    return 0;
}
