// ui/PageControl.h
#pragma once

// A row of page dots, one per page, the current page's dot lit. It is set from a position in
// pages (fractional while pages move), taking the nearest page. Its anchor is its centre, so
// the screen places it by where its middle goes.

#include "platform/engine/Color.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

#include <vector>

class PageControl : public engine::Node {
public:
    static constexpr float kDotSize = 6;
    static constexpr float kSpacing = 6;

    static PageControl* create(int pageCount);
    using engine::Node::init;
    bool init(int pageCount);

    void setPageCount(int count);
    int getPageCount() const { return int(dots.size()); }
    void setCurrentPosition(float pages);
    int getCurrentPage() const { return currentPage; }
    void setDotColors(const engine::Color4B& current, const engine::Color4B& other);
    engine::LayerColor* getDot(int index) const;

private:
    PageControl() = default;
    void refresh();

    std::vector<engine::RefPtr<engine::LayerColor>> dots;
    engine::Color4B currentColor = engine::color4B(255, 255, 255, 255);
    engine::Color4B otherColor = engine::color4B(255, 255, 255, 90);
    int currentPage = 0;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
