/*
 * Compiles a prefab document into a flat list of nodes and builds live object trees from that
 * list. PrefabBuilder first creates the nodes, then indexes their paths, then compiles field
 * values, so a reference may name an object declared later. A nested prefab is loaded through
 * Resources and its compiled nodes and path scopes are copied in with shifted indexes. Values
 * without references are converted once, at load; the others keep their JSON and are converted
 * again for each instance. Build creates the tree inactive, applies the fields and activates the
 * root last.
 */
#include "engine/assets/Prefab.h"

#include <algorithm>

#include "engine/assets/PrefabProperties.h"
#include "engine/assets/Resources.h"
#include "engine/assets/internal/JsonAsset.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// Counted within one document, with the root at depth 0: level 128 still builds and level 129
// fails. A nested prefab has its own builder and starts again at 0.
constexpr int kMaxDepth = 128;

// Prefabs being loaded on this thread, outermost first, to catch nesting cycles.
std::vector<std::string>& LoadStack() {
    thread_local std::vector<std::string> stack;
    return stack;
}

// Tied to a scope so that the name is popped on failing returns too; a name left behind would make
// the next load of that prefab look like a cycle. A copy would pop twice, hence no copying.
struct StackEntry {
    explicit StackEntry(const std::string& name) { LoadStack().push_back(name); }
    ~StackEntry() { LoadStack().pop_back(); }
    StackEntry(const StackEntry&) = delete;
    StackEntry& operator=(const StackEntry&) = delete;
};

// rfind with position 0 is a prefix test: "// note" is a comment, "a//b" is not. The word
// "comment" must match whole.
bool IsComment(const std::string& key) { return key == "comment" || key.rfind("//", 0) == 0; }

}  // namespace

// An empty pointer stands for the document as a whole, as when the text does not parse, and prints
// as "/".
std::string PrefabError::Message() const {
    return file + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + what;
}

// Turns a document into nodes; one builder per prefab file.
class PrefabBuilder : public ReferenceResolver {
public:
    PrefabBuilder(Prefab& p, std::string file) : p_(p), file_(std::move(file)) {}

    // This file's scope is pushed first so that it has index 0, ahead of those AppendNested adds.
    // The three steps depend on each other: IndexPaths needs every node and CompileFields needs
    // the paths. The chain stops at the first failure, so CompileFields, which replaces ctx_,
    // cannot wipe an earlier error. `doc` must stay alive throughout, because pending_ points into
    // it.
    bool Run(const Json& doc, PrefabError* error) {
        Prefab::Scope own;
        own.file = file_;
        p_.scopes_.push_back(own);
        bool ok = BuildNode(doc, -1, 0) && IndexPaths(0) && CompileFields();
        if (!ok && error) *error = PrefabError{file_, ctx_.ErrorPointer(), ctx_.ErrorWhat()};
        return ok;
    }

    // ReferenceResolver over scope 0 (this file) for the dry run.
    int FindNode(const std::string& path, std::string& error) const override { return Find(p_, scope_, path, error); }
    // A node without a transformType will be built with a plain Transform, so that type is looked
    // up in its place. Base types match too, through IsA.
    bool NodeHas(int node, const TypeInfo& type) const override {
        const Prefab::Node& n = p_.nodes_[static_cast<size_t>(node)];
        if (n.transformType
                ? n.transformType->IsA(type)
                : (TypeRegistry::Find(typeid(Transform)) && TypeRegistry::Find(typeid(Transform))->IsA(type)))
            return true;
        for (auto& c : n.components)
            if (c.type->IsA(type)) return true;
        return false;
    }
    // Nothing is instantiated while a prefab compiles; InstanceResolver hands out the real objects
    // later.
    GameObject* ObjectOf(int) const override { return nullptr; }

    // Looks up a path relative to the root of one scope; both "." and "" mean that root. The
    // result is an index into the whole node list: a scope with base 5 and a path stored as 2
    // gives 7. Returns -1 with a reason otherwise. Static, so that Build can hand it to
    // InstanceResolver and both passes resolve paths alike.
    static int Find(const Prefab& p, int scopeIndex, const std::string& path, std::string& error) {
        const Prefab::Scope& s = p.scopes_[static_cast<size_t>(scopeIndex)];
        std::string key = path == "." ? std::string() : path;
        // Tested before the lookup, because `paths` still holds the first object of an ambiguous
        // path and would quietly return it.
        if (std::find(s.ambiguous.begin(), s.ambiguous.end(), key) != s.ambiguous.end()) {
            error = "path '" + path + "' names more than one object";
            return -1;
        }
        auto it = s.paths.find(key);
        if (it == s.paths.end()) {
            error = "no object at path '" + path + "' in " + s.file;
            return -1;
        }
        return s.base + it->second;
    }

private:
    // Returns false so that callers can fail in one statement. They leave without the matching
    // Pop, so after a failure ctx_ is fit only for reading the error.
    bool Fail(const std::string& what) {
        ctx_.Fail(what);
        return false;
    }

    // Applies name/tag/layer/active of `j` onto node `n`.
    bool ReadHeader(const Json& j, Prefab::Node& n) {
        // Each header member is optional, and an absent one leaves the node's value alone. A null
        // is not the same as absent: it fails the type check.
        if (auto it = j.find("name"); it != j.end()) {
            ctx_.Push("name");
            if (!it->is_string()) return Fail(std::string("expected a string, got ") + FieldContext::KindOf(*it));
            n.name = it->get<std::string>();
            ctx_.Pop();
        }
        if (auto it = j.find("tag"); it != j.end()) {
            ctx_.Push("tag");
            if (!it->is_string()) return Fail(std::string("expected a string, got ") + FieldContext::KindOf(*it));
            n.tag = it->get<std::string>();
            ctx_.Pop();
        }
        if (auto it = j.find("layer"); it != j.end()) {
            ctx_.Push("layer");
            if (it->is_string()) {
                n.layer = Layers::NameToLayer(it->get<std::string>());
                if (n.layer < 0) return Fail("unknown layer '" + it->get<std::string>() + "'");
            } else if (it->is_number_integer() || it->is_number_unsigned()) {
                int64_t v = it->get<int64_t>();
                // Compared as int64_t before narrowing, since 4294967296 cast straight to a 32-bit
                // int would become 0 and pass. Unsigned values above the int64_t range turn
                // negative in the conversion and are refused here as well.
                if (v < 0 || v >= Layers::kCount) return Fail("layer " + it->dump() + " is outside 0..31");
                n.layer = static_cast<int>(v);
            } else {
                return Fail(std::string("expected a layer name or number, got ") + FieldContext::KindOf(*it));
            }
            ctx_.Pop();
        }
        if (auto it = j.find("active"); it != j.end()) {
            ctx_.Push("active");
            if (!it->is_boolean()) return Fail(std::string("expected a boolean, got ") + FieldContext::KindOf(*it));
            n.active = it->get<bool>();
            ctx_.Pop();
        }
        return true;
    }

    // Reads only the transform type and the pose. Other members are passed over without an error,
    // because CompileFields treats them as fields of the transform type and rejects the unknown
    // ones there.
    bool ReadPose(const Json& t, Prefab::Node& n, bool nested) {
        if (!t.is_object()) return Fail(std::string("expected an object, got ") + FieldContext::KindOf(t));
        for (auto it = t.begin(); it != t.end(); ++it) {
            const std::string& k = it.key();
            ctx_.Push(k);
            if (k == "type") {
                // The copied root carries transform fields already compiled against the nested
                // prefab's own type, so the type cannot change underneath them.
                if (nested) return Fail("the transform type of a nested prefab comes from that prefab");
                if (!it->is_string())
                    return Fail(std::string("expected a type name, got ") + FieldContext::KindOf(*it));
                const TypeInfo* tt = TypeRegistry::Find(it->get<std::string>());
                const TypeInfo* base = TypeRegistry::Find(typeid(Transform));
                if (!tt) return Fail("unknown transform type '" + it->get<std::string>() + "'");
                // Being derived from Transform is not enough: Build creates the object through
                // createWithTransform, so the type must supply it.
                if (!base || !tt->IsA(*base) || !tt->createWithTransform)
                    return Fail("'" + it->get<std::string>() +
                                "' is not a Transform type that objects can be built with");
                n.transformType = tt;
            } else if (k == "position") {
                if (!FieldConverters::Read(*FieldConverters::Find(typeid(Vec3)), *it, &n.position, ctx_)) return false;
            } else if (k == "rotation") {
                if (!FieldConverters::Read(*FieldConverters::Find(typeid(Quat)), *it, &n.rotation, ctx_)) return false;
            } else if (k == "scale") {
                // A single number scales evenly: 2 becomes (2, 2, 2).
                if (it->is_number()) {
                    float s = it->get<float>();
                    n.scale = {s, s, s};
                } else {
                    bool two = it->is_array() && it->size() == 2;
                    if (!FieldConverters::Read(*FieldConverters::Find(typeid(Vec3)), *it, &n.scale, ctx_)) return false;
                    // A two-element scale is a flat one: [2, 3] ends as (2, 3, 1), whatever z the
                    // node held before.
                    if (two) n.scale.z = 1;
                }
            }
            ctx_.Pop();
        }
        return true;
    }

    // Appends the node and then its children, so a parent sits before its descendants in nodes_;
    // IndexPaths and Build both rely on that. For example, at index 1 a reference to a three-node
    // prefab takes 1 to 3, and a child listed beside it becomes node 4 with parent 1.
    bool BuildNode(const Json& j, int parent, int depth) {
        if (depth > kMaxDepth) return Fail("objects nested more than " + std::to_string(kMaxDepth) + " deep");
        if (!j.is_object()) return Fail(std::string("expected an object, got ") + FieldContext::KindOf(j));
        static const char* kKeys[] = {"name",      "tag",        "layer",    "active",
                                      "transform", "components", "children", "prefab"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = IsComment(it.key());
            for (const char* k : kKeys) known = known || it.key() == k;
            // Unknown members are errors, so a misspelt "childern" is reported instead of silently
            // dropping a subtree.
            if (!known) {
                ctx_.Push(it.key());
                return Fail("unknown member '" + it.key() +
                            "' (an object has name, tag, layer, active, transform, components, children or prefab)");
            }
        }
        // Taken before anything is appended, so it names the new node or, for a nested prefab, the
        // root of the copied tree.
        int index = static_cast<int>(p_.nodes_.size());
        auto nestedIt = j.find("prefab");
        if (nestedIt != j.end()) {
            ctx_.Push("prefab");
            if (!AppendNested(*nestedIt, parent)) return false;
            ctx_.Pop();
        } else {
            Prefab::Node n;
            n.parent = parent;
            p_.nodes_.push_back(std::move(n));
        }
        // For a nested prefab this starts from the copied root, so name, tag, layer, active and
        // pose written here override that root one by one and the rest is kept.
        Prefab::Node header = p_.nodes_[static_cast<size_t>(index)];
        if (!ReadHeader(j, header)) return false;
        if (auto it = j.find("transform"); it != j.end()) {
            ctx_.Push("transform");
            if (!ReadPose(*it, header, nestedIt != j.end())) return false;
            ctx_.Pop();
        }
        // Must be stored before the components are read: DeclareComponent appends to the node in
        // the list, and storing this copy afterwards would drop what it added.
        p_.nodes_[static_cast<size_t>(index)] = std::move(header);
        // Fields are compiled once every node exists, so references can point anywhere.
        pending_.push_back({index, &j, ctx_.Pointer()});
        if (auto it = j.find("components"); it != j.end()) {
            ctx_.Push("components");
            if (!it->is_array()) return Fail(std::string("expected an array, got ") + FieldContext::KindOf(*it));
            for (size_t i = 0; i < it->size(); ++i) {
                ctx_.Push(i);
                if (!DeclareComponent((*it)[i], index)) return false;
                ctx_.Pop();
            }
            ctx_.Pop();
        }
        if (auto it = j.find("children"); it != j.end()) {
            ctx_.Push("children");
            if (!it->is_array()) return Fail(std::string("expected an array, got ") + FieldContext::KindOf(*it));
            for (size_t i = 0; i < it->size(); ++i) {
                ctx_.Push(i);
                if (!BuildNode((*it)[i], index, depth + 1)) return false;
                ctx_.Pop();
            }
            ctx_.Pop();
        }
        return true;
    }

    // Records type and enabled state, and checks only that "fields" is an object; CompileFields
    // converts the values later. Exactly one spec is appended per array item, in order, which
    // CompileFields needs to match items with specs.
    bool DeclareComponent(const Json& c, int node) {
        if (!c.is_object()) return Fail(std::string("expected a component object, got ") + FieldContext::KindOf(c));
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields" && !IsComment(it.key())) {
                ctx_.Push(it.key());
                return Fail("unknown member '" + it.key() + "' (a component has type, enabled and fields)");
            }
        }
        auto t = c.find("type");
        if (t == c.end()) return Fail("a component needs a \"type\"");
        ctx_.Push("type");
        if (!t->is_string()) return Fail(std::string("expected a type name, got ") + FieldContext::KindOf(*t));
        const TypeInfo* type = TypeRegistry::Find(t->get<std::string>());
        if (!type) return Fail("unknown component type '" + t->get<std::string>() + "'");
        // A type without `add` cannot be attached by Build. Transform types get their own message,
        // as they belong under "transform" and not in the components list.
        if (!type->add) {
            const TypeInfo* tr = TypeRegistry::Find(typeid(Transform));
            if (tr && type->IsA(*tr))
                return Fail("'" + type->name + "' is a transform: set it with \"transform\": {\"type\": ...}");
            return Fail("component type '" + type->name + "' cannot be added (it is abstract)");
        }
        ctx_.Pop();
        Prefab::ComponentSpec desc;
        desc.type = type;
        // Taken after "type" is popped, so it names the whole component; Build reports it when the
        // component cannot be added.
        desc.pointer = ctx_.Pointer();
        if (auto e = c.find("enabled"); e != c.end()) {
            ctx_.Push("enabled");
            if (!e->is_boolean()) return Fail(std::string("expected a boolean, got ") + FieldContext::KindOf(*e));
            desc.enabled = e->get<bool>();
            ctx_.Pop();
        }
        if (auto f = c.find("fields"); f != c.end() && !f->is_object()) {
            ctx_.Push("fields");
            return Fail(std::string("expected an object of fields, got ") + FieldContext::KindOf(*f));
        }
        p_.nodes_[static_cast<size_t>(node)].components.push_back(std::move(desc));
        return true;
    }

    bool AppendNested(const Json& ref, int parent) {
        if (!ref.is_string())
            return Fail(std::string("expected a prefab resource path, got ") + FieldContext::KindOf(ref));
        std::string path = ref.get<std::string>();
        auto& stack = LoadStack();
        // Must come before Resources::Load, which would otherwise load the same prefabs over and
        // over without end. The chain starts at the first repeat: with a, b and c loading, a
        // reference to b reads "b -> c -> b".
        if (std::find(stack.begin(), stack.end(), path) != stack.end()) {
            std::string chain;
            bool on = false;
            for (auto& s : stack) {
                on = on || s == path;
                if (on) chain += s + " -> ";
            }
            return Fail("nested prefab cycle: " + chain + path);
        }
        std::string why;
        auto nested = Resources::Load<Prefab>(path, why);
        if (!nested) return Fail("nested prefab '" + path + "' did not load: " + why);
        // Both offsets are read before anything is appended, as they are the positions the first
        // copied node and scope will get.
        int offset = static_cast<int>(p_.nodes_.size());
        int scopeOffset = static_cast<int>(p_.scopes_.size());
        for (const Prefab::Node& n : nested->nodes_) {
            Prefab::Node copy = n;
            // The nested root takes the parent given here; other parents shift with their nodes.
            // With offset 5, a node whose parent was 1 now points at 6.
            copy.parent = n.parent < 0 ? parent : n.parent + offset;
            copy.scope = n.scope + scopeOffset;
            // A field set keeps the scope of the file that wrote it, so its references go on
            // resolving among that file's objects after the copy.
            for (auto& fs : copy.transformFields) fs.scope += scopeOffset;
            for (auto& c : copy.components)
                for (auto& fs : c.fields) fs.scope += scopeOffset;
            p_.nodes_.push_back(std::move(copy));
        }
        for (const Prefab::Scope& s : nested->scopes_) {
            Prefab::Scope copy = s;
            // Only the base moves. The stored paths count from the scope's own root and stay
            // valid, even if the outer file renames that root.
            copy.base = s.base + offset;
            p_.scopes_.push_back(std::move(copy));
        }
        p_.nested_.push_back(path);
        // The nested prefab's list already includes everything below it, so one level of copying
        // is enough. A prefab used twice is listed twice.
        for (auto& deeper : nested->nested_) p_.nested_.push_back(deeper);
        return true;
    }

    // Paths of every node below the scope's root, relative to it.
    bool IndexPaths(int scopeIndex) {
        Prefab::Scope& s = p_.scopes_[static_cast<size_t>(scopeIndex)];
        // Runs to the end of the node list, so this file can also address objects inside the
        // prefabs it nests.
        s.count = static_cast<int>(p_.nodes_.size()) - s.base;
        // Full path of each node by its index in the scope. Filled front to back, which works
        // because a parent's entry is written before its children need it.
        std::vector<std::string> rel(static_cast<size_t>(s.count));
        s.paths[""] = 0;
        for (int i = 1; i < s.count; ++i) {
            const Prefab::Node& n = p_.nodes_[static_cast<size_t>(s.base + i)];
            int parentRel = n.parent - s.base;
            // The root's own name is not part of any path: under root Menu, a Title inside Panel
            // is "Panel/Title".
            std::string path = parentRel == 0 ? n.name : rel[static_cast<size_t>(parentRel)] + "/" + n.name;
            rel[static_cast<size_t>(i)] = path;
            // Objects may share a path; that alone is no error. The path is marked ambiguous and
            // Find refuses it only when a reference uses it.
            if (!s.paths.emplace(path, i).second) s.ambiguous.push_back(path);
        }
        return true;
    }

    bool CompileField(const TypeInfo& type, const std::string& name, const Json& value,
                      std::vector<Prefab::FieldSet>& out) {
        Prefab::FieldSet fs;
        fs.name = name;
        fs.pointer = ctx_.Pointer();
        std::type_index vt = typeid(void);
        // A real field wins over a property of the same name. Exactly one of fs.field and
        // fs.property is set from here on, and Build chooses between address and setter by that.
        if ((fs.field = type.FindField(name))) {
            vt = fs.field->type;
        } else if ((fs.property = PrefabProperties::Find(type, name))) {
            vt = fs.property->valueType;
        } else {
            return Fail(type.name + " has no field '" + name + "'");
        }
        fs.conv = FieldConverters::Find(vt);
        if (!fs.conv)
            return Fail("field '" + name + "' of " + type.name + " has type " + FieldConverters::DisplayName(vt) +
                        ", which prefabs cannot set (register a converter for it)");
        // A Direct converter writes straight to an address and has no temporary value, while a
        // property offers only a setter, so the two cannot be combined.
        if (fs.property && fs.conv->Direct())
            return Fail("property '" + name + "' of " + type.name +
                        " takes a value prefabs can only set on a plain field");
        // Cleared for each value; otherwise one reference would make every later field count as
        // deferred.
        ctx_.ClearUsedReferences();
        std::shared_ptr<void> v = fs.conv->Direct() ? nullptr : fs.conv->make();
        // This read doubles as validation: a bad value or a broken path fails the load here and
        // not at the first instance.
        if (!FieldConverters::Read(*fs.conv, value, v.get(), ctx_)) return false;
        // References differ between instances, and Direct values need a live address, so for both
        // the JSON is kept and read again in Build. Anything else is converted this once and the
        // result is reused.
        fs.deferred = ctx_.UsedReferences() || fs.conv->Direct();
        if (fs.deferred)
            fs.json = value;
        else
            fs.value = std::move(v);
        out.push_back(std::move(fs));
        return true;
    }

    bool CompileFields() {
        // A fresh strict context, now with this builder as resolver, which is only useful once
        // IndexPaths has run.
        ctx_ = FieldContext(this, true);
        for (auto& pend : pending_) {
            Prefab::Node& n = p_.nodes_[static_cast<size_t>(pend.node)];
            // Puts back the JSON position the node had in BuildNode, so errors found in this later
            // pass still point to the right place.
            ctx_.SetPointer(pend.pointer);
            const Json& j = *pend.json;
            if (auto t = j.find("transform"); t != j.end()) {
                ctx_.Push("transform");
                const TypeInfo* tt = n.transformType ? n.transformType : TypeRegistry::Find(typeid(Transform));
                for (auto it = t->begin(); it != t->end(); ++it) {
                    const std::string& k = it.key();
                    // ReadPose has already dealt with these four.
                    if (k == "type" || k == "position" || k == "rotation" || k == "scale") continue;
                    ctx_.Push(k);
                    if (!tt) return Fail("unknown transform member '" + k + "'");
                    if (!CompileField(*tt, k, it.value(), n.transformFields)) return false;
                    ctx_.Pop();
                }
                ctx_.Pop();
            }
            auto comps = j.find("components");
            if (comps == j.end()) continue;
            // This file's components come after those a nested prefab brought.
            size_t first = n.components.size() - comps->size();
            ctx_.Push("components");
            for (size_t i = 0; i < comps->size(); ++i) {
                ctx_.Push(i);
                auto f = (*comps)[i].find("fields");
                if (f != (*comps)[i].end()) {
                    ctx_.Push("fields");
                    // If a nested prefab brought two components and this file lists three, `first`
                    // is 5 - 3 = 2, so item 1 here is components[3].
                    Prefab::ComponentSpec& desc = n.components[first + i];
                    for (auto it = f->begin(); it != f->end(); ++it) {
                        ctx_.Push(it.key());
                        if (!CompileField(*desc.type, it.key(), it.value(), desc.fields)) return false;
                        ctx_.Pop();
                    }
                    ctx_.Pop();
                }
                ctx_.Pop();
            }
            ctx_.Pop();
        }
        return true;
    }

    struct Pending {
        // An index, since pointers into nodes_ would break as the list grows.
        int node;
        // Borrowed from the document given to Run.
        const Json* json;
        std::string pointer;
    };
    Prefab& p_;
    std::string file_;
    // Scope 0 is this file, the one whose paths its fields may use.
    int scope_ = 0;
    FieldContext ctx_;
    std::vector<Pending> pending_;
};

namespace {

// Live references of one instance, for fields converted again per instance.
class InstanceResolver : public ReferenceResolver {
public:
    // Keeps references to the prefab and the object list, so it must not outlive the Build call
    // that made them.
    InstanceResolver(const Prefab& p, int scope, const std::vector<GameObject*>& objects,
                     int (*find)(const Prefab&, int, const std::string&, std::string&))
        : p_(p), scope_(scope), objects_(objects), find_(find) {}
    int FindNode(const std::string& path, std::string& error) const override { return find_(p_, scope_, path, error); }
    // CompileField has already read the same JSON against the prefab's nodes, so types are not
    // looked at again here.
    bool NodeHas(int, const TypeInfo&) const override { return true; }
    // objects_ runs parallel to the prefab's nodes, so an index from Find fits directly.
    GameObject* ObjectOf(int node) const override { return objects_[static_cast<size_t>(node)]; }

private:
    const Prefab& p_;
    int scope_;
    const std::vector<GameObject*>& objects_;
    int (*find_)(const Prefab&, int, const std::string&, std::string&);
};

}  // namespace

std::shared_ptr<Prefab> Prefab::FromJson(const Json& doc, const std::string& name, PrefabError* error) {
    // Transform must be known for transform members and references.
    if (!TypeRegistry::Find(typeid(Transform))) RegisterCoreTypes();
    auto p = std::shared_ptr<Prefab>(new Prefab());
    p->name_ = name;
    // On the stack before the builder runs, so a prefab that nests itself is caught, and held
    // until this function returns.
    StackEntry entry(name);
    PrefabBuilder b(*p, name);
    if (!b.Run(doc, error)) return nullptr;
    // Kept only after a successful build; a failed one returns null and drops the partly filled
    // prefab.
    p->source_ = doc;
    return p;
}

std::shared_ptr<Prefab> Prefab::Parse(const std::string& text, const std::string& name, PrefabError* error) {
    Json doc;
    std::string why;
    if (!ParseJson(text, doc, why)) {
        // The pointer is empty because no document exists yet; the reason already carries the
        // position in the text.
        if (error) *error = PrefabError{name, "", why};
        return nullptr;
    }
    return FromJson(doc, name, error);
}

std::shared_ptr<Prefab> Prefab::Load(const std::string& path) { return Resources::Load<Prefab>(path); }

GameObject* Prefab::Instantiate(Transform* parent, Vec3 localPosition, Quat localRotation) const {
    return Build(parent, &localPosition, &localRotation);
}

// Null position and rotation make the root keep the pose stored in the prefab.
GameObject* Prefab::Instantiate(Transform* parent) const { return Build(parent, nullptr, nullptr); }

GameObject* Prefab::Spawn(Transform* parent, Vec3 localPosition, Quat localRotation) const {
    return Engine::Current().Pool().Spawn(*this, parent, localPosition, localRotation);
}

// Works in two passes: the first creates every object and component, the second applies fields, so
// a reference can reach an object that comes later in the list. Returns null for an empty prefab
// or when anything fails; there is no partial result.
GameObject* Prefab::Build(Transform* parent, const Vec3* position, const Quat* rotation) const {
    if (nodes_.empty()) return nullptr;
    std::vector<GameObject*> objects(nodes_.size(), nullptr);
    std::vector<std::vector<Component*>> comps(nodes_.size());
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        // The parent's object already exists, because nodes are stored parent first. Only node 0
        // attaches to the caller's parent.
        Transform* p = i == 0 ? parent : &objects[static_cast<size_t>(n.parent)]->transform();
        GameObject* go =
            n.transformType ? n.transformType->createWithTransform(n.name, p) : GameObject::Create(n.name, p);
        // Nothing may wake before the whole tree has its data.
        if (i == 0)
            go->SetActive(false);
        else if (!n.active)
            go->SetActive(false);
        if (n.tag != "Untagged") go->SetTag(n.tag);
        if (n.layer) go->SetLayer(n.layer);
        Transform& t = go->transform();
        t.SetLocalPosition(i == 0 && position ? *position : n.position);
        t.SetLocalRotation(i == 0 && rotation ? *rotation : n.rotation);
        t.SetLocalScale(n.scale);
        objects[i] = go;
        comps[i].reserve(n.components.size());
        for (const ComponentSpec& desc : n.components) {
            Component* c = desc.type->add(*go);
            if (c && !desc.enabled) c->SetEnabled(false);
            // Stored even when null, so that comps[i] stays in step with n.components; the second
            // pass reports the gap.
            comps[i].push_back(c);
        }
    }
    // Holds the first failure only. Later fields are still applied, and the tree is discarded at
    // the end.
    std::string failure;
    auto apply = [&](const FieldSet& fs, Component& target, int scope) {
        void* addr = fs.field ? fs.field->address(target) : nullptr;
        // The value was converted at load and every instance is set from that same one.
        if (!fs.deferred) {
            if (fs.field)
                fs.conv->assign(addr, fs.value.get());
            else
                fs.property->set(target, fs.value.get());
            return;
        }
        // Uses the scope of the field, not of the outer prefab, so a nested prefab's "." still
        // means its own root.
        InstanceResolver r(*this, scope, objects, &PrefabBuilder::Find);
        FieldContext ctx(&r, true);
        ctx.SetLive(true);
        std::shared_ptr<void> tmp = fs.conv->Direct() ? nullptr : fs.conv->make();
        // Without a temporary the converter writes into the object itself. That case always has an
        // address, since CompileField refuses Direct converters on properties.
        if (!FieldConverters::Read(*fs.conv, fs.json, tmp ? tmp.get() : addr, ctx)) {
            if (failure.empty()) failure = fs.pointer + ": " + ctx.ErrorWhat();
            return;
        }
        if (!tmp) return;
        if (fs.field)
            fs.conv->assign(addr, tmp.get());
        else
            fs.property->set(target, tmp.get());
    };
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        if (!n.transformFields.empty()) {
            Transform& t = objects[i]->transform();
            // A nested prefab's sets come first in the list and the outer file's after them, so
            // for a field set in both the outer value stands.
            for (const FieldSet& fs : n.transformFields) apply(fs, t, fs.scope);
            t.SetLocalScale(t.LocalScale());  // lets the transform recompute after raw field writes
        }
        for (size_t c = 0; c < n.components.size(); ++c) {
            Component* target = comps[i][c];
            if (!target) {
                if (failure.empty())
                    failure = n.components[c].pointer + ": could not add " + n.components[c].type->name;
                continue;
            }
            for (const FieldSet& fs : n.components[c].fields) apply(fs, *target, fs.scope);
        }
    }
    GameObject* root = objects[0];
    if (!failure.empty()) {
        // Never leave a half-built tree behind; nothing in it has woken yet.
        Debug::LogFault("Prefab " + name_ + ": " + failure);
        Engine* e = Engine::CurrentOrNull();
        if (e && e->InFrame())
            Object::Destroy(root);
        else
            Object::DestroyImmediate(root);
        return nullptr;
    }
    // The root was switched off at creation whatever its flag said, and this restores it once all
    // data is in place. A root marked inactive is returned inactive.
    if (nodes_[0].active) root->SetActive(true);
    return root;
}

void RegisterPrefabLoader() {
    // f.path becomes the prefab's name and so its entry on LoadStack, where AppendNested compares
    // it with the text of "prefab" members. Cycle detection needs the two to be spelled the same.
    Resources::RegisterLoader<Prefab>({".json"},
                                      [](const ResourceFile& f, std::string& err) -> std::shared_ptr<Prefab> {
                                          std::string text;
                                          if (!f.ReadText(text, err)) return nullptr;
                                          PrefabError pe;
                                          auto p = Prefab::Parse(text, f.path, &pe);
                                          if (!p) err = pe.Message();
                                          return p;
                                      });
}

}  // namespace engine
