/*
 * Tracks the place in a JSON document being read, keeps the first error together with that place,
 * and turns object paths found in the JSON into nodes, objects and components. Pushed keys build
 * the pointer that Fail captures, so a key has to be pushed before the failure it explains and
 * popped afterwards. Both resolvers look nodes up through refs_ and hand out real pointers only
 * when live_ is set; otherwise they check the reference and leave the result null.
 */
#include "engine/assets/FieldContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
// JSON pointer escaping: "~" and "/" inside a key.
std::string Escape(const std::string& key) {
    // One pass over the input keeps the "~" of an added "~1" from being escaped again: "a/b~c"
    // becomes "a~1b~0c".
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}
}  // namespace

void FieldContext::Fail(const std::string& what) {
    // The first failure wins, and its pointer is copied now because later pushes and pops change
    // pointer_.
    if (!error_.empty()) return;
    errorPointer_ = Pointer();
    errorWhat_ = what;
    error_ = (errorPointer_.empty() ? std::string("/") : errorPointer_) + ": " + what;
}

void FieldContext::Push(const std::string& key) { pointer_.push_back(Escape(key)); }

void FieldContext::SetPointer(const std::string& pointer) {
    pointer_.clear();
    size_t start = 1;
    // Segments are stored as they come, so the text must already be escaped, unlike a key given to
    // Push. "/a~1b/0" gives "a~1b" and "0"; the "<=" keeps the empty last segment of "/a/".
    while (start <= pointer.size() && !pointer.empty()) {
        size_t end = pointer.find('/', start);
        if (end == std::string::npos) end = pointer.size();
        pointer_.push_back(pointer.substr(start, end - start));
        start = end + 1;
    }
}

std::string FieldContext::Pointer() const {
    std::string out;
    for (auto& p : pointer_) out += "/" + p;
    return out;
}

const char* FieldContext::KindOf(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        default:
            return "an unsupported value";
    }
}

int FieldContext::FindReferencedNode(const std::string& path) {
    if (!refs_) {
        Fail("object references are not allowed here");
        return -1;
    }
    // Set before the lookup, so a path that is not found counts as well.
    usedReferences_ = true;
    std::string why;
    const int node = refs_->FindNode(path, why);
    if (node < 0) Fail(why);
    return node;
}

bool FieldContext::ResolveObject(const Json& value, GameObject*& out) {
    out = nullptr;
    if (value.is_null()) return true;
    if (!value.is_string()) {
        Fail(std::string("expected an object path (a string) or null, got ") + KindOf(value));
        return false;
    }
    const int node = FindReferencedNode(value.get<std::string>());
    if (node < 0) return false;
    // Success can leave `out` null, so callers must judge by the return value.
    if (live_) out = refs_->ObjectOf(node);
    return true;
}

bool FieldContext::ResolveComponent(const Json& value, const TypeInfo& type, Component*& out) {
    out = nullptr;
    if (value.is_null()) return true;
    const Json* path = &value;
    // A plain string asks for the field's own type; an object with "type" may narrow it to a
    // derived one, never widen it.
    const TypeInfo* want = &type;
    if (value.is_object()) {
        auto p = value.find("path");
        if (p == value.end()) {
            Fail("a component reference object needs a \"path\"");
            return false;
        }
        path = &*p;
        if (!path->is_string()) {
            // Pushed only around Fail, so the error points at the "path" member while the caller's
            // pointer stays unchanged.
            Push("path");
            Fail(std::string("expected an object path (a string), got ") + KindOf(*path));
            Pop();
            return false;
        }
        if (auto t = value.find("type"); t != value.end()) {
            const TypeInfo* named = t->is_string() ? TypeRegistry::Find(t->get<std::string>()) : nullptr;
            if (!named) {
                Push("type");
                Fail("unknown component type " + (t->is_string() ? "'" + t->get<std::string>() + "'" : t->dump()));
                Pop();
                return false;
            }
            if (!named->IsA(type)) {
                Push("type");
                Fail("component type '" + named->name + "' is not a " + type.name);
                Pop();
                return false;
            }
            want = named;
        }
    } else if (!value.is_string()) {
        Fail(std::string("expected a path to an object with a ") + type.name + ", got " + KindOf(value));
        return false;
    }
    const int node = FindReferencedNode(path->get<std::string>());
    if (node < 0) return false;
    // Checked before live_, so a missing component is reported even when no objects are handed
    // out.
    if (!refs_->NodeHas(node, *want)) {
        Fail("object '" + path->get<std::string>() + "' has no " + want->name + " component");
        return false;
    }
    if (!live_) return true;
    GameObject* go = refs_->ObjectOf(node);
    if (!go) return true;
    for (auto& c : go->Components()) {
        const TypeInfo* t = TypeRegistry::TypeOf(*c);
        // The first component in order that is or derives from the wanted type is taken; those
        // without a registered type are skipped.
        if (t && t->IsA(*want)) {
            out = c.get();
            return true;
        }
    }
    return true;
}

}  // namespace engine
