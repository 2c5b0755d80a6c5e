#include "platform/services/DataFolder.h"

#include <SDL.h>

namespace platform {

std::string DefaultDataFolder(const AppIdentity& identity, std::string* reason) {
    char* path = SDL_GetPrefPath(identity.organisation.c_str(), identity.name.c_str());
    if (!path) {
        if (reason) *reason = SDL_GetError();
        return {};
    }
    std::string folder(path);
    SDL_free(path);
    return folder;
}

}  // namespace platform
