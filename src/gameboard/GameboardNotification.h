// gameboard/GameboardNotification.h
#pragma once

// The payload of a gameboard notification. The poster builds one on the stack, fills the fields
// its notification uses (see GameboardNotificationNames.h) and posts its address; observers read
// it during the post and keep nothing. It is never retained or released: the notification
// centre does not touch payloads.

#include "platform/engine/Ref.h"

#include <cstdint>
#include <string>

class GameboardNotification : public engine::Ref {
public:
    GameboardNotification() = default;

    // The word item chosen with SelectWord or SelectSpecialWord.
    void* data = nullptr;
    // Unread chat count; destination code of ReturnToNative.
    int32_t value = 0;
    // Feed item id; product key of a purchase.
    std::string key;
    // Word category of a chosen word; tool category or tool id for tool, colour and shop
    // notifications; -1 for no particular section.
    int32_t categoryId = 0;
    // Tool to switch to with a colour selection; 0 or less keeps the tool.
    int32_t toolId = 0;
    uint32_t color = 0;
    std::string visualId;
    std::string locale;
    bool enabled = false;
};
