#pragma once

#include "platform/ui/Application.h"

#include <QPointer>

#include <vector>

class QEventLoop;
class TFormWindow;

// Runs the application on Qt: a window per form, Qt's event loop for Application.Run, and the
// loop's end for Application.Terminate. Needs a QApplication; making one installs itself as the
// application's host (and uninstalls itself when destroyed).
//
//     QApplication app(argc, argv);
//     TQtApplicationHost host;
//     Application.CreateForm(FormMain);
//     Application.Run();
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

    std::vector<QPointer<TFormWindow>> FWindows;
    QEventLoop* FLoop = nullptr;
};
