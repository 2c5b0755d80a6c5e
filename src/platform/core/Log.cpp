/*
 * Keeps the log's switches and lines in a service of the current world, and prints without storing
 * when there is no world.
 */
#include "platform/core/Log.h"

#include <cstdio>

#include "platform/core/World.h"

namespace platform {
namespace {
struct LogState {
    bool enabled = true;
    bool echo = true;
    std::deque<std::string> history;
    std::uint64_t written = 0;
};
LogState& State() {
    return World::Current().Service<LogState>();
}
void Print(std::string_view line) {
    // The explicit length is needed because a view need not end in a null byte.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}
}  // namespace

void Log::Write(std::string_view line) {
    World* world = World::CurrentOrNull();
    if (!world) {
        Print(line);
        return;
    }
    LogState& state = world->Service<LogState>();
    if (!state.enabled) return;
    state.history.emplace_back(line);
    ++state.written;
    if (state.history.size() > kHistoryLimit) state.history.pop_front();
    if (state.echo) Print(line);
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::Enabled() {
    return State().enabled;
}
const std::deque<std::string>& Log::History() {
    return State().history;
}
void Log::ClearHistory() {
    State().history.clear();
    // Reset together with the history, so written minus the history's size stays the number of
    // dropped lines.
    State().written = 0;
}
std::uint64_t Log::LinesWritten() {
    return State().written;
}
void Log::SetEcho(bool echo) {
    State().echo = echo;
}

}  // namespace platform
