/*
 * Decodes one code point per call: ASCII bytes directly, longer sequences through the decoder, so
 * C3 A9 gives 0xE9 and advances two bytes.
 */
#include "game/core/XmlCharSource.h"

#include "engine/text/Utf16.h"

namespace game {

int32_t XmlTextSource::Read() {
  if (position_ >= text_.size()) return -1;
  const auto byte = static_cast<unsigned char>(text_[position_]);
  if (byte < 0x80) {
    ++position_;
    return byte;
  }
  const engine::Utf8Char c = engine::DecodeUtf8(text_, position_);
  position_ += c.length;
  return static_cast<int32_t>(c.codePoint);
}

}  // namespace game
