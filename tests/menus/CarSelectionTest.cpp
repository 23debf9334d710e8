/*
 * Checks the garage menu's car choice, balance label and purchases by running real frames of an
 * engine against an in-memory store. Most tests share one fixture whose constructor wires up the
 * component and spends its first frame; a test then writes the store, `count` or the visibility of
 * the fields, runs another frame and reads the result back as strings of '+' and '-'. The purchase
 * test builds its own engine and store for each case, because a bought car stays recorded in the
 * store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamestate/SavedKeys.h"
#include "menus/CarSelection.h"
#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Widget.h"

namespace parkade {
namespace {

// A garage reduced to the behaviour and plain objects for its fields, with no ad manager loaded.
// The first frame runs the start step; each test then sets things up and runs one more frame.
class Garage : public ::testing::Test {
protected:
    Garage() {
        // The store has to be in place before the frame at the end of the constructor, since the
        // start step grants the first cash into it.
        engine.platform().store = &store;
        g = &engine.createObject("CarSelection").add<CarSelection>();
        for (int i = 0; i < 4; ++i) g->car.push_back(&object("car"));
        SceneObject** fields[] = {&g->newCarRewardPanel,
                                  &g->lock1,
                                  &g->lock2,
                                  &g->lock3,
                                  &g->buy1,
                                  &g->buy2,
                                  &g->buy3,
                                  &g->selectbtn,
                                  &g->Left,
                                  &g->Right,
                                  &g->loading,
                                  &g->notenough_money,
                                  &g->poorpanel};
        // Each field gets an object of its own, so hiding one in a test cannot show up as a change
        // in another.
        for (SceneObject** f : fields) *f = &object("field");
        auto& cash = engine.createObject("cash").add<ui::Label>();
        g->cash = &cash.object();
        label = &cash;
        frame();
    }
    SceneObject& object(const char* name) { return engine.createObject(name); }
    void frame() { engine.runFrame(1.f / 60.f); }

    // The per-frame outputs in one string, '+' shown and '-' hidden, in this order:
    // Left Right lock1 lock2 lock3 buy1 buy2 buy3 selectbtn.
    std::vector<SceneObject*> outputs() const {
        // This order gives each character in the test strings its meaning. Changing it means
        // rewriting every before and after string in the table.
        return {g->Left, g->Right, g->lock1, g->lock2,    g->lock3,
                g->buy1, g->buy2,  g->buy3,  g->selectbtn};
    }
    std::string states() const {
        std::string s;
        for (SceneObject* o : outputs()) s += o->activeSelf() ? '+' : '-';
        return s;
    }
    void setStates(const std::string& s) {
        auto objects = outputs();
        // The string is indexed by output, so it must hold a character for each of the nine
        // objects.
        for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->setActive(s[i] == '+');
    }
    std::string shownCars() const {
        std::string s;
        // Characters follow the car list from car 0, so "--+-" means that only car 2 is on
        // display.
        for (SceneObject* o : g->car) s += o->activeSelf() ? '+' : '-';
        return s;
    }

    Engine engine;
    SavedState store;
    CarSelection* g = nullptr;
    ui::Label* label = nullptr;
};

// Each row starts from a chosen visibility pattern, so that fields the frame leaves alone can be
// told from fields it sets. With car 3 for sale, "-++-+++-+" becomes "--+-+--+-": the right arrow,
// buy1, buy2 and the select button go, buy3 appears, and lock1 and lock2 keep what they had. In
// the two clamped rows both arrows end up shown although the car is at an end, while the locks and
// buttons already follow the clamped car.
TEST_F(Garage, EachFrameSetsArrowsClampAndTheButtonsOfTheCarOnDisplay) {
    struct Case {
        const char* what;
        int count;
        int car1, car2, car3;  // stored ownership values
        const char* before;    // Left Right lock1 lock2 lock3 buy1 buy2 buy3 selectbtn
        int countAfter;
        const char* after;
    };
    const Case cases[] = {
        {"car 0: left arrow off, right kept, everything for sale hidden", 0, 0, 0, 0, "+++++++++",
         0, "-+------+"},
        {"car 0 keeps a right arrow the scene hid", 0, 0, 0, 0, "+-+++++++", 0, "--------+"},
        {"car 1 owned: its lock and every buy button go", 1, 1, 0, 0, "--+++++++", 1, "++-++---+"},
        {"car 1 for sale: its lock and its own buy button", 1, 0, 0, 0, "---------", 1,
         "+++--+---"},
        {"car 2 for sale leaves the other locks alone", 2, 0, 0, 0, "--+-+-+++", 2, "+++++-+--"},
        {"car 3 for sale: right arrow off, left kept", 3, 0, 0, 0, "-++-+++-+", 3, "--+-+--+-"},
        {"car 3 owned", 3, 0, 0, 1, "++--++++-", 3, "+-------+"},
        {"below 0: clamped to car 0 with its state", -1, 1, 1, 1, "--+++++++", 0, "++------+"},
        {"past 3: clamped to car 3, then its own state", 4, 0, 0, 0, "---------", 3, "++--+--+-"},
        {"an ownership value other than 0 or 1 changes nothing", 2, 0, 7, 0, "--+-+-+-+", 2,
         "+++-+-+-+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three ownership values are rewritten for each row because the rows share the
        // fixture's store.
        store.setInt("car1", c.car1);
        store.setInt("car2", c.car2);
        store.setInt("car3", c.car3);
        // Writing `count` directly lets -1 and 4 reach the frame without a button press.
        g->count = c.count;
        setStates(c.before);
        frame();
        EXPECT_EQ(g->count, c.countAfter);
        EXPECT_EQ(states(), c.after);
    }
}

TEST_F(Garage, AnArrowPastAnEndShowsNoCarUntilTheNextPressAfterTheClamp) {
    g->count = 3;
    g->RightButton();
    EXPECT_EQ(shownCars(), "----");
    frame();
    EXPECT_EQ(g->count, 3);
    EXPECT_EQ(shownCars(), "----") << "the clamp does not refresh the display";
    // The clamp has brought the count back from 4 to 3, so this press lands on car 2.
    g->leftButton();
    EXPECT_EQ(shownCars(), "--+-");
}

TEST_F(Garage, TheBalanceLabelShowsTheStoredCashEveryFrame) {
    EXPECT_EQ(label->text, "5000") << "the first visit's grant shows in the first frame";
    // A negative balance must appear as it is, not be raised to zero.
    store.setInt(keys::reward, -250);
    frame();
    EXPECT_EQ(label->text, "-250");
}

// The price passed in only decides whether the purchase goes through; the amount taken depends on
// the car. In the cheap-button row 100 covers the price of 10, then car 2's cost of 60000 is taken
// and the balance falls to -59900.
TEST_F(Garage, APurchaseTestsThePassedPriceAndTakesTheCarsOwnCost) {
    struct Case {
        const char* what;
        int count, reward, price;
        int rewardAfter;
        const char* boughtKey;  // null: nothing bought
        bool notEnough;
    };
    const Case cases[] = {
        {"exactly enough", 1, 30000, 30000, 0, "car1", false},
        {"one short", 1, 29999, 30000, 29999, nullptr, true},
        {"a cheap button still costs the car's price", 2, 100, 10, 100 - 60000, "car2", false},
        {"car 3", 3, 250000, 100000, 150000, "car3", false},
        {"car 0 is not for sale", 0, 100000, 0, 100000, nullptr, false},
        {"nothing past the last car", 4, 100000, 0, 100000, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        SavedState s;
        e.platform().store = &s;
        auto& garage = e.createObject("CarSelection").add<CarSelection>();
        garage.notenough_money = &e.createObject("notenough_money");
        garage.notenough_money->setActive(false);
        s.setInt(keys::startreward, 1);
        e.runFrame(1.f / 60.f);
        // Set after the first frame, so nothing the start step does to the balance can affect the
        // case.
        s.setInt(keys::reward, c.reward);
        // No frame runs between this and the purchase, so a count of 4 is still unclamped when
        // `purchase` sees it.
        garage.count = c.count;
        garage.purchase(c.price);
        EXPECT_EQ(s.getInt(keys::reward), c.rewardAfter);
        // All three keys are checked so that recording the wrong car, or a second one, fails too.
        // A null `boughtKey` ends the condition before a string is made from it.
        for (const char* key : {"car1", "car2", "car3"})
            EXPECT_EQ(s.hasKey(key), c.boughtKey && std::string(c.boughtKey) == key) << key;
        EXPECT_EQ(garage.notenough_money->activeSelf(), c.notEnough);
    }
}

}  // namespace
}  // namespace parkade
