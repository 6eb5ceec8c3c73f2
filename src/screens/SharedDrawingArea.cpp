#include "screens/SharedDrawingArea.h"

#include "screens/DrawingArea.h"

namespace {

// A plain pointer with a reference of its own: a static smart pointer would release the area
// after the engine has gone, at exit.
DrawingArea* shared = nullptr;

} // namespace

DrawingArea* SharedDrawingArea::get()
{
    return shared;
}

void SharedDrawingArea::set(DrawingArea* area)
{
    if (area == shared) {
        return;
    }
    if (area != nullptr) {
        area->retain();
    }
    DrawingArea* previous = shared;
    shared = area;
    if (previous != nullptr) {
        previous->release();
    }
}
