// The player list overlay: the players the server knows, from its roster, with deletion.
#include "uYarvRenderGame.h"

#include "platform/json/JSONReads.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

void TFormRenderGame::ShowPlayerList()
{
    if (const TJSONValue* reply = FYarvServer->Players()) {
        const TJSONObject& roster = JSONCast<TJSONObject>(reply);
        // One change of the list for the whole roster, closed whichever way the reading ends.
        struct TListUpdate {
            TListView& List;
            explicit TListUpdate(TListView& AList) : List(AList) { List.BeginUpdate(); }
            ~TListUpdate() { List.EndUpdate(); }
        } update(*ListViewPlayerList);
        ListViewPlayerList->Items().Clear();
        for (const TJSONPair& member : roster.Members()) {
            if (!StartsWith(member.JsonString, "player"))
                continue;
            const TJSONValue* name = member.JsonValue->FindValue("name");
            if (!name)
                continue;
            TListViewItem& row = ListViewPlayerList->Items().Add();
            row.SetText(name->Value());
            int id = 0;
            try {
                id = ReadJSONInteger(member.JsonValue->FindValue("id"));
            } catch (const EConvertError&) {
                // A player without a readable id is still listed.
            }
            row.SetTag(id);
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
    if (EventInfo.GestureID == sgiLeft)
        ShowPlayerList();
}

void TFormRenderGame::Rectangle6Click(TObject* Sender)
{
    LayoutPlayerList->SetVisible(false);
}

void TFormRenderGame::ListViewPlayerListDeletingItem(TObject* Sender, int AIndex, bool& ACanDelete)
{
    if (AIndex < 0 || AIndex > ListViewPlayerList->Items().Count() - 1)
        return;
    FYarvServer->DeletePlayer(ListViewPlayerList->Items()[AIndex].Text());
    ACanDelete = true;
}
