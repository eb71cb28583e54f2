#pragma once
// The timed entry the player owns through the owned entry list: one of
// seven kinds with a grade (level) from 0 to 10. So far the operations that
// need no data table: grade texts and colours, the level-up rule, the kind
// and level text and which stat types an entry serves.

#include <array>
#include <cstdint>
#include <string>

#include "game/models/TimedEntry.h"

namespace game {

class GradedTimedEntry : public TimedEntry {
 public:
  static constexpr int32_t kMaxLevel = 10;
  static constexpr int32_t kKindCount = 7;
  // Red, green, blue (0..255) of levels 0 to 10.
  static constexpr std::array<std::array<int32_t, 3>, 11> GradeColours = {{{200, 200, 200},
                                                                          {255, 255, 255},
                                                                          {120, 220, 120},
                                                                          {80, 200, 80},
                                                                          {90, 160, 255},
                                                                          {60, 120, 255},
                                                                          {190, 110, 255},
                                                                          {160, 70, 240},
                                                                          {255, 190, 60},
                                                                          {255, 150, 30},
                                                                          {255, 80, 60}}};
  static constexpr std::array<const char*, kKindCount> kKindTexts = {"A", "B", "C", "D", "E", "F", "G"};
  static constexpr std::array<const char*, kMaxLevel> kGradeTexts = {"I",  "II",  "III", "IV", "V",
                                                                     "VI", "VII", "VIII", "IX", "X"};

  GradedTimedEntry(int32_t id, int32_t level, int32_t value, int32_t kind)
      : TimedEntry(id, 1), level(level), value(value), kind(kind) {}

  int32_t GetLevel() const override { return level; }
  int32_t GetKind() const override { return kind; }
  // The colour of the level's row (a level outside 0..10 is clamped first).
  engine::Color GetColour() const override { return GetGradeColour(); }
  engine::Color GetGradeColour() const;
  // Levels 1 to 10: their grade text; otherwise empty.
  std::string GetGradeText() const;
  // Kinds 1 to 7: the kind's text followed by the level; otherwise empty.
  std::string GetKindLevelText() const;
  bool CanLevelUp() const { return level + 1 <= kMaxLevel; }
  void LevelUp() { ++level; }
  // Whether the entry serves a stat type: 1, 2 and 3 by kinds t and 5, 4 and
  // 6 by their own kind.
  bool ServesType(int32_t type) const;

  int32_t level = 0;
  int32_t value = 0;
  int32_t kind = 1;
};

}  // namespace game
