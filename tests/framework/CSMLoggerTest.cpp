/*
 * Prints through the shared logger while a LogCapture member records what arrives, then compares
 * tag, priority and text. The logger outlives each test, so minimum levels set by one test are
 * cleared in teardown, while the capture is a fixture member and begins anew each time.
 */
#include "framework/CSMLogger.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CSMLoggerTest : public ::testing::Test {
protected:
    void TearDown() override { CSMLogger::shared().clearMinimumLevels(); }
    LogCapture log;
};

TEST_F(CSMLoggerTest, WritesPrefixAndMessageUnderTag)
{
    CSMLogger::shared().print("src/ui/View", 2, 40, "x=%d", 5);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].tag, "CSMLOG");
    EXPECT_EQ(log.entries()[0].priority, platform::LogPriority::Debug);
    EXPECT_EQ(log.entries()[0].text, "CSMLog-2[View(40)]: x=5");
}

TEST_F(CSMLoggerTest, FileNameIsLastNonEmptyPiece)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    // A slash at the end leaves an empty last piece, which is passed over: "src/ui/" shows ui.
    // When no piece has characters, as in "///", the whole path is shown.
    const Case cases[] = {
        {"src/ui/", "CSMLog-0[ui(1)]: m"},
        {"plain", "CSMLog-0[plain(1)]: m"},
        {"///", "CSMLog-0[///(1)]: m"},
        {"", "CSMLog-0[(1)]: m"},
    };
    for (const Case& c : cases) {
        log.clear();
        CSMLogger::shared().print(c.path, 0, 1, "m");
        ASSERT_EQ(log.entries().size(), 1u) << c.path;
        EXPECT_EQ(log.entries()[0].text, c.expected) << c.path;
    }
}

TEST_F(CSMLoggerTest, ThresholdDropsLowerLevels)
{
    // The threshold belongs to the full path and not to the shown name: src/other/View also prints
    // as View, yet its level 2 passes. A level equal to the minimum is kept.
    CSMLogger::shared().setMinimumLevel("src/ui/View", 3);
    CSMLogger::shared().print("src/ui/View", 2, 40, "low");
    CSMLogger::shared().print("src/ui/View", 3, 40, "high");
    CSMLogger::shared().print("src/other/View", 2, 40, "other");
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].text, "CSMLog-3[View(40)]: high");
    EXPECT_EQ(log.entries()[1].text, "CSMLog-2[View(40)]: other");
}

TEST_F(CSMLoggerTest, LongTextsAreCutAndNeverUsedAsFormat)
{
    const std::string longName(5000, 'f');
    const std::string longMessage(40000, 'm');
    CSMLogger::shared().print(longName.c_str(), 1, 1, "%s", longMessage.c_str());
    // The specifiers are data here and must come out literally; using the finished text as a
    // format again would act on them.
    CSMLogger::shared().print("a", 1, 1, "%s", "%n%s%s");
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_LT(log.entries()[0].text.size(), CSMLogger::kPrefixBytes + CSMLogger::kMessageBytes);
    EXPECT_EQ(log.entries()[0].text.substr(0, 8), "CSMLog-1");
    EXPECT_EQ(log.entries()[1].text, "CSMLog-1[a(1)]: %n%s%s");
}

} // namespace
