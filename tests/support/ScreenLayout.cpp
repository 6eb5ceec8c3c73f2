/*
 * Walks a scene graph once to collect the shown controls and labels, then judges what it
 * collected. checkScreenLayout() starts the Walker at the root; walk() narrows the clip on the way
 * down and passes along the nearest shown control as owner. problems() then compares the collected
 * rectangles with the window, with each other and with the owners, so it needs a finished walk.
 * The Walker keeps plain node pointers, and the scene must stay alive and unchanged until
 * problems() returns.
 */
#include "support/ScreenLayout.h"

#include "ui/UIControl.h"
#include "ui/UIControlButton.h"

#include "platform/engine/ClippingRectNode.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"
#include "platform/engine/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace {

// Layout is in points; half a point is rounding, not a fault.
constexpr float kTolerance = 0.5f;

struct Placed {
    const engine::Node* node;
    // The node's world rectangle as measured during the walk, not cut down to the clip.
    engine::Rect rect;
    // The nearest control above it (for labels), or null.
    const UIControl* owner;
};

// All four corners are converted because a rotation or a negative scale can put any of them on any
// side. The result is the upright box around them: a 100 x 20 node turned by 90 degrees gives 20 x
// 100.
engine::Rect worldRect(const engine::Node* node)
{
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 corners[] = {node->convertToWorldSpace(engine::Vec2(0, 0)),
                                    node->convertToWorldSpace(engine::Vec2(size.width, 0)),
                                    node->convertToWorldSpace(engine::Vec2(0, size.height)),
                                    node->convertToWorldSpace(engine::Vec2(size.width, size.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const engine::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

// Each edge may stick out by kTolerance: against an outer edge at 0, an inner edge at -0.4 passes
// and one at -0.6 does not.
bool inside(const engine::Rect& inner, const engine::Rect& outer)
{
    return inner.getMinX() >= outer.getMinX() - kTolerance && inner.getMaxX() <= outer.getMaxX() + kTolerance &&
           inner.getMinY() >= outer.getMinY() - kTolerance && inner.getMaxY() <= outer.getMaxY() + kTolerance;
}

// The length two intervals share, or minus the gap between them: 0..10 and 8..20 give 2, while
// 0..10 and 12..20 give -2.
float overlap(float a0, float a1, float b0, float b1)
{
    return std::min(a1, b1) - std::max(a0, b0);
}

// Rectangles that only touch share a length of 0 and count as disjoint.
bool disjoint(const engine::Rect& a, const engine::Rect& b)
{
    return overlap(a.getMinX(), a.getMaxX(), b.getMinX(), b.getMaxX()) <= 0 ||
           overlap(a.getMinY(), a.getMaxY(), b.getMinY(), b.getMaxY()) <= 0;
}

// The search starts at the parent, so a node is not its own ancestor.
bool isAncestor(const engine::Node* ancestor, const engine::Node* node)
{
    for (const engine::Node* n = node->getParent(); n; n = n->getParent()) {
        if (n == ancestor) {
            return true;
        }
    }
    return false;
}

std::string describeRect(const engine::Rect& r)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f x %.1f)", r.getMinX(), r.getMinY(), r.size.width,
                  r.size.height);
    return text;
}

std::string describe(const engine::Node* node)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status);
    const std::string name = status == 0 && demangled ? demangled : typeid(*node).name();
    // The demangled name is allocated with malloc and belongs to the caller; `name` already holds
    // a copy. After a failure the pointer is null, which free() accepts.
    std::free(demangled);
    if (const auto* label = dynamic_cast<const engine::LabelTTF*>(node)) {
        return name + " \"" + label->getString() + "\"";
    }
    if (const auto* button = dynamic_cast<const UIControlButton*>(node)) {
        if (const engine::LabelTTF* title = button->getTitleLabel()) {
            return name + " \"" + title->getString() + "\"";
        }
    }
    return name;
}

// A label of fixed size whose text needs more height than it has.
bool textTallerThanBox(const engine::LabelTTF* label)
{
    const engine::Size& box = label->getDimensions();
    if (box.width <= 0 || box.height <= 0) {
        return false;
    }
    const std::string font = engine::FileUtils::sharedFileUtils()->fullPathForFilename(label->getFontName());
    engine::TextBitmap bitmap;
    // The text is rendered at the box's width but with 0 for the height, so that the bitmap's
    // height can be compared with the box. A font that is not found or a failed render reports no
    // problem.
    if (font.empty() ||
        !engine::TextRenderer::shared().render(label->getString(), font, int(std::lround(label->getFontSize())),
                                               int(std::lround(box.width)), 0, engine::TextHAlignment::Left,
                                               engine::TextVAlignment::Top, bitmap)) {
        return false;
    }
    // One point of slack absorbs rounding: a box 20.5 high accepts a bitmap of 21 and reports one
    // of 22.
    return float(bitmap.height) > box.height + 1;
}

class Walker {
public:
    explicit Walker(const engine::Size& window) : window(0, 0, window.width, window.height) {}

    // `clip` is what the nodes above leave visible, and this node is judged by it; its own
    // clipping affects just its children.
    void walk(const engine::Node* node, const engine::Rect& clip, const UIControl* owner)
    {
        // Returning here skips the whole subtree, whatever the state of the children.
        if (!node->isVisible() || node->getDisplayedOpacity() == 0) {
            return;
        }
        engine::Rect childClip = clip;
        if (const auto* clipper = dynamic_cast<const engine::ClippingRectNode*>(node)) {
            if (clipper->isClippingEnabled()) {
                const engine::Rect own = worldRect(node);
                const float x0 = std::max(clip.getMinX(), own.getMinX());
                const float y0 = std::max(clip.getMinY(), own.getMinY());
                // When the two areas do not meet, the size is held at 0 instead of going negative:
                // a clip of 0..100 and an own range of 150..200 would otherwise give a width of
                // -50.
                childClip = engine::Rect(x0, y0, std::max(0.0f, std::min(clip.getMaxX(), own.getMaxX()) - x0),
                                         std::max(0.0f, std::min(clip.getMaxY(), own.getMaxY()) - y0));
            }
        }
        const auto* control = dynamic_cast<const UIControl*>(node);
        const auto* label = dynamic_cast<const engine::LabelTTF*>(node);
        const engine::Rect rect = worldRect(node);
        const bool sized = rect.size.width > 0 && rect.size.height > 0;
        // disjoint() is needed besides inside(), whose tolerance would let a sliver through:
        // against an empty clip at 150, a node at 150..150.4 passes inside() but shares no length
        // with the clip.
        const bool shown = sized && !disjoint(rect, clip) && inside(rect, clip);
        if (control && shown) {
            controls.push_back({node, rect, owner});
        } else if (label && shown && !label->getString().empty()) {
            labels.push_back({node, rect, owner});
        }
        for (const auto& child : node->getChildren()) {
            // Children are visited even when this node is not shown, since they may lie outside
            // its rectangle. A control the clip cuts does not become an owner, so its labels are
            // measured against the next shown control above, if there is one.
            walk(child.get(), childClip, control && shown ? control : owner);
        }
    }

    std::vector<std::string> problems() const
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const Placed& a = controls[i];
            if (!inside(a.rect, window)) {
                out.push_back(describe(a.node) + " " + describeRect(a.rect) + " is not inside the window");
            }
            // Starting at i + 1 compares each pair once.
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const Placed& b = controls[j];
                // A control nested in another is expected to lie on top of it.
                if (isAncestor(a.node, b.node) || isAncestor(b.node, a.node)) {
                    continue;
                }
                const float dx = overlap(a.rect.getMinX(), a.rect.getMaxX(), b.rect.getMinX(), b.rect.getMaxX());
                const float dy = overlap(a.rect.getMinY(), a.rect.getMaxY(), b.rect.getMinY(), b.rect.getMaxY());
                // Both directions must overlap by more than a point: neighbours sharing 50 across
                // but 0.8 down are accepted.
                if (dx > 1 && dy > 1) {
                    out.push_back(describe(a.node) + " " + describeRect(a.rect) + " overlaps " + describe(b.node) +
                                  " " + describeRect(b.rect));
                }
            }
        }
        // A label gets at most one line, for the first check it fails. The text is rendered last,
        // when the cheaper rectangle checks have passed.
        for (const Placed& l : labels) {
            const auto* label = static_cast<const engine::LabelTTF*>(l.node);
            if (!inside(l.rect, window)) {
                out.push_back(describe(l.node) + " " + describeRect(l.rect) + " is cut by the window");
            } else if (l.owner && !inside(l.rect, worldRect(l.owner))) {
                out.push_back(describe(l.node) + " " + describeRect(l.rect) + " is cut by " + describe(l.owner) +
                              " " + describeRect(worldRect(l.owner)));
            } else if (textTallerThanBox(label)) {
                out.push_back(describe(l.node) + " needs more height than its box " + describeRect(l.rect));
            }
        }
        return out;
    }

private:
    engine::Rect window;
    std::vector<Placed> controls;
    std::vector<Placed> labels;
};

} // namespace

std::vector<std::string> checkScreenLayout(engine::Node* root, const engine::Size& window)
{
    Walker walker(window);
    // A clip reaching a million points each way limits nothing in practice. Starting from the
    // window instead would make walk() drop controls outside it as clipped, and problems() could
    // not report them.
    const engine::Rect all(-1e6f, -1e6f, 2e6f, 2e6f);
    walker.walk(root, all, nullptr);
    return walker.problems();
}
