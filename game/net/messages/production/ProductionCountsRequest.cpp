/*
 * Sends a value with a list of unit counts and reads the outcome through the shared ReadResult.
 */
#include "game/net/messages/production/ProductionCountsRequest.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/production/ReadResult.h"

namespace game {

ProductionCountsRequest::ProductionCountsRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ProductionCountsRequest::GetParams() {
  JsonList list;
  list.reserve(counts.size());
  // Ids become keys and counts stay JSON integers, unlike the texts CountTexts writes: 4 to 10 and
  // 9 to 2 give [{"4":10},{"9":2}].
  for (const auto& [id, count] : counts) list.push_back(*ParamWriter().Int(std::to_string(id), count).Done());
  return ParamWriter().Int(ProtocolKeys::kValue, countValue).Value(ProtocolKeys::kUnitCounts, JsonData(std::move(list))).Done();
}

bool ProductionCountsRequest::ReadReply(const JsonData* payload) { return ReadResult(payload, result); }

}  // namespace game
