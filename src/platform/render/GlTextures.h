#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/render/UiBatchBuilder.h"

struct _TTF_Font;

namespace platform {

// The UI's textures on the GPU: a white one for flat colours, one per picture (its PNG file in
// the resource folder, else placeholder art), and rendered texts (DejaVu Sans through SDL_ttf),
// each kept until it has gone unused for a while. Owned by the renderer; needs its context.
class GlTextures final : public UiTextureSource {
public:
    GlTextures() = default;
    ~GlTextures() override;
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // Starts the font engine and makes the white texture; false (and error) without a font.
    bool Init(std::string& error);
    // Marks the start of a frame: texts not drawn for a while are freed now and then.
    void NewFrame();

    TextureId WhiteTexture() override { return white_; }
    // A render target's picture is its colour texture (see RenderTarget).
    TextureId PictureTexture(const Picture* picture) override;

    // A picture that a camera draws into: a framebuffer with a colour texture of the picture's
    // size (rows bottom first, as drawn) and a depth buffer, made at first use; nullptr for a
    // picture that is not a render target or a framebuffer the driver refuses.
    struct RenderTarget {
        unsigned framebuffer = 0, texture = 0, depth = 0;
        int width = 0, height = 0;
    };
    const RenderTarget* Target(const Picture* picture);
    const TextImage* TextTexture(const Text& text, int pixelSize, int wrapWidth) override;

private:
    struct CachedText {
        TextImage image;
        std::uint64_t lastUsedFrame = 0;
    };
    _TTF_Font* Font(int pixelSize);

    bool ttfStarted_ = false;
    TextureId white_ = 0;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, TextureId> pictures_;    // by picture path
    std::unordered_map<std::string, RenderTarget> targets_;  // by picture path
    std::map<int, _TTF_Font*> fonts_;                        // by pixel size
    std::unordered_map<std::string, CachedText> texts_;
    std::string textKey_;  // scratch, so a lookup allocates nothing once warm
};

}  // namespace platform
