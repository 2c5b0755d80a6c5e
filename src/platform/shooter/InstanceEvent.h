#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Event.h"

namespace platform {

// A multicast notification owned by one component (a hit on this NPC, this player's death),
// for the code that works beside it: effects, the enemy agent, the game's HUD additions.
// Subscribing and raising work as for the static Event. A copy of the component (a spawned
// NPC copied from its template) starts with no subscribers, so observers of the template never
// hear about its copies.
template <class... Args>
class InstanceEvent {
public:
    InstanceEvent() : event_(std::make_unique<Event<Args...>>()) {}
    InstanceEvent(const InstanceEvent&) : InstanceEvent() {}
    InstanceEvent& operator=(const InstanceEvent&) { return *this; }

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> callback) {
        return event_->Subscribe(std::move(callback));
    }
    void Raise(Args... args) { event_->Raise(args...); }
    std::size_t SubscriberCount() const { return event_->SubscriberCount(); }

private:
    std::unique_ptr<Event<Args...>> event_;
};

}  // namespace platform
