#pragma once

#include "RestPeer.h"
#include "platform/rest/DSRestConnection.h"

#include <gtest/gtest.h>

// A test peer on loopback and a connection pointed at it. The connection is declared after
// the peer so it closes its socket before the peer stops.
class TRestPeerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Peer.Start();
        Connection.SetHost(Peer.Host());
        Connection.SetPort(Peer.Port());
    }

    TRestPeer Peer;
    TDSRestConnection Connection;
};

// Runs `call` and returns the message of the ERESTException it raises ("" when none).
template <class F>
std::string RESTFailure(F&& call)
{
    try {
        call();
    } catch (const ERESTException& e) {
        return e.Message();
    }
    return {};
}
