/*
 * Turns JSON into C++ values through a table of converters keyed by type. Find fills the table
 * with the built-in converters on first use, then looks the type up and, for component references
 * and enums, builds an entry from TypeRegistry and keeps it. Read runs a converter and makes sure
 * that a failure leaves a message in the FieldContext. The Read... helpers share one convention:
 * they return false after reporting to the context, and they push and pop each index or member
 * name so that the message points at the offending value. Table access is guarded by one mutex,
 * but converters run outside it.
 */
#include "engine/assets/FieldConverters.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "engine/core/CallbackList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// Built on first call, so a registration made from another file's static initialiser finds a
// constructed table whatever the initialisation order.
std::unordered_map<std::type_index, FieldConverter>& Table() {
    static std::unordered_map<std::type_index, FieldConverter> t;
    return t;
}
// Recursive, so a thread that already holds it inside one of the table functions can enter another
// without blocking on itself.
std::recursive_mutex& Mutex() {
    static std::recursive_mutex m;
    return m;
}

// Returns false in every case so that callers can report and leave in one statement. Primitive
// values are quoted in the message, as in: expected a number, got a string "fast". Arrays and
// objects are named by kind only, which keeps a large value out of the message.
bool Fail(FieldContext& ctx, const std::string& expected, const Json& j) {
    ctx.Fail("expected " + expected + ", got " + FieldContext::KindOf(j) + (j.is_primitive() ? " " + j.dump() : ""));
    return false;
}

bool ReadFloat(const Json& j, float& out, FieldContext& ctx) {
    if (!j.is_number()) return Fail(ctx, "a number", j);
    double d = j.get<double>();
    // The check is made on the double, because casting a value outside float's range is undefined.
    // 1e39 is refused here, while 0.1 passes and is rounded to the nearest float.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return Fail(ctx, "a number that fits a float", j);
    out = static_cast<float>(d);
    return true;
}

// The JSON library stores a number as a float, an unsigned or a signed integer, and each kind
// needs its own range test before the cast. `what` begins the error message and `out` is written
// only on success.
template <class I>
bool ReadInteger(const Json& j, I& out, FieldContext& ctx, const char* what) {
    if (!j.is_number()) return Fail(ctx, what, j);
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Whole numbers written with a fraction part are accepted: 3.0 becomes 3, while 3.5 is
        // refused.
        if (d != std::floor(d)) return Fail(ctx, what, j);
        if (d < static_cast<double>(std::numeric_limits<I>::min()) ||
            d > static_cast<double>(std::numeric_limits<I>::max()))
            return Fail(ctx, std::string(what) + " in range", j);
        out = static_cast<I>(d);
        return true;
    }
    // Tested before the signed read below, because a value above the int64_t maximum would change
    // its meaning if it were fetched as int64_t.
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<I>::max()))
            return Fail(ctx, std::string(what) + " in range", j);
        out = static_cast<I>(u);
        return true;
    }
    int64_t v = j.get<int64_t>();
    if constexpr (std::is_unsigned_v<I>) {
        // The sign is tested before the cast to uint64_t, which would turn -1 into the largest
        // unsigned value.
        if (v < 0) return Fail(ctx, std::string(what) + " in range", j);
        if (static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<I>::max()))
            return Fail(ctx, std::string(what) + " in range", j);
    } else {
        if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
            v > static_cast<int64_t>(std::numeric_limits<I>::max()))
            return Fail(ctx, std::string(what) + " in range", j);
    }
    out = static_cast<I>(v);
    return true;
}

// [x, y(, z, w)] or {"x": .., "y": ..}; `need` components at least, `most` at most.
bool ReadFloats(const Json& j, float* out, size_t need, size_t most, const char* names, FieldContext& ctx,
                const std::string& expected) {
    // Array slots that the JSON does not supply keep what the caller put in `out`, so callers fill
    // in defaults first. An element that fails leaves the earlier ones already written; the
    // callers here pass a local array and copy it only after success.
    if (j.is_array()) {
        if (j.size() < need || j.size() > most) return Fail(ctx, expected, j), false;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.Push(i);
            bool ok = ReadFloat(j[i], out[i], ctx);
            ctx.Pop();
            if (!ok) return false;
        }
        return true;
    }
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            // The position of the letter in `names` is the slot to fill: "g" in "rgba" gives 1.
            // The length test keeps a longer key such as "green" from being matched by its first
            // letter.
            size_t idx = k.size() == 1 ? std::string(names).find(k[0]) : std::string::npos;
            if (idx == std::string::npos || idx >= most) {
                // Pushing the key makes the error point at the unknown member itself instead of at
                // the enclosing object.
                ctx.Push(k);
                ctx.Fail("unknown member '" + k + "'");
                ctx.Pop();
                return false;
            }
            ctx.Push(k);
            bool ok = ReadFloat(it.value(), out[idx], ctx);
            ctx.Pop();
            if (!ok) return false;
        }
        return true;
    }
    return Fail(ctx, expected, j);
}

std::string HexOf(Color c) {
    // Clamping keeps each channel to two hex digits, so a component above 1 is written as ff. 0.5
    // gives 127.5, which rounds to 128 and prints as 80.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(Clamp01(v) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

bool ReadLayer(const Json& j, int& layer, FieldContext& ctx) {
    if (j.is_string()) {
        // A negative result from the lookup is what marks an unknown name.
        layer = Layers::NameToLayer(j.get<std::string>());
        if (layer < 0) {
            ctx.Fail("unknown layer '" + j.get<std::string>() + "'");
            return false;
        }
        return true;
    }
    if (!ReadInteger(j, layer, ctx, "a layer name or number")) return false;
    if (layer < 0 || layer >= Layers::kCount) {
        ctx.Fail("layer " + std::to_string(layer) + " is outside 0..31");
        return false;
    }
    return true;
}

// A layer without a name is written as its number; ReadLayer takes either form, so both can be
// read back.
Json LayerName(int layer) {
    const std::string& n = Layers::LayerToName(layer);
    return n.empty() ? Json(layer) : Json(n);
}

// The method's declared kind decides which JSON is accepted, not the other way round: a string is
// never turned into a number to suit an Int method. An omitted argument arrives as JSON null,
// which suits None and, as an empty reference, Object; the other kinds refuse it.
bool ReadMethodArg(const Json& j, ArgKind kind, MethodArg& out, FieldContext& ctx) {
    switch (kind) {
        case ArgKind::None:
            if (!j.is_null()) {
                ctx.Fail("this operation takes no argument");
                return false;
            }
            out = std::monostate{};
            return true;
        case ArgKind::Bool:
            if (!j.is_boolean()) return Fail(ctx, "a boolean argument", j);
            out = j.get<bool>();
            return true;
        case ArgKind::Int: {
            int v = 0;
            if (!ReadInteger(j, v, ctx, "an integer argument")) return false;
            out = v;
            return true;
        }
        case ArgKind::Float: {
            float v = 0;
            if (!ReadFloat(j, v, ctx)) return false;
            out = v;
            return true;
        }
        case ArgKind::String:
            if (!j.is_string()) return Fail(ctx, "a string argument", j);
            out = j.get<std::string>();
            return true;
        case ArgKind::Object: {
            GameObject* go = nullptr;
            if (!ctx.ResolveObject(j, go)) return false;
            // `go` is null for an empty reference and also in the dry run, where only the path has
            // been checked.
            out = Ref<Object>(go);
            return true;
        }
    }
    return false;
}

// One authored entry: {"target": path, "component": type, "method": name, "arg": value}.
bool ReadAuthoredCall(const Json& j, AuthoredCall& call, FieldContext& ctx) {
    if (!j.is_object()) return Fail(ctx, "a call {\"target\", \"component\", \"method\", \"arg\"}", j);
    // Unknown members are refused here whatever ctx.Strict() says, so a misspelt "arg" is reported
    // instead of being treated as an omitted argument.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "arg") {
            ctx.Push(it.key());
            ctx.Fail("unknown member '" + it.key() + "' (a call has target, component, method, arg)");
            ctx.Pop();
            return false;
        }
    }
    auto member = [&](const char* name) -> const Json* {
        auto it = j.find(name);
        return it == j.end() ? nullptr : &*it;
    };
    const Json* target = member("target");
    const Json* comp = member("component");
    const Json* method = member("method");
    if (!target || !comp || !method) {
        // Only the first missing member is named, in the order target, component, method.
        ctx.Fail(std::string("a call needs ") + (!target ? "\"target\"" : !comp ? "\"component\"" : "\"method\""));
        return false;
    }
    if (!comp->is_string() || !method->is_string()) {
        ctx.Push(!comp->is_string() ? "component" : "method");
        Fail(ctx, "a name (a string)", !comp->is_string() ? *comp : *method);
        ctx.Pop();
        return false;
    }
    // The type has to be known before the target is resolved, since it supplies both the method
    // table and the component type to look for on the target object.
    const TypeInfo* type = TypeRegistry::Find(comp->get<std::string>());
    if (!type) {
        ctx.Push("component");
        ctx.Fail("unknown component type '" + comp->get<std::string>() + "'");
        ctx.Pop();
        return false;
    }
    const MethodInfo* m = type->FindMethod(method->get<std::string>());
    if (!m) {
        ctx.Push("method");
        ctx.Fail(type->name + " has no operation '" + method->get<std::string>() + "'");
        ctx.Pop();
        return false;
    }
    ctx.Push("target");
    Component* c = nullptr;
    // The string test narrows what ResolveComponent would take: null and the {"path","type"} form
    // are refused, so a call must name its target by path.
    bool ok = target->is_string() ? ctx.ResolveComponent(*target, *type, c) : Fail(ctx, "an object path", *target);
    ctx.Pop();
    if (!ok) return false;
    // In the dry run the component is null even though the path was checked, so the call is built
    // with a null target.
    GameObject* go = c ? c->Owner() : nullptr;
    MethodArg arg;
    const Json* a = member("arg");
    ctx.Push("arg");
    // A default Json is null, which is how a missing "arg" reaches ReadMethodArg.
    ok = ReadMethodArg(a ? *a : Json(), m->arg, arg, ctx);
    ctx.Pop();
    if (!ok) return false;
    // `call` is filled only after every check has passed. It keeps the owning object with the
    // registry's names for the type and method, not the component pointer itself.
    call.target = go;
    call.component = type->name;
    call.method = m->name;
    call.arg = std::move(arg);
    return true;
}

// Leaves `make` empty, which makes the converter direct: it writes straight into the field and
// gets a null `out` in the dry run. The lambda holds the bare `type` pointer, so the TypeInfo has
// to outlive the table entry.
FieldConverter RefConverter(const TypeInfo* type, bool list) {
    FieldConverter c;
    c.typeName = list ? "list of references to " + type->name : "reference to " + type->name;
    c.read = [type, list](const Json& j, void* out, FieldContext& ctx) {
        if (!list) {
            Component* target = nullptr;
            if (!ctx.ResolveComponent(j, *type, target)) return false;
            // setRef does the write because the field's static type, Ref<T> for some component T,
            // is not known here.
            if (out) type->setRef(out, target);
            return true;
        }
        if (!j.is_array()) return Fail(ctx, "an array of object paths", j);
        // All targets are gathered before the field is touched, so one bad path leaves the list as
        // it was.
        std::vector<Component*> targets(j.size(), nullptr);
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.Push(i);
            bool ok = ctx.ResolveComponent(j[i], *type, targets[i]);
            ctx.Pop();
            if (!ok) return false;
        }
        if (out) type->setRefList(out, targets);
        return true;
    };
    return c;
}

// Also direct, with no `make`. Reading takes a registered name or a registered number; the
// EnumInfo pointer is captured and has to outlive the entry.
FieldConverter EnumConverter(const EnumInfo* e) {
    FieldConverter c;
    c.typeName = "enum " + e->name;
    c.read = [e](const Json& j, void* out, FieldContext& ctx) {
        // Builds the comma-separated list of names for an error message, so the cost is paid only
        // on failure.
        auto names = [e] {
            std::string s;
            for (auto& [n, v] : e->values) s += (s.empty() ? "" : ", ") + n;
            return s;
        };
        int value = 0;
        bool found = false;
        if (j.is_string()) {
            for (auto& [n, v] : e->values)
                if (n == j.get<std::string>()) value = v, found = true;
            if (!found) {
                ctx.Fail("unknown " + e->name + " value '" + j.get<std::string>() + "' (one of " + names() + ")");
                return false;
            }
        } else if (j.is_number_integer() || j.is_number_unsigned()) {
            // The number must match a registered value, so combined flags without an entry of
            // their own are refused. A number written as 2.0 does not reach this branch, because
            // the library classes it as a float.
            if (!ReadInteger(j, value, ctx, "an enum value")) return false;
            for (auto& [n, v] : e->values)
                if (v == value) found = true;
            if (!found) {
                ctx.Fail(std::to_string(value) + " is not a " + e->name + " value (one of " + names() + ")");
                return false;
            }
        } else {
            return Fail(ctx, "a " + e->name + " name or number", j);
        }
        if (out) e->set(out, value);
        return true;
    };
    c.write = [e](const void* p) {
        int v = e->get(p);
        // When two names share a value, the first in the registered order is the one written.
        for (auto& [n, val] : e->values)
            if (val == v) return Json(n);
        return Json(v);
    };
    return c;
}

// Runs inside call_once, so nothing here may call Find, which would enter the same once_flag
// again. Register also adds the std::vector form of each type except bool; the entries passed
// straight to Add get no such companion.
void RegisterBuiltIns() {
    FieldConverters::Register<float>("float", ReadFloat, [](const float& v) { return Json(v); });
    FieldConverters::Register<double>(
        "double",
        [](const Json& j, double& out, FieldContext& ctx) {
            if (!j.is_number()) return Fail(ctx, "a number", j);
            out = j.get<double>();
            return true;
        },
        [](const double& v) { return Json(v); });
    FieldConverters::Register<int>(
        "int", [](const Json& j, int& out, FieldContext& ctx) { return ReadInteger(j, out, ctx, "an integer"); },
        [](const int& v) { return Json(v); });
    FieldConverters::Register<int64_t>(
        "int64", [](const Json& j, int64_t& out, FieldContext& ctx) { return ReadInteger(j, out, ctx, "an integer"); },
        [](const int64_t& v) { return Json(v); });
    FieldConverters::Register<uint32_t>(
        "uint32",
        [](const Json& j, uint32_t& out, FieldContext& ctx) {
            return ReadInteger(j, out, ctx, "a non-negative integer");
        },
        [](const uint32_t& v) { return Json(v); });
    FieldConverters::Register<bool>(
        "bool",
        [](const Json& j, bool& out, FieldContext& ctx) {
            if (!j.is_boolean()) return Fail(ctx, "a boolean", j);
            out = j.get<bool>();
            return true;
        },
        [](const bool& v) { return Json(v); });
    FieldConverters::Register<std::string>(
        "string",
        [](const Json& j, std::string& out, FieldContext& ctx) {
            if (!j.is_string()) return Fail(ctx, "a string", j);
            out = j.get<std::string>();
            return true;
        },
        [](const std::string& v) { return Json(v); });
    FieldConverters::Register<Vec2>(
        "Vec2",
        [](const Json& j, Vec2& out, FieldContext& ctx) {
            float f[2] = {0, 0};
            if (!ReadFloats(j, f, 2, 2, "xy", ctx, "[x, y]")) return false;
            out = {f[0], f[1]};
            return true;
        },
        [](const Vec2& v) {
            return Json::array({v.x, v.y});
        });
    FieldConverters::Register<Vec3>(
        "Vec3",
        [](const Json& j, Vec3& out, FieldContext& ctx) {
            // Two numbers are enough, with z left at 0: [1, 2] becomes (1, 2, 0).
            float f[3] = {0, 0, 0};
            if (!ReadFloats(j, f, 2, 3, "xyz", ctx, "[x, y] or [x, y, z]")) return false;
            out = {f[0], f[1], f[2]};
            return true;
        },
        [](const Vec3& v) {
            return Json::array({v.x, v.y, v.z});
        });
    FieldConverters::Register<Quat>(
        "Quat",
        [](const Json& j, Quat& out, FieldContext& ctx) {
            // A number turns about z; three numbers are euler degrees; four are x, y, z, w.
            if (j.is_number()) {
                float z = 0;
                if (!ReadFloat(j, z, ctx)) return false;
                out = Quat::Euler(0, 0, z);
                return true;
            }
            // w starts at 1 for an object that leaves it out. An object is read as quaternion
            // components even with only x, y and z; just a three-element array means degrees.
            float f[4] = {0, 0, 0, 1};
            if (!ReadFloats(j, f, 3, 4, "xyzw", ctx, "degrees about z, [x, y, z] degrees or [x, y, z, w]"))
                return false;
            // Four components are normalised, so hand-written values need not have unit length:
            // [0, 0, 2, 2] becomes about (0, 0, 0.707, 0.707).
            out = j.is_array() && j.size() == 3 ? Quat::Euler(f[0], f[1], f[2])
                                                : Quat{f[0], f[1], f[2], f[3]}.Normalized();
            return true;
        },
        [](const Quat& q) {
            // All four components are written, so reading the array back cannot take the
            // three-number euler path.
            return Json::array({q.x, q.y, q.z, q.w});
        });
    FieldConverters::Register<Color>(
        "Color",
        [](const Json& j, Color& out, FieldContext& ctx) {
            if (j.is_string()) {
                if (!Color::FromHex(j.get<std::string>().c_str(), out))
                    return Fail(ctx, "a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
                return true;
            }
            // Alpha defaults to 1, so [1, 0, 0] is opaque red.
            float f[4] = {1, 1, 1, 1};
            if (!ReadFloats(j, f, 3, 4, "rgba", ctx, "\"#rrggbb\", [r, g, b] or [r, g, b, a]")) return false;
            out = {f[0], f[1], f[2], f[3]};
            return true;
        },
        [](const Color& c) { return Json(HexOf(c)); });
    FieldConverters::Register<LayerMask>(
        "LayerMask",
        [](const Json& j, LayerMask& out, FieldContext& ctx) {
            if (j.is_array()) {
                // The mask is gathered in a local, so an unknown layer in the middle of the array
                // leaves `out` unchanged.
                LayerMask m{};
                for (size_t i = 0; i < j.size(); ++i) {
                    int layer = 0;
                    ctx.Push(i);
                    bool ok = ReadLayer(j[i], layer, ctx);
                    ctx.Pop();
                    if (!ok) return false;
                    m.value |= LayerMask::Of(layer).value;
                }
                out = m;
                return true;
            }
            if (j.is_string()) {
                int layer = 0;
                if (!ReadLayer(j, layer, ctx)) return false;
                out = LayerMask::Of(layer);
                return true;
            }
            return ReadInteger(j, out.value, ctx, "an array of layer names or a mask number");
        },
        [](const LayerMask& m) {
            Json arr = Json::array();
            for (int i = 0; i < Layers::kCount; ++i)
                if (m.Contains(i)) arr.push_back(LayerName(i));
            return arr;
        });

    // Added by hand because Register would supply a `make`, and a reference has to be resolved
    // into the field itself against the live objects of each instance.
    FieldConverter go;
    go.typeName = "reference to GameObject";
    go.read = [](const Json& j, void* out, FieldContext& ctx) {
        GameObject* target = nullptr;
        if (!ctx.ResolveObject(j, target)) return false;
        if (out) *static_cast<Ref<GameObject>*>(out) = target;
        return true;
    };
    FieldConverters::Add(typeid(Ref<GameObject>), go);
    FieldConverter goList;
    goList.typeName = "list of references to GameObject";
    goList.read = [](const Json& j, void* out, FieldContext& ctx) {
        if (!j.is_array()) return Fail(ctx, "an array of object paths", j);
        // Filled on the side and moved in at the end, so a failing element leaves the field's list
        // alone.
        std::vector<Ref<GameObject>> list(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            GameObject* target = nullptr;
            ctx.Push(i);
            bool ok = ctx.ResolveObject(j[i], target);
            ctx.Pop();
            if (!ok) return false;
            list[i] = target;
        }
        if (out) *static_cast<std::vector<Ref<GameObject>>*>(out) = std::move(list);
        return true;
    };
    FieldConverters::Add(typeid(std::vector<Ref<GameObject>>), goList);

    // Direct as well, since the calls hold object references. With a null `out`, the dry run still
    // checks each target, component, method and argument.
    FieldConverter calls;
    calls.typeName = "callback list";
    calls.read = [](const Json& j, void* out, FieldContext& ctx) {
        if (!j.is_array()) return Fail(ctx, "an array of calls", j);
        CallbackList list;
        for (size_t i = 0; i < j.size(); ++i) {
            AuthoredCall call;
            ctx.Push(i);
            bool ok = ReadAuthoredCall(j[i], call, ctx);
            ctx.Pop();
            if (!ok) return false;
            list.Add(std::move(call));
        }
        // The field is assigned as a whole: the authored calls replace what it held and are not
        // appended to it.
        if (out) *static_cast<CallbackList*>(out) = std::move(list);
        return true;
    };
    FieldConverters::Add(typeid(CallbackList), calls);
}

void EnsureBuiltIns() {
    static std::once_flag once;
    std::call_once(once, RegisterBuiltIns);
}

}  // namespace

// Registering a type again replaces its converter in the same entry, so a pointer from an earlier
// Find then refers to the new one. The built-ins come in through here on the first Find and
// replace an entry added earlier for the same type.
void FieldConverters::Add(std::type_index type, FieldConverter converter) {
    std::lock_guard lock(Mutex());
    Table()[type] = std::move(converter);
}

const FieldConverter* FieldConverters::Find(std::type_index type) {
    // Called before the lock is taken. Otherwise a thread could hold the mutex while waiting for
    // the registration, which itself needs the mutex in Add.
    EnsureBuiltIns();
    std::lock_guard lock(Mutex());
    auto& t = Table();
    // Handing out the address is sound because unordered_map does not move its elements when it
    // grows, and nothing erases entries from this table.
    if (auto it = t.find(type); it != t.end()) return &it->second;
    // Types that need no registration of their own; remembered once found.
    if (const TypeInfo* info = TypeRegistry::FindByRefType(type)) {
        // The lookup matches both Ref<T> and its vector form, so the type is compared again to
        // tell which one was asked for.
        bool list = info->refListType == type;
        return &(t[type] = RefConverter(info, list));
    }
    if (const EnumInfo* e = TypeRegistry::FindEnum(type)) return &(t[type] = EnumConverter(e));
    // A miss is not remembered, so a type registered later is found by the next call.
    return nullptr;
}

// A converter may return false without a message, and a general one is supplied here. One that
// returns true after calling Fail still counts as failed. Since the context keeps its first
// problem, a context that has already failed makes each further Read return false.
bool FieldConverters::Read(const FieldConverter& conv, const Json& j, void* out, FieldContext& ctx) {
    bool ok = conv.read(j, out, ctx);
    if (!ok && !ctx.Failed()) ctx.Fail("expected " + conv.typeName + ", got " + FieldContext::KindOf(j));
    return ok && !ctx.Failed();
}

// Does not trigger the built-in registration, so before the first Find a built-in type is normally
// named by the demangler instead of by its registered name.
std::string FieldConverters::DisplayName(std::type_index type) {
    std::lock_guard lock(Mutex());
    auto& t = Table();
    if (auto it = t.find(type); it != t.end()) return it->second.typeName;
    int status = 0;
    // The demangler allocates the buffer with malloc and leaves it to the caller, so the text is
    // copied into `out` before the free. On failure the pointer is null, the raw type name is used
    // and free does nothing.
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : type.name();
    std::free(plain);
    return out;
}

}  // namespace engine
