#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Hand-offs of web, store and mail addresses to the operating system. Every address opened is
// logged and kept, so headless runs and tests can tell what would have been opened; the
// windowed build installs a hand-off that passes the address on to the system. The record and
// the hand-off belong to the current world.
class OutwardLinks {
public:
    using HandOff = std::function<void(const std::string& url)>;

    // Opens url: logs "Open URL: <url>", records it, then passes it to the installed hand-off
    // (none by default, so a headless run only records it).
    static void OpenUrl(std::string url);
    // Every address opened in this world (or since the last Clear).
    static const std::vector<std::string>& Opened();
    static void Clear();
    // An empty function removes the hand-off.
    static void SetHandOff(HandOff handOff);

    // This application's own identifier, as the store knows it (the rate page names it); the
    // program sets it from its identity, empty until then.
    static const std::string& ApplicationIdentifier();
    static void SetApplicationIdentifier(std::string identifier);
};

}  // namespace platform
