/*
 * Builds the default skin by overriding parts of GuiStyle's own defaults. Label backgrounds keep
 * alpha 0, so no box is drawn, and button, label and text field keep the light grey text.
 */
#include "platform/gui/GuiStyle.h"

namespace parkade::gui {

GuiSkin GuiSkin::defaults() {
    GuiSkin s;
    s.window.background = {0.13f, 0.14f, 0.17f, 0.96f};
    s.window.textColour = {1.f, 1.f, 1.f, 1.f};
    s.window.padding = {6.f, 6.f};
    s.button.background = {0.27f, 0.30f, 0.36f, 1.f};
    s.button.hoverBackground = {0.35f, 0.40f, 0.50f, 1.f};
    s.button.activeBackground = {0.20f, 0.45f, 0.75f, 1.f};
    s.button.padding = {6.f, 3.f};
    s.label.padding = {2.f, 3.f};
    s.label.wordWrap = true;
    s.textField.background = {0.08f, 0.08f, 0.10f, 1.f};
    s.textField.padding = {4.f, 3.f};
    return s;
}

}  // namespace parkade::gui
