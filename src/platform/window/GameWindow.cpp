#include "platform/window/GameWindow.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <stdexcept>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/FramePainter.h"
#include "platform/window/DesktopFullScreen.h"
#include "platform/window/SdlVideo.h"
#include "platform/window/WindowInput.h"

namespace parkade::window {

// Defined here so that the header needs no SDL or ImGui types.
struct GameWindow::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    ImFont* font = nullptr;
};

namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// A window side below this shows no usable screen.
constexpr int kMinSide = 160;

// The displays' rectangles, once SDL's video is up.
std::vector<WindowPlacement::Rect> displays() {
    std::vector<WindowPlacement::Rect> list;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(i, &r) == 0) list.push_back({r.x, r.y, r.w, r.h});
    }
    return list;
}

}  // namespace

GameWindow::GameWindow(Engine& engine, Options options)
    : engine_(engine), options_(std::move(options)), sdl_(std::make_unique<Sdl>()) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Fingers are read as fingers (several at once); a mouse made up from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    startSdlVideo();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
#ifdef __EMSCRIPTEN__
    // WebGL 2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const std::optional<WindowPlacement> placed =
        options_.placement ? WindowPlacement::fitted(*options_.placement, displays(), kMinSide)
                           : std::nullopt;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
    // A phone's screen has 2 or 3 device pixels per CSS pixel: the canvas gets them all, so
    // text and edges are sharp (the 3D view still renders at its quality's scale).
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    sdl_->window = SDL_CreateWindow(
        options_.title.c_str(), placed ? placed->x : SDL_WINDOWPOS_CENTERED,
        placed ? placed->y : SDL_WINDOWPOS_CENTERED, placed ? placed->width : options_.width,
        placed ? placed->height : options_.height, flags);
    if (!sdl_->window) throw NoDisplay(std::string("SDL window: ") + SDL_GetError());
    fullScreen_ = std::make_unique<DesktopFullScreen>(sdl_->window);
    if (placed && placed->fullScreen) fullScreen_->set(true);
    sdl_->gl = SDL_GL_CreateContext(sdl_->window);
    if (!sdl_->gl) throw std::runtime_error(std::string("OpenGL 3.3: ") + SDL_GetError());
    SDL_GL_SetSwapInterval(1);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    // Latin text plus the filled and empty stars of the level scores.
    static const ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2605, 0x2606, 0};
    sdl_->font = ImGui::GetIO().Fonts->AddFontFromFileTTF(kFont, 64.f, nullptr, kGlyphs);
    ImGui_ImplSDL2_InitForOpenGL(sdl_->window, sdl_->gl);
    painter_ = std::make_unique<render::FramePainter>(
        engine_, render::FramePainter::Options{options_.ads, sdl_->font, std::move(options_.meshes),
                                               std::move(options_.icons)});
    input_ = std::make_unique<WindowInput>(engine_, sdl_->window);
}

GameWindow::~GameWindow() {
    input_.reset();
    fullScreen_.reset();
    painter_.reset();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    if (sdl_->gl) SDL_GL_DeleteContext(sdl_->gl);
    if (sdl_->window) SDL_DestroyWindow(sdl_->window);
    SDL_Quit();
}

void GameWindow::readInput() {
    input_->read();
    // F11 on the keyboard, or pressed by a script (seen a frame late: the engine works out the
    // pressed keys after this step).
    if (input_->fullScreenAsked() || engine_.input().keyPressed("f11"))
        fullScreen_->set(!fullScreen_->on());
}

WindowPlacement GameWindow::placement() const {
    WindowPlacement p;
    fullScreen_->windowed(p.x, p.y, p.width, p.height);
    p.fullScreen = fullScreen_->on();
    return p;
}

bool GameWindow::closed() const {
    return input_->closed();
}

bool GameWindow::rumble() {
    return input_->rumble();
}

void GameWindow::drawFrame() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
    painter_->paint(w, h, &ImGui_ImplSDL2_NewFrame);
}

void GameWindow::render() {
    painter_->frameShown(engine_.input().key("f3"));
    drawFrame();
    SDL_GL_SwapWindow(sdl_->window);
}

void GameWindow::presentClear() {
    render::FramePainter::clear();
    SDL_GL_SwapWindow(sdl_->window);
}

bool GameWindow::saveScreenshot(const std::string& file) {
    // Redraw into the back buffer and read it before any swap, so the PNG is this frame.
    drawFrame();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
    return render::FramePainter::saveBackBuffer(file, w, h);
}

}  // namespace parkade::window
