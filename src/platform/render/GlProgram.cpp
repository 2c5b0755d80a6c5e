/*
 * Compiles two shader stages and links them into a program. Build works on fresh GL objects and
 * replaces id_ only after a successful link, so a failed rebuild leaves the earlier program
 * usable.
 */
#include "platform/render/GlProgram.h"

namespace platform {
namespace {

// Returns 0 on failure, which GL does not give to a real shader; the log is cut to 1023
// characters.
GLuint CompileShader(GLenum kind, const char* source, std::string& error) {
    GLuint shader = gl::CreateShader(kind);
    gl::ShaderSource(shader, 1, &source, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("a shader did not compile: ") + log;
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) gl::DeleteProgram(id_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return false;
    GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        gl::DeleteShader(vertex);
        return false;
    }
    GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vertex);
    gl::AttachShader(program, fragment);
    gl::LinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    gl::DeleteShader(vertex);
    gl::DeleteShader(fragment);
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl::GetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("a shader program did not link: ") + log;
        gl::DeleteProgram(program);
        return false;
    }
    // Uniform locations looked up in the old program do not carry over to the new one.
    if (id_) gl::DeleteProgram(id_);
    id_ = program;
    return true;
}

}  // namespace platform
