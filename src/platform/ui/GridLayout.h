#pragma once

#include "Layout.h"

// Places its visible child controls in cells of ItemWidth x ItemHeight, in child order: with
// Horizontal orientation left to right, starting a new row when the next cell would cross the
// right edge (inside the padding), with Vertical top to bottom and then the next column. Every
// row or column holds at least one cell. A child fills its cell less its margins; the
// children's own Align is not used.
class TGridLayout : public TLayout {
public:
    explicit TGridLayout(TComponent* AOwner) : TLayout(AOwner) {}

    float ItemWidth() const { return FItemWidth; }
    void SetItemWidth(float AValue);
    float ItemHeight() const { return FItemHeight; }
    void SetItemHeight(float AValue);
    TOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TOrientation AValue);

protected:
    void DoRealign() override;
    bool LayoutDependsOn(const TControl& AChild, TChildChange AChange) const override;

private:
    float FItemWidth = 64;
    float FItemHeight = 64;
    TOrientation FOrientation = TOrientation::Horizontal;
};
