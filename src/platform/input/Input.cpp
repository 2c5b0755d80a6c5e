#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace platform {
namespace {

// One named axis or button. Looked up by a linear search: there are a few dozen at most, and a
// lookup must not allocate.
struct Entry {
    std::string name;
    float axis = 0;
    float pendingDelta = 0;  // added by AddAxisDelta since the last frame began
    float frameDelta = 0;    // what this frame reads on top of axis
    bool wantHeld = false;   // some holder holds it
    // The controls holding it; more at once than a player has hands is not held apart.
    std::array<const void*, 8> holders{};
    std::size_t holderCount = 0;
    bool pressPending = false;  // down in the next frame even if not held by then
    bool held = false;          // this frame's state
    bool wasHeld = false;       // the previous frame's state
};

// The current world's axes and buttons. Made by the first call of any function here, with
// the frame-start hook that moves the button edges on.
struct State {
    explicit State(World& world) {
        world.AddHook(World::Phase::FrameStart, [this] { Advance(); });
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    void Advance() {
        lockAskedBefore = lockAsked;
        lockAsked = false;
        for (Entry& entry : entries) {
            entry.frameDelta = entry.pendingDelta;
            entry.pendingDelta = 0;
            entry.wasHeld = entry.held;
            entry.held = entry.wantHeld || entry.pressPending;
            entry.pressPending = false;
        }
    }

    std::vector<Entry> entries;
    bool lockAsked = false;        // in the frame under way
    bool lockAskedBefore = false;  // in the frame before
};

State& Shared() {
    return World::Current().Service<State>();
}

Entry* Find(std::string_view name) {
    for (Entry& entry : Shared().entries)
        if (entry.name == name) return &entry;
    return nullptr;
}

Entry& FindOrAdd(std::string_view name) {
    if (Entry* entry = Find(name)) return *entry;
    Entry& entry = Shared().entries.emplace_back();
    entry.name = std::string(name);
    return entry;
}

}  // namespace

void Input::SetAxis(std::string_view name, float value) {
    FindOrAdd(name).axis = value;
}

void Input::AddAxisDelta(std::string_view name, float delta) {
    FindOrAdd(name).pendingDelta += delta;
}

float Input::GetAxis(std::string_view name) {
    const Entry* entry = Find(name);
    return entry ? entry->axis + entry->frameDelta : 0.0f;
}

void Input::Press(std::string_view name) {
    FindOrAdd(name).pressPending = true;
}

void Input::Hold(std::string_view name, const void* holder) {
    Entry& entry = FindOrAdd(name);
    const auto end = entry.holders.begin() + static_cast<std::ptrdiff_t>(entry.holderCount);
    if (std::find(entry.holders.begin(), end, holder) == end &&
        entry.holderCount < entry.holders.size())
        entry.holders[entry.holderCount++] = holder;
    entry.wantHeld = true;
    entry.pressPending = true;
}

void Input::Release(std::string_view name, const void* holder) {
    Entry* entry = Find(name);
    if (!entry) return;
    const auto end = entry->holders.begin() + static_cast<std::ptrdiff_t>(entry->holderCount);
    const auto at = std::find(entry->holders.begin(), end, holder);
    if (at == end) return;
    *at = entry->holders[--entry->holderCount];
    entry->wantHeld = entry->holderCount > 0;
}

bool Input::GetButton(std::string_view name) {
    const Entry* entry = Find(name);
    return entry && entry->held;
}

bool Input::GetButtonDown(std::string_view name) {
    const Entry* entry = Find(name);
    return entry && entry->held && !entry->wasHeld;
}

bool Input::GetButtonUp(std::string_view name) {
    const Entry* entry = Find(name);
    return entry && !entry->held && entry->wasHeld;
}

void Input::RequestPointerLock() {
    Shared().lockAsked = true;
}

bool Input::PointerLockRequested() {
    const State& state = Shared();
    return state.lockAsked || state.lockAskedBefore;
}

void Input::BeginFrame() {
    Shared().Advance();
}

void Input::Reset() {
    Shared().entries.clear();
}

}  // namespace platform
