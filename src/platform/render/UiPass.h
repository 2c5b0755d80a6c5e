#pragma once

#include <string>

#include "platform/render/GlProgram.h"
#include "platform/render/UiBatchBuilder.h"

namespace platform {

// Draws a frame's UI batches over what is already in the frame: straight-alpha blending, no
// depth, one vertex upload a frame, a scissor per clipped batch. Owned by the renderer; needs
// its context.
class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool Init(std::string& error);
    void Draw(const UiDrawData& data, int width, int height);

private:
    GlProgram program_;
    GLint screen_ = -1, texture_ = -1;
    GLuint vao_ = 0, buffer_ = 0;
};

}  // namespace platform
