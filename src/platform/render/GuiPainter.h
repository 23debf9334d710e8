#pragma once

namespace parkade::gui {
class ImmediateGui;
}

namespace parkade::render {

// Paints what the immediate-mode GUI drew this frame on top of the window's own picture. The
// GUI keeps its own ImGui context, so the painter gives that context a GL backend of its own.
class GuiPainter {
public:
    explicit GuiPainter(gui::ImmediateGui& gui);
    ~GuiPainter();
    GuiPainter(const GuiPainter&) = delete;
    GuiPainter& operator=(const GuiPainter&) = delete;

    // Framebuffer size in pixels; the GUI's 1280 x 720 canvas is stretched over it.
    void paint(int width, int height);

private:
    gui::ImmediateGui& gui_;
};

}  // namespace parkade::render
