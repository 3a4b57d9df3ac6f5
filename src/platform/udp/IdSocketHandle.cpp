#include "IdSocketHandle.h"

#include <QUdpSocket>

TIdSocketHandle::TIdSocketHandle() = default;
TIdSocketHandle::~TIdSocketHandle() = default;

TIdSocketHandle* TIdSocketHandles::Add()
{
    FItems.push_back(std::make_unique<TIdSocketHandle>());
    return FItems.back().get();
}
