#pragma once
// Base64 for byte buffers (the identity signature and its salt travel as
// Base64 text): the standard alphabet with '=' padding, over the engine's
// codec, plus prefix tests.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class NSDataAdditions {
 public:
  using Data = std::vector<uint8_t>;

  // Decodes padded Base64; line breaks (CR, LF) are skipped, so text from
  // base64EncodingWithLineLength reads back. Any other fault gives none.
  static std::optional<Data> dataWithBase64EncodedString(std::string_view text);
  static std::optional<Data> initWithBase64EncodedString(std::string_view text);
  // Without line breaks.
  static std::string base64Encoding(const Data& data);
  // A line length above 0 breaks the text with '\n' after each group of four
  // characters that fills a line; nothing follows the last group.
  static std::string base64EncodingWithLineLength(const Data& data, int32_t lineLength);
  // True only for a non-empty prefix no longer than the data that begins it.
  static bool hasPrefix(const Data& data, const Data& prefix);
  static bool hasPrefixBytes(const Data& data, const void* bytes, size_t length);
};

}  // namespace game
