#pragma once
#include "platform/core/Behaviour.h"

namespace parkade {

class SceneObject;

// Says "+N" for a few seconds whenever the cash ("reward") grows while the screen is up, so a
// paid video is seen to pay.
class CashNotice : public Behaviour {
public:
    const char* className() const override { return "CashNotice"; }

    SceneObject* notice = nullptr;  // carries the ui::Label; hidden between notices
    float showSeconds = 2.5f;

    void onStart() override;
    void onFrame() override;

private:
    int last_ = 0;
    float left_ = 0.f;
};

}  // namespace parkade
