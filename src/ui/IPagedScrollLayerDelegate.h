// ui/IPagedScrollLayerDelegate.h
#pragma once

// What a paged scroll layer tells the view that owns it.

class IPagedScrollLayerDelegate {
public:
    virtual ~IPagedScrollLayerDelegate() = default;
    // The player began to drag the pages (touches on the pages should be given up).
    virtual void onScrollStart() = 0;
    // The pages moved; the layer's current position says where they are.
    virtual void onScrolled() = 0;
};
