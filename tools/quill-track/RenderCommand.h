// quill-track/RenderCommand.h
#pragma once

// quill-track render: a track to the picture the guesser sees, to numbered PNG frames of its
// replay, or to an animated GIF of it, drawn headless on GL ES 2.0.

#include "CommandLine.h"

extern const char* const kRenderHelp;

// The options render takes.
CommandLine renderCommandLine();
// Exit status 0 drawn, 1 an invalid track, 2 a usage, GL or I/O error.
int renderCommand(const CommandLine& line);
