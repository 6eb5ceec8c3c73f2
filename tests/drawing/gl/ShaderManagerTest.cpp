/*
 * Builds the shader programs under a chosen framebuffer-fetch dialect and checks which of them
 * link, which uniforms they expose and what the real context reports. The dialect is passed in by
 * hand in the first two tests, so both outcomes can be tried on one machine. The last test lets
 * the context decide and follows that decision through to which surface can be created.
 */
#include "gl/SurfaceFixture.h"

#include "drawing/PXShaderManager.h"

TEST_F(SurfaceTest, EveryProgramLinksWithTheExtFetchDialect)
{
    PXShaderManager shaders(PXFetchDialect::EXT);
    EXPECT_TRUE(shaders.getHasFramebufferFetch());
    for (const char* name : {PXShaderManager::kTextureAlphaTest, PXShaderManager::kTextureAlphaMax,
                             PXShaderManager::kTextureFill, PXShaderManager::kTextureFillAlphaMax,
                             PXShaderManager::kNVTextureMax, PXShaderManager::kNVTextureFillMax,
                             PXShaderManager::kPositionColor, PXShaderManager::kPositionTexture,
                             PXShaderManager::kPositionTextureColor}) {
        // Asserted, not expected, because the next line dereferences the program.
        ASSERT_NE(shaders.getProgram(name), nullptr) << name;
        EXPECT_TRUE(shaders.getProgram(name)->isLinked()) << name;
    }
    const ShaderUniformLocations& fill = shaders.getLocations(PXShaderManager::kNVTextureFillMax);
    EXPECT_NE(fill.u_texture_fill, -1);
    EXPECT_NE(fill.u_textureUScale, -1);
    // GL reports -1 for a uniform a program does not have, so this shows that locations are looked
    // up per program.
    EXPECT_EQ(fill.u_texture_test, -1);
    EXPECT_EQ(shaders.getProgram("px_shader_none"), nullptr);
}

TEST_F(SurfaceTest, FetchProgramsAreRegisteredButNotBuiltWithoutFetch)
{
    // The EXT extension alone does not select a dialect here; only the NV name does, wherever it
    // stands in the list.
    EXPECT_EQ(PXShaderManager::dialectOfExtensions("GL_OES_texture_npot GL_EXT_shader_framebuffer_fetch"),
              PXFetchDialect::None);
    EXPECT_EQ(PXShaderManager::dialectOfExtensions("GL_A GL_NV_shader_framebuffer_fetch GL_B"), PXFetchDialect::NV);
    PXShaderManager shaders(PXFetchDialect::None);
    // An unbuilt program still has an entry, so a non-null pointer does not mean it can be used.
    // Callers have to ask isLinked().
    ASSERT_NE(shaders.getProgram(PXShaderManager::kNVTextureMax), nullptr);
    EXPECT_FALSE(shaders.getProgram(PXShaderManager::kNVTextureMax)->isLinked());
    EXPECT_FALSE(shaders.getProgram(PXShaderManager::kNVTextureFillMax)->isLinked());
    EXPECT_TRUE(shaders.getProgram(PXShaderManager::kTextureAlphaMax)->isLinked());
    // Locations of an unbuilt program stay at -1, a value that glUniform calls silently ignore.
    EXPECT_EQ(shaders.getLocations(PXShaderManager::kNVTextureMax).u_color, -1);
}

TEST_F(SurfaceTest, DeviceCapabilitiesComeFromTheContext)
{
    const DrawingSurfaceCapabilities device = DrawingSurfaceCapabilities::fromContext();
    // Supplies the GL_MAX_EXT blend equation that max blending relies on.
    EXPECT_TRUE(device.hasExtension("GL_EXT_blend_minmax"));
    // Mesa offers the EXT form of framebuffer fetch only, so production picks the CPU surface.
    EXPECT_EQ(device.fetchDialect, PXFetchDialect::None);
    EXPECT_TRUE(device.npotSupported);
    EXPECT_FALSE(device.pvrtcSupported);
    EXPECT_EQ(device.contentScale, 1.0f);
    // With no fetch dialect the fetch surface refuses to be created and returns null.
    EXPECT_EQ(GLNVSurface::create({32, 32}), nullptr);
    engine::RefPtr<GLAndroidSurface> cpu = keep(GLAndroidSurface::create({32, 32}));
    ASSERT_TRUE(cpu);
    // Storage matches the surface exactly here, 32 * 32 = 1024 pixels, without rounding up.
    EXPECT_EQ(cpu->getAggLayer().getStoragePixels(), 32u * 32u);
}
