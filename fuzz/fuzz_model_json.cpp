// Host JSON of any shape read by the match, user and feed models and by the word list model's
// answer to a word request: none may crash, hang or throw. The first byte picks the reader.
#include "model/FeedData.h"
#include "model/MatchData.h"
#include "model/UserData.h"
#include "words/WordListModel.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
    case 0: {
        MatchData match;
        match.processMatchJSON(text);
        match.getGameDataJSON();
        match.getUniqueValueForMatch();
        break;
    }
    case 1: {
        UserData user;
        user.processJSON(text);
        break;
    }
    case 2: {
        FeedData feed;
        feed.processJSON(text == "test" ? std::string() : text);
        break;
    }
    default: {
        static std::unique_ptr<WordListModel> model = WordListModel::create();
        model->initWordCategoryAsync(1, 7, 30, 0, Delegate0<void>(), 1, 0);
        model->onWordListReady(text);
        for (int32_t tier = 0; tier < WordListModel::kTierCount; ++tier) {
            model->getNextWordId(tier);
        }
        std::vector<std::string> letters;
        WordListModel::getDiscreteLettersFromUTF8String(letters, text);
        break;
    }
    }
    return 0;
}
