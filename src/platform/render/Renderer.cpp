#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/GlApi.h"
#include "platform/render/Matrix4.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

namespace platform {
namespace {

// The one sun: the direction its light travels (down, forward and to the left), so that the
// top, the front and the two sides of a box seen from behind the sun all read differently.
constexpr Vector3 kSunDirection{-0.45f, -0.75f, 0.5f};
// Distance fog per metre: far ground and scenery fade into the horizon's haze.
constexpr float kFogDensity = 0.0045f;

// Fonts tried in turn (the Debian fonts-dejavu-core package).
constexpr std::array<const char*, 2> kFontPaths = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

// A text texture not drawn for this many frames is freed.
constexpr std::uint64_t kTextUnusedFrames = 300;

// The look of a slider, which carries no colours of its own.
constexpr Color kSliderTrack{0.12f, 0.13f, 0.16f, 0.9f};
constexpr Color kSliderFill{0.85f, 0.86f, 0.9f, 1};
constexpr Color kSliderHandle{1, 1, 1, 1};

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
// pixel, from haze at the horizon to the camera's clear colour overhead. The ground below the
// horizon takes the haze too, where no scenery covers it.
const char* kSkyVertexShader = R"(#version 330 core
uniform vec3 uForward;
uniform vec3 uRight;  // the camera's right times the half-width of the view at distance 1
uniform vec3 uUp;     // the camera's up times the half-height of the view at distance 1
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

const char* kUiVertexShader = R"(#version 330 core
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

const char* kUiFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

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

GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return 0;
    GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        gl::DeleteShader(vertex);
        return 0;
    }
    GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vertex);
    gl::AttachShader(program, fragment);
    gl::LinkProgram(program);
    gl::DeleteShader(vertex);
    gl::DeleteShader(fragment);
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl::GetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("a shader program did not link: ") + log;
        gl::DeleteProgram(program);
        return 0;
    }
    return program;
}

Color Brighter(Color c, float amount) {
    return {std::min(1.0f, c.r + amount), std::min(1.0f, c.g + amount),
            std::min(1.0f, c.b + amount), c.a};
}

Color Darker(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

// A rect in window pixels, y up.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// Texture coordinates of a quad: u0, v0 at its lower-left corner, u1, v1 at its upper right.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// A picture registered without pixels (content names the pictures, their art may come later)
// is drawn as a small landscape whose colours come from the picture's path, so each one is
// told apart from the others and from a flat panel. RGBA, rows from the top.
std::vector<std::uint8_t> PlaceholderPixels(std::string_view path, int width, int height) {
    std::uint32_t hash = 2166136261u;
    for (char c : path) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    auto hsv = [](float h, float sat, float v, std::uint8_t* out) {
        h = std::fmod(h, 360.0f) / 60.0f;
        const float c = v * sat, x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1)), m = v - c;
        float r = 0, g = 0, b = 0;
        switch (static_cast<int>(h)) {
            case 0:
                r = c, g = x;
                break;
            case 1:
                r = x, g = c;
                break;
            case 2:
                g = c, b = x;
                break;
            case 3:
                g = x, b = c;
                break;
            case 4:
                r = x, b = c;
                break;
            default:
                r = c, b = x;
                break;
        }
        out[0] = static_cast<std::uint8_t>((r + m) * 255);
        out[1] = static_cast<std::uint8_t>((g + m) * 255);
        out[2] = static_cast<std::uint8_t>((b + m) * 255);
        out[3] = 255;
    };
    const float hue = static_cast<float>(hash % 360);
    const float phase = static_cast<float>((hash >> 9) % 628) / 100.0f;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height) * 4);
    for (int row = 0; row < height; ++row) {
        const float y = 1 - (static_cast<float>(row) + 0.5f) / static_cast<float>(height);
        for (int column = 0; column < width; ++column) {
            const float x = (static_cast<float>(column) + 0.5f) / static_cast<float>(width);
            std::uint8_t* out = &pixels[static_cast<std::size_t>(row * width + column) * 4];
            const float farHill =
                0.5f + 0.09f * std::sin(x * 7 + phase) + 0.04f * std::sin(x * 19 + phase * 2);
            const float nearHill = 0.3f + 0.08f * std::sin(x * 4 + phase * 3);
            if (y < nearHill)
                hsv(hue + 70, 0.5f, 0.32f + 0.4f * y, out);
            else if (y < farHill)
                hsv(hue + 35, 0.35f, 0.55f, out);
            else
                hsv(hue, 0.3f + 0.25f * y, 0.95f - 0.15f * y, out);
        }
    }
    return pixels;
}

struct GpuMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
};

struct TextTexture {
    GLuint texture = 0;
    int width = 0, height = 0;
    std::uint64_t lastUsedFrame = 0;
};

}  // namespace

struct Renderer::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool vsync = false;
    bool glLoaded = false;  // every gl:: function was found (else none may be called)
    bool ttfStarted = false;
    std::uint64_t frame = 0;
    int width = 0, height = 0;  // the frame being drawn, in pixels

    GLuint meshProgram = 0;
    GLint meshViewProjection = -1, meshModel = -1, meshColor = -1, meshSun = -1,
          meshCameraPosition = -1, meshFogColor = -1, meshGrid = -1;
    GLint meshFogDensity = -1;
    std::array<GpuMesh, 4> meshes;

    GLuint skyProgram = 0;
    GLint skyForward = -1, skyRight = -1, skyUp = -1, skyZenith = -1, skyHaze = -1;
    GLuint emptyVao = 0;  // the sky's triangle needs no vertex data, but core GL wants a VAO

    GLuint uiProgram = 0;
    GLint uiScreen = -1, uiTexture = -1;
    GLuint uiVao = 0, uiBuffer = 0;
    GLuint whiteTexture = 0;
    GLuint batchTexture = 0;
    std::vector<float> batch;  // x, y, u, v, r, g, b, a for each vertex of the pending triangles

    std::unordered_map<std::string, GLuint> pictures;  // placeholder art, by picture path
    std::map<int, TTF_Font*> fonts;                    // by pixel size
    std::unordered_map<std::string, TextTexture> texts;
    std::string textKey;  // scratch, so a lookup allocates nothing once warm

    // Reused every frame.
    std::vector<MeshRenderer*> meshRenderers;
    std::vector<UiItem> ui;
    std::vector<std::uint8_t> pixels;

    ~State();
    bool Init(const Settings& settings, std::string& error);
    void UploadMeshes();
    void DrawScene(const World& world);
    void DrawUi(const World& world);
    void DrawItem(const UiItem& item, float sx, float sy, float textScale, bool hovered);
    void DrawImage(PixelRect r, const Image& image, Color color);
    void DrawText(PixelRect r, const Text& text, float textScale);
    void Quad(PixelRect r, UvRect uv, Color color, GLuint texture);
    void Vertex(float x, float y, float u, float v, Color c);
    void UseTexture(GLuint texture);
    void Flush();
    GLuint PictureTexture(const Picture* picture);
    TTF_Font* Font(int pixelSize);
    const TextTexture* TextureOf(const Text& text, int pixelSize, int wrapWidth);
    void ForgetUnusedTexts();
};

Renderer::State::~State() {
    if (context && glLoaded) {
        for (auto& [key, entry] : texts) gl::DeleteTextures(1, &entry.texture);
        for (auto& [path, texture] : pictures) gl::DeleteTextures(1, &texture);
        for (GpuMesh& mesh : meshes) {
            gl::DeleteBuffers(1, &mesh.vertexBuffer);
            gl::DeleteBuffers(1, &mesh.indexBuffer);
            gl::DeleteVertexArrays(1, &mesh.vao);
        }
        if (uiBuffer) gl::DeleteBuffers(1, &uiBuffer);
        if (uiVao) gl::DeleteVertexArrays(1, &uiVao);
        if (whiteTexture) gl::DeleteTextures(1, &whiteTexture);
        if (meshProgram) gl::DeleteProgram(meshProgram);
        if (uiProgram) gl::DeleteProgram(uiProgram);
        if (skyProgram) gl::DeleteProgram(skyProgram);
        if (emptyVao) gl::DeleteVertexArrays(1, &emptyVao);
    }
    if (context) SDL_GL_DeleteContext(context);
    for (auto& [size, font] : fonts) TTF_CloseFont(font);
    if (ttfStarted) TTF_Quit();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Renderer::State::Init(const Settings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    // Where no display answers, SDL falls back to drawing off screen: a window nobody sees,
    // which is only wanted when asked for by name (SDL_VIDEODRIVER=offscreen).
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "no display answered, SDL offers only its " + std::string(driver) + " driver";
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Smoothed edges where the display offers them; without them where it does not.
    for (int samples : {4, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window = SDL_CreateWindow(
            settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
            settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            error = std::string("no window: ") + SDL_GetError();
            continue;
        }
        context = SDL_GL_CreateContext(window);
        if (context) break;
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!context) return false;
    if (const char* missing = gl::Load(&SDL_GL_GetProcAddress)) {
        error = std::string("the OpenGL driver lacks ") + missing;
        return false;
    }
    glLoaded = true;
    vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);

    if (TTF_Init() != 0) {
        error = std::string("no font engine: ") + TTF_GetError();
        return false;
    }
    ttfStarted = true;
    if (!Font(16)) {
        error = "no DejaVu font (the fonts-dejavu-core package)";
        return false;
    }

    meshProgram = LinkProgram(kMeshVertexShader, kMeshFragmentShader, error);
    uiProgram = meshProgram ? LinkProgram(kUiVertexShader, kUiFragmentShader, error) : 0;
    skyProgram = uiProgram ? LinkProgram(kSkyVertexShader, kSkyFragmentShader, error) : 0;
    if (!meshProgram || !uiProgram || !skyProgram) return false;
    skyForward = gl::GetUniformLocation(skyProgram, "uForward");
    skyRight = gl::GetUniformLocation(skyProgram, "uRight");
    skyUp = gl::GetUniformLocation(skyProgram, "uUp");
    skyZenith = gl::GetUniformLocation(skyProgram, "uZenith");
    skyHaze = gl::GetUniformLocation(skyProgram, "uHaze");
    gl::GenVertexArrays(1, &emptyVao);
    meshFogDensity = gl::GetUniformLocation(meshProgram, "uFogDensity");
    meshViewProjection = gl::GetUniformLocation(meshProgram, "uViewProjection");
    meshModel = gl::GetUniformLocation(meshProgram, "uModel");
    meshColor = gl::GetUniformLocation(meshProgram, "uColor");
    meshSun = gl::GetUniformLocation(meshProgram, "uSunDirection");
    meshCameraPosition = gl::GetUniformLocation(meshProgram, "uCameraPosition");
    meshFogColor = gl::GetUniformLocation(meshProgram, "uFogColor");
    meshGrid = gl::GetUniformLocation(meshProgram, "uGrid");
    uiScreen = gl::GetUniformLocation(uiProgram, "uScreen");
    uiTexture = gl::GetUniformLocation(uiProgram, "uTexture");

    UploadMeshes();

    gl::GenVertexArrays(1, &uiVao);
    gl::GenBuffers(1, &uiBuffer);
    gl::BindVertexArray(uiVao);
    gl::BindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    const GLsizei stride = 8 * sizeof(float);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(2 * sizeof(float)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(4 * sizeof(float)));
    gl::BindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl::GenTextures(1, &whiteTexture);
    gl::BindTexture(GL_TEXTURE_2D, whiteTexture);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    int samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    Log::Write(
        std::string("Renderer: ") + reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)) +
        ", OpenGL " + reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) + ", " +
        std::to_string(samples) + " samples a pixel, video driver " + SDL_GetCurrentVideoDriver());
    return true;
}

void Renderer::State::UploadMeshes() {
    const PrimitiveShape shapes[4] = {PrimitiveShape::Box, PrimitiveShape::Sphere,
                                      PrimitiveShape::Capsule, PrimitiveShape::Plane};
    for (PrimitiveShape shape : shapes) {
        MeshData data = BuildPrimitiveMesh(shape);
        GpuMesh& mesh = meshes[static_cast<std::size_t>(shape)];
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

void Renderer::State::DrawScene(const World& world) {
    const Camera* camera = Camera::Main(world);
    if (!camera) {
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const Color sky = camera->clearColor;
    // The haze at the horizon: the clear colour washed out towards white.
    const Color haze{sky.r + (1 - sky.r) * 0.45f, sky.g + (1 - sky.g) * 0.45f,
                     sky.b + (1 - sky.b) * 0.45f, 1};
    gl::ClearColor(sky.r, sky.g, sky.b, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Transform& eye = camera->transform();
    const Vector3 eyePosition = eye.Position();
    const Quaternion eyeRotation = eye.Rotation();
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
    const Matrix4 viewProjection =
        Matrix4::Perspective(camera->fieldOfView, aspect, camera->nearClipPlane,
                             camera->farClipPlane) *
        Matrix4::View(eyePosition, eyeRotation);

    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_BLEND);
    gl::UseProgram(skyProgram);
    const float halfHeight = std::tan(camera->fieldOfView * Mathf::kDeg2Rad * 0.5f);
    const Vector3 forward = eyeRotation * Vector3::Forward();
    const Vector3 right = eyeRotation * Vector3::Right() * (halfHeight * aspect);
    const Vector3 up = eyeRotation * Vector3::Up() * halfHeight;
    gl::Uniform3f(skyForward, forward.x, forward.y, forward.z);
    gl::Uniform3f(skyRight, right.x, right.y, right.z);
    gl::Uniform3f(skyUp, up.x, up.y, up.z);
    gl::Uniform3f(skyZenith, sky.r, sky.g, sky.b);
    gl::Uniform3f(skyHaze, haze.r, haze.g, haze.b);
    gl::BindVertexArray(emptyVao);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::UseProgram(meshProgram);
    gl::UniformMatrix4fv(meshViewProjection, 1, GL_FALSE, viewProjection.m);
    const Vector3 sun = kSunDirection.Normalized();
    gl::Uniform3f(meshSun, sun.x, sun.y, sun.z);
    gl::Uniform3f(meshCameraPosition, eyePosition.x, eyePosition.y, eyePosition.z);
    gl::Uniform3f(meshFogColor, haze.r, haze.g, haze.b);
    gl::Uniform1f(meshFogDensity, kFogDensity);

    meshRenderers.clear();
    world.FindComponents<MeshRenderer>(meshRenderers);
    for (const MeshRenderer* renderer : meshRenderers) {
        const Transform& t = renderer->transform();
        const Vector3 scale = t.LossyScale();
        if (scale.x == 0 || scale.y == 0 || scale.z == 0) continue;
        const Matrix4 model = Matrix4::TRS(t.Position(), t.Rotation(), scale);
        gl::UniformMatrix4fv(meshModel, 1, GL_FALSE, model.m);
        const Color c = renderer->color;
        gl::Uniform4f(meshColor, c.r, c.g, c.b, c.a);
        gl::Uniform1f(meshGrid, renderer->gridLines ? 1.0f : 0.0f);
        const GpuMesh& mesh = meshes[static_cast<std::size_t>(renderer->shape)];
        gl::BindVertexArray(mesh.vao);
        gl::DrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
    }
    gl::BindVertexArray(0);
    gl::Disable(GL_DEPTH_TEST);
}

void Renderer::State::DrawUi(const World& world) {
    CollectUi(world, ui);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::UseProgram(uiProgram);
    gl::Uniform2f(uiScreen, static_cast<float>(width), static_cast<float>(height));
    gl::Uniform1i(uiTexture, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(uiVao);
    gl::BindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    batchTexture = whiteTexture;

    // The pointer, for the hover look of buttons, as a fraction of the window (y up).
    int mouseX = 0, mouseY = 0, windowWidth = 1, windowHeight = 1;
    SDL_GetMouseState(&mouseX, &mouseY);
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    const bool mouseInside = (SDL_GetWindowFlags(window) & SDL_WINDOW_MOUSE_FOCUS) != 0;
    const Vector2 mouse{
        static_cast<float>(mouseX) / static_cast<float>(std::max(1, windowWidth)),
        1 - static_cast<float>(mouseY) / static_cast<float>(std::max(1, windowHeight))};

    // The button a press there would press is lit.
    const int hit = mouseInside ? HitTest(ui, mouse) : -1;
    const Button* hovered = hit >= 0 ? PressedButton(ui[static_cast<std::size_t>(hit)]) : nullptr;

    for (const UiItem& item : ui) {
        // Canvas space is stretched over the window; texts keep their proportions and take
        // the smaller of the two scales so they still fit their rects.
        const float sx = static_cast<float>(width) / item.canvasSize.x;
        const float sy = static_cast<float>(height) / item.canvasSize.y;
        DrawItem(item, sx, sy, std::min(sx, sy), item.button && item.button == hovered);
    }
    Flush();
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
}

void Renderer::State::DrawItem(const UiItem& item, float sx, float sy, float textScale,
                               bool hovered) {
    const PixelRect r{item.rect.x * sx, item.rect.y * sy, item.rect.width * sx,
                      item.rect.height * sy};
    // A button's picture tells its state: dimmed while it cannot be pressed, lit under the
    // pointer, with a light rim so that it stands apart from the panels around it.
    const Button* button = item.button;
    auto buttonLook = [&](Color c) {
        if (!button) return c;
        if (!button->CanBeClicked()) return Darker(c, 0.55f);
        if (hovered) return Brighter(c, 0.12f);
        return c;
    };
    if (item.image) DrawImage(r, *item.image, buttonLook(item.image->color));
    if (item.rawImage) {
        const UiRect& uv = item.rawImage->uvRect;
        // uvRect counts from the bottom of the texture; its pixels are stored top row first.
        Quad(r, {uv.x, 1 - uv.y, uv.XMax(), 1 - uv.YMax()}, buttonLook(item.rawImage->color),
             PictureTexture(item.rawImage->texture.get()));
    }
    if (button && (item.image || item.rawImage) && r.width > 8 && r.height > 8) {
        const Color base = item.image ? item.image->color : item.rawImage->color;
        if (base.a > 0.05f) {
            const float rim = std::max(1.0f, std::round(3 * textScale));
            const Color light = Brighter(buttonLook(base), 0.22f);
            const Color shade = Darker(buttonLook(base), 0.6f);
            Quad({r.x, r.y + r.height - rim, r.width, rim}, {}, light, whiteTexture);
            Quad({r.x, r.y, rim, r.height}, {}, light, whiteTexture);
            Quad({r.x + r.width - rim, r.y, rim, r.height}, {}, shade, whiteTexture);
            Quad({r.x, r.y, r.width, rim * 1.5f}, {}, shade, whiteTexture);
        }
    }
    if (item.slider) {
        const float value = item.slider->NormalizedValue();
        const float trackHeight = std::max(2.0f, r.height * 0.4f);
        const PixelRect track{r.x, r.y + (r.height - trackHeight) * 0.5f, r.width, trackHeight};
        Quad(track, {}, kSliderTrack, whiteTexture);
        Quad({track.x, track.y, track.width * value, track.height}, {}, kSliderFill, whiteTexture);
        const float handle = std::max(4.0f, r.height);
        Quad({r.x + r.width * value - handle * 0.25f, r.y, handle * 0.5f, r.height}, {},
             kSliderHandle, whiteTexture);
    }
    if (item.text) DrawText(r, *item.text, textScale);
}

void Renderer::State::DrawImage(PixelRect r, const Image& image, Color color) {
    const Picture* picture = image.picture.get();
    const GLuint texture = PictureTexture(picture);
    if (picture && image.preserveAspect && picture->width > 0 && picture->height > 0) {
        // The largest rect of the picture's shape that fits, centred.
        const float aspect =
            static_cast<float>(picture->width) / static_cast<float>(picture->height);
        const float w = std::min(r.width, r.height * aspect), h = w / aspect;
        r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
    }
    // Pictures are stored top row first.
    if (image.type != Image::Type::Filled) {
        Quad(r, {0, 1, 1, 0}, color, texture);
        return;
    }
    const float fill = image.FillAmount();
    if (fill <= 0) return;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            Quad({r.x, r.y, r.width * fill, r.height}, {0, 1, fill, 0}, color, texture);
            return;
        case Image::FillMethod::Vertical:
            Quad({r.x, r.y, r.width, r.height * fill}, {0, 1, 1, 1 - fill}, color, texture);
            return;
        default:
            break;
    }
    // Radial fills: a fan from the centre, clockwise from the top, over the filled share of
    // the turn (a quarter and a half turn fill over their own share of the circle).
    const float turn = image.fillMethod == Image::FillMethod::Radial90    ? 0.25f
                       : image.fillMethod == Image::FillMethod::Radial180 ? 0.5f
                                                                          : 1.0f;
    const int steps = std::max(1, static_cast<int>(std::ceil(48 * turn * fill)));
    const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
    auto edge = [&](float angle, float& x, float& y) {
        // The point of the rect's border in that direction from the centre.
        float dx = std::sin(angle), dy = std::cos(angle);
        float reach = 1 / std::max(std::fabs(dx), std::fabs(dy));
        x = cx + dx * reach * r.width * 0.5f;
        y = cy + dy * reach * r.height * 0.5f;
    };
    UseTexture(whiteTexture);
    for (int i = 0; i < steps; ++i) {
        float a0 = 2 * Mathf::kPi * turn * fill * static_cast<float>(i) / steps;
        float a1 = 2 * Mathf::kPi * turn * fill * static_cast<float>(i + 1) / steps;
        float x0, y0, x1, y1;
        edge(a0, x0, y0);
        edge(a1, x1, y1);
        Vertex(cx, cy, 0.5f, 0.5f, color);
        Vertex(x0, y0, 0.5f, 0.5f, color);
        Vertex(x1, y1, 0.5f, 0.5f, color);
    }
}

void Renderer::State::DrawText(PixelRect r, const Text& text, float textScale) {
    if (text.text.empty() || text.color.a <= 0) return;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * textScale)));
    const int wrapWidth = std::max(0, static_cast<int>(std::lround(r.width)));
    const TextTexture* texture = TextureOf(text, pixelSize, wrapWidth);
    if (!texture) return;
    const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
    float x = r.x, y = r.y;
    switch (text.alignment) {
        case TextAlignment::UpperCenter:
        case TextAlignment::MiddleCenter:
        case TextAlignment::LowerCenter:
            x = r.x + (r.width - w) * 0.5f;
            break;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight:
            x = r.x + r.width - w;
            break;
        default:
            break;
    }
    switch (text.alignment) {
        case TextAlignment::UpperLeft:
        case TextAlignment::UpperCenter:
        case TextAlignment::UpperRight:
            y = r.y + r.height - h;
            break;
        case TextAlignment::MiddleLeft:
        case TextAlignment::MiddleCenter:
        case TextAlignment::MiddleRight:
            y = r.y + (r.height - h) * 0.5f;
            break;
        default:
            break;
    }
    // Whole pixels keep the glyphs sharp. Surfaces are stored top row first.
    x = std::round(x);
    y = std::round(y);
    const Color c = text.color;
    // Light text gets a soft shadow, so it stays legible over the bright parts of a scene.
    if (0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.5f) {
        const float offset = std::max(1.0f, std::round(2 * textScale));
        Quad({x + offset, y - offset, w, h}, {0, 1, 1, 0}, {0, 0, 0, 0.45f * c.a},
             texture->texture);
    }
    Quad({x, y, w, h}, {0, 1, 1, 0}, c, texture->texture);
}

void Renderer::State::Quad(PixelRect r, UvRect uv, Color c, GLuint texture) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    UseTexture(texture);
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    Vertex(x0, y0, uv.u0, uv.v0, c);
    Vertex(x1, y0, uv.u1, uv.v0, c);
    Vertex(x1, y1, uv.u1, uv.v1, c);
    Vertex(x0, y0, uv.u0, uv.v0, c);
    Vertex(x1, y1, uv.u1, uv.v1, c);
    Vertex(x0, y1, uv.u0, uv.v1, c);
}

void Renderer::State::Vertex(float x, float y, float u, float v, Color c) {
    batch.insert(batch.end(), {x, y, u, v, c.r, c.g, c.b, c.a});
}

void Renderer::State::UseTexture(GLuint texture) {
    if (texture == batchTexture) return;
    Flush();
    batchTexture = texture;
}

void Renderer::State::Flush() {
    if (batch.empty()) return;
    gl::BindTexture(GL_TEXTURE_2D, batchTexture);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(float)),
                   batch.data(), GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size() / 8));
    batch.clear();
}

GLuint Renderer::State::PictureTexture(const Picture* picture) {
    if (!picture) return whiteTexture;
    if (auto it = pictures.find(picture->path); it != pictures.end()) return it->second;
    // The picture's own file when the resource folder has one, else placeholder art.
    int w = 0, h = 0;
    std::vector<std::uint8_t> art;
    std::string error;
    const std::string file = Pictures::FileFor(picture->path);
    if (file.empty() || !std::filesystem::exists(file) || !ReadPngRgba(file, w, h, art, error)) {
        if (!error.empty()) Log::Write("Picture file " + file + " could not be read: " + error);
        w = std::clamp(picture->width, 1, 256);
        h = std::clamp(picture->height, 1, 256);
        art = PlaceholderPixels(picture->path, w, h);
    }
    Flush();  // the batch may still refer to the bound texture
    GLuint texture = 0;
    gl::GenTextures(1, &texture);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, art.data());
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    batchTexture = 0;  // the binding changed under the batch
    pictures.emplace(picture->path, texture);
    return texture;
}

TTF_Font* Renderer::State::Font(int pixelSize) {
    if (auto it = fonts.find(pixelSize); it != fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    for (const char* path : kFontPaths)
        if ((font = TTF_OpenFont(path, pixelSize))) break;
    if (font) fonts.emplace(pixelSize, font);
    return font;
}

const TextTexture* Renderer::State::TextureOf(const Text& text, int pixelSize, int wrapWidth) {
    const int align = static_cast<int>(text.alignment);
    textKey.assign(text.text);
    textKey += '\x1f';
    textKey += std::to_string(pixelSize);  // short: fits the string's own buffer
    textKey += '/';
    textKey += std::to_string(wrapWidth);
    textKey += '/';
    textKey += static_cast<char>('0' + align);
    textKey += text.richText ? 'r' : 'p';
    if (auto it = texts.find(textKey); it != texts.end()) {
        it->second.lastUsedFrame = frame;
        return &it->second;
    }

    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    const std::string plain = text.PlainText();
    if (plain.empty()) return nullptr;
    // Bold for texts wrapped in <b>, the one style a whole label commonly takes.
    const bool bold = text.richText && text.text.find("<b>") != std::string::npos;
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    const int column = align % 3;
    TTF_SetFontWrappedAlign(font, column == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(
        font, plain.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;

    TextTexture entry;
    entry.width = rgba->w;
    entry.height = rgba->h;
    entry.lastUsedFrame = frame;
    Flush();  // the batch may still refer to the bound texture
    gl::GenTextures(1, &entry.texture);
    gl::BindTexture(GL_TEXTURE_2D, entry.texture);
    gl::PixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   rgba->pixels);
    gl::PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    batchTexture = 0;  // the binding changed under the batch
    return &texts.emplace(textKey, entry).first->second;
}

void Renderer::State::ForgetUnusedTexts() {
    for (auto it = texts.begin(); it != texts.end();) {
        if (frame - it->second.lastUsedFrame > kTextUnusedFrames) {
            gl::DeleteTextures(1, &it->second.texture);
            it = texts.erase(it);
        } else {
            ++it;
        }
    }
}

std::unique_ptr<Renderer> Renderer::Open(const Settings& settings, std::string& error) {
    auto state = std::make_unique<State>();
    if (!state->Init(settings, error)) return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(std::move(state)));
}

Renderer::Renderer(std::unique_ptr<State> state) : state_(std::move(state)) {}
Renderer::~Renderer() = default;

void Renderer::Draw(const World& world) {
    State& s = *state_;
    ++s.frame;
    SDL_GL_GetDrawableSize(s.window, &s.width, &s.height);
    gl::Viewport(0, 0, s.width, s.height);
    s.DrawScene(world);
    s.DrawUi(world);
    if (s.frame % 60 == 0) s.ForgetUnusedTexts();
}

void Renderer::Present() {
    SDL_GL_SwapWindow(state_->window);
}

bool Renderer::Screenshot(const World& world, const std::string& path, std::string& error) {
    Draw(world);
    State& s = *state_;
    s.pixels.resize(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 3);
    gl::Finish();
    gl::ReadBuffer(GL_BACK);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, s.width, s.height, GL_RGB, GL_UNSIGNED_BYTE, s.pixels.data());
    std::string why;
    if (!WritePngBottomUp(path, s.width, s.height, s.pixels, why)) {
        error = "cannot write the screenshot " + path + ": " + why;
        return false;
    }
    return true;
}

int Renderer::PixelWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(state_->window, &w, &h);
    return w;
}

int Renderer::PixelHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(state_->window, &w, &h);
    return h;
}

bool Renderer::VsyncOn() const {
    return state_->vsync;
}

bool Renderer::SetVsync(bool on) {
    state_->vsync = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
    return state_->vsync == on;
}

}  // namespace platform
