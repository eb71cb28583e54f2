/*
 * Writes one building's queue as parameters and offers the conversion from milliseconds to the
 * 32-bit seconds they carry. GetParams sends queueSeconds as it stands, so the caller converts
 * before setting it.
 */
#include "game/net/messages/production/UnitProductionRequest.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/production/CountTexts.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

UnitProductionRequest::UnitProductionRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

int32_t UnitProductionRequest::QueueSecondsOf(int64_t queueMillis) {
  const int64_t seconds = queueMillis / 1000;
  // Clamped before narrowing, so 5000000000000 ms, or 5000000000 s, gives 2147483647 and not a
  // wrapped value.
  return static_cast<int32_t>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX));
}

std::optional<JsonData> UnitProductionRequest::GetParams() {
  JsonList list;
  // Done returns an optional, and the list needs the value inside it, hence the dereference.
  list.push_back(*ParamWriter()
                      .Int(ProtocolKeys::kBuildingId, buildingId)
                      .Int(ProtocolKeys::kExtraValue, extraValue2)
                      .Int(ProtocolKeys::kQueueSeconds, queueSeconds)
                      .Value(ProtocolKeys::kUnitCounts, CountTexts(unitCounts))
                      .Done());
  return JsonData(std::move(list));
}

}  // namespace game
