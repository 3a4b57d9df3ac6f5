#pragma once

#include <functional>
#include <string>

// Local date and time as the run-time library counts it: days since 1899-12-30 00:00,
// the fraction being the time of day.
using TDateTime = double;

// The current local date and time, from the process's clock function.
TDateTime Now();

// Replaces the clock (tests freeze or step time with it); an empty function restores the
// system clock.
void SetNowFunction(std::function<TDateTime()> clock);

// The user's locale's short date, a blank and its long time, e.g. "16/12/2026 22:51:26".
std::string DateTimeToStr(TDateTime value);

// Whole seconds between two moments, never negative (a clock that jumps back still counts).
long long SecondsBetween(TDateTime a, TDateTime b);

// Builds a TDateTime from calendar fields (local time).
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond);
