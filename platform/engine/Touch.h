// platform/engine/Touch.h
#pragma once

// One finger on the screen, from touch-down to touch-up. It knows where it is and where it
// was one event before, both in the view's pixels (y down) and in points of the scene (y up),
// and where it went down.

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location, const Vec2& locationInView);
    bool init(int id, const Vec2& location, const Vec2& locationInView);

    // Moves the touch; the former position becomes the previous one.
    void moveTo(const Vec2& location, const Vec2& locationInView);

    int getID() const { return id; }
    const Vec2& getLocation() const { return location; }
    const Vec2& getPreviousLocation() const { return previousLocation; }
    const Vec2& getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
    const Vec2& getLocationInView() const { return locationInView; }
    const Vec2& getPreviousLocationInView() const { return previousLocationInView; }

private:
    int id = 0;
    Vec2 location, previousLocation, startLocation;
    Vec2 locationInView, previousLocationInView;
};

} // namespace engine
