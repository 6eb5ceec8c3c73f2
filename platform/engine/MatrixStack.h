// platform/engine/MatrixStack.h
#pragma once

// The projection and model-view matrices that programs read as `u_MVPMatrix`. Nodes hand
// world-space vertices to the renderer, so the model-view is the identity unless a caller
// pushes its own; a render texture pushes its own projection between begin and end.

#include "platform/engine/Mat4.h"

#include <vector>

namespace engine {

class MatrixStack {
public:
    enum class Mode { Projection, ModelView };

    static MatrixStack& shared();

    void push(Mode mode);
    // Popping the last matrix of a stack leaves it in place (an unbalanced pop is harmless).
    void pop(Mode mode);
    void load(Mode mode, const Mat4& matrix);
    const Mat4& top(Mode mode) const;
    Mat4 modelViewProjection() const;
    // Back to one identity matrix on each stack.
    void reset();

private:
    std::vector<Mat4>& stack(Mode mode) { return mode == Mode::Projection ? projection : modelView; }
    std::vector<Mat4> projection{Mat4()};
    std::vector<Mat4> modelView{Mat4()};
};

} // namespace engine
