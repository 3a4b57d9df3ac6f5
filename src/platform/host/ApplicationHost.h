#pragma once

#include "DisplayAnimationClock.h"
#include "MessageBoxService.h"

#include "platform/ui/Application.h"

#include <QPointer>

#include <vector>

class QEventLoop;
class TFormWindow;

// Runs the application on Qt: a window per form, Qt's event loop for Application.Run, and the
// loop's end for Application.Terminate; message boxes for TDialogService and an animation clock
// paced by the display. Needs a QApplication; making one installs all of it (and uninstalls it
// when destroyed, which must come after the forms are gone). Text everywhere, message boxes and
// text entry included, is in the host's one font family.
//
//     QApplication app(argc, argv);
//     TQtApplicationHost host;
//     Application.CreateForm(FormMain);
//     Application.Run();
//
// A program does it through RunApplication (ApplicationRun.h).
class TQtApplicationHost : public IApplicationHost {
public:
    TQtApplicationHost();
    ~TQtApplicationHost() override;
    TQtApplicationHost(const TQtApplicationHost&) = delete;
    TQtApplicationHost& operator=(const TQtApplicationHost&) = delete;

    void FormCreated(TForm& AForm) override;
    void RunEventLoop() override;
    void Terminate() override;

    // The window that shows AForm, or nullptr.
    TFormWindow* WindowOf(const TForm& AForm) const;

private:
    void WindowFormGone(TFormWindow& AWindow);
    // The window dialogs are modal to: the active one of ours, else the main form's.
    QWidget* DialogOwner() const;

    std::vector<QPointer<TFormWindow>> FWindows;
    QEventLoop* FLoop = nullptr;
    TMessageBoxService FDialogs;
    IDialogService* FPreviousDialogs = nullptr;
    TDisplayAnimationClock FClock;
};

// Device pixels per logical unit on the screen windows open on first; 1 without a screen.
// Needs a QGuiApplication; the host sets the display's ratio from it.
float PrimaryScreenPixelRatio();
