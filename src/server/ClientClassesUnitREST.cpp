/*
 * Client stubs for the TServerMethods1 server methods over a REST connection. Each server method
 * has a plain call, which returns its result as a JSON value, and a _Cache twin, which executes in
 * cache mode and returns a handle built from the cache path. Every stub keeps its own command.
 * PreparedCommand creates and prepares that command with its parameter metadata on first use and
 * reuses it afterwards. Call and CallCached then fill the inputs by position and read the result
 * from the parameter after them. StateChange alone uses an unprepared command and reads nothing
 * back.
 */
#include "server/ClientClassesUnitREST.h"

namespace {

// Shorthands for the two parameter directions used in the metadata below.
constexpr int In = TDBXParameterDirections::InParameter;
constexpr int Ret = TDBXParameterDirections::ReturnParameter;

// Ints go to Int32 parameters and strings to wide-string parameters, matching the two SetInput
// overloads.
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

// Every array lists the inputs first, in the order of the method's arguments, and the result last.
// SetInputs fills parameters by position, and Call reads the result at the index after the inputs,
// so this order must hold. Players has no input, so its result is parameter 0.
constexpr TDSRestParameterMetaData TServerMethods1_Players[] = {JSONResult};
constexpr TDSRestParameterMetaData TServerMethods1_Players_Cache[] = {CachePathResult};
// Each plain array and its _Cache twin differ only in the final result entry.
constexpr TDSRestParameterMetaData TServerMethods1_RegisterPlayer[]
    = {StringInput("AName"), StringInput("AClientID"), JSONResult};
constexpr TDSRestParameterMetaData TServerMethods1_RegisterPlayer_Cache[]
    = {StringInput("AName"), StringInput("AClientID"), CachePathResult};
constexpr TDSRestParameterMetaData TServerMethods1_DeletePlayer[] = {StringInput("AName"), JSONResult};
constexpr TDSRestParameterMetaData TServerMethods1_DeletePlayer_Cache[] = {StringInput("AName"), CachePathResult};
// Three inputs put the result at index 3.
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

// Delegates with AInstanceOwner set to true.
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
    for (auto* command :
        {&FPlayersCommand, &FPlayersCommand_Cache, &FRegisterPlayerCommand, &FRegisterPlayerCommand_Cache,
            &FDeletePlayerCommand, &FDeletePlayerCommand_Cache, &FKillCardCommand, &FKillCardCommand_Cache,
            &FPlayCardCommand, &FPlayCardCommand_Cache, &FEndTurnCommand, &FEndTurnCommand_Cache, &FNewGameCommand,
            &FNewGameCommand_Cache, &FPlayerUpdateCommand, &FPlayerUpdateCommand_Cache, &FPlayerSetClientIDCommand,
            &FPlayerSetClientIDCommand_Cache, &FDealCommand, &FDealCommand_Cache, &FStateChangeCommand})
        command->reset();
}

// Creates the command only when the field is still null, so preparation happens once per command
// and later calls reuse it with its parameters in place. The command lives in the caller's member
// field, which the destructor resets.
TDSRestCommand& TServerMethods1Client::PreparedCommand(
    std::unique_ptr<TDSRestCommand>& ACommand, const char* AText, std::span<const TDSRestParameterMetaData> AMetaData)
{
    if (!ACommand) {
        // The request type and text are set before Prepare, which receives the metadata that the
        // later parameter accesses rely on.
        ACommand = FConnection->CreateCommand();
        ACommand->SetRequestType("GET");
        ACommand->SetText(AText);
        ACommand->Prepare(AMetaData);
    }
    return *ACommand;
}

namespace {

// Overload resolution picks the setter from the argument's type, so an argument must have the type
// its metadata entry declares.
void SetInput(TDSRestParameter& AParameter, int AValue) { AParameter.Value().SetInt32(AValue); }

void SetInput(TDSRestParameter& AParameter, const std::string& AValue) { AParameter.Value().SetWideString(AValue); }

// A comma fold evaluates left to right, so the first argument fills parameter 0, the next
// parameter 1, and so on. The returned count is therefore the index of the result entry, and 0
// when there are no inputs.
template <class... TInputs> int SetInputs(TDSRestCommand& ACommand, const TInputs&... AInputs)
{
    int index = 0;
    (SetInput(ACommand.Parameters()[index++], AInputs), ...);
    return index;
}

} // namespace

template <class... TInputs>
const TJSONValue* TServerMethods1Client::Call(
    TDSRestCommand& ACommand, const std::string& ARequestFilter, const TInputs&... AInputs)
{
    // For KillCard(1, 2, 3) the inputs fill parameters 0 to 2 and result is 3, the JSONResult
    // entry.
    const int result = SetInputs(ACommand, AInputs...);
    ACommand.Execute(ARequestFilter);
    // FInstanceOwner is passed through to GetJSONValue.
    return ACommand.Parameters()[result].Value().GetJSONValue(FInstanceOwner);
}

template <class... TInputs>
std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::CallCached(
    TDSRestCommand& ACommand, const std::string& ARequestFilter, const TInputs&... AInputs)
{
    const int result = SetInputs(ACommand, AInputs...);
    ACommand.ExecuteCache(ARequestFilter);
    // In cache mode the result parameter is the CachePathResult string, and that path is what the
    // returned handle wraps.
    return std::make_shared<TDSRestCachedJSONValue>(ACommand.Parameters()[result].Value().GetString());
}

// No inputs, so the JSON result is read from parameter 0.
const TJSONValue* TServerMethods1Client::Players(const std::string& ARequestFilter)
{
    return Call(PreparedCommand(FPlayersCommand, "TServerMethods1.Players", TServerMethods1_Players), ARequestFilter);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::Players_Cache(const std::string& ARequestFilter)
{
    // Uses its own command even though the text matches Players, because its result entry is a
    // string path rather than JSON; sharing would leave one of the two prepared with the wrong
    // metadata.
    return CallCached(PreparedCommand(FPlayersCommand_Cache, "TServerMethods1.Players", TServerMethods1_Players_Cache),
        ARequestFilter);
}

const TJSONValue* TServerMethods1Client::RegisterPlayer(
    const std::string& AName, const std::string& AClientID, const std::string& ARequestFilter)
{
    // AName and then AClientID, the order of the two StringInput entries; swapping the arguments
    // would send each value under the other's name.
    return Call(
        PreparedCommand(FRegisterPlayerCommand, "TServerMethods1.RegisterPlayer", TServerMethods1_RegisterPlayer),
        ARequestFilter, AName, AClientID);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::RegisterPlayer_Cache(
    const std::string& AName, const std::string& AClientID, const std::string& ARequestFilter)
{
    return CallCached(PreparedCommand(FRegisterPlayerCommand_Cache, "TServerMethods1.RegisterPlayer",
                          TServerMethods1_RegisterPlayer_Cache),
        ARequestFilter, AName, AClientID);
}

const TJSONValue* TServerMethods1Client::DeletePlayer(const std::string& AName, const std::string& ARequestFilter)
{
    // One string input, so the result sits at index 1.
    return Call(PreparedCommand(FDeletePlayerCommand, "TServerMethods1.DeletePlayer", TServerMethods1_DeletePlayer),
        ARequestFilter, AName);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::DeletePlayer_Cache(
    const std::string& AName, const std::string& ARequestFilter)
{
    return CallCached(
        PreparedCommand(FDeletePlayerCommand_Cache, "TServerMethods1.DeletePlayer", TServerMethods1_DeletePlayer_Cache),
        ARequestFilter, AName);
}

const TJSONValue* TServerMethods1Client::KillCard(
    int APlayerID, int ACard, int ATarget, const std::string& ARequestFilter)
{
    // APlayerID, ACard and ATarget fill parameters 0, 1 and 2, all Int32.
    return Call(PreparedCommand(FKillCardCommand, "TServerMethods1.KillCard", TServerMethods1_KillCard), ARequestFilter,
        APlayerID, ACard, ATarget);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::KillCard_Cache(
    int APlayerID, int ACard, int ATarget, const std::string& ARequestFilter)
{
    return CallCached(
        PreparedCommand(FKillCardCommand_Cache, "TServerMethods1.KillCard", TServerMethods1_KillCard_Cache),
        ARequestFilter, APlayerID, ACard, ATarget);
}

const TJSONValue* TServerMethods1Client::PlayCard(int APlayerID, int ACard, const std::string& ARequestFilter)
{
    // Two Int32 inputs, so the result is read at index 2.
    return Call(PreparedCommand(FPlayCardCommand, "TServerMethods1.PlayCard", TServerMethods1_PlayCard), ARequestFilter,
        APlayerID, ACard);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::PlayCard_Cache(
    int APlayerID, int ACard, const std::string& ARequestFilter)
{
    return CallCached(
        PreparedCommand(FPlayCardCommand_Cache, "TServerMethods1.PlayCard", TServerMethods1_PlayCard_Cache),
        ARequestFilter, APlayerID, ACard);
}

const TJSONValue* TServerMethods1Client::EndTurn(int APlayerID, const std::string& ARequestFilter)
{
    // The single APlayerID input puts the result at index 1.
    return Call(PreparedCommand(FEndTurnCommand, "TServerMethods1.EndTurn", TServerMethods1_EndTurn), ARequestFilter,
        APlayerID);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::EndTurn_Cache(
    int APlayerID, const std::string& ARequestFilter)
{
    return CallCached(PreparedCommand(FEndTurnCommand_Cache, "TServerMethods1.EndTurn", TServerMethods1_EndTurn_Cache),
        ARequestFilter, APlayerID);
}

const TJSONValue* TServerMethods1Client::NewGame(const std::string& ARequestFilter)
{
    // Takes no input, like Players and Deal.
    return Call(PreparedCommand(FNewGameCommand, "TServerMethods1.NewGame", TServerMethods1_NewGame), ARequestFilter);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::NewGame_Cache(const std::string& ARequestFilter)
{
    return CallCached(PreparedCommand(FNewGameCommand_Cache, "TServerMethods1.NewGame", TServerMethods1_NewGame_Cache),
        ARequestFilter);
}

const TJSONValue* TServerMethods1Client::PlayerUpdate(const std::string& AName, const std::string& ARequestFilter)
{
    // One string input, so the result is read at index 1.
    return Call(PreparedCommand(FPlayerUpdateCommand, "TServerMethods1.PlayerUpdate", TServerMethods1_PlayerUpdate),
        ARequestFilter, AName);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::PlayerUpdate_Cache(
    const std::string& AName, const std::string& ARequestFilter)
{
    return CallCached(
        PreparedCommand(FPlayerUpdateCommand_Cache, "TServerMethods1.PlayerUpdate", TServerMethods1_PlayerUpdate_Cache),
        ARequestFilter, AName);
}

const TJSONValue* TServerMethods1Client::PlayerSetClientID(
    const std::string& AName, const std::string& AClientID, const std::string& ARequestFilter)
{
    // Same shape as RegisterPlayer: two strings, with the result at index 2.
    return Call(PreparedCommand(
                    FPlayerSetClientIDCommand, "TServerMethods1.PlayerSetClientID", TServerMethods1_PlayerSetClientID),
        ARequestFilter, AName, AClientID);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::PlayerSetClientID_Cache(
    const std::string& AName, const std::string& AClientID, const std::string& ARequestFilter)
{
    return CallCached(PreparedCommand(FPlayerSetClientIDCommand_Cache, "TServerMethods1.PlayerSetClientID",
                          TServerMethods1_PlayerSetClientID_Cache),
        ARequestFilter, AName, AClientID);
}

const TJSONValue* TServerMethods1Client::Deal(const std::string& ARequestFilter)
{
    // No inputs, so the result is parameter 0.
    return Call(PreparedCommand(FDealCommand, "TServerMethods1.Deal", TServerMethods1_Deal), ARequestFilter);
}

std::shared_ptr<IDSRestCachedJSONValue> TServerMethods1Client::Deal_Cache(const std::string& ARequestFilter)
{
    // Uses a command separate from Deal's for the same reason as Players_Cache.
    return CallCached(
        PreparedCommand(FDealCommand_Cache, "TServerMethods1.Deal", TServerMethods1_Deal_Cache), ARequestFilter);
}

void TServerMethods1Client::StateChange()
{
    // A procedure without parameters: the command is never prepared and its reply never read.
    if (!FStateChangeCommand) {
        FStateChangeCommand = FConnection->CreateCommand();
        FStateChangeCommand->SetRequestType("GET");
        FStateChangeCommand->SetText("TServerMethods1.StateChange");
    }
    // Executes on every call; the command is created only on the first.
    FStateChangeCommand->Execute(std::string());
}
