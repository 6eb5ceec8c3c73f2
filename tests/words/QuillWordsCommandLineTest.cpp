// quill-words as its users type it: every row one invocation with its exit status and the first
// line it prints, on small word lists and databases edited the way mistakes happen.

#include "support/ScratchDir.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// Two categories and three words that build and check without a warning. A word's last field holds
// its category ids separated by spaces: CAT and DOG are in 3 and 1, COW only in 1. Tests below
// change these rows by id or by word and expect their names in messages, so an edit here has to be
// carried through to them.
const char* const kList = "category,1,Everyday,0,0,0,,,0,0\n"
                          "category,3,Animals,0,1,5,,,0,0\n"
                          "word,12,CAT,Cat,1,1,1,3,7,,0,3 1\n"
                          "word,13,DOG,Dog,2,1,1,3,7,,0,3 1\n"
                          "word,14,COW,Cow,3,1,1,3,7,,0,1\n";

// Runs the tool on files in a scratch directory, so that arguments and expected messages can use
// bare file names.
class QuillWordsCommandLineTest : public ::testing::Test {
protected:
    // `input` is what the tool reads from standard input when a file is given as "-".
    ToolRun run(const std::string& arguments, const std::string& input = "")
    {
        return ToolRun::run(QUILL_WORDS_TOOL, arguments, dir.path(""), input);
    }
    void write(const std::string& name, const std::string& text) { dir.write(name, {text.begin(), text.end()}); }
    // A database built from kList, then changed by `sql`.
    void database(const std::string& name, const std::string& sql)
    {
        write(name + ".csv", kList);
        // An ASSERT in a helper returns from the helper only; the calling test goes on, without
        // the database it wanted.
        ASSERT_EQ(run("build " + name + ".csv -o " + name).status, 0);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dir.path(name).c_str(), &db), SQLITE_OK);
        // The change goes through SQLite and not through the tool, so the row hashes stored by the
        // build stay as they were. That is how a changed reward_soft comes to fail its row check.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // gtest builds a new fixture object for each test, so a test has to write all the files it
    // uses.
    ScratchDir dir;
};

TEST_F(QuillWordsCommandLineTest, AnswersWithItsStatusAndFirstLine)
{
    // One input for each kind of trouble: an empty list, a folder where a file belongs, and a
    // database whose DOG row no longer fits its hash. missing.csv is named in a row below but not
    // created, since its absence is the case.
    write("list.csv", kList);
    write("empty.csv", "");
    ::mkdir(dir.path("folder").c_str(), 0755);
    database("clean", "");
    database("tampered", "UPDATE words SET reward_soft = 500 WHERE word = 'DOG'");

    // A row gives the arguments, the standard input, the exit status and the first line printed.
    // Status 2 means a command line the tool cannot follow, 1 a file it cannot use or one with a
    // failed row, 0 success. The list sent through standard input starts with a UTF-8 byte order
    // mark, which must not become part of the first record's name. The tampered database fails
    // check but still gives a page from pick.
    ToolRun::expectRows(QUILL_WORDS_TOOL, dir.path(""), {
        {"", "", 2, "quill-words: no command given"},
        {"frobnicate", "", 2, "quill-words: unknown command frobnicate"},
        {"--help", "", 0, "usage: quill-words build WORDS.csv -o DATABASE"},
        {"build --help", "", 0, "usage: quill-words build WORDS.csv -o DATABASE"},
        {"check -h", "", 0, "usage: quill-words check DATABASE"},
        {"pick clean --help", "", 0,
         "usage: quill-words pick DATABASE [--match FILE] [--match-id ID] [--seed N] [--time SECONDS]"},
        {"build list.csv", "", 2, "quill-words build: no database named (-o DATABASE)"},
        {"build list.csv --out x", "", 2, "quill-words build: unknown option --out"},
        {"build", "", 2, "quill-words build: no word list named"},
        {"check", "", 2, "quill-words check: no database named"},
        {"check clean clean", "", 2, "quill-words check: check reads one database"},
        {"pick clean --frob", "", 2, "quill-words pick: unknown option --frob"},
        {"pick clean --seed", "", 2, "quill-words pick: option --seed needs a value"},
        {"pick clean --seed=abc", "", 2, "quill-words pick: --seed takes a whole number from 0 to 4294967295"},
        {"pick clean --exclude 12", "", 2, "quill-words pick: --exclude takes USER=IDS, not \"12\""},
        {"build empty.csv -o x.sqlite", "", 1, "quill-words: empty.csv: empty file"},
        {"build folder -o x.sqlite", "", 1, "quill-words: folder: is a folder, not a file"},
        {"build missing.csv -o x.sqlite", "", 1, "quill-words: missing.csv: cannot open: No such file or directory"},
        {"build - -o bom.sqlite", "\xEF\xBB\xBF" + std::string(kList), 0, "bom.sqlite: 2 categories, 3 words"},
        {"check clean", "", 0, "clean: 3 words, 0 bad, 0 warnings"},
        {"check tampered", "", 1, "word 13 \"DOG\": row check does not match"},
        {"check folder", "", 1, "quill-words: folder: is a folder, not a word database"},
        {"check list.csv", "", 1, "quill-words: list.csv is not a word database: file is not a database"},
        {"pick tampered --seed=7 --time 1800000000", "", 0, "seed 7"},
        {"--version", "", 0, std::string("quill-words ") + QUILL_PROJECT_VERSION},
    });
    // A database through standard output and back in through standard input, never a file "-".
    const ToolRun built = run("build list.csv -o -");
    EXPECT_EQ(built.status, 0) << built.err;
    // With the database on standard output, the summary has to go to standard error, or it would
    // end up among the database's bytes. A build to a named file prints it on standard output.
    EXPECT_EQ(built.err, "standard output: 2 categories, 3 words\n");
    // An SQLite file begins with these 15 characters.
    EXPECT_EQ(built.out.compare(0, 15, "SQLite format 3"), 0);
    EXPECT_EQ(run("check -", built.out).firstLine(), "standard input: 3 words, 0 bad, 0 warnings");
    // stat returns 0 only for a path that exists, so a nonzero result shows that "-" was taken as
    // a stream.
    struct stat info {};
    EXPECT_NE(::stat(dir.path("-").c_str(), &info), 0);
    // pick still shows the page, and says which rows a device replaces.
    EXPECT_EQ(run("pick tampered --seed=7 --time 1800000000").err,
              "quill-words: warning: word 13 \"DOG\": row check does not match; a device offers it as the "
              "placeholder word\n");
}

TEST_F(QuillWordsCommandLineTest, BuildListsEveryBadRowWithItsField)
{
    write("bad.csv", "category,3,Animals,0,1,5,,,0,0\n"
                     "word,12,CAT,Cat,x,1,1,3,7,,0,3\n"
                     "word,13,DOG,Dog,1,1,1,3,7,,0,3 4\n"
                     "word,14,COW,Cow,1,1,1,3,7,,0\n"
                     "category,5,Food,0,1,5,,,0,soon\n"
                     "word,15,PIG,Pig,1,1,1,3,7,,zero,3\n"
                     "word,15,HEN,Hen,1,1,1,3,7,,0,3\n"
                     "wort,16,EMU\n");
    const ToolRun result = run("build bad.csv -o bad.sqlite");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(ToolRun::lines(result.err),
              (std::vector<std::string>{
                  "quill-words: bad.csv: line 2: word 12: tier \"x\" is not a whole number",
                  "quill-words: bad.csv: line 4: a word has 12 fields (word,id,word,display_word,tier,difficulty,"
                  "weight,reward_soft,category_reward_soft,image,hidden,categories), this one 11",
                  "quill-words: bad.csv: line 5: category 5: release_date \"soon\" is not a finite number",
                  "quill-words: bad.csv: line 6: word 15: hidden \"zero\" is not a whole number",
                  "quill-words: bad.csv: line 8: a record starts with \"category\" or \"word\", not \"wort\"",
                  "quill-words: bad.csv: line 3: word 13: categories names the unknown category 4",
                  "quill-words: bad.csv: 6 bad rows; nothing written",
              }));
    struct stat info {};
    // A single bad row is enough to keep the good ones from being written too, so there must be no
    // database file.
    EXPECT_NE(::stat(dir.path("bad.sqlite").c_str(), &info), 0);
}

TEST_F(QuillWordsCommandLineTest, BuildWarnsAboutRowsThatLookLikeMistakes)
{
    write("doubtful.csv", "category,3,Animals,0,1,5,,,0,0\n"
                          "word,12,CAT,Cat,1,1,1,3,7,,0,3\n"
                          "word,13,cat,Cat,1,1,1,3,7,,0,3\n"
                          "word,14,,,1,1,1,3,7,,0,3\n"
                          "word,15, DOG ,Dog,2,1,1,3,7,,0,3\n"
                          "word,16,COW,Cow,4,1,1,3,7,,0,3\n"
                          "word,17,HEN,Hen,0,1,1,3,7,,0,3\n");
    const ToolRun result = run("build doubtful.csv -o doubtful.sqlite");
    // Warnings do not fail a build: all six words are written and the status is 0. check, in
    // contrast, answers 3 for a database with warnings alone.
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "doubtful.sqlite: 1 categories, 6 words, 6 warnings\n");
    const std::string prefix = "quill-words: warning: doubtful.csv: ";
    EXPECT_EQ(ToolRun::lines(result.err), (std::vector<std::string>{
                                     prefix + "line 3: word 13 \"cat\": the same word as word 12 on line 2",
                                     prefix + "line 3: word 13 \"cat\": not in upper case like the rest of the list",
                                     prefix + "line 4: word 14 \"\": the word has no text",
                                     prefix + "line 5: word 15 \" DOG \": spaces around the word",
                                     prefix + "line 6: word 16 \"COW\": tier 4 is outside 1 to 3: the game never offers it",
                                     prefix + "line 7: word 17 \"HEN\": tier 0 is outside 1 to 3: the game never offers it",
                                 }));
}

TEST_F(QuillWordsCommandLineTest, CheckWarnsAboutWhatTheRowCheckCannotSee)
{
    // None of these changes touches a hash, and the summary still counts 0 bad rows. Word 99 and
    // category 77 do not exist, while the link of word 13 to category 3 repeats one that kList
    // already gives, hence "given 2 times".
    database("doubtful", "INSERT INTO wc VALUES(99, 3); INSERT INTO wc VALUES(12, 77); INSERT INTO wc VALUES(13, 3);"
                         "UPDATE words SET tier = 7 WHERE word_id = 14; UPDATE words SET hidden = 2 WHERE word_id = 12;"
                         "UPDATE categories SET hidden = -1 WHERE category_id = 1;");
    const ToolRun result = run("check doubtful");
    // Status 3 stands for warnings without a failed row, which lets a script tell them from
    // damage.
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_EQ(ToolRun::lines(result.out), (std::vector<std::string>{
                                     "warning: link of word 99 to category 3: there is no word 99",
                                     "warning: link of word 12 to category 77: there is no category 77",
                                     "warning: link of word 13 to category 3: given 2 times",
                                     "warning: word 14 \"COW\": tier 7 is outside 1 to 3",
                                     "warning: word 12 \"CAT\": hidden flag 2 is neither 0 nor 1",
                                     "warning: category 1 \"Everyday\": hidden flag -1 is neither 0 nor 1",
                                     "doubtful: 3 words, 0 bad, 6 warnings",
                                 }));
    // A failed row outranks the warnings.
    database("both", "INSERT INTO wc VALUES(99, 3); UPDATE words SET hash = NULL WHERE word_id = 12;");
    // The missing hash fails word 12 and asks for status 1; the link to word 99 alone would have
    // given 3.
    EXPECT_EQ(run("check both").status, 1);
}

} // namespace
