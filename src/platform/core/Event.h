#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

namespace detail {
class EventCoreBase {
public:
    virtual ~EventCoreBase() = default;
    // ownerGone: the subscription itself is being destroyed, so its callback may no longer be
    // called even in a raise that is under way.
    virtual void Remove(std::uint64_t id, bool ownerGone) = 0;
};
}  // namespace detail

// A subscriber's membership of an event. Owned by the subscriber: destroying or resetting it
// leaves the event, so a callback can never outlive its listener. Copying a component copies
// no memberships (a copy starts unsubscribed).
class Subscription {
public:
    Subscription() = default;
    Subscription(std::shared_ptr<detail::EventCoreBase> core, std::uint64_t id)
        : core_(std::move(core)), id_(id) {}
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription&) {
        Leave(true);
        return *this;
    }
    Subscription(Subscription&& other) noexcept : core_(std::move(other.core_)), id_(other.id_) {
        other.id_ = 0;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Leave(true);
            core_ = std::move(other.core_);
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    ~Subscription() { Leave(true); }

    // Leaves the event; a raise under way still calls this subscriber (the change takes effect
    // for the next raise).
    void Reset() { Leave(false); }
    bool Subscribed() const { return core_ != nullptr; }

private:
    void Leave(bool ownerGone) {
        if (core_) core_->Remove(id_, ownerGone);
        core_.reset();
        id_ = 0;
    }
    std::shared_ptr<detail::EventCoreBase> core_;
    std::uint64_t id_ = 0;
};

// A static multicast callback. Subscribers are called in subscription order; one added or
// removed during a raise takes effect for the next raise; raising with none does nothing.
template <class... Args>
class Event {
public:
    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> callback) {
        auto entry = std::make_unique<Entry>();
        entry->id = ++core_->nextId;
        entry->callback = std::move(callback);
        std::uint64_t id = entry->id;
        core_->entries.push_back(std::move(entry));
        return Subscription(core_, id);
    }

    void Raise(Args... args) {
        std::shared_ptr<Core> core = core_;  // a subscriber may drop the last other owner
        const std::size_t count = core->entries.size();
        const std::uint64_t raise = ++core->raiseCount;
        ++core->raising;
        for (std::size_t i = 0; i < count; ++i) {
            Entry* entry = core->entries[i].get();
            // One that left is still called by a raise begun before it left (this one, or one
            // this raise is nested in), never by a later one.
            if (!entry->ownerGone && (!entry->removed || entry->removedDuring >= raise))
                entry->callback(args...);
        }
        --core->raising;
        if (core->raising == 0) core->Compact();
    }

    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (const auto& e : core_->entries)
            if (!e->removed) ++n;
        return n;
    }

private:
    struct Entry {
        std::uint64_t id = 0;
        std::function<void(Args...)> callback;
        bool removed = false;             // left the event
        std::uint64_t removedDuring = 0;  // the last raise begun when it left
        bool ownerGone = false;           // its subscription no longer exists
    };
    struct Core final : detail::EventCoreBase {
        std::vector<std::unique_ptr<Entry>> entries;
        std::uint64_t nextId = 0;
        std::uint64_t raiseCount = 0;
        int raising = 0;

        void Remove(std::uint64_t id, bool ownerGone) override {
            for (auto& e : entries) {
                if (e->id != id) continue;
                e->removed = true;
                e->removedDuring = raiseCount;
                if (ownerGone) e->ownerGone = true;
            }
            if (raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
        }
    };
    std::shared_ptr<Core> core_;
};

}  // namespace platform
