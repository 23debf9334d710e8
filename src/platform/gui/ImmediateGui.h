#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/gui/GuiStyle.h"

namespace parkade {
class Engine;
}

namespace parkade::gui {

class GuiContext;

enum class WidgetKind { Window, ScrollView, Label, Button, TextField };

// One widget a GUI pass drew, as a script or a test sees it. `label` is the text as drawn.
struct GuiWidget {
    WidgetKind kind = WidgetKind::Label;
    std::string label;
    GuiRect rect;
};

// The immediate-mode GUI that behaviours call from their GUI passes: windows, scroll views,
// labels, buttons, text fields, horizontal rows and gaps, laid out top to bottom. Calls outside
// the frame's GUI passes draw nothing. Every pass records what it drew, so a script can press a
// widget by its label and check what is shown, with or without a window.
class ImmediateGui : public EngineSystem {
public:
    explicit ImmediateGui(Engine& engine);
    ~ImmediateGui() override;
    ImmediateGui(const ImmediateGui&) = delete;
    ImmediateGui& operator=(const ImmediateGui&) = delete;

    void beginGuiPasses() override;
    void endGuiPasses() override;

    float screenWidth() const;
    float screenHeight() const;
    const GuiSkin& skin() const { return skin_; }

    // A window at `rect` titled `title`; `content` draws its inside. Returns the window's rect.
    GuiRect window(int id, const GuiRect& rect, const std::function<void(int)>& content,
                   const std::string& title, const GuiStyle& style);
    // Returns the scroll offset after this frame's input; a changed `position` scrolls there.
    glm::vec2 beginScrollView(glm::vec2 position);
    void endScrollView();
    void beginHorizontal();
    void endHorizontal();
    // Horizontal inside a row, vertical outside.
    void space(float pixels);

    void label(const std::string& text, const GuiStyle& style,
               std::optional<float> width = std::nullopt);
    // A label in a fixed rectangle, outside any window.
    void label(const GuiRect& rect, const std::string& text, const GuiStyle& style);
    bool button(const std::string& text, const GuiStyle& style,
                std::optional<float> width = std::nullopt);
    // `names` as buttons `column` wide, `perRow` to a row with `gap` pixels after each. Only the
    // rows the scroll view shows are laid out and drawn, so a long list costs what fits on
    // screen; every name is still recorded, so a script can press or look for one scrolled out
    // of view. Returns the index of the one clicked, if any; nothing after it is recorded.
    std::optional<std::size_t> buttonGrid(const std::vector<std::string>& names,
                                          const GuiStyle& style, float column, float gap,
                                          std::size_t perRow);
    // Returns the text as edited this frame (`text` itself when untouched).
    std::string textField(const std::string& text, const GuiStyle& style);
    // Width and height the text takes in `style`, padding included.
    glm::vec2 calcSize(const std::string& text, const GuiStyle& style) const;

    // What the last finished frame of GUI passes drew.
    const std::vector<GuiWidget>& lastPass() const { return lastPass_; }
    // The next pass reports a click on the first button drawn with this label.
    void clickNext(std::string label);
    // The next text field drawn takes this text as if typed.
    void typeNext(std::string text);
    // Whether the last asked click or text was used by a pass.
    bool clickPending() const { return pendingClick_.has_value(); }
    bool textPending() const { return pendingText_.has_value(); }
    void dropPending() {
        pendingClick_.reset();
        pendingText_.reset();
    }

    // For the window's painter.
    GuiContext& context() { return *context_; }

private:
    void beforeItem();
    void record(WidgetKind kind, const std::string& label);
    void drawText(const std::string& text, const GuiStyle& style, bool hoverable);

    Engine& engine_;
    std::unique_ptr<GuiContext> context_;
    GuiSkin skin_ = GuiSkin::defaults();
    std::vector<GuiWidget> thisPass_, lastPass_;
    std::vector<bool> rowFirst_;  // open rows, innermost last: no item in it yet
    std::optional<std::string> pendingClick_, pendingText_;
    std::map<unsigned, glm::vec2> scrollShown_;  // by scroll view id: the offset last returned
    int windowCalls_ = 0;
    int scrollCalls_ = 0;
};

}  // namespace parkade::gui
