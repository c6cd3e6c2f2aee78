#include "game/gameplay/GameplayTypes.h"

#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/MotionTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "game/core/GameCoreTypes.h"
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
#include "game/gameplay/Lazer.h"
#include "game/gameplay/LevelController.h"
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

namespace {

void RegisterActors() {
    using engine::TypeRegistry;
    TypeRegistry::Register<DragTutorial>("DragTutorial")
        .Base<engine::Component>()
        .Field("period", &DragTutorial::period)
        .Field("hand", &DragTutorial::hand)
        .Field("dog", &DragTutorial::dog);
    TypeRegistry::Register<DogController>("DogController")
        .Base<engine::Component>()
        .Field("dogAnim", &DogController::dogAnim)
        .Field("mouthAnim", &DogController::mouthAnim)
        .Field("headPoint", &DogController::headPoint)
        .Field("graphic", &DogController::graphic)
        .Field("mouthAnchor", &DogController::mouthAnchor)
        .Field("helmetObj", &DogController::helmetObj)
        .Field("lineRenderer", &DogController::lineRenderer)
        .Field("speedReturn", &DogController::speedReturn)
        .Field("startRight", &DogController::startRight)
        .Field("speed", &DogController::speed)
        .Field("angleSpeed", &DogController::angleSpeed)
        .Field("ropeRadiusThickness", &DogController::ropeRadiusThickness)
        .Method("ActiveRigidbody", &DogController::ActiveRigidbody)
        .Method("EquipHelmet", &DogController::EquipHelmet)
        .Method("InteractItem", &DogController::InteractItem)
        .Method("InteractObject", &DogController::InteractObject)
        .Method("EndGame", &DogController::EndGame);
    TypeRegistry::Register<LevelController>("LevelController")
        .Base<engine::Component>()
        .Field("idBG", &LevelController::idBG)
        .Method("ActiveHint", &LevelController::ActiveHint)
        .Method("EatCandy", &LevelController::EatCandy)
        .Method("KillEnemy", &LevelController::KillEnemy)
        .Method("EndGame", &LevelController::EndGame);
    TypeRegistry::Register<EnemyControler>("EnemyControler")
        .Base<engine::Component>()
        .Field("anim", &EnemyControler::anim)
        .Method("Threat", &EnemyControler::Threat)
        .Method("OnDie", &EnemyControler::OnDie)
        .Method("EndGame", &EnemyControler::EndGame);
    TypeRegistry::Register<CharacterController>("CharacterController")
        .Base<engine::Component>()
        .Field("anim", &CharacterController::anim)
        .Field("helpObj", &CharacterController::helpObj)
        .Field("spriteRenderer", &CharacterController::spriteRenderer)
        .Method("OnDie", &CharacterController::OnDie)
        .Method("EndGame", &CharacterController::EndGame);
    TypeRegistry::Register<ZombieController>("ZombieController").Base<engine::Component>();
    TypeRegistry::Register<CloudContainer>("CloudContainer")
        .Base<engine::Component>()
        .Field<bool>("canDestroyOnLoad", &CloudContainer::canDestroyOnLoad)
        .Field("clouds", &CloudContainer::clouds)
        .Field("cloudParent", &CloudContainer::cloudParent)
        .Field("speeds", &CloudContainer::speeds)
        .Field("maxX", &CloudContainer::maxX)
        .Field("minX", &CloudContainer::minX)
        .Field("isShow", &CloudContainer::isShow)
        .Method("Show", &CloudContainer::Show)
        .Method("Hide", &CloudContainer::Hide);
}

void RegisterItems() {
    using engine::TypeRegistry;
    TypeRegistry::Register<ItemController>("ItemController")
        .Base<engine::Component>()
        .Field("isActivation", &ItemController::isActivation);
    TypeRegistry::Register<Candy>("Candy").Base<ItemController>().Field("spriteRenderer", &Candy::spriteRenderer);
    TypeRegistry::Register<Helmet>("Helmet").Base<ItemController>();
    TypeRegistry::Register<Switch>("Switch")
        .Base<ItemController>()
        .Field("evt", &Switch::evt)
        .Field("lever", &Switch::lever);
    TypeRegistry::Register<Rope>("Rope")
        .Base<ItemController>()
        .Field("cutEvent", &Rope::cutEvent)
        .Field("targetFollow", &Rope::targetFollow);
    TypeRegistry::Register<WoodBox>("WoodBox").Base<ItemController>().Field("canReturn", &WoodBox::canReturn);
}

void RegisterObjects() {
    using engine::TypeRegistry;
    TypeRegistry::Register<ObjectInteract>("ObjectInteract")
        .Base<engine::Component>()
        .Field("canPlaySound", &ObjectInteract::canPlaySound)
        .Field("isActivation", &ObjectInteract::isActivation);
    TypeRegistry::Register<Pyke>("Pyke").Base<ObjectInteract>();
    TypeRegistry::Register<BarPyke>("BarPyke")
        .Base<ObjectInteract>()
        .Field("targetPos", &BarPyke::targetPos)
        .Field("duration", &BarPyke::duration)
        .Method("Move", &BarPyke::Move);
    TypeRegistry::Register<BarSaw>("BarSaw")
        .Base<ObjectInteract>()
        .Field("isAxisX", &BarSaw::isAxisX)
        .Field("duration", &BarSaw::duration)
        .Method("Move", &BarSaw::Move);
    TypeRegistry::Register<Anvil>("Anvil")
        .Base<ObjectInteract>()
        .Field("rigid2D", &Anvil::rigid2D)
        .Field("isMove", &Anvil::isMove)
        .Field("targetPos", &Anvil::targetPos)
        .Field("duration", &Anvil::duration)
        .Method("ActiveRigidbody", &Anvil::ActiveRigidbody);
    TypeRegistry::Register<Poison>("Poison").Base<ObjectInteract>();
    TypeRegistry::Register<Bomb>("Bomb")
        .Base<ObjectInteract>()
        .Field("radius", &Bomb::radius)
        .Field("isExplosion", &Bomb::isExplosion)
        .Method("Explosion", &Bomb::Explosion);
    TypeRegistry::Register<Gift>("Gift")
        .Base<ObjectInteract>()
        .Field("isReward", &Gift::isReward)
        .Field("rewardObj", &Gift::rewardObj)
        .Field("closeObj", &Gift::closeObj)
        .Field("openObj", &Gift::openObj);
    TypeRegistry::Register<IronRotate>("IronRotate")
        .Base<ObjectInteract>()
        .Field("rb2D", &IronRotate::rb2D)
        .Field("speedRotate", &IronRotate::speedRotate)
        .Field("revSpeed", &IronRotate::revSpeed)
        .Field("isRotate", &IronRotate::isRotate);
    TypeRegistry::Register<Pin>("Pin")
        .Base<ObjectInteract>()
        .Field("targetPos", &Pin::targetPos)
        .Field("duration", &Pin::duration)
        .Field("evt", &Pin::evt);
    TypeRegistry::Register<Stone>("Stone")
        .Base<ObjectInteract>()
        .Field("force", &Stone::force)
        .Field("rb2D", &Stone::rb2D);
    TypeRegistry::Register<Saw>("Saw")
        .Base<ObjectInteract>()
        .Field("targetPos", &Saw::targetPos)
        .Field("isAxisX", &Saw::isAxisX)
        .Field("duration", &Saw::duration)
        .Field("notice", &Saw::notice)
        .Field("graphic", &Saw::graphic)
        .Field("line", &Saw::line)
        .Field("audioSource", &Saw::audioSource)
        .Method("Notice", &Saw::Notice)
        .Method("Move", &Saw::Move);
    TypeRegistry::Register<Lazer>("Lazer")
        .Base<engine::Component>()
        .Field("autoStart", &Lazer::autoStart)
        .Field("pointStart", &Lazer::pointStart)
        .Field("lineRenderer", &Lazer::lineRenderer)
        .Field("layerMaskBlockLaser", &Lazer::layerMaskBlockLaser)
        .Field("hitVfx", &Lazer::hitVfx)
        .Method("Play", &Lazer::Play);
    TypeRegistry::Register<Door>("Door")
        .Base<engine::Component>()
        .Field("targetPos", &Door::targetPos)
        .Field("duration", &Door::duration)
        .Field("col2D", &Door::col2D)
        .Field("door", &Door::door)
        .Method("Move", &Door::Move);
}

}  // namespace

void RegisterGameplayTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterCoreTypes();
    engine::RegisterAssetTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterMotionTypes();
    engine::RegisterAudioTypes();
    RegisterGameCoreTypes();
    RopeMaterials::RegisterLoader();
    RegisterActors();
    RegisterItems();
    RegisterObjects();
}

}  // namespace game
