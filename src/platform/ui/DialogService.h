#pragma once

#include "Set.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
inline constexpr TMsgDlgType mtWarning = TMsgDlgType::mtWarning;
inline constexpr TMsgDlgType mtError = TMsgDlgType::mtError;
inline constexpr TMsgDlgType mtInformation = TMsgDlgType::mtInformation;
inline constexpr TMsgDlgType mtConfirmation = TMsgDlgType::mtConfirmation;
inline constexpr TMsgDlgType mtCustom = TMsgDlgType::mtCustom;

enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };
inline constexpr TMsgDlgBtn mbYes = TMsgDlgBtn::mbYes;
inline constexpr TMsgDlgBtn mbNo = TMsgDlgBtn::mbNo;
inline constexpr TMsgDlgBtn mbOK = TMsgDlgBtn::mbOK;
inline constexpr TMsgDlgBtn mbCancel = TMsgDlgBtn::mbCancel;
inline constexpr TMsgDlgBtn mbAbort = TMsgDlgBtn::mbAbort;
inline constexpr TMsgDlgBtn mbRetry = TMsgDlgBtn::mbRetry;
inline constexpr TMsgDlgBtn mbIgnore = TMsgDlgBtn::mbIgnore;
inline constexpr TMsgDlgBtn mbAll = TMsgDlgBtn::mbAll;
inline constexpr TMsgDlgBtn mbNoToAll = TMsgDlgBtn::mbNoToAll;
inline constexpr TMsgDlgBtn mbYesToAll = TMsgDlgBtn::mbYesToAll;
inline constexpr TMsgDlgBtn mbHelp = TMsgDlgBtn::mbHelp;
inline constexpr TMsgDlgBtn mbClose = TMsgDlgBtn::mbClose;

// A set of dialog buttons, written {mbYes, mbNo}; List() gives them in the order of TMsgDlgBtn.
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

// The button a dialog was closed with, in the run-time library's numbering.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrClose = 8;
inline constexpr TModalResult mrHelp = 9;
inline constexpr TModalResult mrAll = 12;
inline constexpr TModalResult mrNoToAll = 13;
inline constexpr TModalResult mrYesToAll = 14;

// The modal result that closing a dialog with that button gives.
TModalResult ModalResultOf(TMsgDlgBtn AButton);

using TInputCloseDialogProc = std::function<void(TModalResult AResult)>;

// Shows message dialogs: message boxes in the program (the Qt host), a recording double in
// tests (tests/support/ui). A service calls the close procedure, through CloseDialog, once the
// dialog is closed. The message boxes are window-modal without a nested event loop:
// MessageDialog returns at once and the close procedure runs later, when the player answers
// (the recording double answers before it returns).
class IDialogService {
public:
    virtual ~IDialogService() = default;
    virtual void MessageDialog(const std::string& AMessage, TMsgDlgType ADialogType, TMsgDlgButtons AButtons,
                               TMsgDlgBtn ADefaultButton, int AHelpCtx, const TInputCloseDialogProc& ACloseDialogProc) = 0;
};

// The dialog service of the process. Without an installed service a dialog is written to the
// platform log and answered at once with its default button.
class TDialogService {
public:
    static void MessageDialog(const std::string& AMessage, TMsgDlgType ADialogType, TMsgDlgButtons AButtons,
                              TMsgDlgBtn ADefaultButton, int AHelpCtx, const TInputCloseDialogProc& ACloseDialogProc);

    static IDialogService* Service();
    // Installs the service (nullptr: none); returns the one it replaces.
    static IDialogService* SetService(IDialogService* AService);

    // Calls a close procedure with the result, guarded like every call into client code.
    static void CloseDialog(const TInputCloseDialogProc& ACloseDialogProc, TModalResult AResult);
};
