// quill-words: builds, checks and explains the word databases of the game.
#include "WordDatabaseBuilder.h"
#include "WordListCsv.h"

#include "words/WordCheckText.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kHelp =
    "usage: quill-words build WORDS.csv -o DATABASE\n"
    "       quill-words check DATABASE\n"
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
    if (command == "build") {
        return build(args);
    }
    if (command == "check") {
        return check(args);
    }
    return usage();
}
