#include "platform/input/Input.h"

#include <memory>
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
    bool wantHeld = false;      // what Hold/Release asked for
    bool pressPending = false;  // down in the next frame even if not held by then
    bool held = false;          // this frame's state
    bool wasHeld = false;       // the previous frame's state
};

struct State {
    std::vector<Entry> entries;
    // The world whose frame-start hook advances the edges; the token dies with that hook.
    World* hookWorld = nullptr;
    std::weak_ptr<int> hookToken;
};

State& Shared() {
    static State state;
    return state;
}

void EnsureHook() {
    State& state = Shared();
    World* world = World::CurrentOrNull();
    if (!world || (world == state.hookWorld && !state.hookToken.expired())) return;
    // A world reusing a dead world's address is told apart by the token, which its hook owns.
    auto token = std::make_shared<int>(0);
    world->AddHook(World::Phase::FrameStart, [token] { Input::BeginFrame(); });
    state.hookWorld = world;
    state.hookToken = token;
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
    EnsureHook();
    FindOrAdd(name).axis = value;
}

float Input::GetAxis(std::string_view name) {
    EnsureHook();
    const Entry* entry = Find(name);
    return entry ? entry->axis : 0.0f;
}

void Input::Press(std::string_view name) {
    EnsureHook();
    FindOrAdd(name).pressPending = true;
}

void Input::Hold(std::string_view name) {
    EnsureHook();
    Entry& entry = FindOrAdd(name);
    entry.wantHeld = true;
    entry.pressPending = true;
}

void Input::Release(std::string_view name) {
    EnsureHook();
    if (Entry* entry = Find(name)) entry->wantHeld = false;
}

bool Input::GetButton(std::string_view name) {
    EnsureHook();
    const Entry* entry = Find(name);
    return entry && entry->held;
}

bool Input::GetButtonDown(std::string_view name) {
    EnsureHook();
    const Entry* entry = Find(name);
    return entry && entry->held && !entry->wasHeld;
}

bool Input::GetButtonUp(std::string_view name) {
    EnsureHook();
    const Entry* entry = Find(name);
    return entry && !entry->held && entry->wasHeld;
}

void Input::BeginFrame() {
    for (Entry& entry : Shared().entries) {
        entry.wasHeld = entry.held;
        entry.held = entry.wantHeld || entry.pressPending;
        entry.pressPending = false;
    }
}

void Input::Reset() {
    Shared().entries.clear();
}

}  // namespace platform
