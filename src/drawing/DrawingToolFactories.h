// drawing/DrawingToolFactories.h
#pragma once

// Tells the tool catalogue how each stroke tool is made: the pencil, highlighter, pixel and
// peg-light tools from the asset path alone, the textured brush, scatter and pattern tools also
// with their looks or patterns from the host's configuration. Call before the catalogue's
// `initializeTools`; calling again changes nothing.

class DrawingToolFactories {
public:
    // `largeScreen`: the pixel tool's sizes for a window exactly 1024 points wide or high.
    static void registerAll(bool largeScreen);
};
