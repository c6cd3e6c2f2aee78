/*
 * Builds scenes in a fixed order: a builder creates the object, places it at z = 0 and attaches
 * its collider, then a test calls AddBody if the object should have a body and adds a Recorder if
 * it should be heard. Recorders can share one log, so its order is the order in which callbacks
 * arrived across objects. Count and IndexOf read it back by matching whole entries exactly.
 */
#pragma once
// Small scene builders and a contact recorder shared by the physics tests and benchmarks.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

// Writes "<object>:<event>:<other object>" for every contact callback it gets.
struct Recorder : Component {
    // Not owned. The vector must outlive the callbacks; while this is null no text is written, but
    // collisions below still fills.
    std::vector<std::string>* log = nullptr;
    std::vector<Collision2D> collisions;
    void Put(const char* what, Collider2D* other) {
        if (log) log->push_back(gameObject().Name() + ":" + what + ":" + (other ? other->gameObject().Name() : "?"));
    }
    void OnTriggerEnter2D(Collider2D* other) override { Put("TriggerEnter", other); }
    void OnTriggerStay2D(Collider2D* other) override { Put("TriggerStay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Put("TriggerExit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        collisions.push_back(c);
        Put("CollisionEnter", c.collider);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Put("CollisionExit", c.collider); }
};

inline GameObject* MakeBox(const std::string& name, Vec2 pos, Vec2 size, bool trigger = false,
                           Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    // Set after parenting and in world space: a shell placed at {0, 6} under a ball at {0, 6} ends
    // with no local offset.
    go->transform().SetPosition({pos.x, pos.y, 0});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

inline GameObject* MakeCircle(const std::string& name, Vec2 pos, float radius, bool trigger = false,
                              Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition({pos.x, pos.y, 0});
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    c->SetIsTrigger(trigger);
    return go;
}

inline Rigidbody2D* AddBody(GameObject* go, RigidbodyType2D type) {
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    return rb;
}

inline size_t Count(const std::vector<std::string>& log, const std::string& entry) {
    size_t n = 0;
    for (auto& l : log) n += l == entry;
    return n;
}

// Gives the first match, or -1 when there is none. Since -1 is below every real index, an order
// check should be paired with a Count check.
inline int IndexOf(const std::vector<std::string>& log, const std::string& entry) {
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i] == entry) return static_cast<int>(i);
    return -1;
}

// A ground and `count` dynamic boxes stacked in columns above it.
inline std::vector<Rigidbody2D*> BuildPile(int count) {
    MakeBox("Ground", {0, -1}, {60, 2});
    std::vector<Rigidbody2D*> out;
    for (int i = 0; i < count; ++i) {
        // Twenty columns per row, each row shifted 0.1 to the right. Box 45 has col 5 and row 2,
        // so it starts at x = -19 + 10 + 0.2 = -8.8 and y = 0.6 + 2.2 = 2.8. Unit boxes 1.1 apart
        // leave a gap of 0.1 to fall through.
        int col = i % 20, row = i / 20;
        GameObject* go =
            MakeBox("Box" + std::to_string(i), {-19.0f + col * 2.0f + 0.1f * row, 0.6f + row * 1.1f}, {1, 1});
        out.push_back(AddBody(go, RigidbodyType2D::Dynamic));
    }
    return out;
}

}  // namespace physics_test
