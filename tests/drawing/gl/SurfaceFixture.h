// drawing/gl/SurfaceFixture.h
#pragma once

// A real GL ES context for each test (the desktop's headless one), the two device surfaces built on it, and a test-only
// oracle surface that draws the same stream with fixed-function GL_MAX_EXT blending (the shared
// base's own draws), looking brush discs up as the fetch surface does.

#include "drawing/GLAndroidSurface.h"
#include "drawing/GLNVSurface.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Configuration.h"
#include "platform/engine/GLStateCache.h"
#include "platform/engine/RefPtr.h"
#include "platform/gl/HeadlessGLContext.h"
#include "support/Picture.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <functional>
#include <string>

inline Picture canvasOf(GLDrawingSurface& surface)
{
    Picture p;
    p.width = static_cast<int>(surface.getWidth());
    p.height = static_cast<int>(surface.getHeight());
    p.rgba = surface.readCanvasPixels();
    return p;
}

class MaxBlendOracleSurface : public GLDrawingSurface {
public:
    static MaxBlendOracleSurface* create(const engine::Size& size, const DrawingSurfaceCapabilities& capabilities)
    {
        return createSurface<MaxBlendOracleSurface>(size, capabilities);
    }

protected:
    explicit MaxBlendOracleSurface(const DrawingSurfaceCapabilities& capabilities) : GLDrawingSurface(capabilities) {}
    friend class GLDrawingSurface;

    // The fetch surface strokes a line with the disc for twice its size.
    void internalDrawLineSolid() override { drawStampsMaxBlended(brushTextureName(currentCommand.size * 2.0f)); }
};

class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(context.create(16, 16)) << context.getError();
        engine::GLStateCache::invalidate();
        engine::Configuration::shared().gatherGPUInfo();
    }

    // The scheduler holds every surface while its update is scheduled; leaving the scene graph
    // (cleanup) lets it go. The context is still current here.
    void TearDown() override
    {
        for (auto& surface : made) {
            surface->cleanup();
        }
        made.clear();
        engine::AutoreleasePool::shared().drain();
    }

    template <class T>
    engine::RefPtr<T> keep(T* surface)
    {
        if (surface != nullptr) {
            made.emplace_back(surface);
        }
        return engine::RefPtr<T>(surface);
    }

    DrawingSurfaceCapabilities capabilities(PXFetchDialect dialect = PXFetchDialect::None) const
    {
        DrawingSurfaceCapabilities c;
        const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        c.extensions = list != nullptr ? list : "";
        c.fetchDialect = dialect;
        return c;
    }

    engine::RefPtr<GLNVSurface> makeFetchSurface(engine::Size size = {96, 80})
    {
        return keep(GLNVSurface::create(size, capabilities(PXFetchDialect::EXT)));
    }

    engine::RefPtr<GLAndroidSurface> makeCpuSurface(engine::Size size = {96, 80}, const std::string& extra = "")
    {
        DrawingSurfaceCapabilities c = capabilities();
        c.extensions += extra;
        c.pvrtcSupported = extra.find("GL_IMG_texture_compression_pvrtc") != std::string::npos;
        return keep(GLAndroidSurface::create(size, c));
    }

    engine::RefPtr<MaxBlendOracleSurface> makeOracle(engine::Size size = {96, 80})
    {
        return keep(MaxBlendOracleSurface::create(size, capabilities()));
    }

    static std::string testName()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            c = (c == '/') ? '_' : c;
        }
        return name;
    }

    platform::gl::HeadlessGLContext context;
    std::vector<engine::RefPtr<GLDrawingSurface>> made;
};
