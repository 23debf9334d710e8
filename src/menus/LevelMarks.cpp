/*
 * Splits the open level buttons into those before the last open one, which show their won mark,
 * and the last one, which is highlighted as the next to play.
 */
#include "menus/LevelMarks.h"

#include "gamestate/SavedKeys.h"
#include "menus/MenuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Widget.h"

namespace parkade {

namespace {
const glm::vec4 kNewest{0.16f, 0.62f, 0.30f, 1.f};
}  // namespace

void LevelMarks::onStart() {
    const int count = static_cast<int>(buttons.size());
    const int open = MenuManager::openLockCount(store().getInt(keys::UnlockLevel), count);
    for (int i = 0; i < open && i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // With open at 3, indexes 0 and 1 get won marks and index 2 takes the highlight below.
        if (i < open - 1) {
            if (at < wonMarks.size() && wonMarks[at]) wonMarks[at]->setActive(true);
            continue;
        }
        SceneObject* o = buttons[at];
        if (auto* button = o ? o->get<ui::Button>() : nullptr) {
            button->colour = kNewest;
            button->focusFirst = true;  // where a keyboard player starts
        }
        if (at < nextMarks.size() && nextMarks[at]) nextMarks[at]->setActive(true);
    }
}

}  // namespace parkade
