#pragma once

#include "GameWindowFixture.h"

#include "cardtable/uCardHelper.h"
#include "platform/rtl/Format.h"
#include "cardtable/UnitCardHandLayout.h"
#include "cardtable/UnitCardImage.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Layout.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

// A card on the table and the card that killed it, if any.
struct TTableCard {
    int Card;
    int KillingCard = -1;
};

// The game window with Ann (id 3) registered and a table served by the peer, pointer input
// given at form coordinates through the form's own hit testing.
class PlayingTest : public GameWindowTest {
protected:
    static constexpr int AnnID = 3;

    // A game state for Ann: her hand, the table, her mode; a trump card only when asked for,
    // since the trump card view gives the drag card the deck's size.
    static std::string State(const std::vector<int>& AHand, const std::vector<TTableCard>& ATable, int AMode = 1,
                             int ATrump = -1)
    {
        std::string hand;
        for (const int card : AHand)
            hand += std::string(hand.empty() ? "" : ",") + "{\"card\":" + std::to_string(card) + "}";
        std::string table;
        for (const TTableCard& card : ATable)
            table += std::string(table.empty() ? "" : ",") + "{\"card\":" + std::to_string(card.Card) +
                     ",\"killingcard\":" + std::to_string(card.KillingCard) + "}";
        return "{\"playerANN\":{\"id\":" + std::to_string(AnnID) + ",\"mode\":" + std::to_string(AMode) +
               ",\"displayname\":\"Ann\",\"hand\":{\"count\":" + std::to_string(AHand.size()) + ",\"cards\":[" + hand +
               "]}},\"currentplayer\":\"Ann\",\"inplay\":{\"cards\":[" + table +
               "]},\"cardsremaining\":20,\"cardsdead\":0" +
               (ATrump >= 0 ? ",\"trumpcard\":" + std::to_string(ATrump) : std::string()) + "}";
    }

    // Registers Ann (once), serves the state and lets the window draw it.
    void ShowTable(const std::string& AState)
    {
        if (Window->PlayerName().empty())
            NameThePlayer("Ann");
        ServeState(AState);
        Window->Update(nullptr);
        // A change of mode turns the table with an animation; show where it ends.
        Window->FloatAnimationRotateCards->Stop();
        Window->ApplyPendingLayout();
        Peer.ClearRequests();
        TakeLog();
    }

    // The centre of a row's card view, in form coordinates.
    static TPointF CentreOf(const TCardHandLayout& ARow, int AIndex)
    {
        const TCardLayout* view = ARow.CardAtIndex(AIndex);
        const TRectF box = view->BoundsRect();
        return ARow.LocalToAbsolute(box.CenterPoint());
    }
    TPointF HandCard(int AIndex) const { return CentreOf(*Window->HandRow(), AIndex); }
    TPointF TableCard(int AIndex) const { return CentreOf(*Window->TableRow(), AIndex); }
    // A point of the table given in the table's own coordinates.
    TPointF OnTable(float AX, float AY) const { return Window->LayoutInPlay->LocalToAbsolute({AX, AY}); }

    static TPointF Mid(TPointF A, TPointF B) { return {(A.X + B.X) / 2, (A.Y + B.Y) / 2}; }
    // The same point but for float rounding on the way through positions and sizes.
    static ::testing::AssertionResult Near(TPointF AActual, TPointF AExpected)
    {
        if (std::abs(AActual.X - AExpected.X) < 0.01f && std::abs(AActual.Y - AExpected.Y) < 0.01f)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << Format("(%f,%f) is not (%f,%f)", {AActual.X, AActual.Y, AExpected.X,
                                                                                    AExpected.Y});
    }

    // A point of the form where AControl itself takes the pointer, searched on a grid over its box.
    TPointF PointOn(const TControl* AControl) const
    {
        const TRectF box = AControl->AbsoluteRect();
        for (float y = box.Top + 1; y < box.Bottom; y += 4)
            for (float x = box.Left + 1; x < box.Right; x += 4)
                if (Window->ObjectAtPoint({x, y}) == AControl)
                    return {x, y};
        ADD_FAILURE() << "no point of the window reaches " << AControl->Name();
        return {-100, -100};
    }

    void Press(TPointF AAt, TMouseButton AButton = TMouseButton::mbLeft)
    {
        Window->PointerDown(AButton, {ssLeft}, AAt.X, AAt.Y);
    }
    void MoveTo(TPointF AAt) { Window->PointerMove({ssLeft}, AAt.X, AAt.Y); }
    void Release(TPointF AAt, TMouseButton AButton = TMouseButton::mbLeft)
    {
        Window->PointerUp(AButton, {}, AAt.X, AAt.Y);
    }
    void Click(TPointF AAt)
    {
        Press(AAt);
        Release(AAt);
    }
    // Press on a hand card, carry it to AAt and let go there.
    void Drag(int AHandIndex, TPointF AAt)
    {
        Press(HandCard(AHandIndex));
        MoveTo(AAt);
        Release(AAt);
    }

    // The window's own log lines since the last take, without the card rows' hit-test lines.
    std::vector<std::string> WindowLines()
    {
        std::vector<std::string> lines;
        for (const std::string& line : TakeLog()) {
            const bool hitTest = line.starts_with("Looking for card") || line.starts_with("Checking card at") ||
                                 (line.starts_with("Found ") && !line.starts_with("Found card index"));
            if (!hitTest)
                lines.push_back(line);
        }
        return lines;
    }

    // The text a log line gives a pointer position.
    static std::string At(TPointF APoint) { return Format("[%.0f,%.0f]", {APoint.X, APoint.Y}); }
    static std::string Named(int ACard) { return Format("%d %s", {ACard, DescribeCardIndex(ACard)}); }

    // Every message of the window is a warning with one OK button and a close procedure.
    static void ExpectWarning(const TRecordingDialogService::TCall& ADialog)
    {
        EXPECT_EQ(ADialog.DialogType, mtWarning);
        EXPECT_EQ(ADialog.Buttons, TMsgDlgButtons({mbOK}));
        EXPECT_EQ(ADialog.DefaultButton, mbOK);
        EXPECT_EQ(ADialog.HelpCtx, 0);
        EXPECT_TRUE(ADialog.HasCloseProc);
    }

    std::vector<std::string> CalledMethods() const
    {
        std::vector<std::string> methods;
        for (const TPeerRequest& request : Peer.Requests())
            methods.push_back(request.Method);
        return methods;
    }
};
