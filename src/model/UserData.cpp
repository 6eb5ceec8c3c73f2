/*
 * Copies a player's texts from JSON and derives a default avatar from the digits of the id, so the
 * same id selects the same picture each time.
 */
#include "model/UserData.h"

#include "framework/CSMJson.h"
#include "framework/CSMJsonObject.h"

#include <cstdint>

std::unique_ptr<UserData> UserData::create()
{
    return std::make_unique<UserData>();
}

void UserData::processJSON(const std::string& text)
{
    const std::shared_ptr<CSMJsonObject> user = CSMJson::parseJsonStringWithRootObject(text);
    displayName = user->getString("displayName");
    userId = user->getString("userId");
    displayImageUrl = user->getString("displayImageUrl");
    gameLocale = user->getString("gameLocale");
    if (userId.empty()) {
        return;
    }
    // The id as an unsigned 64-bit decimal up to its first non-digit; longer ids wrap.
    uint64_t number = 0;
    for (char c : userId) {
        if (c < '0' || c > '9') {
            break;
        }
        number = number * 10 + uint64_t(c - '0');
    }
    // The remainder is 0 to 4: id "1234567" gives picture 2, and an id starting with a non-digit
    // gives picture 0.
    defaultImage = "UIAtlas/Profile-Default-" + std::to_string(number % 5) + ".png";
}
