#pragma once

#include <string>
#include <string_view>

#include "platform/prefs/PrefStore.h"

namespace platform {

// The game-wide way to the preference store the program opened at start-up. The program keeps
// ownership of that store and hands it to its world with SetStore; until it does (in tests, in
// tools), the first use makes an in-memory store owned by the current world, so game code always
// has a store to talk to and every test world starts with an empty one.
class Prefs {
public:
    // The current world's store. Does not take ownership; the store must outlive the world.
    // Null goes back to the in-memory store owned by the world.
    static void SetStore(PrefStore* store);
    static PrefStore& Store();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Makes everything written so far durable (the store's Flush).
    static void Save();
};

}  // namespace platform
