#include "platform/services/DataFolder.h"

#include <SDL.h>

namespace platform {

std::string DefaultDataFolder(const AppIdentity& identity) {
    char* path = SDL_GetPrefPath(identity.organisation.c_str(), identity.name.c_str());
    if (!path) return {};
    std::string folder(path);
    SDL_free(path);
    return folder;
}

}  // namespace platform
