/*
 * Keeps a history of what animators did and answers queries over it. Record completes an event
 * with interned names, frame, time and number and pushes it onto a fixed ring; the queries scan
 * that ring from oldest to newest. Totals of triggers by name are counted apart, because the ring
 * forgets old events.
 */
#include "platform/anim/AnimationRecorder.h"

#include <string>

#include <unordered_map>
#include "platform/anim/Animator.h"

#include "platform/core/NameTable.h"
#include "platform/core/RingBuffer.h"
#include "platform/core/World.h"

namespace platform {

// Events and the keys of triggerTotals are views of the text in names, so names must not be
// emptied while either is in use.
struct AnimationRecorder::Impl {
    RingBuffer<AnimationEvent> events{kCapacity};
    NameTable names;
    std::unordered_map<std::string_view, std::uint64_t> triggerTotals;  // by interned name
};

namespace {

// Both filters must hold; an event's animator is compared by identity, not by its object's name.
bool Matches(const AnimationEvent& event, std::string_view name, const Animator* animator) {
    if (!name.empty() && event.name != name) return false;
    return !animator || event.animator.Get() == animator;
}

}  // namespace

AnimationRecorder::AnimationRecorder() : impl_(std::make_unique<Impl>()) {}
AnimationRecorder::~AnimationRecorder() = default;

AnimationRecorder* AnimationRecorder::Current() {
    World* world = World::CurrentOrNull();
    return world ? &world->Service<AnimationRecorder>() : nullptr;
}

// The caller's strings need not outlive the call, since the event keeps the interned views.
// Without a world, frame and time stay as they were passed in.
void AnimationRecorder::Record(AnimationEvent event, std::string_view objectName,
                               std::string_view name) {
    event.object = impl_->names.Intern(objectName);
    event.name = impl_->names.Intern(name);
    if (World* world = World::CurrentOrNull()) {
        event.frame = world->FrameCount();
        event.gameTime = world->GameTime();
    }
    // Read before the push, so the event gets the number that NextNumber last told.
    event.number = impl_->events.Pushed();
    if (event.kind == AnimationEvent::Kind::Trigger) ++impl_->triggerTotals[event.name];
    impl_->events.Push(event);
}

// With an empty parameter name the values of different parameters come mixed in one list, in the
// order they were set.
std::vector<float> AnimationRecorder::Values(std::string_view parameter,
                                             const Animator* animator) const {
    std::vector<float> values;
    for (std::size_t i = 0; i < impl_->events.Size(); ++i) {
        const AnimationEvent& event = impl_->events[i];
        if (event.kind == AnimationEvent::Kind::Parameter && Matches(event, parameter, animator))
            values.push_back(event.value);
    }
    return values;
}

std::vector<int> AnimationRecorder::IntValues(std::string_view parameter,
                                              const Animator* animator) const {
    std::vector<int> values;
    // Cuts towards zero: a float parameter's 2.7 is listed as 2.
    for (float value : Values(parameter, animator)) values.push_back(static_cast<int>(value));
    return values;
}

// Without an animator the answer comes from the running totals, with one from the ring. After
// 20000 sets by a single animator the first gives 20000, the second 16384 at most.
std::uint64_t AnimationRecorder::TriggerCount(std::string_view trigger,
                                              const Animator* animator) const {
    if (!animator) {
        if (trigger.empty()) {
            std::uint64_t total = 0;
            for (const auto& [name, count] : impl_->triggerTotals) total += count;
            return total;
        }
        auto it = impl_->triggerTotals.find(trigger);
        return it == impl_->triggerTotals.end() ? 0 : it->second;
    }
    std::uint64_t count = 0;
    for (std::size_t i = 0; i < impl_->events.Size(); ++i) {
        const AnimationEvent& event = impl_->events[i];
        if (event.kind == AnimationEvent::Kind::Trigger && Matches(event, trigger, animator))
            ++count;
    }
    return count;
}

// The layer always filters, even when no animator is given; there is no value for every layer.
std::vector<std::string_view> AnimationRecorder::StatesEntered(const Animator* animator,
                                                               int layer) const {
    std::vector<std::string_view> states;
    for (std::size_t i = 0; i < impl_->events.Size(); ++i) {
        const AnimationEvent& event = impl_->events[i];
        if (event.kind == AnimationEvent::Kind::StateEntered && event.layer == layer &&
            Matches(event, {}, animator))
            states.push_back(event.name);
    }
    return states;
}

// Returns copies. Events the ring has already overwritten are missing, even if their number is
// since or later.
std::vector<AnimationEvent> AnimationRecorder::Events(std::uint64_t since) const {
    std::vector<AnimationEvent> events;
    for (std::size_t i = 0; i < impl_->events.Size(); ++i)
        if (impl_->events[i].number >= since) events.push_back(impl_->events[i]);
    return events;
}

std::uint64_t AnimationRecorder::NextNumber() const {
    return impl_->events.Pushed();
}

// The interned names stay, so views handed out earlier are not cut off from their text.
void AnimationRecorder::Clear() {
    impl_->events.Clear();
    impl_->triggerTotals.clear();
}

}  // namespace platform
