// Image buttons and their hit mask: presses on see-through pixels of a button's picture miss it;
// a picture that cannot be read says so once and the button takes its whole rectangle.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/Widget.h"
#include "support/TempDir.h"

namespace parkade {
namespace {

// A 4 x 4 picture: opaque in the middle four pixels, see-through corners, and along the top row
// an alpha of exactly half, on the threshold.
void writePicture(const std::filesystem::path& file) {
    std::vector<unsigned char> rgba(4 * 4 * 4, 255);
    auto alpha = [&](int x, int y, unsigned char a) { rgba[(y * 4 + x) * 4 + 3] = a; };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) alpha(x, y, 60);
    for (int x = 0; x < 4; ++x) alpha(x, 0, 128);  // top row
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x) alpha(x, y, 255);
    alpha(0, 3, 0);
    alpha(3, 3, 0);
    ASSERT_NE(stbi_write_png(file.string().c_str(), 4, 4, 4, rgba.data(), 16), 0);
}

class HitMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "ui");
        writePicture(dir / "ui" / "round.png");
        std::ofstream(dir / "ui" / "broken.png") << "not a picture";
        engine.platform().gameDataDir = dir.path();
        engine.addScene(0, "Test", [this](Engine& e) {
            // A plain button under the picture button, to show where presses go.
            under = &e.createObject("Under").add<ui::Button>();
            under->size = {40, 40};
            button = &e.createObject("Round").add<ui::Button>();
            button->size = {40, 40};  // 10 canvas pixels per picture pixel
            button->picture = "round.png";
        });
        engine.loadScene(0);
        engine.applyPendingLoad();
        engine.runFrame(1.0f / 60.0f);
    }
    // A point of the picture in its pixels (x right, y down from the top), on the canvas.
    glm::vec2 at(float x, float y) const {
        const ui::Rect r = button->rect();
        return {r.min.x + x * 10.f, r.max.y - y * 10.f};
    }

    test::TempDir dir{"parkade-hitmask"};
    Engine engine;
    ui::PointerDispatch dispatch{engine};
    ui::Button* under = nullptr;
    ui::Button* button = nullptr;
};

TEST_F(HitMaskTest, OpaquePixelsPressTheButtonSeeThroughOnesPassToWhatIsUnder) {
    struct Case {
        const char* where;
        glm::vec2 pixel;
        bool presses;
    };
    const Case cases[] = {
        {"an opaque pixel", {1.5f, 1.5f}, true},
        {"a see-through corner", {0.2f, 3.8f}, false},
        {"a faint pixel below the threshold", {0.5f, 1.5f}, false},
        {"a pixel exactly on the threshold", {2.5f, 0.5f}, true},
        {"the rectangle's own edge, on an opaque row", {2.f, 0.f}, true},
        {"the far corner's edge", {4.f, 4.f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ui::Widget* got = dispatch.topmostAt(at(c.pixel.x, c.pixel.y));
        EXPECT_EQ(got, c.presses ? static_cast<ui::Widget*>(button) : under);
    }
    EXPECT_TRUE(engine.log().window().empty());
}

TEST_F(HitMaskTest, AnUnreadablePictureSaysSoOnceAndTakesTheWholeRectangle) {
    button->picture = "broken.png";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dispatch.topmostAt(at(0.1f, 3.9f)), button) << "the corner presses now";
        EXPECT_EQ(dispatch.topmostAt(at(2.f, 2.f)), button);
    }
    const auto lines = engine.log().window();
    ASSERT_EQ(lines.size(), 1u) << "one line, once";
    EXPECT_NE(lines[0].text.find((dir / "ui" / "broken.png").string()), std::string::npos)
        << lines[0].text;
}

}  // namespace
}  // namespace parkade
