#include "game/core/CultureTextOrder.h"

#include <array>
#include <utility>

#include "engine/text/Utf16.h"

namespace game {
namespace {

// The list of step 1 of the order, after the control characters and
// before the digits.
constexpr std::string_view kSpaceAndSymbols = "\t\n\v\f\r _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";

struct Weights {
  std::array<uint16_t, 128> place{};  // step 1
  std::array<uint8_t, 128> upper{};   // step 2: 1 for an upper-case letter
};

constexpr Weights MakeWeights() {
  Weights w;
  uint16_t next = 0;
  for (int c = 0; c < 128; ++c) {
    if (kSpaceAndSymbols.find(static_cast<char>(c)) == std::string_view::npos && !(c >= '0' && c <= '9') &&
        !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z')) {
      w.place[static_cast<size_t>(c)] = next++;
    }
  }
  for (char c : kSpaceAndSymbols) w.place[static_cast<unsigned char>(c)] = next++;
  for (int c = '0'; c <= '9'; ++c) w.place[static_cast<size_t>(c)] = next++;
  for (int c = 'a'; c <= 'z'; ++c) {
    w.place[static_cast<size_t>(c)] = next;
    w.place[static_cast<size_t>(c - 'a' + 'A')] = next++;
    w.upper[static_cast<size_t>(c - 'a' + 'A')] = 1;
  }
  return w;
}
constexpr Weights kWeights = MakeWeights();

// Place and case of the character at `pos`, which then moves past it.
std::pair<uint32_t, uint8_t> NextWeight(std::string_view text, size_t& pos) {
  const auto c = static_cast<unsigned char>(text[pos]);
  if (c < 0x80) {
    ++pos;
    return {kWeights.place[c], kWeights.upper[c]};
  }
  const engine::Utf8Char ch = engine::DecodeUtf8(text, pos);
  pos += ch.length;
  return {128 + static_cast<uint32_t>(ch.codePoint), 0};
}

}  // namespace

int32_t CultureTextOrder::Compare(std::string_view a, std::string_view b) {
  // Steps 1 and 2 in one walk: the first case difference is kept for a tie.
  int32_t caseOrder = 0;
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const auto [placeA, upperA] = NextWeight(a, i);
    const auto [placeB, upperB] = NextWeight(b, j);
    if (placeA != placeB) return placeA < placeB ? -1 : 1;
    if (caseOrder == 0 && upperA != upperB) caseOrder = upperA < upperB ? -1 : 1;
  }
  if (i < a.size() || j < b.size()) return j < b.size() ? -1 : 1;
  if (caseOrder != 0) return caseOrder;
  return a < b ? -1 : (b < a ? 1 : 0);
}


}  // namespace game
