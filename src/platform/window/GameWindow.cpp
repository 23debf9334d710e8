#include "platform/window/GameWindow.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/render/FramePainter.h"
#include "platform/window/SdlVideo.h"
#include "platform/window/WindowInput.h"

namespace parkade::window {

struct GameWindow::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    ImFont* font = nullptr;
};

namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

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
    sdl_->window =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options_.width, options_.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!sdl_->window) throw NoDisplay(std::string("SDL window: ") + SDL_GetError());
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
    painter_.reset();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    if (sdl_->gl) SDL_GL_DeleteContext(sdl_->gl);
    if (sdl_->window) SDL_DestroyWindow(sdl_->window);
    SDL_Quit();
}

void GameWindow::readInput() {
    input_->read();
    if (input_->fullScreenAsked()) {
        // F11: the desktop's full screen (no mode change), and back.
        const bool full = (SDL_GetWindowFlags(sdl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(sdl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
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
