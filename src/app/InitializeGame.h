// app/InitializeGame.h
#pragma once

// The start-up command ("Initialize"): loads the game's atlases over several frames through the
// asset manager, then starts the game view and reports success.

#include "framework/CSMCommand.h"

class InitializeGame : public CSMCommand {
public:
    InitializeGame();
    void execute() override;
    void onAssetsLoaded(void* data);
    void finish();
};
