#pragma once
// A clan squad as the server lists it: its id text, a first number (0: no
// squad) and six values.

#include <array>
#include <cstdint>
#include <string>

namespace game {

struct Squad {
  std::string idText;
  int32_t firstNumber = 0;
  std::array<int32_t, 6> values{};
};

}  // namespace game
