// platform/engine/GLProgram.h
#pragma once

// A linked GL program built from two ES 2.0 shader sources. Attributes are bound to the
// engine's fixed slots before linking (`a_position` 0, `a_color` 1, `a_texCoord` 2) and the
// built-in uniforms (`u_MVPMatrix`, `u_texture`, `u_color`) are looked up after it. The
// sources are kept, so the program can be built again in a new context (`reload`).
// Compile and link errors are written to the log with the shader's info log.

#include "platform/engine/Mat4.h"
#include "platform/engine/Ref.h"

#include <GLES2/gl2.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {

extern const char* const kAttributeNamePosition;  // "a_position"
extern const char* const kAttributeNameColor;     // "a_color"
extern const char* const kAttributeNameTexCoord;  // "a_texCoord"
extern const char* const kUniformNameMVPMatrix;   // "u_MVPMatrix"
extern const char* const kUniformNameTexture;     // "u_texture"
extern const char* const kUniformNameColor;       // "u_color"

class GLProgram : public Ref {
public:
    static GLProgram* create(const std::string& vertexSource, const std::string& fragmentSource);
    ~GLProgram() override;

    // Compiles both shaders; attributes are added next, then `link`.
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    void addAttribute(const std::string& name, GLuint slot);
    bool link();
    // Looks the built-in uniforms up (after `link`).
    void updateUniforms();
    // The standard three attributes, link and uniforms in one.
    bool build(const std::string& vertexSource, const std::string& fragmentSource);

    void use() const;
    // Loads the current model-view-projection matrix into `u_MVPMatrix`, skipping the call when
    // it is the matrix this program last loaded (so set that uniform only through here). The
    // sampler `u_texture` reads unit 0 from the link on.
    void setUniformsForBuiltins();
    GLint getUniformLocation(const std::string& name) const;
    void setUniformColor(float r, float g, float b, float a) const;

    // Forgets the GL objects without deleting them: their context is gone.
    void reset();
    // Builds the program again from the kept sources, in the current context.
    bool reload();

    GLuint getProgram() const { return program; }
    GLint getMVPLocation() const { return mvpLocation; }

private:
    GLProgram() = default;
    GLuint compile(GLenum type, const std::string& source);
    void deleteObjects();

    GLuint program = 0;
    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;
    GLint mvpLocation = -1;
    GLint textureLocation = -1;
    GLint colorLocation = -1;
    Mat4 loadedMVP;
    bool mvpLoaded = false;
    std::string vertexSource;
    std::string fragmentSource;
    std::vector<std::pair<std::string, GLuint>> attributes;
};

} // namespace engine
