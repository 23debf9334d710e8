#pragma once
#include "platform/core/Behaviour.h"

namespace parkade {

// The settings panel's quality button: each press steps Low, Medium, High and round again, saved
// for the window's renderer to read. On the button's object; keeps its text current.
class GraphicsQuality : public Behaviour {
public:
    const char* className() const override { return "GraphicsQuality"; }

    void Cycle();
    void onFrame() override;

    // The level saved (Low when none is yet: the renderer stores its own pick on first draw).
    int current() const;
};

}  // namespace parkade
