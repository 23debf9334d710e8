/*
 * Keeps the asked price in `price_` until the player answers, then passes it by name to
 * `CarSelection.purchase`, so `ask` must precede `yes`.
 */
#include "menus/BuyConfirm.h"

#include <string>

#include "gamestate/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Widget.h"

namespace parkade {

namespace {

void buy(Engine& engine, int price) {
    ui::invokeCalls(engine, {{"CarSelection.purchase", price}});
}

}  // namespace

void BuyConfirm::ask(int price) {
    // A balance equal to the price still asks: 30000 < 30000 is false.
    if (store().getInt(keys::reward) < price) {
        buy(engine(), price);
        return;
    }
    price_ = price;
    if (question)
        if (auto* label = question->get<ui::Label>())
            label->text = "Buy this car for " + std::to_string(price) + "?";
    if (panel) panel->setActive(true);
}

void BuyConfirm::yes() {
    if (panel) panel->setActive(false);
    // The purchase tests the balance again and charges the displayed car's own cost.
    buy(engine(), price_);
}

void BuyConfirm::no() {
    if (panel) panel->setActive(false);
}

}  // namespace parkade
