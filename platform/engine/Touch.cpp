/*
 * Starts a touch with its current, previous and start points equal, so the first delta is zero,
 * then shifts current into previous on each move.
 */
#include "platform/engine/Touch.h"

namespace engine {

Touch* Touch::create(int touchId, const Vec2& point, const Vec2& pointInView)
{
    return createAutoreleased<Touch>(touchId, point, pointInView);
}

bool Touch::init(int touchId, const Vec2& point, const Vec2& pointInView)
{
    id = touchId;
    location = previousLocation = startLocation = point;
    locationInView = previousLocationInView = pointInView;
    return true;
}

void Touch::moveTo(const Vec2& point, const Vec2& pointInView)
{
    // Saved before the overwrite: a move from (1, 1) to (4, 5) gives a delta of (3, 4).
    previousLocation = location;
    previousLocationInView = locationInView;
    location = point;
    locationInView = pointInView;
}

} // namespace engine
