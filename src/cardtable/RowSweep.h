#pragma once

#include "platform/ui/Component.h"

// Mark and sweep, as the rows of the table follow every game state: the refresh starts by
// clearing the mark of each view, marks every view the state still names (finding or making
// it), and ends with a sweep that takes out the views it left unmarked. Only the row's own kind
// of view (TView, with Touched and SetTouched) takes part; any other child stays as it is.
namespace RowSweep {

template <class TView>
void ClearMarks(const TFmxObject& ARow)
{
    for (TFmxObject* child : ARow.ChildrenList())
        if (auto* view = dynamic_cast<TView*>(child))
            view->SetTouched(false);
}

// Hands ATakeOut(view, position) each view that AGoes(view) picks, to take it out of the row
// by detaching or freeing it. From the last child down, so that the positions still to visit
// stay valid either way.
template <class TView, class TGoes, class TTakeOut>
void Sweep(TFmxObject& ARow, TGoes AGoes, TTakeOut ATakeOut)
{
    for (int i = ARow.ChildrenCount() - 1; i >= 0; --i) {
        auto* view = dynamic_cast<TView*>(ARow.Children(i));
        if (view && AGoes(*view))
            ATakeOut(*view, i);
    }
}

// The sweep of the views left unmarked.
template <class TView, class TTakeOut>
void SweepUnmarked(TFmxObject& ARow, TTakeOut ATakeOut)
{
    Sweep<TView>(ARow, [](const TView& AView) { return !AView.Touched(); }, ATakeOut);
}

} // namespace RowSweep
