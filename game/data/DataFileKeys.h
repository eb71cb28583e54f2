#pragma once
// The keys the static data files are made with: the table cipher's key, the
// constants of the table content hash (whose values the hash manifest lists)
// and those of the built-in resource check. The packing tool (tools/tablepack)
// and the client both read them from here, so the data a build packs and the
// client it builds always agree. Changing a value means repacking the data.
//
// These obscure the files and catch damaged or swapped ones; they protect
// nothing from someone holding the client, which carries all of them.

#include <array>
#include <cstdint>

namespace game {

struct DataFileKeys {
  // XTEA key of every table file, four 32-bit words.
  static constexpr std::array<uint32_t, 4> kTableKey = {0x7A1C3E95u, 0x2F8B64D0u, 0xC4591A37u, 0x0E6DB2F8u};

  // Content hash of an enciphered table file: start value (low half of the
  // 64-bit state) and the four shift amounts.
  static constexpr uint32_t kContentHashStart = 0x2D4F6A83u;
  static constexpr int kContentHashShift1 = 3;   // even bytes, right
  static constexpr int kContentHashShift2 = 7;   // even bytes, left
  static constexpr int kContentHashShift3 = 11;  // odd bytes, left
  static constexpr int kContentHashShift4 = 5;   // odd bytes, right

  // Hash of a built-in resource: h = (h * multiplier) ^ byte from this start.
  static constexpr uint64_t kResourceCheckStart = 0xCBF29CE484222325ull;
  static constexpr uint32_t kResourceCheckMultiplier = 0x01000193u;
};

}  // namespace game
