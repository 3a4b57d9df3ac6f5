/*
 * Setters for fill and outline brushes. Each one stores the new value and calls the owner's change
 * callback only when the value differs, through Store. A fill brush also passes its bitmap's
 * changes on to the same callback.
 */
#include "Brush.h"

namespace {

template <class T>
void Store(T& field, T value, const std::function<void()>& changed)
{
    if (field == value)
        return;
    field = value;
    changed();
}

} // namespace

TBrush::TBrush(TBrushKind AKind, TAlphaColor AColor, std::function<void()> AOnChange)
    : FKind(AKind), FColor(AColor), FOnChange(std::move(AOnChange))
{
    // The lambda captures this, so the brush must stay at one address while its bitmap can notify.
    FBitmap.OnChange = [this] { FOnChange(); };
}

void TBrush::SetKind(TBrushKind AValue)
{
    Store(FKind, AValue, FOnChange);
}

void TBrush::SetColor(TAlphaColor AValue)
{
    Store(FColor, AValue, FOnChange);
}

TStrokeBrush::TStrokeBrush(TBrushKind AKind, TAlphaColor AColor, std::function<void()> AOnChange)
    : FKind(AKind), FColor(AColor), FOnChange(std::move(AOnChange))
{
}

void TStrokeBrush::SetKind(TBrushKind AValue)
{
    Store(FKind, AValue, FOnChange);
}

void TStrokeBrush::SetColor(TAlphaColor AValue)
{
    Store(FColor, AValue, FOnChange);
}

void TStrokeBrush::SetThickness(float AValue)
{
    Store(FThickness, AValue, FOnChange);
}
