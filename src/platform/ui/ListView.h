#pragma once

#include "NativeControl.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TListViewItems;

// One row of a list view: a text and a tag.
class TListViewItem {
public:
    const std::string& Text() const { return FText; }
    void SetText(const std::string& AValue);
    intptr_t Tag() const { return FTag; }
    void SetTag(intptr_t AValue) { FTag = AValue; }
    // The row's position in its list.
    int Index() const;

private:
    friend class TListViewItems;
    explicit TListViewItem(TListViewItems& AOwner) : FOwner(AOwner) {}

    TListViewItems& FOwner;
    std::string FText;
    intptr_t FTag = 0;
};

// The rows of a list view, in order. A row stays at the same address until it is deleted.
class TListViewItems {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EArgumentOutOfRangeException outside 0..Count()-1.
    TListViewItem& Item(int AIndex) const;
    TListViewItem& operator[](int AIndex) const { return Item(AIndex); }
    // Appends an empty row.
    TListViewItem& Add();
    void Delete(int AIndex);
    void Clear();
    int IndexOf(const TListViewItem* AItem) const;

private:
    friend class TListView;
    friend class TListViewItem;
    explicit TListViewItems(std::function<void()> AOnChange) : FOnChange(std::move(AOnChange)) {}

    std::vector<std::unique_ptr<TListViewItem>> FItems;
    std::function<void()> FOnChange;
};

using TDeletingItemEvent = std::function<void(TObject* Sender, int AIndex, bool& ACanDelete)>;
using TDeleteItemEvent = std::function<void(TObject* Sender, int AIndex)>;

// A list of rows shown by a native list widget, with the delete appearance: the user can ask to
// delete a row (a swipe, or the delete button in edit mode). The delete action
// (UserDeleteItem) first asks OnDeletingItem with ACanDelete true; when it stays true and the
// index names a row, the row is removed and OnDeleteItem follows. Row changes inside
// BeginUpdate/EndUpdate reach the widget once.
class TListView : public TNativeControl {
public:
    explicit TListView(TComponent* AOwner);

    TListViewItems& Items() { return FItems; }
    const TListViewItems& Items() const { return FItems; }

    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int AValue);
    bool CanSwipeDelete() const { return FCanSwipeDelete; }
    void SetCanSwipeDelete(bool AValue);
    bool EditMode() const { return FEditMode; }
    void SetEditMode(bool AValue);
    const std::string& DeleteButtonText() const { return FDeleteButtonText; }
    void SetDeleteButtonText(const std::string& AValue);
    // Whether rows show an accessory mark at their right end.
    bool AccessoryVisible() const { return FAccessoryVisible; }
    void SetAccessoryVisible(bool AValue);

    // -- host side --------------------------------------------------------------------------
    // The delete action; true when the row was removed.
    bool UserDeleteItem(int AIndex);
    void UserSelectedItem(int AIndex);

    TDeletingItemEvent OnDeletingItem;
    TDeleteItemEvent OnDeleteItem;
    TNotifyEvent OnChange;

private:
    template <class T>
    void SetModel(T& field, const T& value);

    TListViewItems FItems;
    int FItemIndex = -1;
    bool FCanSwipeDelete = true;
    bool FEditMode = false;
    std::string FDeleteButtonText = "Delete";
    bool FAccessoryVisible = true;
};
