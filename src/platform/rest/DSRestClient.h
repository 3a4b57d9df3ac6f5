#pragma once

#include "platform/rtl/TObject.h"

class TDSCustomRestConnection;

// Base of the typed clients of a server class: the connection the client's commands are made
// on (referred to, never freed) and whether the JSON values its methods return stay owned by
// those commands (true) or pass to the caller (false).
class TDSRestClient : public TObject {
public:
    TDSRestClient(TDSCustomRestConnection& AConnection, bool AInstanceOwner);
    ~TDSRestClient() override = default;
    TDSRestClient(const TDSRestClient&) = delete;
    TDSRestClient& operator=(const TDSRestClient&) = delete;

    TDSCustomRestConnection& Connection() const { return *FConnection; }
    bool InstanceOwner() const { return FInstanceOwner; }

protected:
    bool FInstanceOwner;
    TDSCustomRestConnection* FConnection;
};

// The base that generated server clients derive from. The server framework's administrative
// calls would live here; the game client needs none of them.
class TDSAdminRestClient : public TDSRestClient {
public:
    using TDSRestClient::TDSRestClient;
};
