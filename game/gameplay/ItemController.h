#pragma once
// Base of the pickups the nose eats or uses without being stopped (candies, helmets,
// switches, ropes, wooden boxes). The first touch of the nose tip makes the dog bite
// and hands over to the item's Activation; every later touch is ignored.
#include "engine/core/Component.h"

namespace game {

class DogController;

class ItemController : public engine::Component {
public:
    static void RegisterType();
    bool isActivation = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // `dogController` is the dog on the touching collider's parent, or null.
    virtual void Activation(DogController* dogController) = 0;
};

}  // namespace game
