#pragma once

#include "platform/rtl/Guard.h"

#include <utility>

class TObject;

// Raises an event: calls its handler, if one is bound, guarded, with ASender as the sender of
// a failure. The handler is copied first, since it may rebind the event or free the object that
// holds it.
template <class TEvent, class... TArgs>
void CallEvent(TObject* ASender, const TEvent& AEvent, TArgs&&... AArgs)
{
    if (!AEvent)
        return;
    const TEvent handler = AEvent;
    CallGuarded(ASender, [&] { handler(std::forward<TArgs>(AArgs)...); });
}
