#pragma once
// The graphics quality level and the texture size limit. Headless they change
// no picture; the game sets and reads them back.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  // The level is an index into names(), kept within it.
  static int32_t GetQualityLevel();
  static void SetQualityLevel(int32_t level, bool applyExpensiveChanges = true);
  // 0 full size, 1 half, 2 quarter...
  static int32_t masterTextureLimit() { return masterTextureLimit_; }
  static void SetMasterTextureLimit(int32_t limit) { masterTextureLimit_ = limit; }
  // Default: Fastest, Fast, Simple, Good, Beautiful, Fantastic; level 3.
  static const std::vector<std::string>& names();
  // An empty list is refused; the level is brought back within the new list.
  static void SetNames(std::vector<std::string> names);

  static void ResetToStart();

 private:
  // Apart from the level and names: every battle unit reads it each tick.
  static inline int32_t masterTextureLimit_ = 0;
};

}  // namespace engine
