/*
 * Turns the CSV text into category and word records, gathering problems and warnings instead of
 * stopping at the first. One pass splits each line, reads its numbers through Record and stores
 * the row; a row that fails here is dropped. A second pass checks the category links, which needs
 * the complete set of category ids, and a third looks for oddities among the stored words, which
 * needs the list's prevailing case. Problems make parse return false, warnings do not. Rows are
 * appended without clearing the object's lists, so each text needs a fresh WordListCsv.
 */
#include "WordListCsv.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace {

// Names in column order. parse reads fields by position (1 is id, 9 is release_date), so a column
// added or moved here needs the same change in its indices there.
const char* const kCategoryFields[] = {"category", "id", "name", "hidden", "order", "weight", "image",
                                       "sponsor_name", "price_hard", "release_date"};
// Column 0 is the record type and column 2 the text of the word, which is why the same name stands
// here twice.
const char* const kWordFields[] = {"word",   "id",     "word",      "display_word", "tier",      "difficulty",
                                   "weight", "reward_soft", "category_reward_soft", "image", "hidden", "categories"};

// Walks the line with one quote flag, so a comma inside quotes stays in its field: "say ""hi"",
// now",3 gives the two fields say "hi", now and 3. Returns false if the line ends inside quotes;
// since parse splits the text into lines first, a quoted field cannot span two of them.
bool splitFields(const std::string& line, std::vector<std::string>& fields)
{
    // Starting with one empty field means the caller can read f[0] whatever the line holds.
    fields.assign(1, std::string());
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // The doubled quote has to be tested before the closing one, or the first of the pair
            // would end the quoted part.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return !quoted;
}

// The whole text must be used up: 12 passes, 12x fails. An empty field counts as 0, and on failure
// out keeps its value.
bool toInteger(const std::string& text, int64_t& out)
{
    if (text.empty()) {
        out = 0;
        return true;
    }
    // strtoll reports overflow through errno but does not reset it on success, so a value left
    // from an earlier call would reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') {
        return false;
    }
    out = value;
    return true;
}

bool toNumber(const std::string& text, double& out)
{
    if (text.empty()) {
        out = 0;
        return true;
    }
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // strtod accepts inf and nan and turns 1e999 into infinity; isfinite refuses all three.
    return *end == '\0' && std::isfinite(out);
}

bool toIdList(const std::string& text, std::vector<int64_t>& out)
{
    std::istringstream in(text);
    std::string item;
    // Extraction skips runs of whitespace, so two spaces between ids do no harm and an empty field
    // gives an empty list.
    while (in >> item) {
        int64_t id = 0;
        if (!toInteger(item, id)) {
            return false;
        }
        out.push_back(id);
    }
    return true;
}

std::string fieldList(const char* const* names, size_t count)
{
    std::string list;
    for (size_t i = 0; i < count; ++i) {
        list += (i ? "," : "") + std::string(names[i]);
    }
    return list;
}

enum class LetterCase { Upper, Lower, Mixed, None };

// "FOX" is Upper, "Fox" Mixed and "42" None. The bytes are taken as unsigned because isupper and
// islower are undefined for negative values other than EOF.
LetterCase letterCase(const std::string& text)
{
    bool upper = false, lower = false;
    for (unsigned char c : text) {
        upper = upper || std::isupper(c);
        lower = lower || std::islower(c);
    }
    return upper && lower ? LetterCase::Mixed : upper ? LetterCase::Upper : lower ? LetterCase::Lower : LetterCase::None;
}

// The key for finding equal words: "Fox " and "fox" both give "FOX". A text of spaces alone gives
// an empty key.
std::string folded(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    std::string key = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return key;
}

// Reads the numeric fields named by `indices` of one record; every bad one is a problem.
class Record {
public:
    // Keeps references to the fields and the problem list, so it must not outlive the row being
    // read. The field count has to be checked before, since the readers index fields directly.
    Record(const std::vector<std::string>& fields, const char* const* names, std::string where,
           std::vector<std::string>& problems)
        : fields(fields), names(names), where(std::move(where)), problems(problems)
    {
    }

    void integer(size_t index, int64_t& out)
    {
        if (!toInteger(fields[index], out)) {
            bad(index, "is not a whole number");
        }
    }
    void number(size_t index, double& out)
    {
        if (!toNumber(fields[index], out)) {
            bad(index, "is not a finite number");
        }
    }
    void ids(size_t index, std::vector<int64_t>& out)
    {
        if (!toIdList(fields[index], out)) {
            bad(index, "is not a list of category ids separated by spaces");
        }
    }
    bool ok() const { return good; }

private:
    // Clears the flag for good, but the other readers still run, so a row with two bad numbers
    // yields two problems.
    void bad(size_t index, const char* why)
    {
        problems.push_back(where + names[index] + " \"" + fields[index] + "\" " + why);
        good = false;
    }

    const std::vector<std::string>& fields;
    const char* const* names;
    std::string where;
    std::vector<std::string>& problems;
    bool good = true;
};

} // namespace

bool WordListCsv::parse(const std::string& input, std::string& error)
{
    const std::string bom = "\xEF\xBB\xBF";
    const std::string text = input.compare(0, bom.size(), bom) == 0 ? input.substr(bom.size()) : input;
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> f;
    std::map<int64_t, int> categoryLines;
    std::map<int64_t, int> wordLines;
    std::vector<int> lineOfWord;
    for (int number = 1; std::getline(in, line); ++number) {
        // getline leaves the carriage return of a CRLF line, which would otherwise end up in the
        // last field and make a blank line look filled.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::string where = "line " + std::to_string(number) + ": ";
        if (!splitFields(line, f)) {
            problems.push_back(where + "unterminated quote");
            continue;
        }
        if (f[0] == "category") {
            if (f.size() != std::size(kCategoryFields)) {
                problems.push_back(where + "a category has " + std::to_string(std::size(kCategoryFields)) + " fields (" +
                                   fieldList(kCategoryFields, std::size(kCategoryFields)) + "), this one " +
                                   std::to_string(f.size()));
                continue;
            }
            WordListCsvCategory c;
            Record record(f, kCategoryFields, where + "category " + f[1] + ": ", problems);
            record.integer(1, c.id);
            record.integer(3, c.hidden);
            record.integer(4, c.order);
            record.integer(5, c.weight);
            record.integer(8, c.priceHard);
            record.number(9, c.releaseDate);
            if (!record.ok()) {
                continue;
            }
            // emplace keeps the entry already there, so on a duplicate seen.first still gives the
            // line of the first row with this id.
            const auto seen = categoryLines.emplace(c.id, number);
            if (!seen.second) {
                problems.push_back(where + "category " + f[1] + " appears twice (first on line " +
                                   std::to_string(seen.first->second) + ")");
                continue;
            }
            c.name = f[2];
            c.image = f[6];
            c.sponsorName = f[7];
            categories.push_back(c);
        } else if (f[0] == "word") {
            if (f.size() != std::size(kWordFields)) {
                problems.push_back(where + "a word has " + std::to_string(std::size(kWordFields)) + " fields (" +
                                   fieldList(kWordFields, std::size(kWordFields)) + "), this one " +
                                   std::to_string(f.size()));
                continue;
            }
            WordListCsvWord w;
            Record record(f, kWordFields, where + "word " + f[1] + ": ", problems);
            record.integer(1, w.id);
            record.integer(4, w.tier);
            record.integer(5, w.difficulty);
            record.integer(6, w.weight);
            record.integer(7, w.rewardSoft);
            record.integer(8, w.categoryRewardSoft);
            record.integer(10, w.hidden);
            record.ids(11, w.categoryIds);
            if (!record.ok()) {
                continue;
            }
            const auto seen = wordLines.emplace(w.id, number);
            if (!seen.second) {
                problems.push_back(where + "word " + f[1] + " appears twice (first on line " +
                                   std::to_string(seen.first->second) + ")");
                continue;
            }
            w.word = f[2];
            w.displayWord = f[3];
            w.image = f[9];
            words.push_back(w);
            // Runs parallel to words: entry i is the line of words[i]. Both must grow together, as
            // the later passes look lines up by the word's index.
            lineOfWord.push_back(number);
        } else {
            problems.push_back(where + "a record starts with \"category\" or \"word\", not \"" + f[0] + "\"");
        }
    }
    // Done after the loop so that a word may stand above its category. A category dropped for a
    // bad number is unknown here too, so its words are reported as well.
    for (size_t i = 0; i < words.size(); ++i) {
        for (int64_t id : words[i].categoryIds) {
            if (!categoryLines.count(id)) {
                problems.push_back("line " + std::to_string(lineOfWord[i]) + ": word " + std::to_string(words[i].id) +
                                   ": categories names the unknown category " + std::to_string(id));
            }
        }
    }

    // The list's case: the one most of its words are written in.
    std::map<LetterCase, size_t> cases;
    for (const WordListCsvWord& w : words) {
        ++cases[letterCase(w.word)];
    }
    // Mixed and caseless words have no vote, and a tie goes to upper case: 5 mixed, 2 lower and 1
    // upper make a lower-case list.
    const LetterCase listCase = cases[LetterCase::Lower] > cases[LetterCase::Upper] ? LetterCase::Lower : LetterCase::Upper;
    std::map<std::string, size_t> firstWithText;
    for (size_t i = 0; i < words.size(); ++i) {
        const WordListCsvWord& w = words[i];
        const std::string where = "line " + std::to_string(lineOfWord[i]) + ": word " + std::to_string(w.id) + " \"" +
                                  w.word + "\": ";
        const std::string key = folded(w.word);
        if (key.empty()) {
            warnings.push_back(where + "the word has no text");
        } else if (!firstWithText.emplace(key, i).second) {
            // The map keeps the first index for a key, so a third copy is also reported against
            // the first word, not the second.
            const WordListCsvWord& first = words[firstWithText[key]];
            warnings.push_back(where + "the same word as word " + std::to_string(first.id) + " on line " +
                               std::to_string(lineOfWord[firstWithText[key]]));
        }
        if (!w.word.empty() && (w.word.front() == ' ' || w.word.back() == ' ')) {
            warnings.push_back(where + "spaces around the word");
        }
        const LetterCase wordCase = letterCase(w.word);
        // A mixed-case word never equals listCase and is warned about; one without letters is
        // exempt.
        if (wordCase != listCase && wordCase != LetterCase::None) {
            warnings.push_back(where + "not in " + (listCase == LetterCase::Upper ? "upper" : "lower") +
                               " case like the rest of the list");
        }
        if (w.tier < 1 || w.tier > 3) {
            warnings.push_back(where + "tier " + std::to_string(w.tier) + " is outside 1 to 3: the game never offers it");
        }
    }
    error.clear();
    for (const std::string& problem : problems) {
        error += (error.empty() ? "" : "\n") + problem;
    }
    return problems.empty();
}
