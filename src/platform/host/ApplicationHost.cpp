/*
 * Installs itself as the application's host, the dialog service and the animation clock on
 * construction. On destruction it undoes each one only if it is still the one installed. Each
 * created form gets a TFormWindow held by QPointer, so a window that Qt deletes turns null in
 * FWindows. A window whose form is gone is removed and deleted, later if it is still handling an
 * event.
 */
#include "ApplicationHost.h"

#include "FormWindow.h"
#include "HostFonts.h"

#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

// FDialogs is given a lambda that calls DialogOwner on this host.
TQtApplicationHost::TQtApplicationHost() : FDialogs([this] { return DialogOwner(); })
{
    HostFonts::Load();
    QFont font = QApplication::font();
    font.setFamily(HostFonts::Family());
    QApplication::setFont(font);
    // Only Terminate ends the program: a hidden or closed window does not, by itself.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Pictures made while the forms are created are already for the screen they will show on.
    SetDisplayPixelRatio(PrimaryScreenPixelRatio());
    Application.SetHost(this);
    // The previous service is kept so the destructor can put it back.
    FPreviousDialogs = TDialogService::SetService(&FDialogs);
    SetAnimationClock(&FClock);
}

float PrimaryScreenPixelRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<float>(screen->devicePixelRatio()) : 1.0f;
}

TQtApplicationHost::~TQtApplicationHost()
{
    SetAnimationClock(nullptr);
    if (TDialogService::Service() == &FDialogs)
        TDialogService::SetService(FPreviousDialogs);
    if (Application.Host() == this)
        Application.SetHost(nullptr);
    for (const QPointer<TFormWindow>& window : FWindows)
        delete window.data();
}

void TQtApplicationHost::FormCreated(TForm& AForm)
{
    auto* window = new TFormWindow(AForm);
    window->OnFormGone = [this](TFormWindow& AWindow) { WindowFormGone(AWindow); };
    // Only the main form's window moves the clock to its screen. The form is checked at each call,
    // since the main form can change or the form can be gone.
    window->OnScreenChanged = [this, window](QScreen* AScreen) {
        if (window->Form() && window->Form() == Application.MainForm())
            FClock.FollowScreen(AScreen);
    };
    FWindows.emplace_back(window);
}

void TQtApplicationHost::WindowFormGone(TFormWindow& AWindow)
{
    // Also drops entries whose window is already deleted.
    std::erase_if(FWindows, [&](const QPointer<TFormWindow>& w) { return w.isNull() || w.data() == &AWindow; });
    // Deleting a window inside its own event handler would free it under the running handler;
    // deleteLater waits until control is back in the event loop.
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

QWidget* TQtApplicationHost::DialogOwner() const
{
    QWidget* active = QApplication::activeWindow();
    for (const QPointer<TFormWindow>& window : FWindows)
        if (window && window.data() == active)
            return active;
    TForm* main = Application.MainForm();
    TFormWindow* window = main ? WindowOf(*main) : nullptr;
    // A main window that is missing or hidden gives no owner, and nullptr is returned.
    return window && window->isVisible() ? window : nullptr;
}

void TQtApplicationHost::RunEventLoop()
{
    QEventLoop loop;
    // FLoop lets Terminate end this loop. Outside RunEventLoop it is null, and Terminate does
    // nothing here.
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
