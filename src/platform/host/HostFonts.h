#pragma once

#include "platform/ui/TextSettings.h"

#include <QFont>
#include <QString>

// The one font family every text of the program is drawn in: DejaVu Sans from the font files
// the set-up script installs, so a label has the same size and shape on every machine. When the
// machine's font configuration gives the family from exactly those files, its entry is used;
// otherwise the files are added to the program's fonts.
namespace HostFonts {

// Reads the machine's font configuration on a thread of its own, so that it is ready by the time
// the first text is laid out; Load waits for it. Reading it takes a few milliseconds, which can
// pass while Qt starts: call it before the QApplication is made. Later calls do nothing.
void StartReadingConfiguration();

// Loads the family's files once; later calls do nothing. Needs a QGuiApplication.
void Load();

// The family name to draw with: DejaVu Sans once loaded, else Qt's default family.
QString Family();

// The Qt font for a control's font at a device of ADpi logical dots per inch. A font's size is
// in logical units (pixels at a pixel ratio of 1), whatever the device's DPI.
QFont ToQFont(const TFont& AFont, int ADpi);

} // namespace HostFonts
