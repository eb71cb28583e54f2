#include "engine/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace engine {
namespace {

// libcrypto takes int lengths; larger inputs go through in pieces of whole
// 3-byte groups (encode) or 4-character groups (decode).
constexpr std::size_t kChunkBytes = 3 * (1u << 20);
constexpr std::size_t kChunkChars = 4 * (1u << 20);

constexpr bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  // EVP_EncodeBlock writes a NUL after each piece: it lands on the start of
  // the next piece, or on the string's own terminator.
  std::string out((bytes.size() + 2) / 3 * 4, '\0');
  std::size_t written = 0;
  for (std::size_t pos = 0; pos < bytes.size(); pos += kChunkBytes) {
    const std::size_t n = std::min(kChunkBytes, bytes.size() - pos);
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                        reinterpret_cast<const unsigned char*>(bytes.data() + pos), static_cast<int>(n));
    written += static_cast<std::size_t>(length);
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  // EVP_DecodeBlock skips white space, is loose about '=' and always returns
  // whole 3-byte groups, so the text is checked here first and the padding
  // bytes are cut off after.
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  while (padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  if (padding > 2) return std::nullopt;
  const std::size_t dataChars = text.size() - padding;
  for (std::size_t i = 0; i < dataChars; ++i) {
    if (!IsBase64Char(text[i])) return std::nullopt;
  }

  std::string out(text.size() / 4 * 3, '\0');
  std::size_t written = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += kChunkChars) {
    const std::size_t n = std::min(kChunkChars, text.size() - pos);
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                        reinterpret_cast<const unsigned char*>(text.data() + pos), static_cast<int>(n));
    if (length < 0 || static_cast<std::size_t>(length) != n / 4 * 3) return std::nullopt;
    written += static_cast<std::size_t>(length);
  }
  out.resize(written - padding);
  return out;
}

}  // namespace engine
