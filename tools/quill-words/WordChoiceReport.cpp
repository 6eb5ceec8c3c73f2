/*
 * Plays one device's word choice, from match data to drawn words, and returns it as text. The host
 * comes first, because the word choice asks it for the database and the user's data; then the
 * match is loaded, categories are chosen and one Page is requested per category and start index.
 * Each Page draws its words inside its own callback, during the request or in the delivery loop.
 * Page lines are joined in request order, whatever the order of the answers.
 */
#include "WordChoiceReport.h"

#include "DatabaseHost.h"

#include "framework/PM_PRNG.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "words/WordListModel.h"

#include <memory>
#include <sstream>

namespace {

// One page's request; it notes the words handed out once its answer has been applied.
class Page {
public:
    Page(WordListModel& model, int32_t categoryId, int32_t start, int32_t shown)
        : model(model), categoryId(categoryId), start(start), shown(shown)
    {
    }

    void onReady()
    {
        std::ostringstream out;
        out << "page " << categoryId << " start " << start << ":";
        for (int32_t tier = 0; tier < WordListModel::kTierCount; ++tier) {
            // With one word shown per tier, a line looks like `page 4 start 0: tier1 12:cat |
            // tier2 31:dog | ...`.
            out << (tier ? " |" : "") << " tier" << tier + 1;
            for (int32_t i = 0; i < shown; ++i) {
                const WordListItem item = model.getRandomWord(tier);
                out << ' ' << item.id << ':' << item.word;
            }
        }
        line = out.str();
    }

    WordListModel& model;
    int32_t categoryId;
    int32_t start;
    int32_t shown;
    // Stays in the report when the callback never runs.
    std::string line = "(no answer)";
};

} // namespace

std::string WordChoiceReport::run() const
{
    DatabaseHost host(databasePath, serverTime);
    host.setCurrentUserId(currentUserId);
    for (const auto& entry : exclusions) {
        host.setExclusionList(entry.first, entry.second);
    }
    host.setDeferred(deferAnswers);

    Model* registry = Model::sharedModel();
    registry->addFactory(Model::SLOT_MATCH, [] { return MatchData::create(); });
    registry->addFactory(Model::SLOT_WORD_LIST, [] { return WordListModel::create(); });
    MatchData* match = registry->get<MatchData>(Model::SLOT_MATCH);
    match->reset();
    match->matchId = matchId;
    match->processMatchJSON(matchJson);
    WordListModel* model = registry->get<WordListModel>(Model::SLOT_WORD_LIST);
    if (!match->locale.empty()) {
        model->loadLocaleWordList(match->locale);
    }

    std::ostringstream out;
    const uint32_t shared = useSeed ? seed : match->getUniqueValueForMatch();
    out << "seed " << shared << "\n";
    const std::vector<WordListCategory> categories =
        model->getCategoriesForUser(shared, categoryCount, useSecondList);
    std::vector<std::unique_ptr<Page>> pages;
    // Ids run on across categories: with three categories and the default start indices, the nine
    // pages use 1 to 9.
    int32_t requestId = firstRequestId;
    for (const WordListCategory& category : categories) {
        out << "category " << category.id << " " << category.name << "\n";
        for (int32_t start : startIndices) {
            // The delegate keeps a raw pointer to the Page, so each one lives on the heap, where
            // growth of `pages` does not move it.
            pages.push_back(std::make_unique<Page>(*model, category.id, start, wordsShown));
            model->initWordCategoryAsync(category.id, shared, wordsPerTier, start,
                                         Delegate0<void>(pages.back().get(), &Page::onReady), requestId++,
                                         playCount);
            for (int32_t i = 0; i < otherDraws; ++i) {
                // The results are dropped; only the generator's state moves on, so a choice that
                // leaned on that state instead of the shared seed would change the report.
                PM_PRNG::rand31pmc_next();
            }
        }
    }
    // When answers are not deferred the queue is already empty and this ends at once.
    while (host.deliver(newestAnswerFirst)) {
    }
    for (const std::unique_ptr<Page>& page : pages) {
        out << page->line << "\n";
    }
    // Done while `host` and `pages` still exist, since the models may refer to both until they are
    // gone.
    Model::destroy();
    return out.str();
}
