/*
 * Holds the process-wide dialog service and sends message dialogs to it. The installed pointer is
 * a function-local static reached through Installed, which SetService swaps and returns. With no
 * service installed, the message goes to the platform log and is answered at once with the default
 * button. Close procedures from the fallback, and those a service hands back, go through
 * CloseDialog, so a handler's exception goes to the guard instead of the dialog code.
 */
#include "DialogService.h"

#include "platform/rtl/Guard.h"
#include "platform/rtl/PlatformLog.h"

namespace {

IDialogService*& Installed()
{
    static IDialogService* service = nullptr;
    return service;
}

} // namespace

TMsgDlgButtons::TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> AButtons)
{
    for (TMsgDlgBtn b : AButtons)
        FBits |= Bit(b);
}

std::vector<TMsgDlgBtn> TMsgDlgButtons::List() const
{
    std::vector<TMsgDlgBtn> list;
    // Tests bit i for the button whose value is i, from mbYes up to mbClose, so the list comes out
    // in the enum's order whatever order the set was written in; {mbNo, mbYes} gives mbYes, mbNo.
    for (unsigned i = 0; i <= static_cast<unsigned>(TMsgDlgBtn::mbClose); ++i)
        if (FBits & (1u << i))
            list.push_back(static_cast<TMsgDlgBtn>(i));
    return list;
}

TModalResult ModalResultOf(TMsgDlgBtn AButton)
{
    switch (AButton) {
    case TMsgDlgBtn::mbYes: return mrYes;
    case TMsgDlgBtn::mbNo: return mrNo;
    case TMsgDlgBtn::mbOK: return mrOk;
    case TMsgDlgBtn::mbCancel: return mrCancel;
    case TMsgDlgBtn::mbAbort: return mrAbort;
    case TMsgDlgBtn::mbRetry: return mrRetry;
    case TMsgDlgBtn::mbIgnore: return mrIgnore;
    case TMsgDlgBtn::mbAll: return mrAll;
    case TMsgDlgBtn::mbNoToAll: return mrNoToAll;
    case TMsgDlgBtn::mbYesToAll: return mrYesToAll;
    case TMsgDlgBtn::mbHelp: return mrHelp;
    case TMsgDlgBtn::mbClose: return mrClose;
    }
    // Reached only for a value outside the named buttons.
    return mrNone;
}

void TDialogService::MessageDialog(const std::string& AMessage, TMsgDlgType ADialogType, TMsgDlgButtons AButtons,
                                   TMsgDlgBtn ADefaultButton, int AHelpCtx, const TInputCloseDialogProc& ACloseDialogProc)
{
    if (IDialogService* service = Installed()) {
        service->MessageDialog(AMessage, ADialogType, AButtons, ADefaultButton, AHelpCtx, ACloseDialogProc);
        return;
    }
    Log::d("Dialog: " + AMessage);
    // The fallback still runs the close procedure, so callers that wait on it go on without a
    // host; a default of mbYes yields mrYes (6).
    CloseDialog(ACloseDialogProc, ModalResultOf(ADefaultButton));
}

IDialogService* TDialogService::Service()
{
    return Installed();
}

IDialogService* TDialogService::SetService(IDialogService* AService)
{
    IDialogService* previous = Installed();
    // Installed returns a reference to the static, so this assignment replaces the installed
    // service.
    Installed() = AService;
    return previous;
}

void TDialogService::CloseDialog(const TInputCloseDialogProc& ACloseDialogProc, TModalResult AResult)
{
    if (ACloseDialogProc)
        CallGuarded(nullptr, [&] { ACloseDialogProc(AResult); });
}
