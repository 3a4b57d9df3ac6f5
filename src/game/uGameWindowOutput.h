#pragma once

#include "logging/LoggingUnit.h"
#include "platform/ui/DialogService.h"

#include <string>

// What the game window tells the player and the log, the same way from every topic.
namespace GameWindow {

// Every line the window logs goes out at severity info.
inline void Log(const std::string& AMessage)
{
    TLogging::Send(AMessage, TLogSeverity::info);
}

// The server's refusals and the window's own notices: a warning with one OK button and a close
// procedure that does nothing.
inline void Warn(const std::string& AMessage)
{
    TDialogService::MessageDialog(AMessage, mtWarning, {mbOK}, mbOK, 0, [](TModalResult) {});
}

} // namespace GameWindow
