#pragma once
#include "platform/core/Behaviour.h"

namespace parkade {

// Sits on the selectors' hidden host object and removes it, selectors and all, when the
// application quits.
class FS_Cleanup : public Behaviour {
public:
    const char* className() const override { return "FS_Cleanup"; }
    ~FS_Cleanup() override;
    void onQuit() override;
};

}  // namespace parkade
