// Window input: SDL's fingers and mouse reach the game in canvas pixels (origin bottom-left) at
// any window size, each finger as its own touch, the mouse as the one finger when none is down;
// F11 asks for full screen.
#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/core/Engine.h"
#include "platform/window/WindowInput.h"

namespace parkade::window {
namespace {

struct Size {
    const char* name;
    int width, height;
};
// Half of the 1280 x 720 canvas, and a 4:3 window whose canvas grows taller.
const Size kSizes[] = {{"640x360", 640, 360}, {"1024x768", 1024, 768}};
void PrintTo(const Size& s, std::ostream* os) {
    *os << s.name;
}

class WindowInputTest : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("input", 0, 0, GetParam().width, GetParam().height, 0);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        ImGui::CreateContext();
        ImGui_ImplSDL2_InitForOpenGL(window_, nullptr);
        input_ = std::make_unique<WindowInput>(engine_, window_);
    }
    void TearDown() override {
        input_.reset();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    // Where a point of the window (fractions of its size from the top left) lies on the canvas.
    glm::vec2 canvasAt(float x, float y) const {
        const float scale = scaleOf();
        return {x * static_cast<float>(GetParam().width) / scale,
                (1.f - y) * static_cast<float>(GetParam().height) / scale};
    }
    float scaleOf() const {
        return std::min(static_cast<float>(GetParam().width) / 1280.f,
                        static_cast<float>(GetParam().height) / 720.f);
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y, float dx = 0, float dy = 0) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.dx = dx;
        e.tfinger.dy = dy;
        SDL_PushEvent(&e);
    }
    void mouse(Uint32 type, int x, int y, int xrel = 0, int yrel = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.xrel = xrel;
            e.motion.yrel = yrel;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    const Input& read() {
        input_->read();
        return engine_.input();
    }
    static void expectNear(glm::vec2 got, glm::vec2 want) {
        EXPECT_NEAR(got.x, want.x, 0.01f);
        EXPECT_NEAR(got.y, want.y, 0.01f);
    }

    Engine engine_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<WindowInput> input_;
};

TEST_P(WindowInputTest, FingersAreSeparateTouchesInCanvasPixels) {
    finger(SDL_FINGERDOWN, 71, 0.25f, 0.75f);
    finger(SDL_FINGERDOWN, 93, 0.9f, 0.8f);
    const Input& in = read();
    ASSERT_EQ(in.touches.size(), 2u);
    EXPECT_EQ(in.touches[0].fingerId, 0);
    EXPECT_EQ(in.touches[1].fingerId, 1);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Began);
    expectNear(in.touches[0].position, canvasAt(0.25f, 0.75f));
    expectNear(in.touches[1].position, canvasAt(0.9f, 0.8f));
    // The first finger is the pointer.
    EXPECT_TRUE(in.pointerDown);
    EXPECT_TRUE(in.pointerPressed);
    expectNear(in.pointer, canvasAt(0.25f, 0.75f));

    // The first finger moves right and up; the second holds still.
    finger(SDL_FINGERMOTION, 71, 0.3f, 0.65f, 0.05f, -0.1f);
    read();
    ASSERT_EQ(in.touches.size(), 2u);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(in.touches[1].phase, TouchPhase::Stationary);
    const glm::vec2 moved = canvasAt(0.3f, 0.65f) - canvasAt(0.25f, 0.75f);
    expectNear(in.touches[0].deltaPosition, moved);
    expectNear(in.touches[1].deltaPosition, glm::vec2(0.f));
    // The drag axes count canvas pixels too, so a swipe turns the view alike at any size.
    EXPECT_NEAR(in.axis("Mouse X"), moved.x * 0.1f, 0.01f);
    EXPECT_NEAR(in.axis("Mouse Y"), moved.y * 0.1f, 0.01f);
    EXPECT_FALSE(in.pointerPressed);

    // Lifted: ended for one frame, then gone; the other finger keeps its id.
    finger(SDL_FINGERUP, 93, 0.9f, 0.8f);
    read();
    ASSERT_EQ(in.touches.size(), 2u);
    EXPECT_EQ(in.touches[1].phase, TouchPhase::Ended);
    read();
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].fingerId, 0);
    EXPECT_TRUE(in.pointerDown);
}

TEST_P(WindowInputTest, TheMouseIsTheOneFingerAndItsWheelZooms) {
    const int w = GetParam().width, h = GetParam().height;
    mouse(SDL_MOUSEBUTTONDOWN, w / 4, h / 10);
    const Input& in = read();
    EXPECT_TRUE(in.pointerPressed);
    expectNear(in.pointer, canvasAt(static_cast<float>(w / 4) / static_cast<float>(w),
                                    static_cast<float>(h / 10) / static_cast<float>(h)));
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Began);

    mouse(SDL_MOUSEMOTION, w / 4 + 32, h / 10 - 18, 32, -18);
    read();
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Moved);
    expectNear(in.touches[0].deltaPosition, glm::vec2(32.f, 18.f) / scaleOf());
    EXPECT_NEAR(in.axis("Mouse X"), 3.2f / scaleOf(), 0.01f);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    SDL_PushEvent(&wheel);
    read();
    EXPECT_NEAR(in.axis("Mouse ScrollWheel"), 0.2f, 1e-6f);
    read();
    EXPECT_EQ(in.axis("Mouse ScrollWheel"), 0.f) << "a notch counts once";

    mouse(SDL_MOUSEBUTTONUP, w / 4 + 32, h / 10 - 18);
    read();
    EXPECT_TRUE(in.pointerReleased);
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Ended);
    read();
    EXPECT_TRUE(in.touches.empty());
}

TEST_P(WindowInputTest, ATouchScreensCopyOfAFingerAsAMouseIsIgnored) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&e);
    finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    const Input& in = read();
    ASSERT_EQ(in.touches.size(), 1u) << "the finger only, not the finger and its mouse copy";
    finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    read();
    read();
    EXPECT_FALSE(in.pointerDown) << "no mouse button left held by the copy";
    EXPECT_TRUE(in.touches.empty());
}

TEST_P(WindowInputTest, F11AsksForFullScreenOncePerPress) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_F11;
    SDL_PushEvent(&e);
    read();
    EXPECT_TRUE(input_->fullScreenAsked());
    e.key.repeat = 1;  // held: the key repeats, the window must not flip back and forth
    SDL_PushEvent(&e);
    read();
    EXPECT_FALSE(input_->fullScreenAsked());
}

// The key that went down is named as the keys page stores it: SDL's name in lower case.
TEST_P(WindowInputTest, AKeyGoingDownIsNamedForTheKeysPage) {
    for (const auto& [code, name] :
         {std::pair{SDL_SCANCODE_L, "l"}, std::pair{SDL_SCANCODE_UP, "up"},
          std::pair{SDL_SCANCODE_RSHIFT, "right shift"}}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
        EXPECT_EQ(read().keyWentDown, name);
        EXPECT_EQ(SDL_GetScancodeFromName(name), code) << "and read back by that name";
    }
    EXPECT_EQ(read().keyWentDown, "") << "only in the frame it went down";
}

// The window is away while it lacks the focus or is minimised, whichever came last; each must
// come back before the game counts as watched again.
TEST_P(WindowInputTest, AwayWhileUnfocusedOrMinimised) {
    const Uint32 id = SDL_GetWindowID(window_);
    auto windowEvent = [&](SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = id;
        e.window.event = static_cast<Uint8>(what);
        SDL_PushEvent(&e);
    };
    struct Step {
        SDL_WindowEventID event;
        bool away;
    };
    EXPECT_FALSE(read().away) << "a window starts watched";
    for (const Step& s :
         {Step{SDL_WINDOWEVENT_FOCUS_LOST, true}, Step{SDL_WINDOWEVENT_FOCUS_GAINED, false},
          Step{SDL_WINDOWEVENT_MINIMIZED, true}, Step{SDL_WINDOWEVENT_FOCUS_LOST, true},
          Step{SDL_WINDOWEVENT_RESTORED, true},  // restored, focus still elsewhere
          Step{SDL_WINDOWEVENT_FOCUS_GAINED, false}}) {
        windowEvent(s.event);
        EXPECT_EQ(read().away, s.away) << "after event " << s.event;
        EXPECT_EQ(read().away, s.away) << "a state, not an edge";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowInputTest, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string("W") + info.param.name; });

}  // namespace
}  // namespace parkade::window
