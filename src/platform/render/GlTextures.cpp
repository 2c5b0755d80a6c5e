/*
 * Turns pictures, camera targets and labels into GL textures, made at the first request and then
 * served from maps keyed by path, or by a text's content and layout. Init must succeed first: it
 * starts the font engine and makes the white texture that is returned for no picture or a refused
 * target. Each text entry carries the frame of its last request, and NewFrame frees the stale
 * ones, while pictures and fonts stay until destruction. Making a texture changes the bound
 * texture, and making a target also leaves framebuffer 0 bound, so callers bind what they need
 * afterwards.
 */
#include "platform/render/GlTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/PlaceholderArt.h"
#include "platform/render/PngFile.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// Fonts tried in turn (the Debian fonts-dejavu-core package).
constexpr std::array<const char*, 2> kFontPaths = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

// A text texture not drawn for this many frames is freed.
constexpr std::uint64_t kTextUnusedFrames = 300;

// An RGBA texture, rows from the top, smoothly filtered and clamped at its edges. rowLength is
// the pixels a stored row holds (0: width).
GLuint MakeTexture(int width, int height, const void* pixels, int rowLength, GLint filter) {
    GLuint texture = 0;
    gl::GenTextures(1, &texture);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    // Counted in pixels, not bytes; it lets GL skip the padding at the end of each row of an SDL
    // surface.
    gl::PixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // This is context-wide state, so it goes back to the default or later uploads would read their
    // rows with the wrong stride.
    gl::PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The default minifying filter expects mipmaps; as none are made, the texture would be
    // incomplete without this.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

// The GL context must still be current here, and the fonts are closed before TTF_Quit shuts their
// engine down.
GlTextures::~GlTextures() {
    for (auto& [path, target] : targets_) {
        gl::DeleteFramebuffers(1, &target.framebuffer);
        gl::DeleteTextures(1, &target.texture);
        gl::DeleteRenderbuffers(1, &target.depth);
    }
    for (auto& [key, entry] : texts_) gl::DeleteTextures(1, &entry.image.texture);
    for (auto& [path, texture] : pictures_) gl::DeleteTextures(1, &texture);
    if (white_) gl::DeleteTextures(1, &white_);
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

bool GlTextures::Init(std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("no font engine: ") + TTF_GetError();
        return false;
    }
    ttfStarted_ = true;
    // Opening one size up front makes a missing font fail at start instead of at the first label.
    if (!Font(16)) {
        error = "no DejaVu font (the fonts-dejavu-core package)";
        return false;
    }
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white, 0, GL_NEAREST);
    return true;
}

void GlTextures::NewFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // The sweep runs every 60th frame, so a text goes 301 to 360 frames after its last use.
        // One last drawn in frame 100 is 260 frames old at frame 360 and stays; at frame 420 it is
        // 320 old and is freed.
        if (frame_ - it->second.lastUsedFrame > kTextUnusedFrames) {
            gl::DeleteTextures(1, &it->second.image.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

TextureId GlTextures::PictureTexture(const Picture* picture) {
    if (!picture) return white_;
    // Targets are checked before the picture cache, because their texture can be replaced when the
    // size changes.
    if (picture->renderTarget) {
        const RenderTarget* target = Target(picture);
        return target ? target->texture : white_;
    }
    if (auto it = pictures_.find(picture->path); it != pictures_.end()) return it->second;
    // The picture's own file when the resource folder has one, else placeholder art.
    int w = 0, h = 0;
    std::vector<std::uint8_t> art;
    std::string error;
    const std::string file = Pictures::FileFor(picture->path);
    if (file.empty() || !std::filesystem::exists(file) || !ReadPngRgba(file, w, h, art, error)) {
        // A file that does not exist leaves error empty and falls back to placeholder art without
        // a log line.
        if (!error.empty()) Log::Write("Picture file " + file + " could not be read: " + error);
        // Keeps the art between 1 and 256 pixels a side: a 1920 by 1080 picture gets 256 by 256,
        // and a zero width becomes 1.
        w = std::clamp(picture->width, 1, 256);
        h = std::clamp(picture->height, 1, 256);
        art = PlaceholderPixels(picture->path, w, h);
    }
    const GLuint texture = MakeTexture(w, h, art.data(), 0, GL_LINEAR);
    // Keyed by path alone, so the file is read, or its failure logged, once per path.
    pictures_.emplace(picture->path, texture);
    return texture;
}

const GlTextures::RenderTarget* GlTextures::Target(const Picture* picture) {
    if (!picture || !picture->renderTarget) return nullptr;
    if (auto it = targets_.find(picture->path); it != targets_.end()) {
        // A refused target is stored with framebuffer 0 and the size it was refused at. The same
        // size returns nullptr without another attempt; a new size tries again, and deleting its
        // zero names is ignored by GL.
        if (it->second.width == picture->width && it->second.height == picture->height)
            return it->second.framebuffer ? &it->second : nullptr;
        // Registered again at another size: made anew.
        gl::DeleteFramebuffers(1, &it->second.framebuffer);
        gl::DeleteTextures(1, &it->second.texture);
        gl::DeleteRenderbuffers(1, &it->second.depth);
        targets_.erase(it);
    }
    RenderTarget target;
    target.width = picture->width;
    target.height = picture->height;
    // Null pixels reserve the storage without filling it; the contents are undefined until
    // something is drawn.
    target.texture = MakeTexture(target.width, target.height, nullptr, 0, GL_LINEAR);
    gl::GenRenderbuffers(1, &target.depth);
    gl::BindRenderbuffer(GL_RENDERBUFFER, target.depth);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width, target.height);
    gl::GenFramebuffers(1, &target.framebuffer);
    gl::BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture,
                             0);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    const GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Kept as refused, so it is tried (and logged) once.
        Log::Write("The render target " + picture->path + " could not be made");
        gl::DeleteFramebuffers(1, &target.framebuffer);
        gl::DeleteTextures(1, &target.texture);
        gl::DeleteRenderbuffers(1, &target.depth);
        targets_.emplace(picture->path, RenderTarget{0, 0, 0, target.width, target.height});
        return nullptr;
    }
    // Map elements keep their address when others are added, so the pointer holds until this path
    // is requested at another size.
    return &targets_.emplace(picture->path, target).first->second;
}

_TTF_Font* GlTextures::Font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    for (const char* path : kFontPaths)
        if ((font = TTF_OpenFont(path, pixelSize))) break;
    // Only successes are stored, so a size that failed to open is tried again at the next call.
    if (font) fonts_.emplace(pixelSize, font);
    return font;
}

// Returns nullptr for a text with nothing to show or one that could not be rendered. The returned
// image belongs to the cache and may be freed by a later NewFrame, so it should be requested again
// each frame.
const TextImage* GlTextures::TextTexture(const Text& text, int pixelSize, int wrapWidth) {
    const int align = static_cast<int>(text.alignment);
    // The key holds everything that affects the pixels. "Hi" at 24 pixels, wrapped at 300,
    // alignment 4, plain, gives "Hi", the separator, then "24/300/4p".
    textKey_.assign(text.text);
    textKey_ += '\x1f';
    textKey_ += std::to_string(pixelSize);  // short: fits the string's own buffer
    textKey_ += '/';
    textKey_ += std::to_string(wrapWidth);
    textKey_ += '/';
    textKey_ += static_cast<char>('0' + align);
    textKey_ += text.richText ? 'r' : 'p';
    if (auto it = texts_.find(textKey_); it != texts_.end()) {
        it->second.lastUsedFrame = frame_;
        return &it->second.image;
    }

    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    const std::string plain = text.PlainText();
    if (plain.empty()) return nullptr;
    // Bold for texts wrapped in <b>, the one style a whole label commonly takes.
    const bool bold = text.richText && text.text.find("<b>") != std::string::npos;
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    // Alignments run in rows of three, so the remainder is the column: 4 gives 1, centred, and 5
    // gives 2, right.
    const int column = align % 3;
    TTF_SetFontWrappedAlign(font, column == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(
        font, plain.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!rendered) return nullptr;
    // Brings the bytes into R, G, B, A order, which is what MakeTexture tells GL to expect.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;

    CachedText entry;
    entry.image.width = rgba->w;
    entry.image.height = rgba->h;
    // The pitch is in bytes and a pixel takes 4, so a pitch of 416 means rows of 104 pixels, even
    // if the image is only 101 wide.
    entry.image.texture = MakeTexture(rgba->w, rgba->h, rgba->pixels, rgba->pitch / 4, GL_LINEAR);
    entry.lastUsedFrame = frame_;
    SDL_FreeSurface(rgba);
    return &texts_.emplace(textKey_, entry).first->second.image;
}

}  // namespace platform
