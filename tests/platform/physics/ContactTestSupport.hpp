#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Collision2D.hpp"
#include "platform/physics/ContactSystem.hpp"
#include "support/SceneFixture.hpp"

// Writes "receiver:kind:other" into a shared journal for every begin contact, and
// runs an optional action with the other object (to misbehave inside a handler).
class ContactRecorder : public Component {
public:
    explicit ContactRecorder(std::vector<std::string>& journal) : journal(&journal) {}

    void OnCollisionEnter2D(const Collision2D& collision) override {
        lastCollision = collision;
        Note("collision", *collision.gameObject);
    }
    void OnTriggerEnter2D(Collider2D& other) override { Note("trigger", other.GetGameObject()); }

    std::function<void(GameObject& other)> onContact;
    Collision2D lastCollision;

private:
    void Note(const char* kind, GameObject& other) {
        journal->push_back(Name() + ":" + kind + ":" + other.Name());
        if (onContact) onContact(other);
    }
    std::vector<std::string>* journal;
};

class ContactFixture : public SceneFixture {
protected:
    // An object at (x, y) with a 1 x 1 box collider and a recorder.
    GameObject* Body(const std::string& name, float x, float y = 0.0f, Transform* parent = nullptr) {
        GameObject* object = Create(name, parent);
        object->GetTransform().SetLocalPosition({x, y, 0.0f});
        object->AddComponent<Collider2D>();
        object->AddComponent<ContactRecorder>(journal);
        return object;
    }
    static void MoveTo(GameObject* object, float x, float y = 0.0f) {
        object->GetTransform().SetLocalPosition({x, y, 0.0f});
    }
    // The journal since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }

    std::vector<std::string> journal;
};
