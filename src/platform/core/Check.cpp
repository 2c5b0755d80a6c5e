#include "platform/core/Check.h"

#include <cstdio>

namespace platform::detail {

void CheckFailed(std::string_view message, const char* file, int line) {
    const std::string text =
        "check failed: " + std::string(message) + " (" + file + ":" + std::to_string(line) + ")";
    Log::Write(text);
#ifndef NDEBUG
    // Whatever the log's echo: the reason must reach whoever watches the trap.
    std::fprintf(stderr, "%s\n", text.c_str());
    __builtin_trap();
#endif
}

}  // namespace platform::detail
