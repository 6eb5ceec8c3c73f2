/*
 * Draws into a texture through a framebuffer of its own and shows the result with a sprite.
 * Drawing goes between begin and end, which save and restore the GL state and matrices on a stack,
 * so pairs may nest but must balance. Clearing and reading pixels back use the same pair. When the
 * application goes to the background the pixels are copied to memory; if the context is lost, the
 * texture's reload handler uploads them again and the foreground handler builds a new framebuffer.
 */
#include "platform/engine/RenderTexture.h"

#include "platform/engine/Director.h"
#include "platform/engine/GLStateCache.h"
#include "platform/engine/MatrixStack.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Renderer.h"

#include <cmath>

namespace engine {

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format)
{
    return autoreleaseInitialised(new RenderTexture(), [&](RenderTexture& target) {
        return target.initWithWidthAndHeight(width, height, format);
    });
}

RenderTexture::~RenderTexture()
{
    // The handlers registered in init capture this, so they must go before the object does. The
    // same holds for the reload handler below, as the texture may outlive this object through
    // another reference.
    NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    if (texture) {
        texture->setReloadHandler(nullptr);
    }
    // A framebuffer name belongs to the context that made it. After a context change the same
    // number could name someone else's framebuffer, so it is not deleted.
    if (framebuffer && framebufferGeneration == GLStateCache::getContextGeneration()) {
        glDeleteFramebuffers(1, &framebuffer);
    }
}

bool RenderTexture::initWithWidthAndHeight(int width, int height, PixelFormat format)
{
    // Other formats are refused; the read-back code counts on four bytes per pixel.
    if (!Node::init() || width <= 0 || height <= 0 || format != PixelFormat::RGBA8888) {
        return false;
    }
    const auto scale = static_cast<int>(Director::sharedDirector()->getContentScaleFactor());
    // The texture is sized in pixels while the sprite and content size stay in points: 100 by 50
    // at scale 2 gives 200 by 100 pixels.
    pixelsWide = width * scale;
    pixelsHigh = height * scale;
    texture = Texture2D::create();
    if (!texture->initWithData(nullptr, format, pixelsWide, pixelsHigh, Size(float(width), float(height)))) {
        return false;
    }
    texture->setReloadHandler([this](Texture2D& reloaded) {
        // The buffer is filled between the background and foreground events; at other times there
        // is nothing to restore.
        if (!savedPixels.empty()) {
            reloaded.updateWithData(savedPixels.data(), 0, 0, pixelsWide, pixelsHigh);
        }
    });
    if (!createFramebuffer()) {
        return false;
    }
    sprite = Sprite::createWithTexture(texture.get());
    // GL keeps the bottom row first; the sprite turns it upright.
    sprite->setFlipY(true);
    sprite->setBlendFunc(kBlendPremultiplied);
    sprite->setPosition(width / 2.0f, height / 2.0f);
    setContentSize(Size(float(width), float(height)));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The texture was created without pixel data, so it is made transparent before it can be
    // shown.
    clear(0, 0, 0, 0);

    NotificationCenter* center = NotificationCenter::sharedNotificationCenter();
    center->addObserver(this, kEventComeToBackground, [this](void* payload) { listenToBackground(payload); });
    center->addObserver(this, kEventComeToForeground, [this](void* payload) { listenToForeground(payload); });
    return true;
}

bool RenderTexture::createFramebuffer()
{
    GLint previous = 0;
    // The caller may be drawing into another target, so its binding is put back afterwards.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Recorded even when the framebuffer is incomplete, so the destructor can still delete it.
    framebufferGeneration = GLStateCache::getContextGeneration();
    return complete;
}

void RenderTexture::begin()
{
    // Quads already queued belong to the previous target and must be drawn before the binding
    // changes.
    Renderer::shared().flush();
    SavedState saved;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved.framebuffer);
    glGetIntegerv(GL_VIEWPORT, saved.viewport);
    saved.scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    savedStates.push_back(saved);
    // The current scissor rectangle was set for the previous target and would clip both drawing
    // and glClear here.
    glDisable(GL_SCISSOR_TEST);

    MatrixStack& matrices = MatrixStack::shared();
    matrices.push(MatrixStack::Mode::Projection);
    matrices.push(MatrixStack::Mode::ModelView);
    const Size size = texture->getContentSize();
    // The projection spans the texture's content size while the viewport below is in pixels, so
    // drawing code needs no scaling of its own.
    matrices.load(MatrixStack::Mode::Projection, Mat4::orthographic(0, size.width, 0, size.height, -1024, 1024));
    matrices.load(MatrixStack::Mode::ModelView, Mat4::identity());

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, pixelsWide, pixelsHigh);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    // Must come first: it pushes the entry that receives the clear colour, and it binds the target
    // that is cleared.
    begin();
    // The window's clear colour is not ours to change.
    SavedState& saved = savedStates.back();
    glGetFloatv(GL_COLOR_CLEAR_VALUE, saved.clearColor);
    saved.restoreClearColor = true;
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void RenderTexture::end()
{
    if (savedStates.empty()) {
        return; // its matrices and framebuffer belong to whoever drew before
    }
    // Draws what is still queued while this framebuffer is bound; after the switch it would land
    // in the previous target.
    Renderer::shared().flush();
    // Copied because pop_back destroys the entry. Taking the newest one lets nested pairs unwind
    // in reverse order.
    const SavedState saved = savedStates.back();
    savedStates.pop_back();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(saved.framebuffer));
    glViewport(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]);
    if (saved.scissor) {
        glEnable(GL_SCISSOR_TEST);
    }
    if (saved.restoreClearColor) {
        glClearColor(saved.clearColor[0], saved.clearColor[1], saved.clearColor[2], saved.clearColor[3]);
    }
    MatrixStack& matrices = MatrixStack::shared();
    matrices.pop(MatrixStack::Mode::ModelView);
    matrices.pop(MatrixStack::Mode::Projection);
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a);
    end();
}

Image RenderTexture::newImage()
{
    begin();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(pixelsWide) * pixelsHigh * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixelsWide, pixelsHigh, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    end();
    Image image(pixelsWide, pixelsHigh, std::move(pixels));
    // glReadPixels returns the bottom row first, so the rows are reversed to make the image
    // upright.
    image.flipVertically();
    return image;
}

bool RenderTexture::saveToFile(const std::string& path)
{
    return newImage().saveToFile(path);
}

void RenderTexture::listenToBackground(void*)
{
    // Four bytes per pixel, so 200 by 100 takes 80000 bytes. The rows stay in GL order because
    // they go back into a texture unchanged.
    savedPixels.assign(static_cast<std::size_t>(pixelsWide) * pixelsHigh * 4, 0);
    begin();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixelsWide, pixelsHigh, GL_RGBA, GL_UNSIGNED_BYTE, savedPixels.data());
    end();
}

void RenderTexture::listenToForeground(void*)
{
    // If the context survived, the framebuffer is still good and only the saved copy needs
    // dropping.
    if (framebufferGeneration != GLStateCache::getContextGeneration()) {
        // The texture was reloaded with the saved pixels; the old framebuffer went with its context.
        framebuffer = 0;
        createFramebuffer();
    }
    savedPixels.clear();
    // clear alone keeps the capacity, so this asks for the memory to be given back.
    savedPixels.shrink_to_fit();
}

void RenderTexture::visit(const AffineTransform& parentToWorld)
{
    if (!isVisible()) {
        return;
    }
    Node::visit(parentToWorld);
    // The sprite is not a child of this node, so Node::visit does not reach it. It is visited by
    // hand with this node's transform applied, after the node and its children.
    sprite->visit(parentToWorld.after(nodeToParentTransform()));
}

} // namespace engine
