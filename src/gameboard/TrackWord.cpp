/*
 * Settles which language a track's word belongs to and finds its entry in the shared word list.
 * lookUp may switch that list to another locale, and the list stays there afterwards.
 */
#include "gameboard/TrackWord.h"

#include "gameboard/AbstractGameboardController.h"
#include "model/Model.h"
#include "words/WordListModel.h"

std::string TrackWord::chooseLocale(std::initializer_list<std::string> candidates)
{
    for (const std::string& candidate : candidates) {
        if (AbstractGameboardController::isLocaleName(candidate)) {
            return candidate;
        }
    }
    return "en";
}

WordListItem TrackWord::lookUp(const std::string& locale, int32_t wordId, int32_t categoryId)
{
    WordListItem item;
    if (WordListModel* words = Model::sharedModel()->get<WordListModel>(Model::SLOT_WORD_LIST)) {
        if (words->getWordListLocale() != locale) {
            words->loadLocaleWordList(locale);
        }
        item = words->getWordById(wordId, categoryId);
    }
    // Covers both a missing word list and an unknown word.
    if (!item.loaded) {
        item.id = wordId;
    }
    return item;
}
