#include "platform/window/GameWindow.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/BannerView.h"
#include "platform/services/PrimeNetwork.h"
#include "platform/services/VistaNetwork.h"
#include "platform/ui/Widget.h"
#include "platform/window/SceneRenderer.h"

namespace parkade::render {

struct GameWindow::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    SDL_GameController* pad = nullptr;
    ImFont* font = nullptr;
};

namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

ImU32 toColour(const glm::vec4& c) {
    auto b = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

}  // namespace

GameWindow::GameWindow(Engine& engine, Options options)
    : engine_(engine), options_(std::move(options)), sdl_(std::make_unique<Sdl>()) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    sdl_->window =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options_.width, options_.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!sdl_->window) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
    sdl_->gl = SDL_GL_CreateContext(sdl_->window);
    if (!sdl_->gl) throw std::runtime_error(std::string("OpenGL 3.3: ") + SDL_GetError());
    SDL_GL_SetSwapInterval(1);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    sdl_->font = ImGui::GetIO().Fonts->AddFontFromFileTTF(kFont, 64.f);
    ImGui_ImplSDL2_InitForOpenGL(sdl_->window, sdl_->gl);
    ImGui_ImplOpenGL3_Init("#version 330");
    scene_ = std::make_unique<SceneRenderer>();
}

GameWindow::~GameWindow() {
    scene_.reset();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    if (sdl_->pad) SDL_GameControllerClose(sdl_->pad);
    if (sdl_->gl) SDL_GL_DeleteContext(sdl_->gl);
    if (sdl_->window) SDL_DestroyWindow(sdl_->window);
    SDL_Quit();
}

void GameWindow::readInput() {
    Input& in = engine_.input();
    in.pointerPressed = in.pointerReleased = false;
    glm::vec2 motion(0.f);
    float scroll = 0.f;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        int w = 0, h = 0;
        SDL_GetWindowSize(sdl_->window, &w, &h);
        // Window pixels (origin top-left) to canvas pixels (origin bottom-left).
        auto canvas = [&](int x, int y) {
            return glm::vec2(x * ui::kCanvasWidth / std::max(1, w),
                             (h - y) * ui::kCanvasHeight / std::max(1, h));
        };
        switch (e.type) {
            case SDL_QUIT:
                closed_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    in.pointer = canvas(e.button.x, e.button.y);
                    in.pointerDown = in.pointerPressed = true;
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    in.pointer = canvas(e.button.x, e.button.y);
                    in.pointerDown = false;
                    in.pointerReleased = true;
                }
                break;
            case SDL_MOUSEMOTION:
                in.pointer = canvas(e.motion.x, e.motion.y);
                motion += glm::vec2(e.motion.xrel, -e.motion.yrel);
                break;
            case SDL_MOUSEWHEEL:
                scroll += static_cast<float>(e.wheel.y) * 0.1f;
                break;
            case SDL_CONTROLLERDEVICEADDED:
                if (!sdl_->pad) sdl_->pad = SDL_GameControllerOpen(e.cdevice.which);
                break;
            default:
                break;
        }
    }
    in.axes["Mouse X"] = in.pointerDown ? motion.x * 0.1f : 0.f;
    in.axes["Mouse Y"] = in.pointerDown ? motion.y * 0.1f : 0.f;
    in.axes["Mouse ScrollWheel"] = scroll;
    in.touches.clear();
    if (in.pointerDown || in.pointerReleased)
        in.touches.push_back({0,
                              in.pointerPressed          ? TouchPhase::Began
                              : in.pointerReleased       ? TouchPhase::Ended
                              : motion != glm::vec2(0.f) ? TouchPhase::Moved
                                                         : TouchPhase::Stationary,
                              in.pointer, motion});

    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    auto down = [&](SDL_Scancode a, SDL_Scancode b) { return keys[a] || keys[b]; };
    in.driving.throttle = (down(SDL_SCANCODE_UP, SDL_SCANCODE_W) ? 1.f : 0.f) -
                          (down(SDL_SCANCODE_DOWN, SDL_SCANCODE_S) ? 1.f : 0.f);
    in.driving.steer = (down(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D) ? 1.f : 0.f) -
                       (down(SDL_SCANCODE_LEFT, SDL_SCANCODE_A) ? 1.f : 0.f);
    in.driving.brake = keys[SDL_SCANCODE_SPACE] ? 1.f : 0.f;
    in.keysDown.clear();
    if (keys[SDL_SCANCODE_ESCAPE]) in.keysDown.insert("escape");
    if (keys[SDL_SCANCODE_LCTRL]) in.keysDown.insert("left ctrl");
    if (keys[SDL_SCANCODE_LALT]) in.keysDown.insert("left alt");
    if (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(SDL_BUTTON_MIDDLE))
        in.keysDown.insert("mouse 2");
    pollGamepad();
}

void GameWindow::pollGamepad() {
    if (!sdl_->pad) return;
    Input& in = engine_.input();
    auto axis = [&](SDL_GameControllerAxis a) {
        return SDL_GameControllerGetAxis(sdl_->pad, a) / 32767.f;
    };
    const float steer = axis(SDL_CONTROLLER_AXIS_LEFTX);
    const float accel =
        axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) - axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    // A dead zone, so a resting stick does not creep the car.
    if (std::abs(steer) > 0.15f) in.driving.steer = steer;
    if (std::abs(accel) > 0.1f) in.driving.throttle = accel;
    if (SDL_GameControllerGetButton(sdl_->pad, SDL_CONTROLLER_BUTTON_A)) in.driving.brake = 1.f;
}

bool GameWindow::rumble() {
    return sdl_->pad && SDL_GameControllerRumble(sdl_->pad, 0x6000, 0xA000, 200) == 0;
}

void GameWindow::drawUi() {
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float sx = display.x / ui::kCanvasWidth, sy = display.y / ui::kCanvasHeight;
    auto screen = [&](glm::vec2 p) { return ImVec2(p.x * sx, display.y - p.y * sy); };
    for (SceneObject* o : engine_.objects()) {
        if (!o->activeInHierarchy()) continue;
        for (auto& b : o->behaviours()) {
            auto* w = dynamic_cast<ui::Widget*>(b.get());
            if (!w) continue;
            const ui::Rect r = w->rect();
            const ImVec2 a = screen({r.min.x, r.max.y}), c = screen({r.max.x, r.min.y});
            const std::string* text = nullptr;
            float size = 28.f;
            if (auto* label = dynamic_cast<ui::Label*>(w)) {
                text = &label->text;
                size = label->fontSize;
                if (w->colour.a < 1.f) draw->AddRectFilled(a, c, toColour(w->colour), 6.f);
            } else if (auto* button = dynamic_cast<ui::Button*>(w)) {
                glm::vec4 fill = w->colour;
                if (button->held()) fill *= glm::vec4(0.8f, 0.8f, 0.8f, 1.f);
                draw->AddRectFilled(a, c, toColour(fill), 10.f);
                draw->AddRect(a, c, IM_COL32(20, 20, 30, 200), 10.f, 0, 2.f);
                text = &button->text;
            } else if (auto* slider = dynamic_cast<ui::Slider*>(w)) {
                const float mid = (a.y + c.y) * 0.5f;
                draw->AddRectFilled(ImVec2(a.x, mid - 4), ImVec2(c.x, mid + 4), toColour(w->colour),
                                    4.f);
                const float span = slider->maxValue - slider->minValue;
                const float t = span != 0 ? (slider->value - slider->minValue) / span : 0.f;
                draw->AddCircleFilled(ImVec2(a.x + (c.x - a.x) * t, mid), (c.y - a.y) * 0.45f,
                                      IM_COL32(245, 160, 30, 255));
            } else if (auto* wheel = dynamic_cast<ui::SteeringWheel*>(w)) {
                const ImVec2 centre((a.x + c.x) * 0.5f, (a.y + c.y) * 0.5f);
                const float radius = std::min(c.x - a.x, c.y - a.y) * 0.5f;
                draw->AddCircle(centre, radius, toColour(w->colour), 32, 10.f);
                const float angle = wheel->steer * 1.6f;
                draw->AddLine(centre,
                              ImVec2(centre.x + std::sin(angle) * radius,
                                     centre.y - std::cos(angle) * radius),
                              toColour(w->colour), 8.f);
            } else {
                draw->AddRectFilled(a, c, toColour(w->colour), 8.f);
            }
            if (text && !text->empty()) {
                const float px = size * sy;
                const ImVec2 extent = sdl_->font->CalcTextSizeA(px, 1e9f, 0.f, text->c_str());
                draw->AddText(sdl_->font, px,
                              ImVec2((a.x + c.x - extent.x) * 0.5f, (a.y + c.y - extent.y) * 0.5f),
                              IM_COL32(20, 20, 30, 255), text->c_str());
            }
        }
    }
}

void GameWindow::drawAds() {
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float scale = display.y / ui::kCanvasHeight;
    auto text = [&](ImVec2 at, const std::string& s, float px, ImU32 colour) {
        draw->AddText(sdl_->font, px * scale, at, colour, s.c_str());
    };
    const Platform& p = engine_.platform();
    if (p.prime) {
        // A banner is a placeholder box of its slot's size at its corner.
        for (const services::BannerView& view : p.prime->bannerViews()) {
            if (!view.visible()) continue;
            const float w = view.size().width * scale, h = view.size().height * scale;
            using services::AdPosition;
            const AdPosition pos = view.position();
            const bool right = pos == AdPosition::TopRight || pos == AdPosition::BottomRight;
            const bool bottom = pos == AdPosition::BottomLeft || pos == AdPosition::BottomRight ||
                                pos == AdPosition::Bottom;
            const bool centred = pos == AdPosition::Top || pos == AdPosition::Bottom;
            const float x = centred ? (display.x - w) * 0.5f : right ? display.x - w : 0.f;
            const float y = bottom ? display.y - h : 0.f;
            draw->AddRectFilled(
                ImVec2(x, y), ImVec2(x + w, y + h),
                view.loaded() ? IM_COL32(250, 245, 225, 235) : IM_COL32(200, 200, 200, 200));
            draw->AddRect(ImVec2(x, y), ImVec2(x + w, y + h), IM_COL32(90, 90, 90, 255));
            text(ImVec2(x + 6, y + 4),
                 "Ad " + std::to_string(view.size().width) + "x" +
                     std::to_string(view.size().height),
                 16.f, IM_COL32(60, 60, 60, 255));
        }
    }
    // A full-screen ad covers everything with a countdown until it closes.
    std::vector<services::AdOnScreen> shown;
    if (p.prime) shown = p.prime->onScreen();
    if (p.vista) shown.insert(shown.end(), p.vista->onScreen().begin(), p.vista->onScreen().end());
    for (const services::AdOnScreen& ad : shown) {
        draw->AddRectFilled(ImVec2(0, 0), display, IM_COL32(15, 15, 25, 240));
        const auto left =
            ad.closesAtFrame > engine_.time().frame ? ad.closesAtFrame - engine_.time().frame : 0;
        text(ImVec2(display.x * 0.3f, display.y * 0.42f), "Advertisement: " + ad.placement, 40.f,
             IM_COL32(255, 255, 255, 255));
        text(ImVec2(display.x * 0.3f, display.y * 0.52f),
             "closes in " + std::to_string((left + 59) / 60) + " s", 28.f,
             IM_COL32(200, 200, 200, 255));
    }
}

void GameWindow::drawFrame() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
    scene_->draw(engine_, w, h);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    drawUi();
    drawAds();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void GameWindow::render() {
    drawFrame();
    SDL_GL_SwapWindow(sdl_->window);
}

bool GameWindow::saveScreenshot(const std::string& file) {
    // Redraw into the back buffer and read it before any swap, so the PNG is this frame.
    drawFrame();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(file.c_str(), w, h, 4, pixels.data(), w * 4) != 0;
}

}  // namespace parkade::render
