#pragma once
// Where the tutorial stands: its current step and state. The tutorial
// (TutorialManager, in the client) keeps them here and is their only writer;
// the log's tutorial entries and the kit's windows read them below it.

#include <cstdint>

namespace game {

struct TutorialProgress {
  static inline int32_t step = 0;
  static inline int32_t state = 0;
};

}  // namespace game
