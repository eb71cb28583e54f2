/*
 * Answers a missing text itself and hands the rest to JsonCodec.
 */
#include "game/json/ReceiptJsonCodec.h"

namespace game {

JsonData ReceiptJsonCodec::Deserialize(std::optional<std::string_view> text) {
  if (!text) return JsonData();
  return JsonCodec::Deserialize(*text, kOptions);
}

}  // namespace game
