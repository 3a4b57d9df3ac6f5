/*
 * Installs itself as the dialog service when built, keeping the service it displaced so its
 * destructor can put that one back. It answers every MessageDialog at once: it records the call
 * and closes the dialog with the chosen result.
 */
#include "RecordingDialogService.h"

// FPrevious takes SetService's return value. Nested instances must therefore be destroyed in
// reverse order, or an outer one would reinstall a service that is already gone.
TRecordingDialogService::TRecordingDialogService() : FPrevious(TDialogService::SetService(this)) {}

TRecordingDialogService::~TRecordingDialogService()
{
    TDialogService::SetService(FPrevious);
}

std::vector<std::string> TRecordingDialogService::Messages() const
{
    std::vector<std::string> messages;
    for (const TCall& call : FCalls)
        messages.push_back(call.Message);
    return messages;
}

void TRecordingDialogService::MessageDialog(const std::string& AMessage, TMsgDlgType ADialogType,
                                            TMsgDlgButtons AButtons, TMsgDlgBtn ADefaultButton, int AHelpCtx,
                                            const TInputCloseDialogProc& ACloseDialogProc)
{
    FCalls.push_back({AMessage, ADialogType, AButtons, ADefaultButton, AHelpCtx, static_cast<bool>(ACloseDialogProc)});
    // The call is recorded before the close procedure runs, so that procedure already sees it in
    // Calls and Messages. Without AnswerWith, a dialog whose default is mbNo closes with
    // ModalResultOf(mbNo).
    TDialogService::CloseDialog(ACloseDialogProc, FAnswer.value_or(ModalResultOf(ADefaultButton)));
}
