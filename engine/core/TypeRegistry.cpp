/*
 * Holds the process-wide tables that describe component types and enums, and answers lookups by
 * name, by C++ type or by live object. Registration creates an entry through Add, and the Builder
 * then fills in its base, fields and methods. Base types must be registered before types that name
 * them, because Base looks the entry up at once and stores the pointer. Call ties it together: it
 * finds the target's type, then the method along the base chain, and runs the stored wrapper.
 */
#include "engine/core/TypeRegistry.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {
// byName owns the entries and byType points at the same ones. Each entry has its own allocation,
// so pointers to it survive growth of the maps.
struct Store {
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
// Built on first use, so registration works even from static initializers in other source files.
Store& Types() {
    static Store s;
    return s;
}
// Null counts as 0 and a type without a base as 1, so in TypeOf any match beats having none.
int Depth(const TypeInfo* t) {
    int d = 0;
    for (; t; t = t->base) ++d;
    return d;
}
}  // namespace

// The nearest type wins, so a derived field hides a base field of the same name. The result points
// into the fields vector and may dangle once that type is registered again.
const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type) {
    Store& s = Types();
    auto byType = s.byType.find(type);
    if (byType != s.byType.end()) {
        // Registering again replaces the description; the entry itself stays.
        TypeInfo& info = *byType->second;
        // The Builder appends, so old fields and methods must go first or they would be listed
        // twice. Keeping the entry preserves base pointers held by derived types.
        info.fields.clear();
        info.methods.clear();
        return info;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo* raw = info.get();
    s.byName[name] = std::move(info);
    s.byType[type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto& m = Types().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& m = Types().byType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

// Scans all entries, as there is no index by reference type.
const TypeInfo* TypeRegistry::FindByRefType(std::type_index fieldType) {
    for (auto& [name, info] : Types().byName)
        if (info->refType == fieldType || info->refListType == fieldType) return info.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::TypeOf(const Component& c) {
    if (const TypeInfo* exact = Find(typeid(c))) return exact;
    // An unregistered subclass: the most derived registered type it is an instance of.
    const TypeInfo* best = nullptr;
    // The deepest match wins: for an unregistered subclass of Door, with Door based on Component,
    // Component has depth 1 and Door 2, so Door is returned.
    for (auto& [name, info] : Types().byName) {
        if (info->isInstance && info->isInstance(c) && Depth(info.get()) > Depth(best)) best = info.get();
    }
    return best;
}

std::unordered_map<std::type_index, EnumInfo>& TypeRegistry::Enums() {
    static std::unordered_map<std::type_index, EnumInfo> e;
    return e;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) {
    auto& e = Enums();
    auto it = e.find(type);
    return it == e.end() ? nullptr : &it->second;
}

bool TypeRegistry::Call(Component& target, const std::string& method, const MethodArg& arg) {
    const TypeInfo* type = TypeOf(target);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (!m) {
        Debug::LogError("no operation " + method + " on " + (type ? type->name : std::string("an unregistered type")));
        return false;
    }
    // For a method with a parameter, the wrapper converts arg through the ArgAs overloads below
    // before calling the member.
    m->call(target, arg);
    return true;
}

namespace detail {
// Each overload tries the exact type first, then the conversions it allows. On false, out is left
// untouched.
bool ArgAs(const MethodArg& a, bool& out) {
    if (auto* b = std::get_if<bool>(&a)) return out = *b, true;
    if (auto* i = std::get_if<int>(&a)) return out = *i != 0, true;
    return false;
}
bool ArgAs(const MethodArg& a, int& out) {
    if (auto* i = std::get_if<int>(&a)) return out = *i, true;
    // Rounds to the nearest integer with halves away from zero: 2.5 gives 3 and -2.5 gives -3,
    // where a plain cast would cut to 2 and -2.
    if (auto* f = std::get_if<float>(&a)) return out = static_cast<int>(std::lround(*f)), true;
    if (auto* b = std::get_if<bool>(&a)) return out = *b ? 1 : 0, true;
    return false;
}
bool ArgAs(const MethodArg& a, float& out) {
    if (auto* f = std::get_if<float>(&a)) return out = *f, true;
    if (auto* i = std::get_if<int>(&a)) return out = static_cast<float>(*i), true;
    return false;
}
bool ArgAs(const MethodArg& a, std::string& out) {
    if (auto* s = std::get_if<std::string>(&a)) return out = *s, true;
    return false;
}
}  // namespace detail

}  // namespace engine
