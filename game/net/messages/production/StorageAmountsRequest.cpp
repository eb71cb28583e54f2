/*
 * Reads four optional amounts and then an optional list of unit counts from one reply object.
 * Fields are written as the read goes on, so a false return can leave some of them already
 * changed.
 */
#include "game/net/messages/production/StorageAmountsRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

StorageAmountsRequest::StorageAmountsRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool StorageAmountsRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The chain stops at the first amount that cannot be read; the ones before it are already
  // stored.
  if (!(r.IntText(*p, ProtocolKeys::kWallet1, amount1, KeyUse::Optional) &&
        r.IntText(*p, ProtocolKeys::kWallet2, amount2, KeyUse::Optional) &&
        r.IntText(*p, ProtocolKeys::kWallet3, amount3, KeyUse::Optional) &&
        r.IntText(*p, ProtocolKeys::kPremium, premium, KeyUse::Optional))) {
    return false;
  }
  // Cleared only once the amounts are read, so a bad amount leaves the counts of an earlier reply
  // in place.
  unitCounts.clear();
  const JsonList* list = nullptr;
  if (!r.List(*p, ProtocolKeys::kList, list, KeyUse::Optional)) return false;
  // A reply without the list is a success with no unit counts.
  if (list == nullptr) return true;
  for (const JsonData& element : *list) {
    const JsonObject* object = element.If<JsonObject>();
    if (object == nullptr) continue;
    UnitCountRecord entry;
    if (!(r.Int(*object, ProtocolKeys::kUnitId, entry.unitId, KeyUse::Optional) &&
          r.Int(*object, ProtocolKeys::kUnitCount, entry.count, KeyUse::Optional))) {
      return false;
    }
    unitCounts.push_back(entry);
  }
  return true;
}

}  // namespace game
