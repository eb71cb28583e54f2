/*
 * Encodes a form as it is filled: AddField stores the raw pair and appends its escaped text to
 * data_, so the two stay in step.
 */
#include "engine/net/WWWForm.h"

#include <charconv>

namespace engine {

std::string WWWForm::Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Where char is signed, a byte such as 0xC3 would be negative and the shift below would index
    // outside kHex.
    const auto byte = static_cast<unsigned char>(ch);
    const bool keep = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                      (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' ||
                      byte == '.' || byte == '*';
    if (keep) {
      out += ch;
    } else if (byte == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

void WWWForm::AddField(std::string_view name, std::string_view value) {
  fields_.emplace_back(std::string(name), std::string(value));
  // The '=' added below makes data_ non-empty after the first pair, even one with an empty name.
  if (!data_.empty()) data_ += '&';
  data_ += Escape(name);
  data_ += '=';
  data_ += Escape(value);
}

void WWWForm::AddField(std::string_view name, int32_t value) {
  // The longest value, "-2147483648", takes 11 characters, so to_chars cannot run out of room.
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  AddField(name, std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

WebHeaders WWWForm::headers() const { return {{"Content-Type", std::string(kContentType)}}; }

}  // namespace engine
