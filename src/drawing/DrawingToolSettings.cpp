/*
 * Restores pencil, black, the smallest size and no eraser, also on construction.
 */
#include "drawing/DrawingToolSettings.h"

void DrawingToolSettings::reset()
{
    toolCategory = 10;
    toolId = 1;
    color = 0;
    sizeIndex = 0;
    eraser = 0;
}
