// ui/EventJournal.h
#pragma once

// A target for control events that writes each into a list by name, so a test can compare the
// whole sequence a gesture produced.

#include "ui/UIControl.h"

#include "platform/engine/Ref.h"

#include <string>
#include <vector>

class EventJournal : public engine::Ref {
public:
    static std::string nameOf(unsigned event)
    {
        switch (event) {
        case kControlEventTouchDown: return "down";
        case kControlEventTouchDragInside: return "dragInside";
        case kControlEventTouchDragOutside: return "dragOutside";
        case kControlEventTouchDragEnter: return "enter";
        case kControlEventTouchDragExit: return "exit";
        case kControlEventTouchUpInside: return "upInside";
        case kControlEventTouchUpOutside: return "upOutside";
        case kControlEventTouchCancel: return "cancel";
        case kControlEventValueChanged: return "valueChanged";
        case kControlEventTouchHold: return "hold";
        default: return "?";
        }
    }
    void onEvent(engine::Ref* sender, unsigned event)
    {
        lastSender = sender;
        events.push_back(nameOf(event));
    }
    void listenTo(UIControl* control, unsigned mask = ~0u)
    {
        control->addTargetWithActionForControlEvents(this, controlHandler(&EventJournal::onEvent), mask);
    }

    std::vector<std::string> events;
    engine::Ref* lastSender = nullptr;
};
