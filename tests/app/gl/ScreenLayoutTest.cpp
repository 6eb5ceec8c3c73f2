// The layout check of the screenshot test finds what a reviewer would: a control outside the
// window, two controls on top of each other, a label cut by its button, a fixed-size label too
// small for its text; and it leaves alone what nobody sees.

#include "GameShellTest.h"

#include "support/ScreenLayout.h"
#include "ui/UIControlButton.h"

#include "platform/engine/ClippingRectNode.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Scene.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kFont = "FSPimlico-Black.ttf";

// The nodes under test hang below a root of their own, and the check starts at that root, so the
// game's own screen adds no problems. The baseline is the result for the root while it is still
// empty.
class ScreenLayoutTest : public GameShellTest {
protected:
    void SetUp() override
    {
        GameShellTest::SetUp();
        createSurface(320, 480);
        ASSERT_TRUE(runUntilStarted());
        root = engine::Node::create();
        engine::Director::sharedDirector()->getRunningScene()->addChild(root.get(), 5000);
        baseline = checkScreenLayout(root.get(), window);
    }

    // Makes a button of 60 by 30 points below the root. Position and size are in the window's
    // points, so the distances in the tests can be compared with 60 directly.
    UIControlButton* button(const std::string& title, float x, float y)
    {
        UIControlButton* b = UIControlButton::create("UIAtlas/NavBar-Button.png", title, "");
        b->setPreferredSize(engine::Size(60, 30));
        b->setContentSize(engine::Size(60, 30));
        b->setPosition(x, y);
        root->addChild(b);
        return b;
    }

    std::vector<std::string> problems() { return checkScreenLayout(root.get(), window); }

    engine::RefPtr<engine::Node> root;
    engine::Size window{320, 480};
    std::vector<std::string> baseline;
};

// Both texts must occur in the same problem; a name in one entry and the fault in another do not
// count.
bool mentions(const std::vector<std::string>& problems, const std::string& a, const std::string& what)
{
    for (const std::string& p : problems) {
        if (p.find(a) != std::string::npos && p.find(what) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST_F(ScreenLayoutTest, ASoundLayoutHasNoProblems)
{
    EXPECT_TRUE(baseline.empty());
    button("One", 40, 40);
    button("Two", 110, 40);
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty list. The two buttons are 70 points apart and 60 wide, which leaves a gap of 10.
    EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(ScreenLayoutTest, FindsEachKindOfFault)
{
    // At 310 in a window of 320 only 10 points remain to the right edge, too few for this button.
    // Left and Right below are 30 apart and so share 30 of their 60 points.
    button("Edge", 310, 40);
    button("Left", 100, 200);
    button("Right", 130, 200);
    UIControlButton* host = button("Tiny", 160, 300);
    engine::LabelTTF* wide = engine::LabelTTF::create("a label far wider than its button", kFont, 14);
    host->addChild(wide);
    // The position is in the button's own space: 30, 15 is the middle of its 60 by 30.
    wide->setPosition(30, 15);
    // The box is 10 points high while the font size is 14, so not even one line fits, and a width
    // of 40 makes the text wrap.
    engine::LabelTTF* boxed = engine::LabelTTF::create("three words here", kFont, 14, engine::Size(40, 10));
    boxed->setPosition(160, 420);
    root->addChild(boxed);

    const std::vector<std::string> found = problems();
    EXPECT_TRUE(mentions(found, "\"Edge\"", "not inside the window"));
    EXPECT_TRUE(mentions(found, "\"Left\"", "overlaps"));
    EXPECT_TRUE(mentions(found, "far wider", "cut by UIControlButton"));
    EXPECT_TRUE(mentions(found, "three words", "needs more height"));
}

TEST_F(ScreenLayoutTest, WhatNobodySeesIsNotJudged)
{
    // The two buttons are only 10 points apart and would overlap by 50 if the first one were
    // visible.
    button("Hidden", 100, 200)->setVisible(false);
    button("Shown", 110, 200);
    // A page scrolled out of its clip.
    engine::ClippingRectNode* clip = engine::ClippingRectNode::create(engine::Size(320, 100));
    root->addChild(clip);
    UIControlButton* away = UIControlButton::create("UIAtlas/NavBar-Button.png", "Away", "");
    // This lies beyond the clip's width of 320 and outside the window too, yet it must not be
    // reported, because the clip hides it.
    away->setPosition(700, 50);
    clip->addChild(away);
    EXPECT_TRUE(problems().empty()) << problems().front();
}

} // namespace
