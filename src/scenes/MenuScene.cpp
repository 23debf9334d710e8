#include <string>
#include <vector>

#include "game/ParClock.h"
#include "gamestate/LevelCount.h"
#include "menus/LevelPager.h"
#include "menus/MenuManager.h"
#include "menus/gameAnalytics.h"
#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Widget.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiBuild.h"

namespace parkade {

namespace {

using ui::Anchor;

// The level grid: 10 columns, 5 rows of it show through the window between the header and the
// footer; one page is one window. Canvas pixels.
constexpr int kColumns = 10;
constexpr int kRowsPerPage = 5;
constexpr int kPageCount = (kLevelCount + kColumns * kRowsPerPage - 1) / (kColumns * kRowsPerPage);
constexpr float kCellWidth = 105.f, kCellHeight = 100.f;
// The grid's left edge keeps clear of the 200 x 200 native banner in the bottom-left corner.
constexpr float kGridLeft = 215.f;
constexpr float kWindowTop = 610.f, kWindowBottom = 110.f;
constexpr float kWindowHeight = kWindowTop - kWindowBottom;
static_assert(kWindowHeight == kRowsPerPage * kCellHeight, "a page must fill the window exactly");
// The header and footer reach this far past the canvas, so rows paged out of the window are
// covered wherever they are.
constexpr float kCoverReach = 4000.f;

const glm::vec4 kBackground{0.56f, 0.74f, 0.90f, 1.f};
const glm::vec4 kBand{0.40f, 0.58f, 0.78f, 1.f};
const glm::vec4 kDialog{0.94f, 0.94f, 0.96f, 1.f};
const glm::vec4 kLock{0.15f, 0.15f, 0.18f, 0.85f};
const glm::vec4 kClear{0.f, 0.f, 0.f, 0.f};

using uibuild::widget;

ui::Panel& panel(Engine& e, const std::string& name, SceneObject* parent, Anchor anchor,
                 glm::vec2 offset, glm::vec2 size, glm::vec4 colour) {
    return widget<ui::Panel>(e, name, parent, anchor, offset, size, colour);
}

ui::Panel& screenPanel(Engine& e, const std::string& name, glm::vec4 colour) {
    return panel(e, name, nullptr, Anchor::Center, {0.f, 0.f},
                 {ui::kCanvasWidth, ui::kCanvasHeight}, colour);
}

ui::Label& label(Engine& e, const std::string& name, SceneObject& parent, Anchor anchor,
                 glm::vec2 offset, const std::string& text, float fontSize) {
    return uibuild::label(e, name, &parent, anchor, offset, text, fontSize, 600.f);
}

ui::Button& button(Engine& e, const std::string& name, SceneObject& parent, Anchor anchor,
                   glm::vec2 offset, glm::vec2 size, const std::string& text,
                   std::vector<ui::Call> onClick) {
    return uibuild::button(e, name, &parent, anchor, offset, size, text, std::move(onClick));
}

SceneObject& buildMainMenu(Engine& e) {
    SceneObject& menu = screenPanel(e, "Menu", kBackground).object();
    label(e, "MenuTitle", menu, Anchor::Top, {0.f, -120.f}, "PARKADE", 84.f);
    button(e, "PlayButton", menu, Anchor::Center, {0.f, 20.f}, {340.f, 100.f}, "PLAY",
           {{"MenuManager.play", {}}, {"gameAnalytics.allbtns", std::string("play")}});
    button(e, "RateUsButton", menu, Anchor::Center, {-200.f, -120.f}, {240.f, 70.f}, "RATE US",
           {{"MenuManager.rateus", {}}});
    button(e, "MoreGamesButton", menu, Anchor::Center, {200.f, -120.f}, {240.f, 70.f}, "MORE GAMES",
           {{"MenuManager.moregames", {}}});
    button(e, "ExitButton", menu, Anchor::Center, {0.f, -230.f}, {240.f, 70.f}, "EXIT",
           {{"MenuManager.ExitBtn", {}}});
    return menu;
}

SceneObject& buildExitDialog(Engine& e) {
    SceneObject& exit = screenPanel(e, "Exit", kBackground).object();
    SceneObject& box =
        panel(e, "ExitDialog", &exit, Anchor::Center, {0.f, 0.f}, {580.f, 300.f}, kDialog).object();
    label(e, "ExitQuestion", box, Anchor::Top, {0.f, -80.f}, "Leave the game?", 40.f);
    button(e, "ExitYesButton", box, Anchor::Bottom, {-130.f, 70.f}, {200.f, 70.f}, "YES",
           {{"MenuManager.Yes", {}}});
    button(e, "ExitNoButton", box, Anchor::Bottom, {130.f, 70.f}, {200.f, 70.f}, "NO",
           {{"MenuManager.No", {}}});
    exit.setActive(false);
    return exit;
}

// One button per level, each under its own lock overlay; the overlays go in `locks` by level
// index.
SceneObject& buildLevelGrid(Engine& e, SceneObject& levels, std::vector<SceneObject*>& locks) {
    const float gridWidth = kColumns * kCellWidth;
    // Page 0: the grid's top edge on the window's top edge.
    auto& grid = widget<ui::Image>(
        e, "LevelGrid", &levels, Anchor::TopLeft,
        {kGridLeft + gridWidth / 2, -(ui::kCanvasHeight - kWindowTop) - kWindowHeight / 2},
        {gridWidth, kWindowHeight}, kClear);
    locks.clear();
    for (int i = 0; i < kLevelCount; ++i) {
        const int column = i % kColumns, row = i / kColumns;
        const glm::vec2 cell{kCellWidth * (column + 0.5f), -kCellHeight * (row + 0.5f)};
        const glm::vec2 size{kCellWidth - 20.f, kCellHeight - 20.f};
        auto& b = button(e, "LevelButton" + std::to_string(i + 1), grid.object(), Anchor::TopLeft,
                         cell, size, std::to_string(i + 1), {{"MenuManager.LoadLevel", i}});
        // The best score so far, read as the menu is built (it is rebuilt on every visit).
        if (const SavedState* store = e.platform().store)
            if (const int stars = ParClock::bestStars(*store, i); stars > 0)
                uibuild::label(e, "LevelStars" + std::to_string(i + 1), &b.object(), Anchor::Bottom,
                               {0.f, 14.f}, ParClock::starsText(stars), 20.f, size.x - 8.f,
                               glm::vec4(0.f));
        // Created right after its button, so it lies on top of it and takes its presses.
        auto& lock = widget<ui::Image>(e, "LevelLock" + std::to_string(i + 1), &b.object(),
                                       Anchor::Center, {0.f, 0.f}, size, kLock);
        lock.blocksPointer = true;
        locks.push_back(&lock.object());
    }
    return grid.object();
}

SceneObject& buildLevelSelect(Engine& e, MenuManager& manager, LevelPager& pager) {
    SceneObject& levels = screenPanel(e, "levels", kBackground).object();
    SceneObject& grid = buildLevelGrid(e, levels, manager.levelsLock);

    // Header and footer come after the grid, so they cover the rows outside the window.
    SceneObject& header = panel(e, "LevelHeader", &levels, Anchor::Top,
                                {0.f, kCoverReach / 2 - (ui::kCanvasHeight - kWindowTop)},
                                {ui::kCanvasWidth, kCoverReach}, kBand)
                              .object();
    label(e, "LevelTitle", header, Anchor::Bottom, {0.f, 55.f}, "SELECT LEVEL", 44.f);
    // Right-hand side: the custom banner takes the top-left corner.
    button(e, "LevelBackButton", header, Anchor::BottomRight, {-110.f, 55.f}, {160.f, 70.f}, "BACK",
           {{"MenuManager.levelBack", {}}});

    SceneObject& footer = panel(e, "LevelFooter", &levels, Anchor::Bottom,
                                {0.f, kWindowBottom - (kCoverReach + kWindowBottom) / 2},
                                {ui::kCanvasWidth, kCoverReach + kWindowBottom}, kBand)
                              .object();
    auto& previous = button(e, "PageUpButton", footer, Anchor::Top, {-240.f, -55.f}, {200.f, 70.f},
                            "UP", {{"LevelPager.previousPage", {}}});
    auto& page = label(e, "PageLabel", footer, Anchor::Top, {0.f, -55.f}, "", 36.f);
    auto& next = button(e, "PageDownButton", footer, Anchor::Top, {240.f, -55.f}, {200.f, 70.f},
                        "DOWN", {{"LevelPager.nextPage", {}}});

    pager.grid = &grid;
    pager.previousButton = &previous.object();
    pager.nextButton = &next.object();
    pager.pageLabel = &page.object();
    pager.pageCount = kPageCount;
    pager.pageHeight = kWindowHeight;
    pager.firstPageOffset = grid.get<ui::Widget>()->offset.y;
    levels.setActive(false);
    return levels;
}

SceneObject& buildLoading(Engine& e) {
    SceneObject& loading = screenPanel(e, "loading", kBackground).object();
    label(e, "LoadingText", loading, Anchor::Center, {0.f, 0.f}, "LOADING...", 56.f);
    loading.setActive(false);
    return loading;
}

}  // namespace

void buildMenuScene(Engine& engine) {
    auto& manager = engine.createObject("MenuManager").add<MenuManager>();
    engine.createObject("gameAnalytics").add<gameAnalytics>();
    auto& pager = engine.createObject("LevelPager").add<LevelPager>();

    // Later panels lie on top of earlier ones; the loading screen covers everything.
    manager.Menu = &buildMainMenu(engine);
    manager.Exit = &buildExitDialog(engine);
    manager.levels = &buildLevelSelect(engine, manager, pager);
    manager.loading = &buildLoading(engine);
}

}  // namespace parkade
