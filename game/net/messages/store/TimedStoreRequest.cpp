/*
 * Reads the timed store's state, its remaining time and values, and a list of number pairs. The
 * single values are read first and the pairs last, so a failure among the pairs leaves the new
 * single values in place.
 */
#include "game/net/messages/store/TimedStoreRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

}  // namespace

TimedStoreRequest::TimedStoreRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool TimedStoreRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Seeded from the current flags, so that a key missing from the reply leaves its flag as it was.
  int32_t flag1 = listFlag1 ? 1 : 0;
  int32_t flag2 = listFlag2 ? 1 : 0;
  if (!(r.Int(*p, ProtocolKeys::kState, listState, kOptional) &&
        r.Int(*p, ProtocolKeys::kSecondsLeft, secondsLeft, kOptional) &&
        r.Int(*p, ProtocolKeys::kValue1, listValue1, kOptional) &&
        r.Int(*p, ProtocolKeys::kValue2, listValue2, kOptional) &&
        r.Int(*p, ProtocolKeys::kValue3, listValue3, kOptional) &&
        r.TextForm(*p, ProtocolKeys::kStoreText, listText, kOptional) &&
        r.Int(*p, ProtocolKeys::kStoreFlag1, flag1, kOptional) &&
        r.Int(*p, ProtocolKeys::kStoreFlag2, flag2, kOptional))) {
    return false;
  }
  // Set after the whole chain has succeeded, so a failed read leaves both flags unchanged. A value
  // of 2 gives true, 0 or -1 false.
  listFlag1 = flag1 > 0;
  listFlag2 = flag2 > 0;
  const JsonData* pairs = p->find(ProtocolKeys::kPairs);
  // Without the key the pairs of an earlier reply stay.
  if (pairs == nullptr) return true;
  const JsonList* list = pairs->If<JsonList>();
  if (list == nullptr) {
    r.Fail(ProtocolKeys::kPairs, "not a list");
    return false;
  }
  // Cleared once the value is known to be a list; an empty list therefore empties the pairs.
  entryPairs.clear();
  return r.ForEachObject(*list, ProtocolKeys::kPairs, [&](const JsonObject& e) {
    // Starts at zero, so an object with just the second number 5 gives the pair 0, 5.
    std::array<int32_t, 2> pair{};
    if (!(r.Int(e, ProtocolKeys::kFirst, pair[0], kOptional) && r.Int(e, ProtocolKeys::kSecond, pair[1], kOptional))) {
      return false;
    }
    entryPairs.push_back(pair);
    return true;
  });
}

}  // namespace game
