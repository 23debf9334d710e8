#include "platform/gui/GuiContext.h"

#include <imgui.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Input.h"

namespace parkade::gui {

namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Keys a text field needs, by the names the input sources write into keysDown.
constexpr std::pair<ImGuiKey_, const char*> kKeys[] = {
    {ImGuiKey_Backspace, "backspace"}, {ImGuiKey_Delete, "delete"}, {ImGuiKey_LeftArrow, "left"},
    {ImGuiKey_RightArrow, "right"},    {ImGuiKey_Home, "home"},     {ImGuiKey_End, "end"},
    {ImGuiKey_Enter, "return"},
};

}  // namespace

GuiContext::GuiContext() {
    previous_ = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(kWidth, kHeight);
    for (int i = 0; i < static_cast<int>(std::size(kKeys)); ++i) io.KeyMap[kKeys[i].first] = i;
    // Glyphs are rasterised large once and scaled down per style; without the Debian font the
    // built-in one keeps the GUI working (measurements then differ).
    std::error_code ec;
    if (std::filesystem::exists(kFont, ec))
        font_ = io.Fonts->AddFontFromFileTTF(kFont, fontPixels_);
    if (!font_) {
        font_ = io.Fonts->AddFontDefault();
        fontPixels_ = font_->FontSize;
    }
    // Tight spacing, so four columns of (width - 80) / 4 with their gaps fit a window's width.
    ImGuiStyle& style = ImGui::GetStyle();
    style.ItemSpacing = ImVec2(4.f, 4.f);
    style.ScrollbarSize = 10.f;
    // Widgets without a style of their own draw at the skin's 16 px.
    io.FontGlobalScale = 16.f / fontPixels_;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::SetCurrentContext(previous_);
}

GuiContext::~GuiContext() {
    if (inFrame_) endFrame();
    ImGuiContext* current = ImGui::GetCurrentContext();
    ImGui::DestroyContext(context_);
    if (current != context_) ImGui::SetCurrentContext(current);
}

void GuiContext::beginFrame(const Input& input, float frameDuration) {
    previous_ = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = std::max(frameDuration, 1e-4f);
    // Input positions are canvas pixels with the origin bottom-left.
    io.MousePos = ImVec2(input.pointer.x, kHeight - input.pointer.y);
    io.MouseDown[0] = input.pointerDown || input.pointerPressed;
    io.MouseWheel = input.axis("Mouse ScrollWheel") * 10.f;
    for (int i = 0; i < static_cast<int>(std::size(kKeys)); ++i)
        io.KeysDown[i] = input.key(kKeys[i].second);
    if (!input.typedText.empty()) io.AddInputCharactersUTF8(input.typedText.c_str());
    ImGui::NewFrame();
    inFrame_ = true;
}

void GuiContext::endFrame() {
    ImGui::Render();
    inFrame_ = false;
    ImGui::SetCurrentContext(previous_);
}

}  // namespace parkade::gui
