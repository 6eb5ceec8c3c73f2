// ui/TapAreas.h
#pragma once

// Touch areas of a view where a touch counts only when it ends in the area it began in (a
// finger that slides off an area and lifts elsewhere does nothing). Areas are rectangles in
// the view's own space, told apart by an id; where they overlap, the one added first wins.

#include "platform/engine/Geometry.h"

#include <utility>
#include <vector>

class TapAreas {
public:
    static constexpr int kNone = -1;

    void setArea(int id, const engine::Rect& area);
    void clear();

    // The area under `location`, which the touch then belongs to; kNone when there is none.
    int begin(const engine::Vec2& location);
    // The touch's area when `location` still lies in it, else kNone; the touch is over either way.
    int end(const engine::Vec2& location);
    int getActiveArea() const { return active; }

private:
    int areaAt(const engine::Vec2& location) const;

    std::vector<std::pair<int, engine::Rect>> areas;
    int active = kNone;
};
