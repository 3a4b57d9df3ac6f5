#pragma once

#include "NativeWidget.h"

#include <string>
#include <vector>

class QListWidget;
class TListView;

// A TListView as a QListWidget. While the list view lets rows be deleted, each row has a delete
// button at its right end, and the Delete key deletes the current row; both go through the list
// view's delete action, so OnDeletingItem decides. Choosing a row selects it.
class TListViewWidget : public TNativeWidget {
public:
    TListViewWidget(TListView& AList, QWidget& AWindow);

protected:
    void ReadModel() override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    TListView& List() const;
    bool RowsDeletable() const;
    void Rebuild();
    // Runs the delete action after the current Qt event: the action rebuilds the rows, the
    // button that asked among them.
    void DeleteLater(int ARow);

    QListWidget* FRows;
    // What the rows were last built from.
    std::vector<std::string> FBuiltTexts;
    bool FBuiltDeletable = false;
    std::string FBuiltButtonText;
};
