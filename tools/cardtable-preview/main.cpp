// Draws the card table views as the game window places them, without a server: the other
// players along the top, a table with killed cards in the middle, a hand of eight at the
// bottom. Writes one PNG, so the views can be looked at on any machine, with or without a
// display.
//
//     cardtable-preview [OUT.png [PIXEL-RATIO]]     (defaults: cardtable-preview.png, 2)
#include "cardtable/UnitArtworkImages.h"
#include "cardtable/UnitCardHandLayout.h"
#include "cardtable/UnitPlayerLayout.h"

#include "ArtworkResources.h"
#include "platform/host/HostFonts.h"
#include "platform/host/PainterCanvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The game window's bands at its design size, 1013 x 597: players 2/10 of the height, table
// 4/10 with the deck column on its left, hand 3/10, bottom bar 1/10.
constexpr float kWidth = 1013, kHeight = 597;
constexpr float kPlayersHeight = 119.4f, kTableHeight = 238.8f, kHandHeight = 179.1f;

TLayout* Band(TForm& AForm, float ALeft, float ATop, float AWidth, float AHeight)
{
    auto* band = new TLayout(&AForm);
    band->SetBounds(ALeft, ATop, AWidth, AHeight);
    AForm.AddObject(band);
    return band;
}

void Background(TForm& AForm)
{
    auto* felt = new TImage(&AForm);
    felt->SetAlign(TAlignLayout::Contents);
    felt->SetWrapMode(TImageWrapMode::Stretch);
    felt->Bitmap().LoadFromFile(":/table/lamp@2x.png");
    AForm.AddObject(felt);
}

void Players(TForm& AForm)
{
    TLayout* area = Band(AForm, 0, 0, kWidth, kPlayersHeight);
    auto* row = new TPlayerLayout(area);
    row->SetItemHeight(100);
    row->SetItemWidth(100);
    area->AddObject(row);
    // The local player is named in every state, in any letter case, and never shown.
    row->SetCurrentPlayer("Me");
    row->StartDataUpdate();
    for (const auto& [name, cards] : {std::pair{"Ann", "6"}, {"ME", "8"}, {"Bob", "5"}, {"Cleo", "12"}, {"Dmitri", "3"}})
        row->UpdatePlayer(name, cards);
    row->EndDataUpdate();
}

TCardHandLayout* CardRow(TLayout& AArea, TImageList& ACards)
{
    auto* row = new TCardHandLayout(&AArea);
    AArea.AddObject(row);
    row->SetImageListCards(&ACards);
    return row;
}

void Table(TForm& AForm, TImageList& ACards)
{
    TLayout* area = Band(AForm, kTableHeight, kPlayersHeight, kWidth - kTableHeight, kTableHeight);
    TCardHandLayout* row = CardRow(*area, ACards);
    row->StartDataUpdate();
    row->AddDeadCard(36, 38);  // queen of hearts, killed by the ace of hearts
    row->AddDeadCard(17, 21);  // six of diamonds, killed by the ten of diamonds
    row->AddCard(5);           // seven of clubs, still open
    row->AddDeadCard(40, 49);  // three of spades, killed by the queen of spades
    row->EndDataUpdate();
    row->LayoutCards();
}

void Hand(TForm& AForm, TImageList& ACards)
{
    TLayout* area = Band(AForm, 0, kHeight - kHeight / 10 - kHandHeight, kWidth, kHandHeight);
    TCardHandLayout* row = CardRow(*area, ACards);
    row->SetNamesVisible(false);
    row->StartDataUpdate();
    for (const int card : {0, 12, 22, 25, 30, 36 + 1, 43, 51})
        row->AddCard(card);
    row->EndDataUpdate();
    row->LayoutCards();
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const std::string out = argc > 1 ? argv[1] : "cardtable-preview.png";
    const double ratio = argc > 2 ? std::atof(argv[2]) : 2.0;

    InitArtworkResources();
    HostFonts::Load();
    SetDisplayPixelRatio(static_cast<float>(ratio));

    TImageList cards(nullptr);
    FillCardImageList(cards);
    TForm form(nullptr);
    form.SetClientSize(kWidth, kHeight);
    Background(form);
    Players(form);
    Table(form, cards);
    Hand(form, cards);

    if (!PaintFormToImage(form, ratio).save(QString::fromStdString(out))) {
        std::fprintf(stderr, "cardtable-preview: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s\n", out.c_str());
    return 0;
}
