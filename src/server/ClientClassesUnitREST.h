#pragma once

#include "platform/json/JSON.h"
#include "platform/rest/DSRestCachedJSONValue.h"
#include "platform/rest/DSRestClient.h"
#include "platform/rest/DSRestCommand.h"
#include "platform/rest/DSRestConnection.h"

#include <memory>
#include <span>
#include <string>

// The typed client of the game server's methods (server class TServerMethods1).
//
// Each method has one command, made and prepared on the method's first call and reused by
// every later call; a method never called has no command. Each call blocks until the reply
// is in and returns its result, or nullptr when the reply carries no value. A failure raises
// ERESTException and returns nothing; the command stays prepared for the next call.
//
// Ownership of results: with InstanceOwner true (the default) a returned value belongs to the
// command of the method that returned it and stays valid until that same method is called
// again or the client is destroyed; callers never free it. With InstanceOwner false every
// returned value belongs to the caller (std::unique_ptr<const TJSONValue> frees it).
//
// The client reads nothing inside the replies, checks no argument, logs nothing and catches
// nothing. One client serves one call at a time, on one thread.
class TServerMethods1Client : public TDSAdminRestClient {
public:
    explicit TServerMethods1Client(TDSRestConnection& ARestConnection);
    TServerMethods1Client(TDSRestConnection& ARestConnection, bool AInstanceOwner);
    ~TServerMethods1Client() override;

    const TJSONValue* Players(const std::string& ARequestFilter = std::string());
    std::shared_ptr<IDSRestCachedJSONValue> Players_Cache(const std::string& ARequestFilter = std::string());
    const TJSONValue* RegisterPlayer(const std::string& AName, const std::string& AClientID,
                                     const std::string& ARequestFilter = std::string());
    std::shared_ptr<IDSRestCachedJSONValue> RegisterPlayer_Cache(const std::string& AName, const std::string& AClientID,
                                                                 const std::string& ARequestFilter = std::string());
    const TJSONValue* DeletePlayer(const std::string& AName, const std::string& ARequestFilter = std::string());
    std::shared_ptr<IDSRestCachedJSONValue> DeletePlayer_Cache(const std::string& AName,
                                                               const std::string& ARequestFilter = std::string());
    const TJSONValue* KillCard(int APlayerID, int ACard, int ATarget, const std::string& ARequestFilter = std::string());
    std::shared_ptr<IDSRestCachedJSONValue> KillCard_Cache(int APlayerID, int ACard, int ATarget,
                                                           const std::string& ARequestFilter = std::string());
    const TJSONValue* PlayCard(int APlayerID, int ACard, const std::string& ARequestFilter = std::string());
    std::shared_ptr<IDSRestCachedJSONValue> PlayCard_Cache(int APlayerID, int ACard,
                                                           const std::string& ARequestFilter = std::string());
    const TJSONValue* EndTurn(int APlayerID, const std::string& ARequestFilter = std::string());
    std::shared_ptr<IDSRestCachedJSONValue> EndTurn_Cache(int APlayerID, const std::string& ARequestFilter = std::string());
    const TJSONValue* NewGame(const std::string& ARequestFilter = std::string());
    std::shared_ptr<IDSRestCachedJSONValue> NewGame_Cache(const std::string& ARequestFilter = std::string());
    const TJSONValue* PlayerUpdate(const std::string& AName, const std::string& ARequestFilter = std::string());
    std::shared_ptr<IDSRestCachedJSONValue> PlayerUpdate_Cache(const std::string& AName,
                                                               const std::string& ARequestFilter = std::string());
    const TJSONValue* PlayerSetClientID(const std::string& AName, const std::string& AClientID,
                                        const std::string& ARequestFilter = std::string());
    std::shared_ptr<IDSRestCachedJSONValue> PlayerSetClientID_Cache(const std::string& AName, const std::string& AClientID,
                                                                    const std::string& ARequestFilter = std::string());
    const TJSONValue* Deal(const std::string& ARequestFilter = std::string());
    std::shared_ptr<IDSRestCachedJSONValue> Deal_Cache(const std::string& ARequestFilter = std::string());
    // Sends the call without any parameter and reads no reply.
    void StateChange();

protected:
    // Nil until the method's first call; owned by the client from then on.
    std::unique_ptr<TDSRestCommand> FPlayersCommand;
    std::unique_ptr<TDSRestCommand> FPlayersCommand_Cache;
    std::unique_ptr<TDSRestCommand> FRegisterPlayerCommand;
    std::unique_ptr<TDSRestCommand> FRegisterPlayerCommand_Cache;
    std::unique_ptr<TDSRestCommand> FDeletePlayerCommand;
    std::unique_ptr<TDSRestCommand> FDeletePlayerCommand_Cache;
    std::unique_ptr<TDSRestCommand> FKillCardCommand;
    std::unique_ptr<TDSRestCommand> FKillCardCommand_Cache;
    std::unique_ptr<TDSRestCommand> FPlayCardCommand;
    std::unique_ptr<TDSRestCommand> FPlayCardCommand_Cache;
    std::unique_ptr<TDSRestCommand> FEndTurnCommand;
    std::unique_ptr<TDSRestCommand> FEndTurnCommand_Cache;
    std::unique_ptr<TDSRestCommand> FNewGameCommand;
    std::unique_ptr<TDSRestCommand> FNewGameCommand_Cache;
    std::unique_ptr<TDSRestCommand> FPlayerUpdateCommand;
    std::unique_ptr<TDSRestCommand> FPlayerUpdateCommand_Cache;
    std::unique_ptr<TDSRestCommand> FPlayerSetClientIDCommand;
    std::unique_ptr<TDSRestCommand> FPlayerSetClientIDCommand_Cache;
    std::unique_ptr<TDSRestCommand> FDealCommand;
    std::unique_ptr<TDSRestCommand> FDealCommand_Cache;
    std::unique_ptr<TDSRestCommand> FStateChangeCommand;

private:
    // The method's command, made and prepared on first use.
    TDSRestCommand& PreparedCommand(std::unique_ptr<TDSRestCommand>& ACommand, const char* AText,
                                    std::span<const TDSRestParameterMetaData> AMetaData);
    // Set the inputs in parameter order, run the command and read the parameter after them.
    template <class... TInputs>
    const TJSONValue* Call(TDSRestCommand& ACommand, const std::string& ARequestFilter, const TInputs&... AInputs);
    template <class... TInputs>
    std::shared_ptr<IDSRestCachedJSONValue> CallCached(TDSRestCommand& ACommand, const std::string& ARequestFilter,
                                                       const TInputs&... AInputs);
};
