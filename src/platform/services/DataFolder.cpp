#include "platform/services/DataFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

#if defined(__linux__) && !defined(__ANDROID__)
// A relative XDG_DATA_HOME names no folder of the user's (the XDG rule is to ignore it); the
// system's own opener would take it from the current folder, so the data would move with the
// folder the game was started from. The folder is then the home folder's default one, laid out as
// the opener lays it out, so the data is where an unset XDG_DATA_HOME puts it.
bool RelativeDataHome(const AppIdentity& identity, std::string& folder, std::string* reason) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (!dataHome || !*dataHome || std::filesystem::path(dataHome).is_absolute()) return false;
    const char* home = std::getenv("HOME");
    if (!home || !std::filesystem::path(home).is_absolute()) {
        if (reason) *reason = "XDG_DATA_HOME is a relative path and there is no home folder";
        folder.clear();
        return true;
    }
    std::filesystem::path path = std::filesystem::path(home) / ".local" / "share";
    if (!identity.organisation.empty()) path /= identity.organisation;
    path /= identity.name;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        if (reason) *reason = "cannot create " + path.string() + ": " + error.message();
        folder.clear();
        return true;
    }
    folder = path.string() + "/";
    return true;
}
#endif

}  // namespace

std::string DefaultDataFolder(const AppIdentity& identity, std::string* reason) {
#if defined(__linux__) && !defined(__ANDROID__)
    std::string folder;
    if (RelativeDataHome(identity, folder, reason)) return folder;
#endif
    char* path = SDL_GetPrefPath(identity.organisation.c_str(), identity.name.c_str());
    if (!path) {
        if (reason) *reason = SDL_GetError();
        return {};
    }
    std::string found(path);
    SDL_free(path);
    return found;
}

}  // namespace platform
