// records/GeneratorPen.h
#pragma once

// What the track generators draw with: the commands a drawing area would send, one call each,
// recorded into the recorder it is given (not owned), on the generators' reference canvas.

#include <cstdint>
#include <string>

class DrawingRecorder;

class GeneratorPen {
public:
    static constexpr float kCanvasWidth = 320.0f;
    static constexpr float kCanvasHeight = 346.0f;

    explicit GeneratorPen(DrawingRecorder& recorder) : recorder(recorder) {}

    // Set Size of the reference canvas.
    void referenceCanvas();
    void tool(int toolId);
    void size(int size);
    void color(std::uint32_t color);
    void clear(std::uint32_t color);
    void visualId(const std::string& id);
    void down(float x, float y);
    void move(float x, float y);
    void up();

private:
    DrawingRecorder& recorder;
};
