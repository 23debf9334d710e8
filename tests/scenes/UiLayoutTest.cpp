// Readability and layout of every screen: each text fits its widget and reads on the fill under
// it, nothing that can be pressed is cut off by the window's edge or lies on another control,
// at 16:9, 4:3 and a tall phone's 19.5:9.
#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

#include "app/Application.h"
#include "art/Icon.h"
#include "gamestate/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Widget.h"
#include "support/HeadlessGame.h"

namespace parkade {
namespace {

namespace fs = std::filesystem;

// Widths as the window's painter measures them: the same Debian font, the same pixel sizes.
class Font {
public:
    // A missing or unreadable file leaves data_ empty, so ok_ stays false and stb_truetype is
    // never handed a null buffer. The library keeps a pointer into data_ instead of a copy, so the
    // bytes must stay put for as long as info_ is used.
    Font() {
        std::ifstream in(PARKADE_UI_FONT, std::ios::binary);
        data_.assign(std::istreambuf_iterator<char>(in), {});
        ok_ = !data_.empty() && stbtt_InitFont(&info_, data_.data(), 0) != 0;
    }
    bool ok() const { return ok_; }
    // Adds up the advances in font units and scales once at the end, so no rounding builds up per
    // letter. Kerning is not counted.
    float width(const std::string& text, float px) const {
        const float scale = stbtt_ScaleForPixelHeight(&info_, px);
        int total = 0;
        for (std::size_t i = 0; i < text.size();) {
            // UTF-8: the stars are three bytes each.
            const auto c = static_cast<unsigned char>(text[i]);
            const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            // The mask keeps the payload bits of the lead byte. For E2 98 85 the length is 3 and
            // the mask 0x0F, so code goes 0x2, 0x98, 0x2605.
            int code = length == 1 ? c : c & (0x3F >> (length - 1));
            // The size test keeps a sequence cut short at the end of the text from reading past
            // it.
            for (int k = 1; k < length && i + k < text.size(); ++k)
                code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            i += static_cast<std::size_t>(length);
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info_, code, &advance, &bearing);
            total += advance;
        }
        return static_cast<float>(total) * scale;
    }

private:
    std::vector<unsigned char> data_;
    stbtt_fontinfo info_{};
    bool ok_ = false;
};

// Window sizes in pixels; canvasFor turns them into the canvas units that widget rectangles use.
struct Shape {
    const char* name;
    float width, height;
};
const Shape kShapes[] = {{"16:9", 1280, 720}, {"4:3", 1024, 768}, {"19.5:9", 2340, 1080}};

// Half a unit of slack outwards, so rounding in a layout does not count as sticking out.
bool inside(const ui::Rect& outer, const ui::Rect& inner) {
    const float e = 0.5f;
    return inner.min.x >= outer.min.x - e && inner.min.y >= outer.min.y - e &&
           inner.max.x <= outer.max.x + e && inner.max.y <= outer.max.y + e;
}
// Here the slack works the other way: rectangles that touch, or share less than half a unit, do
// not overlap. With a ending at 100 and b starting at 99.6, the answer is false.
bool overlap(const ui::Rect& a, const ui::Rect& b) {
    const float e = 0.5f;
    return a.min.x < b.max.x - e && b.min.x < a.max.x - e && a.min.y < b.max.y - e &&
           b.min.y < a.max.y - e;
}
bool same(const ui::Rect& a, const ui::Rect& b) {
    return glm::all(glm::lessThan(glm::abs(a.min - b.min), glm::vec2(0.5f))) &&
           glm::all(glm::lessThan(glm::abs(a.max - b.max), glm::vec2(0.5f)));
}
// The walk starts at b's parent, so an object is not its own ancestor.
bool ancestor(const SceneObject& a, const SceneObject& b) {
    for (const SceneObject* p = b.parent(); p; p = p->parent())
        if (p == &a) return true;
    return false;
}
// A button that is not interactable does not count, so it may lie under another control.
bool presses(const ui::Widget& w) {
    if (auto* b = dynamic_cast<const ui::Button*>(&w)) return b->interactable;
    return dynamic_cast<const ui::Slider*>(&w) || dynamic_cast<const ui::SteeringWheel*>(&w);
}
// Returns a pointer to the widget's own string, or null for a widget without text, in which case
// px is left as the caller set it.
const std::string* textOf(const ui::Widget& w, float& px) {
    if (auto* l = dynamic_cast<const ui::Label*>(&w)) {
        px = l->fontSize;
        return &l->text;
    }
    if (auto* b = dynamic_cast<const ui::Button*>(&w)) {
        px = 28.f;  // the painter's button text size
        return &b->text;
    }
    return nullptr;
}

class UiLayout : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<test::HeadlessGame>("parkade-ui");
        // A fatal failure here makes GoogleTest skip the test body, so width() never runs on a
        // font that did not load.
        ASSERT_TRUE(font_.ok()) << PARKADE_UI_FONT;
    }
    void TearDown() override { game_.reset(); }
    Application& app() { return game_->app(); }
    Engine& engine() { return game_->engine(); }
    void frames(int n) { game_->frames(n); }
    void show(int scene) {
        engine().loadScene(scene);
        frames(3);
    }

    // Keeps the engine's object order, which covered() relies on: a later entry is taken to be
    // drawn over an earlier one.
    std::vector<ui::Widget*> activeWidgets() {
        std::vector<ui::Widget*> out;
        for (SceneObject* o : engine().objects()) {
            if (!o->activeInHierarchy()) continue;
            for (auto& b : o->behaviours())
                if (auto* w = dynamic_cast<ui::Widget*>(b.get())) out.push_back(w);
        }
        return out;
    }

    // Hidden behind a later, opaque widget that is not one of its parents (rows paged out of the
    // level window, a number under its lock).
    static bool covered(const std::vector<ui::Widget*>& all, std::size_t i) {
        const ui::Rect r = all[i]->rect();
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const ui::Widget& v = *all[j];
            // A panel listed after its own child is the child's background, not a cover. The
            // reverse is not exempt: an opaque child that fills its parent does hide it.
            if (ancestor(v.object(), all[i]->object())) continue;
            // The cover must contain the whole rectangle; a widget that is only partly hidden is
            // still checked.
            if ((v.colour.a >= 0.85f || v.blocksPointer) && inside(v.rect(), r)) return true;
        }
        return false;
    }

    void checkScreen(const std::string& where) {
        const std::vector<ui::Widget*> all = activeWidgets();
        const ui::Rect canvas{{0.f, 0.f}, engine().input().canvas};
        // Holds indices into all, not pointers, and only these widgets go through the text and
        // overlap checks below.
        std::vector<std::size_t> visible;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (!covered(all, i)) visible.push_back(i);
        for (std::size_t i : visible) {
            const ui::Widget& w = *all[i];
            const ui::Rect r = w.rect();
            const std::string name = where + " " + w.object().name();
            float px = 0.f;
            const std::string* text = textOf(w, px);
            const bool hasText = text && !text->empty();
            // A widget wholly outside the canvas passes; only one that straddles the edge is
            // reported as cut off.
            if ((presses(w) || hasText) && overlap(canvas, r)) {
                EXPECT_TRUE(inside(canvas, r)) << name << " is cut off by the window's edge";
            }
            if (!hasText) continue;
            // The painter's room: 8 px each side, and the icon's square before the text.
            float room = r.max.x - r.min.x - 16.f;
            float height = r.max.y - r.min.y;
            // A pedal's text gets the full width but only 38% of the height. Any other icon takes
            // width: on a 200 x 60 button with 28 px text the room is 184 - (30.8 + 14) = 139.2.
            if (w.icon == Icon::Pedal)
                height *= 0.38f;
            else if (w.icon != Icon::None)
                room -= std::min(height * 0.55f, px * 1.1f) + 14.f;
            EXPECT_LE(font_.width(*text, px), room) << name << " '" << *text << "' overflows";
            EXPECT_LE(px, height) << name << " '" << *text << "' is taller than its widget";
            const auto backdrop = ui::backdropOf(w);
            // Without a backdrop there is no colour to measure contrast against, so this fails and
            // moves on before the optional is read.
            if (!backdrop) {
                ADD_FAILURE() << name << " '" << *text << "' sits straight on the 3D view";
                continue;
            }
            // 4.5:1 is the WCAG AA minimum for normal text.
            EXPECT_GE(ui::contrastRatio(ui::textColourOn(*backdrop), *backdrop), 4.5f)
                << name << " '" << *text << "'";
        }
        for (std::size_t a = 0; a < visible.size(); ++a)
            for (std::size_t b = a + 1; b < visible.size(); ++b) {
                const ui::Widget& x = *all[visible[a]];
                const ui::Widget& y = *all[visible[b]];
                if (!presses(x) || !presses(y)) continue;
                if (ancestor(x.object(), y.object()) || ancestor(y.object(), x.object())) continue;
                // Alternatives that swap in one place (vibration on / off, buy / select).
                if (same(x.rect(), y.rect())) continue;
                EXPECT_FALSE(overlap(x.rect(), y.rect()))
                    << where << " " << x.object().name() << " lies on " << y.object().name();
            }
    }

    // The screen as it starts, then each hidden top-level part of it shown on its own.
    void checkScene(const std::string& scene) {
        for (const Shape& shape : kShapes) {
            // No frame runs between this and the checks, so they depend on rect() following the
            // canvas at once.
            engine().input().canvas = ui::canvasFor(shape.width, shape.height);
            const std::string where = scene + " at " + shape.name;
            checkScreen(where);
            // Gathered before anything is switched on, so the list holds just what was hidden at
            // the start. Hidden objects that have a parent are not opened on their own.
            std::vector<SceneObject*> hidden;
            for (SceneObject* o : engine().objects())
                if (!o->parent() && !o->activeSelf()) hidden.push_back(o);
            for (SceneObject* o : hidden) {
                o->setActive(true);
                checkScreen(where + " with " + o->name());
                // Hidden again before the next one, so two dialogs are never judged on top of each
                // other and the next shape starts from the same state.
                o->setActive(false);
            }
        }
        engine().input().canvas = ui::canvasFor(1280, 720);
    }

    std::unique_ptr<test::HeadlessGame> game_;
    Font font_;
};

TEST_F(UiLayout, EveryScreenReadsAndFitsAtEveryShape) {
    // Two frames only: the start-up scene hands over to the menu after about 3 s and must still be
    // showing here.
    frames(2);
    checkScene("start-up");
    show(1);
    checkScene("menu");
    // The level select with some levels won, so its marks show.
    engine().platform().store->setInt(keys::UnlockLevel, 3);
    show(1);
    checkScene("level select");
    show(3);
    checkScene("garage");
    show(2);
    checkScene("level");
}

// The expected sizes follow from dividing the window by the smaller of width / 1280 and height /
// 720. For 1024 x 768 that is 0.8, giving 1280 x 960; for 2340 x 1080 it is 1.5, giving 1560 x
// 720.
TEST(UiCanvas, KeepsTheReferenceSizeAndFollowsTheWindowsShape) {
    EXPECT_EQ(ui::canvasFor(1280, 720), glm::vec2(1280, 720));
    EXPECT_EQ(ui::canvasFor(640, 360), glm::vec2(1280, 720));
    EXPECT_EQ(ui::canvasFor(1024, 768), glm::vec2(1280, 960));
    EXPECT_NEAR(ui::canvasFor(2340, 1080).x, 1560.f, 0.01f);
    EXPECT_FLOAT_EQ(ui::canvasFor(2340, 1080).y, 720.f);
    EXPECT_FLOAT_EQ(ui::canvasScale(2340, 1080), 1.5f);
}

TEST(UiContrast, TextPicksTheInkThatReads) {
    const glm::vec4 navy{0.14f, 0.19f, 0.30f, 1.f}, orange{0.96f, 0.62f, 0.12f, 1.f};
    EXPECT_EQ(ui::textColourOn(navy), glm::vec4(1.f)) << "light on dark";
    EXPECT_LT(ui::textColourOn(orange).r, 0.2f) << "dark on light";
    // Black on white is the largest ratio there is, (1 + 0.05) / (0 + 0.05) = 21, and a colour on
    // itself gives the smallest, 1.
    EXPECT_NEAR(ui::contrastRatio(glm::vec4(0, 0, 0, 1), glm::vec4(1.f)), 21.f, 0.01f);
    EXPECT_NEAR(ui::contrastRatio(navy, navy), 1.f, 1e-5f);
}

}  // namespace
}  // namespace parkade
