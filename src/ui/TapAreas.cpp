/*
 * Matches the end of a touch with the area it began in, remembering that area's id in between.
 */
#include "ui/TapAreas.h"

void TapAreas::setArea(int id, const engine::Rect& area)
{
    // Updating in place keeps the area's rank where areas overlap.
    for (auto& entry : areas) {
        if (entry.first == id) {
            entry.second = area;
            return;
        }
    }
    areas.emplace_back(id, area);
}

void TapAreas::clear()
{
    areas.clear();
    active = kNone;
}

int TapAreas::areaAt(const engine::Vec2& location) const
{
    for (const auto& entry : areas) {
        if (entry.second.containsPoint(location)) {
            return entry.first;
        }
    }
    return kNone;
}

int TapAreas::begin(const engine::Vec2& location)
{
    active = areaAt(location);
    return active;
}

int TapAreas::end(const engine::Vec2& location)
{
    const int began = active;
    active = kNone;
    if (began == kNone) {
        return kNone;
    }
    // Tests the starting area itself rather than calling areaAt, so an overlapping earlier area
    // cannot take over the touch.
    for (const auto& entry : areas) {
        if (entry.first == began) {
            return entry.second.containsPoint(location) ? began : kNone;
        }
    }
    return kNone;
}
