#pragma once
#include "platform/core/Behaviour.h"

namespace parkade {

class SceneObject;

// Asks before cash buys a car: a buy button opens the question with its price, and only the
// answer yes hands the price to the garage's purchase. A price the balance does not reach goes to
// the purchase at once, which says the cash is short; there is nothing to confirm.
class BuyConfirm : public Behaviour {
public:
    const char* className() const override { return "BuyConfirm"; }

    SceneObject* panel = nullptr;     // the question, hidden until asked
    SceneObject* question = nullptr;  // carries the ui::Label that names the price

    void ask(int price);
    void yes();
    void no();

private:
    int price_ = 0;
};

}  // namespace parkade
