#pragma once
// JSON to C++ values for prefab fields and JSON records, keyed by C++ type. Each type
// registers once; std::vector<T> of a registered T comes with it. Built in: float,
// double, int, int64_t, uint32_t, bool, std::string, Vec2, Vec3, Quat, Color, LayerMask,
// Ref<GameObject>, CallbackList; found without registration: enums registered with
// TypeRegistry::RegisterEnum, Ref<T> / std::vector<Ref<T>> of registered component
// types, std::shared_ptr<T> of asset types with a resource loader, records registered
// with RecordType<T>.
//
//   FieldConverters::Register<Rect>("Rect",
//       [](const Json& j, Rect& out, FieldContext& ctx) { ...; return true; },  // false: wrong value
//       [](const Rect& r) { return Json::array({r.x, r.y, r.w, r.h}); });      // optional, for writing
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/FieldContext.h"
#include "engine/assets/Json.h"

namespace engine {

// A type-erased converter. Ordinary ones read into a fresh value (make) that prefabs
// keep and copy into each instance (assign). "Direct" ones (references, enums) have no
// make: they write straight into the field, and get a null `out` in the dry run.
struct FieldConverter {
    std::string typeName;
    std::function<std::shared_ptr<void>()> make;
    std::function<bool(const Json&, void* out, FieldContext&)> read;
    std::function<void(void* dst, const void* src)> assign;
    std::function<Json(const void*)> write;  // empty when the type cannot be written back
    bool Direct() const { return !make; }
};

class FieldConverters {
public:
    template <class T>
    using ReadFn = std::function<bool(const Json&, T&, FieldContext&)>;
    template <class T>
    using WriteFn = std::function<Json(const T&)>;

    template <class T>
    static void Register(const std::string& typeName, ReadFn<T> read, WriteFn<T> write = {});
    template <class T>
    static void Register(ReadFn<T> read, WriteFn<T> write = {}) {
        Register<T>(DisplayName(typeid(T)), std::move(read), std::move(write));
    }
    // std::shared_ptr<T> (and vectors of them) filled through Resources::Load<T>.
    template <class T>
    static void RegisterAsset();

    // The converter of `type`, or null when the type cannot be read from JSON.
    static const FieldConverter* Find(std::type_index type);
    static void Add(std::type_index type, FieldConverter converter);
    // Reads into a value of `type` at `out`; false after ctx.Fail.
    static bool Read(const FieldConverter& conv, const Json& j, void* out, FieldContext& ctx);
    // A readable name for messages ("float", "engine::Vec2", "std::vector<int>").
    static std::string DisplayName(std::type_index type);
    // Loads an asset by path for RegisterAsset's converters (defined with Resources).
    static std::shared_ptr<void> LoadAsset(std::type_index type, const std::string& path, std::string& error);
    // The resource path a loaded asset came from; empty when unknown.
    static std::string AssetPath(const void* asset);

private:
    template <class T>
    static FieldConverter Vector(const std::string& elementName);
};

template <class T>
void FieldConverters::Register(const std::string& typeName, ReadFn<T> read, WriteFn<T> write) {
    static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>,
                  "prefab field types need a default value and copying");
    FieldConverter c;
    c.typeName = typeName;
    c.make = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    c.read = [read](const Json& j, void* out, FieldContext& ctx) {
        if (!out) {
            T scratch{};
            return read(j, scratch, ctx);
        }
        return read(j, *static_cast<T*>(out), ctx);
    };
    c.assign = [](void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); };
    if (write) c.write = [write](const void* v) { return write(*static_cast<const T*>(v)); };
    Add(typeid(T), std::move(c));
    if constexpr (!std::is_same_v<T, bool>) Add(typeid(std::vector<T>), Vector<T>(typeName));
}

template <class T>
FieldConverter FieldConverters::Vector(const std::string& elementName) {
    FieldConverter c;
    c.typeName = "list of " + elementName;
    c.make = [] { return std::static_pointer_cast<void>(std::make_shared<std::vector<T>>()); };
    c.read = [](const Json& j, void* out, FieldContext& ctx) {
        const FieldConverter* elem = Find(typeid(T));
        if (!j.is_array()) {
            ctx.Fail(std::string("expected an array, got ") + FieldContext::KindOf(j));
            return false;
        }
        std::vector<T> list(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.Push(i);
            bool ok = Read(*elem, j[i], &list[i], ctx);
            ctx.Pop();
            if (!ok) return false;
        }
        if (out) *static_cast<std::vector<T>*>(out) = std::move(list);
        return true;
    };
    c.assign = [](void* dst, const void* src) {
        *static_cast<std::vector<T>*>(dst) = *static_cast<const std::vector<T>*>(src);
    };
    c.write = [](const void* v) {
        const FieldConverter* elem = Find(typeid(T));
        Json arr = Json::array();
        for (const T& e : *static_cast<const std::vector<T>*>(v))
            arr.push_back(elem && elem->write ? elem->write(&e) : Json());
        return arr;
    };
    return c;
}

template <class T>
void FieldConverters::RegisterAsset() {
    std::string name = "asset " + DisplayName(typeid(T));
    Register<std::shared_ptr<T>>(
        name,
        [](const Json& j, std::shared_ptr<T>& out, FieldContext& ctx) {
            if (j.is_null()) {
                out.reset();
                return true;
            }
            if (!j.is_string()) {
                ctx.Fail(std::string("expected a resource path (a string) or null, got ") + FieldContext::KindOf(j));
                return false;
            }
            std::string error;
            out = std::static_pointer_cast<T>(LoadAsset(typeid(T), j.get<std::string>(), error));
            if (!out) {
                ctx.Fail("resource '" + j.get<std::string>() + "' did not load: " + error);
                return false;
            }
            return true;
        },
        [](const std::shared_ptr<T>& p) { return p ? Json(AssetPath(p.get())) : Json(); });
}

}  // namespace engine
