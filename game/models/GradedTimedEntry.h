#pragma once
// The timed entry the player owns through the owned entry list: one of
// seven kinds with a grade (level) from 0 to 10. Its texts and values come
// from the preset value row of its level and the preset text row of its
// kind; the grade texts, colours and the level-up rule are the class's own.
// It is the kind-1 slot entry: its first value is the level, its second the
// stored value, its third the kind (stat type).

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/models/TimedEntry.h"

namespace game {

struct PresetTextRow;
struct PresetValueRow;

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
  // Around the increase in the level-up text, and between the two names.
  static constexpr const char* kLevelUpOpening = " (+";
  static constexpr const char* kLevelUpClosing = ")";
  static constexpr const char* kNameSeparator = " ";

  GradedTimedEntry(int32_t id, int32_t level, int32_t value, int32_t kind)
      : TimedEntry(id, 1) {
    SetValues(level, value, kind);
  }

  int32_t GetLevel() const override { return value1; }
  int32_t GetKind() const override { return value3; }
  // As a slot entry: the refund is the entry's number, the bonus its value
  // for the stat kind, the upgrade cost the next level's step, and an
  // upgrade raises the level while it can.
  int32_t GetRefund() const override { return GetNumber(); }
  float GetStatBonus(StatKind statKind) const override { return GetValueForType(statKind); }
  int32_t GetUpgradeCost() const override { return GetNextLevelStep(); }
  bool CanUpgrade() const override { return CanLevelUp(); }
  bool Upgrade() override;
  std::string GetUpgradeText() const override { return GetLevelUpText(); }
  float GetSortKey() const override { return GetLevelValue(); }
  std::string GetName() const override;
  std::string GetText() const override { return GetDescription(); }
  int32_t GetNumber() const override;
  // The kind row's group; 1 without one.
  int32_t GetGroup() const override;

  // The kind's format text filled with the level's value; empty without either row.
  std::string GetDescription() const;
  // The kind's format text filled with the level's value and the increase to
  // the next level; empty without any of the three rows.
  std::string GetLevelUpText() const;
  float GetLevelValue() const;
  int32_t GetLevelExtra() const;
  // The next level's second integer less this level's; 0 without either row.
  int32_t GetNextLevelStep() const;
  // The level value for a stat type the entry serves, else 0.
  float GetValueForType(StatKind type) const { return ServesType(type) ? GetSortKey() : 0.0f; }
  // The colour of the level's row (a level outside 0..10 is clamped first).
  engine::Color GetColour() const override { return GetGradeColour(); }
  engine::Color GetGradeColour() const;
  // Levels 1 to 10: their grade text; otherwise empty.
  std::string GetGradeText() const;
  // Kinds 1 to 7: the kind's text followed by the level; otherwise empty.
  std::string GetKindLevelText() const;
  bool CanLevelUp() const { return value1 + 1 <= kMaxLevel; }
  void LevelUp() { ++value1; }
  // Whether the entry serves a stat kind: the first three by their own kind
  // and by FirstThree, move speed and attack by their own.
  bool ServesType(StatKind type) const;

 private:
  // Rows of the level clamped to 0..10 (plus `ahead`) and of the kind.
  std::shared_ptr<const PresetValueRow> LevelRow(int32_t ahead = 0) const;
  std::shared_ptr<const PresetTextRow> KindRow() const;
};

}  // namespace game
