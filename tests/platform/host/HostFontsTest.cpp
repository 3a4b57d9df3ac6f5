#include "platform/host/HostFonts.h"

#include <QFontInfo>
#include <QRawFont>

#include <gtest/gtest.h>

// Whichever way the family comes (the machine's entry for the installed files, or the files
// added to the program), text is drawn in DejaVu Sans, regular and bold, at the size asked for.
TEST(HostFonts, EveryTextIsInDejaVuSansAtItsSizeInPixels)
{
    HostFonts::StartReadingConfiguration();
    HostFonts::Load();
    EXPECT_EQ(HostFonts::Family(), "DejaVu Sans");
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "regular");
        const QFont font = HostFonts::ToQFont(TFont{"Some Family Nobody Has", 24, bold}, 192);
        const QFontInfo shown(font);
        EXPECT_EQ(shown.family(), "DejaVu Sans");
        EXPECT_EQ(shown.bold(), bold);
        EXPECT_EQ(QRawFont::fromFont(font).styleName(), bold ? "Bold" : "Book");
        EXPECT_NEAR(font.pointSizeF() * 192 / 72, 24, 1e-9);
    }
}
