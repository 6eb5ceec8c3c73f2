/*
 * Collects the visible words of one category from a word database, sorted into three tiers, and
 * writes them as the JSON a word request is answered with. toJson wraps the text of tierMembers
 * with a request id; DatabaseHost uses tierMembers directly, so it can keep that part and add a
 * new id each time.
 */
#include "WordIdsAnswer.h"

#include "words/WordDatabaseConnection.h"

#include <sqlite3.h>

WordIdsAnswer WordIdsAnswer::fromDatabase(const std::string& path, int32_t categoryId)
{
    WordIdsAnswer answer;
    WordDatabaseConnection connection(path);
    if (sqlite3* db = connection.get()) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT words.word_id, words.tier FROM words JOIN wc ON words.word_id = wc.word_id "
                           "WHERE wc.category_id = ? AND words.hidden = 0 ORDER BY words.word_id",
                           -1, &statement, nullptr);
        sqlite3_bind_int(statement, 1, categoryId);
        // If the database or the query cannot be used, no rows are read and the three tiers stay
        // empty.
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            const int64_t tier = sqlite3_column_int64(statement, 1);
            // Tier 2 goes to `tiers[1]`. The test also guards the array index, and it drops a NULL
            // tier, which reads as 0.
            if (tier >= 1 && tier <= 3) {
                answer.tiers[tier - 1].push_back(sqlite3_column_int64(statement, 0));
            }
        }
        sqlite3_finalize(statement);
    }
    return answer;
}

std::string WordIdsAnswer::toJson(int32_t requestId) const
{
    return "{\"pid\": " + std::to_string(requestId) + tierMembers() + "}";
}

std::string WordIdsAnswer::tierMembers() const
{
    // Each member begins with a comma because the text follows the pid. Words 5 and 9 in tier 1
    // and 12 in tier 3 give `, "tier1": [5, 9], "tier2": [], "tier3": [12]`; an empty tier keeps
    // its member.
    std::string text;
    for (int tier = 0; tier < 3; ++tier) {
        text += ", \"tier" + std::to_string(tier + 1) + "\": [";
        for (size_t i = 0; i < tiers[tier].size(); ++i) {
            text += (i ? ", " : "") + std::to_string(tiers[tier][i]);
        }
        text += "]";
    }
    return text;
}
