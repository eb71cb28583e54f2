#pragma once
// The actions of the tutorial steps, by (step, position within the step).

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

// Column 1 of an action row: what kind of step the row belongs to.
enum class TutorialStepKind : int32_t {
  // The guided scene that focused a building ends by selecting it.
  SelectsBuilding = 1,
  // The step waits for a player action (its gates apply).
  AwaitsAction = 2,
};

// Column 15 of a step's first row: how the HUD points at the step (1 for a
// step without rows).
enum class TutorialPointerMode : int32_t {
  Arrow = 1,     // the bubble's arrow and the new-step marker
  NoteStep = 3,  // the HUD notes the step at once, without bubble or arrow
};

// Column 17 of a step's first row: what else the step does when it is reached
// (1 for a step without rows).
enum class GuideRewardKind : int32_t {
  // Entering the step records a design event; the guide panel shows the next step's reward.
  ShowStepReward = 2,
  // The step starts only while unit production is closed; the guide panel claims its reward.
  ClaimCurrentReward = 3,
};

struct TutorialActionRow {
  int32_t step = 0;
  TutorialStepKind column1{};
  int32_t column2 = 0;
  int32_t position = 0;   // within the step
  int32_t flagValue = 0;  // non-zero: flagged
  std::string firstText;
  std::string secondText;
  int32_t column7 = 0;
  int32_t column8 = 0;
  int32_t column9 = 0;
  int32_t column10 = 0;
  // Column 11: one or two integers separated by ','.
  int32_t pairFirst = 0;
  int32_t pairSecond = 0;
  bool flag12 = false;  // the cell 1
  std::string iconName;
  std::string column14;
  TutorialPointerMode pointerMode{};  // column 15
  std::string column16;
  GuideRewardKind actionKind{};

  bool HasFirstText() const { return firstText != ResourceNames::kPlaceholderText; }
  bool HasSecondText() const { return secondText != ResourceNames::kPlaceholderText; }
  bool IsFlagged() const { return flagValue != 0; }

  TablePairKey key() const { return {step, position}; }
  static std::span<const TableColumn<TutorialActionRow>> Columns();
};

class TutorialActionTable : public KeyedTable<TutorialActionRow, &TutorialActionRow::key> {
 public:
  TutorialActionTable();
  ~TutorialActionTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<TutorialActionRow, &TutorialActionRow::key>;

}  // namespace game
