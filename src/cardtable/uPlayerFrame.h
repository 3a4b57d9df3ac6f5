#pragma once

#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"

#include <string>
#include <vector>

// One other player at the table: avatar, name below it, number of cards in hand over it.
// Built from its designed layout (uPlayerFrame.Layout.cpp); the players row fills it.
class TFramePlayer : public TFrame {
public:
    explicit TFramePlayer(TComponent* AOwner);

    // The designed components, owned by the frame.
    TImageList* ImageListIcons = nullptr;
    TImage* ImagePlayer = nullptr;
    TLabel* LabelCardCount = nullptr;
    TLabel* LabelPlayerName = nullptr;
    TLayout* Layout1 = nullptr;

    const std::string& PlayerName() const { return FPlayerName; }
    void SetPlayerName(const std::string& AValue);
    int PlayerID() const { return FPlayerID; }
    void SetPlayerID(int AValue) { FPlayerID = AValue; }
    // The hand count as the server sent it; shown unchanged.
    const std::string& CardsLeft() const { return FCardsLeft; }
    void SetCardsLeft(const std::string& AValue);
    bool Touched() const { return FBoolean; }
    void SetTouched(bool AValue) { FBoolean = AValue; }

    // Shows avatar AIndex of ImageListIcons over the whole frame; an index the list does not
    // have changes nothing.
    void SetImage(int AIndex);

    // The avatars' names, in list order.
    static const std::vector<std::string>& AvatarNames();

private:
    void CreateLayout();

    std::string FPlayerName;
    int FPlayerID = 0;
    std::string FCardsLeft;
    bool FBoolean = false;
};
