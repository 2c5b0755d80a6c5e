#pragma once

#include <array>
#include <string>

#include "platform/render/GlProgram.h"
#include "platform/render/SceneFrame.h"

namespace platform {

// Draws a SceneFrame: clears the frame, draws the sky (from the haze at the horizon to the
// camera's colour overhead), then the opaque meshes lit by the sun and faded by the fog. Its
// stages run in the order a frame needs them, so a shadow map (before the sky) and see-through
// effects (after the opaque meshes) each get a stage of their own. Owned by the renderer;
// needs its context.
class ScenePass {
public:
    ScenePass() = default;
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    bool Init(std::string& error);
    void Draw(const SceneFrame& frame);

private:
    struct GpuMesh {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
    };
    void UploadPrimitives();
    void DrawSky(const SceneFrame& frame);
    void DrawOpaque(const SceneFrame& frame);

    GlProgram mesh_;
    GLint meshViewProjection_ = -1, meshModel_ = -1, meshColor_ = -1, meshSun_ = -1,
          meshCameraPosition_ = -1, meshFogColor_ = -1, meshFogDensity_ = -1, meshGrid_ = -1;
    std::array<GpuMesh, 4> primitives_;  // by PrimitiveShape

    GlProgram sky_;
    GLint skyForward_ = -1, skyRight_ = -1, skyUp_ = -1, skyZenith_ = -1, skyHaze_ = -1;
    GLuint emptyVao_ = 0;  // the sky's triangle needs no vertex data, but core GL wants a VAO
};

}  // namespace platform
