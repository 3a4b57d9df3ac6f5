#include "HostFonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <QtGlobal>

#include <fontconfig/fontconfig.h>

#include <future>
#include <string>

namespace HostFonts {

namespace {

constexpr const char* kFamily = "DejaVu Sans";
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
struct TFontFile {
    const char* Name;
    int Weight;
};
constexpr TFontFile kFontFiles[] = {{"DejaVuSans.ttf", FC_WEIGHT_REGULAR}, {"DejaVuSans-Bold.ttf", FC_WEIGHT_BOLD}};

struct TLoaded {
    bool Done = false;
    QString Family;
    // Whether the machine's font configuration gives the family's regular and bold from
    // exactly our files; ready once the configuration has been read.
    std::future<bool> MachineHasOurFiles;
};

TLoaded& State()
{
    static TLoaded loaded;
    return loaded;
}

std::string PathOf(const TFontFile& AFile)
{
    return std::string(kFontFolder) + AFile.Name;
}

bool MachineGivesFile(const TFontFile& AFile)
{
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, kFamily, FC_WEIGHT, FcTypeInteger, AFile.Weight,
                                        FC_SLANT, FcTypeInteger, FC_SLANT_ROMAN, nullptr);
    if (!pattern)
        return false;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    const bool same = match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                      PathOf(AFile) == reinterpret_cast<const char*>(file);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return same;
}

bool ReadConfiguration()
{
    if (!FcInit())
        return false;
    for (const TFontFile& file : kFontFiles)
        if (!MachineGivesFile(file))
            return false;
    return true;
}

} // namespace

void StartReadingConfiguration()
{
    TLoaded& state = State();
    if (!state.MachineHasOurFiles.valid())
        state.MachineHasOurFiles = std::async(std::launch::async, ReadConfiguration);
}

void Load()
{
    TLoaded& state = State();
    if (state.Done)
        return;
    state.Done = true;
    // Qt reads the configuration on first use unless it is read already: once, not twice.
    if (!state.MachineHasOurFiles.valid())
        state.MachineHasOurFiles = std::async(std::launch::deferred, ReadConfiguration);
    // The machine's own entry for our files is the same font, and its character sets are read
    // already: adding the files again would make Qt read them through once more.
    if (state.MachineHasOurFiles.get()) {
        state.Family = QString::fromLatin1(kFamily);
        return;
    }
    for (const TFontFile& file : kFontFiles) {
        const int id = QFontDatabase::addApplicationFont(QString::fromStdString(PathOf(file)));
        if (id < 0) {
            qWarning("host: cannot load the font %s", PathOf(file).c_str());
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
