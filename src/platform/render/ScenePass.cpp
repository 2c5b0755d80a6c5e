#include "platform/render/ScenePass.h"

#include <cstdint>

#include "platform/render/PrimitiveMeshes.h"

namespace platform {
namespace {

const char* kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(uModel))) * aNormal;
    gl_Position = uViewProjection * world;
}
)";

const char* kMeshFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uSunDirection;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uGrid;
out vec4 fragColor;

// 1 on a grid line of the given spacing, 0 between lines; lines fade out where they would be
// thinner than a pixel.
float GridLine(vec2 p, float spacing) {
    vec2 q = p / spacing;
    vec2 width = max(fwidth(q), vec2(1e-4));
    vec2 g = abs(fract(q - 0.5) - 0.5) / width;
    float line = 1.0 - min(min(g.x, g.y), 1.0);
    return line * clamp(1.5 - 2.0 * max(width.x, width.y), 0.0, 1.0);
}

void main() {
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, -uSunDirection), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 color = uColor.rgb * (0.38 + 0.14 * sky + 0.55 * sun);
    if (uGrid > 0.0) {
        float line = 0.10 * GridLine(vWorld.xz, 1.0) + 0.22 * GridLine(vWorld.xz, 10.0);
        color *= 1.0 - uGrid * line;
    }
    float fog = 1.0 - exp(-length(vWorld - uCameraPosition) * uFogDensity);
    fragColor = vec4(mix(color, uFogColor, fog), 1.0);
}
)";

// The sky: a triangle over the whole frame, shaded by the height of the view ray through each
// pixel. The ground below the horizon takes the haze too, where no scenery covers it.
const char* kSkyVertexShader = R"(#version 330 core
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
out vec3 vRay;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vRay = uForward + corner.x * uRight + corner.y * uUp;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* kSkyFragmentShader = R"(#version 330 core
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHaze;
out vec4 fragColor;
void main() {
    float up = clamp(normalize(vRay).y, 0.0, 1.0);
    fragColor = vec4(mix(uHaze, uZenith, pow(up, 0.5)), 1.0);
}
)";

}  // namespace

ScenePass::~ScenePass() {
    for (GpuMesh& mesh : primitives_) {
        if (mesh.vertexBuffer) gl::DeleteBuffers(1, &mesh.vertexBuffer);
        if (mesh.indexBuffer) gl::DeleteBuffers(1, &mesh.indexBuffer);
        if (mesh.vao) gl::DeleteVertexArrays(1, &mesh.vao);
    }
    if (emptyVao_) gl::DeleteVertexArrays(1, &emptyVao_);
}

bool ScenePass::Init(std::string& error) {
    if (!mesh_.Build(kMeshVertexShader, kMeshFragmentShader, error)) return false;
    if (!sky_.Build(kSkyVertexShader, kSkyFragmentShader, error)) return false;
    meshViewProjection_ = mesh_.Uniform("uViewProjection");
    meshModel_ = mesh_.Uniform("uModel");
    meshColor_ = mesh_.Uniform("uColor");
    meshSun_ = mesh_.Uniform("uSunDirection");
    meshCameraPosition_ = mesh_.Uniform("uCameraPosition");
    meshFogColor_ = mesh_.Uniform("uFogColor");
    meshFogDensity_ = mesh_.Uniform("uFogDensity");
    meshGrid_ = mesh_.Uniform("uGrid");
    skyForward_ = sky_.Uniform("uForward");
    skyRight_ = sky_.Uniform("uRight");
    skyUp_ = sky_.Uniform("uUp");
    skyZenith_ = sky_.Uniform("uZenith");
    skyHaze_ = sky_.Uniform("uHaze");
    gl::GenVertexArrays(1, &emptyVao_);
    UploadPrimitives();
    return true;
}

void ScenePass::UploadPrimitives() {
    for (PrimitiveShape shape : {PrimitiveShape::Box, PrimitiveShape::Sphere,
                                 PrimitiveShape::Capsule, PrimitiveShape::Plane}) {
        const MeshData data = BuildPrimitiveMesh(shape);
        GpuMesh& mesh = primitives_[static_cast<std::size_t>(shape)];
        gl::GenVertexArrays(1, &mesh.vao);
        gl::GenBuffers(1, &mesh.vertexBuffer);
        gl::GenBuffers(1, &mesh.indexBuffer);
        gl::BindVertexArray(mesh.vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        gl::BufferData(GL_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                       data.vertices.data(), GL_STATIC_DRAW);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                       data.indices.data(), GL_STATIC_DRAW);
        gl::EnableVertexAttribArray(0);
        gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        gl::EnableVertexAttribArray(1);
        gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                reinterpret_cast<const void*>(sizeof(Vector3)));
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    }
    gl::BindVertexArray(0);
}

void ScenePass::Draw(const SceneFrame& frame) {
    if (!frame.hasCamera) {
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const Color sky = frame.view.sky;
    gl::ClearColor(sky.r, sky.g, sky.b, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawSky(frame);
    DrawOpaque(frame);
    gl::BindVertexArray(0);
    gl::Disable(GL_DEPTH_TEST);
}

void ScenePass::DrawSky(const SceneFrame& frame) {
    const SceneView& v = frame.view;
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_BLEND);
    sky_.Use();
    gl::Uniform3f(skyForward_, v.forward.x, v.forward.y, v.forward.z);
    gl::Uniform3f(skyRight_, v.right.x, v.right.y, v.right.z);
    gl::Uniform3f(skyUp_, v.up.x, v.up.y, v.up.z);
    gl::Uniform3f(skyZenith_, v.sky.r, v.sky.g, v.sky.b);
    gl::Uniform3f(skyHaze_, v.haze.r, v.haze.g, v.haze.b);
    gl::BindVertexArray(emptyVao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
}

void ScenePass::DrawOpaque(const SceneFrame& frame) {
    const SceneView& v = frame.view;
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    mesh_.Use();
    gl::UniformMatrix4fv(meshViewProjection_, 1, GL_FALSE, v.viewProjection.m);
    const Vector3 sun = frame.light.sunDirection;
    gl::Uniform3f(meshSun_, sun.x, sun.y, sun.z);
    gl::Uniform3f(meshCameraPosition_, v.eye.x, v.eye.y, v.eye.z);
    gl::Uniform3f(meshFogColor_, v.haze.r, v.haze.g, v.haze.b);
    gl::Uniform1f(meshFogDensity_, frame.light.fogDensity);
    for (const MeshDraw& draw : frame.opaque) {
        gl::UniformMatrix4fv(meshModel_, 1, GL_FALSE, draw.model.m);
        gl::Uniform4f(meshColor_, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
        gl::Uniform1f(meshGrid_, draw.gridLines ? 1.0f : 0.0f);
        const GpuMesh& mesh = primitives_[static_cast<std::size_t>(draw.shape)];
        gl::BindVertexArray(mesh.vao);
        gl::DrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
    }
}

}  // namespace platform
