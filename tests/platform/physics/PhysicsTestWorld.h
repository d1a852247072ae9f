/*
 * Gives physics tests an engine with a world attached, helpers that put ground, boxes and triggers
 * into it, and a probe that records trigger hooks. Time advances only through frames of 0.02 s, so
 * a test can count steps exactly. The helpers return references to objects the engine holds, which
 * a destroyed object invalidates.
 */
#pragma once
// An engine with a physics world, stepped one physics step per frame, and small scene helpers.

#include "engine/Engine.h"
#include "physics/Collider2D.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody2D.h"

#include <functional>
#include <string>
#include <vector>

namespace tf::test {

struct PhysicsTestWorld {
    // Declared before the world, which is built from it and is therefore destroyed first.
    Engine engine;
    PhysicsWorld world{engine};

    /// Runs frames of exactly one physics step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            engine.Frame(0.02f);
    }
    // Adding 0.5 rounds to the nearest step, so a quotient just under 25 for half a second does
    // not lose a step to truncation.
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / 0.02f + 0.5f)); }

    SceneObject& Ground(float y = 0, float halfWidth = 50, int layer = 0) {
        SceneObject& ground = engine.CreateObject("Ground");
        ground.layer = layer;
        Collider2DDef def;
        def.shape = BoxShape2D{{2 * halfWidth, 1.0f}, 0};
        // The box is 1 m high, so moving its centre down by half puts the walkable surface at
        // exactly y.
        def.offset = {0, y - 0.5f};
        ground.AddComponent<Collider2D>(def);
        return ground;
    }

    Rigidbody2D& Box(const std::string& name, glm::vec2 at, glm::vec2 size = {1, 1},
                     Rigidbody2DDef body = {}) {
        SceneObject& object = engine.CreateObject(name);
        object.transform().localPosition = {at, 0};
        Rigidbody2D& rb = object.AddComponent<Rigidbody2D>(body);
        Collider2DDef def;
        def.shape = BoxShape2D{size, 0};
        object.AddComponent<Collider2D>(def);
        return rb;
    }

    Collider2D& Trigger(const std::string& name, glm::vec2 at, glm::vec2 size) {
        SceneObject& object = engine.CreateObject(name);
        object.transform().localPosition = {at, 0};
        Collider2DDef def;
        def.shape = BoxShape2D{size, 0};
        def.isTrigger = true;
        return object.AddComponent<Collider2D>(def);
    }
};

/// Writes every trigger hook it gets as "<own object>:<hook>:<other object>".
class TriggerProbe : public Component {
public:
    // The journal is held by reference, so several probes can share one list and their entries
    // show the order of calls between objects.
    explicit TriggerProbe(std::vector<std::string>& journal) : journal(journal) {}
    std::function<void(Collider2D& other)> onEnter;

protected:
    void OnTriggerEnter2D(Collider2D& other) override {
        // Noted before the callback, so the entry exists even if the callback destroys or switches
        // off objects.
        Note("Enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Collider2D& other) override { Note("Stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("Exit", other); }

private:
    void Note(const char* hook, Collider2D& other) {
        journal.push_back(gameObject().name() + ":" + hook + ":" + other.gameObject().name());
    }
    std::vector<std::string>& journal;
};

} // namespace tf::test
