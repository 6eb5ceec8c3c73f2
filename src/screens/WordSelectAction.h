// screens/WordSelectAction.h
#pragma once

// The button under a word select page: new words, unlocking a paid category, or seeing the
// drawings to recycle. Its type chooses its look: free (green, no price), soft (orange, a coin
// price), hard (yellow, a star price), plain (yellow, no overlay, no price). The price reads
// "%d", or the host's "FREE" for none. While pressed its texts sit 2 points lower.

#include "ui/TableBlockStyled.h"

#include <string>

class WordSelectAction : public TableBlockStyled {
public:
    enum ActionType { ACTION_FREE = 0, ACTION_SOFT = 1, ACTION_HARD = 2, ACTION_PLAIN = 3 };
    static constexpr const char* kStyle = "word_select_action";

    static WordSelectAction* block(engine::Ref* target, ControlHandler handler);

    void setType(ActionType value);
    ActionType getType() const { return type; }
    void setCost(int amount);
    engine::LabelTTF* getCostLabel() const { return costLabel; }

protected:
    void needsLayout() override;

private:
    WordSelectAction() = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    void layOut();

    ActionType type = ACTION_FREE;
    engine::LabelTTF* costLabel = nullptr;
};
