/*
 * Works out an owned entry's texts, numbers and colour from its level and kind. Most answers look
 * up the level's row, the kind's row or both on each call and keep nothing, so a raised level
 * shows in the next answer. A missing row gives an empty text or 0, or 1 for the group. Grade
 * texts and colours come from the class's own constants and work without the tables. Upgrade is
 * the one method here that changes the entry.
 */
#include "game/models/GradedTimedEntry.h"

#include <algorithm>

#include "engine/text/NumberText.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/PresetTextRow.h"
#include "game/data/rows/PresetValueRow.h"
#include "game/models/StatKind.h"

namespace game {

std::shared_ptr<const PresetValueRow> GradedTimedEntry::LevelRow(int32_t ahead) const {
  // Clamping comes before `ahead` is added, so level 10 asks for row 11. Clamping the sum would
  // make the top level its own next level.
  return GameDataRegistry::Instance().GetPresetValueRow(std::clamp(value1, 0, kMaxLevel) + ahead);
}

std::shared_ptr<const PresetTextRow> GradedTimedEntry::KindRow() const {
  return GameDataRegistry::Instance().GetPresetTextRow(value3);
}

std::string GradedTimedEntry::GetDescription() const {
  const auto levelRow = LevelRow();
  const auto kindRow = KindRow();
  if (!levelRow || !kindRow) return {};
  const std::string& format = LocalizedStringTable::Instance().GetTextByKey(kindRow->formatKey);
  return SafeFormat::Format(format, engine::FloatToString(levelRow->value));
}

std::string GradedTimedEntry::GetLevelUpText() const {
  const auto levelRow = LevelRow();
  const auto nextRow = LevelRow(1);
  const auto kindRow = KindRow();
  if (!levelRow || !nextRow || !kindRow) return {};
  const std::string& format = LocalizedStringTable::Instance().GetTextByKey(kindRow->formatKey);
  // Both numbers go in as one argument, so the description's format serves here too: 4.5 now and 6
  // next give "4.5 (+1.5)".
  const std::string text = engine::FloatToString(levelRow->value) + kLevelUpOpening +
                           engine::FloatToString(nextRow->value - levelRow->value) + kLevelUpClosing;
  return SafeFormat::Format(format, text);
}

std::string GradedTimedEntry::GetName() const {
  const auto levelRow = LevelRow();
  const auto kindRow = KindRow();
  if (!levelRow || !kindRow) return {};
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  const std::string& levelName = texts.GetTextByKey(levelRow->nameKey);
  const std::string& kindName = texts.GetTextByKey(kindRow->nameKey);
  const int32_t language = texts.loadedLanguage();
  // Language 5 joins the names without a space, and languages 1 to 4 put the kind first.
  if (language == 5) return levelName + kindName;
  if (language >= 1 && language <= 4) return kindName + kNameSeparator + levelName;
  return levelName + kNameSeparator + kindName;
}

// Both rows are needed: one row's number alone is not returned. A level row with 30 and a kind row
// with 7 give 37.
int32_t GradedTimedEntry::GetNumber() const {
  const auto levelRow = LevelRow();
  const auto kindRow = KindRow();
  if (!levelRow || !kindRow) return 0;
  // Table values; the sum wraps as the original's did rather than overflow.
  return static_cast<int32_t>(static_cast<uint32_t>(levelRow->firstInt) + static_cast<uint32_t>(kindRow->firstInt));
}

int32_t GradedTimedEntry::GetGroup() const {
  const auto kindRow = KindRow();
  return kindRow ? kindRow->group : 1;
}

float GradedTimedEntry::GetLevelValue() const {
  const auto levelRow = LevelRow();
  return levelRow ? levelRow->value : 0.0f;
}

int32_t GradedTimedEntry::GetLevelExtra() const {
  const auto levelRow = LevelRow();
  return levelRow ? levelRow->thirdInt : 0;
}

// The top level gives 0 because it has no next row. That is not a free upgrade: CanUpgrade is what
// refuses it.
int32_t GradedTimedEntry::GetNextLevelStep() const {
  const auto levelRow = LevelRow();
  const auto nextRow = LevelRow(1);
  if (!levelRow || !nextRow) return 0;
  // Unsigned arithmetic avoids signed overflow, and a next value below this one still comes out
  // negative.
  return static_cast<int32_t>(static_cast<uint32_t>(nextRow->secondInt) - static_cast<uint32_t>(levelRow->secondInt));
}

engine::Color GradedTimedEntry::GetGradeColour() const {
  // The clamp keeps the index inside the eleven colour rows.
  const auto& row = GradeColours[static_cast<size_t>(std::clamp(value1, 0, kMaxLevel))];
  return engine::Color(static_cast<float>(row[0]) / 255.0f, static_cast<float>(row[1]) / 255.0f,
                       static_cast<float>(row[2]) / 255.0f, 1.0f);
}

std::string GradedTimedEntry::GetGradeText() const {
  // Unlike the colour, the text is not clamped: level 0 and levels above 10 have none. Level 4
  // reads index 3, "IV".
  if (value1 < 1 || value1 > kMaxLevel) return {};
  return kGradeTexts[static_cast<size_t>(value1 - 1)];
}

std::string GradedTimedEntry::GetKindLevelText() const {
  if (value3 < 1 || value3 > kKindCount) return {};
  // Kind 2 at level 3 gives "B3".
  return std::string(kKindTexts[static_cast<size_t>(value3 - 1)]) + std::to_string(value1);
}

bool GradedTimedEntry::ServesType(StatKind type) const {
  // The third value of a graded entry is the stat kind it raises.
  const auto kind = static_cast<StatKind>(value3);
  // The range test relies on the order of the StatKind values. An entry of kind FirstThree serves
  // each type in this range, but not move speed or attack.
  if (type >= StatKind::Health && type <= StatKind::Kind3) return kind == type || kind == StatKind::FirstThree;
  if (type == StatKind::MoveSpeed || type == StatKind::Attack) return kind == type;
  return false;
}

// Charges nothing itself; at level 10 it returns false and leaves the level as it is.
bool GradedTimedEntry::Upgrade() {
  if (!CanLevelUp()) return false;
  LevelUp();
  return true;
}

}  // namespace game
