// drawing/GLSurfaceCommandQueue.h
#pragma once

// The commands a GL surface has been given and has not drawn yet, oldest first. The surface's
// drawing operations append to it; once per frame the surface takes commands from the front
// until the queue is empty or a command ends the frame. Nothing else reads or writes it. It keeps
// the most commands it has held at once (its high-water mark, until `resetHighWater`).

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
    std::size_t getHighWater() const { return highWater; }
    void resetHighWater() { highWater = commands.size(); }

private:
    std::deque<GLSurfaceCommand> commands;
    std::size_t highWater = 0;
};
