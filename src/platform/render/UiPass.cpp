#include "platform/render/UiPass.h"

#include <cstddef>

namespace platform {
namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace

UiPass::~UiPass() {
    if (buffer_) gl::DeleteBuffers(1, &buffer_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
}

bool UiPass::Init(std::string& error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    screen_ = program_.Uniform("uScreen");
    texture_ = program_.Uniform("uTexture");
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &buffer_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(UiVertex);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    gl::BindVertexArray(0);
    return true;
}

void UiPass::Draw(const UiDrawData& data, int width, int height) {
    if (data.vertices.empty()) return;
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    gl::Uniform2f(screen_, static_cast<float>(width), static_cast<float>(height));
    gl::Uniform1i(texture_, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
    gl::BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(data.vertices.size() * sizeof(UiVertex)),
                   data.vertices.data(), GL_STREAM_DRAW);
    bool scissoring = false;
    for (const UiBatch& batch : data.batches) {
        if (batch.scissor) {
            if (!scissoring) gl::Enable(GL_SCISSOR_TEST);
            scissoring = true;
            gl::Scissor(batch.scissor->x, batch.scissor->y, batch.scissor->width,
                        batch.scissor->height);
        } else if (scissoring) {
            gl::Disable(GL_SCISSOR_TEST);
            scissoring = false;
        }
        gl::BindTexture(GL_TEXTURE_2D, batch.texture);
        gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                       static_cast<GLsizei>(batch.vertexCount));
    }
    if (scissoring) gl::Disable(GL_SCISSOR_TEST);
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
}

}  // namespace platform
