#pragma once
// Prefab fields that are set through a setter instead of a plain member: a
// RectTransform's anchors, a sprite's colour that must mark the mesh dirty. Looked up
// after TypeRegistry's plain fields, on the component's type and its bases.
//
//   PrefabProperties::Register<RectTransform, Vec2>("anchorMin", &RectTransform::SetAnchorMin);
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class Component;
struct TypeInfo;

struct PrefabProperty {
    std::string name;
    std::type_index valueType = typeid(void);
    // Sets the component's property from a value of valueType.
    std::function<void(Component&, const void* value)> set;
};

class PrefabProperties {
public:
    template <class C, class V, class Setter>
    static void Register(const std::string& name, Setter setter) {
        PrefabProperty p;
        p.name = name;
        p.valueType = typeid(V);
        p.set = [setter](Component& c, const void* v) { (static_cast<C&>(c).*setter)(*static_cast<const V*>(v)); };
        Add(typeid(C), std::move(p));
    }
    static void Add(std::type_index component, PrefabProperty property);
    // Searches `type` and then its bases.
    static const PrefabProperty* Find(const TypeInfo& type, const std::string& name);
};

}  // namespace engine
