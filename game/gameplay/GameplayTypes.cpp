/*
 * Registers the gameplay components in one fixed sequence, each through its own static
 * RegisterType. The sequence matters because a type names its base while registering, so a new
 * type has to be added below the class it derives from. A type left out of this list is not
 * registered here at all.
 */
#include "game/gameplay/GameplayTypes.h"

#include "game/gameplay/Anvil.h"
#include "game/gameplay/BarPyke.h"
#include "game/gameplay/BarSaw.h"
#include "game/gameplay/Bomb.h"
#include "game/gameplay/Candy.h"
#include "game/gameplay/CharacterController.h"
#include "game/gameplay/CloudContainer.h"
#include "game/gameplay/DogController.h"
#include "game/gameplay/Door.h"
#include "game/gameplay/DragTutorial.h"
#include "game/gameplay/EnemyControler.h"
#include "game/gameplay/Gift.h"
#include "game/gameplay/Helmet.h"
#include "game/gameplay/IronRotate.h"
#include "game/gameplay/ItemController.h"
#include "game/gameplay/Lazer.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/ObjectInteract.h"
#include "game/gameplay/Pin.h"
#include "game/gameplay/Poison.h"
#include "game/gameplay/Pyke.h"
#include "game/gameplay/Rope.h"
#include "game/gameplay/RopeMaterials.h"
#include "game/gameplay/Saw.h"
#include "game/gameplay/Stone.h"
#include "game/gameplay/Switch.h"
#include "game/gameplay/WoodBox.h"
#include "game/gameplay/ZombieController.h"

namespace game {

// Bases before the types that name them.
void RegisterGameplayTypes() {
    // This one registers a loader, not a component type.
    RopeMaterials::RegisterLoader();
    DogController::RegisterType();
    DragTutorial::RegisterType();
    LevelController::RegisterType();
    EnemyControler::RegisterType();
    CharacterController::RegisterType();
    ZombieController::RegisterType();
    CloudContainer::RegisterType();
    ItemController::RegisterType();
    Candy::RegisterType();
    Helmet::RegisterType();
    Switch::RegisterType();
    Rope::RegisterType();
    WoodBox::RegisterType();
    // Has to stay above Gift, which names ObjectInteract as its base.
    ObjectInteract::RegisterType();
    Pyke::RegisterType();
    BarPyke::RegisterType();
    BarSaw::RegisterType();
    Anvil::RegisterType();
    Poison::RegisterType();
    Bomb::RegisterType();
    Gift::RegisterType();
    IronRotate::RegisterType();
    Pin::RegisterType();
    Stone::RegisterType();
    Saw::RegisterType();
    Lazer::RegisterType();
    // Door derives straight from engine::Component and depends on no gameplay type above it, so
    // its own position in the list is free.
    Door::RegisterType();
}

}  // namespace game
