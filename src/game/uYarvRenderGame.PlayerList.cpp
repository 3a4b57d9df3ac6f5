// The player list overlay: the players the server knows, from its roster, with deletion.
#include "uYarvRenderGame.h"

#include "uGameState.h"

#include "platform/json/JSON.h"
#include "platform/ui/GestureTypes.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ListView.h"
#include "platform/ui/UpdateBracket.h"
#include "server/ClientClassesUnitREST.h"

#include <vector>

// Rebuilds the rows from the server's roster and then shows the overlay. When Players() returns
// null the rows from the last showing stay as they were, but the overlay is still made visible
// below.
void TFormRenderGame::ShowPlayerList()
{
    if (const TJSONValue* reply = FYarvServer->Players()) {
        const std::vector<GameState::TRosterPlayer> roster = GameState::ReadRoster(reply);
        // One change of the list for the whole roster.
        const TUpdateBracket<TListView> update(*ListViewPlayerList);
        // Cleared first, so that showing the list twice does not append the roster a second time.
        ListViewPlayerList->Items().Clear();
        for (const GameState::TRosterPlayer& player : roster) {
            TListViewItem& row = ListViewPlayerList->Items().Add();
            row.SetText(player.Name);
            // The tag keeps the roster id, but deletion below sends the row's text, so the name is
            // what the server is asked to delete.
            row.SetTag(player.Id);
        }
    }
    LayoutPlayerList->SetVisible(true);
}

void TFormRenderGame::LayoutTopDblClick(TObject* Sender)
{
    ShowPlayerList();
}

void TFormRenderGame::RectanglePlayerTouchAreaDblClick(TObject* Sender)
{
    ShowPlayerList();
}

void TFormRenderGame::LayoutTopGesture(TObject* Sender, const TGestureEventInfo& EventInfo, bool& Handled)
{
    // Only a left swipe opens the list; Handled is left as the caller passed it.
    if (EventInfo.GestureID == sgiLeft)
        ShowPlayerList();
}

void TFormRenderGame::Rectangle6Click(TObject* Sender)
{
    LayoutPlayerList->SetVisible(false);
}

void TFormRenderGame::ListViewPlayerListDeletingItem(TObject* Sender, int AIndex, bool& ACanDelete)
{
    // An index outside 0..Count-1 returns without touching ACanDelete, so the list's own default
    // decides.
    if (AIndex < 0 || AIndex > ListViewPlayerList->Items().Count() - 1)
        return;
    FYarvServer->DeletePlayer(ListViewPlayerList->Items()[AIndex].Text());
    ACanDelete = true;
}
