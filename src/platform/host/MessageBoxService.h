#pragma once

#include "platform/ui/DialogService.h"

#include <functional>

class QWidget;

// TDialogService on Qt: each message dialog is a message box, modal to the window it belongs to,
// with the dialog type's icon and title, the given buttons and default button. MessageDialog
// shows the box and returns at once, without a nested event loop; when the player answers, the
// close procedure runs from the event loop with the modal result of the button that closed the
// box (mrNone for a box closed some other way). A box whose window is closed first goes with it,
// and its close procedure never runs. The message is shown as plain text, whatever it contains.
class TMessageBoxService : public IDialogService {
public:
    // AOwnerWindow names the window the boxes are modal to (nullptr: none).
    explicit TMessageBoxService(std::function<QWidget*()> AOwnerWindow) : FOwnerWindow(std::move(AOwnerWindow)) {}

    void MessageDialog(const std::string& AMessage, TMsgDlgType ADialogType, TMsgDlgButtons AButtons,
                       TMsgDlgBtn ADefaultButton, int AHelpCtx, const TInputCloseDialogProc& ACloseDialogProc) override;

private:
    std::function<QWidget*()> FOwnerWindow;
};
