/*
 * Creates the surface as an autoreleased node anchored at its centre, and resizes it.
 */
#include "support/SpySurface.h"

SpySurface* SpySurface::create(const engine::Size& size)
{
    SpySurface* surface = new SpySurface(size);
    surface->init();
    surface->setContentSize(size);
    surface->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    surface->autorelease();
    return surface;
}

void SpySurface::setSurfaceSize(const engine::Size& size)
{
    setContentSize(size);
    // The recorded wipes and saves are kept.
    screenIndex = 0;
    canvasScale = engine::Vec2(1.0f, 1.0f);
}
