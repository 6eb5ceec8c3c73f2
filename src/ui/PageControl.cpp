/*
 * Keeps a row of square dots in step with a page number and two colours. Every change of count,
 * position or colours ends in a repaint of the whole row from the stored state, so the setters may
 * be called in any order. The dots are child nodes that the list also holds; both are rebuilt
 * together.
 */
#include "ui/PageControl.h"

#include <algorithm>
#include <cmath>

PageControl* PageControl::create(int pageCount)
{
    return engine::createAutoreleased<PageControl>(pageCount);
}

bool PageControl::init(int pageCount)
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setPageCount(pageCount);
    return true;
}

void PageControl::setPageCount(int count)
{
    for (const auto& dot : dots) {
        dot->removeFromParentAndCleanup(true);
    }
    dots.clear();
    for (int i = 0; i < std::max(0, count); ++i) {
        engine::LayerColor* dot = engine::LayerColor::create(engine::color4B(255, 255, 255, 255), kDotSize, kDotSize);
        dot->setPosition(float(i) * (kDotSize + kSpacing), 0);
        addChild(dot);
        dots.push_back(dot);
    }
    // Three dots give 3 × 6 + 2 × 6 = 30. The empty row is handled apart because size() - 1 would
    // wrap round on an unsigned zero.
    const float width = dots.empty() ? 0 : float(dots.size()) * kDotSize + float(dots.size() - 1) * kSpacing;
    setContentSize(engine::Size(width, kDotSize));
    currentPage = std::min(currentPage, std::max(0, count - 1));
    refresh();
}

void PageControl::setCurrentPosition(float pages)
{
    const int last = std::max(0, getPageCount() - 1);
    const float nearest = std::floor(pages + 0.5f);
    // Clamped while still a float, since casting a float outside the int range is undefined. A NaN
    // or infinite position selects page 0; 1.5 selects page 2.
    currentPage = std::isfinite(nearest) ? int(std::min(float(last), std::max(0.0f, nearest))) : 0;
    refresh();
}

void PageControl::setDotColors(const engine::Color4B& current, const engine::Color4B& other)
{
    currentColor = current;
    otherColor = other;
    refresh();
}

engine::LayerColor* PageControl::getDot(int index) const
{
    return index >= 0 && index < getPageCount() ? dots[std::size_t(index)].get() : nullptr;
}

void PageControl::refresh()
{
    for (int i = 0; i < getPageCount(); ++i) {
        const engine::Color4B& c = i == currentPage ? currentColor : otherColor;
        dots[std::size_t(i)]->setColor(engine::color3B(c.r, c.g, c.b));
        dots[std::size_t(i)]->setOpacity(c.a);
    }
}
