#pragma once

#include "uPlayerFrame.h"

#include "platform/ui/GridLayout.h"

#include <string>

// The other players at the table, one frame each, in cells side by side. Refreshed by mark and
// sweep from every game state; names match whatever their letter case, and the local player
// never gets a frame. Frames the sweep takes out are freed at once.
class TPlayerLayout : public TGridLayout {
public:
    explicit TPlayerLayout(TComponent* AOwner);

    // The local player's name; takes effect at the next refresh.
    const std::string& CurrentPlayer() const { return FCurrentPlayer; }
    void SetCurrentPlayer(const std::string& AValue) { FCurrentPlayer = AValue; }

    // The first frame of that player (any letter case), or nullptr.
    TFramePlayer* FindPlayer(const std::string& AName) const;
    // Finds or creates the player's frame, shows the count and marks the frame. A new frame's
    // avatar follows from how many frames the row holds at that moment.
    void UpdatePlayer(const std::string& AName, const std::string& ANumCards);
    void StartDataUpdate();
    // Frees every frame not marked since StartDataUpdate, and the local player's.
    void EndDataUpdate();

protected:
    void Resize() override;

private:
    std::string FCurrentPlayer;
};
