#pragma once
// The reader for the receipt text the purchasing package attaches to a
// purchased product. It is JsonCodec's reader with two differences: only a
// missing text is null (an empty one fails with EndOfText, as any text that
// ends where a token is expected), and every Unicode white-space character
// is skipped between tokens and ends a number or literal (receipts come from
// the platform, not from our server). Everything else, the depth limit and the
// errors included, is JsonCodec's.

#include <optional>
#include <string_view>

#include "game/json/JsonCodec.h"

namespace game {

class ReceiptJsonCodec {
 public:
  static constexpr JsonReadOptions kOptions{.emptyTextIsNull = false, .unicodeWhiteSpace = true};

  // Null for no text. Throws JsonReadError.
  static JsonData Deserialize(std::optional<std::string_view> text);
};

}  // namespace game
