// The row's two hit tests: which views lie under a press, and which views a dropped card
// overlaps. Both log what they look at, so a misjudged drop can be read back from the log.
#include "UnitCardHandLayout.h"

#include "logging/LoggingUnit.h"
#include "platform/rtl/Format.h"

namespace {

// The view's own box in row coordinates; a killing card reaching beyond it does not count.
// Each edge is summed in single precision, as the toolkit stores it.
TRectF ViewRect(const TCardLayout& AView)
{
    const float left = AView.Position().X();
    const float top = AView.Position().Y();
    const float right = left + AView.Width();
    const float bottom = top + AView.Height();
    return {left, top, right, bottom};
}

void LogChecking(const TCardLayout& AView, const TRectF& ARect)
{
    TLogging::Send(Format("Checking card at [%f,%f,%f,%f] %s",
                          {ARect.Left, ARect.Top, ARect.Right, ARect.Bottom, AView.CardDescription()}),
                   TLogSeverity::info);
}

// Walks the card views in child order, logging each, and lists the positions of those AHits
// accepts; AFound logs each hit. Other children are passed over without a word.
template <class THits, class TFound>
std::vector<int> Collect(const std::vector<TFmxObject*>& AChildren, THits AHits, TFound AFound)
{
    std::vector<int> result;
    for (size_t i = 0; i < AChildren.size(); ++i) {
        const auto* view = dynamic_cast<const TCardLayout*>(AChildren[i]);
        if (!view)
            continue;
        const TRectF r = ViewRect(*view);
        LogChecking(*view, r);
        if (AHits(r)) {
            result.push_back(static_cast<int>(i));
            AFound(*view);
        }
    }
    return result;
}

} // namespace

std::vector<int> TCardHandLayout::CardAtPoint(TPointF Point) const
{
    TLogging::Send(Format("Looking for card at [%f,%f]", {Point.X, Point.Y}), TLogSeverity::info);
    return Collect(
        ChildrenList(),
        [&](const TRectF& r) { return r.Left <= Point.X && Point.X < r.Right && r.Top <= Point.Y && Point.Y < r.Bottom; },
        [&](const TCardLayout& view) {
            TLogging::Send(Format("Found %s card at [%f,%f]", {view.CardDescription(), Point.X, Point.Y}),
                           TLogSeverity::info);
        });
}

std::vector<int> TCardHandLayout::CardTouches(const TCard& ACard) const
{
    const float x = ACard.Position().X(), y = ACard.Position().Y();
    const float right = x + ACard.Width(), bottom = y + ACard.Height();
    TLogging::Send(Format("Looking for card intersection with [%f,%f,w%f,h%f]", {x, y, ACard.Width(), ACard.Height()}),
                   TLogSeverity::info);
    // The corners are converted one by one and used as they come out: on a row turned upside
    // down the first lands right of and below the second, and then only a view reaching past
    // the dragged card on every side counts.
    const TPointF first = AbsoluteToLocal({x, y});
    const TPointF second = AbsoluteToLocal({right, bottom});
    return Collect(
        ChildrenList(),
        [&](const TRectF& r) { return r.Left < second.X && first.X < r.Right && r.Top < second.Y && first.Y < r.Bottom; },
        [&](const TCardLayout& view) {
            TLogging::Send(Format("Found %s card touches %s", {view.CardDescription(), ACard.Description()}),
                           TLogSeverity::info);
        });
}
