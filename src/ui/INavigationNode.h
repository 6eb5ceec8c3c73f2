// ui/INavigationNode.h
#pragma once

// What a node shown by the navigation controller is told about its showing. A node that does
// not implement it is shown and hidden all the same, without being told.

class INavigationNode {
public:
    virtual ~INavigationNode() = default;
    virtual void screenWillAppear() = 0;
    virtual void screenDidAppear() = 0;
    virtual void screenWillDisappear() = 0;
    virtual void screenDidDisappear() = 0;
};
