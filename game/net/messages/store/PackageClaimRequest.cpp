/*
 * Sends the chosen package id as the claim's parameter; reading the reply is left to the base
 * class.
 */
#include "game/net/messages/store/PackageClaimRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/StoreKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> PackageClaimRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kPackage, packageId).Done();
}

}  // namespace game
