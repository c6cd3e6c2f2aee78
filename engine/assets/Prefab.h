#pragma once
// A tree of objects described in JSON (docs/prefabs.md): names, tags, layers, active
// flags, transforms, components with fields set by name, children, nested prefabs.
// Everything is checked when the prefab is loaded: unknown types and fields, values of
// the wrong kind and references that do not resolve fail the load with the file, the
// JSON path and what is wrong, before any object exists. Instantiating a loaded prefab
// then cannot half-fail.
//
//   auto level = Resources::Load<Prefab>("Levels/Level7");      // null when bad or missing
//   GameObject* go = level->Instantiate(parent);                  // authored pose
//   GameObject* fx = Engine::Current().Pool().Spawn(*vfx, parent, pos, rot);
//
// Instances are built with the root inactive; fields are set and references resolved
// on the whole tree; then the authored active flag is applied, so Awake and OnEnable
// see complete data.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/FieldConverters.h"
#include "engine/assets/Json.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectPool.h"

namespace engine {

struct FieldInfo;
struct PrefabProperty;
struct TypeInfo;
class Component;
class GameObject;
class Transform;

struct PrefabError {
    std::string file;     // resource path or name given to Parse
    std::string pointer;  // JSON pointer, "/children/2/components/0/fields/speed"
    std::string what;     // "expected a number, got a string \"fast\""
    std::string Message() const;
};

class Prefab : public ObjectTemplate {
public:
    // Parses and checks a document; null with the error when it is bad. `name` names
    // the file in messages and is the template name.
    static std::shared_ptr<Prefab> Parse(const std::string& text, const std::string& name,
                                         PrefabError* error = nullptr);
    static std::shared_ptr<Prefab> FromJson(const Json& doc, const std::string& name, PrefabError* error = nullptr);
    // Through Resources (cached): Resources::Load<Prefab>(path).
    static std::shared_ptr<Prefab> Load(const std::string& path);

    const std::string& TemplateName() const override { return name_; }
    // At the given local pose (the pool's entry point); the authored root pose is replaced.
    GameObject* Instantiate(Transform* parent, Vec3 localPosition, Quat localRotation) const override;
    // At the authored root pose.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    // Through the current engine's pool.
    GameObject* Spawn(Transform* parent, Vec3 localPosition, Quat localRotation) const;

    size_t NodeCount() const { return nodes_.size(); }
    // Resource paths of the prefabs used inside this one (direct and deeper).
    const std::vector<std::string>& NestedPrefabs() const { return nested_; }
    const Json& Source() const { return source_; }

private:
    friend class PrefabBuilder;
    struct FieldSet {
        std::string name;
        const FieldInfo* field = nullptr;
        const PrefabProperty* property = nullptr;
        const FieldConverter* conv = nullptr;
        std::shared_ptr<void> value;  // converted at load, copied into each instance
        Json json;                    // kept for fields converted again per instance
        bool deferred = false;
        std::string pointer;
        // The file that wrote the field: its paths resolve from that file's root, also
        // when it adds components to a nested copy.
        int scope = 0;
    };
    struct ComponentSpec {
        const TypeInfo* type = nullptr;
        bool enabled = true;
        std::vector<FieldSet> fields;
        std::string pointer;
    };
    struct Node {
        int parent = -1;
        int scope = 0;
        std::string name = "GameObject";
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        const TypeInfo* transformType = nullptr;  // null: plain Transform
        Vec3 position{};
        Quat rotation{};
        Vec3 scale{1, 1, 1};
        std::vector<FieldSet> transformFields;
        std::vector<ComponentSpec> components;
    };
    // The nodes one prefab file sees; a nested prefab keeps its own, so its references
    // stay relative to its own root.
    struct Scope {
        int base = 0;
        int count = 0;
        std::string file;
        std::unordered_map<std::string, int> paths;  // relative node index by path
        std::vector<std::string> ambiguous;
    };

    GameObject* Build(Transform* parent, const Vec3* position, const Quat* rotation) const;

    std::string name_;
    Json source_;
    std::vector<Node> nodes_;
    std::vector<Scope> scopes_;
    std::vector<std::string> nested_;
};

}  // namespace engine
