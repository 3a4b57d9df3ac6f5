#include "HostFonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <QtGlobal>

#include <fontconfig/fontconfig.h>

#include <future>

namespace HostFonts {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kFontFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

struct TLoaded {
    bool Done = false;
    QString Family;
    std::future<void> Configuration;
};

TLoaded& State()
{
    static TLoaded loaded;
    return loaded;
}

} // namespace

void StartReadingConfiguration()
{
    TLoaded& state = State();
    if (!state.Configuration.valid())
        state.Configuration = std::async(std::launch::async, [] { FcInit(); });
}

void Load()
{
    TLoaded& state = State();
    if (state.Done)
        return;
    state.Done = true;
    // Qt reads the configuration on first use unless it is read already: once, not twice.
    if (state.Configuration.valid())
        state.Configuration.wait();
    for (const char* file : kFontFiles) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFolder) + QString::fromLatin1(file));
        if (id < 0) {
            qWarning("host: cannot load the font %s%s", kFontFolder, file);
            continue;
        }
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (state.Family.isEmpty() && !families.isEmpty())
            state.Family = families.first();
    }
}

QString Family()
{
    const QString& family = State().Family;
    return family.isEmpty() ? QFont().family() : family;
}

QFont ToQFont(const TFont& AFont, int ADpi)
{
    // The requested family is ignored on purpose: a family that only some machines have would
    // make the same label wrap differently from one machine to the next.
    QFont font(Family());
    const double size = AFont.Size > 0 ? AFont.Size : 12.0;
    // Qt turns points into pixels with the device's DPI; undo that so the size stays in pixels.
    font.setPointSizeF(size * 72.0 / (ADpi > 0 ? ADpi : 96));
    font.setBold(AFont.Bold);
    return font;
}

} // namespace HostFonts
