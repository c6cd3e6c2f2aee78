// Feeds arbitrary bytes to the prefab loader and instantiates whatever loads. Nested
// prefab paths resolve under fixtures/, so the fuzzer also reaches nesting.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzTarget.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace {
// Offers the loader one field of each of several kinds: numbers, text, a list of vectors, an
// object reference and a callback list. Without a registered type like this, those conversions
// would have no target here.
struct FuzzPart : engine::Component {
    float speed = 0;
    int count = 0;
    std::string label;
    std::vector<engine::Vec2> points;
    engine::Ref<engine::GameObject> target;
    engine::CallbackList onHit;
    // Does nothing itself; it gives callbacks in a prefab a registered method to name.
    void Poke() {}
};
}  // namespace

SNOUT_FUZZ_TARGET(Prefab) {
    static bool ready = [] {
        engine::Debug::SetConsole(false);
        engine::RegisterAssetTypes();
        engine::TypeRegistry::Register<FuzzPart>("FuzzPart")
            .Base<engine::Component>()
            .Field("speed", &FuzzPart::speed)
            .Field("count", &FuzzPart::count)
            .Field("label", &FuzzPart::label)
            .Field("points", &FuzzPart::points)
            .Field("target", &FuzzPart::target)
            .Field("onHit", &FuzzPart::onHit)
            .Method("Poke", &FuzzPart::Poke);
        engine::Resources::SetRoot(SNOUT_FIXTURES);
        return true;
    }();
    (void)ready;
    // Declared before the prefab, so it is destroyed after it.
    engine::Engine engine;
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::PrefabError error;
    auto prefab = engine::Prefab::Parse(text, "fuzz", &error);
    if (prefab) {
        engine::GameObject* go = prefab->Instantiate();
        // Instantiation may give no object, and the object may lack this part; otherwise the calls
        // the prefab wired up are run too.
        if (auto* part = go ? go->GetComponent<FuzzPart>() : nullptr) part->onHit.Invoke();
        // One frame of 0.02 seconds lets the engine run with the new objects in place.
        engine.Step(0.02f);
    } else if (error.what.empty()) {
        snout_fuzz::Check(false);  // a rejected prefab must say why
    }
    return 0;
}
