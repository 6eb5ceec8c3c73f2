/*
 * Exercises the headless context and the engine services nearest to it: reading the window back,
 * driver strings, shader failures and screenshots. Where a picture is needed it is painted with
 * glClear alone, so no shader or scene takes part in the result. The context lives in the fixture,
 * which lets a test destroy and recreate it in the middle.
 */
#include "GLTestFixture.h"

#include "platform/engine/Configuration.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/Screenshot.h"
#include "platform/engine/ShaderCache.h"

#include "support/LogCapture.h"

#include <GLES2/gl2.h>

using GLContextTest = GLTestFixture;

TEST_F(GLContextTest, ClearedWindowReadsBackTopRowFirst)
{
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear obeys the scissor box, so the second clear repaints one row and leaves the rest red.
    // The test is disabled again so that later clears are not clipped.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, kHeight - 1, kWidth, 1); // the top row, in GL's bottom-up rows
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const engine::Image image = window();
    ASSERT_EQ(image.getWidth(), kWidth);
    EXPECT_EQ(pixelAt(image, 0, kHeight - 1), (RGBA{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(image, 0, 0), (RGBA{255, 0, 0, 255}));
    // Byte 2 is the blue channel of the first stored pixel. It is 255 for the blue top row and
    // would be 0 if the red bottom row came first.
    EXPECT_EQ(image.getData()[2], 255) << "first stored row is the top one";
}

TEST_F(GLContextTest, DescriptionCarriesTheDriverStrings)
{
    const engine::Configuration& config = engine::Configuration::shared();
    ASSERT_FALSE(config.getRenderer().empty());
    const std::string text = config.getOpenGLDescription();
    const std::string expected = "Vendor:\n" + config.getVendor() + "\n\nRenderer:\n" + config.getRenderer() +
                                 "\n\nVersion:\n" + config.getVersion() + "\n\nExtensions:\n" +
                                 config.getExtensions() + "\n\n";
    EXPECT_EQ(text, expected);
    EXPECT_NE(config.getVersion().find("OpenGL ES"), std::string::npos);
    EXPECT_TRUE(config.checkForGLExtension("GL_OES_rgb8_rgba8"));
    // A plain substring search finds the empty string in any text, so this case needs its own
    // answer.
    EXPECT_FALSE(config.checkForGLExtension(""));
}

TEST_F(GLContextTest, ObjectsOfALostContextAreGone)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // A generated name becomes a texture object only once it is bound. Without this, glIsTexture
    // would already be false before the loss.
    glBindTexture(GL_TEXTURE_2D, texture);
    ASSERT_TRUE(glIsTexture(texture));
    context.destroy();
    ASSERT_TRUE(context.create(kWidth, kHeight));
    EXPECT_FALSE(glIsTexture(texture));
}

TEST_F(GLContextTest, BrokenShadersAreLoggedAndGiveNoProgram)
{
    LogCapture log;
    EXPECT_EQ(engine::GLProgram::create("void main() { gl_Position = oops; }", "void main() {}"), nullptr);
    EXPECT_EQ(log.count("engine", "vertex shader does not compile"), 1u);
    const char* vertex = "attribute vec4 a_position; void main() { gl_Position = a_position; }";
    // The surplus closing brace breaks the fragment stage only, since the vertex source is valid,
    // so the log has to name the right stage.
    EXPECT_EQ(engine::GLProgram::create(vertex, "void main() { gl_FragColor = vec4(1); } }"), nullptr);
    EXPECT_EQ(log.count("engine", "fragment shader does not compile"), 1u);
    // Every built-in exists and links.
    for (const char* key : {engine::kShaderPositionTextureColor, engine::kShaderPositionTextureA8Color,
                            engine::kShaderPositionColor, engine::kShaderPositionUColor, engine::kShaderPositionTexture,
                            engine::kShaderPositionTextureUColor}) {
        engine::GLProgram* program = engine::ShaderCache::shared().programForKey(key);
        ASSERT_NE(program, nullptr) << key;
        EXPECT_NE(program->getProgram(), 0u) << key;
        // Zero is a valid uniform location in GL, while -1 means the uniform was not found.
        EXPECT_GE(program->getMVPLocation(), 0) << key;
    }
}

TEST_F(GLContextTest, WindowScreenshotIsAPNGOfTheWindow)
{
    // These values times 255 are the whole numbers 51, 102 and 153.
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const std::string path = workPath("window.png");
    ASSERT_TRUE(engine::Screenshot::saveWindowToFile(path));
    engine::Image reread;
    ASSERT_TRUE(reread.initWithPNGFile(path, false));
    EXPECT_TRUE(imagesEqual(window(), reread, "screenshot"));
}
