#pragma once
// What a field converter sees besides the JSON value: where in the document it is
// (for error messages), how to report a problem, and how to reach objects of the
// prefab being built. Prefabs convert every field twice: once when the file is loaded
// (a dry run: references are checked, no object exists yet) and, for fields that hold
// references, again on each instantiation with the live objects.
#include <string>
#include <vector>

#include "engine/assets/Json.h"

namespace engine {

class Component;
class GameObject;
struct TypeInfo;

// Finds objects of the prefab by path; implemented by the prefab loader.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // The node at `path` ("." or "" for the root, "Panel/Button" below it); -1 and a
    // reason when there is none, or more than one.
    virtual int FindNode(const std::string& path, std::string& error) const = 0;
    // Whether the node carries a component of `type` (or derived); for the dry run.
    virtual bool NodeHas(int node, const TypeInfo& type) const = 0;
    // The live object of a node; null in the dry run.
    virtual GameObject* ObjectOf(int node) const = 0;
};

class FieldContext {
public:
    FieldContext() = default;
    explicit FieldContext(const ReferenceResolver* refs, bool strict = true) : refs_(refs), strict_(strict) {}

    // Records what is wrong at the current position; the first problem is kept.
    void Fail(const std::string& what);
    bool Failed() const { return !error_.empty(); }
    // "<pointer>: <what>", e.g. "/fields/speed: expected a number, got a string".
    const std::string& Error() const { return error_; }
    const std::string& ErrorPointer() const { return errorPointer_; }
    const std::string& ErrorWhat() const { return errorWhat_; }

    // Nested positions for messages: ctx.Push("items"); ...; ctx.Pop();
    void Push(const std::string& key);
    void Push(size_t index) { Push(std::to_string(index)); }
    void Pop() {
        if (!pointer_.empty()) pointer_.pop_back();
    }
    std::string Pointer() const;
    // Starts from an already escaped pointer ("/children/0").
    void SetPointer(const std::string& pointer);

    // Unknown members of a nested record are errors in prefabs, ignored in JSON records.
    bool Strict() const { return strict_; }

    // References inside the prefab. A JSON string is a path from the prefab's root;
    // null is an empty reference. In the dry run the target is checked and `out` is
    // null. False (after Fail) when the value is not a path or names nothing.
    bool ResolveObject(const Json& value, GameObject*& out);
    // The first component of `type` on the object at the path (or {"path","type"} to
    // name a derived type).
    bool ResolveComponent(const Json& value, const TypeInfo& type, Component*& out);
    bool Live() const { return live_; }
    void SetLive(bool live) { live_ = live; }
    // Set when a conversion touched a reference; such fields are converted again on
    // every instantiation.
    bool UsedReferences() const { return usedReferences_; }
    void ClearUsedReferences() { usedReferences_ = false; }

    // Human name of a JSON value's kind ("a number", "a string", ...).
    static const char* KindOf(const Json& j);

private:
    // The node a reference path names, marking the field as one that uses references;
    // negative after failing when references are not allowed or the path names nothing.
    int FindReferencedNode(const std::string& path);

    const ReferenceResolver* refs_ = nullptr;
    bool strict_ = true;
    bool live_ = false;
    bool usedReferences_ = false;
    std::vector<std::string> pointer_;
    std::string error_, errorPointer_, errorWhat_;
};

}  // namespace engine
