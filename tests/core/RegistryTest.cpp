// Operations, object fields and flags by name, as buttons, delayed calls and scenarios reach them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gamestate/GameFlags.h"
#include "platform/core/Engine.h"

namespace parkade {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Checks that operations, object references and boolean flags can be reached by text name through
// the engine's Registry. The fixture registers members of two behaviours and puts one Target in
// the engine; calls by name land on that object, which writes down what ran, so a test can tell a
// refused call from an executed one. Field reads go through the same object and come back as lists
// of object pointers. The game flags are tested with a separate registry, by writing through the
// name and looking at the static storage, then the other way round.
class Target : public Behaviour {
public:
    const char* className() const override { return "Target"; }
    void Reset() { calls.push_back("Reset"); }
    void Pick(int n) { calls.push_back("Pick " + std::to_string(n)); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }

    // Each entry holds the method and its argument, so "Pick 3" shows both that the call arrived
    // and that the value was passed on intact.
    std::vector<std::string> calls;
    // A single pointer and a vector are both registered as fields, because both must read back in
    // the same list form.
    SceneObject* panel = nullptr;
    std::vector<SceneObject*> rows;
};

// Shares the method name Reset with Target, so only the class part of "Other.Reset" tells the two
// operations apart.
class Other : public Behaviour {
public:
    const char* className() const override { return "Other"; }
    void Reset() {}
};

class RegistryTest : public ::testing::Test {
protected:
    // Class and member are given separately here but looked up joined by a dot, as in
    // "Target.Pick". The argument kind is not stated: it follows from the signature of the method.
    RegistryTest() {
        registry.operation("Target", "Reset", &Target::Reset);
        registry.operation("Target", "Pick", &Target::Pick);
        registry.operation("Target", "Say", &Target::Say);
        registry.operation("Other", "Reset", &Other::Reset);
        registry.field("Target", "panel", &Target::panel);
        registry.field("Target", "rows", &Target::rows);
    }
    // Must stay the first member: the two references below are initialised from it in declaration
    // order, before the constructor body uses the registry.
    Engine engine;
    Registry& registry = engine.registry();
    Target& target = engine.createObject("target").add<Target>();
};

// One row of the call table. Exactly one of the last two members is set in each row: the expected
// entry for a call that runs, or the message part for one that is refused.
struct CallCase {
    const char* name;
    const char* op;
    // An empty initialiser means that the caller passes no argument, which differs from passing 0
    // or an empty string.
    OpArg arg;
    const char* called;  // what the target saw; null: the call throws
    const char* error;   // part of the message
};

class RegistryCallTest : public RegistryTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(RegistryCallTest, CallsByNameCheckTheArgumentKind) {
    const CallCase& c = GetParam();
    if (c.called) {
        registry.call(target, c.op, c.arg);
        // ElementsAre with one matcher also demands a length of one, so an operation that ran
        // twice would fail here.
        EXPECT_THAT(target.calls, ElementsAre(c.called));
        return;
    }
    // Caught by hand because the message matters as well as the type. An exception of another type
    // leaves the test body and is reported as a failure.
    try {
        registry.call(target, c.op, c.arg);
        // Not fatal, so the check below still shows whether the call ran.
        ADD_FAILURE() << c.op << " did not throw";
    } catch (const RegistryError& e) {
        EXPECT_THAT(e.what(), HasSubstr(c.error));
    }
    EXPECT_TRUE(target.calls.empty()) << "a refused call runs nothing";
}

// A name without a dot is completed with the target's class, which is why "Nope" is reported as
// "Target.Nope". Arguments are not converted: the string "3" is refused where an integer is
// expected. The lambda turns each row's name into the test's suffix, so names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Calls, RegistryCallTest,
    ::testing::Values(
        CallCase{"NoArgument", "Target.Reset", {}, "Reset", nullptr},
        CallCase{"ShortNameUsesTheTargetsClass", "Reset", {}, "Reset", nullptr},
        CallCase{"IntArgument", "Target.Pick", 3, "Pick 3", nullptr},
        CallCase{"StringArgument", "Target.Say", std::string("two words"), "Say two words",
                 nullptr},
        CallCase{"IntGivenToNoArgument", "Target.Reset", 1, nullptr, "takes no argument"},
        CallCase{"NothingGivenToInt", "Target.Pick", {}, nullptr, "takes an integer"},
        CallCase{"StringGivenToInt", "Target.Pick", std::string("3"), nullptr, "takes an integer"},
        CallCase{"IntGivenToString", "Target.Say", 5, nullptr, "takes a string"},
        CallCase{"UnknownOperation", "Target.Nope", {}, nullptr, "no operation Target.Nope"},
        CallCase{"UnknownShortName", "Nope", {}, nullptr, "no operation Target.Nope"},
        CallCase{"OperationOfAnotherClass",
                 "Other.Reset",
                 {},
                 nullptr,
                 "Other.Reset called on a Target"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryTest, OperationsAreFoundWithTheirArgumentKind) {
    // Fatal on null, since the next line dereferences the same lookup.
    ASSERT_NE(registry.findOperation("Target.Pick"), nullptr);
    EXPECT_EQ(registry.findOperation("Target.Pick")->arg, ArgKind::Int);
    EXPECT_EQ(registry.findOperation("Target.Say")->arg, ArgKind::String);
    EXPECT_EQ(registry.findOperation("Target.Reset")->arg, ArgKind::None);
    EXPECT_EQ(registry.findOperation("Reset"), nullptr) << "lookups take full names";
}

TEST_F(RegistryTest, FieldsReadTheLiveValueByName) {
    SceneObject& a = engine.createObject("a");
    SceneObject& b = engine.createObject("b");
    EXPECT_TRUE(registry.hasField("Target.panel"));
    EXPECT_FALSE(registry.hasField("Target.nope"));
    // An unknown field gives a result that tests false, so callers must check it before
    // dereferencing.
    EXPECT_FALSE(registry.readField(target, "Target.nope"));

    // An unset pointer reads as a list with one null entry, not as an empty list.
    EXPECT_THAT(*registry.readField(target, "Target.panel"), ElementsAre(nullptr));
    // Assigned after registration and after a first read: the registry holds the member, not a
    // copy of its value, so the next read sees the change. Rows keep their order.
    target.panel = &a;
    target.rows = {&b, &a};
    EXPECT_THAT(*registry.readField(target, "Target.panel"), ElementsAre(&a));
    EXPECT_THAT(*registry.readField(target, "Target.rows"), ElementsAre(&b, &a));
}

TEST_F(RegistryTest, FlagsByNameAndReset) {
    bool stored = false;
    bool behindAccessors = false;
    // A flag is registered either as the address of a bool or as a getter and setter pair. The
    // rest of the test expects both forms to behave alike.
    registry.flag("Test.stored", &stored);
    registry.flag("Test.accessed",
                  {[&] { return behindAccessors; }, [&](bool v) { behindAccessors = v; }});

    EXPECT_FALSE(registry.readFlag("Test.nope"));
    EXPECT_FALSE(registry.writeFlag("Test.nope", true));
    EXPECT_TRUE(registry.writeFlag("Test.stored", true));
    EXPECT_TRUE(registry.writeFlag("Test.accessed", true));
    EXPECT_TRUE(stored);
    EXPECT_EQ(registry.readFlag("Test.accessed"), true);
    // Sorted by name: "Test.stored" was registered first but is listed second.
    EXPECT_THAT(registry.flagNames(), ElementsAre("Test.accessed", "Test.stored"));

    // Both flags are true at this point. The second can only change through its setter, so the
    // reset has to go through it.
    registry.resetFlags();
    EXPECT_FALSE(stored);
    EXPECT_FALSE(behindAccessors);
}

// Pairs a name with the storage it must reach, so a name bound to the wrong flag is noticed.
struct GameFlag {
    const char* name;
    bool* storage;
};

TEST(GameFlagsTest, EveryGameFlagIsReachableByItsName) {
    using G = GameControllerFlags;
    using P = CarPositionFlags;
    const GameFlag flags[] = {
        {"GameController.IsPause", &G::IsPause},
        {"GameController.IsWin", &G::IsWin},
        {"GameController.IsLose", &G::IsLose},
        {"GameController.GiveChance", &G::GiveChance},
        {"GameController.resume", &G::resume},
        {"GameController.skip", &G::skip},
        {"GameController.poor1", &G::poor1},
        {"GameController.poor2", &G::poor2},
        {"GameController.viewad", &G::viewad},
        {"GameController.addekhliya", &G::addekhliya},
        {"CarPosition.Ispoint1trger", &P::Ispoint1trger},
        {"CarPosition.Ispoint2trger", &P::Ispoint2trger},
        {"CarPosition.IsChanceGiven", &P::IsChanceGiven},
        {"CarPosition.stopcar", &P::stopcar},
        {"CarSelection.GiveCash", &CarSelectionFlags::GiveCash},
        {"CarSelection.poor", &CarSelectionFlags::poor},
        {"drumok.ok", &drumokFlags::ok},
    };
    Registry registry;
    registerGameFlags(registry);
    // Catches a flag that is registered but has no row in the table; the loop below catches the
    // reverse.
    EXPECT_EQ(registry.flagNames().size(), std::size(flags));
    for (const GameFlag& f : flags) {
        SCOPED_TRACE(f.name);
        // Writing by name and reading the storage proves one direction; clearing the storage and
        // reading by name proves the other.
        ASSERT_TRUE(registry.writeFlag(f.name, true));
        EXPECT_TRUE(*f.storage);
        *f.storage = false;
        EXPECT_EQ(registry.readFlag(f.name), false);
        *f.storage = true;
    }
    // The loop leaves each flag true, so the reset has something to clear. It also returns this
    // static storage to false for tests that run later in the process.
    registry.resetFlags();
    for (const GameFlag& f : flags) EXPECT_FALSE(*f.storage) << f.name;
}

}  // namespace
}  // namespace parkade
