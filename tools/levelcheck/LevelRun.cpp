/*
 * Plays a level template in a headless engine and collects what is wrong with it, along with the
 * driver's status and how the level ended. RunLevel parses the template, starts it, lets
 * TemplateChecks walk its object tree and then plays the script, while an EndGame subscriber and
 * an after-frame hook fill in the result. RunPastLastLevel goes through the menus instead and
 * expects a notice in place of a level. Both build a fresh engine first and then configure it
 * through SetUpRun. Encode and Decode carry a result as JSON text.
 */
#include "LevelRun.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/HeadlessDriver.h"
#include "engine/app/RenderSteps.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/FileText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/EventVariables.h"
#include "game/core/GameplayVariables.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScenes.h"
#include "game/flow/GameTypes.h"
#include "game/flow/StartLevelDirect.h"
#include "game/gameplay/Anvil.h"
#include "game/gameplay/BarPyke.h"
#include "game/gameplay/BarSaw.h"
#include "game/gameplay/Bomb.h"
#include "game/gameplay/Candy.h"
#include "game/gameplay/CharacterController.h"
#include "game/gameplay/DogController.h"
#include "game/gameplay/Door.h"
#include "game/gameplay/EnemyControler.h"
#include "game/gameplay/GameplayHooks.h"
#include "game/gameplay/ItemController.h"
#include "game/gameplay/Lazer.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/ObjectInteract.h"
#include "game/gameplay/Pin.h"
#include "game/gameplay/Poison.h"
#include "game/gameplay/Pyke.h"
#include "game/gameplay/Rope.h"
#include "game/gameplay/Saw.h"
#include "game/gameplay/Switch.h"
#include "game/services/AdSandboxConfig.h"
#include "game/services/ServiceSettings.h"
#include "game/ui/NoticePanel.h"
#include "game/ui/UIManager.h"

namespace levelcheck {

namespace {

using engine::GameObject;

// Puts each parent's name in front until there is no parent left, which gives paths such as
// Level1/Hint for the problem reports.
std::string PathOf(const GameObject& go) {
    std::string path = go.Name();
    for (const engine::Transform* t = go.transform().Parent(); t; t = t->Parent())
        path = t->gameObject().Name() + "/" + path;
    return path;
}

// The walk starts at the object's own transform, so the root counts as part of its own tree.
bool InTree(const GameObject& go, const GameObject& root) {
    for (const engine::Transform* t = &go.transform(); t; t = t->Parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// A layer without a name is shown by its number, so a report still says which layer was found.
std::string LayerName(int layer) {
    const std::string& n = engine::Layers::LayerToName(layer);
    return n.empty() ? std::to_string(layer) : n;
}

// What every kind of level object must look like for the rules that find it: tags and
// layers the contacts, blasts and rays compare, references its operations follow.
class TemplateChecks {
public:
    // Keeps references to the root and to the problem list, so both must outlive the checker.
    TemplateChecks(GameObject& root, std::string file, std::vector<Problem>& out)
        : root_(root), file_(std::move(file)), out_(out) {}

    // The counts are judged last because Visit fills them on its way through the tree.
    void Run() {
        CheckRoot();
        Visit(root_);
        if (dogs_ != 1) Report(root_, "a level needs exactly one DogController, found " + std::to_string(dogs_));
        if (candies_ == 0 && enemies_ == 0) Report(root_, "nothing to win: no candy and no enemy under the level root");
    }

private:
    void Report(const GameObject& go, const std::string& what) { out_.push_back({file_, PathOf(go), what}); }

    void WantLayer(const GameObject& go, const char* layer, const char* why) {
        if (go.Layer() != engine::Layers::NameToLayer(layer))
            Report(go, std::string("layer is ") + LayerName(go.Layer()) + ", expected " + layer + " (" + why + ")");
    }
    // One matching tag is enough. On a miss the choices are joined for the message, for example
    // "Pyke" or "Trap".
    void WantTag(const GameObject& go, std::initializer_list<const char*> tags, const char* why) {
        for (const char* t : tags)
            if (go.Tag() == t) return;
        std::string list;
        for (const char* t : tags) list += (list.empty() ? "\"" : " or \"") + std::string(t) + "\"";
        Report(go, "tag is \"" + go.Tag() + "\", expected " + list + " (" + why + ")");
    }
    // A collider of the object itself, of the given kind.
    void WantCollider(const GameObject& go, bool trigger, const char* why) {
        // One collider of the wanted kind is enough; another of the opposite kind on the same
        // object is no fault.
        for (auto* c : go.GetComponents<engine::Collider2D>())
            if (c->isTrigger == trigger) return;
        Report(go, std::string("needs a ") + (trigger ? "trigger" : "solid") + " collider (" + why + ")");
    }
    // Checks that a reference is filled and stays within the level. A reference to a component is
    // judged by the object that owns it. An empty one is reported and ends the check, since it has
    // no owner to look for in the tree.
    template <class T>
    void WantRef(const GameObject& go, const engine::Ref<T>& ref, const char* field) {
        T* target = ref.Get();
        if (!target) {
            Report(go, std::string("field ") + field + " is empty");
            return;
        }
        const GameObject* owner = nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            owner = target;
        else
            owner = &target->gameObject();
        if (!InTree(*owner, root_)) Report(go, std::string("field ") + field + " points outside the level");
    }
    // Checks the authored calls one by one: first the target, then its component, then the method.
    // An empty list is a fault only when required is true, as for a switch; a pin may have none.
    void WantCalls(const GameObject& go, const engine::CallbackList& list, const char* field, bool required) {
        if (list.Authored().empty()) {
            if (required) Report(go, std::string(field) + " has no calls: touching it would do nothing");
            return;
        }
        for (const engine::AuthoredCall& call : list.Authored()) {
            GameObject* target = call.target.Get();
            std::string where = std::string(field) + " -> " + call.component + "." + call.method;
            if (!target) {
                Report(go, where + ": the target object is gone");
                // Without a target there is nothing to search for the component, so the remaining
                // checks of this call are skipped.
                continue;
            }
            if (!InTree(*target, root_)) Report(go, where + ": the target lies outside the level");
            const engine::TypeInfo* type = engine::TypeRegistry::Find(call.component);
            bool found = false;
            for (auto& c : target->Components()) {
                const engine::TypeInfo* t = engine::TypeRegistry::TypeOf(*c);
                // IsA lets a derived component stand in for the one named. A component name
                // unknown to the registry leaves found false, so the method lookup below is
                // reached only with a valid type.
                if (t && type && t->IsA(*type)) found = true;
            }
            if (!found)
                Report(go, where + ": " + PathOf(*target) + " has no " + call.component);
            else if (!type->FindMethod(call.method))
                Report(go, where + ": " + call.component + " has no operation " + call.method);
        }
    }

    void CheckRoot() {
        auto* rules = root_.GetComponent<game::LevelController>();
        if (!rules) {
            Report(root_, "the level root needs a LevelController");
            return;
        }
        // With an error code, exists returns false on a file system error instead of throwing, and
        // the background is then reported as absent.
        std::error_code ec;
        // A negative id is refused before any path is built; an id of 3 needs BG/3.svg.
        if (rules->idBG < 0 ||
            !std::filesystem::exists(engine::Resources::Root() / "BG" / (std::to_string(rules->idBG) + ".svg"), ec))
            Report(root_,
                   "idBG " + std::to_string(rules->idBG) + " names no background BG/" + std::to_string(rules->idBG));
        GameObject* hint = nullptr;
        // Looks at direct children only. If several are named Hint, the last one is checked.
        for (auto* child : root_.transform().Children())
            if (child->gameObject().Name() == "Hint") hint = &child->gameObject();
        // One fault at a time is reported for the hint, and the search for renderers runs only on
        // a hint that is already inactive.
        if (!hint)
            Report(root_, "no child named \"Hint\" under the level root");
        else if (hint->ActiveSelf())
            Report(*hint, "the hint must start hidden");
        else if (hint->GetComponentsInChildren<engine::Renderer>(true).empty())
            Report(*hint, "the hint draws nothing");
    }

    // Checks an object before its children. The walk does not skip inactive objects, so their
    // tags, layers and references must be right as well.
    void Visit(GameObject& go) {
        for (auto& comp : go.Components()) Check(go, *comp);
        // A hazard tag without its behaviour still kills enemies, but lets the nose through.
        if (go.Tag() == "Poison" && !go.GetComponent<game::Poison>())
            Report(go, "tagged \"Poison\" but has no Poison: the nose would pass through it");
        // Accepts any ObjectInteract, because several kinds of hazard, such as saws and anvils,
        // may carry this tag.
        if (go.Tag() == "Pyke" && !go.GetComponent<game::ObjectInteract>())
            Report(go, "tagged \"Pyke\" but has no spike behaviour: the nose would pass through it");
        for (auto* child : go.transform().Children()) Visit(child->gameObject());
    }

    // Picks the rules by dynamic_cast, so a derived class is also held to the rules of its base.
    // Only the dog returns at once; the other tests are not exclusive. A new kind of level object
    // goes unchecked until it has a branch here, in CheckItem or in CheckObject.
    void Check(GameObject& go, engine::Component& c) {
        if (auto* dog = dynamic_cast<game::DogController*>(&c)) return CheckDog(go, *dog);
        if (auto* item = dynamic_cast<game::ItemController*>(&c)) CheckItem(go, *item);
        if (auto* obj = dynamic_cast<game::ObjectInteract*>(&c)) CheckObject(go, *obj);
        if (dynamic_cast<game::EnemyControler*>(&c)) {
            // Only an enemy active at the start counts as something to win against, but an
            // inactive one must still pass the checks below.
            if (go.ActiveSelf()) ++enemies_;
            WantTag(go, {"Enemy"}, "lasers and bombs find enemies by it");
            WantLayer(go, "Character", "bomb blasts search the character layers");
            WantCollider(go, false, "falling anvils and traps kill it by collision");
        }
        if (dynamic_cast<game::CharacterController*>(&c)) {
            WantTag(go, {"Character"}, "lasers find characters by it");
            WantLayer(go, "Character", "the level's characters live on it");
            WantCollider(go, false, "traps kill it by collision");
        }
        if (auto* laser = dynamic_cast<game::Lazer*>(&c)) {
            WantRef(go, laser->pointStart, "pointStart");
            WantRef(go, laser->lineRenderer, "lineRenderer");
            // The beam has to stop at walls and at the nose. ClassifyLoss also depends on this, as
            // it recognises a laser by a beam that ends near the nose.
            for (const char* layer : {"Wall", "Player"})
                if (!laser->layerMaskBlockLaser.Contains(engine::Layers::NameToLayer(layer)))
                    Report(go, std::string("layerMaskBlockLaser leaves out ") + layer);
        }
        if (auto* door = dynamic_cast<game::Door*>(&c)) {
            WantRef(go, door->door, "door");
            WantRef(go, door->col2D, "col2D");
            // The layer is tested on the object that holds the collider, which need not be the
            // door's own. An empty col2D has been reported just above.
            if (auto* col = door->col2D.Get()) WantLayer(col->gameObject(), "Wall", "a closed door stops the nose");
            if (door->duration <= 0) Report(go, "duration must be above 0");
        }
    }

    void CheckDog(GameObject& go, game::DogController& dog) {
        ++dogs_;
        // Together with the next line this accepts speeds from 1 to 12, both included.
        if (dog.speedReturn < 1) Report(go, "speedReturn must be at least 1 (path points removed a frame)");
        if (dog.speedReturn > 12) Report(go, "speedReturn above 12 snaps the nose home unseen");
        WantRef(go, dog.headPoint, "headPoint");
        WantRef(go, dog.graphic, "graphic");
        WantRef(go, dog.mouthAnchor, "mouthAnchor");
        WantRef(go, dog.helmetObj, "helmetObj");
        WantRef(go, dog.lineRenderer, "lineRenderer");
        WantRef(go, dog.dogAnim, "dogAnim");
        WantRef(go, dog.mouthAnim, "mouthAnim");
        // An empty headPoint was already reported by WantRef, so its checks are skipped here.
        if (engine::Transform* head = dog.headPoint.Get()) {
            GameObject& h = head->gameObject();
            WantTag(h, {"Player"}, "items, objects and enemies react to it");
            WantLayer(h, "Player", "lasers stop on it");
            WantCollider(h, true, "the nose tip touches by trigger contacts");
            if (head->Parent() != &go.transform()) Report(h, "the head point must be a direct child of the dog root");
        }
        CheckTurnRoom(go);
    }

    // The dog mirrors about its nose home: facing right its body reaches 1.3 units to the
    // left (the tail a little further, above it), facing left as far to the right. Both
    // sides stay free of walls, hazards and actors down to its paws (the floor's top is
    // 1 unit below the nose).
    void CheckTurnRoom(GameObject& dog) {
        const engine::Vec3 home = dog.transform().Position();
        const engine::LayerMask solid = engine::Layers::GetMask({"Wall", "Hazard", "Character", "Bomb"});
        // The grid is 6 by 3 circles of radius 0.2. The outer columns at 1.1 reach 1.1 + 0.2 = 1.3
        // units to each side, and the lowest row reaches 0.6 + 0.2 = 0.8 below the nose. That
        // stays 0.2 above the floor's top at 1 unit below, so the floor itself is not taken for an
        // obstacle.
        for (float dx : {-1.1f, -0.75f, -0.35f, 0.35f, 0.75f, 1.1f})
            for (float dy : {-0.6f, -0.15f, 0.25f})
                for (auto* col : engine::Physics2D::OverlapCircleAll({home.x + dx, home.y + dy}, 0.2f, solid)) {
                    // The dog's own colliders lie within this space and do not count.
                    if (InTree(col->gameObject(), dog)) continue;
                    Report(col->gameObject(),
                           "in the way of the dog turning round (it needs 1.3 units on both "
                           "sides of its nose home)");
                    // One report for each dog is enough; a wide crate would otherwise be named
                    // again by every circle it overlaps.
                    return;
                }
    }

    void CheckItem(GameObject& go, game::ItemController& item) {
        WantLayer(go, "Item", "items are touched, never block the nose");
        WantCollider(go, true, "the nose touches it by a trigger contact");
        if (dynamic_cast<game::Candy*>(&item)) {
            // Counts only candies active at the start, as with enemies, so a level whose candies
            // are all switched off and that has no active enemy is reported as having nothing to
            // win.
            if (go.ActiveSelf()) ++candies_;
            // A candy without children gives a null here and gets the same report as one whose
            // first child has no sprite.
            auto* first = go.transform().ChildCount() ? go.transform().Children()[0] : nullptr;
            if (!first || !first->gameObject().GetComponent<engine::SpriteRenderer>())
                Report(go, "a candy's first child must carry its sprite renderer");
        }
        if (auto* sw = dynamic_cast<game::Switch*>(&item)) {
            WantRef(go, sw->lever, "lever");
            WantCalls(go, sw->evt, "evt", true);
        }
        if (auto* rope = dynamic_cast<game::Rope*>(&item)) WantCalls(go, rope->cutEvent, "cutEvent", true);
    }

    // Every touchable object needs a trigger collider, and the kinds below add their own tag and
    // layer. Poison stands apart from the other hazards because it carries a different tag.
    void CheckObject(GameObject& go, game::ObjectInteract& obj) {
        WantCollider(go, true, "the nose touches it by a trigger contact");
        const bool hazard = dynamic_cast<game::Pyke*>(&obj) || dynamic_cast<game::BarPyke*>(&obj) ||
                            dynamic_cast<game::BarSaw*>(&obj) || dynamic_cast<game::Anvil*>(&obj) ||
                            dynamic_cast<game::Saw*>(&obj);
        if (hazard) {
            WantTag(go, {"Pyke", "Trap"}, "enemies and characters die on colliding with it");
            WantLayer(go, "Hazard", "hazards live on the hazard layer");
        }
        if (dynamic_cast<game::Poison*>(&obj)) {
            WantTag(go, {"Poison"}, "enemies and characters die on entering it");
            WantLayer(go, "Hazard", "hazards live on the hazard layer");
        }
        if (dynamic_cast<game::Bomb*>(&obj)) WantLayer(go, "Bomb", "blasts set off the bombs on it");
        if (auto* saw = dynamic_cast<game::Saw*>(&obj)) {
            WantRef(go, saw->notice, "notice");
            WantRef(go, saw->graphic, "graphic");
            WantRef(go, saw->line, "line");
            // At exactly 1 the run would take 0 seconds, so the limit itself is refused too.
            if (saw->duration <= 1) Report(go, "duration must be above 1 second (the run takes duration - 1)");
        }
        if (auto* pin = dynamic_cast<game::Pin*>(&obj)) WantCalls(go, pin->evt, "evt", false);
    }

    GameObject& root_;
    std::string file_;
    std::vector<Problem>& out_;
    // dogs_ counts every controller found, active or not, while the other two count active objects
    // only.
    int dogs_ = 0, candies_ = 0, enemies_ = 0;
};

// Backgrounds are the interface's job; a run without menus puts the picture behind the
// level itself so screenshots show what a player sees.
void InstallBackground() {
    // The hook captures nothing, so it holds no pointer into the engine of the run that installed
    // it.
    game::GameplayHooks::SetBackground() = [](int id) {
        if (id < 0) return;
        auto sprite = engine::Resources::Load<engine::Sprite>("BG/" + std::to_string(id));
        // A missing picture is passed over in silence, since it only serves the screenshots and
        // CheckRoot reports the bad id.
        if (!sprite) return;
        GameObject* bg = GameObject::Create("Background");
        auto* sr = bg->AddComponent<engine::SpriteRenderer>();
        sr->sprite = sprite;
        sr->sortingOrder = -100;
        // 10.8 x 19.2 units at 100 px a unit; scale to cover the 10-unit-tall view.
        const float s =
            10.2f / 19.2f *
            std::max(1.0f, (engine::Screen::Width() / float(engine::Screen::Height())) / (1080.0f / 1920.0f));
        // At 540 x 960 the aspect factor is 1 and s is about 0.531, which makes the picture 10.2
        // units tall. On a square screen the factor is about 1.78 and s about 0.944, so the width
        // of 10.8 grows to 10.2 units and still covers the view.
        bg->transform().SetLocalScale({s, s, 1});
        bg->transform().SetPosition({0, 0, 5});
    };
}

// Names the cause of a loss from the state the level is left in. The first match wins, so the
// order decides when several hold: poison, a lost character, then the other hazards by their
// activation flag, and last the laser and the enemy, judged by distance to the nose. It has to run
// in the frame of the loss, before the nose moves on. Without a level or a match the answer is
// "unknown".
std::string ClassifyLoss(GameObject* level, int charactersAtStart) {
    if (!level) return "unknown";
    // Takes a null pointer only for its type, which selects the component to search for; the
    // pointer is not dereferenced.
    auto touched = [&](auto* sample) {
        using T = std::remove_pointer_t<decltype(sample)>;
        for (T* o : level->GetComponentsInChildren<T>(true))
            if (o->isActivation) return true;
        return false;
    };
    if (touched(static_cast<game::Poison*>(nullptr))) return "poison";
    int characters = 0;
    // A character that has just died may still hang in the tree, so those being destroyed are left
    // out of the count.
    for (auto* ch : level->GetComponentsInChildren<game::CharacterController>(true))
        if (!ch->gameObject().IsDestroying()) ++characters;
    if (characters < charactersAtStart) return "character";
    if (touched(static_cast<game::Saw*>(nullptr)) || touched(static_cast<game::BarSaw*>(nullptr))) return "saw";
    if (touched(static_cast<game::Pyke*>(nullptr)) || touched(static_cast<game::BarPyke*>(nullptr))) return "spike";
    if (touched(static_cast<game::Anvil*>(nullptr))) return "anvil";
    auto* dog = level->GetComponentInChildren<game::DogController>(true);
    engine::Transform* head = dog ? dog->headPoint.Get() : nullptr;
    if (head) {
        const engine::Vec3 p = head->Position();
        for (auto* laser : level->GetComponentsInChildren<game::Lazer>(true)) {
            auto* beam = laser->lineRenderer.Get();
            // A beam needs two points before its end, point 1, can be read. Lasers that do not
            // start by themselves are left out.
            if (!laser->autoStart || !beam || beam->PositionCount() < 2) continue;
            engine::Vec3 end = beam->GetPosition(1);
            // A beam blocked by the nose ends close to it. With the nose at (1.0, 2.0) and the end
            // at (1.2, 2.1) the distance is about 0.22, which counts as a hit.
            if (std::hypot(end.x - p.x, end.y - p.y) < 0.3f) return "laser";
        }
        // Searches all layers and then filters by component, so an enemy placed on a wrong layer
        // is still recognised.
        for (auto* col : engine::Physics2D::OverlapCircleAll({p.x, p.y}, 0.2f, engine::LayerMask::Everything()))
            if (col->gameObject().GetComponent<game::EnemyControler>()) return "enemy";
    }
    return "unknown";
}

// What every run sets up on its fresh engine: silent audio, the screen, the game's types
// and the driver's render steps, the assets with their physics settings, and a fresh
// profile in memory.
void SetUpRun(int width, int height, const std::string& assets) {
    engine::AudioSettings audio = engine::DefaultAudioSettings();
    audio.backend = engine::AudioBackendKind::Null;
    engine::AudioSystem::SetDefaultSettings(audio);
    engine::Screen::SetSize(width, height);
    game::RegisterGameTypes();
    engine::InstallRenderSteps();
    // An empty path keeps the root already in use. The root has to be settled before the next
    // line, which reads the physics settings from below it.
    if (!assets.empty()) engine::Resources::SetRoot(assets);
    engine::Physics2D::LoadSettings((engine::Resources::Root() / "ProjectSettings" / "Physics.json").string());
    engine::Preferences::Use(nullptr);
}

}  // namespace

// Each stage that fails returns early with loaded still false: the file, its parse and the start
// add a problem, while a script that cannot be read sets driverStatus to 2 and driverError. Once
// the level has started, loaded is true whatever the checks or the script find.
RunResult RunLevel(const RunOptions& options) {
    RunResult result;
    engine::EngineSettings settings = engine::DefaultEngineSettings();
    settings.virtualClock = true;
    engine::Engine engine(settings);
    SetUpRun(options.width, options.height, options.assets);
    InstallBackground();

    const std::string path = "Levels/Level" + std::to_string(options.templateNumber);
    const std::string file = path + ".json";
    {
        // The template is parsed here ahead of the real start only to learn the JSON pointer of a
        // fault; the parsed prefab itself is not kept.
        std::string text;
        if (!engine::ReadFileText(engine::Resources::Root() / file, text)) {
            result.problems.push_back({file, "", "missing"});
            return result;
        }
        engine::PrefabError error;
        if (!engine::Prefab::Parse(text, path, &error)) {
            result.problems.push_back({file, error.pointer, error.what});
            return result;
        }
    }

    // The frame length is fixed at 1/60 s, so 60 frames make one second of play however fast the
    // machine is.
    engine::HeadlessDriver driver(engine, 1.0f / 60.0f);
    if (!options.script.empty()) {
        std::string error;
        // Loading the script before the level starts means a faulty script ends the run early.
        if (!driver.LoadFile(options.script, error)) {
            result.driverStatus = 2;
            result.driverError = error;
            return result;
        }
    }
    // The loader reports why a template is refused on the log; keep it to name the fault.
    const std::string logFile =
        (std::filesystem::temp_directory_path() / ("levelcheck-" + std::to_string(::getpid()) + ".jsonl")).string();
    std::string error;
    engine.Log().Open(logFile, &error);
    // The log is open only around the start, so the file holds the messages of this step. It is
    // closed again before it is read back.
    const bool started = game::StartTemplateDirect(engine, options.templateNumber, error);
    engine.Log().Close();
    if (!started) {
        std::ifstream log(logFile);
        // Each matching line overwrites the error, so the last one is reported. If none matches,
        // the message from StartTemplateDirect stays.
        for (std::string line; std::getline(log, line);) {
            // Parsing without exceptions turns a damaged line into a discarded value, which the
            // is_object test then passes over.
            auto j = nlohmann::json::parse(line, nullptr, false);
            // Damaged content is reported as a fault, other errors as error lines.
            if (j.is_object() &&
                (j.value("kind", "") == "fault" ||
                 (j.value("kind", "") == "log" && j.contains("data") && j["data"].value("level", "") == "error")))
                error = j.value("name", error);
        }
        result.problems.push_back({file, "", error});
    }
    std::filesystem::remove(logFile);
    if (!started) return result;
    result.loaded = true;
    game::GameManager* gm = game::GameManager::Instance();
    GameObject* level = gm->currentLevel.Get();
    // Runs before the driver plays a frame, so the script has not yet moved or destroyed anything
    // the checks look at.
    if (options.checks && level) TemplateChecks(*level, file, result.problems).Run();
    // LEVELCHECK_HINT=1 shows the hint from the start, for authors checking its drawing.
    if (std::getenv("LEVELCHECK_HINT") && level)
        for (auto* child : level->transform().Children())
            if (child->gameObject().Name() == "Hint") child->gameObject().SetActive(true);
    // Without a script the run is a content check only, and ended and won keep their initial
    // values.
    if (options.script.empty()) return result;

    // Taken before the first frame of the script; ClassifyLoss compares it with the characters
    // left after a loss.
    const int charactersAtStart =
        level ? static_cast<int>(level->GetComponentsInChildren<game::CharacterController>(true).size()) : 0;
    bool classify = false;
    // Only the first EndGame counts. A loss just sets a flag here, because the event can arrive in
    // the middle of a frame; the after-frame hook names the cause once that frame's work is
    // complete. The captured variables stay valid because the driver runs inside this function.
    engine.Events().Subscribe("EndGame", [&] {
        if (result.ended) return;
        result.ended = true;
        result.won = engine.Events().GetBool("EndGame");
        result.endTime = engine::Time::Seconds();
        classify = !result.won;
    });
    // LEVELCHECK_TRACE=1 prints the nose tip every 6 frames, for authors placing paths.
    const bool trace = std::getenv("LEVELCHECK_TRACE") != nullptr;
    driver.SetAfterFrame([&] {
        if (trace && driver.Frames() % 6 == 0) {
            // The level is fetched again for each printout, since the one running at the start may
            // have been replaced or destroyed by now.
            GameObject* lv = gm->currentLevel.Get();
            auto* dog = lv ? lv->GetComponentInChildren<game::DogController>(true) : nullptr;
            if (engine::Transform* head = dog ? dog->headPoint.Get() : nullptr) {
                engine::Vec3 p = head->Position();
                engine::LineRenderer* line = dog->lineRenderer.Get();
                std::fprintf(stderr, "t=%.2f tip=(%.2f, %.2f) line=%d%s\n", engine::Time::Seconds(), p.x, p.y,
                             line ? line->PositionCount() : -1, line && line->Enabled() ? "" : " (hidden)");
            }
        }
        if (!classify) return;
        // Cleared first, so the cause is worked out once, at the end of the frame in which the
        // loss came.
        classify = false;
        result.cause = ClassifyLoss(gm->currentLevel.Get(), charactersAtStart);
    });
    result.driverStatus = driver.Run(result.driverError);
    return result;
}

// Starts the whole game with a profile that has no level left, clicks through to play and checks
// that the notice appears and no level loads. loaded becomes true once the driver has run, even if
// one of its steps failed, so the problems decide whether the check passed.
RunResult RunPastLastLevel(const std::string& assets) {
    RunResult result;
    engine::EngineSettings settings = engine::DefaultEngineSettings();
    settings.virtualClock = true;
    engine::Engine engine(settings);
    SetUpRun(540, 960, assets);
    // A player who has won every level: the win moved the best level one past the last.
    engine::Preferences::SetInt(game::GameplayVariables::BestLevel, game::GameManager::MAX_LEVEL + 1);
    // Faults are charged to the level map under the number one past the last level, as no template
    // file belongs to this run.
    const auto fail = [&](const std::string& what) {
        result.problems.push_back(
            {"Settings/LevelDatas.json", "level " + std::to_string(game::GameManager::MAX_LEVEL + 1), what});
    };
    std::string error;
    // Both calls share the error string, and the advert settings are read only after the service
    // settings have loaded.
    if (!game::ServiceSettings::LoadAndApply("", error) ||
        !game::AdSandboxConfig::LoadAndApply(game::ServiceSettings::DefaultFile(), error)) {
        fail("the game cannot start: " + error);
        return result;
    }
    // The scenes have to be registered before one of them can be loaded by name.
    game::GameScenes::Register(engine);
    engine.Scenes().LoadScene(game::GameScenes::kStartUp);
    // Start-up, the daily bonus a fresh profile is offered, then the main menu's play.
    engine::HeadlessDriver driver(engine, 1.0f / 60.0f);
    // The first wait gives start-up 10 seconds, and each click is followed by 1.5 seconds for the
    // interface to react. The clicks go by object path, so renaming a menu object or moving it in
    // the tree breaks this run.
    const char* script =
        "{\"network\": \"on\"}\n{\"wait\": 10}\n"
        "{\"click\": \"Game/Canvas/Menus/DailyBonusMenu/Popup/ClaimBtn\"}\n{\"wait\": 1.5}\n"
        "{\"click\": \"Game/Canvas/Menus/MainMenu/PlayBtn\"}\n{\"wait\": 1.5}\n";
    if (!driver.LoadText(script, error)) {
        fail(error);
        return result;
    }
    bool levelLoaded = false;
    // Subscribed before the run, because the event would come while the driver is playing.
    engine.Events().Subscribe(game::EventVariables::LoadLevel, [&] { levelLoaded = true; });
    result.driverStatus = driver.Run(result.driverError);
    result.loaded = true;
    // A failed step is reported alone: if play was never reached, a missing notice would only be a
    // consequence.
    if (result.driverStatus != 0) {
        fail("the way to the play button failed: " + result.driverError);
        return result;
    }
    game::UIManager* ui = game::UIManager::Existing();
    // No interface, no notice and a hidden notice all lead to the same report below.
    game::NoticePanel* notice = ui ? ui->noticeMenu.Live() : nullptr;
    if (!notice || !notice->gameObject().ActiveInHierarchy())
        fail("play shows no notice");
    else if (notice->content != game::NoticePanel::kNoMoreLevels)
        fail("play shows the notice \"" + notice->content + "\", expected \"" + game::NoticePanel::kNoMoreLevels +
             "\"");
    // Tested apart from the notice, since a level could start behind a notice that looks right.
    if (levelLoaded) fail("play started a level past the last one");
    return result;
}

// Writes the result as one JSON object, with each problem as an array of three strings in the
// order file, object, what. Decode reads the same keys and the same order, so a change here needs
// its match there.
std::string Encode(const RunResult& r) {
    nlohmann::json j = {{"loaded", r.loaded}, {"ended", r.ended},         {"won", r.won},          {"t", r.endTime},
                        {"cause", r.cause},   {"status", r.driverStatus}, {"error", r.driverError}};
    nlohmann::json problems = nlohmann::json::array();
    for (const Problem& p : r.problems) problems.push_back({p.file, p.object, p.what});
    j["problems"] = problems;
    return j.dump();
}

// Returns false and leaves r untouched when the text is not a JSON object. A key that is absent
// gives a default, such as false or 0. Problems are added to those r already holds, so the caller
// should pass a fresh result.
bool Decode(const std::string& text, RunResult& r) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    r.loaded = j.value("loaded", false);
    r.ended = j.value("ended", false);
    r.won = j.value("won", false);
    r.endTime = j.value("t", 0.0);
    r.cause = j.value("cause", "");
    r.driverStatus = j.value("status", 0);
    r.driverError = j.value("error", "");
    // A list that is absent counts as empty, and an entry that is not an array of three is
    // skipped.
    for (auto& p : j.value("problems", nlohmann::json::array()))
        if (p.is_array() && p.size() == 3)
            r.problems.push_back({p[0].get<std::string>(), p[1].get<std::string>(), p[2].get<std::string>()});
    return true;
}

}  // namespace levelcheck
