// drawing/GLSurfaceCommandQueue.h
#pragma once

// The commands a GL surface has been given and has not drawn yet, oldest first. The surface's
// drawing operations append to it; once per frame the surface takes commands from the front
// until the queue is empty or a command ends the frame. Nothing else reads or writes it.

#include "drawing/GLSurfaceCommand.h"

#include <cstddef>
#include <deque>

class GLSurfaceCommandQueue {
public:
    void push(const GLSurfaceCommand& command);
    bool empty() const { return commands.empty(); }
    std::size_t size() const { return commands.size(); }
    // The oldest command; the queue must not be empty.
    const GLSurfaceCommand& front() const { return commands.front(); }
    // Drops the oldest command; the queue must not be empty.
    void popFront() { commands.pop_front(); }
    void clear() { commands.clear(); }

private:
    std::deque<GLSurfaceCommand> commands;
};
