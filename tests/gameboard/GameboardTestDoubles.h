// gameboard/GameboardTestDoubles.h
#pragma once

// Stand-ins for what the gameboard talks to: a mode controller that only has the base's
// behaviour (plus a screen and, when asked, a leave question), the shell and the screen.

#include "gameboard/AbstractGameboardController.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/IGameboardShell.h"
#include "gameboard/IGameboardView.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Records what the gameboard asks of its surroundings, so that tests can check it afterwards. The
// controller, shell and view doubles append their calls to public lists or raise counters, and the
// rig joins them to a real model. A test enters a mode through the rig, drives the model or the
// controller, then reads the records. The controller double runs the base's behaviour before
// adding its own, so the base's rules stay in force.
class TestController : public AbstractGameboardController {
public:
    explicit TestController(int screenId = 0) : screenId(screenId) {}

    void start(bool transition) override
    {
        AbstractGameboardController::start(transition);
        starts.push_back(transition);
        showScreen(screenId, transition);
    }
    void end() override
    {
        AbstractGameboardController::end();
        ++ends;
    }
    bool setConfirmationStrings() override
    {
        // The base is asked even when the flag already decides the answer, so whatever it sets up
        // still happens. The message is written afterwards and therefore wins over one from the
        // base; with the flag off, the base's message and answer stand.
        const bool baseAsks = AbstractGameboardController::setConfirmationStrings();
        if (asksBeforeLeaving) {
            confirmMessage = "Leave this game?";
        }
        return baseAsks || asksBeforeLeaving;
    }

    float advance(float dt) { return advancePlayTime(dt); }
    void finishTurn() { turnFinished = true; }

    int screenId;
    bool asksBeforeLeaving = false;
    // One entry per start, holding its transition flag, so the size is also the number of starts.
    std::vector<bool> starts;
    int ends = 0;
};

class TestShell : public IGameboardShell {
public:
    void setScreen(int screenId, bool transition) override { screens.emplace_back(screenId, transition); }
    void returnToNativeMenu() override { ++returns; }
    void returnToNativeAndSubmitAndShareMove(const std::string& matchId, const std::vector<unsigned char>& track,
                                             const std::string& imagePath, const std::string& moveJson,
                                             const std::string& gameDataJson, const std::string& shareJson,
                                             bool flag) override
    {
        // The track is kept apart from the texts, so index 1 is the image path although the track
        // is the second parameter. The flag becomes text to fit the list.
        handBacks.push_back({"submitAndShareMove", {matchId, imagePath, moveJson, gameDataJson, shareJson,
                                                    flag ? "true" : "false"}, track});
    }
    void returnToNativeAndShareMedia(const std::string& title, const std::string& mediaKind,
                                     const std::vector<unsigned char>& track, const std::string& imagePath,
                                     const std::string& shareJson) override
    {
        handBacks.push_back({"shareMedia", {title, mediaKind, imagePath, shareJson}, track});
    }
    void returnToNativeAndShowInterstitial(const std::string& reason) override
    {
        handBacks.push_back({"showInterstitial", {reason}, {}});
    }

    // The kind decides how to read the arguments: six for submitAndShareMove, four for shareMedia,
    // one for showInterstitial, whose track stays empty.
    struct HandBack {
        std::string kind;
        std::vector<std::string> arguments;
        std::vector<unsigned char> track;
    };
    std::vector<HandBack> handBacks;

    std::vector<std::pair<int, bool>> screens;
    int returns = 0;
};

class TestView : public IGameboardView {
public:
    void showGameInfo() override { calls.push_back("showGameInfo"); }
    void showSuccess() override { calls.push_back("showSuccess"); }
    void showFail() override { calls.push_back("showFail"); }
    void blockInteraction(bool) override { calls.push_back("blockInteraction"); }
    void unblockInteraction() override { calls.push_back("unblockInteraction"); }
    void processRemoteDrawingCommands(const std::vector<std::shared_ptr<DrawingCommand>>&, bool) override
    {
        calls.push_back("processRemoteDrawingCommands");
    }
    void processDrawingError() override { calls.push_back("processDrawingError"); }

    std::vector<std::string> calls;
};

// A model with a test controller (showing screen 100 + state) for every mode, the shell and,
// once a mode is started, a view on its controller.
class GameboardRig {
public:
    GameboardRig() : model(GameboardModel::create())
    {
        model->setShell(&shell);
        // Starts at 1, so state 0 gets no controller and state s sits at index s - 1: state 3
        // shows screen 103 and is found at index 2.
        for (int state = 1; state < GameboardModel::kStateCount; ++state) {
            engine::RefPtr<TestController> controller = engine::makeRef<TestController>(100 + state);
            // A raw pointer keeps nothing alive; it is usable only while the controller is still
            // referenced elsewhere.
            controllers.push_back(controller.get());
            model->setController(static_cast<GameboardModel::State>(state), controller);
        }
    }

    // The state must lie between 1 and kStateCount - 1.
    TestController& controllerOf(int state) { return *controllers[state - 1]; }
    // Starts a mode as the routing would, with the screen's view stored in its controller.
    TestController& enter(GameboardModel::State state)
    {
        model->setState(state, false);
        // Set after the switch, so on a mode's first entry nothing done inside setState reaches
        // this view.
        controllerOf(state).setView(&view);
        return controllerOf(state);
    }
    int activeCount() const
    {
        int count = 0;
        for (const TestController* controller : controllers) {
            count += controller->isActive() ? 1 : 0;
        }
        return count;
    }

    // The shell and view are declared before the model, so they are destroyed after it and the
    // pointers it was given outlast it.
    TestShell shell;
    TestView view;
    std::unique_ptr<GameboardModel> model;
    std::vector<TestController*> controllers;
};
