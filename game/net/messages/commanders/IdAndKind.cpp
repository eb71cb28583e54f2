/*
 * Starts a parameter set with the commander id and kind, and returns it unfinished so the caller
 * ends it with Done().
 */
#include "game/net/messages/commanders/IdAndKind.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ParamWriter IdAndKind(int32_t commanderId, int32_t kind) {
  ParamWriter params;
  params.Int(ProtocolKeys::kCommanderId, commanderId).Int(ProtocolKeys::kKind, kind);
  return params;
}

}  // namespace game
