#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace parkade {

// The settings panel's quality button: each press steps Low, Medium, High and round again, saved
// for the window's renderer to read. On the button's object; keeps its text current, which says
// so when a first run's measurement chose the quality, until the player picks one.
class GraphicsQuality : public Behaviour {
public:
    const char* className() const override { return "GraphicsQuality"; }

    void Cycle();
    void onFrame() override;

    // The level saved (Low when none is yet: the renderer stores its own pick on first draw).
    int current() const;

    // The button's text for a saved quality and GraphicsQualityAuto.
    static std::string label(int quality, int autoFps);
};

}  // namespace parkade
