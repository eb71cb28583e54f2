/*
 * Enciphers and deciphers byte strings with XTEA, one independent 8-byte block at a time. The
 * public Encrypt and Decrypt overloads all go through Transform, which expands the key once, runs
 * groups of eight blocks through Lanes and hands what is left to EncipherBlock or DecipherBlock.
 * Both paths must compute the same rounds, because only a block's position and the input length
 * decide which one it takes.
 */
#include "game/data/TableCipher.h"

#include <array>

#include "game/data/DataFileKeys.h"

namespace game {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr int kCycles = 32;

// The round keys of one direction: sum + k[...] for each of the 64 half
// rounds, the same for every block.
struct Schedule {
  std::array<uint32_t, 2 * kCycles> keys;
};

// The sum wraps modulo 2^32. Each even entry uses the sum before the delta is added and each odd
// entry the sum after it, so one list serves both directions: enciphering walks it forwards,
// deciphering backwards.
Schedule MakeSchedule(const TableCipher::Key& key) {
  Schedule schedule{};
  uint32_t sum = 0;
  for (int i = 0; i < kCycles; ++i) {
    schedule.keys[2 * i] = sum + key[sum & 3];
    sum += kDelta;
    schedule.keys[2 * i + 1] = sum + key[(sum >> 11) & 3];
  }
  return schedule;
}

// Blocks are independent (no chaining), so whole blocks go through in groups
// that the compiler can keep in flight together.
constexpr size_t kLanes = 8;

template <bool Encipher>
void Lanes(uint32_t (&v0)[kLanes], uint32_t (&v1)[kLanes], const Schedule& s) {
  if constexpr (Encipher) {
    for (int i = 0; i < kCycles; ++i) {
      const uint32_t k0 = s.keys[2 * i];
      const uint32_t k1 = s.keys[2 * i + 1];
      for (size_t l = 0; l < kLanes; ++l) v0[l] += (((v1[l] << 4) ^ (v1[l] >> 5)) + v1[l]) ^ k0;
      for (size_t l = 0; l < kLanes; ++l) v1[l] += (((v0[l] << 4) ^ (v0[l] >> 5)) + v0[l]) ^ k1;
    }
  } else {
    // Undoes the half rounds last to first: v1 was changed last, so it is restored first, while v0
    // still holds the value that went into it.
    for (int i = kCycles - 1; i >= 0; --i) {
      const uint32_t k0 = s.keys[2 * i];
      const uint32_t k1 = s.keys[2 * i + 1];
      for (size_t l = 0; l < kLanes; ++l) v1[l] -= (((v0[l] << 4) ^ (v0[l] >> 5)) + v0[l]) ^ k1;
      for (size_t l = 0; l < kLanes; ++l) v0[l] -= (((v1[l] << 4) ^ (v1[l] >> 5)) + v1[l]) ^ k0;
    }
  }
}

uint32_t LoadLe(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  // The bytes are taken as unsigned, since a negative char would sign-extend and set the upper
  // bits of the word.
  return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
         static_cast<uint32_t>(b[3]) << 24;
}

void StoreLe(uint32_t word, char* p) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((word >> (8 * i)) & 0xFF);
}

template <bool Encipher>
std::string Transform(std::string_view bytes, const TableCipher::Key& key) {
  // Encrypt rounds up to whole blocks (an empty input still gives one);
  // decrypt keeps the length it was given.
  const size_t length = Encipher ? ((bytes.empty() ? 0 : (bytes.size() - 1) / 8) + 1) * 8 : bytes.size();
  std::string out(length, '\0');
  const Schedule schedule = MakeSchedule(key);
  size_t p = 0;
  // Bounded by the input size, not by length, because LoadLe checks nothing and would read past
  // the end of a padded last block.
  for (; p + 8 * kLanes <= bytes.size(); p += 8 * kLanes) {
    uint32_t v0[kLanes];
    uint32_t v1[kLanes];
    for (size_t l = 0; l < kLanes; ++l) {
      v0[l] = LoadLe(bytes.data() + p + 8 * l);
      v1[l] = LoadLe(bytes.data() + p + 8 * l + 4);
    }
    Lanes<Encipher>(v0, v1, schedule);
    for (size_t l = 0; l < kLanes; ++l) {
      StoreLe(v0[l], out.data() + p + 8 * l);
      StoreLe(v1[l], out.data() + p + 8 * l + 4);
    }
  }
  // The rest one block at a time, a short last block zero-padded.
  for (; p < length; p += 8) {
    // For 100 bytes the group loop covers 0 to 63 and this one starts at 64; its last block, at
    // 96, has 4 real bytes and 4 zeros. Encrypt then returns 104 bytes, Decrypt 100.
    const uint32_t v0 = TableCipher::ReadWord(bytes, p);
    const uint32_t v1 = TableCipher::ReadWord(bytes, p + 4);
    const auto [w0, w1] = Encipher ? TableCipher::EncipherBlock(v0, v1, key) : TableCipher::DecipherBlock(v0, v1, key);
    TableCipher::WriteWord(w0, out, p);
    TableCipher::WriteWord(w1, out, p + 4);
  }
  return out;
}

}  // namespace

const TableCipher::Key& TableCipher::key() {
  static const Key k = DataFileKeys::kTableKey;
  return k;
}

std::string TableCipher::Decrypt(std::string_view bytes) { return Transform<false>(bytes, key()); }
std::string TableCipher::Decrypt(std::string_view bytes, const Key& k) { return Transform<false>(bytes, k); }
std::string TableCipher::Encrypt(std::string_view bytes) { return Transform<true>(bytes, key()); }
std::string TableCipher::Encrypt(std::string_view bytes, const Key& k) { return Transform<true>(bytes, k); }

TableCipher::Block TableCipher::EncipherBlock(uint32_t v0, uint32_t v1, const Key& k) {
  uint32_t sum = 0;
  for (int i = 0; i < kCycles; ++i) {
    v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + k[sum & 3]);
    sum += kDelta;
    v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + k[(sum >> 11) & 3]);
  }
  return {v0, v1};
}

TableCipher::Block TableCipher::DecipherBlock(uint32_t v0, uint32_t v1, const Key& k) {
  // The sum enciphering ends with, 0xC6EF3720 after wrapping; 32 subtractions bring it back to 0.
  uint32_t sum = kDelta * static_cast<uint32_t>(kCycles);
  for (int i = 0; i < kCycles; ++i) {
    v1 -= (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + k[(sum >> 11) & 3]);
    sum -= kDelta;
    v0 -= (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + k[sum & 3]);
  }
  return {v0, v1};
}

uint32_t TableCipher::ReadWord(std::string_view bytes, size_t position) {
  uint32_t word = 0;
  for (size_t i = 0; i < 4; ++i) {
    // With 5 input bytes, position 4 yields just byte 4 in the lowest place.
    if (position + i >= bytes.size()) break;
    word |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[position + i])) << (8 * i);
  }
  return word;
}

void TableCipher::WriteWord(uint32_t word, std::string& bytes, size_t position) {
  for (size_t i = 0; i < 4; ++i) {
    // Reached only for the short last block of Decrypt, as Encrypt's output is whole blocks.
    if (position + i >= bytes.size()) return;
    bytes[position + i] = static_cast<char>((word >> (8 * i)) & 0xFF);
  }
}

}  // namespace game
