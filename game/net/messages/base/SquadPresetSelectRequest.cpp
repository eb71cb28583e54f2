/*
 * Sends the user id as text and the preset id as a number to select a preset. It adds no reply
 * reader, so only the parameters are defined here.
 */
#include "game/net/messages/base/SquadPresetSelectRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

SquadPresetSelectRequest::SquadPresetSelectRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> SquadPresetSelectRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kPlayerId, userId).Int(ProtocolKeys::kPresetId, presetId).Done();
}

}  // namespace game
