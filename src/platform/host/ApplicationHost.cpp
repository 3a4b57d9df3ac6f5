#include "ApplicationHost.h"

#include "FormWindow.h"
#include "HostFonts.h"

#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

TQtApplicationHost::TQtApplicationHost()
{
    HostFonts::Load();
    // Only Terminate ends the program: a hidden or closed window does not, by itself.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Pictures made while the forms are created are already for the screen they will show on.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        SetDisplayPixelRatio(static_cast<float>(screen->devicePixelRatio()));
    Application.SetHost(this);
}

TQtApplicationHost::~TQtApplicationHost()
{
    if (Application.Host() == this)
        Application.SetHost(nullptr);
    for (const QPointer<TFormWindow>& window : FWindows)
        delete window.data();
}

void TQtApplicationHost::FormCreated(TForm& AForm)
{
    auto* window = new TFormWindow(AForm);
    window->OnFormGone = [this](TFormWindow& AWindow) { WindowFormGone(AWindow); };
    FWindows.emplace_back(window);
}

void TQtApplicationHost::WindowFormGone(TFormWindow& AWindow)
{
    std::erase_if(FWindows, [&](const QPointer<TFormWindow>& w) { return w.isNull() || w.data() == &AWindow; });
    if (AWindow.HandlingEvent())
        AWindow.deleteLater();
    else
        delete &AWindow;
}

TFormWindow* TQtApplicationHost::WindowOf(const TForm& AForm) const
{
    for (const QPointer<TFormWindow>& window : FWindows)
        if (window && window->Form() == &AForm)
            return window.data();
    return nullptr;
}

void TQtApplicationHost::RunEventLoop()
{
    QEventLoop loop;
    FLoop = &loop;
    loop.exec();
    FLoop = nullptr;
}

void TQtApplicationHost::Terminate()
{
    // Before the loop runs, the application itself remembers that it is terminated.
    if (FLoop)
        FLoop->exit(0);
}
