/*
 * Reads the store's time window and its percentages, and hands the percentages on as floats.
 * ReadReply fills percents as doubles, and SalePercents narrows them on request, so it should be
 * called after a reply was read.
 */
#include "game/net/messages/store/StoreTimersRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "engine/text/NumberText.h"

#include <algorithm>
#include <limits>

namespace game {

bool StoreTimersRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  if (!(r.LongText(*p, ProtocolKeys::kStart, startTime, KeyUse::Optional) &&
        r.LongText(*p, ProtocolKeys::kEndTime, endTime, KeyUse::Optional))) {
    return false;
  }
  for (size_t i = 0; i < percents.size(); ++i) {
    std::optional<std::string> text;
    if (!r.Text(*p, ProtocolKeys::kStorePercents[i], text, KeyUse::Optional)) return false;
    // A missing percentage leaves its slot alone and does not end the loop.
    if (!text) continue;
    double fraction = 0.0;
    if (!engine::TryParseDouble(*text, fraction)) {
      r.Fail(ProtocolKeys::kStorePercents[i], "not a decimal number");
      return false;
    }
    // "0.25" is stored as 25. Slots filled before a bad text keep their new values.
    percents[i] = fraction * 100.0;
  }
  return true;
}

std::array<float, 9> StoreTimersRequest::SalePercents() const {
  constexpr double kLargest = std::numeric_limits<float>::max();
  std::array<float, 9> values{};
  // Clamping comes before the cast because converting a double outside a float's range is
  // undefined: 1e300 becomes the largest float.
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(std::clamp(percents[i], -kLargest, kLargest));
  return values;
}

}  // namespace game
