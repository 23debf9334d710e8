#pragma once
#include <optional>

#include "game/LevelData.h"

namespace parkade::levelgen {

// When a gate comes into the car's way on the route, and when a driver starting from the start
// mark is through it at a brisk 5 m/s and at the level bot's pace. Only the first gate on the
// route is timed this way: behind it the clock depends on how the driver met the first.
struct GateWindow {
    float along = 0;         // m of route from the start to where the car first meets the slide
    float shutsAt = 0;       // s after the start: the gate is first in the car's way
    float opensAt = 0;       // s: it is out of the way again
    float botAt = 0;         // s: the bot's pace gets to where the car meets the slide
    float briskThrough = 0;  // s: a driver at 5 m/s is past its slide
    float botThrough = 0;    // s: the bot is
    float briskSpare() const { return shutsAt - briskThrough; }
    float botSpare() const { return shutsAt - botThrough; }
    // A brisk driver has a real window and the bot's pace does not.
    bool timed() const { return briskSpare() >= 1.0f && botSpare() < 0; }
};

// Nothing when the route never meets the mover's slide.
std::optional<GateWindow> gateWindow(const LevelDef& level, const LevelMover& gate);

// The period that shuts the gate between the two drivers: a brisk one passes with time to
// spare, the bot meets it closed and waits a cycle.
float timedPeriod(const LevelDef& level, const LevelMover& gate);

// The period that brings a crossing car into the car's way just after the bot's pace gets there:
// a driver keeping that pace stops and yields; a brisk one is across first.
float crossingPeriod(const LevelDef& level, const LevelMover& car);

}  // namespace parkade::levelgen
