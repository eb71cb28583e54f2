#pragma once
// The cipher of the table files: XTEA (32 cycles, the published delta and
// key schedule) over 8-byte blocks, each block two little-endian 32-bit
// words. The key is DataFileKeys::kTableKey unless a key is passed.
//
// Decrypt keeps the length of its input: a last block shorter than 8 bytes is
// read as if padded with zero bytes, deciphered whole, and only the bytes that
// fit are written. Encrypt pads its input with zero bytes to a whole number
// of blocks, at least one: 0 bytes give 8, 8 give 8, 9 give 16.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace game {

class TableCipher {
 public:
  using Key = std::array<uint32_t, 4>;
  using Block = std::pair<uint32_t, uint32_t>;

  static const Key& key();

  static std::string Decrypt(std::string_view bytes);
  static std::string Decrypt(std::string_view bytes, const Key& key);
  static std::string Encrypt(std::string_view bytes);
  static std::string Encrypt(std::string_view bytes, const Key& key);

  static Block DecipherBlock(uint32_t v0, uint32_t v1, const Key& key);
  static Block EncipherBlock(uint32_t v0, uint32_t v1, const Key& key);

  // Little-endian word at a byte position; bytes past the end read as 0.
  static uint32_t ReadWord(std::string_view bytes, size_t position);
  // Writes the word lowest byte first, dropping bytes past the end.
  static void WriteWord(uint32_t word, std::string& bytes, size_t position);
};

}  // namespace game
