// Runs every file of the public JSON parsing suite through the document model and the facade.
// The reader keeps its own rules where they differ from the RFC, so the outcome expected of a
// file follows from those rules; the files whose outcome differs from their prefix (y_ must be
// accepted, n_ refused) are listed below with the rule that makes the difference.

#include "framework/CSMJson.h"
#include "framework/CSMJsonObject.h"
#include "framework/JsonDom.h"
#include "support/FileContents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSuite = std::filesystem::path(QUILL_TEST_DATA_DIR) / "JSONTestSuite" / "test_parsing";

// Files whose outcome departs from their prefix, and why.
const std::map<std::string, std::string> kDepartures = {
    // \u0000 is refused.
    {"y_object_escaped_null_in_key.json", "\\u0000 refused"},
    {"y_string_null_escape.json", "\\u0000 refused"},
    // Reading stops after the first complete value.
    {"n_array_comma_after_close.json", "trailing content ignored"},
    {"n_array_extra_close.json", "trailing content ignored"},
    {"n_multidigit_number_then_00.json", "trailing content ignored"},
    {"n_object_trailing_comment.json", "trailing content ignored"},
    {"n_object_trailing_comment_open.json", "trailing content ignored"},
    {"n_object_trailing_comment_slash_open.json", "trailing content ignored"},
    {"n_object_trailing_comment_slash_open_incomplete.json", "trailing content ignored"},
    {"n_object_with_trailing_garbage.json", "trailing content ignored"},
    {"n_string_with_trailing_garbage.json", "trailing content ignored"},
    {"n_structure_array_trailing_garbage.json", "trailing content ignored"},
    {"n_structure_array_with_extra_array_close.json", "trailing content ignored"},
    {"n_structure_close_unopened_array.json", "trailing content ignored"},
    {"n_structure_double_array.json", "trailing content ignored"},
    {"n_structure_number_with_trailing_garbage.json", "trailing content ignored"},
    {"n_structure_object_followed_by_closing_object.json", "trailing content ignored"},
    {"n_structure_object_with_trailing_garbage.json", "trailing content ignored"},
    {"n_structure_trailing_#.json", "trailing content ignored"},
    // A number may lack its integer digits.
    {"n_array_just_minus.json", "lone minus reads as zero"},
    {"n_number_neg_real_without_int_part.json", "no digit needed before '.'"},
    // Any character after a backslash stands for itself.
    {"n_string_escape_x.json", "any escape"},
    {"n_string_escaped_ctrl_char_tab.json", "any escape"},
    {"n_string_escaped_emoji.json", "any escape"},
    {"n_string_incomplete_surrogate_escape_invalid.json", "any escape"},
    {"n_string_invalid_backslash_esc.json", "any escape"},
    {"n_string_invalid_utf8_after_escape.json", "any escape"},
    {"n_string_unicode_CapitalU.json", "any escape"},
    {"n_string_backslash_00.json", "any escape"},
    // Raw control characters are copied into strings.
    {"n_string_unescaped_newline.json", "raw control character"},
    {"n_string_unescaped_tab.json", "raw control character"},
    {"n_string_unescaped_ctrl_char.json", "raw control character"},
    // A string may end with the text.
    {"n_string_single_doublequote.json", "unterminated string"},
};

// The implementation-defined files that the rules refuse; every other i_ file is accepted.
const std::set<std::string> kRefusedUndefined = {
    "i_object_key_lone_2nd_surrogate.json",
    "i_string_lone_second_surrogate.json",
    "i_string_incomplete_surrogate_pair.json",
    "i_string_inverted_surrogates_U+1D11E.json",
    "i_string_1st_surrogate_but_2nd_missing.json",
    "i_string_incomplete_surrogate_and_escape_valid.json",
    "i_string_invalid_lonely_surrogate.json",
    "i_string_invalid_surrogate.json",
    "i_string_UTF-16LE_with_BOM.json",
    "i_string_utf16BE_no_BOM.json",
    "i_string_utf16LE_no_BOM.json",
    "i_structure_UTF-8_BOM_empty_object.json",
};

std::string print(const jsondom::Root& root)
{
    std::ostringstream out;
    root.print(out, false);
    return out.str();
}

// Reads the file from a heap block of exactly its size (no terminator): whether it parsed.
bool accepts(const std::filesystem::path& path)
{
    const std::vector<unsigned char> content = readFileBytes(path.string());
    std::unique_ptr<char[]> bytes(new char[content.size()]);
    std::copy(content.begin(), content.end(), bytes.get());

    const auto facade = CSMJson::parseJsonStringWithRootObject(bytes.get(), content.size());
    EXPECT_NE(facade, nullptr);
    facade->getJsonString();

    jsondom::Root root;
    try {
        root.parse(bytes.get(), content.size());
    } catch (const jsondom::JsonError&) {
        EXPECT_EQ(root.getFirstChild(), nullptr) << path.filename();
        return false;
    }
    // What was accepted prints as text that reads again, compact and pretty, and clones alike.
    const std::string text = print(root);
    std::unique_ptr<jsondom::Root> copy(root.clone());
    EXPECT_EQ(print(*copy), text) << path.filename();
    std::ostringstream pretty;
    root.print(pretty, true);
    jsondom::Root again;
    EXPECT_NO_THROW(again.parse(text)) << path.filename() << ": " << text;
    EXPECT_NO_THROW(again.parse(pretty.str())) << path.filename() << ": " << pretty.str();
    return true;
}

TEST(JsonTestSuiteTest, EveryFileHasTheOutcomeTheRulesGive)
{
    ASSERT_TRUE(std::filesystem::is_directory(kSuite)) << kSuite;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kSuite))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    std::set<std::string> seen;
    for (const auto& path : files) {
        const std::string name = path.filename().string();
        const bool accepted = accepts(path);
        const auto departure = kDepartures.find(name);
        if (name[0] == 'i') {
            EXPECT_EQ(accepted, kRefusedUndefined.count(name) == 0) << name;
            continue;
        }
        const bool expected = (name[0] == 'y') != (departure != kDepartures.end());
        EXPECT_EQ(accepted, expected) << name << (departure != kDepartures.end() ? " (" + departure->second + ")" : "");
        seen.insert(name);
    }
    for (const auto& [name, why] : kDepartures)
        EXPECT_EQ(seen.count(name), 1u) << name << " is not in the suite";
    for (const auto& name : kRefusedUndefined)
        EXPECT_TRUE(std::filesystem::exists(kSuite / name)) << name << " is not in the suite";
}

} // namespace
