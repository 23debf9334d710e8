#include "platform/render/GuiPainter.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "platform/gui/GuiContext.h"
#include "platform/gui/ImmediateGui.h"
#include "platform/render/GlslVersion.h"

namespace parkade::render {

namespace {

// Runs `step` with the GUI's context current, whatever the window's own context is.
template <class Step>
void inContext(gui::GuiContext& context, Step step) {
    ImGuiContext* before = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context.context());
    step();
    ImGui::SetCurrentContext(before);
}

}  // namespace

GuiPainter::GuiPainter(gui::ImmediateGui& gui) : gui_(gui) {
    inContext(gui_.context(), [] {
        ImGui_ImplOpenGL3_Init(kImGuiGlslVersion);
        // Makes the font texture now, so the first frame's text already has it.
        ImGui_ImplOpenGL3_NewFrame();
    });
}

GuiPainter::~GuiPainter() {
    inContext(gui_.context(), [] { ImGui_ImplOpenGL3_Shutdown(); });
}

void GuiPainter::paint(int width, int height) {
    inContext(gui_.context(), [&] {
        if (ImDrawData* data = ImGui::GetDrawData()) {
            data->FramebufferScale =
                ImVec2(width / gui::GuiContext::kWidth, height / gui::GuiContext::kHeight);
            ImGui_ImplOpenGL3_RenderDrawData(data);
        }
    });
}

}  // namespace parkade::render
