/*
 * Formats the free-use count into a localized line: a count of 3 replaces the text, while 1
 * returns before the stored text is touched.
 */
#include "game/screens/home/CountUpRewardPanel.h"

#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/models/DailyUsageModel.h"

namespace game {

namespace {
constexpr int32_t kRemainingUsesTextId = 4744;
}  // namespace

void CountUpRewardPanel::RefreshRemainingUses() {
  const int32_t remaining = DailyUsageModel::Instance().freeUseCount;
  if (remaining < 2) return;
  remainingUsesText = SafeFormat::Format(LocalizedStringTable::Instance().GetText(kRemainingUsesTextId), remaining);
}

}  // namespace game
