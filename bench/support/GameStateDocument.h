/*
 * Builds the state document by appending text: six player objects keyed "player" plus the name,
 * each with nine cards, then the current player, six cards in play and the round's counters.
 * Nothing is parsed or checked here, so the JSON is well formed only because every piece closes
 * what it opens.
 */
#pragma once

#include <string>

// A game state as the server sends it to Ann at a table of six, about 4 KB: what the
// benchmarks parse, read and fetch.
inline std::string GameStateDocument()
{
    static const char* const Names[] = {"ANN", "BOB", "CY", "DORA", "EVE", "FINN"};

    std::string doc = "{";
    for (int p = 0; p < 6; ++p) {
        doc += "\"player" + std::string(Names[p]) + "\":{\"id\":" + std::to_string(p + 1) +
               ",\"mode\":" + std::to_string(p == 0 ? 1 : 2) + ",\"displayname\":\"" + Names[p] +
               "\",\"status\":\"waiting for the defender\",\"clientid\":\"Q7sd8f7Gq8w7e6r5t4y3u2i1o0pAsDfG\",\"hand\":{\"count\":9,\"cards\":[";
        // Card numbers run (p*6+c) mod 52 with suit card/13, so player 1's third card is 8 in suit
        // 0; hands overlap, as player 1 starts at card 6.
        for (int c = 0; c < 9; ++c)
            doc += std::string(c ? "," : "") + "{\"card\":" + std::to_string((p * 6 + c) % 52) +
                   ",\"suit\":" + std::to_string((p * 6 + c) % 52 / 13) +
                   ",\"name\":\"card number " + std::to_string((p * 6 + c) % 52) + "\"}";
        doc += "]}},";
    }
    doc += "\"currentplayer\":\"BOB\",\"inplay\":{\"cards\":[";
    for (int c = 0; c < 6; ++c)
        doc += std::string(c ? "," : "") + "{\"card\":" + std::to_string(40 + c) +
               ",\"killingcard\":" + std::to_string(c % 2 ? -1 : 20 + c) + "}";
    doc += "]},\"cardsremaining\":12,\"cardsdead\":8,\"trumpcard\":27,\"round\":4,\"state\":\"playing\"}";
    return doc;
}
