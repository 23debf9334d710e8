#pragma once
struct ImGuiContext;
struct ImFont;

namespace parkade {
struct Input;
}

namespace parkade::gui {

// The immediate-mode GUI's own Dear ImGui context on the 1280 x 720 canvas. It needs no GPU:
// the font atlas is built on the CPU and a frame ends with draw data that a window may paint
// (headless runs simply drop it). It is kept apart from any context the window uses for its own
// widgets, and is current only between beginFrame and endFrame.
class GuiContext {
public:
    static constexpr float kWidth = 1280.f, kHeight = 720.f;

    GuiContext();
    ~GuiContext();
    GuiContext(const GuiContext&) = delete;
    GuiContext& operator=(const GuiContext&) = delete;

    void beginFrame(const Input& input, float frameDuration);
    void endFrame();
    bool inFrame() const { return inFrame_; }

    ImGuiContext* context() const { return context_; }
    ImFont* font() const { return font_; }
    float fontPixels() const { return fontPixels_; }

private:
    ImGuiContext* context_ = nullptr;
    ImGuiContext* previous_ = nullptr;
    ImFont* font_ = nullptr;
    float fontPixels_ = 32.f;
    bool inFrame_ = false;
};

}  // namespace parkade::gui
