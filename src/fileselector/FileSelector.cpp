/*
 * Draws a file browser in immediate mode and hands its outcome to a callback. GetFile attaches a
 * selector to a hidden host object that later calls reuse, and each GUI pass of an open selector
 * then rebuilds the window from `path` and `file`, which clicks and typing change in place. The
 * listing is refreshed from `path` partway through a pass, so the order of the drawing steps
 * matters. `open_` marks an answer still owed: closing and destruction report only while it is
 * set, then clear it. The styles and the host pointer are static, so selectors share them.
 */
#include "fileselector/FileSelector.h"

#include <algorithm>

#include "fileselector/FS_Cleanup.h"
#include "platform/core/Engine.h"
#include "platform/files/FileSystem.h"
#include "platform/gui/ImmediateGui.h"

namespace parkade {

std::optional<gui::GuiStyle> FileSelector::_windowStyle, FileSelector::_buttonStyle,
    FileSelector::_labelStyle, FileSelector::_titleStyle, FileSelector::_textFieldStyle;
SceneObject* FileSelector::updater = nullptr;

namespace {

// An empty style stands for the skin's default, which is only built when it is needed.
gui::GuiStyle storedOrDefault(const std::optional<gui::GuiStyle>& stored,
                              gui::GuiStyle gui::GuiSkin::*fallback) {
    return stored ? *stored : gui::GuiSkin::defaults().*fallback;
}

// `names` as buttons `column` wide, four to a row; the index of the one clicked, if any.
std::optional<std::size_t> clickedInGrid(gui::ImmediateGui& g,
                                         const std::vector<std::string>& names,
                                         const gui::GuiStyle& style, float column) {
    const std::optional<std::size_t> clicked = g.buttonGrid(names, style, column, 10, 4);
    g.space(1);
    return clicked;
}

}  // namespace

void FileSelector::describe(Registry& r) {
    // The cast picks the overload without arguments; the bare name would be ambiguous between the
    // two.
    r.operation("FileSelector", "Open", static_cast<void (FileSelector::*)()>(&FileSelector::Open));
    r.operation("FileSelector", "Close", &FileSelector::Close);
}

const char* FileSelector::statusName(Status status) {
    switch (status) {
        case Status::Successful:
            return "Successful";
        case Status::Cancelled:
            return "Cancelled";
        case Status::Failed:
            return "Failed";
        case Status::Destroyed:
            return "Destroyed";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer.
    return "Unknown";
}

gui::GuiStyle FileSelector::windowStyle() {
    return storedOrDefault(_windowStyle, &gui::GuiSkin::window);
}
void FileSelector::windowStyle(const std::optional<gui::GuiStyle>& style) {
    _windowStyle = style;
}
gui::GuiStyle FileSelector::buttonStyle() {
    return storedOrDefault(_buttonStyle, &gui::GuiSkin::button);
}
void FileSelector::buttonStyle(const std::optional<gui::GuiStyle>& style) {
    _buttonStyle = style;
}
gui::GuiStyle FileSelector::labelStyle() {
    return storedOrDefault(_labelStyle, &gui::GuiSkin::label);
}
void FileSelector::labelStyle(const std::optional<gui::GuiStyle>& style) {
    _labelStyle = style;
}
gui::GuiStyle FileSelector::titleStyle() {
    // Titles have no skin entry of their own here and fall back to the label's look.
    return storedOrDefault(_titleStyle, &gui::GuiSkin::label);
}
void FileSelector::titleStyle(const std::optional<gui::GuiStyle>& style) {
    _titleStyle = style;
}
gui::GuiStyle FileSelector::textFieldStyle() {
    return storedOrDefault(_textFieldStyle, &gui::GuiSkin::textField);
}
void FileSelector::textFieldStyle(const std::optional<gui::GuiStyle>& style) {
    _textFieldStyle = style;
}

SceneObject* FileSelector::host() {
    // A host already marked destroyed counts as none, even while the pointer to it has not been
    // reset yet.
    return updater && !updater->destroyed() ? updater : nullptr;
}

// Keeps the path of the last use, so a reopened selector shows the directory it was left in.
void FileSelector::Open() {
    open_ = true;
}

void FileSelector::Open(const std::string& startingDirectory) {
    open_ = true;
    path = startingDirectory;
}

// Closing an open selector answers Failed with an empty path; closing one that is not open answers
// nothing, yet still removes it when destroyOnClose is set. Clearing open_ before the destroy
// keeps onDestruction from answering again.
void FileSelector::Close() {
    if (open_ && Callback) Callback(Status::Failed, "");
    open_ = false;
    if (destroyOnClose) engine().destroy(*this);
}

void FileSelector::GetFile(Engine& engine, const std::string& startingDirectory,
                           SelectFileFunction Callback, const std::string& extension) {
    // A host made by another engine cannot carry this engine's selector, so it is replaced as if
    // there were none. The old host's FS_Cleanup leaves the new pointer alone, because it resets
    // `updater` only when that still names its own object.
    if (!host() || &host()->engine() != &engine) {
        SceneObject& made = engine.createObject("Select File");
        made.add<FS_Cleanup>();
        made.hiddenFromListings = true;
        updater = &made;
    }
    // Each call adds a further selector to the host, so several requests can be pending, each with
    // its own callback and path.
    auto& selector = updater->add<FileSelector>();
    selector.extension = extension;
    selector.Callback = std::move(Callback);
    selector.path = startingDirectory;
    selector.destroyOnClose = true;
    selector.open_ = true;
}

void FileSelector::GetFile(Engine& engine, SelectFileFunction Callback,
                           const std::string& extension) {
    GetFile(engine, engine.platform().dataDir.string(), std::move(Callback), extension);
}

void FileSelector::Report(Status status, const std::string& reported) {
    if (Callback) Callback(status, reported);
    open_ = false;
    if (destroyOnClose) engine().destroy(*this);
}

// Covers a selector that goes before the user has chosen, for example with its scene: the caller
// still hears back, as Destroyed. After Report or Close open_ is already false and nothing is
// sent.
void FileSelector::onDestruction() {
    if (open_ && Callback) Callback(Status::Destroyed, "");
    open_ = false;
}

void FileSelector::onGuiPass() {
    gui::ImmediateGui* g = engine().platform().gui;
    if (!open_ || !g) return;
    // Worked out anew on each pass, so the window follows a change of screen size: 600 x 600 on a
    // 1920 x 1080 screen lands at x = 960 - 300 = 660, y = 540 - 300 = 240.
    if (center) {
        windowDimensions.x = g->screenWidth() * 0.5f - windowDimensions.width * 0.5f;
        windowDimensions.y = g->screenHeight() * 0.5f - windowDimensions.height * 0.5f;
    }
    // The returned rectangle is dropped on purpose: the window cannot be dragged.
    g->window(
        0, windowDimensions, [this](int) { DrawFileSelector(); }, "Select a " + extension + " File",
        g->skin().window);
}

void FileSelector::DrawFileSelector() {
    gui::ImmediateGui& g = *engine().platform().gui;
    const float width = windowDimensions.width;
    scrollPosition = g.beginScrollView(scrollPosition);
    g.label("Path : ", titleStyle());
    g.beginHorizontal();
    // A click on an ancestor changes `path` here, before the name and the listing below are worked
    // out, so both already belong to the new directory in this pass.
    DrawAncestors(width);
    const std::string shownName = files::name(path);
    g.label(shownName, buttonStyle(), g.calcSize(shownName, buttonStyle()).x);
    g.endHorizontal();
    g.space(1);

    // A quarter of the width less 80, to match the four buttons per row in clickedInGrid: a 600
    // wide window gives (600 - 80) / 4 = 130.
    const float column = (width - 80) * 0.25f;
    listing_.update(path, extension);  // reads the directory only when its entries changed
    g.label("Directories : ", titleStyle());
    // A click here changes `path` after the listing was read, so the file grid below shows the old
    // directory until the next pass.
    DrawChildDirectories(column);
    g.label("Files : ", titleStyle());
    DrawFiles(column);
    DrawSelectedFile();
    g.endScrollView();
}

void FileSelector::DrawAncestors(float width) {
    gui::ImmediateGui& g = *engine().platform().gui;
    const std::vector<std::string> ancestors = GetParentDirectories(path, false);
    const float separatorWidth = g.calcSize(" > ", labelStyle()).x;
    float row = 0;
    // Ends one row and begins the next, so exactly one horizontal group is open whenever
    // DrawAncestors returns; the caller's endHorizontal closes it.
    auto wrap = [&](float restart) {
        g.endHorizontal();
        g.beginHorizontal();
        row = restart;
    };
    for (std::size_t i = 0; i < ancestors.size(); ++i) {
        const float b = g.calcSize(ancestors[i], buttonStyle()).x;
        row += b + 11;
        // Wraps before drawing, with the new row's count starting at this button's width. At width
        // 600 the limit is 570: with 500 used, an 80 wide button makes 591 and moves to a new row,
        // which starts at 80.
        if (row > width - 30) wrap(b);
        if (g.button(ancestors[i], buttonStyle(), b)) {
            // Both calls walk the same path and differ only in what they store, so index i names
            // the same ancestor in either list. It must run before `path` is assigned.
            const std::vector<std::string> full = GetParentDirectories(path, true);
            if (i < full.size()) path = full[i];
            return;
        }
        g.label(" > ", labelStyle(), separatorWidth);
        row += separatorWidth + 11;
        if (row > width - 30) wrap(0);
    }
}

void FileSelector::DrawChildDirectories(float column) {
    const std::optional<std::size_t> clicked =
        clickedInGrid(*engine().platform().gui, listing_.directoryNames(), buttonStyle(), column);
    if (!clicked) return;
    const std::vector<std::string>& full = listing_.directoryPaths();
    if (*clicked < full.size()) path = full[*clicked];
}

void FileSelector::DrawFiles(float column) {
    const std::vector<std::string>& names = listing_.fileNames();
    const std::optional<std::size_t> clicked =
        clickedInGrid(*engine().platform().gui, names, buttonStyle(), column);
    // Only the name is kept; DrawSelectedFile joins it to `path`. It survives a change of
    // directory, and is then looked up in the new one.
    if (clicked) file = names[*clicked];
}

void FileSelector::DrawSelectedFile() {
    gui::ImmediateGui& g = *engine().platform().gui;
    g.beginHorizontal();
    const char* title = "Selected File : ";
    g.label(title, titleStyle(), g.calcSize(title, titleStyle()).x);
    file = g.textField(file, g.skin().textField);
    g.endHorizontal();

    // Joined with the platform's own separator, so a chosen file exists where it was listed. A
    // typed sub-path may go down into the directory shown, never out of it.
    const std::string chosen = files::join(path, file);
    // Tested again on each pass, so the "Select" button appears only while the text names an
    // existing file of the wanted extension inside `path`.
    if (files::staysInside(path, file) && files::fileExists(chosen) &&
        files::extension(chosen) == extension && g.button("Select", g.skin().button)) {
        Report(Status::Successful, chosen);
    }
    if (g.button("Cancel", g.skin().button)) Report(Status::Cancelled, "");
}

// Collects the directories above `filePath`, nearest first, then reverses them so the outermost
// leads. `filePath` itself is left out, which is why DrawFileSelector draws its name separately.
std::vector<std::string> FileSelector::GetParentDirectories(const std::string& filePath,
                                                            bool includePaths) {
    std::vector<std::string> list;
    std::string current = filePath;
    // A path has finitely many components; the bound only guards against a path that never
    // reaches its root.
    for (int guard = 0; guard < 4096; ++guard) {
        const std::optional<std::string> parent = files::containingDirectory(current);
        if (!parent || *parent == current) break;
        list.push_back(includePaths ? *parent : files::directoryName(*parent));
        current = *parent;
    }
    std::reverse(list.begin(), list.end());
    return list;
}

}  // namespace parkade
