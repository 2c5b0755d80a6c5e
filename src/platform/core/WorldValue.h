#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace platform {

// The static names the game's documents give to values that last the whole process (a
// screen's Instance, a flag, a static event) are thin accessors: the name is a stateless
// object, the value lives in the current world (World::Local, keyed by the name's address),
// starts from its initial value in every world and goes with it. So the program's run and
// every test start clean and never reach each other's objects.

// A value of type T under a static name.
template <class T>
class WorldValue {
public:
    WorldValue() = default;
    explicit WorldValue(T initial) : initial_(std::move(initial)) {}
    WorldValue(const WorldValue&) = delete;
    WorldValue& operator=(const WorldValue&) = delete;

    T& Get() const {
        return World::Current().Local<T>(this, [this] { return initial_; });
    }
    operator T&() const { return Get(); }
    T* operator->() const { return &Get(); }
    template <class U>
    const WorldValue& operator=(U&& value) const {
        Get() = std::forward<U>(value);
        return *this;
    }
    template <class U>
    friend bool operator==(const WorldValue& a, const U& b) {
        return a.Get() == b;
    }

private:
    const T initial_{};
};

// A class's live instance under a static name (`GameManager::Instance`): a liveness-checked
// reference held by the current world, none until set.
template <class T>
class WorldInstance {
public:
    WorldInstance() = default;
    WorldInstance(const WorldInstance&) = delete;
    WorldInstance& operator=(const WorldInstance&) = delete;

    T* Get() const { return Slot().Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    const WorldInstance& operator=(T* object) const {
        Slot() = Ref<T>(object);
        return *this;
    }
    void Reset() const { Slot().Reset(); }

    // The Awake of a class that has one instance for the whole run: the first one created takes
    // the place and survives scene loads; a later one (its scene loaded again) destroys its own
    // object at the end of the frame and does nothing more. Returns whether self has the place.
    bool KeepFirstPersistent(T& self) const {
        World& world = self.gameObject().world();
        if (T* live = Get(); live && live != &self) {
            world.Destroy(&self.gameObject());
            return false;
        }
        *this = &self;
        world.DontDestroyOnLoad(&self.gameObject());
        return true;
    }

private:
    Ref<T>& Slot() const {
        return World::Current().Local<Ref<T>>(this, [] { return Ref<T>(); });
    }
};

// A static multicast event (`TargetHandler::OnPlayerWon`) whose subscribers are those of the
// current world.
template <class... Args>
class WorldEvent {
public:
    WorldEvent() = default;
    WorldEvent(const WorldEvent&) = delete;
    WorldEvent& operator=(const WorldEvent&) = delete;

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> callback) const {
        return Get().Subscribe(std::move(callback));
    }
    void Raise(Args... args) const { Get().Raise(args...); }
    std::size_t SubscriberCount() const { return Get().SubscriberCount(); }
    Event<Args...>& Get() const {
        return World::Current().Local<Event<Args...>>(this, [] { return Event<Args...>(); });
    }
};

}  // namespace platform
