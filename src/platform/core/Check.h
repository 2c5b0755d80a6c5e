#pragma once

#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace platform::detail {
// A failed check: logged, then in a debug build printed and trapped where it happened, so a
// caller's mistake is caught while developing; a release build returns from the caller and goes
// on, so it never crashes a player's game.
void CheckFailed(std::string_view message, const char* file, int line);
}  // namespace platform::detail

// The engine's one error vocabulary: a check of a caller's mistake that must never crash a
// player's game. A failed check logs where and what; in a debug build it then traps, in a
// release build it returns from the calling function (with a value where one is given).
#define VEX_CHECK(condition, message)                                       \
    do {                                                                    \
        if (!(condition)) {                                                 \
            ::platform::detail::CheckFailed((message), __FILE__, __LINE__); \
            return;                                                         \
        }                                                                   \
    } while (false)

#define VEX_CHECK_RETURN(condition, message, value)                         \
    do {                                                                    \
        if (!(condition)) {                                                 \
            ::platform::detail::CheckFailed((message), __FILE__, __LINE__); \
            return value;                                                   \
        }                                                                   \
    } while (false)
