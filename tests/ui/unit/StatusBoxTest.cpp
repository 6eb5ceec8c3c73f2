// The status box pops in, stays for its time and pops out; previews update one box in place.
#include "UITest.h"

#include "ui/StatusBoxController.h"

namespace {

class StatusBoxTest : public UITest {
protected:
    void TearDown() override
    {
        // The controller is shared, so a box left by one test would otherwise still be there in
        // the next.
        StatusBoxController::destroy();
        UITest::TearDown();
    }
    StatusBoxController& status() { return *StatusBoxController::sharedStatusBoxController(); }
    // Looks at the scene's direct children and compares addresses only.
    bool inScene(const StatusBoxLayer* box) const
    {
        for (const engine::RefPtr<engine::Node>& child : scene->getChildren()) {
            if (child.get() == box) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(StatusBoxTest, PopsInCentredStaysForItsTimeAndPopsOut)
{
    status().statusShow("no/such/picture.png", "Pencil", 2, 0.5f);
    StatusBoxLayer* box = status().getBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(inScene(box));
    EXPECT_EQ(box->getPosition(), engine::Vec2(160, 240));
    // Before the first frame the box stands at the start of its pop-in, transparent and at half
    // size.
    EXPECT_EQ(box->getOpacity(), 0);
    EXPECT_FLOAT_EQ(box->getScale(), 0.5f);
    EXPECT_EQ(box->getText(), "Pencil");
    // A picture that cannot be loaded leaves the image null, and the box still shows its text.
    EXPECT_EQ(box->getImage(), nullptr);

    frames(16, 1 / 60.0f);
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_FLOAT_EQ(box->getScale(), 1.0f);
    // The time counts from the end of the pop-in.
    frames(28, 1 / 60.0f);
    // 28 frames are 0.47 seconds, just short of the box's half second. The next four bring it to
    // 0.53.
    EXPECT_TRUE(status().isShown());
    frames(4, 1 / 60.0f);
    EXPECT_FALSE(status().isShown());
    // Taken while the box is still popping out in the scene, so it stays valid after the scene
    // drops it.
    engine::RefPtr<StatusBoxLayer> leaving(box);
    frames(14, 1 / 60.0f);
    EXPECT_FALSE(inScene(leaving.get()));
}

TEST_F(StatusBoxTest, APreviewOverAPreviewUpdatesTheSameBoxAndOtherKindsReplaceIt)
{
    status().statusShow("preview_1.png", "", StatusBoxController::kKindPreview, 0);
    // Holding the first box also keeps its address from being reused, so the pointer comparisons
    // below are reliable.
    engine::RefPtr<StatusBoxLayer> first(status().getBox());
    frames(20, 1 / 60.0f);
    status().statusShow("preview_2.png", "", StatusBoxController::kKindPreview, 0);
    EXPECT_EQ(status().getBox(), first.get());
    EXPECT_EQ(first->getImagePath(), "preview_2.png");
    // Full opacity without a further frame shows that the update did not start another pop-in.
    EXPECT_EQ(first->getOpacity(), 255);
    // A box of no time stays.
    frames(120, 1 / 60.0f);
    EXPECT_TRUE(status().isShown());

    status().statusShow("Icon.png", "Brush", 2, 0.5f);
    ASSERT_NE(status().getBox(), nullptr);
    EXPECT_NE(status().getBox(), first.get());
    EXPECT_EQ(status().getKind(), 2);
    status().statusDismiss();
    EXPECT_FALSE(status().isShown());
    EXPECT_EQ(status().getBox(), nullptr);
}

} // namespace
