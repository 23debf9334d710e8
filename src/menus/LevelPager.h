#pragma once
#include "platform/core/Behaviour.h"

namespace parkade {

// Pages the level select's grid of level buttons through its window: the grid widget moves by
// one window height per page, and the header and footer panels cover the rows outside it, so a
// button is pressable only while its page is showing.
class LevelPager : public Behaviour {
public:
    const char* className() const override { return "LevelPager"; }

    SceneObject* grid = nullptr;  // a widget; its children are the level buttons
    SceneObject* previousButton = nullptr;
    SceneObject* nextButton = nullptr;
    SceneObject* pageLabel = nullptr;  // a Label, "2 / 4"
    int pageCount = 1;
    float pageHeight = 0.f;       // canvas pixels the grid moves per page
    float firstPageOffset = 0.f;  // the grid's vertical offset on page 0, canvas pixels
    int page = 0;

    void onStart() override;

    void nextPage();
    void previousPage();
    void showPage(int index);

private:
    void apply();
};

}  // namespace parkade
