// platform/engine/RenderTexture.h
#pragma once

// An offscreen target: a texture of width x height points (pixels: points times the whole
// content scale) with a framebuffer. Between `begin` and `end` everything drawn lands in it;
// `end` gives back the framebuffer, viewport, scissor state, clear colour and matrices in force
// at `begin`, so targets nest, the same target too; an `end` without its `begin` does nothing. The node shows the texture through its sprite, centred on the
// node's position, premultiplied source over by default.
//
// The contents survive the application going to the background: on
// "event_come_to_background" the pixels are read back, and after a context loss they are put
// into the new texture and a new framebuffer is made on "event_come_to_foreground". The two
// handlers are virtual, so a subclass may do its own saving instead.

#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Sprite.h"

#include <GLES2/gl2.h>

#include <string>
#include <vector>

namespace engine {

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888);
    ~RenderTexture() override;

    bool initWithWidthAndHeight(int width, int height, PixelFormat format);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Fills the whole target (begin, clear, end).
    virtual void clear(float r, float g, float b, float a);

    Sprite* getSprite() const { return sprite.get(); }
    Texture2D* getTexture() const { return texture.get(); }
    GLuint getFramebuffer() const { return framebuffer; }

    // The contents, top row first.
    Image newImage();
    // PNG, or JPEG when the name ends in ".jpg"/".jpeg".
    bool saveToFile(const std::string& path);

    virtual void listenToBackground(void* payload);
    virtual void listenToForeground(void* payload);

    void visit(const AffineTransform& parentToWorld) override;
    using Node::visit;

protected:
    RenderTexture() = default;

private:
    bool createFramebuffer();

    RefPtr<Texture2D> texture;
    RefPtr<Sprite> sprite;
    GLuint framebuffer = 0;
    unsigned framebufferGeneration = 0;
    int pixelsWide = 0;
    int pixelsHigh = 0;
    std::vector<unsigned char> savedPixels; // GL order, bottom row first

    // What `begin` found, one entry per `begin` not yet ended: the target may begin again
    // inside its own begin (a save or a clear while drawing into it).
    struct SavedState {
        GLint framebuffer = 0;
        GLint viewport[4] = {0, 0, 0, 0};
        bool scissor = false;
        bool restoreClearColor = false;
        GLfloat clearColor[4] = {0, 0, 0, 0};
    };
    std::vector<SavedState> savedStates;
};

} // namespace engine
