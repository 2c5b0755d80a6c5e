#pragma once

namespace platform {

class Collider;

// Implemented by components that want to know when a collider enters or leaves a trigger
// volume. The world calls the enabled listeners on the trigger's own object (with the entering
// collider) and on the entering collider's object (with the trigger): once when they start to
// overlap, once when they stop, and also when either is disabled, deactivated or destroyed
// while inside. Overlaps are checked once a frame, after the updates, for character
// controllers and moving colliders against trigger volumes.
class TriggerListener {
public:
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

protected:
    TriggerListener() = default;
    TriggerListener(const TriggerListener&) = default;
    TriggerListener& operator=(const TriggerListener&) = default;
    ~TriggerListener() = default;
};

}  // namespace platform
