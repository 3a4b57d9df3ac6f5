#include "ChannelState.h"

#include <algorithm>

std::vector<TRegisteredCallback>::iterator TChannelState::Find(const std::string& ACallbackId)
{
    return std::find_if(Callbacks.begin(), Callbacks.end(),
                        [&](const TRegisteredCallback& entry) { return entry.Id == ACallbackId; });
}

void TChannelState::Post(TChannelRequest ARequest)
{
    Outbox.push_back(std::move(ARequest));
    Wake.Wake();
}
