#pragma once
// Salting of a compressed command batch before it is Base64-encoded: random
// filler bytes are mixed into the data and their count is kept in a trailing
// byte, so the same body never posts the same bytes twice. The server reads
// the count from the last byte, drops the odd positions below twice that count
// and the last byte, and has the data back.

#include <string>
#include <string_view>

namespace game {

class BodySalter {
 public:
  // For n source bytes: c = 0 when n < 2, else a random whole number in
  // [1, min(n - 1, 64)) (1 when n is 2). The result has n + c + 1 bytes: a
  // random filler byte from 0 to 254 at positions 1, 3, ..., 2c - 1, the
  // source bytes in order at the other positions before the last, and c last.
  // Draws from the engine's global random source, never the battle's.
  static std::string Salt(std::string_view source);
};

}  // namespace game
