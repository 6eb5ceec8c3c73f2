// screens/IBlocker.h
#pragma once

// The input blocker a panel of the drawing controls asks for while it is open: it shields the
// canvas from touches and dims it. Without a blocker the opacity calls do nothing.
class IBlocker {
public:
    virtual ~IBlocker() = default;

    virtual void blockerEnabled(bool on) = 0;
    // 0 (clear) to 255; only the low 8 bits count.
    virtual void setBlockerOpacity(int opacity) = 0;
    virtual void animateBlockerOpacity(int opacity, float seconds) = 0;
};
