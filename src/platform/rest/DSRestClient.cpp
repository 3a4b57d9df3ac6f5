/*
 * Stores the connection pointer and ownership flag for derived clients.
 */
#include "platform/rest/DSRestClient.h"

TDSRestClient::TDSRestClient(TDSCustomRestConnection& AConnection, bool AInstanceOwner)
    : FInstanceOwner(AInstanceOwner), FConnection(&AConnection)
{
}
