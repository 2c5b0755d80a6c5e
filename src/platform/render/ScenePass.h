#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/SceneFrame.h"

namespace platform {

// Draws a SceneFrame: the sun's shadow map from the casters, then into the frame the opaque
// meshes (sun light with soft shadows, sky and ground light, shine, surface patterns, darker
// feet of walls, distance fog), the sky where they left the frame empty (from the haze at the
// horizon to the camera's colour overhead, with the sun, clouds and far hills), the see-through
// and light-adding ones, and last the first-person gun in a depth range of its own. Meshes of
// one shape are drawn together, one instanced call each (far round ones and shadows with fewer
// faces), from one upload of the frame's instance data. Owned by the renderer; needs its
// context.
class ScenePass {
public:
    ScenePass() = default;
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    bool Init(std::string& error);
    // Draws into the bound framebuffer, width by height pixels; framebuffer is the one to come back
    // to after the shadow map (0: the window's).
    void Draw(const SceneFrame& frame, int width, int height, unsigned framebuffer = 0);
    // The draw calls the last frame made (for the benchmark's report).
    int DrawCalls() const { return drawCalls_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
    };
    // One mesh's data as the shaders read it: the world matrix's columns, the colour, the
    // light of its own (w: grid lines on), and pattern, pattern scale, shine and blend.
    struct Instance {
        float model[16];
        float color[4];
        float emissive[4];
        float params[4];
    };
    // The meshes: one per shape, then coarse spheres and capsules (for far meshes and shadows).
    static constexpr int kCoarseSphere = kPrimitiveShapeCount;
    static constexpr int kCoarseCapsule = kPrimitiveShapeCount + 1;
    static constexpr int kMeshCount = kPrimitiveShapeCount + 2;
    // Round meshes farther than this from the eye are drawn coarse, metres.
    static constexpr float kCoarseDistance = 18;

    // A run of instances of one mesh drawn in one call.
    struct Run {
        int mesh = 0;
        BlendMode blend = BlendMode::Opaque;
        std::uint32_t first = 0, count = 0;
    };
    struct MeshUniforms {
        GLint viewProjection = -1, shadowMatrix = -1, shadowMap = -1, shadowTexel = -1,
              sunDirection = -1, sunColor = -1, skyAmbient = -1, groundAmbient = -1,
              cameraPosition = -1, fogColor = -1, fogDensity = -1, blend = -1, shadowOn = -1,
              pointLightCount = -1, pointLightPosition = -1, pointLightColor = -1,
              pointLightRange = -1, eyeFill = -1, groundHeight = -1;
    };

    void UploadPrimitives();
    bool MakeShadowMap();
    // Appends the draws as runs of one mesh: grouped by mesh, unless keepOrder (then in their
    // order, a new run wherever the mesh or blend changes). Round shapes farther from eye than
    // coarseBeyond take their coarse meshes.
    void AddRuns(const std::vector<MeshDraw>& draws, bool keepOrder, Vector3 eye,
                 float coarseBeyond, std::vector<Run>& runs);
    void DrawRuns(const Run* runs, std::size_t count, GLint blend);
    void DrawShadowMap(const SceneFrame& frame);
    void DrawSky(const SceneFrame& frame);
    void UseMeshProgram(const SceneFrame& frame, const Matrix4& viewProjection);

    GlProgram mesh_;
    MeshUniforms meshUniforms_;
    GlProgram depth_;
    GLint depthViewProjection_ = -1;
    std::array<GpuMesh, kMeshCount> primitives_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;  // bytes the buffer holds

    GLuint shadowFramebuffer_ = 0, shadowTexture_ = 0;
    bool shadowReady_ = false;

    GlProgram sky_;
    GLint skyForward_ = -1, skyRight_ = -1, skyUp_ = -1, skyZenith_ = -1, skyHaze_ = -1,
          skySun_ = -1, skySunColor_ = -1;
    GLuint emptyVao_ = 0;  // the sky's triangle needs no vertex data, but core GL wants a VAO

    // Reused every frame.
    std::vector<Instance> instances_;
    std::vector<Run> shadowRuns_, opaqueRuns_, transparentRuns_, viewModelRuns_;
    std::array<std::uint32_t, kMeshCount> meshCounts_{};
    int drawCalls_ = 0;
};

}  // namespace platform
