/*
 * Drives file selectors inside a headless engine and checks them from the outside, through the
 * widgets they draw and the results they report. A test usually builds a small directory tree,
 * opens a selector with getFile, steps frames, then reads the drawn rows by section heading and
 * answers with click or type. Answers collect in reports as pairs of status and path, in the order
 * they arrive, so the same list shows both what was reported and that nothing was reported twice.
 * Selectors opened by getFile share one static host object, which several tests follow until it is
 * removed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "SelectorFixture.h"
#include "fileselector/FS_Cleanup.h"

namespace parkade::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;
using Selector = SelectorFixture;

// Root reads any directory; while this lives, this thread obeys permission bits like a user.
class NoReadOverride {
public:
    NoReadOverride() {
        // On failure dropped_ stays false, so the destructor restores nothing and the test can see
        // that the rights are still in force.
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        // The change is made on a copy: saved_ must keep the original sets for the destructor to
        // put back.
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // Each capability is one bit in an array of 32-bit words: cap / 32 picks the word and cap
        // % 32 the bit, so CAP_DAC_OVERRIDE, number 1, is bit 1 of word 0. Only the effective set
        // is cleared. The permitted set keeps both rights, and that is what lets the destructor
        // raise them again.
        for (const unsigned cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    // Restores the saved sets on the same thread that gave them up, so the object must be
    // destroyed on the thread that made it.
    ~NoReadOverride() {
        if (dropped_) syscall(SYS_capset, &header_, saved_);
    }
    // A copy would restore the rights when it died, while the first object was still meant to hold
    // them back.
    NoReadOverride(const NoReadOverride&) = delete;
    NoReadOverride& operator=(const NoReadOverride&) = delete;
    // Also true for an ordinary user who never had these rights, since setting an unchanged set
    // succeeds.
    bool dropped() const { return dropped_; }

private:
    // Process id 0 means the calling thread; other threads keep their rights.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the interface carries 64 capability bits, hence two 32-bit elements; the kernel
    // reads and writes both.
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

// Splits an absolute path the way its ancestor buttons should read: "/tmp/t/a" gives "/", "tmp",
// "t", "a". The root counts as a component of its own.
std::vector<std::string> componentsRootFirst(const std::filesystem::path& p) {
    std::vector<std::string> names;
    for (const auto& part : p) names.push_back(part.string());
    return names;
}

TEST_F(Selector, AncestorsRunRootFirstAndAClickMovesThere) {
    makeDirs({"a/b/c"});
    getFile(at("a/b"), ".*");
    frames(2);
    const auto row = section("Path : ", {"Directories : "});
    // The directory shown is a/b, so its ancestors end at a; b itself is no button but the closing
    // label.
    std::vector<std::string> expected = componentsRootFirst(dir / "a");
    EXPECT_EQ(buttons(row), expected);
    // Each ancestor is followed by " > ", and the directory's own name closes the row.
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row.back().label, "b");
    EXPECT_EQ(row.back().kind, gui::WidgetKind::Label);
    // One separator for each ancestor, the root included: four buttons need four separators, the
    // last one standing before the closing label.
    EXPECT_EQ(std::count_if(row.begin(), row.end(), [](auto& w) { return w.label == " > "; }),
              static_cast<long>(expected.size()));
    EXPECT_THAT(listedDirectories(), ElementsAre("c"));

    click("a");
    frames();
    EXPECT_THAT(listedDirectories(), ElementsAre("b"));
    EXPECT_EQ(section("Path : ", {"Directories : "}).back().label, "a");
}

TEST_F(Selector, RootHasNoAncestorsAndAnEmptyName) {
    getFile("/", ".*");
    frames(2);
    const auto row = section("Path : ", {"Directories : "});
    EXPECT_THAT(buttons(row), IsEmpty());
    // The one widget left is the label for the directory's own name, which is empty for "/".
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].label, "");
    EXPECT_FALSE(listedDirectories().empty());  // the root lists its folders
}

TEST_F(Selector, FiveSubdirectoriesMakeARowOfFourAndARowOfOne) {
    makeDirs({"d1", "d2", "d3", "d4", "d5"});
    getFile(dir.path().string(), ".*");
    frames(2);
    // Buttons of one row must share exactly the same y to fall under one key. The map sorts by y,
    // so begin() is the top row and rbegin() the bottom one.
    std::map<float, std::vector<float>> rows;  // top edge -> widths
    for (const auto& w : section("Directories : ", {"Files : "}))
        if (w.kind == gui::WidgetKind::Button) rows[w.rect.y].push_back(w.rect.width);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.begin()->second.size(), 4u);
    EXPECT_EQ(rows.rbegin()->second.size(), 1u);
    // Columns are (600 - 80) / 4 wide.
    for (auto& [y, widths] : rows)
        for (float width : widths) EXPECT_FLOAT_EQ(width, 130.f);
    // The fourth column still fits inside the window.
    float right = 0;
    // Takes the rightmost edge over all buttons of the last pass, not just the directory columns.
    for (const auto& w : gui.lastPass())
        if (w.kind == gui::WidgetKind::Button) right = std::max(right, w.rect.x + w.rect.width);
    EXPECT_LE(right, 640.f + 300.f);
}

// One extension filter with two separate outcomes: the names it lists, and whether one chosen name
// can be selected. The name becomes part of the test's name, so it must be unique and hold letters
// and digits only.
struct ExtensionCase {
    const char* name;
    const char* extension;
    std::vector<std::string> listed;
    const char* chosen;
    bool selectable;
};

class SelectorExtension : public Selector, public ::testing::WithParamInterface<ExtensionCase> {};

// Listing and selecting follow different rules. ".*" lists each name with a dot, leaving out
// "plain", but Select wants the extension to be literally ".*", so song.mp3 is refused and
// "star.*" accepted.
TEST_P(SelectorExtension, ListsByWildcardAndSelectsByExactExtension) {
    const ExtensionCase& c = GetParam();
    makeFiles({"song.mp3", "LOUD.MP3", "notes.txt", "star.*", "plain"});
    getFile(dir.path().string(), c.extension);
    frames(2);
    EXPECT_THAT(listedFiles(), UnorderedElementsAreArray(c.listed));
    // Typing instead of clicking lets a case choose a name the list does not offer, such as
    // LOUD.MP3 under ".mp3".
    type(c.chosen);
    frames();
    EXPECT_EQ(shown("Select"), c.selectable);
    EXPECT_TRUE(shown("Cancel"));
}

INSTANTIATE_TEST_SUITE_P(
    Extensions, SelectorExtension,
    ::testing::Values(
        ExtensionCase{"Mp3", ".mp3", {"song.mp3"}, "song.mp3", true},
        // The listing on this platform is case-sensitive, and so is the test for Select.
        ExtensionCase{"UpperCaseIsNotMp3", ".mp3", {"song.mp3"}, "LOUD.MP3", false},
        ExtensionCase{"StarListsEveryNameWithADot",
                      ".*",
                      {"song.mp3", "LOUD.MP3", "notes.txt", "star.*"},
                      "song.mp3",
                      false},
        ExtensionCase{"OnlyADotStarNameHasTheExtensionDotStar",
                      ".*",
                      {"song.mp3", "LOUD.MP3", "notes.txt", "star.*"},
                      "star.*",
                      true},
        ExtensionCase{"TypedNameThatIsNotThere", ".mp3", {"song.mp3"}, "gone.mp3", false},
        ExtensionCase{"TypedNameOutsideTheDirectory", ".mp3", {"song.mp3"}, "../song.mp3", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Selector, SelectReportsDirectorySeparatorAndNameThenRemovesItself) {
    makeFiles({"song.mp3"});
    getFile(dir.path().string(), ".mp3");
    frames(2);
    click("song.mp3");
    EXPECT_TRUE(shown("Select"));
    click("Select");
    frames();
    EXPECT_THAT(reports, ElementsAre(std::pair(Status::Successful, at("song.mp3"))));
    EXPECT_FALSE(shown("Select a .mp3 File"));
    // Only the selector component goes; the host object outlives it, so the null result below is
    // about the component.
    ASSERT_NE(FileSelector::host(), nullptr);
    EXPECT_EQ(FileSelector::host()->get<FileSelector>(), nullptr);
}

TEST_F(Selector, TypedNameThatExistsIsSelectable) {
    makeFiles({"typed.mp3"});
    getFile(dir.path().string(), ".mp3");
    frames(2);
    type("typed.mp3");
    click("Select");
    EXPECT_THAT(reports, ElementsAre(std::pair(Status::Successful, at("typed.mp3"))));
}

struct TypedPathCase {
    const char* name;
    std::string typed;  // relative to the start directory unless `absolute`
    bool absolute;
    bool selectable;
};

class SelectorTypedPath : public Selector, public ::testing::WithParamInterface<TypedPathCase> {};

// A name typed with a sub-path may go down into the directory shown but never out of it, by a
// parent step, an absolute path or a link that points elsewhere.
TEST_P(SelectorTypedPath, SelectsBelowTheDirectoryShownOnly) {
    // Each case gets the same tree. The files outside start really exist and end in .mp3, so a
    // refusal comes from where they are, not from a missing file or a wrong extension.
    const TypedPathCase& c = GetParam();
    makeDirs({"start/albums/live", "elsewhere"});
    makeFiles(
        {"start/song.mp3", "start/albums/live/encore.mp3", "outside.mp3", "elsewhere/far.mp3"});
    // The two links differ only in where they lead: linkout leaves start, linkin points back into
    // it.
    std::filesystem::create_directory_symlink(dir / "elsewhere", dir / "start/linkout");
    std::filesystem::create_directory_symlink(dir / "start/albums", dir / "start/linkin");
    getFile(at("start"), ".mp3");
    frames(2);
    // For an absolute case the typed text is the full path. "start/song.mp3" then names a file
    // inside the directory shown and is still refused.
    type(c.absolute ? at(c.typed) : c.typed);
    frames();
    ASSERT_EQ(shown("Select"), c.selectable);
    if (!c.selectable) return;
    click("Select");
    // Links are not resolved in the report: "linkin/live/encore.mp3" comes back under
    // start/linkin, not under start/albums.
    EXPECT_THAT(reports, ElementsAre(std::pair(Status::Successful, at("start/" + c.typed))))
        << "the directory shown, one separator, the name as typed";
}

// "albums/../song.mp3" would end at start/song.mp3, a file that can be selected by its plain name,
// so that case shows that the parent step itself is refused.
INSTANTIATE_TEST_SUITE_P(
    TypedPaths, SelectorTypedPath,
    ::testing::Values(TypedPathCase{"SubPath", "albums/live/encore.mp3", false, true},
                      TypedPathCase{"LinkThatStaysInside", "linkin/live/encore.mp3", false, true},
                      TypedPathCase{"ParentStep", "../outside.mp3", false, false},
                      TypedPathCase{"ParentStepThatComesBack", "albums/../song.mp3", false, false},
                      TypedPathCase{"AbsoluteEvenInside", "start/song.mp3", true, false},
                      TypedPathCase{"LinkOut", "linkout/far.mp3", false, false},
                      TypedPathCase{"ADirectory", "albums/live", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Selector, CancelReportsAnEmptyPath) {
    getFile(dir.path().string(), ".mp3");
    frames(2);
    click("Cancel");
    EXPECT_THAT(reports, ElementsAre(std::pair(Status::Cancelled, std::string())));
}

// Adds the selector to an ordinary object instead of going through getFile, so the test holds the
// component and can close it directly. Close reports at once, without waiting for a frame.
TEST_F(Selector, CloseReportsFailedOnlyWhileOpenAndStillRemoves) {
    auto& host = engine.createObject("Placed");
    auto& selector = host.add<FileSelector>();
    selector.Callback = recorder();
    selector.Open(dir.path().string());
    frames();
    selector.Close();
    EXPECT_THAT(reports, ElementsAre(std::pair(Status::Failed, std::string())));
    EXPECT_FALSE(selector.open());

    selector.destroyOnClose = true;
    selector.Close();  // closed already: nothing reported, but it goes
    // The selector is removed during this frame, so its reference must not be used afterwards; the
    // checks below go through the host, which stays.
    frames();
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(host.get<FileSelector>(), nullptr);
}

TEST_F(Selector, DestroyingAnOpenSelectorReportsDestroyedOnce) {
    getFile(dir.path().string(), ".mp3");
    getFile(dir.path().string(), ".mp3");
    frames(2);
    // Both windows have a Cancel button; the click reaches one of them, leaving the second
    // selector open for the host's destruction to answer.
    click("Cancel");  // the first one answers and goes without a second report
    ASSERT_NE(FileSelector::host(), nullptr);
    engine.destroy(*FileSelector::host());
    frames();
    EXPECT_THAT(reports, ElementsAre(std::pair(Status::Cancelled, std::string()),
                                     std::pair(Status::Destroyed, std::string())));
    EXPECT_EQ(FileSelector::host(), nullptr);
}

TEST_F(Selector, TwoSelectorsShareTheHiddenHostAndDrawTwoWindows) {
    getFile(dir.path().string(), ".mp3");
    getFile(dir.path().string(), ".txt");
    frames(2);
    SceneObject* host = FileSelector::host();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->name(), "Select File");
    EXPECT_TRUE(host->hiddenFromListings);
    // The host can be found by its exact name but is left out of the engine's list of objects.
    EXPECT_EQ(engine.findObject("Select File"), host);
    const auto listed = engine.objects();
    EXPECT_EQ(std::find(listed.begin(), listed.end(), host), listed.end());
    EXPECT_NE(host->get<FS_Cleanup>(), nullptr);
    EXPECT_TRUE(shown("Select a .mp3 File"));
    EXPECT_TRUE(shown("Select a .txt File"));
    click("Cancel");
    frames();
    EXPECT_FALSE(shown("Select a .mp3 File"));
    EXPECT_TRUE(shown("Select a .txt File"));
}

TEST_F(Selector, QuitRemovesTheHostWithItsSelectors) {
    getFile(dir.path().string(), ".mp3");
    frames(2);
    // Quitting is followed by one more step, after which the host must be gone and its open
    // selector must have reported.
    engine.quit();
    frames();
    EXPECT_EQ(FileSelector::host(), nullptr);
    EXPECT_THAT(reports, ElementsAre(std::pair(Status::Destroyed, std::string())));
}

TEST_F(Selector, BrokenLinksLoopsAndOddNamesNeitherCrashNorHide) {
    namespace fs = std::filesystem;
    makeDirs({"real"});
    // The bytes 0xFF and 0xFE never occur in valid UTF-8, so this name cannot be drawn as it is.
    makeFiles({"ok.mp3", std::string("bad\xff\xfe.mp3")});
    fs::create_symlink(dir / "nowhere.mp3", dir / "broken.mp3");
    fs::create_symlink(dir / "loop", dir / "loop");
    fs::create_directory_symlink(dir / "real", dir / "linked");
    fs::create_directory_symlink(dir.path(), dir / "real" / "up");  // a cycle through links
    getFile(dir.path().string(), ".mp3");
    frames(2);
    // A link to a directory counts as a directory, while the link to itself is left out. Below,
    // broken.mp3 has the right extension but is left out because its target does not exist.
    EXPECT_THAT(listedDirectories(), UnorderedElementsAre("real", "linked"));
    EXPECT_THAT(listedFiles(), UnorderedElementsAre("ok.mp3", "bad\\xFF\\xFE.mp3"));

    click("bad\\xFF\\xFE.mp3");
    click("Select");
    // The label shows the odd bytes as escapes, but the report must carry the raw bytes, or the
    // path would not open the file.
    EXPECT_THAT(reports, ElementsAre(std::pair(Status::Successful, at("bad\xff\xfe.mp3"))));
}

TEST_F(Selector, MissingAndUnlistableDirectoriesShowEmptyLists) {
    makeFiles({"afile"});
    makeDirs({"gone/sub/deeper"});
    getFile(at("afile/inside"), ".*");  // its "directory" is a plain file
    frames(2);
    EXPECT_THAT(listedDirectories(), IsEmpty());
    EXPECT_THAT(listedFiles(), IsEmpty());
    click("Cancel");

    getFile(at("gone/sub"), ".*");
    frames(2);
    EXPECT_THAT(listedDirectories(), ElementsAre("deeper"));
    std::filesystem::remove_all(dir / "gone");  // removed while shown
    frames();
    EXPECT_THAT(listedDirectories(), IsEmpty());
    EXPECT_TRUE(shown("Cancel"));
    // The ancestor row still names "gone" although it no longer exists on disk, so the user can
    // still click back up.
    EXPECT_EQ(buttons(section("Path : ", {"Directories : "})).back(), "gone");
}

TEST_F(Selector, DirectoriesWithoutReadOrSearchRightShowEmptyListsAndKeepTheirAncestors) {
    namespace fs = std::filesystem;
    makeDirs({"locked/inner", "blind/inner"});
    makeFiles({"locked/song.mp3", "blind/song.mp3"});
    // Rights are taken away only after the tree is filled; an ordinary user could not create files
    // in these directories afterwards.
    fs::permissions(dir / "locked", fs::perms::none);       // neither listed nor entered
    fs::permissions(dir / "blind", fs::perms::owner_read);  // listed, but no entry can be read
    struct Unlock {
        const TempDir& dir;
        ~Unlock() {
            for (const char* d : {"locked", "blind"})
                std::filesystem::permissions(dir / d, std::filesystem::perms::owner_all);
        }
    } unlock{dir};  // so the temporary tree can be removed without root
    // Declared after unlock, so it is destroyed first: the thread has its rights back before the
    // permissions are reset. Both destructors also run when the test is skipped.
    NoReadOverride asUser;
    if (!asUser.dropped()) GTEST_SKIP() << "cannot give up the right to read any directory";

    getFile(dir.path().string(), ".mp3");
    frames(2);
    // Listing the two names needs rights on their parent only, so both appear although neither can
    // be fully read.
    EXPECT_THAT(listedDirectories(), UnorderedElementsAre("locked", "blind"));
    click("locked");
    frames();
    EXPECT_THAT(listedDirectories(), IsEmpty());
    EXPECT_THAT(listedFiles(), IsEmpty());
    EXPECT_EQ(section("Path : ", {"Directories : "}).back().label, "locked");
    EXPECT_EQ(buttons(section("Path : ", {"Directories : "})).back(), dir.path().filename());
    click("Cancel");

    // A path inside the locked directory cannot even be tested: its parent is listed, and fails.
    getFile(at("locked/inner"), ".mp3");
    frames(2);
    EXPECT_THAT(listedDirectories(), IsEmpty());
    EXPECT_EQ(buttons(section("Path : ", {"Directories : "})).back(), "locked");
    click("Cancel");

    // Names without their kinds: whatever is listed, a file that cannot be reached is no file.
    getFile(at("blind"), ".mp3");
    frames(2);
    // The file exists and has the right extension, but without search permission on blind its kind
    // cannot be checked, so Select stays away.
    type("song.mp3");
    EXPECT_FALSE(shown("Select"));
    EXPECT_TRUE(shown("Cancel"));
    click("Cancel");
    // One report for each of the three cancelled selectors.
    EXPECT_EQ(reports.size(), 3u);
}

TEST_F(Selector, TenThousandFilesAreAllListed) {
    for (int i = 0; i < 10000; ++i) writeBytes(dir / ("track" + std::to_string(i) + ".mp3"), "");
    getFile(dir.path().string(), ".mp3");
    frames(2);
    EXPECT_EQ(listedFiles().size(), 10000u);
}

// Only the rows in view are laid out; the rest are recorded where the layout would put them, so
// a script reaches a name far below the view and the rectangles keep one grid.
TEST_F(Selector, NamesOutOfViewKeepTheGridAndCanBePressed) {
    for (int i = 0; i < 10000; ++i) writeBytes(dir / ("track" + std::to_string(i) + ".mp3"), "");
    getFile(dir.path().string(), ".mp3");
    frames(2);
    const std::vector<gui::GuiWidget> files = section("Files : ", {"Selected File : "});
    ASSERT_EQ(files.size(), 10000u);
    // Names run four to a row, so index 4 starts the second row and its distance from index 0 is
    // the height of one row step.
    const float rowStep = files[4].rect.y - files[0].rect.y;
    ASSERT_GT(rowStep, 0.f);
    // Samples rows near the top, in the middle and at the very end. Index 9999 is column 3 of row
    // 2499, so its y must be that of files[3] plus 2499 row steps.
    for (std::size_t i : {5u, 7u, 4001u, 9998u, 9999u}) {
        SCOPED_TRACE(files[i].label);
        EXPECT_EQ(files[i].rect.x, files[i % 4].rect.x);
        EXPECT_NEAR(files[i].rect.y, files[i % 4].rect.y + static_cast<float>(i / 4) * rowStep,
                    0.01f);
        EXPECT_EQ(files[i].rect.width, files[0].rect.width);
        EXPECT_EQ(files[i].rect.height, files[0].rect.height);
    }

    // Takes whichever name the listing put last, so the test does not depend on the order of the
    // directory's entries.
    const std::string last = files.back().label;
    click(last);
    click("Select");
    EXPECT_THAT(reports, ElementsAre(std::pair(Status::Successful, at(last))));
}

TEST_F(Selector, StylesFallBackToTheSkinAndTheHostIsRemadeAfterItsScene) {
    gui::GuiStyle big;
    big.fontSize = 30;
    FileSelector::titleStyle(big);
    EXPECT_EQ(FileSelector::titleStyle().fontSize, 30.f);
    // The style is static and would carry over into later tests; passing nullopt clears it, and
    // the getter then gives the default skin's label style.
    FileSelector::titleStyle(std::nullopt);
    EXPECT_EQ(FileSelector::titleStyle().fontSize, gui::GuiSkin::defaults().label.fontSize);

    getFile(dir.path().string(), ".mp3");
    frames();
    // The load takes effect in the next frame. It destroys the host with the old scene, so the
    // open selector reports Destroyed.
    engine.loadScene(0);
    frames();
    EXPECT_EQ(FileSelector::host(), nullptr);
    EXPECT_THAT(reports, ElementsAre(std::pair(Status::Destroyed, std::string())));
    getFile(dir.path().string(), ".mp3");
    // The new host exists as soon as getFile returns, before any frame has run.
    EXPECT_NE(FileSelector::host(), nullptr);
}

}  // namespace
}  // namespace parkade::test
