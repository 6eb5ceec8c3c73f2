// ui/StatusBoxController.h
#pragma once

#include "ui/StatusBoxLayer.h"

#include "platform/engine/Ref.h"
#include "platform/engine/RefPtr.h"

#include <string>

// The one status box of the game: shows a picture and a text in the middle of the running scene
// for a while. A box pops in (fade and scale from half size, 0.25 s) and, after its time,
// pops out (0.2 s); a box of 0 seconds stays until dismissed. Kind 3 is the brush-size preview:
// a kind-3 box shown over a kind-3 box only changes its picture and text and restarts its time,
// so dragging a slider updates one box in place; any other show replaces the box.
class StatusBoxController : public engine::Ref {
public:
    static constexpr int kKindPreview = 3;

    static StatusBoxController* sharedStatusBoxController();
    static void destroy();
    // The layout scale of the box's art (the view metrics set it once the window is known).
    static void setLayoutScale(float scale);

    void statusShow(const std::string& imagePath, const std::string& text, int kind, float seconds);
    void statusDismiss();
    void update(float dt) override;

    bool isShown() const { return shown; }
    int getKind() const { return kind; }
    // The box on screen, or null.
    StatusBoxLayer* getBox() const { return shown ? box.get() : nullptr; }

private:
    StatusBoxController();
    ~StatusBoxController() override;

    bool timerRunning = false;
    bool shown = false;
    engine::RefPtr<StatusBoxLayer> box;
    float duration = 0;
    float elapsed = 0;
    int kind = 2;
};
