/*
 * Keeps a list of layout-driving components, one list per thread, so a layout pass can be skipped
 * when none is in force under a root. Add and Remove for a component have to run on the same
 * thread, and Remove must come before it dies because the list holds bare pointers.
 */
#include "engine/ui/internal/LayoutDrivers.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<Component*>& Live() {
    thread_local std::vector<Component*> list;
    return list;
}
}  // namespace

void LayoutDrivers::Add(Component& c) { Live().push_back(&c); }

void LayoutDrivers::Remove(Component& c) {
    auto& list = Live();
    if (auto it = std::find(list.begin(), list.end(), &c); it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}

bool LayoutDrivers::AnyActiveUnder(const Transform& root) {
    for (Component* c : Live()) {
        if (!c->Owner() || !c->Enabled() || c->IsDestroying()) continue;
        for (const Transform* t = &c->transform(); t; t = t->Parent()) {
            // An inactive object on the way up, the root included, rules the component out.
            if (!t->gameObject().ActiveSelf()) break;
            if (t == &root) return true;
        }
    }
    return false;
}

}  // namespace engine
