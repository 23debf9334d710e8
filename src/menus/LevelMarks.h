#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

namespace parkade {

class SceneObject;

// Marks the level select's buttons at its start: shows the tick of every level already won (the
// ones below "UnlockLevel") and gives the newest open level, the one to play next, a colour of
// its own, its play mark and the keyboard's focus.
class LevelMarks : public Behaviour {
public:
    const char* className() const override { return "LevelMarks"; }

    std::vector<SceneObject*> buttons;    // by level index, each with a ui::Button
    std::vector<SceneObject*> wonMarks;   // by level index, hidden until the level is won
    std::vector<SceneObject*> nextMarks;  // by level index, hidden but on the one to play next

    void onStart() override;
};

}  // namespace parkade
