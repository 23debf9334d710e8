// The keyboard's focus ring over the on-screen buttons.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/Widget.h"

namespace parkade::ui {
namespace {

// What the buttons' presses reach.
class Presses : public Behaviour {
public:
    const char* className() const override { return "Presses"; }
    void press(const std::string& name) { last = name; }
    std::string last;
};

class Focus : public ::testing::Test {
protected:
    Focus() {
        engine.registry().operation("Presses", "press", &Presses::press);
        presses = &engine.createObject("Presses").add<Presses>();
        engine.addSystem(&pointer);
        engine.addSystem(&focus);
    }

    Button& button(const std::string& name, glm::vec2 centre, SceneObject* parent = nullptr) {
        auto& b = engine.createObject(name, parent).add<Button>();
        b.anchor = parent ? Anchor::Center : Anchor::BottomLeft;
        b.offset = centre;
        b.size = {100.f, 60.f};
        b.onClick = {{"Presses.press", name}};
        return b;
    }
    // Taps a key: down for a frame, up for a frame.
    void tap(const std::string& key) {
        engine.input().keysDown.insert(key);
        frame();
        engine.input().keysDown.erase(key);
        frame();
    }
    void frame() { engine.runFrame(1.f / 60.f); }
    std::string focused() const {
        return focus.focused() ? focus.focused()->object().name() : "none";
    }

    Engine engine;
    PointerDispatch pointer{engine};
    FocusNavigation focus{engine, pointer};
    Presses* presses = nullptr;
};

TEST_F(Focus, ArrowsStepToTheNearestButtonThatWay) {
    // A 3 x 2 grid with a button under it, off centre.
    //   A B C
    //   D E F
    //      W
    std::map<std::string, Button*> at;
    std::vector<Button*> all;
    for (const auto& [name, x, y] : {std::tuple{"A", 200.f, 500.f},
                                     {"B", 400.f, 500.f},
                                     {"C", 600.f, 500.f},
                                     {"D", 200.f, 400.f},
                                     {"E", 400.f, 400.f},
                                     {"F", 600.f, 400.f},
                                     {"W", 460.f, 250.f}}) {
        at[name] = &button(name, {x, y});
        all.push_back(at[name]);
    }
    const glm::vec2 up{0, 1}, down{0, -1}, left{-1, 0}, right{1, 0};
    struct Case {
        const char* from;
        glm::vec2 dir;
        const char* to;  // "" for none
    } cases[] = {
        {"A", right, "B"},
        {"B", right, "C"},
        {"C", right, ""},
        {"A", left, ""},
        {"A", down, "D"},
        {"E", up, "B"},
        {"D", up, "A"},
        {"F", left, "E"},
        {"E", down, "W"},
        {"W", up, "E"},  // E is nearer the line than F
        // Nothing within 45 degrees of the way down from D: the nearest ahead at all.
        {"D", down, "W"},
    };
    for (const Case& c : cases) {
        Button* to = FocusNavigation::next(*at[c.from], c.dir, all);
        EXPECT_EQ(to ? to->object().name() : "", c.to) << "from " << c.from;
    }
}

TEST_F(Focus, TheRingShowsOnTheFirstKeyAndPressesWithReturn) {
    button("First", {200.f, 400.f});
    Button& second = button("Second", {400.f, 400.f});
    second.focusFirst = true;
    frame();
    EXPECT_EQ(focused(), "none");
    // The first key only shows the ring, where the screen wants it.
    tap("right");
    EXPECT_EQ(focused(), "Second");
    EXPECT_TRUE(second.focused);
    EXPECT_EQ(presses->last, "");
    tap("pad left");
    EXPECT_EQ(focused(), "First");
    EXPECT_FALSE(second.focused);
    tap("return");
    EXPECT_EQ(presses->last, "First");
    tap("right");
    tap("pad a");
    EXPECT_EQ(presses->last, "Second");
    // The pointer takes over: the ring goes until the next key.
    engine.input().pointerPressed = true;
    engine.input().pointer = {50.f, 50.f};
    frame();
    engine.input().pointerPressed = false;
    EXPECT_EQ(focused(), "none");
    EXPECT_FALSE(second.focused);
}

TEST_F(Focus, ADialogTakesTheRingAndGivesItBack) {
    Button& under = button("Under", {400.f, 400.f});
    frame();
    tap("down");
    ASSERT_EQ(focused(), "Under");
    // A panel over the screen hides what is under it from the pointer, and so from the ring.
    auto& dim = engine.createObject("Dim").add<Panel>();
    dim.fill = true;
    Button& ok = button("Ok", {0.f, -100.f}, &dim.object());
    frame();
    EXPECT_EQ(focused(), "Ok");
    EXPECT_FALSE(under.focused);
    tap("up");
    EXPECT_EQ(focused(), "Ok");  // the button under the dialog cannot be reached
    tap("return");
    EXPECT_EQ(presses->last, "Ok");
    dim.object().setActive(false);
    frame();
    EXPECT_EQ(focused(), "Under");
    EXPECT_FALSE(ok.focused);
}

TEST_F(Focus, StepsAsideWhileTheCarIsDriven) {
    button("Pause", {1200.f, 650.f});
    auto& wheel = engine.createObject("Wheel").add<SteeringWheel>();
    wheel.anchor = Anchor::BottomLeft;
    wheel.offset = {150.f, 150.f};
    frame();
    tap("right");
    tap("return");
    EXPECT_EQ(focused(), "none");
    EXPECT_EQ(presses->last, "");
}

}  // namespace
}  // namespace parkade::ui
