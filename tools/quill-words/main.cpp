// quill-words: builds, checks and explains the word databases of the game.
#include "WordChoiceReport.h"
#include "WordDatabaseBuilder.h"
#include "WordListCsv.h"

#include "ToolVersion.h"

#include "words/WordCheckText.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kHelp =
    "usage: quill-words build WORDS.csv -o DATABASE\n"
    "       quill-words check DATABASE\n"
    "       quill-words pick DATABASE [--match FILE] [--match-id ID] [--seed N] [--time SECONDS]\n"
    "                   [--exclude USER=IDS]... [--count N] [--second-list] [--start N]...\n"
    "       quill-words --help\n"
    "\n"
    "Maintains the word databases the game reads (one SQLite file per locale).\n"
    "\n"
    "build   Reads a word list in CSV and writes a database in the game's schema, with the row check\n"
    "        of every word computed as the game verifies it. The CSV holds one record per line:\n"
    "          category,id,name,hidden,order,weight,image,sponsor_name,price_hard,release_date\n"
    "          word,id,word,display_word,tier,difficulty,weight,reward_soft,category_reward_soft,\n"
    "               image,hidden,categories\n"
    "        categories is a space-separated list of category ids; empty texts are stored as NULL;\n"
    "        lines starting with '#' are comments. Categories 1 and 2 are the general word lists,\n"
    "        1000 the tutorial category. release_date is in seconds of the server clock.\n"
    "        -o DATABASE  the file to write; it is replaced only once it is complete.\n"
    "check   Verifies the row check of every word and lists each row that fails it (the game\n"
    "        shows such a row as a placeholder word).\n"
    "pick    Shows the words the game offers on a word-select page for the given shared values,\n"
    "        exactly as a device computes them, with the database answering as the host would:\n"
    "        the shared seed, the categories offered, then per category and start index the\n"
    "        first three words of each tier. Two players saw different words when their shared\n"
    "        values differ. The shared values:\n"
    "        --match FILE      the match JSON the host gave (player ids, locale, move count)\n"
    "        --match-id ID     the match id of the game URL; with the move count it makes the seed\n"
    "        --seed N          use N as the shared seed instead of the match's value\n"
    "        --time SECONDS    the host's server time (default: now); later categories are hidden\n"
    "        --exclude USER=IDS  the word ids the host excludes for a player (\"12, 40\")\n"
    "        --count N         categories on the page, the general list included (default 3)\n"
    "        --second-list     end with the second general list (2) instead of the first (1)\n"
    "        --start N         a start index of the page (repeatable; default 0, 1 and 2)\n"
    "\n"
    "The row checks use this build's check text (the build setting QUILL_WORD_CHECK_TEXT); a\n"
    "database made with another text fails every row.\n"
    "\n"
    "Exit status: 0 success, 1 a row failed the check or the input is invalid, 2 wrong usage.\n";

int usage()
{
    std::fputs(kHelp, stderr);
    return 2;
}

bool readFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

int build(const std::vector<std::string>& args)
{
    std::string input, output;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size()) {
            output = args[++i];
        } else if (input.empty()) {
            input = args[i];
        } else {
            return usage();
        }
    }
    if (input.empty() || output.empty()) {
        return usage();
    }
    std::string text, error;
    if (!readFile(input, text)) {
        std::cerr << "quill-words: cannot read " << input << "\n";
        return 1;
    }
    WordListCsv list;
    if (!list.parse(text, error)) {
        std::cerr << "quill-words: " << input << ": " << error << "\n";
        return 1;
    }
    if (!WordDatabaseBuilder::build(list, kWordCheckText, output, error)) {
        std::cerr << "quill-words: " << error << "\n";
        return 1;
    }
    std::cout << output << ": " << list.categories.size() << " categories, " << list.words.size() << " words\n";
    return 0;
}

int check(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        return usage();
    }
    std::vector<WordDatabaseBuilder::BadRow> bad;
    long long rows = 0;
    std::string error;
    if (!WordDatabaseBuilder::check(args[0], kWordCheckText, bad, rows, error)) {
        std::cerr << "quill-words: " << error << "\n";
        return 1;
    }
    for (const WordDatabaseBuilder::BadRow& row : bad) {
        std::cout << "word " << row.wordId << " \"" << row.word << "\": " << row.reason << "\n";
    }
    std::cout << args[0] << ": " << rows << " words, " << bad.size() << " bad\n";
    return bad.empty() ? 0 : 1;
}

bool number(const std::vector<std::string>& args, size_t& i, double& out)
{
    if (i + 1 >= args.size()) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(args[++i].c_str(), &end);
    return *end == '\0';
}

int pick(const std::vector<std::string>& args)
{
    if (args.empty()) {
        return usage();
    }
    WordChoiceReport report;
    report.databasePath = args[0];
    report.serverTime = double(std::time(nullptr));
    bool startsGiven = false;
    for (size_t i = 1; i < args.size(); ++i) {
        double value = 0;
        const std::string& option = args[i];
        if (option == "--match" && i + 1 < args.size()) {
            if (!readFile(args[++i], report.matchJson)) {
                std::cerr << "quill-words: cannot read " << args[i] << "\n";
                return 1;
            }
        } else if (option == "--match-id" && i + 1 < args.size()) {
            report.matchId = args[++i];
        } else if (option == "--seed" && number(args, i, value) && value >= 0 && value <= 4294967295.0) {
            report.useSeed = true;
            report.seed = uint32_t(value);
        } else if (option == "--time" && number(args, i, value)) {
            report.serverTime = value;
        } else if (option == "--exclude" && i + 1 < args.size() && args[i + 1].find('=') != std::string::npos) {
            const std::string& entry = args[++i];
            const size_t equals = entry.find('=');
            report.exclusions[entry.substr(0, equals)] = entry.substr(equals + 1);
        } else if (option == "--count" && number(args, i, value) && value >= 1 && value <= 100) {
            report.categoryCount = int32_t(value);
        } else if (option == "--second-list") {
            report.useSecondList = true;
        } else if (option == "--start" && number(args, i, value) && value >= 0 && value <= 1000000) {
            if (!startsGiven) {
                report.startIndices.clear();
                startsGiven = true;
            }
            report.startIndices.push_back(int32_t(value));
        } else {
            return usage();
        }
    }
    std::vector<WordDatabaseBuilder::BadRow> bad;
    long long rows = 0;
    std::string error;
    if (!WordDatabaseBuilder::check(report.databasePath, kWordCheckText, bad, rows, error)) {
        std::cerr << "quill-words: " << error << "\n";
        return 1;
    }
    std::cout << report.run();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        return usage();
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "--help" || command == "-h") {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (command == "--version") {
        std::fputs(ToolVersion::text("quill-words").c_str(), stdout);
        return 0;
    }
    if (command == "build") {
        return build(args);
    }
    if (command == "check") {
        return check(args);
    }
    if (command == "pick") {
        return pick(args);
    }
    return usage();
}
