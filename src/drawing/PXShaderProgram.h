// drawing/PXShaderProgram.h
#pragma once

// One GL ES 2.0 program of the drawing engine: compiled and linked from its two sources with
// "a_position" at attribute 0 and "a_texCoord" at attribute 2. Compile and link errors are
// logged and leave the program unusable (`isLinked` false); drawing with it then draws nothing.

#include <GLES2/gl2.h>

#include <string>

class PXShaderProgram {
public:
    PXShaderProgram() = default;
    ~PXShaderProgram();
    PXShaderProgram(const PXShaderProgram&) = delete;
    PXShaderProgram& operator=(const PXShaderProgram&) = delete;

    // Deletes the GL program.
    void reset();
    bool build(const std::string& vertexSource, const std::string& fragmentSource);
    bool isLinked() const { return program != 0; }
    GLuint getName() const { return program; }
    GLint uniformLocation(const char* name) const;

    // Makes the program current and sets its model-view-projection matrix.
    void use(const float* mvp) const;

private:
    GLuint program = 0;
    GLint mvpLocation = -1;
};
