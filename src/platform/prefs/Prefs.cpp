/*
 * Forwards each static preference call to one store, looked up afresh through the current world's
 * state, so a changed store takes effect from the next call.
 */
#include "platform/prefs/Prefs.h"

#include <memory>

#include "platform/core/World.h"

namespace platform {
namespace {
struct PrefsState {
    PrefStore* store = nullptr;           // set by the program; not owned
    std::unique_ptr<PrefStore> fallback;  // made on first use when no store was set
};
PrefsState& State() {
    return World::Current().Service<PrefsState>();
}
}  // namespace

void Prefs::SetStore(PrefStore* store) {
    State().store = store;
}

// The store that was set wins over the fallback. Values written to the fallback before SetStore
// aren't carried over, but they reappear after SetStore(nullptr), since the fallback is kept.
PrefStore& Prefs::Store() {
    PrefsState& state = State();
    if (state.store) return *state.store;
    // Opened once per state, so later calls see earlier writes.
    if (!state.fallback) state.fallback = PrefStore::Open(":memory:");
    return *state.fallback;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
// With the in-memory fallback, nothing outlives the world, even after this call.
void Prefs::Save() {
    Store().Flush();
}

}  // namespace platform
