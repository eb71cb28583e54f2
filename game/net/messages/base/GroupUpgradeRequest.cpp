/*
 * Sends the ids as a bare JSON list, so ParamWriter serves only for its static IntList, not to
 * build an object.
 */
#include "game/net/messages/base/GroupUpgradeRequest.h"

#include "game/net/messages/ParamWriter.h"

namespace game {

GroupUpgradeRequest::GroupUpgradeRequest(ServerRequestCallbackPtr callback) : WalletCheckRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> GroupUpgradeRequest::GetParams() { return JsonData(ParamWriter::IntList(buildingIds)); }

}  // namespace game
