/*
 * Shared field reader for a timed entry, used for the created entry and for each listed one.
 */
#include "game/net/messages/items/TimedEntryRecord.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

bool ReadTimedEntryFields(const JsonObject& from, ReplyReader& r, TimedEntryRecord& out) {
  // Stops at the first field that fails, so out may be part filled on false.
  return r.Text(from, ProtocolKeys::kEntryKind, out.kind) && r.IntText(from, ProtocolKeys::kValue1, out.value1) &&
         r.IntText(from, ProtocolKeys::kValue2, out.value2) && r.IntText(from, ProtocolKeys::kValue3, out.value3) &&
         r.IntText(from, ProtocolKeys::kStatus, out.state);
}

}  // namespace game
