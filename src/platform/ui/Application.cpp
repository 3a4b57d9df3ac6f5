/*
 * Drives the application's life cycle: construction installs HandleException as the guard handler,
 * and destruction frees the forms before removing it; Run creates and shows the forms and, with a
 * host, runs the loop and then destroys them.
 */
#include "Application.h"

#include "Form.h"

#include "platform/rtl/Guard.h"
#include "platform/rtl/PlatformLog.h"

#include <QCoreApplication>

TApplication Application;

TApplication::TApplication() : TComponent(nullptr)
{
    SetGuardHandler([this](TObject* Sender, const Exception& E) { HandleException(Sender, E); });
}

TApplication::~TApplication()
{
    DestroyForms();
    SetGuardHandler(nullptr);
}

void TApplication::Run()
{
    FTerminated = false;
    // Registrations are moved out first; forms registered during this loop stay pending for a
    // later Run.
    auto pending = std::move(FPendingForms);
    FPendingForms.clear();
    for (auto& create : pending) {
        TForm* form = nullptr;
        CallGuarded(this, [&] { form = create(); });
        // A failed creation is reported through the guard and that form is skipped.
        if (!form)
            continue;
        if (!FMainForm)
            FMainForm = form;
        if (FHost)
            FHost->FormCreated(*form);
        form->Created();
    }
    if (!FMainForm)
        return;
    FMainForm->Show();
    if (!FHost)
        return;
    // Terminate during creation or OnShow skips the event loop and goes straight to destroying the
    // forms.
    if (!FTerminated)
        FHost->RunEventLoop();
    DestroyForms();
}

void TApplication::Terminate()
{
    FTerminated = true;
    if (FHost)
        FHost->Terminate();
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents();
}

void TApplication::HandleException(TObject* Sender, const Exception& E)
{
    if (OnException)
        OnException(Sender, E);
    else
        Log::d(E.Message());
}

void TApplication::DestroyForms()
{
    FPendingForms.clear();
    while (ComponentCount() > 0)
        Free(Components(ComponentCount() - 1));
    FMainForm = nullptr;
}

void TApplication::FormDestroyed(TForm* AForm)
{
    if (FMainForm == AForm)
        FMainForm = nullptr;
}
