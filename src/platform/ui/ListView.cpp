/*
 * Keeps a list view's rows and selection, and turns each change into a model notification for the
 * native widget. Rows report edits through their row list's callback. The view sets that callback
 * to drop a selection left past the end and then call ModelChanged. The view's setters go through
 * SetModel, which notifies only when the value really differs. The User... methods take the
 * widget's deletes and selections back and run the handlers guarded.
 */
#include "ListView.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>

void TListViewItem::SetText(const std::string& AValue)
{
    if (AValue == FText)
        return;
    FText = AValue;
    // Goes through the row list's callback, so a text change reaches the widget just like an added
    // or deleted row.
    FOwner.FOnChange();
}

int TListViewItem::Index() const
{
    // A linear search over the rows, so it costs time in proportion to the row count.
    return FOwner.IndexOf(this);
}

TListViewItem& TListViewItems::Item(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EArgumentOutOfRangeException("List view item " + std::to_string(AIndex) + " out of range (count " +
                                           std::to_string(Count()) + ")");
    return *FItems[static_cast<size_t>(AIndex)];
}

TListViewItem& TListViewItems::Add()
{
    FItems.push_back(std::unique_ptr<TListViewItem>(new TListViewItem(*this)));
    FOnChange();
    return *FItems.back();
}

void TListViewItems::Delete(int AIndex)
{
    // Called only for its range check: a bad index raises EArgumentOutOfRangeException before
    // anything is erased.
    Item(AIndex);
    FItems.erase(FItems.begin() + AIndex);
    FOnChange();
}

void TListViewItems::Clear()
{
    if (FItems.empty())
        return;
    FItems.clear();
    FOnChange();
}

int TListViewItems::IndexOf(const TListViewItem* AItem) const
{
    const auto it = std::find_if(FItems.begin(), FItems.end(), [&](const auto& item) { return item.get() == AItem; });
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

TListView::TListView(TComponent* AOwner) : TNativeControl(AOwner), FItems([this] {
    // After a delete or clear, a selection past the new end becomes -1. For example, with 3 rows
    // and row 2 selected, deleting a row leaves Count 2, so FItemIndex 2 is cleared.
    if (FItemIndex >= FItems.Count())
        FItemIndex = -1;
    ModelChanged();
})
{
    SetSize(200, 200);
}

template <class T>
void TListView::SetModel(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    ModelChanged();
}

void TListView::SetItemIndex(int AValue)
{
    // An out-of-range value is stored as -1, so setting one while a row is selected still clears
    // the selection and notifies.
    SetModel(FItemIndex, AValue >= 0 && AValue < FItems.Count() ? AValue : -1);
}

void TListView::SetCanSwipeDelete(bool AValue)
{
    SetModel(FCanSwipeDelete, AValue);
}

void TListView::SetEditMode(bool AValue)
{
    SetModel(FEditMode, AValue);
}

void TListView::SetDeleteButtonText(const std::string& AValue)
{
    SetModel(FDeleteButtonText, AValue);
}

void TListView::SetAccessoryVisible(bool AValue)
{
    SetModel(FAccessoryVisible, AValue);
}

bool TListView::UserDeleteItem(int AIndex)
{
    bool canDelete = true;
    if (const TDeletingItemEvent handler = OnDeletingItem) {
        bool completed = false;
        Guarded([&] {
            handler(this, AIndex, canDelete);
            completed = true;
        });
        // A failing handler keeps the row: the deletion was not agreed to.
        if (!completed)
            return false;
    }
    // The index is checked after the handler has run, so a handler that removed rows makes this
    // return false instead of making Delete raise.
    if (!canDelete || AIndex < 0 || AIndex >= FItems.Count())
        return false;
    FItems.Delete(AIndex);
    if (const TDeleteItemEvent handler = OnDeleteItem)
        Guarded([&] { handler(this, AIndex); });
    return true;
}

void TListView::UserSelectedItem(int AIndex)
{
    // Assigns the field directly rather than through SetItemIndex, so no ModelChanged goes to the
    // widget; only OnChange fires.
    if (AIndex < 0 || AIndex >= FItems.Count() || AIndex == FItemIndex)
        return;
    FItemIndex = AIndex;
    if (const TNotifyEvent handler = OnChange)
        Guarded([&] { handler(this); });
}
