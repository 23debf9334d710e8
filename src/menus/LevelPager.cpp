/*
 * Every page change goes through one clamped setter, and one routine then redraws the grid, arrows
 * and label from `page`.
 */
#include "menus/LevelPager.h"

#include <algorithm>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/Widget.h"

namespace parkade {

void LevelPager::onStart() {
    apply();
}

void LevelPager::nextPage() {
    showPage(page + 1);
}

void LevelPager::previousPage() {
    showPage(page - 1);
}

void LevelPager::showPage(int index) {
    // The inner max keeps the upper bound at 0 or above, as std::clamp needs, even when pageCount
    // is 0.
    page = std::clamp(index, 0, std::max(0, pageCount - 1));
    apply();
}

void LevelPager::apply() {
    if (grid)
        if (auto* w = grid->get<ui::Widget>()) w->offset.y = firstPageOffset + page * pageHeight;
    setShown(previousButton, page > 0);
    setShown(nextButton, page < pageCount - 1);
    if (pageLabel)
        if (auto* label = pageLabel->get<ui::Label>())
            label->text = std::to_string(page + 1) + " / " + std::to_string(pageCount);
}

}  // namespace parkade
