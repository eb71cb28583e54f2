#include "game/platform/native/NSDataAdditions.h"

#include <cstring>

#include "engine/crypto/Base64.h"

namespace game {

std::optional<NSDataAdditions::Data> NSDataAdditions::dataWithBase64EncodedString(std::string_view text) {
  return initWithBase64EncodedString(text);
}

std::optional<NSDataAdditions::Data> NSDataAdditions::initWithBase64EncodedString(std::string_view text) {
  std::string joined;
  joined.reserve(text.size());
  for (char c : text) {
    if (c != '\r' && c != '\n') joined.push_back(c);
  }
  const std::optional<std::string> bytes = engine::Base64Decode(joined);
  if (!bytes) return std::nullopt;
  return Data(bytes->begin(), bytes->end());
}

std::string NSDataAdditions::base64Encoding(const Data& data) {
  return engine::Base64Encode(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

std::string NSDataAdditions::base64EncodingWithLineLength(const Data& data, int32_t lineLength) {
  const std::string text = base64Encoding(data);
  if (lineLength <= 0) return text;
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  int32_t onLine = 0;
  for (size_t at = 0; at < text.size(); at += 4) {
    out.append(text, at, 4);
    onLine += 4;
    if (onLine >= lineLength && at + 4 < text.size()) {
      out.push_back('\n');
      onLine = 0;
    }
  }
  return out;
}

bool NSDataAdditions::hasPrefix(const Data& data, const Data& prefix) {
  return hasPrefixBytes(data, prefix.data(), prefix.size());
}

bool NSDataAdditions::hasPrefixBytes(const Data& data, const void* bytes, size_t length) {
  if (bytes == nullptr || length == 0 || length > data.size()) return false;
  return std::memcmp(data.data(), bytes, length) == 0;
}

}  // namespace game
