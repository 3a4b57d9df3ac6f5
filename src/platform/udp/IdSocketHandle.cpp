/*
 * Add appends a binding the list owns; its pointer stays valid as others follow.
 */
#include "IdSocketHandle.h"

#include <QSocketNotifier>

TIdSocketHandle::TIdSocketHandle() = default;
TIdSocketHandle::~TIdSocketHandle() = default;

TIdSocketHandle* TIdSocketHandles::Add()
{
    FItems.push_back(std::make_unique<TIdSocketHandle>());
    return FItems.back().get();
}
