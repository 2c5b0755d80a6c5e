#pragma once

#include "platform/core/Log.h"

// The engine's one error vocabulary: a failed check logs where and what, then returns from
// the calling function (with a value where one is given). Used for callers' mistakes that
// must never crash a player's game.
#define VEX_CHECK(condition, message)                                                            \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            ::platform::Log::Write(std::string("check failed: ") + (message) + " (" + __FILE__ + \
                                   ":" + std::to_string(__LINE__) + ")");                        \
            return;                                                                              \
        }                                                                                        \
    } while (false)

#define VEX_CHECK_RETURN(condition, message, value)                                              \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            ::platform::Log::Write(std::string("check failed: ") + (message) + " (" + __FILE__ + \
                                   ":" + std::to_string(__LINE__) + ")");                        \
            return value;                                                                        \
        }                                                                                        \
    } while (false)
