#pragma once
// Name-to-type registry for components: factories for prefab data, fields by name,
// and public operations by name for delayed calls and authored callback lists.
// Each component type fills its entry once:
//
//   TypeRegistry::Register<Door>("Door").Base<Component>()
//       .Field("duration", &Door::duration)
//       .Method("Move", &Door::Move);
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/WatchedField.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// Argument of an operation called by name: none, or one plain value or object.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

enum class ArgKind { None, Bool, Int, Float, String, Object };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> call;
};

struct FieldInfo {
    std::string name;
    std::type_index type = typeid(void);
    // Address of the field inside a component of the owning type.
    std::function<void*(Component&)> address;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    std::function<void(void*, int)> set;
    std::function<int(const void*)> get;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    std::function<Component*(GameObject&)> add;  // adds a new component of this type
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // So prefab data can fill fields of type Ref<T> and std::vector<Ref<T>>, and
    // build objects whose Transform is this type (Transform subclasses only).
    std::type_index refType = typeid(void);
    std::type_index refListType = typeid(void);
    std::function<void(void* field, Component* target)> setRef;
    std::function<void(void* field, const std::vector<Component*>& targets)> setRefList;
    std::function<GameObject*(std::string objectName, Transform* parent)> createWithTransform;

    // Searches this type and then its bases.
    const FieldInfo* FindField(const std::string& n) const;
    const MethodInfo* FindMethod(const std::string& n) const;
    bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
public:
    template <class T>
    class Builder;

    template <class T>
    static Builder<T> Register(const std::string& name);

    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(std::type_index type);
    // The registered type T whose Ref<T> or std::vector<Ref<T>> is `fieldType`.
    static const TypeInfo* FindByRefType(std::type_index fieldType);
    // The most derived registered type of a live component.
    static const TypeInfo* TypeOf(const Component& c);

    template <class E>
    static void RegisterEnum(const std::string& name, std::vector<std::pair<std::string, int>> values) {
        EnumInfo info;
        info.name = name;
        info.values = std::move(values);
        info.set = [](void* p, int v) { *static_cast<E*>(p) = static_cast<E>(v); };
        info.get = [](const void* p) { return static_cast<int>(*static_cast<const E*>(p)); };
        Enums()[typeid(E)] = std::move(info);
    }
    static const EnumInfo* FindEnum(std::type_index type);

    // Calls `method` on `target` with `arg`; false (and a log line) when it does not exist
    // or the argument does not fit.
    static bool Call(Component& target, const std::string& method, const MethodArg& arg = {});

private:
    static TypeInfo& Add(const std::string& name, std::type_index type);
    static std::unordered_map<std::type_index, EnumInfo>& Enums();
};

namespace detail {
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<void> {
    static constexpr ArgKind kind = ArgKind::None;
};
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
};
bool ArgAs(const MethodArg& a, bool& out);
bool ArgAs(const MethodArg& a, int& out);
bool ArgAs(const MethodArg& a, float& out);
bool ArgAs(const MethodArg& a, std::string& out);
}  // namespace detail

template <class T>
class TypeRegistry::Builder {
public:
    explicit Builder(TypeInfo& info) : info_(info) {}

    template <class B>
    Builder& Base() {
        info_.base = TypeRegistry::Find(typeid(B));
        return *this;
    }
    // A field of T or of one of its bases.
    template <class M, class C>
    requires std::is_base_of_v<C, T> Builder& Field(const std::string& name, M C::*member) {
        FieldInfo f;
        f.name = name;
        if constexpr (IsWatchedField<M>::value) {
            // Read and written as its value; a write through the address is counted.
            f.type = typeid(typename M::ValueType);
            f.address = [member](Component& c) -> void* { return (static_cast<T&>(c).*member).WriteAddress(); };
        } else {
            f.type = typeid(M);
            f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }
    template <class C>
    Builder& Method(const std::string& name, void (C::*fn)()) {
        MethodInfo m;
        m.name = name;
        m.call = [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); };
        info_.methods.push_back(std::move(m));
        return *this;
    }
    template <class C, class A>
    Builder& Method(const std::string& name, void (C::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        MethodInfo m;
        m.name = name;
        m.arg = detail::ArgTraits<Plain>::kind;
        m.call = [fn](Component& c, const MethodArg& a) {
            Plain v{};
            detail::ArgAs(a, v);
            (static_cast<T&>(c).*fn)(v);
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }
    const TypeInfo& Info() const { return info_; }

private:
    TypeInfo& info_;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
TypeRegistry::Builder<T> TypeRegistry::Register(const std::string& name) {
    TypeInfo& info = Add(name, typeid(T));
    // Transforms come with their object; abstract bases cannot be added.
    if constexpr (std::is_constructible_v<T> && !std::is_abstract_v<T> && !std::is_base_of_v<Transform, T>) {
        info.add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    }
    info.refType = typeid(Ref<T>);
    info.refListType = typeid(std::vector<Ref<T>>);
    info.setRef = [](void* field, Component* target) {
        *static_cast<Ref<T>*>(field) = Ref<T>(target ? dynamic_cast<T*>(target) : nullptr);
    };
    info.setRefList = [](void* field, const std::vector<Component*>& targets) {
        auto& list = *static_cast<std::vector<Ref<T>>*>(field);
        list.clear();
        for (Component* c : targets) list.emplace_back(c ? dynamic_cast<T*>(c) : nullptr);
    };
    if constexpr (std::is_base_of_v<Transform, T> && std::is_constructible_v<T> && !std::is_abstract_v<T>) {
        info.createWithTransform = [](std::string objectName, Transform* parent) {
            return GameObject::CreateWith<T>(std::move(objectName), parent);
        };
    }
    info.isInstance = [](const Component& c) {
        if constexpr (std::is_same_v<T, Component>) {
            (void)c;
            return true;
        } else {
            return dynamic_cast<const T*>(&c) != nullptr;
        }
    };
    return Builder<T>(info);
}
}  // namespace engine
