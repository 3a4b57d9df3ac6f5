#pragma once

#include "platform/json/JSON.h"

#include <memory>
#include <string>
#include <vector>

// The client's messages on a callback channel, each one whole line (line feed included).

std::string ConnectMessage(const std::string& AManagerId, const std::string& AChannel,
                           const std::string& ACallbackId, const std::vector<std::string>& AChannels);
std::string RegisterMessage(const std::string& ACallbackId, const std::vector<std::string>& AChannels);
std::string UnregisterMessage(const std::string& ACallbackId);
std::string CloseMessage();
// AId is echoed as the server sent it (absent stays absent); a null AResult answers null. A
// non-empty AError tells the server why there is no result.
std::string ResponseMessage(const TJSONValue* AId, std::unique_ptr<TJSONValue> AResult,
                            const std::string& AError = {});
std::string UnknownOpMessage(const TJSONValue* AId);

// The channel names of a registration: "A, B" gives A and B; blanks and empty names drop out.
std::vector<std::string> SplitChannelNames(const std::string& AChannelNames);
