/*
 * Defines the function pointers, null at first, and fills them in list order; Load stops at the
 * first one missing, leaving later ones untouched.
 */
#include "platform/render/GlApi.h"

namespace platform::gl {

#define VEX_GL_DEFINE(type, name) type name = nullptr;
VEX_GL_FUNCTIONS(VEX_GL_DEFINE)
#undef VEX_GL_DEFINE

const char* Load(void* (*getProcAddress)(const char*)) {
#define VEX_GL_LOAD(type, name)                                \
    name = reinterpret_cast<type>(getProcAddress("gl" #name)); \
    if (!name) return "gl" #name;
    VEX_GL_FUNCTIONS(VEX_GL_LOAD)
#undef VEX_GL_LOAD
    return nullptr;
}

}  // namespace platform::gl
