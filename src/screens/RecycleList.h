// screens/RecycleList.h
#pragma once

// The word select page that offers to send an earlier drawing again: three untouchable rows
// under the cover "UIAtlas/ChooseWordUnit-Recycle-Bg.png" with the instructions, and the plain
// button "SEE_DRAWINGS", which posts "GameboardNotification_ShowRecycle" (the drawing controller
// lets the player pick the drawing). It appears when the shop offers a recycling product.

#include "model/CSMShopProductVO.h"
#include "screens/WordSelectScreenList.h"

class RecycleList : public WordSelectScreenList {
public:
    static constexpr const char* kCoverFrame = "UIAtlas/ChooseWordUnit-Recycle-Bg.png";

    static RecycleList* create(const CSMShopProductVO& product);

    void onShowDrawings(engine::Ref* sender, unsigned event);
    void setEnabled(bool enabled) override;
    std::string getHeaderText() override;

    const CSMShopProductVO& getProduct() const { return product; }

private:
    RecycleList() = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    using WordSelectScreenList::init;
    bool init(const CSMShopProductVO& recycling);

    CSMShopProductVO product;
};
