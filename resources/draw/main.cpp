// draw-artwork: paints every picture the client shows and writes them, with the resource file
// that embeds them, into the resources folder given on the command line.
//
//   QT_QPA_PLATFORM=offscreen draw-artwork <resources folder>

#include "ArtworkWriter.h"
#include "Avatars.h"
#include "CardFace.h"
#include "Lettering.h"
#include "TablePictures.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

void WriteCards(ArtworkWriter& writer)
{
    for (const Suit suit : AllSuits) {
        for (int rank = 1; rank <= 13; ++rank) {
            const QString name = QStringLiteral("cards/%1%2").arg(SuitLetter(suit)).arg(rank, 2, 10, QLatin1Char('0'));
            writer.Write(name, CardFaceSize, {{1, ""}, {2, "@2x"}, {3, "@3x"}},
                         [=](QPainter& p) { DrawCardFace(p, suit, rank); });
        }
    }
}

void WriteAvatars(ArtworkWriter& writer)
{
    // The 32-pixel source is registered at scale 2; the 256-pixel one at scale 16 covers the
    // same 16 units, for the players row that shows an avatar a hundred units wide.
    for (int index = 0; index < AvatarCount; ++index) {
        const QString name = QStringLiteral("avatars/%1").arg(index, 2, 10, QLatin1Char('0'));
        writer.Write(name, AvatarSize, {{1, ""}, {8, "@16x"}},
                     [=](QPainter& p) { DrawAvatar(p, index); });
    }
}

void WriteTablePictures(ArtworkWriter& writer)
{
    for (const TablePicture& picture : TablePictures())
        writer.Write(QStringLiteral("table/") + picture.name, picture.size, {{1, ""}, {2, "@2x"}},
                     picture.draw);
}

} // namespace

int main(int argc, char** argv)
{
    // Nothing is shown, so no display is needed; an explicit choice of platform still wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-artwork <resources folder>\n");
        return 2;
    }
    if (!LoadArtworkFonts()) {
        std::fprintf(stderr, "draw-artwork: the DejaVu Sans fonts are missing (fonts-dejavu-core)\n");
        return 1;
    }

    ArtworkWriter writer{QDir(QString::fromLocal8Bit(argv[1]))};
    WriteCards(writer);
    WriteAvatars(writer);
    WriteTablePictures(writer);
    if (!writer.WriteResourceFile(QStringLiteral("artwork.qrc"))) {
        std::fprintf(stderr, "draw-artwork: cannot write artwork.qrc\n");
        return 1;
    }
    std::printf("draw-artwork: %lld pictures written\n", static_cast<long long>(writer.Files().size()));
    return writer.Failures() == 0 ? 0 : 1;
}
