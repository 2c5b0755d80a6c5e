/*
 * Uploads a frame's UI triangles and draws them batch by batch with one shader program that
 * handles flat quads, rounded or blurred boxes and text halos. Init builds the program and records
 * the vertex layout in a vertex array; it must succeed before Draw, which relies on both. Draw
 * copies the vertices into the shared buffer, then walks the batches in order, so later ones land
 * on top of earlier ones. The box and halo values travel inside each vertex, so a change of shape
 * needs no new batch or uniform.
 */
#include "platform/render/UiPass.h"

#include <cstddef>

namespace platform {
namespace {

// Maps window pixels to clip space: with uScreen.x at 1280, x = 320 gives 320 / 1280 * 2 - 1 =
// -0.5. vShape is flat, taken from a single corner, so a triangle's three corners should carry the
// same shape values.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aBox;    // place from the box's centre, its half size
layout(location = 4) in vec3 aShape;  // corner radius, edge softness, halo
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vBox;
flat out vec3 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vBox = aBox;
    vShape = aShape;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A rounded box's coverage from its signed distance (negative inside), blurred over the edge's
// softness; a halo spreads the texture's alpha (a text's outline) by that many pixels.
const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vBox;
flat in vec3 vShape;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    if (vShape.z > 0.0) {
        vec2 step = vShape.z / vec2(textureSize(uTexture, 0));
        float a = texel.a;
        for (int i = 0; i < 8; ++i) {
            float angle = float(i) * 0.785398;
            a = max(a, texture(uTexture, vUv + vec2(cos(angle), sin(angle)) * step).a);
        }
        texel = vec4(1.0, 1.0, 1.0, a);
    }
    float coverage = 1.0;
    if (vBox.z > 0.0) {
        float r = min(vShape.x, min(vBox.z, vBox.w));
        vec2 q = abs(vBox.xy) - vBox.zw + r;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        float soft = max(vShape.y, 1.0);
        coverage = clamp(0.5 - d / soft, 0.0, 1.0);
    }
    fragColor = texel * vColor * vec4(1.0, 1.0, 1.0, coverage);
}
)";

}  // namespace

// Both names stay 0 when Init fails at the shader build, and the deletes are then skipped.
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
    // The buffer must be bound before the pointers are set, as each VertexAttribPointer call ties
    // its attribute to the buffer bound at that moment.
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
    // Reads boxX, boxY, halfWidth and halfHeight as one vec4, so these fields must stay adjacent
    // and in this order in UiVertex.
    gl::EnableVertexAttribArray(3);
    gl::VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(UiVertex, boxX)));
    gl::EnableVertexAttribArray(4);
    gl::VertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(UiVertex, radius)));
    gl::BindVertexArray(0);
    return true;
}

void UiPass::Draw(const UiDrawData& data, int width, int height) {
    if (data.vertices.empty()) return;
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
    // Alpha has its own source factor of one so that an opaque frame stays opaque: 0.5 over 1
    // gives 0.5 + 0.5 * 1 = 1, where GL_SRC_ALPHA would give 0.75.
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
    // Tracks the scissor test to switch it only on a change; it starts false, so the test must be
    // off on entry.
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
    // Left on, the last batch's clip would also cut later draws and clears.
    if (scissoring) gl::Disable(GL_SCISSOR_TEST);
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
}

}  // namespace platform
