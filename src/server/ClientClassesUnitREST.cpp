#include "server/ClientClassesUnitREST.h"

namespace {


constexpr int In = TDBXParameterDirections::InParameter;
constexpr int Ret = TDBXParameterDirections::ReturnParameter;

constexpr TDSRestParameterMetaData IntegerInput(std::string_view name)
{
    return {name, In, TDBXDataTypes::Int32Type, "Integer"};
}

constexpr TDSRestParameterMetaData StringInput(std::string_view name)
{
    return {name, In, TDBXDataTypes::WideStringType, "string"};
}

// A method returns its result as a JSON value; its cached twin returns the cache path as text.
constexpr TDSRestParameterMetaData JSONResult{"", Ret, TDBXDataTypes::JsonValueType, "TJSONValue"};
constexpr TDSRestParameterMetaData CachePathResult{"", Ret, TDBXDataTypes::WideStringType, "String"};

constexpr TDSRestParameterMetaData TServerMethods1_Players[] = {JSONResult};
constexpr TDSRestParameterMetaData TServerMethods1_Players_Cache[] = {CachePathResult};
constexpr TDSRestParameterMetaData TServerMethods1_RegisterPlayer[]
    = {StringInput("AName"), StringInput("AClientID"), JSONResult};
constexpr TDSRestParameterMetaData TServerMethods1_RegisterPlayer_Cache[]
    = {StringInput("AName"), StringInput("AClientID"), CachePathResult};
constexpr TDSRestParameterMetaData TServerMethods1_DeletePlayer[] = {StringInput("AName"), JSONResult};
constexpr TDSRestParameterMetaData TServerMethods1_DeletePlayer_Cache[] = {StringInput("AName"), CachePathResult};
constexpr TDSRestParameterMetaData TServerMethods1_KillCard[]
    = {IntegerInput("APlayerID"), IntegerInput("ACard"), IntegerInput("ATarget"), JSONResult};
constexpr TDSRestParameterMetaData TServerMethods1_KillCard_Cache[]
    = {IntegerInput("APlayerID"), IntegerInput("ACard"), IntegerInput("ATarget"), CachePathResult};
constexpr TDSRestParameterMetaData TServerMethods1_PlayCard[]
    = {IntegerInput("APlayerID"), IntegerInput("ACard"), JSONResult};
constexpr TDSRestParameterMetaData TServerMethods1_PlayCard_Cache[]
    = {IntegerInput("APlayerID"), IntegerInput("ACard"), CachePathResult};
constexpr TDSRestParameterMetaData TServerMethods1_EndTurn[] = {IntegerInput("APlayerID"), JSONResult};
constexpr TDSRestParameterMetaData TServerMethods1_EndTurn_Cache[] = {IntegerInput("APlayerID"), CachePathResult};
constexpr TDSRestParameterMetaData TServerMethods1_NewGame[] = {JSONResult};
constexpr TDSRestParameterMetaData TServerMethods1_NewGame_Cache[] = {CachePathResult};
constexpr TDSRestParameterMetaData TServerMethods1_PlayerUpdate[] = {StringInput("AName"), JSONResult};
constexpr TDSRestParameterMetaData TServerMethods1_PlayerUpdate_Cache[] = {StringInput("AName"), CachePathResult};
constexpr TDSRestParameterMetaData TServerMethods1_PlayerSetClientID[]
    = {StringInput("AName"), StringInput("AClientID"), JSONResult};
constexpr TDSRestParameterMetaData TServerMethods1_PlayerSetClientID_Cache[]
    = {StringInput("AName"), StringInput("AClientID"), CachePathResult};
constexpr TDSRestParameterMetaData TServerMethods1_Deal[] = {JSONResult};
constexpr TDSRestParameterMetaData TServerMethods1_Deal_Cache[] = {CachePathResult};

} // namespace

TServerMethods1Client::TServerMethods1Client(TDSRestConnection& ARestConnection)
    : TServerMethods1Client(ARestConnection, true)
{
}

TServerMethods1Client::TServerMethods1Client(TDSRestConnection& ARestConnection, bool AInstanceOwner)
    : TDSAdminRestClient(ARestConnection, AInstanceOwner)
{
}

TServerMethods1Client::~TServerMethods1Client()
{
    // Freed in declaration order; each command frees the result it still holds.
    for (auto* command : {&FPlayersCommand, &FPlayersCommand_Cache, &FRegisterPlayerCommand,
                          &FRegisterPlayerCommand_Cache, &FDeletePlayerCommand, &FDeletePlayerCommand_Cache,
                          &FKillCardCommand, &FKillCardCommand_Cache, &FPlayCardCommand, &FPlayCardCommand_Cache,
                          &FEndTurnCommand, &FEndTurnCommand_Cache, &FNewGameCommand, &FNewGameCommand_Cache,
                          &FPlayerUpdateCommand, &FPlayerUpdateCommand_Cache, &FPlayerSetClientIDCommand,
                          &FPlayerSetClientIDCommand_Cache, &FDealCommand, &FDealCommand_Cache,
                          &FStateChangeCommand})
        command->reset();
}

TDSRestCommand& TServerMethods1Client::PreparedCommand(std::unique_ptr<TDSRestCommand>& ACommand, const char* AText,
                                                       std::span<const TDSRestParameterMetaData> AMetaData)
{
    if (!ACommand) {
        ACommand = FConnection->CreateCommand();
        ACommand->SetRequestType("GET");
        ACommand->SetText(AText);
        ACommand->Prepare(AMetaData);
    }
    return *ACommand;
}

const TJSONValue* TServerMethods1Client::Call(TDSRestCommand& ACommand, int AResultIndex,
                                              const std::string& ARequestFilter)
{
    ACommand.Execute(ARequestFilter);
    return ACommand.Parameters()[AResultIndex].Value().GetJSONValue(FInstanceOwner);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::CallCached(TDSRestCommand& ACommand, int AResultIndex,
                                                                          const std::string& ARequestFilter)
{
    ACommand.ExecuteCache(ARequestFilter);
    return std::make_shared<TDSRestCachedJSONValue>(ACommand.Parameters()[AResultIndex].Value().GetString());
}

const TJSONValue* TServerMethods1Client::Players(const std::string& ARequestFilter)
{
    TDSRestCommand& command = PreparedCommand(FPlayersCommand, "TServerMethods1.Players", TServerMethods1_Players);
    return Call(command, 0, ARequestFilter);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::Players_Cache(const std::string& ARequestFilter)
{
    TDSRestCommand& command
        = PreparedCommand(FPlayersCommand_Cache, "TServerMethods1.Players", TServerMethods1_Players_Cache);
    return CallCached(command, 0, ARequestFilter);
}

const TJSONValue* TServerMethods1Client::RegisterPlayer(const std::string& AName, const std::string& AClientID,
                                                        const std::string& ARequestFilter)
{
    TDSRestCommand& command
        = PreparedCommand(FRegisterPlayerCommand, "TServerMethods1.RegisterPlayer", TServerMethods1_RegisterPlayer);
    command.Parameters()[0].Value().SetWideString(AName);
    command.Parameters()[1].Value().SetWideString(AClientID);
    return Call(command, 2, ARequestFilter);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::RegisterPlayer_Cache(const std::string& AName,
                                                                                    const std::string& AClientID,
                                                                                    const std::string& ARequestFilter)
{
    TDSRestCommand& command = PreparedCommand(FRegisterPlayerCommand_Cache, "TServerMethods1.RegisterPlayer",
                                              TServerMethods1_RegisterPlayer_Cache);
    command.Parameters()[0].Value().SetWideString(AName);
    command.Parameters()[1].Value().SetWideString(AClientID);
    return CallCached(command, 2, ARequestFilter);
}

const TJSONValue* TServerMethods1Client::DeletePlayer(const std::string& AName, const std::string& ARequestFilter)
{
    TDSRestCommand& command
        = PreparedCommand(FDeletePlayerCommand, "TServerMethods1.DeletePlayer", TServerMethods1_DeletePlayer);
    command.Parameters()[0].Value().SetWideString(AName);
    return Call(command, 1, ARequestFilter);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::DeletePlayer_Cache(const std::string& AName,
                                                                                  const std::string& ARequestFilter)
{
    TDSRestCommand& command = PreparedCommand(FDeletePlayerCommand_Cache, "TServerMethods1.DeletePlayer",
                                              TServerMethods1_DeletePlayer_Cache);
    command.Parameters()[0].Value().SetWideString(AName);
    return CallCached(command, 1, ARequestFilter);
}

const TJSONValue* TServerMethods1Client::KillCard(int APlayerID, int ACard, int ATarget,
                                                  const std::string& ARequestFilter)
{
    TDSRestCommand& command = PreparedCommand(FKillCardCommand, "TServerMethods1.KillCard", TServerMethods1_KillCard);
    command.Parameters()[0].Value().SetInt32(APlayerID);
    command.Parameters()[1].Value().SetInt32(ACard);
    command.Parameters()[2].Value().SetInt32(ATarget);
    return Call(command, 3, ARequestFilter);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::KillCard_Cache(int APlayerID, int ACard, int ATarget,
                                                                              const std::string& ARequestFilter)
{
    TDSRestCommand& command
        = PreparedCommand(FKillCardCommand_Cache, "TServerMethods1.KillCard", TServerMethods1_KillCard_Cache);
    command.Parameters()[0].Value().SetInt32(APlayerID);
    command.Parameters()[1].Value().SetInt32(ACard);
    command.Parameters()[2].Value().SetInt32(ATarget);
    return CallCached(command, 3, ARequestFilter);
}

const TJSONValue* TServerMethods1Client::PlayCard(int APlayerID, int ACard, const std::string& ARequestFilter)
{
    TDSRestCommand& command = PreparedCommand(FPlayCardCommand, "TServerMethods1.PlayCard", TServerMethods1_PlayCard);
    command.Parameters()[0].Value().SetInt32(APlayerID);
    command.Parameters()[1].Value().SetInt32(ACard);
    return Call(command, 2, ARequestFilter);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::PlayCard_Cache(int APlayerID, int ACard,
                                                                              const std::string& ARequestFilter)
{
    TDSRestCommand& command
        = PreparedCommand(FPlayCardCommand_Cache, "TServerMethods1.PlayCard", TServerMethods1_PlayCard_Cache);
    command.Parameters()[0].Value().SetInt32(APlayerID);
    command.Parameters()[1].Value().SetInt32(ACard);
    return CallCached(command, 2, ARequestFilter);
}

const TJSONValue* TServerMethods1Client::EndTurn(int APlayerID, const std::string& ARequestFilter)
{
    TDSRestCommand& command = PreparedCommand(FEndTurnCommand, "TServerMethods1.EndTurn", TServerMethods1_EndTurn);
    command.Parameters()[0].Value().SetInt32(APlayerID);
    return Call(command, 1, ARequestFilter);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::EndTurn_Cache(int APlayerID,
                                                                             const std::string& ARequestFilter)
{
    TDSRestCommand& command
        = PreparedCommand(FEndTurnCommand_Cache, "TServerMethods1.EndTurn", TServerMethods1_EndTurn_Cache);
    command.Parameters()[0].Value().SetInt32(APlayerID);
    return CallCached(command, 1, ARequestFilter);
}

const TJSONValue* TServerMethods1Client::NewGame(const std::string& ARequestFilter)
{
    TDSRestCommand& command = PreparedCommand(FNewGameCommand, "TServerMethods1.NewGame", TServerMethods1_NewGame);
    return Call(command, 0, ARequestFilter);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::NewGame_Cache(const std::string& ARequestFilter)
{
    TDSRestCommand& command
        = PreparedCommand(FNewGameCommand_Cache, "TServerMethods1.NewGame", TServerMethods1_NewGame_Cache);
    return CallCached(command, 0, ARequestFilter);
}

const TJSONValue* TServerMethods1Client::PlayerUpdate(const std::string& AName, const std::string& ARequestFilter)
{
    TDSRestCommand& command
        = PreparedCommand(FPlayerUpdateCommand, "TServerMethods1.PlayerUpdate", TServerMethods1_PlayerUpdate);
    command.Parameters()[0].Value().SetWideString(AName);
    return Call(command, 1, ARequestFilter);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::PlayerUpdate_Cache(const std::string& AName,
                                                                                  const std::string& ARequestFilter)
{
    TDSRestCommand& command = PreparedCommand(FPlayerUpdateCommand_Cache, "TServerMethods1.PlayerUpdate",
                                              TServerMethods1_PlayerUpdate_Cache);
    command.Parameters()[0].Value().SetWideString(AName);
    return CallCached(command, 1, ARequestFilter);
}

const TJSONValue* TServerMethods1Client::PlayerSetClientID(const std::string& AName, const std::string& AClientID,
                                                           const std::string& ARequestFilter)
{
    TDSRestCommand& command = PreparedCommand(FPlayerSetClientIDCommand, "TServerMethods1.PlayerSetClientID",
                                              TServerMethods1_PlayerSetClientID);
    command.Parameters()[0].Value().SetWideString(AName);
    command.Parameters()[1].Value().SetWideString(AClientID);
    return Call(command, 2, ARequestFilter);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::PlayerSetClientID_Cache(
    const std::string& AName, const std::string& AClientID, const std::string& ARequestFilter)
{
    TDSRestCommand& command = PreparedCommand(FPlayerSetClientIDCommand_Cache, "TServerMethods1.PlayerSetClientID",
                                              TServerMethods1_PlayerSetClientID_Cache);
    command.Parameters()[0].Value().SetWideString(AName);
    command.Parameters()[1].Value().SetWideString(AClientID);
    return CallCached(command, 2, ARequestFilter);
}

const TJSONValue* TServerMethods1Client::Deal(const std::string& ARequestFilter)
{
    TDSRestCommand& command = PreparedCommand(FDealCommand, "TServerMethods1.Deal", TServerMethods1_Deal);
    return Call(command, 0, ARequestFilter);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::Deal_Cache(const std::string& ARequestFilter)
{
    TDSRestCommand& command = PreparedCommand(FDealCommand_Cache, "TServerMethods1.Deal", TServerMethods1_Deal_Cache);
    return CallCached(command, 0, ARequestFilter);
}

void TServerMethods1Client::StateChange()
{
    // A procedure without parameters: the command is never prepared and its reply never read.
    if (!FStateChangeCommand) {
        FStateChangeCommand = FConnection->CreateCommand();
        FStateChangeCommand->SetRequestType("GET");
        FStateChangeCommand->SetText("TServerMethods1.StateChange");
    }
    FStateChangeCommand->Execute(std::string());
}
