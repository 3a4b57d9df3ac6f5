#pragma once

#include "platform/rtl/FileDescriptor.h"

#include <cstdint>
#include <string>

// A non-blocking IPv4 socket of AType (SOCK_STREAM listens, SOCK_DGRAM is only bound) on
// AAddress:APort; APort 0 takes a port the system picks, and APort then reads it. Raises
// ESocketError naming AWho when that fails.
TFileDescriptor BindPeerSocket(int AType, const std::string& AAddress, std::uint16_t& APort, const std::string& AWho);
