// The one compile-and-link path of the engine's and the drawing engine's programs: failure is a
// value with GL's own words, success leaves no log behind.

#include "GLTestFixture.h"

#include "platform/engine/ShaderCompiler.h"

#include <GLES2/gl2.h>

#include <string>

namespace {

// Each source compiles alone, and the pair shares no varyings, so a link failure in these tests
// comes from a missing stage.
const char* const kVertex = "attribute vec4 a_position; void main() { gl_Position = a_position; }";
const char* const kFragment = "void main() { gl_FragColor = vec4(1.0); }";

using ShaderCompilerTest = GLTestFixture;

TEST_F(ShaderCompilerTest, ABrokenShaderIsZeroWithGLsLog)
{
    std::string log = "stale";
    EXPECT_EQ(engine::ShaderCompiler::compile(GL_VERTEX_SHADER, "void main() { gl_Position = oops; }", log), 0u);
    // Drivers word their messages differently, but the undeclared name is expected in the log.
    EXPECT_NE(log.find("oops"), std::string::npos) << log;
    // GL's reported log length includes the terminating null, which must not end up in the string.
    EXPECT_EQ(log.find('\0'), std::string::npos);

    // The log still holds the previous failure, so finding it empty afterwards shows that success
    // clears it.
    const GLuint shader = engine::ShaderCompiler::compile(GL_FRAGMENT_SHADER, kFragment, log);
    EXPECT_NE(shader, 0u);
    EXPECT_TRUE(log.empty()) << log;
    glDeleteShader(shader);
}

TEST_F(ShaderCompilerTest, AProgramLinksOnlyWithBothShaders)
{
    std::string log;
    const GLuint vertex = engine::ShaderCompiler::compile(GL_VERTEX_SHADER, kVertex, log);
    const GLuint fragment = engine::ShaderCompiler::compile(GL_FRAGMENT_SHADER, kFragment, log);
    ASSERT_NE(vertex, 0u);
    ASSERT_NE(fragment, 0u);

    const GLuint alone = glCreateProgram();
    glAttachShader(alone, vertex);
    // An OpenGL ES 2.0 program needs both a vertex and a fragment shader to link.
    EXPECT_FALSE(engine::ShaderCompiler::link(alone, log));
    EXPECT_FALSE(log.empty());

    const GLuint whole = glCreateProgram();
    glAttachShader(whole, vertex);
    glAttachShader(whole, fragment);
    EXPECT_TRUE(engine::ShaderCompiler::link(whole, log));
    EXPECT_TRUE(log.empty()) << log;

    // Deleting a program detaches its shaders, so the shader deletions that follow take effect at
    // once.
    glDeleteProgram(alone);
    glDeleteProgram(whole);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

} // namespace
