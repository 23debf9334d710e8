// Reading a file the game was given: only a regular file is read, at once, whole, without the
// byte order mark an editor may have put in front.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "platform/core/TextFile.h"
#include "support/TempDir.h"

namespace parkade::test {
namespace {

// The message TextFile::read gives, or "" when the file is read.
std::string refusal(const std::filesystem::path& file, std::size_t maxBytes = 1024) {
    try {
        TextFile::read(file, maxBytes);
    } catch (const TextFileError& e) {
        return e.what();
    }
    return "";
}

TEST(TextFile, AnythingButARegularFileIsRefusedAtOnce) {
    TempDir dir;
    const auto fifo = dir / "levels.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A pipe with no writer would block an ordinary open for ever: this returning is the test.
    EXPECT_EQ(refusal(fifo), fifo.string() + ": is a pipe, not a file");
    EXPECT_EQ(refusal("/dev/null"), "/dev/null: is a device, not a file");
    EXPECT_EQ(refusal("/dev/zero"), "/dev/zero: is a device, not a file");
    EXPECT_EQ(refusal(dir.path()), dir.path().string() + ": is a directory, not a file");
    EXPECT_EQ(refusal(dir / "none"),
              (dir / "none").string() + ": cannot be opened (No such file or directory)");
}

TEST(TextFile, ReadsWholeFilesUpToTheCapAndDropsALeadingByteOrderMark) {
    TempDir dir;
    const struct {
        std::string bytes;
        std::string text;  // what the reader gets
    } cases[] = {
        {"\xEF\xBB\xBF{\"a\": 1}", "{\"a\": 1}"},
        {"{\"a\": \"\xEF\xBB\xBF\"}", "{\"a\": \"\xEF\xBB\xBF\"}"},  // only at the start
        {"\xEF\xBB", "\xEF\xBB"},                                    // not a whole mark
        {"", ""},
        {std::string(1024, 'x'), std::string(1024, 'x')},  // exactly the cap
    };
    for (const auto& c : cases) {
        const auto file = dir / "f.json";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(TextFile::read(file, 1024), c.text) << c.bytes;
    }
    // Through a link to a regular file is fine.
    std::filesystem::create_symlink(dir / "f.json", dir / "link.json");
    EXPECT_EQ(TextFile::read(dir / "link.json", 1024).size(), 1024u);
    std::ofstream(dir / "big.json", std::ios::binary) << std::string(1025, 'x');
    EXPECT_EQ(refusal(dir / "big.json"), (dir / "big.json").string() + ": larger than 1 KiB");
}

}  // namespace
}  // namespace parkade::test
