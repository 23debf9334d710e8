/*
 * Owns the painters and runs them in a fixed order for each frame: the 3D scene, then the ImGui
 * overlays as one batch, then the optional GUI painter on top. The ImGui OpenGL backend is started
 * before the painters are made and shut down after they are gone. Both the GL context and the
 * ImGui context must exist for this object's whole life.
 */
#include "platform/render/FramePainter.h"

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include "platform/core/Engine.h"
#include "platform/render/AdOverlay.h"
#include "platform/render/FrameTimeOverlay.h"
#include "platform/render/GlslVersion.h"
#include "platform/render/GuiPainter.h"
#include "platform/render/SaveNoticeOverlay.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/UiPainter.h"

namespace parkade::render {

FramePainter::FramePainter(Engine& engine, Options options) : engine_(engine) {
    ImGui_ImplOpenGL3_Init(kImGuiGlslVersion);
    scene_ = std::make_unique<SceneRenderer>(options.meshes);
    ui_ = std::make_unique<UiPainter>(engine_, options.font, std::move(options.icons));
    ads_ = std::make_unique<AdOverlay>(engine_, options.ads, options.font);
    frameTime_ = std::make_unique<FrameTimeOverlay>(options.font);
    saveNotice_ = std::make_unique<SaveNoticeOverlay>(engine_, options.font);
    if (engine_.platform().gui) gui_ = std::make_unique<GuiPainter>(*engine_.platform().gui);
}

FramePainter::~FramePainter() {
    // Released by hand, in reverse order of creation, because members would otherwise be destroyed
    // after this body, when the backend is already shut down.
    gui_.reset();
    saveNotice_.reset();
    frameTime_.reset();
    ads_.reset();
    ui_.reset();
    scene_.reset();
    ImGui_ImplOpenGL3_Shutdown();
}

void FramePainter::frameShown(bool f3Down) {
    frameTime_->frameShown(f3Down);
}

void FramePainter::paint(int width, int height, void (*beginUi)()) {
    scene_->draw(engine_, width, height);
    ImGui_ImplOpenGL3_NewFrame();
    // ImGui::NewFrame reads the display size and input, so `beginUi` has to supply them before it;
    // the overlays may draw only between NewFrame and Render.
    beginUi();
    ImGui::NewFrame();
    ui_->paint();
    ads_->paint();
    saveNotice_->paint();
    frameTime_->paint();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (gui_) gui_->paint(width, height);
}

void FramePainter::clear() {
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Call it after painting and before the buffers are swapped, since a swap leaves the back buffer's
// contents undefined.
bool FramePainter::saveBackBuffer(const std::string& file, int width, int height) {
    return writeBackBufferPng(file, width, height);
}

}  // namespace parkade::render
