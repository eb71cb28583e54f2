/*
 * Derives an entry's colour, texts and served stat types from its public level and kind, checking
 * their range on each call.
 */
#include "game/data/GradedTimedEntry.h"

#include <algorithm>

namespace game {

engine::Color GradedTimedEntry::GetGradeColour() const {
  // LevelUp has no upper check, so level 12 must be clamped to row 10 before indexing.
  const auto& row = GradeColours[static_cast<size_t>(std::clamp(level, 0, kMaxLevel))];
  return engine::Color(static_cast<float>(row[0]) / 255.0f, static_cast<float>(row[1]) / 255.0f,
                       static_cast<float>(row[2]) / 255.0f, 1.0f);
}

std::string GradedTimedEntry::GetGradeText() const {
  if (level < 1 || level > kMaxLevel) return {};
  return kGradeTexts[static_cast<size_t>(level - 1)];
}

std::string GradedTimedEntry::GetKindLevelText() const {
  if (kind < 1 || kind > kKindCount) return {};
  // Kind 2 at level 5 gives "B5".
  return std::string(kKindTexts[static_cast<size_t>(kind - 1)]) + std::to_string(level);
}

bool GradedTimedEntry::ServesType(int32_t type) const {
  // Kind 5 serves types 1 to 3, but type 5 itself is served by no kind.
  if (type >= 1 && type <= 3) return kind == type || kind == 5;
  if (type == 4 || type == 6) return kind == type;
  return false;
}

}  // namespace game
