/*
 * Keeps the player's statistics as decimal texts and turns them into numbers only while reading or
 * adding. A load comes first: MergeLoaded fills the map and sets the mark without which the Record
 * methods return at once. After a battle those methods read the outcome from FlowLink, then move
 * counters through Add and overwrite totals through Set. The window manager reads its battle
 * counter from the same map through a callback.
 */
#include "game/models/BattleStatsModel.h"

#include <charconv>
#include <string>

#include "engine/text/NumberText.h"
#include "game/models/CampaignProgressModel.h"
#include "game/core/ClientSession.h"
#include "game/models/FlowLink.h"
#include "game/models/FriendListService.h"
#include "game/models/PlayerData.h"
#include "game/core/DebugLog.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

namespace {

// Zeroes the value on failure, so GetValue can return it unchecked while Add uses the result to
// leave the bad text alone.
bool ParseStat(std::string_view key, const std::string& text, int64_t& value) {
  if (engine::TryParseInt64(text, value)) return true;
  DebugLog::Error("battle statistic " + std::string(key) + " is not a number: " + text);
  value = 0;
  return false;
}

}  // namespace

BattleStatsModel::BattleStatsModel() {
  // The lambda captures nothing and looks the model up at each call, so it reads the current
  // statistics.
  WindowManager::SetBattleCounter([] { return Instance().GetValue(WindowManager::kBattleCounterKey); });
}

int64_t BattleStatsModel::GetValue(std::string_view key) const {
  const std::string* text = values.find(std::string(key));
  int64_t value = 0;
  if (text == nullptr) return 0;
  ParseStat(key, *text, value);
  return value;
}

// The sum is taken in unsigned arithmetic because signed overflow is undefined: 1 added to the
// largest int64_t gives the smallest.
void BattleStatsModel::Add(std::string_view key, int64_t amount) {
  std::string* text = values.find(std::string(key));
  int64_t value = 0;
  if (text == nullptr || !ParseStat(key, *text, value)) return;
  *text = std::to_string(static_cast<int64_t>(static_cast<uint64_t>(value) + static_cast<uint64_t>(amount)));
}

void BattleStatsModel::Set(std::string_view key, std::string text) {
  if (std::string* held = values.find(std::string(key))) *held = std::move(text);
}

void BattleStatsModel::RecordChoice(bool flag) {
  if (!loaded) return;
  Add(flag ? kChoiceTrueKey : kChoiceFalseKey, 1);
}

void BattleStatsModel::ResetToStart() {
  BattleStatsModel& model = Instance();
  // Reset drops only the loaded marks, so the maps and both player marks are cleared one by one
  // here; a new field that must not outlive a session needs its own line.
  model.Reset();
  model.values.clear();
  model.otherValues.clear();
  model.firstAttackBonus = false;
  model.hasWon = false;
}

}  // namespace game

namespace game {

// A total of zero or less gives "0.00" instead of a division by zero. Rounding can show a full bar
// early: 999 of 1000 gives "1.00". std::to_chars ignores the locale, so the separator stays a dot.
std::string BattleStatsModel::FormatProgress(int32_t cleared, int32_t total) {
  const float progress = total > 0 ? static_cast<float>(cleared) / static_cast<float>(total) : 0.0f;
  char text[32];
  const auto result = std::to_chars(text, text + sizeof(text), progress, std::chars_format::fixed, 2);
  return std::string(text, result.ptr);
}

void BattleStatsModel::MergeLoaded(const engine::OrderedMap<std::string, std::string>& server) {
  for (const auto& [key, text] : server) values.insert_or_assign(key, text);
  loaded = true;
}

void BattleStatsModel::RecordCampaignBattle(int32_t rewards) {
  const FlowLink& flow = FlowLink::Get();
  if (!loaded || flow.IsMarked() || flow.IsFriendlyBattle()) return;
  Add(kCampaignBattlesKey, 1);
  if (flow.HasWonBattle()) Add(kCampaignWinsKey, 1);
  const CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  // Stars and progress are copied from the campaign model's totals, so recording twice does not
  // inflate them, unlike the added counters.
  Set(kCampaignStarsKey, std::to_string(campaign.totalStars));
  Set(kCampaignProgressKey, FormatProgress(campaign.clearedStages, campaign.stageTotal));
  Add(kCampaignRewardsKey, rewards);
}

void BattleStatsModel::RecordPlayerBattle(int32_t rewards, int32_t stars) {
  const FlowLink& flow = FlowLink::Get();
  if (!loaded || flow.IsMarked() || flow.IsFriendlyBattle()) return;
  Add(kBattlesKey, 1);
  if (flow.HasWonBattle()) {
    Add(kWinsKey, 1);
    Add(kWinStreakKey, 1);
    Add(kStarsWonKey, stars);
    // Runs after the streak was raised, so the win just fought counts: with streak and best both
    // at 4, the streak becomes 5 and the best takes "5".
    const std::string* best = values.find(std::string(kBestWinStreakKey));
    const std::string* current = values.find(std::string(kWinStreakKey));
    if (best != nullptr && current != nullptr && GetValue(kBestWinStreakKey) < GetValue(kWinStreakKey)) {
      Set(kBestWinStreakKey, *current);
    }
  }
  // Without a target profile none of the three level counters moves, though the battle itself is
  // counted.
  if (const PlayerSummary* opponent = FriendListService::Instance().GetTargetProfile()) {
    const int32_t own = PlayerData::GetLevel();
    if (opponent->level > own) {
      Add(kHigherLevelKey, 1);
    } else if (opponent->level < own) {
      Add(kLowerLevelKey, 1);
    } else {
      Add(kEqualLevelKey, 1);
    }
  }
  Add(kRewardsKey, rewards);
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::BattleStatsModel, &BattleStatsModel::ResetToStart);
}  // namespace

}  // namespace game
