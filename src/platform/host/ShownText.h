#pragma once

#include "platform/rtl/StrUtils.h"

#include <QString>

#include <cstddef>
#include <string>

// How many characters of a text the screen shows: a caption, a painted label, a dialog's
// message, a row or an item of a list. The forms keep their texts whole (a name picked from a
// list goes back to the server as the server sent it), but a server's name or message can be
// megabytes long, and laying that out holds the window for seconds.
inline constexpr size_t ShownTextCharacters = 200;

inline QString ToShownQString(const std::string& AText)
{
    return QString::fromStdString(BoundedText(AText, ShownTextCharacters));
}
