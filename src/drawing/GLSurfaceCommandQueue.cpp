/*
 * Appends commands and raises the high-water mark whenever the queue outgrows it.
 */
#include "drawing/GLSurfaceCommandQueue.h"

void GLSurfaceCommandQueue::push(const GLSurfaceCommand& command)
{
    commands.push_back(command);
    if (commands.size() > highWater) {
        highWater = commands.size();
    }
}
