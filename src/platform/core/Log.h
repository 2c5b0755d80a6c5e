#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace platform {

// The engine log: plain lines, written to standard error and kept so that scripts can ask
// what was logged. One switch turns it off (nothing is printed or kept while it is off). The
// history and the switches belong to the current world; a line written while no world is alive
// (the program's start, before its world exists) is only printed.
class Log {
public:
    static void Write(std::string_view line);
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // The lines written in this world (or since the last ClearHistory), oldest first. Only the
    // newest kHistoryLimit are kept, so a long run's log does not grow without end.
    static const std::deque<std::string>& History();
    // How many lines were written in this world (or since the last ClearHistory), including
    // the ones dropped from History.
    static std::uint64_t LinesWritten();
    static constexpr std::size_t kHistoryLimit = 100000;
    static void ClearHistory();
    // Printing to standard error can be muted (tests) without losing the history.
    static void SetEcho(bool echo);
};

}  // namespace platform
