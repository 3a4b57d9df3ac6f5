#pragma once

// Holds an update bracket open for as long as it lives: BeginUpdate when made, EndUpdate when
// the scope ends, whichever way it ends, so that a failure halfway cannot leave a form or a
// control waiting for an EndUpdate that never comes.
template <class TUpdatable>
class TUpdateBracket {
public:
    explicit TUpdateBracket(TUpdatable& AObject) : FObject(AObject) { FObject.BeginUpdate(); }
    ~TUpdateBracket() { FObject.EndUpdate(); }
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;

private:
    TUpdatable& FObject;
};
