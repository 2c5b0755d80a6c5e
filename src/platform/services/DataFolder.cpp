#include "platform/services/DataFolder.h"

#include <SDL.h>

namespace platform {

std::string DefaultDataFolder() {
    char* path = SDL_GetPrefPath("Vexmoor", "Vexmoor");
    if (!path) return {};
    std::string folder(path);
    SDL_free(path);
    return folder;
}

}  // namespace platform
