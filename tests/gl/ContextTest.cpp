#include "GLTestFixture.h"

#include "platform/engine/Configuration.h"

#include <GLES2/gl2.h>

using GLContextTest = GLTestFixture;

TEST_F(GLContextTest, ClearedWindowReadsBackTopRowFirst)
{
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, kHeight - 1, kWidth, 1); // the top row, in GL's bottom-up rows
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const engine::Image image = window();
    ASSERT_EQ(image.getWidth(), kWidth);
    EXPECT_EQ(pixelAt(image, 0, kHeight - 1), (RGBA{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(image, 0, 0), (RGBA{255, 0, 0, 255}));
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
    EXPECT_FALSE(config.checkForGLExtension(""));
}

TEST_F(GLContextTest, ObjectsOfALostContextAreGone)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    ASSERT_TRUE(glIsTexture(texture));
    context.destroy();
    ASSERT_TRUE(context.create(kWidth, kHeight));
    EXPECT_FALSE(glIsTexture(texture));
}
