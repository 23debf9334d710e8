// Which objects run: the engine finds them from the roots after a structure change, keeps
// creation order, and fills an object's content only when it is first switched on.
#include "CoreFixture.h"

namespace parkade::test {
namespace {

class ActiveObjectsTest : public CoreFixture {};

TEST_F(ActiveObjectsTest, StepsRunInCreationOrderWhateverTheHierarchy) {
    scene(0, "Main", [&] {
        SceneObject& late = engine.createObject("Root2");
        probe("A");
        probe("B", &late);  // created after A, under a root created before A
        SceneObject& off = engine.createObject("Off");
        off.setActive(false);
        probe("C", &off);
    });
    startOn(0);
    frames(1);
    EXPECT_LT(journal.indexOf("A.frame"), journal.indexOf("B.frame"));
    EXPECT_FALSE(journal.has("C.create")) << "an inactive subtree never runs";
    engine.findObject("Off")->setActive(true);
    frames(1);
    EXPECT_TRUE(journal.has("C.frame"));
    engine.findObject("Root2")->setActive(false);
    journal.clear();
    frames(1);
    EXPECT_FALSE(journal.has("B.frame"));
    EXPECT_TRUE(journal.has("A.frame"));
}

TEST_F(ActiveObjectsTest, ContentIsFilledOnceOnFirstActivation) {
    int fills = 0;
    scene(0, "Main", [&] {
        SceneObject& part = engine.createObject("Part");
        part.setActive(false);
        part.fillWhenActivated([&](SceneObject& o) {
            ++fills;
            engine.createObject("Inside", &o).add<Probe>(journal, "Inside");
        });
        // An object that is already on fills at once.
        engine.createObject("Now").fillWhenActivated(
            [&](SceneObject& o) { engine.createObject("NowInside", &o); });
    });
    startOn(0);
    frames(2);
    EXPECT_EQ(fills, 0);
    EXPECT_EQ(engine.findObject("Inside"), nullptr);
    EXPECT_NE(engine.findObject("NowInside"), nullptr);
    SceneObject& part = *engine.findObject("Part");
    part.setActive(true);
    frames(1);
    EXPECT_EQ(fills, 1);
    EXPECT_TRUE(journal.has("Inside.create"));
    EXPECT_TRUE(journal.has("Inside.frame"));
    part.setActive(false);
    part.setActive(true);
    frames(1);
    EXPECT_EQ(fills, 1) << "switching again does not fill again";
    EXPECT_EQ(part.children().size(), 1u);
}

TEST_F(ActiveObjectsTest, AnObjectDestroyedDuringAPhaseMissesTheRestOfIt) {
    scene(0, "Main", [&] {
        Probe& a = probe("A");
        probe("B");
        a.whenFrame = [&] { engine.destroy(*engine.findObject("B")); };
    });
    startOn(0);
    frames(1);
    EXPECT_TRUE(journal.has("A.frame"));
    EXPECT_FALSE(journal.has("B.frame"));
    EXPECT_FALSE(journal.has("B.late"));
}

}  // namespace
}  // namespace parkade::test
