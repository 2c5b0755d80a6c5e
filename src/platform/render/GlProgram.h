#pragma once

#include <string>

#include "platform/render/GlApi.h"

namespace platform {

// A linked OpenGL shader program, freed with its owner. Needs a current context.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links the two stages; false (and error, with the driver's log) on failure.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    GLint Uniform(const char* name) const { return gl::GetUniformLocation(id_, name); }
    void Use() const { gl::UseProgram(id_); }

private:
    GLuint id_ = 0;
};

}  // namespace platform
