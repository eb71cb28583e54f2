#pragma once
// An entry of the board's two lists; entries of the second list carry two
// further texts.

#include <cstdint>
#include <string>

namespace game {

struct BoardListEntry {
  int32_t kind = 0;
  int32_t entryId = 0;
  int32_t amount = 0;
  std::string textA;
  std::string textB;
  std::string textC;
  std::string textD;
  int32_t value = 0;
  bool fromSecondList = false;
};

}  // namespace game
