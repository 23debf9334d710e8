/*
 * Holds the path helpers and the text escaping to exact answers for literal inputs; no test writes
 * a file or shares state with another, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/files/FileSystem.h"
#include "platform/gui/EscapedText.h"

namespace parkade {
namespace {

// A trailing slash leaves the name empty and makes the rest the parent, dots are resolved before
// the parent is given ("/a/./b/../c" yields "/a"), and both the root and the empty path have no
// parent at all.
TEST(FileSystemTest, PathParts) {
    struct Case {
        std::string path;
        std::optional<std::string> parent;
        std::string name;
    };
    for (const Case& c :
         {Case{"/a/b", "/a", "b"}, Case{"/a", "/", "a"}, Case{"/", std::nullopt, ""},
          Case{"/a/b/", "/a/b", ""}, Case{"/a/./b/../c", "/a", "c"}, Case{"", std::nullopt, ""}}) {
        EXPECT_EQ(files::containingDirectory(c.path), c.parent) << c.path;
        EXPECT_EQ(files::name(c.path), c.name) << c.path;
    }
    EXPECT_EQ(files::directoryName("/"), "/");
    EXPECT_EQ(files::join("/a", "x.mp3"), "/a/x.mp3");
    EXPECT_EQ(files::join("/", "x.mp3"), "/x.mp3");
}

// Without links in the way the answer is the path's own: names that exist or not alike.
TEST(FileSystemTest, StaysInsideRefusesWhatWouldLeaveTheDirectory) {
    // An absolute path is refused even when it lies under the base, and so is any listed path with
    // "..", even "sub/../a.mp3", which would end up inside.
    const std::string d = "/nonexistent-parkade/base";
    for (const auto& [relative, inside] : std::initializer_list<std::pair<const char*, bool>>{
             {"a.mp3", true},
             {"sub/deeper/a.mp3", true},
             {"./a.mp3", true},
             {"", false},
             {".", false},
             {"..", false},
             {"../base/a.mp3", false},
             {"sub/../a.mp3", false},
             {"/etc/passwd", false},
             {"/nonexistent-parkade/base/a.mp3", false}})
        EXPECT_EQ(files::staysInside(d, relative), inside) << relative;
    EXPECT_FALSE(files::staysInside("", "a.mp3"));
}

TEST(FileSystemTest, ExtensionIsFromTheLastDotOfTheName) {
    EXPECT_EQ(files::extension("/d.x/song.mp3"), ".mp3");
    EXPECT_EQ(files::extension("a.tar.gz"), ".gz");
    EXPECT_EQ(files::extension("star.*"), ".*");
    EXPECT_EQ(files::extension("/d.x/plain"), "");
    // A leading dot counts too, unlike in std::filesystem, where ".hidden" has no extension.
    EXPECT_EQ(files::extension(".hidden"), ".hidden");
}

TEST(FileSystemTest, EscapingKeepsUtf8AndMarksEveryOtherByte) {
    EXPECT_EQ(gui::escapedText("plain.mp3"), "plain.mp3");
    EXPECT_EQ(gui::escapedText("caf\xc3\xa9"), "caf\xc3\xa9");
    // The literal is split because "\xffb" would be read as a single hex escape.
    EXPECT_EQ(gui::escapedText("a\xff"
                               "b"),
              "a\\xFFb");
    EXPECT_EQ(gui::escapedText("\xc3"), "\\xC3");                    // cut short
    EXPECT_EQ(gui::escapedText("\xc0\xaf"), "\\xC0\\xAF");           // overlong
    EXPECT_EQ(gui::escapedText("\xed\xa0\x80"), "\\xED\\xA0\\x80");  // surrogate
}

}  // namespace
}  // namespace parkade
