/*
 * Reads the numbered squad values into a SquadValues; ownerUserId and requestTime are not touched
 * here and are left to the caller.
 */
#include "game/net/messages/clan/SquadValues.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/SquadKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

bool ReadSquadValues(const JsonObject& from, ReplyReader& r, SquadValues& squad, bool withLast) {
  const auto& k = ProtocolKeys::kSquadValues;
  // The positions in the key array fix the meaning, k[0] being value 1. The chain stops at the
  // first failure, with the fields before it already written.
  if (!(r.IntText(from, k[0], squad.unitSpaceUsed, KeyUse::Optional) &&
        r.IntText(from, k[1], squad.unitSpaceCapacity) &&
        r.IntText(from, k[2], squad.commandersUsed, KeyUse::Optional) &&
        r.IntText(from, k[3], squad.commanderCapacity))) {
    return false;
  }
  return !withLast || (r.IntText(from, k[4], squad.extraInt1, KeyUse::Optional) &&
                       r.IntText(from, k[5], squad.extraInt2, KeyUse::Optional));
}

}  // namespace game
