/*
 * Turns a SceneFrame into OpenGL draw calls: a depth map seen from the sun, then solid meshes,
 * sky, blended meshes and last the gun in hand. Init builds three shader programs, the shared
 * meshes and the shadow texture, and has to succeed before Draw is called. In Draw, AddRuns packs
 * the frame's lists into one instance array and describes it as runs of equal mesh, the array is
 * uploaded once, and DrawRuns issues one instanced call per run. The passes share GL state, such
 * as the depth mask, culling, blending and the bound program, so their order matters and a pass
 * often relies on what the one before it left set.
 */
#include "platform/render/ScenePass.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/render/PrimitiveMeshes.h"

namespace platform {
namespace {

// Vertex attributes: the shape's position and normal, then the instance's data (its world
// matrix in four columns, colour, own light, pattern parameters).
constexpr GLuint kInstanceAttribute = 2;
// Seven vec4 slots, locations 2 to 8, matching the layout lines of the mesh vertex shader.
// Instance has to keep the same order without gaps, because DrawRuns finds slot a at a * 4 floats
// from the instance's start.
constexpr GLuint kInstanceAttributes = 7;
// The gun in hand is lit from the eye as well, so its near side never goes black.
constexpr float kViewModelEyeFill = 0.75f;

// Value noise for the surface patterns and the sky, shared by their fragment shaders: each
// names it with a "#pragma noise" line, which WithNoise replaces by these functions.
const char* kNoiseFunctions = R"(float Hash(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}

float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x),
               mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
)";

// Replaces the first marker and returns a source without one unchanged. A shader that calls Hash
// or Noise but lacks the exact marker line would then fail to compile. The marker sits below the
// #version line, which GLSL wants ahead of any code.
std::string WithNoise(std::string source) {
    const std::string marker = "#pragma noise\n";
    const std::size_t at = source.find(marker);
    if (at != std::string::npos) source.replace(at, marker.size(), kNoiseFunctions);
    return source;
}

const char* kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmissive;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowTexel;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vPattern;
out vec3 vUnit;
out vec3 vUnitNormal;
out vec4 vShadow;
flat out vec4 vColor;
flat out vec4 vEmissive;
flat out vec4 vParams;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 scale = vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz));
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // The inverse transpose of a turn and a scale: the turn with the scale undone.
    vec3 normal = normalize(mat3(model) * (aNormal / max(scale * scale, vec3(1e-8))));
    vNormal = normal;
    vPattern = aPosition * scale / max(iParams.y, 0.01);
    vUnit = aPosition;
    vUnitNormal = aNormal;
    // Pushed off the surface along its normal, so lit faces do not shadow themselves.
    vShadow = uShadowMatrix * vec4(world.xyz + normal * (uShadowTexel * 1.5), 1.0);
    vColor = iColor;
    vEmissive = iEmissive;
    vParams = iParams;
    gl_Position = uViewProjection * world;
}
)";

// uBlend picks the path: 2 and 3 return early, without patterns, shadows or point lights.
// Light-adding surfaces fade by 1 - fog rather than towards the fog colour, since adding that
// colour would brighten the distance. Elsewhere emissive light is added after tone mapping, so it
// is not rolled off. ToneMap turns 1.0 into about 0.93 and reaches white at 1.2. A point light
// falls off with the square of the remaining reach: halfway to its range it gives a quarter. The
// array size 4 has to cover the count that UseMeshProgram uploads.
const char* kMeshFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec3 vPattern;
in vec3 vUnit;
in vec3 vUnitNormal;
in vec4 vShadow;
flat in vec4 vColor;
flat in vec4 vEmissive;
flat in vec4 vParams;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowOn;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uBlend;  // 0 solid, 1 see-through, 2 adding light, 3 soft (smoke, dust)
uniform float uEyeFill;  // light from the eye itself (the gun in hand reads whatever the sun does)
uniform float uGroundHeight;
uniform int uPointLightCount;
uniform vec3 uPointLightPosition[4];
uniform vec3 uPointLightColor[4];
uniform float uPointLightRange[4];
out vec4 fragColor;

#pragma noise

// 1 on a line of the given spacing, 0 between lines; lines fade out where they would be thinner
// than a pixel.
float GridLine(vec2 p, float spacing, float thickness) {
    vec2 q = p / spacing;
    vec2 width = max(fwidth(q), vec2(1e-4));
    vec2 g = abs(fract(q - 0.5) - 0.5) / (width * thickness);
    float line = 1.0 - min(min(g.x, g.y), 1.0);
    return line * clamp(1.5 - 2.0 * max(width.x, width.y), 0.0, 1.0);
}

// The surface's own 2D coordinates: the two axes across its unit normal's main direction.
vec2 FaceCoordinates(vec3 p, vec3 n) {
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) return p.xz;
    if (a.x >= a.z) return vec2(p.z, p.y);
    return p.xy;
}

vec3 Pattern(int pattern, vec3 color, inout float alpha) {
    vec2 uv = FaceCoordinates(vPattern, vUnitNormal);
    if (pattern == 2) {  // concrete: blotches, grit and faint slab seams
        float n = 0.5 * Noise(uv * 0.9) + 0.3 * Noise(uv * 4.3) + 0.2 * Noise(uv * 19.0);
        color *= 0.82 + 0.3 * n;
        color *= 1.0 - 0.16 * GridLine(uv, 3.0, 1.0);
    } else if (pattern == 3) {  // planks 0.2 m wide, butt joints staggered plank by plank
        float row = floor(uv.y / 0.2);
        float joint = fract((uv.x + Hash(vec2(row, 3.0)) * 2.4) / 2.4);
        color *= 0.78 + 0.3 * Hash(vec2(row, 11.0));
        color *= 0.9 + 0.16 * Noise(vec2(uv.x * 1.5, uv.y * 45.0));
        float seam = max(GridLine(vec2(0.0, uv.y), 0.2, 1.2),
                         1.0 - smoothstep(0.0, 0.006, min(joint, 1.0 - joint) * 2.4));
        color *= 1.0 - 0.45 * seam;
    } else if (pattern == 4) {  // metal panels of 1 x 0.5 m with seams and rivets
        vec2 panel = vec2(1.0, 0.5);
        vec2 cell = floor(uv / panel);
        vec2 f = fract(uv / panel) * panel;
        color *= 0.9 + 0.14 * Hash(cell);
        color *= 0.95 + 0.07 * Noise(vec2(uv.x * 2.0, uv.y * 70.0));
        vec2 q = uv / panel;
        vec2 w = max(fwidth(q), vec2(1e-4));
        vec2 g = abs(fract(q - 0.5) - 0.5) / w;
        color *= 1.0 - 0.3 * (1.0 - min(min(g.x, g.y), 1.0)) * clamp(1.5 - 2.0 * max(w.x, w.y), 0.0, 1.0);
        vec2 corner = min(f, panel - f);
        float rivet = 1.0 - smoothstep(0.012, 0.02, length(corner - vec2(0.05)));
        color *= 1.0 + 0.35 * rivet;
    } else if (pattern == 5) {  // camouflage: darker and lighter blotches of soft edge
        float a = Noise(uv * 2.2 + vec2(3.1, 7.7)) + 0.35 * Noise(uv * 6.0);
        float b = Noise(uv * 2.7 + vec2(11.3, 1.9)) + 0.3 * Noise(uv * 7.0 + 5.0);
        float dark = smoothstep(0.78, 0.84, a);
        float light = smoothstep(0.8, 0.86, b) * (1.0 - dark);
        color = mix(color, color * 0.5, dark);
        color = mix(color, color * 1.3 + vec3(0.04, 0.05, 0.0), light);
    } else if (pattern == 6) {  // bricks 0.3 x 0.1 m in stretcher bond
        float row = floor(uv.y / 0.1);
        vec2 b = vec2(uv.x / 0.3 + 0.5 * mod(row, 2.0), uv.y / 0.1);
        color *= 0.82 + 0.28 * Hash(floor(b) + vec2(5.0, 1.0));
        vec2 w = max(fwidth(b), vec2(1e-4));
        vec2 g = abs(fract(b - 0.5) - 0.5) / (w * 1.3);
        float mortar = (1.0 - min(min(g.x, g.y), 1.0)) * clamp(1.5 - 2.0 * max(w.x, w.y), 0.0, 1.0);
        color = mix(color, vec3(0.62, 0.6, 0.55), 0.7 * mortar);
    } else if (pattern == 8) {  // open ground: wide drier and lusher patches, fine speckle
        float wide = 0.6 * Noise(uv * 0.07) + 0.4 * Noise(uv * 0.21 + 3.0);
        float fine = 0.5 * Noise(uv * 2.7) + 0.5 * Noise(uv * 9.0);
        color = mix(color * vec3(1.14, 1.06, 0.8), color * vec3(0.8, 0.95, 0.86),
                    smoothstep(0.3, 0.7, wide));
        color *= 0.86 + 0.24 * fine;
    } else if (pattern == 7) {  // a bullet hole: a dark core and a scorched rim that fades out
        float r = length(vUnit.xy) * 2.0;
        float ragged = r + 0.12 * (Noise(vUnit.xy * 14.0) - 0.5);
        color = mix(color * 0.25, color, smoothstep(0.18, 0.55, ragged));
        alpha *= 1.0 - smoothstep(0.6, 1.0, ragged);
    }
    return color;
}

float ShadowAt(float facing) {
    if (uShadowOn < 0.5 || facing <= 0.0) return facing > 0.0 ? 1.0 : 0.0;
    vec3 p = vShadow.xyz / vShadow.w;
    // Outside the shadow's box everything is lit; towards its edge shadows fade out.
    vec2 edge = abs(p.xy * 2.0 - 1.0);
    float fade = smoothstep(0.85, 1.0, max(edge.x, edge.y));
    if (fade >= 1.0 || p.z >= 1.0) return 1.0;
    // Four filtered taps on a turned square: soft edges about three texels wide.
    float t = uShadowTexel;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.7, -0.3) * t, p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(0.3, -0.7) * t, p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(0.7, 0.3) * t, p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-0.3, 0.7) * t, p.z));
    return mix(lit * 0.25, 1.0, fade);
}

vec3 ToneMap(vec3 c) {
    // Colours keep their value up to 0.8; brighter ones roll off instead of clipping.
    vec3 over = max(c - 0.8, 0.0);
    return min(c - over + over / (1.0 + over * 2.5), vec3(1.0));
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = uCameraPosition - vWorld;
    float distance = length(toEye);
    vec3 v = toEye / max(distance, 1e-4);
    float fog = 1.0 - exp(-distance * uFogDensity);
    int pattern = int(vParams.x + 0.5);

    if (uBlend == 2) {
        // Light-adding: brightest where the surface faces the eye, fading to nothing at the rim.
        float glow = pow(abs(dot(n, v)), 1.6);
        vec3 light = vColor.rgb + vEmissive.rgb;
        fragColor = vec4(light * (1.0 - fog), vColor.a * glow);
        return;
    }

    if (uBlend == 3) {
        // Smoke and dust: lit alike from every side (a cloud scatters the light), thick in the
        // middle and thinning out to nothing at its rim, so it shows no edge.
        float thick = pow(abs(dot(n, v)), 1.5);
        vec3 lit = vColor.rgb * (mix(uGroundAmbient, uSkyAmbient, 0.7) * 0.66 + uSunColor * 0.45);
        fragColor = vec4(mix(ToneMap(lit) + vEmissive.rgb, uFogColor, fog), vColor.a * thick);
        return;
    }

    float alpha = vColor.a;
    vec3 albedo = vColor.rgb;
    if (pattern > 0) albedo = Pattern(pattern, albedo, alpha);
    if (vEmissive.w > 0.5 || pattern == 1) {
        vec2 g = FaceCoordinates(vWorld, n);
        albedo *= 1.0 - (0.10 * GridLine(g, 1.0, 1.0) + 0.22 * GridLine(g, 10.0, 1.0));
    }

    float facing = dot(n, -uSunDirection);
    float sun = max(facing, 0.0) * ShadowAt(facing);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y);
    // The feet of walls and figures lie in the ground's shade: walls darken towards their base.
    float occlusion = 1.0;
    if (abs(n.y) < 0.7)
        occlusion = mix(0.6, 1.0, smoothstep(0.0, 0.9, vWorld.y - uGroundHeight));
    else if (n.y < -0.7)
        occlusion = 0.8;
    float shine = vParams.z;
    vec3 h = normalize(v - uSunDirection);
    float highlight = pow(max(dot(n, h), 0.0), mix(6.0, 90.0, shine)) * shine * 1.2;
    vec3 lamps = vec3(0.0);
    for (int i = 0; i < uPointLightCount; ++i) {
        vec3 toLight = uPointLightPosition[i] - vWorld;
        float d = length(toLight);
        float reach = max(1.0 - d / uPointLightRange[i], 0.0);
        lamps += uPointLightColor[i] * (reach * reach * max(dot(n, toLight / max(d, 1e-3)), 0.0));
    }
    lamps += vec3(uEyeFill * max(dot(n, v), 0.0));
    vec3 color = albedo * (ambient * 0.66 * occlusion + uSunColor * 0.62 * sun + lamps) +
                 uSunColor * highlight * sun;
    color = ToneMap(color) + vEmissive.rgb;
    fragColor = vec4(mix(color, uFogColor, fog), alpha);
}
)";

// The shadow map: the casters' depth as the sun sees them.
const char* kDepthVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

// Nothing to compute: the rasteriser writes the depth by itself, and the shadow framebuffer has no
// colour attachment to write to.
const char* kDepthFragmentShader = R"(#version 330 core
void main() {}
)";

// The sky: a triangle over the whole frame, shaded by the direction of the view ray through
// each pixel: haze at the horizon to the zenith's colour, the sun's disc and glow, soft clouds,
// and a line of far hills along the horizon. Below it lies the haze, where no ground covers it.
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

// Layers are painted in order, so the hills cover sun and clouds. Clouds lie on a flat sheet
// overhead, reached by dividing d.xz by the height; the added 0.12 keeps that division finite at
// the horizon, where the coordinates stay below about 12. The cloud cover also fades to nothing
// between d.y 0.2 and 0, which hides the squeezed noise there.
const char* kSkyFragmentShader = R"(#version 330 core
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHaze;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;

#pragma noise

void main() {
    vec3 d = normalize(vRay);
    float up = clamp(d.y, 0.0, 1.0);
    vec3 color = mix(uHaze, uZenith, pow(up, 0.5));
    float toSun = max(dot(d, -uSunDirection), 0.0);
    color += uSunColor * (pow(toSun, 900.0) * 2.0 + pow(toSun, 14.0) * 0.22);
    if (d.y > 0.0) {
        vec2 p = d.xz / (d.y + 0.12) * 1.4;
        float c = 0.55 * Noise(p) + 0.3 * Noise(p * 2.3 + 4.0) + 0.15 * Noise(p * 5.1 + 9.0);
        float cover = smoothstep(0.52, 0.78, c) * smoothstep(0.0, 0.2, d.y);
        color = mix(color, mix(vec3(0.97, 0.97, 0.98), uHaze, 0.25), cover * 0.75);
    }
    // Far hills: a ridge a few degrees high, two layers fading into the haze.
    float around = atan(d.x, d.z);
    float far = 0.035 + 0.022 * sin(around * 3.0 + 1.3) + 0.012 * sin(around * 11.0) +
                0.006 * sin(around * 29.0 + 2.0);
    float near = 0.018 + 0.014 * sin(around * 5.0 + 0.4) + 0.006 * sin(around * 17.0 + 1.0);
    vec3 hill = mix(uHaze, vec3(0.32, 0.4, 0.42), 0.45);
    if (d.y < far && d.y > -0.02) color = mix(color, hill, 0.75);
    // The near ridge runs on below the horizon: far land where no ground is drawn.
    if (d.y < near) color = mix(color, vec3(0.28, 0.36, 0.3), 0.6);
    fragColor = vec4(color, 1.0);
}
)";

// From clip space [-1, 1] to texture space [0, 1], depth included.
Matrix4 ShadowBias() {
    // The last row is not written here, so it stays as Matrix4's default constructor leaves it.
    Matrix4 m;
    for (int i = 0; i < 3; ++i) {
        // Halve, then shift by a half: -1 becomes 0, 0 becomes 0.5 and 1 becomes 1. Depth needs it
        // too, as the shadow map stores depths from 0 to 1 and the shader compares against them.
        m.At(i, i) = 0.5f;
        m.At(i, 3) = 0.5f;
    }
    return m;
}

}  // namespace

// GL names of 0 stand for objects that were not created, so a pass whose Init stopped early can be
// destroyed as well. The deletions are GL calls and need the context that owns the objects to be
// current.
ScenePass::~ScenePass() {
    for (GpuMesh& mesh : primitives_) {
        if (mesh.vertexBuffer) gl::DeleteBuffers(1, &mesh.vertexBuffer);
        if (mesh.indexBuffer) gl::DeleteBuffers(1, &mesh.indexBuffer);
        if (mesh.vao) gl::DeleteVertexArrays(1, &mesh.vao);
    }
    if (instanceBuffer_) gl::DeleteBuffers(1, &instanceBuffer_);
    if (shadowFramebuffer_) gl::DeleteFramebuffers(1, &shadowFramebuffer_);
    if (shadowTexture_) gl::DeleteTextures(1, &shadowTexture_);
    if (emptyVao_) gl::DeleteVertexArrays(1, &emptyVao_);
}

// Needs a current GL context and runs once per pass, because the names it generates overwrite
// those in the members. A program that fails to build ends it with false before any buffer, mesh
// or texture is made. A shadow map that cannot be made does not count as failure.
bool ScenePass::Init(std::string& error) {
    if (!mesh_.Build(kMeshVertexShader, WithNoise(kMeshFragmentShader).c_str(), error))
        return false;
    if (!depth_.Build(kDepthVertexShader, kDepthFragmentShader, error)) return false;
    if (!sky_.Build(kSkyVertexShader, WithNoise(kSkyFragmentShader).c_str(), error)) return false;
    // Locations exist once a program is linked, so the lookups follow the builds. Looking them up
    // here spares a search by name in each frame. A uniform that the GLSL compiler dropped yields
    // -1, which the glUniform calls ignore.
    MeshUniforms& u = meshUniforms_;
    u.viewProjection = mesh_.Uniform("uViewProjection");
    u.shadowMatrix = mesh_.Uniform("uShadowMatrix");
    u.shadowMap = mesh_.Uniform("uShadowMap");
    u.shadowTexel = mesh_.Uniform("uShadowTexel");
    u.shadowOn = mesh_.Uniform("uShadowOn");
    u.sunDirection = mesh_.Uniform("uSunDirection");
    u.sunColor = mesh_.Uniform("uSunColor");
    u.skyAmbient = mesh_.Uniform("uSkyAmbient");
    u.groundAmbient = mesh_.Uniform("uGroundAmbient");
    u.cameraPosition = mesh_.Uniform("uCameraPosition");
    u.fogColor = mesh_.Uniform("uFogColor");
    u.fogDensity = mesh_.Uniform("uFogDensity");
    u.blend = mesh_.Uniform("uBlend");
    u.eyeFill = mesh_.Uniform("uEyeFill");
    u.groundHeight = mesh_.Uniform("uGroundHeight");
    u.pointLightCount = mesh_.Uniform("uPointLightCount");
    // The plain name of an array gives the location of its first element, from which one upload
    // can fill several elements.
    u.pointLightPosition = mesh_.Uniform("uPointLightPosition");
    u.pointLightColor = mesh_.Uniform("uPointLightColor");
    u.pointLightRange = mesh_.Uniform("uPointLightRange");
    depthViewProjection_ = depth_.Uniform("uViewProjection");
    skyForward_ = sky_.Uniform("uForward");
    skyRight_ = sky_.Uniform("uRight");
    skyUp_ = sky_.Uniform("uUp");
    skyZenith_ = sky_.Uniform("uZenith");
    skyHaze_ = sky_.Uniform("uHaze");
    skySun_ = sky_.Uniform("uSunDirection");
    skySunColor_ = sky_.Uniform("uSunColor");
    // The core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes, as with the sky's triangle.
    gl::GenVertexArrays(1, &emptyVao_);
    // Only the name is made here; Draw gives the buffer its storage once it knows how many
    // instances a frame has.
    gl::GenBuffers(1, &instanceBuffer_);
    UploadPrimitives();
    // Without a shadow map the scene is drawn lit everywhere.
    shadowReady_ = MakeShadowMap();
    return true;
}

// Makes a depth texture and a framebuffer that writes to it. Returns false if the driver finds the
// framebuffer incomplete; the names are kept even then and the destructor frees them. Leaves
// texture 0 and framebuffer 0 bound, so a caller that had another framebuffer bound has to bind it
// again.
bool ScenePass::MakeShadowMap() {
    const GLsizei size = SceneCollector::kShadowMapSize;
    gl::GenTextures(1, &shadowTexture_);
    gl::BindTexture(GL_TEXTURE_2D, shadowTexture_);
    // Null data reserves the storage with undefined contents; DrawShadowMap clears it before
    // drawing.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                   GL_UNSIGNED_INT, nullptr);
    // Together with the compare mode below, linear filtering usually blends the results of
    // neighbouring comparisons, not the depths, which softens the edges. The minifying filter has
    // to be set in any case: its default expects mipmaps, and with level 0 alone the texture would
    // be incomplete.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Taps that fall just over the border read the edge texel instead of wrapping round to the far
    // side of the map.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The shader reads this texture through a sampler2DShadow, whose result is undefined without a
    // compare mode. With LEQUAL a tap gives 1, lit, where the point is no farther from the sun
    // than the stored depth.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::GenFramebuffers(1, &shadowFramebuffer_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // There is no colour attachment, so both colour buffers are switched off; otherwise the
    // framebuffer can count as incomplete. The setting belongs to this framebuffer and does not
    // touch others.
    gl::DrawBuffer(GL_NONE);
    gl::ReadBuffer(GL_NONE);
    const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

// Fills one slot of primitives_ per mesh. A slot's number is the value of its PrimitiveShape,
// apart from the two coarse slots, and AddRuns relies on the same numbering when it picks a mesh.
void ScenePass::UploadPrimitives() {
    for (int s = 0; s < kMeshCount; ++s) {
        // The coarse slots are tested first because they have no PrimitiveShape of their own;
        // casting their number would name no shape.
        const MeshData data = s == kCoarseSphere ? BuildPrimitiveMesh(PrimitiveShape::Sphere, true)
                              : s == kCoarseCapsule
                                  ? BuildPrimitiveMesh(PrimitiveShape::Capsule, true)
                                  : BuildPrimitiveMesh(static_cast<PrimitiveShape>(s));
        GpuMesh& mesh = primitives_[static_cast<std::size_t>(s)];
        gl::GenVertexArrays(1, &mesh.vao);
        gl::GenBuffers(1, &mesh.vertexBuffer);
        gl::GenBuffers(1, &mesh.indexBuffer);
        // Bound before the rest, because the vertex array records the attribute setup and the
        // index buffer binding made while it is bound. DrawRuns can then switch mesh by binding
        // this alone.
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
        // The normal is read directly after the position, so MeshVertex has to begin with the
        // position and follow it with the normal, without padding.
        gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                reinterpret_cast<const void*>(sizeof(Vector3)));
        // A divisor of 1 moves these attributes on once per instance instead of once per vertex.
        // Their pointers are not set here, as they depend on the run being drawn; DrawRuns sets
        // them before each draw.
        for (GLuint a = 0; a < kInstanceAttributes; ++a) {
            gl::EnableVertexAttribArray(kInstanceAttribute + a);
            gl::VertexAttribDivisor(kInstanceAttribute + a, 1);
        }
        // Kept for the draw calls, since the mesh data itself is dropped after the upload. Indices
        // are 16 bits wide, so a mesh can address at most 65536 vertices.
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    }
    gl::BindVertexArray(0);
}

// Appends the draws to instances_ and describes them in runs, whose first index counts from the
// start of the whole array. The runs are cleared but instances_ is not, so that several lists can
// share one upload; Draw empties it once per frame. With keepOrder the draws stay in sequence and
// only neighbours are merged. Without it they are grouped by mesh for fewer calls, which suits
// solid meshes, where the depth test makes order irrelevant.
void ScenePass::AddRuns(const std::vector<MeshDraw>& draws, bool keepOrder, Vector3 eye,
                        float coarseBeyond, std::vector<Run>& runs) {
    runs.clear();
    // Writes one instance in the order of shader locations 2 to 8. The grid flag travels in the
    // emissive colour's fourth component, where the fragment shader tests it against 0.5. Shine is
    // held to [0, 1] because the shader uses it to interpolate the highlight's exponent between 6
    // and 90.
    auto pack = [](const MeshDraw& d, Instance& out) {
        std::memcpy(out.model, d.model.m, sizeof(out.model));
        out.color[0] = d.color.r, out.color[1] = d.color.g, out.color[2] = d.color.b;
        out.color[3] = d.color.a;
        out.emissive[0] = d.emissive.r, out.emissive[1] = d.emissive.g;
        out.emissive[2] = d.emissive.b, out.emissive[3] = d.gridLines ? 1.0f : 0.0f;
        // Sent as a float like the rest of the attributes; the fragment shader adds 0.5 before
        // cutting it to an integer, so a small interpolation or rounding error cannot select the
        // neighbouring pattern.
        out.params[0] = static_cast<float>(d.pattern);
        out.params[1] = d.patternScale;
        out.params[2] = std::clamp(d.shine, 0.0f, 1.0f);
        out.params[3] = 0;
    };
    // Comparing squares saves a square root per draw. A limit of 0 makes each round shape coarse
    // unless its centre is exactly at the eye, and 1e9 gives 1e18, well within a float, which in
    // practice keeps the fine shapes.
    const float coarseSquared = coarseBeyond * coarseBeyond;
    // Picks the mesh slot of a draw. Spheres and capsules alone have a coarse version; a centre
    // exactly at the limit still gets the fine one.
    auto meshOf = [&](const MeshDraw& d) {
        const int shape = static_cast<int>(d.shape);
        if (d.shape != PrimitiveShape::Sphere && d.shape != PrimitiveShape::Capsule) return shape;
        // The matrix is stored column by column, so elements 12 to 14 are its translation, the
        // mesh's centre in the world.
        const Vector3 at{d.model.m[12], d.model.m[13], d.model.m[14]};
        if ((at - eye).SqrMagnitude() <= coarseSquared) return shape;
        return d.shape == PrimitiveShape::Sphere ? kCoarseSphere : kCoarseCapsule;
    };
    // Taken before the array grows: this is the index of the list's first instance. If earlier
    // lists left 10 instances, this one starts at 10.
    const auto base = static_cast<std::uint32_t>(instances_.size());
    instances_.resize(instances_.size() + draws.size());
    // Order matters for blending and for the gun's solid parts coming first, so a run ends as soon
    // as mesh or blend mode changes. Sphere, sphere, box, sphere in one blend mode gives three
    // runs of 2, 1 and 1 instances.
    if (keepOrder) {
        for (std::size_t i = 0; i < draws.size(); ++i) {
            const MeshDraw& d = draws[i];
            const int mesh = meshOf(d);
            pack(d, instances_[base + i]);
            // A new run starts with a count of 0, because the line after adds this draw to it in
            // either case.
            if (runs.empty() || runs.back().mesh != mesh || runs.back().blend != d.blend)
                runs.push_back({mesh, d.blend, base + static_cast<std::uint32_t>(i), 0});
            ++runs.back().count;
        }
        return;
    }
    // Grouped by mesh, each group in the draws' order.
    meshCounts_.fill(0);
    // A counting sort: count the draws of each mesh, give each mesh a block of that length, then
    // place the draws. With base 10 and the draws box, sphere, box, and the box's slot the lower
    // one, the boxes go to 10 and 11 and the sphere to 12.
    for (const MeshDraw& d : draws) ++meshCounts_[static_cast<std::size_t>(meshOf(d))];
    std::array<std::uint32_t, kMeshCount> next{};
    std::uint32_t first = base;
    for (int m = 0; m < kMeshCount; ++m) {
        const std::uint32_t count = meshCounts_[static_cast<std::size_t>(m)];
        next[static_cast<std::size_t>(m)] = first;
        // Meshes without draws get no run. The blend mode is fixed here, not read from the draws,
        // so this path is for lists of solid meshes.
        if (count > 0) runs.push_back({m, BlendMode::Opaque, first, count});
        first += count;
    }
    // Each placement moves its mesh's next index on by one. The second pass has to find the same
    // mesh for a draw as the counting pass did, which holds because meshOf depends only on the
    // draw, the eye and the limit.
    for (const MeshDraw& d : draws)
        pack(d, instances_[next[static_cast<std::size_t>(meshOf(d))]++]);
}

// Draws runs with the program that is in use. The caller must have instanceBuffer_ bound as the
// array buffer, because the attribute pointers capture that binding. A negative blend leaves the
// blend uniform and the blend function as the caller set them; otherwise it is the location of the
// uniform to set for each change of mode.
void ScenePass::DrawRuns(const Run* runs, std::size_t count, GLint blend) {
    BlendMode current = BlendMode::Opaque;
    bool blendSet = false;
    for (std::size_t r = 0; r < count; ++r) {
        const Run& run = runs[r];
        const GpuMesh& mesh = primitives_[static_cast<std::size_t>(run.mesh)];
        gl::BindVertexArray(mesh.vao);
        // The instance attributes point at this run's share of the frame's upload.
        const std::size_t offset = static_cast<std::size_t>(run.first) * sizeof(Instance);
        // Moving the pointers stands in for a base instance, which the draw call used here does
        // not take. With instances of 28 floats, 112 bytes, a run starting at instance 10 begins
        // at byte 1120, and its colour, slot a = 4, at 1184.
        for (GLuint a = 0; a < kInstanceAttributes; ++a)
            gl::VertexAttribPointer(kInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                    reinterpret_cast<const void*>(offset + a * 4 * sizeof(float)));
        // The first run sets the mode even if it equals the starting value of current, since
        // nothing is known yet of what an earlier pass left in GL.
        if (blend >= 0 && (!blendSet || run.blend != current)) {
            current = run.blend;
            blendSet = true;
            gl::Uniform1i(blend, static_cast<GLint>(run.blend));
            // Additive light is scaled by its alpha and leaves what lies behind it undimmed. Other
            // modes mix by alpha, but the alpha channel has its own source factor of 1, so that
            // coverage builds up properly: 0.5 drawn over an alpha of 0 gives 0.5, where the plain
            // function would give 0.25.
            if (run.blend == BlendMode::Additive)
                gl::BlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                      GL_ONE_MINUS_SRC_ALPHA);
        }
        // The null pointer is an offset of 0 into the index buffer recorded in the bound vertex
        // array.
        gl::DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                  static_cast<GLsizei>(run.count));
        // Counts the instanced calls since Draw began, those of the shadow map included; the sky's
        // triangle is not counted.
        ++drawCalls_;
    }
}

// Draws one frame into the given framebuffer. That framebuffer and the viewport are set here only
// after the shadow map has been drawn; without a shadow map, or without a camera, the ones already
// bound are used, so the caller has to bind them beforehand. Depth test, blending and culling are
// off on return.
void ScenePass::Draw(const SceneFrame& frame, int width, int height, unsigned framebuffer) {
    drawCalls_ = 0;
    // What the UI pass left on must not reach the clear.
    gl::Disable(GL_SCISSOR_TEST);
    if (!frame.hasCamera) {
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // The frame's instances, uploaded once.
    instances_.clear();
    // Shadows are soft and small on screen: coarse round shapes cast them.
    const Vector3 eye = frame.view.eye;
    // The four lists go into one array one after the other. The last two keep their order: blended
    // meshes come far to near, and the gun's solid parts have to stay ahead of its blended ones.
    // The gun's huge limit keeps its round parts fine.
    AddRuns(frame.shadowCasters, false, eye, 0, shadowRuns_);
    AddRuns(frame.opaque, false, eye, kCoarseDistance, opaqueRuns_);
    AddRuns(frame.transparent, true, eye, kCoarseDistance, transparentRuns_);
    AddRuns(frame.viewModel, true, eye, 1e9f, viewModelRuns_);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = instances_.size() * sizeof(Instance);
    // Capacity is in bytes and at least doubles when it grows, so a slowly growing scene does not
    // resize each frame: from 1000, a need of 1200 gives 2000 and a need of 3000 gives 3000.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                       GL_STREAM_DRAW);
    } else {
        // A fresh store of the same size: the driver need not wait for last frame's draws.
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                       GL_STREAM_DRAW);
    }
    if (bytes > 0)
        gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_TRUE);
    // The shadow map comes first because the mesh shader samples it. It is drawn at its own size
    // into its own framebuffer, so target and viewport are set back afterwards.
    if (shadowReady_) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        DrawShadowMap(frame);
        gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl::Viewport(0, 0, width, height);
    }

    const Color sky = frame.view.sky;
    // With a sky the frame starts opaque. Without one the clear colour keeps its own alpha, so a
    // picture drawn into a texture can have a see-through background.
    gl::ClearColor(sky.r, sky.g, sky.b, frame.view.drawSky ? 1 : sky.a);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Solid meshes, front faces only (every shape is closed, or a plane seen from above).
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CCW);
    UseMeshProgram(frame, frame.view.viewProjection);
    // DrawRuns gets -1 below and leaves this uniform alone, so it has to be set to solid here; it
    // may still hold the mode of the last frame's final run.
    gl::Uniform1i(meshUniforms_.blend, 0);
    DrawRuns(opaqueRuns_.data(), opaqueRuns_.size(), -1);
    // The sky after the solid meshes, at the far plane: only the pixels they left are shaded.
    if (frame.view.drawSky) DrawSky(frame);
    // DrawSky switches to its own program. Uniform values belong to their program, so those loaded
    // earlier are still there and binding it again is enough.
    mesh_.Use();

    // See-through and light-adding ones: tested against the solid ones, writing no depth,
    // marks nudged towards the eye so they never fight the surface they lie on.
    gl::Disable(GL_CULL_FACE);
    gl::DepthMask(GL_FALSE);
    gl::Enable(GL_BLEND);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    gl::PolygonOffset(-1, -2);
    // Passing the uniform's location lets DrawRuns set the shader's mode and the blend function
    // for each change of mode along the list.
    DrawRuns(transparentRuns_.data(), transparentRuns_.size(), meshUniforms_.blend);
    gl::Disable(GL_POLYGON_OFFSET_FILL);

    // The gun in hand: the depth cleared, so nothing of the world covers it.
    if (!viewModelRuns_.empty()) {
        // glClear respects the depth mask, which the blended pass turned off. Without this line
        // the clear would do nothing and walls close to the eye would cut into the gun.
        gl::DepthMask(GL_TRUE);
        gl::Clear(GL_DEPTH_BUFFER_BIT);
        gl::Disable(GL_BLEND);
        gl::Enable(GL_CULL_FACE);
        gl::Uniform1i(meshUniforms_.blend, 0);
        // Projection, blend mode and eye fill are what differs for the gun; light, fog and shadow
        // values stay as loaded for the world. UseMeshProgram puts the projection and the eye fill
        // back in the next frame.
        gl::UniformMatrix4fv(meshUniforms_.viewProjection, 1, GL_FALSE,
                             frame.view.viewModelProjection.m);
        gl::Uniform1f(meshUniforms_.eyeFill, kViewModelEyeFill);
        // Counts the solid runs at the front of the list. It relies on the collector placing solid
        // parts first and on AddRuns having kept that order.
        std::size_t solid = 0;
        while (solid < viewModelRuns_.size() && viewModelRuns_[solid].blend == BlendMode::Opaque)
            ++solid;
        // Runs are drawn one at a time so that the state can change between them. With two opaque
        // runs and one additive run, solid is 2: runs 0 and 1 are drawn unblended, and at run 2
        // the state switches once. If the whole list is solid, i never reaches solid and no switch
        // happens.
        for (std::size_t i = 0; i < viewModelRuns_.size(); ++i) {
            if (i == solid) {
                gl::Disable(GL_CULL_FACE);
                gl::DepthMask(GL_FALSE);
                gl::Enable(GL_BLEND);
            }
            DrawRuns(&viewModelRuns_[i], 1, i >= solid ? meshUniforms_.blend : -1);
        }
    }

    // The mask has to be on again for later clears: the branch for a frame without a camera clears
    // depth without setting it.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::BindVertexArray(0);
    gl::Disable(GL_DEPTH_TEST);
}

// Expects the shadow framebuffer to be bound and depth test and depth writes to be on, as Draw
// arranges. It changes the viewport and turns culling off, which Draw sets again for the solid
// meshes.
void ScenePass::DrawShadowMap(const SceneFrame& frame) {
    const GLsizei size = SceneCollector::kShadowMapSize;
    gl::Viewport(0, 0, size, size);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    gl::Disable(GL_BLEND);
    // Both sides cast, so a flat plane throws a shadow whichever way it faces the sun.
    gl::Disable(GL_CULL_FACE);
    gl::DepthFunc(GL_LESS);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    // Stores depths slightly farther from the sun, more so on surfaces at a steep slant to it.
    // This keeps rounding from speckling lit surfaces with their own shadow, and adds to the push
    // along the normal in the mesh vertex shader.
    gl::PolygonOffset(1.5f, 3);
    depth_.Use();
    gl::UniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, frame.light.shadowViewProjection.m);
    DrawRuns(shadowRuns_.data(), shadowRuns_.size(), -1);
    // Left on, the offset would also shift the solid meshes drawn next.
    gl::Disable(GL_POLYGON_OFFSET_FILL);
}

// Binds the mesh program and loads its uniforms for the frame, apart from uBlend, which the caller
// sets before drawing solid runs or DrawRuns sets for blended ones.
void ScenePass::UseMeshProgram(const SceneFrame& frame, const Matrix4& viewProjection) {
    const SceneView& v = frame.view;
    const SceneLight& l = frame.light;
    const MeshUniforms& u = meshUniforms_;
    mesh_.Use();
    gl::UniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection.m);
    // The rightmost matrix applies first: world to the sun's clip space, then to texture
    // coordinates and depth from 0 to 1.
    const Matrix4 shadow = ShadowBias() * l.shadowViewProjection;
    gl::UniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, shadow.m);
    // The sampler is given the number of the texture unit, so this 1 has to match GL_TEXTURE1
    // below. Unit 0 is made active again because other code may bind textures without choosing a
    // unit.
    gl::Uniform1i(u.shadowMap, 1);
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, shadowTexture_);
    gl::ActiveTexture(GL_TEXTURE0);
    // Without a usable map, or with a box of no size, the shader skips the lookup and treats
    // surfaces facing the sun as lit.
    gl::Uniform1f(u.shadowOn, shadowReady_ && l.shadowRadius > 0 ? 1.0f : 0.0f);
    gl::Uniform1f(u.shadowTexel, 1.0f / static_cast<float>(SceneCollector::kShadowMapSize));
    gl::Uniform3f(u.sunDirection, l.sunDirection.x, l.sunDirection.y, l.sunDirection.z);
    gl::Uniform3f(u.sunColor, l.sunColor.r, l.sunColor.g, l.sunColor.b);
    gl::Uniform3f(u.skyAmbient, l.skyAmbient.r, l.skyAmbient.g, l.skyAmbient.b);
    gl::Uniform3f(u.groundAmbient, l.groundAmbient.r, l.groundAmbient.g, l.groundAmbient.b);
    gl::Uniform3f(u.cameraPosition, v.eye.x, v.eye.y, v.eye.z);
    gl::Uniform3f(u.fogColor, v.haze.r, v.haze.g, v.haze.b);
    gl::Uniform1f(u.fogDensity, l.fogDensity);
    // The world gets no light from the eye; Draw raises this for the gun after the world is drawn.
    gl::Uniform1f(u.eyeFill, 0);
    gl::Uniform1f(u.groundHeight, l.groundHeight);
    // Room for four lights of three floats each, the same limit as SceneLight's array and the
    // shader's arrays. The count must not exceed 4, or these loops would write past the end.
    float positions[12], colors[12], ranges[4];
    for (int i = 0; i < l.pointLightCount; ++i) {
        const PointLightDraw& p = l.pointLights[static_cast<std::size_t>(i)];
        positions[i * 3] = p.position.x, positions[i * 3 + 1] = p.position.y;
        positions[i * 3 + 2] = p.position.z;
        colors[i * 3] = p.color.r, colors[i * 3 + 1] = p.color.g, colors[i * 3 + 2] = p.color.b;
        ranges[i] = p.range;
    }
    gl::Uniform1i(u.pointLightCount, l.pointLightCount);
    // Just the lights in use are loaded. Older values may remain in the other elements, but the
    // shader's loop stops at the count.
    if (l.pointLightCount > 0) {
        gl::Uniform3fv(u.pointLightPosition, l.pointLightCount, positions);
        gl::Uniform3fv(u.pointLightColor, l.pointLightCount, colors);
        gl::Uniform1fv(u.pointLightRange, l.pointLightCount, ranges);
    }
}

// Fills the pixels that no solid mesh covered. On return the depth mask is off and the sky's
// program is bound, so the caller binds the mesh program again.
void ScenePass::DrawSky(const SceneFrame& frame) {
    const SceneView& v = frame.view;
    gl::Enable(GL_DEPTH_TEST);
    // The vertex shader puts the triangle at depth 1, the same value the clear left. LESS would
    // reject it everywhere, while LEQUAL passes exactly where nothing nearer was drawn.
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_BLEND);
    sky_.Use();
    gl::Uniform3f(skyForward_, v.forward.x, v.forward.y, v.forward.z);
    gl::Uniform3f(skyRight_, v.right.x, v.right.y, v.right.z);
    gl::Uniform3f(skyUp_, v.up.x, v.up.y, v.up.z);
    gl::Uniform3f(skyZenith_, v.sky.r, v.sky.g, v.sky.b);
    gl::Uniform3f(skyHaze_, v.haze.r, v.haze.g, v.haze.b);
    const Vector3 sun = frame.light.sunDirection;
    gl::Uniform3f(skySun_, sun.x, sun.y, sun.z);
    const Color c = frame.light.sunColor;
    gl::Uniform3f(skySunColor_, c.r, c.g, c.b);
    // No vertex data is read: the shader makes the corners (-1, -1), (3, -1) and (-1, 3) from the
    // vertex number. One triangle that large covers the whole frame, and what sticks out is
    // clipped.
    gl::BindVertexArray(emptyVao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    // Back to the usual test for the blended meshes and the gun, which are drawn next and do not
    // set it themselves.
    gl::DepthFunc(GL_LESS);
}

}  // namespace platform
