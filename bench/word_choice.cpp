// Choosing the words of a word-select page over 40 categories, against the same SQLite queries
// run bare in the same process. Printed at the end:
//   overhead: the page through the word list model / the statements it runs, issued bare;
//   against the written algorithm: the page / the statements the algorithm as first written
//     runs (one word count per category, which the model skips while its result cannot matter);
//   count query: without the database's wc index / with it.
#include "DatabaseHost.h"
#include "RatioReporter.h"
#include "WordDatabaseBuilder.h"
#include "WordListCsv.h"

#include "words/WordCheckText.h"
#include "words/WordListModel.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int kCategories = 40;
const int kWordsPerCategory = 500;
const double kServerTime = 1800000000.0;
const uint32_t kSeed = 1495530812;

// A database of 40 drawn categories (ids 3 to 42) of 500 words in three tiers, every word also
// in the general list 1, built by quill-words' builder once per run.
struct Database {
    std::string path;
    std::string pathWithoutIndex;

    Database()
    {
        const std::string base = "/tmp/quill-bench-words-" + std::to_string(getpid());
        path = base + ".sqlite";
        pathWithoutIndex = base + "-noindex.sqlite";
        WordListCsv list;
        for (int id : {1, 2, 1000}) {
            WordListCsvCategory category;
            category.id = id;
            category.name = "general";
            list.categories.push_back(category);
        }
        int64_t wordId = 100;
        for (int c = 0; c < kCategories; ++c) {
            WordListCsvCategory category;
            category.id = 3 + c;
            category.name = "category " + std::to_string(3 + c);
            category.weight = 1 + (c * 7) % 20;
            list.categories.push_back(category);
            for (int w = 0; w < kWordsPerCategory; ++w, ++wordId) {
                WordListCsvWord word;
                word.id = wordId;
                word.word = "WORD" + std::to_string(wordId);
                word.displayWord = "Word" + std::to_string(wordId);
                word.tier = 1 + w % 3;
                word.weight = 1;
                word.rewardSoft = word.tier;
                word.categoryRewardSoft = 2 * word.tier;
                word.categoryIds = {category.id, 1};
                list.words.push_back(word);
            }
        }
        std::string error;
        if (!WordDatabaseBuilder::build(list, kWordCheckText, path, error) ||
            !WordDatabaseBuilder::build(list, kWordCheckText, pathWithoutIndex, error)) {
            std::cerr << "cannot build the benchmark database: " << error << "\n";
            std::exit(1);
        }
        sqlite3* db = nullptr;
        sqlite3_open(pathWithoutIndex.c_str(), &db);
        sqlite3_exec(db, "DROP INDEX wc_category", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ~Database()
    {
        std::remove(path.c_str());
        std::remove(pathWithoutIndex.c_str());
    }
};

const Database& database()
{
    static const Database db;
    return db;
}

// One bare statement as the word database reader issues it: its own connection, one step.
void runBare(const std::string& path, const char* sql, int64_t value)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    sqlite3_bind_int64(statement, 1, value);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_int64(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

const char* const kCategoryQuery =
    "SELECT category_id, name, hidden, od, weight, image, sponsor_name, price_hard FROM categories "
    "WHERE category_id = ?";
const char* const kWordQuery =
    "SELECT word_id, word, display_word, weight, reward_soft, category_reward_soft, achievement_ids, image, "
    "country, tier, difficulty, hash FROM words WHERE word_id = ?";
const char* const kCountQuery = "SELECT COUNT(*) FROM words JOIN wc ON words.word_id = wc.word_id "
                                "WHERE wc.category_id = ? AND words.hidden = 0";

class Page {
public:
    void onReady() { ++answers; }
    int answers = 0;
};

// The page: the categories for the shared seed, then for each of them its word request
// (answered at once by the stand-in host) and three words of each tier.
void BM_WordSelectPage(benchmark::State& state)
{
    DatabaseHost host(database().path, kServerTime);
    std::unique_ptr<WordListModel> model = WordListModel::create();
    Page page;
    int words = 0;
    for (auto _ : state) {
        const std::vector<WordListCategory> categories = model->getCategoriesForUser(kSeed, 3, false);
        for (const WordListCategory& category : categories) {
            model->initWordCategoryAsync(category.id, kSeed, 30, 0, Delegate0<void>(&page, &Page::onReady), 1, 0);
            for (int32_t tier = 0; tier < WordListModel::kTierCount; ++tier) {
                for (int i = 0; i < 3; ++i) {
                    words += model->getRandomWord(tier).loaded ? 1 : 0;
                }
            }
        }
    }
    if (words != int(state.iterations()) * 27) {
        state.SkipWithError("a word of the page was not read");
    }
}
BENCHMARK(BM_WordSelectPage)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// The statements the page runs, bare: one category read per category, nine word reads for
// each of the three categories offered.
void bareStatements(benchmark::State& state, bool withCounts)
{
    const std::string& path = database().path;
    for (auto _ : state) {
        for (int c = 0; c < kCategories; ++c) {
            runBare(path, kCategoryQuery, 3 + c);
            if (withCounts) {
                runBare(path, kCountQuery, 3 + c);
            }
        }
        for (int i = 0; i < 27; ++i) {
            runBare(path, kWordQuery, 100 + i * 37);
        }
    }
}

void BM_BareStatements(benchmark::State& state)
{
    bareStatements(state, false);
}
BENCHMARK(BM_BareStatements)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_BareStatementsWithCounts(benchmark::State& state)
{
    bareStatements(state, true);
}
BENCHMARK(BM_BareStatementsWithCounts)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void countQuery(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        runBare(path, kCountQuery, 3 + int(state.iterations() % kCategories));
    }
}

void BM_CountQueryIndexed(benchmark::State& state)
{
    countQuery(state, database().path);
}
BENCHMARK(BM_CountQueryIndexed)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CountQueryWithoutIndex(benchmark::State& state)
{
    countQuery(state, database().pathWithoutIndex);
}
BENCHMARK(BM_CountQueryWithoutIndex)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    database();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("overhead", "BM_WordSelectPage", "BM_BareStatements");
    reporter.printRatio("against the written algorithm", "BM_WordSelectPage", "BM_BareStatementsWithCounts");
    reporter.printRatio("count query", "BM_CountQueryWithoutIndex", "BM_CountQueryIndexed");
    benchmark::Shutdown();
    return 0;
}
