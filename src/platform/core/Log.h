#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The engine log: plain lines, written to standard error and kept so that scripts can ask
// what was logged. One switch turns it off (nothing is printed or kept while it is off).
class Log {
public:
    static void Write(std::string_view line);
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Every line written since start (or since the last ClearHistory).
    static const std::vector<std::string>& History();
    static void ClearHistory();
    // Printing to standard error can be muted (tests) without losing the history.
    static void SetEcho(bool echo);
};

}  // namespace platform
