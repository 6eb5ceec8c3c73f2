// quill-words: builds, checks and explains the word databases of the game.
#include "DatabaseFile.h"
#include "WordChoiceReport.h"
#include "WordDatabaseBuilder.h"
#include "WordListCsv.h"

#include "CommandLine.h"
#include "ToolCommand.h"
#include "ToolFile.h"
#include "ToolVersion.h"

#include "words/WordCheckText.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The exit statuses promised in the help texts below; scripts may depend on them, so numbers and
// texts have to change together.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kWarned = 3;
// 256 MiB, that is 268435456 bytes: the limit handed to ToolFile::readText for the word list and
// for the match JSON.
constexpr size_t kMaxInput = 256u * 1024u * 1024u;

// Goes to standard output when asked for with --help, and to standard error when no command was
// given.
const char* const kHelp =
    "usage: quill-words build WORDS.csv -o DATABASE\n"
    "       quill-words check DATABASE\n"
    "       quill-words pick DATABASE [OPTIONS]\n"
    "       quill-words --version\n"
    "\n"
    "Maintains the word databases the game reads (one SQLite file per locale).\n"
    "\n"
    "build   a database from a word list in CSV, with the row check of every word\n"
    "check   verifies every row and the links between words and categories\n"
    "pick    shows the words a device offers on a word-select page for given shared values\n"
    "\n"
    "Run quill-words COMMAND --help for each command. Options take their value as the next\n"
    "argument or after an equals sign (--seed=12); a FILE of - is standard input.\n"
    "\n"
    "The row checks use this build's check text (the build setting QUILL_WORD_CHECK_TEXT); a\n"
    "database made with another text fails every row. --version prints the build's version and\n"
    "a fingerprint of that text, never the text.\n"
    "\n"
    "Exit status: 0 success, 1 a row failed the check or the input is invalid, 2 wrong usage,\n"
    "3 (check) no row failed, but something looks wrong.\n";

// Repeats the columns and the warning rules that WordListCsv::parse applies, so a change there has
// to be carried over here.
const char* const kBuildHelp =
    "usage: quill-words build WORDS.csv -o DATABASE\n"
    "\n"
    "Reads a word list in CSV (- for standard input; a byte-order mark is skipped) and writes a\n"
    "database in the game's schema, with the row check of every word computed as the game\n"
    "verifies it. One record a line:\n"
    "  category,id,name,hidden,order,weight,image,sponsor_name,price_hard,release_date\n"
    "  word,id,word,display_word,tier,difficulty,weight,reward_soft,category_reward_soft,\n"
    "       image,hidden,categories\n"
    "categories is a space-separated list of category ids; empty texts are stored as NULL; lines\n"
    "starting with '#' are comments. Categories 1 and 2 are the general word lists, 1000 the\n"
    "tutorial category. release_date is in seconds of the server clock.\n"
    "  -o DATABASE  the file to write; it is replaced only once it is complete (- writes the\n"
    "               database to standard output)\n"
    "\n"
    "Every bad row is listed with the field that is wrong, and nothing is written. Rows that look\n"
    "like mistakes are warned about and written: two words with the same text, a word without\n"
    "text, spaces around a word, a word in another case than the list's, a tier outside 1 to 3.\n"
    "\n"
    "Exit status: 0 written (perhaps with warnings), 1 an invalid list, 2 wrong usage.\n";

const char* const kCheckHelp =
    "usage: quill-words check DATABASE\n"
    "\n"
    "Verifies the row check of every word (DATABASE may be - for standard input) and lists each\n"
    "row that fails it (the game shows such a row as a placeholder word). Then warns about what\n"
    "the row check cannot see: links to words or categories that do not exist, a link given\n"
    "twice, tiers outside 1 to 3 and hidden flags other than 0 and 1.\n"
    "\n"
    "Exit status: 0 clean, 1 a row failed (or the file is not a word database), 2 wrong usage,\n"
    "3 no row failed but there are warnings.\n";

// The limits and defaults named here are kept by pick and WordChoiceReport; the text itself
// enforces nothing.
const char* const kPickHelp =
    "usage: quill-words pick DATABASE [--match FILE] [--match-id ID] [--seed N] [--time SECONDS]\n"
    "                   [--exclude USER=IDS]... [--count N] [--second-list] [--start N]...\n"
    "\n"
    "Shows the words the game offers on a word-select page for the given shared values, exactly\n"
    "as a device computes them, with the database answering as the host would: the shared seed,\n"
    "the categories offered, then per category and start index the first three words of each\n"
    "tier. Two players saw different words when their shared values differ. Rows that fail their\n"
    "check are warned about on standard error: a device offers them as the placeholder word.\n"
    "  --match FILE      the match JSON the host gave (player ids, locale, move count)\n"
    "  --match-id ID     the match id of the game URL; with the move count it makes the seed\n"
    "  --seed N          use N as the shared seed instead of the match's value\n"
    "  --time SECONDS    the host's server time (default: now); later categories are hidden\n"
    "  --exclude USER=IDS  the word ids the host excludes for a player (\"12, 40\")\n"
    "  --count N         categories on the page, the general list included (default 3)\n"
    "  --second-list     end with the second general list (2) instead of the first (1)\n"
    "  --start N         a start index of the page (repeatable; default 0, 1 and 2)\n"
    "\n"
    "Exit status: 0 shown, 1 the file is not a word database, 2 wrong usage.\n";

// Fills in the tool's name. The commands return the result directly as their exit status.
int usageError(const char* command, const std::string& error)
{
    return ToolCommand::usageError("quill-words", command, error);
}

// Works in the order read, parse, write, so the output is not opened until the whole list has
// parsed without a problem.
int build(const CommandLine& line)
{
    if (line.getOperands().size() != 1) {
        return usageError("build", line.getOperands().empty() ? "no word list named" : "build reads one word list");
    }
    const std::string input = line.getOperands()[0];
    const std::string output = line.get("-o");
    if (output.empty()) {
        return usageError("build", "no database named (-o DATABASE)");
    }
    std::string text, error;
    if (!ToolFile::readText(input, kMaxInput, text, error)) {
        std::cerr << "quill-words: " << error << "\n";
        return kFailed;
    }
    WordListCsv list;
    // The result is held back until the problems are printed. They are printed one by one from the
    // list, not from error, which holds the same lines joined, so that each gets the tool and file
    // name in front.
    const bool parsed = list.parse(text, error);
    const std::string name = ToolFile::displayName(input);
    for (const std::string& problem : list.problems) {
        std::cerr << "quill-words: " << name << ": " << problem << "\n";
    }
    if (!parsed) {
        std::cerr << "quill-words: " << name << ": " << list.problems.size() << " bad rows; nothing written\n";
        return kFailed;
    }
    for (const std::string& warning : list.warnings) {
        std::cerr << "quill-words: warning: " << name << ": " << warning << "\n";
    }
    DatabaseFile database;
    // The three steps depend on each other and || stops at the first failure, leaving its message
    // in error. The rows are written to database.getPath(), not straight to the name the user
    // gave, and publish runs only after a successful build; that order is what the help's promise
    // of replacing the file once complete rests on.
    if (!database.openForWriting(output, error) ||
        !WordDatabaseBuilder::build(list, kWordCheckText, database.getPath(), error) || !database.publish(error)) {
        std::cerr << "quill-words: " << error << "\n";
        return kFailed;
    }
    // The summary goes where it cannot mix with a database written to standard output.
    (ToolFile::isStandardStream(output) ? std::cerr : std::cout)
        << ToolFile::displayName(output, true) << ": " << list.categories.size() << " categories, " << list.words.size() << " words";
    if (!list.warnings.empty()) {
        (ToolFile::isStandardStream(output) ? std::cerr : std::cout) << ", " << list.warnings.size() << " warnings";
    }
    (ToolFile::isStandardStream(output) ? std::cerr : std::cout) << "\n";
    // Warnings do not change the status here, unlike in check, which returns 3 for them.
    return kOk;
}

// The rows that fail their check; false (with the message printed) when the file is not a
// word database.
bool checkRows(const DatabaseFile& database, const std::string& name, std::vector<WordDatabaseBuilder::BadRow>& bad,
               long long& rows)
{
    std::string error;
    // A folder is told apart first, so that it gets its own message and is not handed to the
    // database check.
    if (ToolFile::isFolder(database.getPath())) {
        error = name + ": is a folder, not a word database";
    } else if (WordDatabaseBuilder::check(database.getPath(), kWordCheckText, bad, rows, error)) {
        return true;
    } else if (error.compare(0, database.getPath().size(), database.getPath()) == 0) {
        // The message may start with the path of the opened file, which need not be what the user
        // typed. Only that prefix is swapped: with the path /tmp/a and the name words.db, "/tmp/a:
        // damaged" becomes "words.db: damaged".
        error.replace(0, database.getPath().size(), name);
    }
    std::cerr << "quill-words: " << error << "\n";
    return false;
}

// Findings go to standard output, since they are the result of this command; failures to open or
// read the database go to standard error.
int check(const CommandLine& line)
{
    if (line.getOperands().size() != 1) {
        return usageError("check", line.getOperands().empty() ? "no database named" : "check reads one database");
    }
    const std::string name = ToolFile::displayName(line.getOperands()[0]);
    DatabaseFile database;
    std::string error;
    std::vector<WordDatabaseBuilder::BadRow> bad;
    long long rows = 0;
    if (!database.openForReading(line.getOperands()[0], error)) {
        std::cerr << "quill-words: " << error << "\n";
        return kFailed;
    }
    // checkRows has already printed the reason, so nothing is added here.
    if (!checkRows(database, name, bad, rows)) {
        return kFailed;
    }
    for (const WordDatabaseBuilder::BadRow& row : bad) {
        std::cout << "word " << row.wordId << " \"" << row.word << "\": " << row.reason << "\n";
    }
    // Comes after checkRows, which has by then established that the file is a word database.
    const std::vector<std::string> warnings = WordDatabaseBuilder::findDoubts(database.getPath());
    for (const std::string& warning : warnings) {
        std::cout << "warning: " << warning << "\n";
    }
    std::cout << name << ": " << rows << " words, " << bad.size() << " bad, " << warnings.size() << " warnings\n";
    // A failed row outranks warnings: 2 bad rows and 5 warnings give 1, no bad row and 5 warnings
    // give 3.
    return !bad.empty() ? kFailed : !warnings.empty() ? kWarned : kOk;
}

// Reads an option's value. Unlike toNumber in the CSV reader it refuses an empty text, because
// then strtod consumes nothing and end stays at the start. "12x" fails on the leftover letter.
// Ranges are left to the callers, and out is overwritten even on failure.
bool number(const std::string& text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0';
}

// Fills a WordChoiceReport from the options, checks the rows of the database, then prints what the
// report computes. Options that are not given leave the report's own defaults in place, except the
// server time, which starts from the clock.
int pick(const CommandLine& line)
{
    if (line.getOperands().size() != 1) {
        return usageError("pick", line.getOperands().empty() ? "no database named" : "pick reads one database");
    }
    WordChoiceReport report;
    // Set before the options are read, so that --time can replace it.
    report.serverTime = double(std::time(nullptr));
    double value = 0;
    std::string error;
    if (line.has("--match") && !ToolFile::readText(line.get("--match"), kMaxInput, report.matchJson, error)) {
        std::cerr << "quill-words: " << error << "\n";
        return kFailed;
    }
    report.matchId = line.get("--match-id");
    if (line.has("--seed")) {
        // A double holds each 32-bit whole number exactly, so the detour through strtod loses
        // nothing. The range is tested before the cast, because converting an out-of-range double
        // to uint32_t is undefined. The last comparison refuses fractions: 1.5 becomes 1 and
        // differs.
        if (!number(line.get("--seed"), value) || value < 0 || value > 4294967295.0 || value != uint32_t(value)) {
            return usageError("pick", "--seed takes a whole number from 0 to 4294967295");
        }
        // A separate flag is needed because 0 is a valid seed and cannot stand for "not given".
        report.useSeed = true;
        report.seed = uint32_t(value);
    }
    if (line.has("--time")) {
        if (!number(line.get("--time"), value)) {
            return usageError("pick", "--time takes a number of seconds");
        }
        report.serverTime = value;
    }
    for (const std::string& entry : line.getAll("--exclude")) {
        // Splits at the first equals sign: "p1=12, 40" gives the user p1 and the ids "12, 40". The
        // user may not be empty but the ids may, and their text is passed on unchecked. A second
        // entry for the same user replaces the first.
        const size_t equals = entry.find('=');
        if (equals == std::string::npos || equals == 0) {
            return usageError("pick", "--exclude takes USER=IDS, not \"" + entry + "\"");
        }
        report.exclusions[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    if (line.has("--count")) {
        if (!number(line.get("--count"), value) || value < 1 || value > 100) {
            return usageError("pick", "--count takes a number from 1 to 100");
        }
        // The cast drops a fraction, so 2.9 counts as 2; the lower bound was tested before, so the
        // result is at least 1.
        report.categoryCount = int32_t(value);
    }
    report.useSecondList = line.has("--second-list");
    if (line.has("--start")) {
        // Drops the defaults once, before the loop, so repeated options add up: --start 5 --start
        // 7 shows 5 and 7 and no longer 0, 1 and 2.
        report.startIndices.clear();
        for (const std::string& start : line.getAll("--start")) {
            if (!number(start, value) || value < 0 || value > 1000000) {
                return usageError("pick", "--start takes a number from 0 to 1000000");
            }
            report.startIndices.push_back(int32_t(value));
        }
    }
    // Standard input can be read to its end only once, so it cannot supply both files.
    if (ToolFile::isStandardStream(line.getOperands()[0]) && ToolFile::isStandardStream(line.get("--match"))) {
        return usageError("pick", "the database and --match cannot both be standard input");
    }
    DatabaseFile database;
    if (!database.openForReading(line.getOperands()[0], error)) {
        std::cerr << "quill-words: " << error << "\n";
        return kFailed;
    }
    // The report gets the path of the opened file rather than the operand, which may be "-" and
    // then names no file.
    report.databasePath = database.getPath();
    std::vector<WordDatabaseBuilder::BadRow> bad;
    long long rows = 0;
    // Run before the report so that a file that is not a word database ends with status 1 and no
    // output.
    if (!checkRows(database, ToolFile::displayName(line.getOperands()[0]), bad, rows)) {
        return kFailed;
    }
    // Bad rows are only warned about and leave the status at 0. They go to standard error so that
    // standard output holds nothing but the report.
    for (const WordDatabaseBuilder::BadRow& row : bad) {
        std::cerr << "quill-words: warning: word " << row.wordId << " \"" << row.word << "\": " << row.reason
                  << "; a device offers it as the placeholder word\n";
    }
    std::cout << report.run();
    return kOk;
}

} // namespace

int main(int argc, char** argv)
{
    // Guards argv[1] below and keeps the range from argv + 2 to argv + argc valid; with just a
    // command it is empty.
    if (argc < 2) {
        std::cerr << "quill-words: no command given\n" << kHelp;
        return kUsage;
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    // These two are answered before dispatch because they are not commands with an entry in the
    // table.
    if (command == "--help" || command == "-h") {
        std::fputs(kHelp, stdout);
        return kOk;
    }
    if (command == "--version") {
        std::fputs(ToolVersion::text("quill-words").c_str(), stdout);
        return kOk;
    }
    // Each entry ties a command's name to its help, the options it takes and the function to run.
    // An option declared with option carries a value, one declared with flag does not. The names
    // must match those the functions ask for through get, getAll and has, so a new option needs a
    // change in both places and in the help.
    std::vector<ToolCommand> commands = {
        {"build", kBuildHelp, CommandLine().option("-o"), build},
        {"check", kCheckHelp, CommandLine(), check},
        {"pick", kPickHelp,
         CommandLine()
             .option("--match")
             .option("--match-id")
             .option("--seed")
             .option("--time")
             .option("--exclude")
             .option("--count")
             .flag("--second-list")
             .option("--start"),
         pick},
    };
    // The status of the chosen command becomes the exit status of the process.
    return ToolCommand::dispatch("quill-words", commands, command, args);
}
