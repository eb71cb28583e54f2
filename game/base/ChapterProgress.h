#pragma once
// The campaign's progress records: one per chapter, holding one per stage
// under its stage number. The campaign progress model builds them from the
// chapter rows.

#include <cstdint>
#include <map>

namespace game {

struct StageProgress {
  bool flag = true;
  int32_t value1 = -1;
  int32_t value2 = 0;
  int32_t value3 = 0;
  int32_t value4 = 0;
};

struct ChapterProgress {
  bool flag = true;
  int32_t value = 0;
  std::map<int32_t, StageProgress> stages;
};

}  // namespace game
