#pragma once

#include <functional>

// A program on Qt from start to end: what can start before Qt does starts first, then the
// QApplication and the host (TQtApplicationHost) are made, and ARun creates the forms and runs
// the application. Returns what ARun returns, the program's exit status.
//
// AForDisplay starts work that depends on the display's density (decoding pictures for it). It
// is called before Qt starts, for the density expected then, and again once the application
// exists, for the primary screen's, which may be denser: so that work runs beside Qt's own
// start, and is redone only when the guess was wrong. It must return at once.
int RunApplication(int& argc, char** argv, const std::function<void(float APixelRatio)>& AForDisplay,
                   const std::function<int()>& ARun);

// The display's density as far as it can be known before Qt starts: Qt's own scale factor when
// one is set, else one device pixel per unit, as most displays have.
float ExpectedPixelRatio();
