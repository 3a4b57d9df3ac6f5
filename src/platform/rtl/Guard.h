#pragma once

#include "Exceptions.h"

#include <functional>

// Every call from the toolkit into client code (pointer events, timer ticks, queued
// procedures, datagrams) runs through CallGuarded: an exception goes to the application's
// exception handler and never unwinds into the event loop.
using TGuardHandler = std::function<void(TObject* Sender, const Exception& E)>;

// Installs the process-wide receiver of guarded exceptions (the application object does).
// Without one, the exception is written to standard error.
void SetGuardHandler(TGuardHandler handler);

// Sender is reported with the exception, or nullptr when the call destroyed it.
void CallGuarded(TObject* Sender, const std::function<void()>& call) noexcept;
