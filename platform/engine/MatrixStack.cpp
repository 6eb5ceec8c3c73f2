/*
 * Holds one stack per mode, neither of which gets empty, so `back()` can be used without a check.
 * Changes to a matrix in force flush the renderer first, since its queued quads belong to the old
 * one.
 */
#include "platform/engine/MatrixStack.h"

#include "platform/engine/Renderer.h"

namespace engine {

MatrixStack& MatrixStack::shared()
{
    static MatrixStack instance;
    return instance;
}

void MatrixStack::push(Mode mode)
{
    std::vector<Mat4>& s = stack(mode);
    // The copy leaves the matrix in force unchanged, so no flush is needed here.
    s.push_back(s.back());
}

void MatrixStack::pop(Mode mode)
{
    std::vector<Mat4>& s = stack(mode);
    if (s.size() > 1) {
        // Pending quads were given under the matrices in force until now.
        Renderer::shared().flush();
        s.pop_back();
    }
}

void MatrixStack::load(Mode mode, const Mat4& matrix)
{
    Renderer::shared().flush();
    stack(mode).back() = matrix;
}

const Mat4& MatrixStack::top(Mode mode) const
{
    return mode == Mode::Projection ? projection.back() : modelView.back();
}

Mat4 MatrixStack::modelViewProjection() const
{
    // The model-view acts on a vertex first, then the projection.
    return projection.back() * modelView.back();
}

void MatrixStack::reset()
{
    Renderer::shared().flush();
    projection.assign(1, Mat4());
    modelView.assign(1, Mat4());
}

} // namespace engine
