#pragma once

#include "platform/rtl/Guard.h"

// Holds an update bracket open for as long as it lives: BeginUpdate when made, EndUpdate when
// the scope ends, whichever way it ends, so that a failure halfway cannot leave a form or a
// control waiting for an EndUpdate that never comes.
//
// EndUpdate lays out and repaints, and either can fail; an exception that left a destructor
// would end the program. It goes to the application's exception handler instead, as a failing
// event handler's does.
template <class TUpdatable>
class TUpdateBracket {
public:
    explicit TUpdateBracket(TUpdatable& AObject) : FObject(AObject) { FObject.BeginUpdate(); }
    ~TUpdateBracket() { CallGuarded(&FObject, [this] { FObject.EndUpdate(); }); }
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;

private:
    TUpdatable& FObject;
};
