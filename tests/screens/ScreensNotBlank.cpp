// Checks the screen tour's pictures: each PNG in the folder must hold enough distinct colours to
// be a drawn screen, not a cleared one. A broken renderer (black, one flat colour, UI only over
// nothing) fails here.
//   screens_not_blank DIR MIN [NAME=MIN ...]   every *.png needs MIN colours, NAME its own MIN
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_set>

namespace {

long distinctColours(const std::filesystem::path& file) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 3);
    if (!px) return -1;
    std::unordered_set<unsigned> colours;
    for (long i = 0; i < static_cast<long>(w) * h; ++i)
        colours.insert(static_cast<unsigned>(px[i * 3]) << 16 |
                       static_cast<unsigned>(px[i * 3 + 1]) << 8 | px[i * 3 + 2]);
    stbi_image_free(px);
    return static_cast<long>(colours.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: screens_not_blank DIR MIN [NAME=MIN ...]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const long min = std::atol(argv[2]);
    std::map<std::string, long> wanted;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto eq = arg.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "screens_not_blank: expected NAME=MIN, got %s\n", argv[i]);
            return 2;
        }
        wanted[arg.substr(0, eq)] = std::atol(arg.c_str() + eq + 1);
    }
    int failures = 0, checked = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (entry.path().extension() != ".png") continue;
        const std::string name = entry.path().filename().string();
        const auto it = wanted.find(name);
        const long need = it == wanted.end() ? min : it->second;
        const long got = distinctColours(entry.path());
        ++checked;
        if (it != wanted.end()) wanted.erase(it);
        std::printf("%s: %ld colours (at least %ld)\n", name.c_str(), got, need);
        if (got < need) {
            std::printf("FAIL %s: %ld distinct colours, a drawn screen has at least %ld\n",
                        name.c_str(), got, need);
            ++failures;
        }
    }
    for (const auto& [name, need] : wanted) {
        std::printf("FAIL %s: missing from %s\n", name.c_str(), dir.c_str());
        ++failures;
    }
    if (checked == 0) {
        std::printf("FAIL no pictures in %s\n", dir.c_str());
        ++failures;
    }
    std::printf("%d pictures checked, %d failed\n", checked, failures);
    return failures ? 1 : 0;
}
