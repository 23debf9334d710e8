#pragma once
#include <string>

#include "platform/ui/Widget.h"

namespace parkade::ui {

// A label that counts from 0 up to `target` over `seconds` of game time once it is shown, so a
// prize reads as being paid rather than just appearing.
class CountingLabel : public Label {
public:
    const char* className() const override { return "CountingLabel"; }
    int target = 0;
    float seconds = 1.f;
    std::string prefix;  // "+"

    void onStart() override;
    void onFrame() override;

private:
    void show();
    float elapsed_ = 0.f;
};

}  // namespace parkade::ui
