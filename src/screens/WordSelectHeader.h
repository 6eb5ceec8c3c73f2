// screens/WordSelectHeader.h
#pragma once

// The title strip above the word select pages: the current page's title on
// "UIAtlas/ChooseWordCategory-Bg.png", a caret under it that dips and squashes as pages pass,
// the countdown to the next free words (hidden until asked for) and two arrows that page left
// and right. The arrows start hidden; `startArrowInAnimation` brings them in.

#include "ui/TableBlockStyled.h"

#include <functional>
#include <string>

namespace engine {
class Sprite;
}
class UIControlButton;

class WordSelectHeader : public TableBlockStyled {
public:
    static constexpr const char* kStyle = "word_select_header";
    static constexpr const char* kCaretFrame = "UIAtlas/ChooseWordCategory-Caret.png";
    static constexpr const char* kArrowFrame = "UIAtlas/ChooseWord-SwipeArrow.png";
    static constexpr const char* kArrowSelectedFrame = "UIAtlas/ChooseWord-SwipeArrow-Selected.png";
    static constexpr float kArrowInSeconds = 0.25f;

    static WordSelectHeader* blockWithReuseIdentifierAndStyle(const std::string& identifier, const std::string& style);
    static WordSelectHeader* create();

    // The arrows call `left` and `right`.
    void createSwipeArrows(std::function<void()> left, std::function<void()> right);
    void startArrowInAnimation();
    void setArrowsOpacity(std::uint8_t opacity);
    void createWordRefreshLabel();
    void showWordRefreshLabel(bool visible);
    bool isWordRefreshLabelShown() const;
    void setWordRefreshText(const std::string& text);
    // Moves the caret `dip` points down, squashing and fading it as it goes.
    void dipCaret(float dip);
    void scrollLeft(engine::Ref* sender, unsigned event);
    void scrollRight(engine::Ref* sender, unsigned event);

    UIControlButton* getLeftArrow() const { return leftArrow; }
    UIControlButton* getRightArrow() const { return rightArrow; }
    engine::LabelTTF* getRefreshLabel() const { return refreshLabel; }
    engine::Sprite* getCaret() const { return caret; }

protected:
    void needsLayout() override;

private:
    WordSelectHeader() = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    bool initHeader();
    UIControlButton* makeArrow(bool mirrored);

    engine::Sprite* caret = nullptr;
    float caretRestY = 0;
    engine::LabelTTF* refreshLabel = nullptr;
    UIControlButton* leftArrow = nullptr;
    UIControlButton* rightArrow = nullptr;
    std::function<void()> onLeft;
    std::function<void()> onRight;
};
