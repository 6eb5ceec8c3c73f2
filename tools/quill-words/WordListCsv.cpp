#include "WordListCsv.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

namespace {

bool splitFields(const std::string& line, std::vector<std::string>& fields)
{
    fields.assign(1, std::string());
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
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

bool toInteger(const std::string& text, int64_t& out)
{
    if (text.empty()) {
        out = 0;
        return true;
    }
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
    return *end == '\0' && std::isfinite(out);
}

bool toIdList(const std::string& text, std::vector<int64_t>& out)
{
    std::istringstream in(text);
    std::string item;
    while (in >> item) {
        int64_t id = 0;
        if (!toInteger(item, id)) {
            return false;
        }
        out.push_back(id);
    }
    return true;
}

} // namespace

bool WordListCsv::parse(const std::string& text, std::string& error)
{
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> f;
    std::set<int64_t> categoryIdsSeen;
    std::set<int64_t> wordIdsSeen;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::string where = "line " + std::to_string(number) + ": ";
        if (!splitFields(line, f)) {
            error = where + "unterminated quote";
            return false;
        }
        if (f[0] == "category") {
            WordListCsvCategory c;
            if (f.size() != 10 || !toInteger(f[1], c.id) || !toInteger(f[3], c.hidden) ||
                !toInteger(f[4], c.order) || !toInteger(f[5], c.weight) || !toInteger(f[8], c.priceHard) ||
                !toNumber(f[9], c.releaseDate)) {
                error = where + "a category needs id,name,hidden,order,weight,image,sponsor_name,price_hard,"
                                "release_date with numbers where numbers belong";
                return false;
            }
            if (!categoryIdsSeen.insert(c.id).second) {
                error = where + "category " + f[1] + " appears twice";
                return false;
            }
            c.name = f[2];
            c.image = f[6];
            c.sponsorName = f[7];
            categories.push_back(c);
        } else if (f[0] == "word") {
            WordListCsvWord w;
            if (f.size() != 12 || !toInteger(f[1], w.id) || !toInteger(f[4], w.tier) ||
                !toInteger(f[5], w.difficulty) || !toInteger(f[6], w.weight) || !toInteger(f[7], w.rewardSoft) ||
                !toInteger(f[8], w.categoryRewardSoft) || !toInteger(f[10], w.hidden) ||
                !toIdList(f[11], w.categoryIds)) {
                error = where + "a word needs id,word,display_word,tier,difficulty,weight,reward_soft,"
                                "category_reward_soft,image,hidden,categories with numbers where numbers belong";
                return false;
            }
            if (!wordIdsSeen.insert(w.id).second) {
                error = where + "word " + f[1] + " appears twice";
                return false;
            }
            w.word = f[2];
            w.displayWord = f[3];
            w.image = f[9];
            words.push_back(w);
        } else {
            error = where + "a record starts with \"category\" or \"word\"";
            return false;
        }
    }
    for (const WordListCsvWord& w : words) {
        for (int64_t id : w.categoryIds) {
            if (!categoryIdsSeen.count(id)) {
                error = "word " + std::to_string(w.id) + " names the unknown category " + std::to_string(id);
                return false;
            }
        }
    }
    return true;
}
