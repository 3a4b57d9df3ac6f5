#pragma once

#include "platform/ui/DialogService.h"

#include <optional>
#include <string>
#include <vector>

// Stands in for the message boxes: records every dialog and closes it at once with a chosen
// modal result (the default button's unless told otherwise). While it exists it is the
// process's dialog service; its destruction reinstalls the service it replaced.
class TRecordingDialogService : public IDialogService {
public:
    struct TCall {
        std::string Message;
        TMsgDlgType DialogType;
        TMsgDlgButtons Buttons;
        TMsgDlgBtn DefaultButton;
        int HelpCtx;
        bool HasCloseProc;
    };

    TRecordingDialogService();
    ~TRecordingDialogService() override;
    TRecordingDialogService(const TRecordingDialogService&) = delete;
    TRecordingDialogService& operator=(const TRecordingDialogService&) = delete;

    // Every later dialog closes with AResult.
    void AnswerWith(TModalResult AResult) { FAnswer = AResult; }
    // Every later dialog closes with its default button (the initial behaviour).
    void AnswerWithDefaultButton() { FAnswer.reset(); }

    const std::vector<TCall>& Calls() const { return FCalls; }
    // The messages shown, in order.
    std::vector<std::string> Messages() const;
    void Clear() { FCalls.clear(); }

    void MessageDialog(const std::string& AMessage, TMsgDlgType ADialogType, TMsgDlgButtons AButtons,
                       TMsgDlgBtn ADefaultButton, int AHelpCtx, const TInputCloseDialogProc& ACloseDialogProc) override;

private:
    IDialogService* FPrevious;
    std::optional<TModalResult> FAnswer;
    std::vector<TCall> FCalls;
};
