/*
 * Wraps SDL's URL opener, where 0 means success; error is written only on failure.
 */
#include "platform/services/SystemOpener.h"

#include <SDL.h>

namespace platform {

bool OpenWithSystem(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace platform
