#pragma once

#include "platform/rest/DSRestParameter.h"
#include "platform/rest/DSRestParameterMetaData.h"
#include "platform/rtl/TObject.h"

#include <span>
#include <string>

class TDSCustomRestConnection;

// One server method call, made ready once and then run as often as needed: its inputs are set
// in place before each run and the reply's result lands in its return parameter.
class TDSRestCommand : public TObject {
public:
    // The command refers to the connection, which must outlive it.
    explicit TDSRestCommand(TDSCustomRestConnection& AConnection);

    TDSCustomRestConnection& Connection() const { return *FConnection; }

    // The HTTP verb; only "GET" (or "", which means GET) is spoken.
    const std::string& RequestType() const { return FRequestType; }
    void SetRequestType(std::string ARequestType) { FRequestType = std::move(ARequestType); }

    // The server method as "CLASS.METHOD", e.g. "TServerMethods1.Players".
    const std::string& Text() const { return FText; }
    void SetText(std::string AText) { FText = std::move(AText); }

    // Builds Parameters from the records, in their order. The verb and text stay as set.
    void Prepare(std::span<const TDSRestParameterMetaData> AMetaData);
    bool Prepared() const { return FPrepared; }

    TDSRestParameterList& Parameters() { return FParameters; }
    const TDSRestParameterList& Parameters() const { return FParameters; }

    // Sends the call with the input parameters' texts in order, blocks until the reply is in
    // and stores its result (the last element of the reply's "result") in the return
    // parameter, replacing and freeing the one before. A non-empty filter becomes the query.
    // A failure raises ERESTException; the return parameter then keeps its earlier value and
    // the command stays prepared.
    void Execute(const std::string& ARequestFilter = std::string());

    // The same call, but the server keeps a complex result in its session cache: the return
    // parameter receives the cached item's path ("CACHEID/CMDINDEX/PARAMINDEX") as text.
    void ExecuteCache(const std::string& ARequestFilter = std::string());

    // The path and query that Execute sends for the current inputs.
    std::string RequestPath(const std::string& ARequestFilter) const;

    // What Execute makes of the connection's reply: its result lands in the return parameter;
    // a reply without a "result" array raises ERESTException.
    void TakeResult(std::unique_ptr<TJSONObject> AReply);

private:
    void Run(const std::string& ARequestFilter, bool ACached);

    TDSCustomRestConnection* FConnection;
    std::string FRequestType = "GET";
    std::string FText;
    bool FPrepared = false;
    TDSRestParameterList FParameters;
};
