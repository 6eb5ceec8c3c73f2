// model/UserData.h
#pragma once

#include "model/AbstractModel.h"

#include <memory>
#include <string>

// A player as the host's user JSON describes them, with the default avatar their id selects.
class UserData : public AbstractModel {
public:
    static std::unique_ptr<UserData> create();

    // Sets the four texts (a missing member empties its field); a user id selects one of five
    // default avatars, an empty one leaves `defaultImage` as it was.
    void processJSON(const std::string& text);

    std::string displayName;
    std::string userId;
    std::string displayImageUrl;
    std::string gameLocale;
    std::string defaultImage;
};
