#pragma once
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/gui/GuiStyle.h"

namespace parkade {

// Installs the look of every file selector when its scene starts; an empty field installs the
// skin's default.
class FileSelectorStyles : public Behaviour {
public:
    const char* className() const override { return "FileSelectorStyles"; }

    std::optional<gui::GuiStyle> windowStyle;
    std::optional<gui::GuiStyle> buttonStyle;
    std::optional<gui::GuiStyle> titleStyle;
    std::optional<gui::GuiStyle> labelStyle;
    std::optional<gui::GuiStyle> textFieldStyle;

    void onStart() override;
};

}  // namespace parkade
