/*
 * Builds a GET path from the command text and the input parameters, sends it on the connection and
 * stores the reply's result in the return parameter. Prepare fills the parameter list the path and
 * result rely on. Execute and ExecuteCache share Run and differ only in the reply kind asked of
 * the connection.
 */
#include "platform/rest/DSRestCommand.h"

#include "platform/rest/DSRestConnection.h"
#include "platform/rest/RestUrl.h"
#include "platform/rtl/Exceptions.h"

TDSRestCommand::TDSRestCommand(TDSCustomRestConnection& AConnection) : FConnection(&AConnection)
{
}

void TDSRestCommand::Prepare(std::span<const TDSRestParameterMetaData> AMetaData)
{
    FParameters.Assign(AMetaData);
    FPrepared = true;
}

std::string TDSRestCommand::RequestPath(const std::string& ARequestFilter) const
{
    const size_t dot = FText.find('.');
    // The text needs a dot with something on each side: "A.B" passes, while ".B", "A." and "AB"
    // throw. Only the first dot splits, so "A.B.C" gives method "B.C".
    if (dot == std::string::npos || dot == 0 || dot + 1 == FText.size())
        throw ERESTException("command text '" + FText + "' does not name a server class and method");

    std::string path;
    path.reserve(64 + FText.size());
    path.append("/datasnap/rest/")
        .append(PercentEncode(std::string_view(FText).substr(0, dot)))
        .append("/")
        .append(PercentEncode(std::string_view(FText).substr(dot + 1)))
        .append("/");
    for (int i = 0; i < FParameters.Count(); ++i) {
        const TDSRestParameter& parameter = FParameters[i];
        // Inputs go in list order, each followed by "/"; parameters that are not inputs add
        // nothing.
        if (parameter.IsInput())
            path.append(PercentEncode(parameter.Value().GetString())).append("/");
    }
    if (!ARequestFilter.empty())
        path.append("?").append(EncodeQuery(ARequestFilter));
    return path;
}

void TDSRestCommand::Execute(const std::string& ARequestFilter)
{
    Run(ARequestFilter, false);
}

void TDSRestCommand::ExecuteCache(const std::string& ARequestFilter)
{
    Run(ARequestFilter, true);
}

void TDSRestCommand::Run(const std::string& ARequestFilter, bool ACached)
{
    if (!FRequestType.empty() && FRequestType != "GET")
        throw ERESTException("request type '" + FRequestType + "' is not supported; server methods are called with GET");

    TakeResult(FConnection->Request(RequestPath(ARequestFilter),
                                    ACached ? TRestReplyKind::CachePath : TRestReplyKind::JSON));
}

void TDSRestCommand::TakeResult(std::unique_ptr<TJSONObject> AReply)
{
    const auto* result = dynamic_cast<const TJSONArray*>(AReply->GetValue("result"));
    if (result == nullptr)
        throw ERESTException("reply has no result (from " + HostAndPort(FConnection->Host(), FConnection->Port()) + ")");

    if (TDSRestParameter* returned = FParameters.ReturnParameter()) {
        // The last element is taken: a result of [a, b] stores b, and an empty array stores no
        // value. The whole reply moves into the parameter, which keeps that element alive.
        const TJSONValue* value = result->Count() > 0 ? result->Items(result->Count() - 1) : nullptr;
        returned->Value().SetJSONValue(std::move(AReply), value);
    }
}
