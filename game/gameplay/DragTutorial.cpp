#include "game/gameplay/DragTutorial.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/gameplay/Candy.h"
#include "game/gameplay/DogController.h"
#include "game/profile/UserConfig.h"

namespace game {

namespace {
// Phases of one cycle, as fractions of the period.
constexpr float kAppear = 0.12f;  // fade in on the nose
constexpr float kPress = 0.20f;   // the finger goes down
constexpr float kDrag = 0.62f;    // at the candy
constexpr float kLift = 0.72f;    // the finger comes up
constexpr float kGone = 0.82f;    // faded out; the rest is a pause

float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}
float Phase(float t, float a, float b) { return (t - a) / (b - a); }
}  // namespace

void DragTutorial::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<DragTutorial>("DragTutorial")
        .Base<engine::Component>()
        .Field("period", &DragTutorial::period)
        .Field("hand", &DragTutorial::hand)
        .Field("dots", &DragTutorial::dots)
        .Field("dog", &DragTutorial::dog);
}

bool DragTutorial::Wanted(const UserConfig& user) { return user.CurLevel() == 1 && user.BestLevel() <= 1; }

DragTutorial* DragTutorial::Attach(engine::GameObject& level) {
    DogController* dog = level.GetComponentInChildren<DogController>(false);
    if (!dog) return nullptr;
    // The press goes where the nose leaves the mouth: the dog's root.
    const engine::Vec3 nose = dog->transform().Position();
    Candy* target = nullptr;
    float best = 0;
    for (Candy* c : level.GetComponentsInChildren<Candy>(false)) {
        const float d = (c->transform().Position() - nose).Length();
        if (!target || d < best) {
            target = c;
            best = d;
        }
    }
    if (!target) return nullptr;

    engine::GameObject* root = engine::GameObject::Create("DragTutorial", &level.transform());
    auto* lesson = root->AddComponent<DragTutorial>();
    lesson->from = nose;
    lesson->to = target->transform().Position();
    lesson->dog = dog;
    // The trail first, so the hand is drawn over it.
    auto bead = engine::Resources::Load<engine::Sprite>(kDotSprite);
    for (int i = 0; i < kDots; ++i) {
        engine::GameObject* d = engine::GameObject::Create("Dot" + std::to_string(i), &root->transform());
        auto* r = d->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(bead);
        r->SetSortingOrder(kSortingOrder - 1);
        lesson->dots.emplace_back(r);
    }
    // The hand object sits on the fingertip; the sprite hangs from it.
    engine::GameObject* handObj = engine::GameObject::Create("Hand", &root->transform());
    engine::GameObject* art = engine::GameObject::Create("Art", &handObj->transform());
    art->transform().SetLocalPosition({-kTipFromCentre.x, -kTipFromCentre.y, 0});
    auto* sprite = art->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::Resources::Load<engine::Sprite>(kHandSprite));
    sprite->SetSortingOrder(kSortingOrder);
    lesson->hand = sprite;
    lesson->Apply(lesson->PoseAt(0));
    return lesson;
}

DragTutorial::Pose DragTutorial::PoseAt(float t) const {
    const float p = period > 0 ? std::fmod(std::max(0.0f, t), period) / period : 0.0f;
    Pose pose;
    // Stop a little short of the candy, as the nose would be eating it.
    const engine::Vec3 end = from + (to - from) * 0.85f;
    const float travel = Smooth(Phase(p, kPress, kDrag));
    pose.tip = from + (end - from) * travel;
    pose.travel = travel;
    if (p < kAppear) {
        pose.alpha = Smooth(Phase(p, 0, kAppear));
        pose.scale = 1.0f;
    } else if (p < kPress) {
        pose.alpha = 1;
        pose.scale = 1.0f - 0.15f * Smooth(Phase(p, kAppear, kPress));
    } else if (p < kDrag) {
        pose.alpha = 1;
        pose.scale = 0.85f;
    } else if (p < kLift) {
        pose.alpha = 1;
        pose.scale = 0.85f + 0.15f * Smooth(Phase(p, kDrag, kLift));
    } else {
        pose.alpha = 1.0f - Smooth(Phase(p, kLift, kGone));
        pose.scale = 1.0f;
    }
    return pose;
}

void DragTutorial::Apply(const Pose& pose) {
    auto setAlpha = [](engine::SpriteRenderer* r, float a) {
        engine::Color c = r->GetColor();
        c.a = a;
        r->SetColor(c);
    };
    if (engine::SpriteRenderer* s = hand.Get()) {
        engine::Transform& h = *s->transform().Parent();
        h.SetPosition(pose.tip);
        h.SetLocalScale({pose.scale, pose.scale, 1});
        setAlpha(s, pose.alpha);
    }
    // Beads appear behind the finger as it passes them and fade with the hand.
    const engine::Vec3 end = from + (to - from) * 0.85f;
    for (size_t i = 0; i < dots.size(); ++i) {
        engine::SpriteRenderer* d = dots[i].Get();
        if (!d) continue;
        const float at = (static_cast<float>(i) + 0.5f) / static_cast<float>(dots.size());
        d->transform().SetPosition(from + (end - from) * at);
        setAlpha(d, pose.travel >= at ? 0.85f * pose.alpha : 0.0f);
    }
}

engine::Vec3 DragTutorial::Tip() const {
    const engine::SpriteRenderer* s = hand.Get();
    return s ? s->transform().Parent()->Position() : from;
}

void DragTutorial::Update() {
    // The player has pressed on the game (not on a popup over it), or the nose is out
    // already: the lesson is over for this level.
    DogController* d = dog.Get();
    const bool pressedOnGame =
        engine::Input::GetMouseButtonDown(0) && !engine::EventSystem::RaycastTop(engine::Input::MousePosition());
    if (!d || pressedOnGame || d->activeControl) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    time_ += engine::Time::DeltaTime();
    Apply(PoseAt(time_));
}

}  // namespace game
