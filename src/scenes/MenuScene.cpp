#include <string>
#include <vector>

#include "analytics/gameAnalytics.h"
#include "art/Icon.h"
#include "game/ParClock.h"
#include "gamestate/LevelCount.h"
#include "menus/LevelMarks.h"
#include "menus/LevelPager.h"
#include "menus/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Widget.h"
#include "scenes/MenuBackdrop.h"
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
// The level select and the exit question let the lot show through.
const glm::vec4 kVeil{0.10f, 0.16f, 0.30f, 0.55f};
const glm::vec4 kTitlePlate{0.10f, 0.16f, 0.30f, 0.94f};
const glm::vec4 kSignBlue{0.12f, 0.36f, 0.80f, 1.f};
const glm::vec4 kBand{0.40f, 0.58f, 0.78f, 1.f};
const glm::vec4 kDialog{0.94f, 0.94f, 0.96f, 1.f};
// Opaque, so no number shows round the lock's edges (three digits are wider than the icon).
const glm::vec4 kLock{0.15f, 0.15f, 0.18f, 1.f};
const glm::vec4 kClear{0.f, 0.f, 0.f, 0.f};
const glm::vec4 kWon{0.16f, 0.62f, 0.30f, 1.f};
const glm::vec4 kNext{0.94f, 0.94f, 0.96f, 1.f};

using uibuild::widget;

ui::Panel& panel(Engine& e, const std::string& name, SceneObject* parent, Anchor anchor,
                 glm::vec2 offset, glm::vec2 size, glm::vec4 colour) {
    return widget<ui::Panel>(e, name, parent, anchor, offset, size, colour);
}

ui::Panel& screenPanel(Engine& e, const std::string& name, glm::vec4 colour) {
    return uibuild::fullScreen<ui::Panel>(e, name, nullptr, colour);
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

// The title over the live lot: a parking sign beside the name, on a plate of its own.
void buildTitle(Engine& e, SceneObject& menu) {
    auto& plate =
        panel(e, "MenuTitlePlate", &menu, Anchor::Top, {0.f, -140.f}, {640.f, 130.f}, kTitlePlate);
    auto& sign = widget<ui::Image>(e, "MenuTitleSign", &plate.object(), Anchor::Left, {70.f, 0.f},
                                   {96.f, 96.f}, kSignBlue);
    uibuild::label(e, "MenuTitleSignLetter", &sign.object(), Anchor::Center, {0.f, 0.f}, "P", 72.f,
                   80.f, kSignBlue);
    uibuild::label(e, "MenuTitle", &plate.object(), Anchor::Center, {60.f, 0.f}, "PARKADE", 84.f,
                   480.f, kTitlePlate);
}

SceneObject& buildMainMenu(Engine& e) {
    // See-through: the live lot behind is the menu's backdrop; it still keeps presses off it.
    SceneObject& menu = screenPanel(e, "Menu", kClear).object();
    buildTitle(e, menu);
    // A column on the right, so the player's car in the middle of the lot stays in view.
    button(e, "PlayButton", menu, Anchor::Right, {-210.f, 20.f}, {340.f, 100.f}, "PLAY",
           {{"MenuManager.play", {}}, {"gameAnalytics.allbtns", std::string("play")}});
    button(e, "RateUsButton", menu, Anchor::Right, {-210.f, -90.f}, {300.f, uibuild::kTouchMin},
           "RATE US", {{"MenuManager.rateus", {}}});
    button(e, "MoreGamesButton", menu, Anchor::Right, {-210.f, -190.f}, {300.f, uibuild::kTouchMin},
           "MORE GAMES", {{"MenuManager.moregames", {}}});
    button(e, "ExitButton", menu, Anchor::Right, {-210.f, -290.f}, {300.f, uibuild::kTouchMin},
           "EXIT", {{"MenuManager.ExitBtn", {}}})
        .cancel = true;
    return menu;
}

SceneObject& buildExitDialog(Engine& e) {
    SceneObject& exit = screenPanel(e, "Exit", kVeil).object();
    SceneObject& box =
        panel(e, "ExitDialog", &exit, Anchor::Center, {0.f, 0.f}, {580.f, 300.f}, kDialog).object();
    label(e, "ExitQuestion", box, Anchor::Top, {0.f, -80.f}, "Leave the game?", 40.f);
    button(e, "ExitYesButton", box, Anchor::Bottom, {-130.f, 75.f}, {200.f, uibuild::kTouchMin},
           "YES", {{"MenuManager.Yes", {}}});
    auto& no = button(e, "ExitNoButton", box, Anchor::Bottom, {130.f, 75.f},
                      {200.f, uibuild::kTouchMin}, "NO", {{"MenuManager.No", {}}});
    no.cancel = true;
    no.focusFirst = true;  // a stray Return keeps the game open
    exit.setActive(false);
    return exit;
}

// One button per level, each under its own lock overlay; the overlays go in `locks` by level
// index.
SceneObject& buildLevelGrid(Engine& e, SceneObject& levels, std::vector<SceneObject*>& locks,
                            LevelMarks& marks) {
    const float gridWidth = kColumns * kCellWidth;
    // Page 0: the grid's top edge on the window's top edge. Placed from the top middle, so a
    // wider window centres it and a taller one keeps it under the header.
    auto& grid = widget<ui::Image>(e, "LevelGrid", &levels, Anchor::Top,
                                   {kGridLeft + gridWidth / 2 - ui::kCanvasWidth / 2,
                                    -(ui::kCanvasHeight - kWindowTop) - kWindowHeight / 2},
                                   {gridWidth, kWindowHeight}, kClear);
    locks.clear();
    marks.buttons.clear();
    marks.wonMarks.clear();
    marks.nextMarks.clear();
    for (int i = 0; i < kLevelCount; ++i) {
        const int column = i % kColumns, row = i / kColumns;
        const glm::vec2 cell{kCellWidth * (column + 0.5f), -kCellHeight * (row + 0.5f)};
        const glm::vec2 size{kCellWidth - 10.f, kCellHeight - 10.f};
        auto& b = button(e, "LevelButton" + std::to_string(i + 1), grid.object(), Anchor::TopLeft,
                         cell, size, std::to_string(i + 1), {{"MenuManager.LoadLevel", i}});
        // The best score so far, read as the menu is built (it is rebuilt on every visit).
        if (const SavedState* store = e.platform().store)
            if (const int stars = ParClock::bestStars(*store, i); stars > 0)
                uibuild::label(e, "LevelStars" + std::to_string(i + 1), &b.object(), Anchor::Bottom,
                               {0.f, 14.f}, ParClock::starsText(stars), uibuild::kTextMin,
                               size.x - 8.f, glm::vec4(0.f));
        // Created right after its button, so it lies on top of it and takes its presses.
        auto& lock = widget<ui::Image>(e, "LevelLock" + std::to_string(i + 1), &b.object(),
                                       Anchor::Center, {0.f, 0.f}, size, kLock);
        lock.blocksPointer = true;
        lock.icon = Icon::Lock;
        locks.push_back(&lock.object());
        // A tick in the corner once the level is won.
        auto& won = widget<ui::Image>(e, "LevelWon" + std::to_string(i + 1), &b.object(),
                                      Anchor::TopRight, {-4.f, -4.f}, {26.f, 26.f}, kWon);
        won.icon = Icon::Check;
        won.object().setActive(false);
        // In the same corner, a play mark on the level to play next.
        auto& next = widget<ui::Image>(e, "LevelNext" + std::to_string(i + 1), &b.object(),
                                       Anchor::TopRight, {-4.f, -4.f}, {26.f, 26.f}, kNext);
        next.icon = Icon::ArrowRight;
        next.object().setActive(false);
        marks.buttons.push_back(&b.object());
        marks.wonMarks.push_back(&won.object());
        marks.nextMarks.push_back(&next.object());
    }
    return grid.object();
}

SceneObject& buildLevelSelect(Engine& e, MenuManager& manager, LevelPager& pager,
                              LevelMarks& marks) {
    SceneObject& levels = screenPanel(e, "levels", kVeil).object();
    SceneObject& grid = buildLevelGrid(e, levels, manager.levelsLock, marks);

    // Header and footer come after the grid, so they cover the rows outside the window.
    SceneObject& header = panel(e, "LevelHeader", &levels, Anchor::Top,
                                {0.f, kCoverReach / 2 - (ui::kCanvasHeight - kWindowTop)},
                                {kCoverReach, kCoverReach}, kBand)
                              .object();
    label(e, "LevelTitle", header, Anchor::Bottom, {0.f, 55.f}, "SELECT LEVEL", 44.f);
    // Right-hand side: the custom banner takes the top-left corner.
    // Right-hand side, under the header's own right edge whatever the window's width.
    auto& back = button(e, "LevelBackButton", levels, Anchor::TopRight, {-110.f, -55.f},
                        {180.f, uibuild::kTouchMin}, "BACK", {{"MenuManager.levelBack", {}}});
    back.icon = Icon::ArrowLeft;
    back.cancel = true;

    // Hung from the top like the header, so a taller window shows more footer, not more rows.
    SceneObject& footer = panel(e, "LevelFooter", &levels, Anchor::Top,
                                {0.f, -(ui::kCanvasHeight - kWindowBottom) - kCoverReach / 2},
                                {kCoverReach, kCoverReach}, kBand)
                              .object();
    auto& previous = button(e, "PageUpButton", footer, Anchor::Top, {-200.f, -55.f},
                            {120.f, uibuild::kTouchMin}, "", {{"LevelPager.previousPage", {}}});
    previous.icon = Icon::ArrowUp;
    auto& page = label(e, "PageLabel", footer, Anchor::Top, {0.f, -55.f}, "", 36.f);
    page.size.x = 200.f;
    auto& next = button(e, "PageDownButton", footer, Anchor::Top, {200.f, -55.f},
                        {120.f, uibuild::kTouchMin}, "", {{"LevelPager.nextPage", {}}});
    next.icon = Icon::ArrowDown;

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
    auto& marks = engine.createObject("LevelMarks").add<LevelMarks>();

    buildMenuBackdrop(engine);
    // Later panels lie on top of earlier ones; the loading screen covers everything.
    manager.Menu = &buildMainMenu(engine);
    manager.Exit = &buildExitDialog(engine);
    manager.levels = &buildLevelSelect(engine, manager, pager, marks);
    manager.loading = &buildLoading(engine);
}

}  // namespace parkade
