/*
 * Turns a granted data key into a reward type and carries the grant out. Create refuses keys
 * without a row, and the constructor settles the type through two tables, key to group and group
 * to type. GetBlockReason tells whether the amount fits; Apply does not ask it, so a caller that
 * cares about room checks first. Apply changes the value that belongs to the type and then reports
 * the reference text.
 */
#include "game/models/RewardGrant.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

#include "game/models/ModelRequests.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/SceneLink.h"
#include "game/models/PlayerWallet.h"
#include "game/models/PlayerData.h"

namespace game {
namespace {

// The group is an index into kGroupTypes: reward_token3 has group 6, whose entry is
// kNoLocalEffect.
struct KeyGroup {
  std::string_view key;
  int32_t group;
};

// The 21 data keys a grant may carry, each in its group.
constexpr std::array<KeyGroup, 21> kKeyGroups = {{
    {"reward_resource1", 0},  {"reward_resource2", 1},  {"reward_resource3", 2},  {"reward_premium", 3},
    {"reward_premium_gift", 3}, {"reward_premium_bonus", 3}, {"reward_capped", 4},  {"reward_capped_bonus", 4},
    {"reward_counter", 5},    {"reward_token1", 6},     {"reward_token2", 6},     {"reward_token3", 6},
    {"reward_token4", 6},     {"reward_token5", 6},     {"reward_token6", 6},     {"reward_token7", 6},
    {"reward_token8", 6},     {"reward_token9", 6},     {"reward_token10", 6},    {"reward_kind22", 7},
    {"reward_kind23", 8},
}};
// The order must match the group numbers above; a new group needs its entry at the same position.
constexpr std::array<ItemType, 9> kGroupTypes = {
    RewardGrant::kResource1, RewardGrant::kResource2,     RewardGrant::kResource3,
    RewardGrant::kPremium,   RewardGrant::kCappedPoints,  RewardGrant::kCounterPoints,
    RewardGrant::kNoLocalEffect, RewardGrant::kKind22,    RewardGrant::kKind23};

// A kind amount raised without wrapping past the int32 range.
int32_t Raised(int32_t value, int32_t amount) {
  // The sum is formed in 64 bits before clamping: INT32_MAX + 5 would overflow as int32, but here
  // gives INT32_MAX.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + amount, INT32_MIN, INT32_MAX));
}

}  // namespace

// A key outside the table gets the empty type, which Apply still reports though it changes
// nothing.
ItemType RewardGrant::TypeForKey(std::string_view key) {
  for (const KeyGroup& entry : kKeyGroups) {
    if (entry.key == key) return kGroupTypes[static_cast<size_t>(entry.group)];
  }
  return ItemType{};
}

std::unique_ptr<RewardGrant> RewardGrant::Create(const std::string& key, const std::string& referenceText,
                                                 int32_t amount) {
  if (!GameDataRegistry::Instance().GetRowByKey(key)) return nullptr;
  return std::make_unique<RewardGrant>(key, referenceText, amount);
}

RewardGrant::RewardGrant(const std::string& key, std::string referenceText, int32_t amount)
    : referenceText(std::move(referenceText)), amount(amount), rewardType(TypeForKey(key)) {
  SetKey(key);
}

// Uses the current amount, so a change to the public field after creation changes the answer.
int32_t RewardGrant::GetBlockReason() const { return CanStore(rewardType, amount) ? 0 : kBlockedNoRoom; }

std::string RewardGrant::GetDescription() const {
  if (!Row) return {};
  // Column 4 holds the key of a localized text, not the text itself.
  return SafeFormat::Format(LocalizedStringTable::Instance().GetTextByKey(Row->column4), amount);
}

bool RewardGrant::Apply() {
  switch (rewardType) {
    case kPremium: PlayerWallet::AddPremiumResource(amount); break;
    case kResource1: PlayerWallet::AddResources(amount, 0, 0); break;
    case kResource2: PlayerWallet::AddResources(0, amount, 0); break;
    case kResource3: PlayerWallet::AddResources(0, 0, amount); break;
    case kCappedPoints: SceneLink::Get().AddCappedPoints(amount); break;
    case kCounterPoints: PlayerWallet::AddCounterPoints(amount); break;
    // The setter takes the whole new amount, so the old one is read and raised first.
    case kKind22: PlayerData::SetKind22Amount(Raised(PlayerData::GetKind22Amount(), amount)); break;
    case kKind23:
      PlayerData::SetKind23Amount(Raised(PlayerData::GetKind23Amount(), amount));
      AnalyticsBridge::TrackEvent(kKind23EventName, kKind23EventLabel, kKind23EventCategory, amount, Key);
      break;
    default: break;
  }
  // Placed after the switch so that grants without a local effect are reported too.
  ModelRequests::Get().ReportGrantedItem(referenceText);
  return true;
}

}  // namespace game
