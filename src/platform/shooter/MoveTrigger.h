#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/TriggerListener.h"

namespace platform {

class NPCAgent;
class Transform;

// A volume, on an object with a trigger collider, that sends one NPC somewhere when the player
// walks in: an ordered move (it runs there), and once it has arrived (closer than its arrival
// distance) it turns to face the player, as a companion does at an order. Fires once unless
// told to fire on every entry.
class MoveTrigger final : public Component, public TriggerListener {
public:
    Ref<NPCAgent> npc;
    Ref<Transform> destination;
    bool everyEntry = false;
    // The turn on arrival: its rotation speed and how long it may take.
    float turnSpeed = 10;
    float turnSeconds = 2;

    bool Fired() const { return fired_; }

    void OnTriggerEnter(Collider& other) override;
    void Update() override;

private:
    bool fired_ = false;
    bool travelling_ = false;
};

}  // namespace platform
