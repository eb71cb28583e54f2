/*
 * Turns a pending action text into one of three steps: telling listeners that a gift is ready,
 * starting the rewarded refresh, or asking the server to double the battle loot.
 * DispatchPendingAction picks the step, and requests go out through ModelRequests. ApplyLootDouble
 * is the later half of the doubling and pays the loot into the wallet.
 */
#include "game/models/DailyUsageModel.h"

#include <cstdint>
#include <utility>

#include "game/core/ListenerList.h"
#include "game/models/ModelRequests.h"
#include "game/core/AnalyticsBridge.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/models/FlowLink.h"
#include "game/models/PlayerWallet.h"

namespace game {

namespace {
ListenerList<DailyUsageModel::Change>& DailyUsageModelListeners() {
  // Built on first use, so a listener can be added even while other files' static objects are
  // still being constructed.
  static ListenerList<DailyUsageModel::Change> listeners;
  return listeners;
}
}  // namespace

namespace {

constexpr int32_t kMainScene = 2;
// The last battle's loot of resources 1 to 3 in the battle record.
constexpr size_t kLootCounters[3] = {14, 15, 16};

}  // namespace

const std::array<std::string_view, 3>& DailyUsageModel::ActionTexts() {
  // The marketing service's scopes name the same actions.
  return AnalyticsBridge::kMarketingScopes;
}

void DailyUsageModel::DispatchPendingAction() {
  if (pendingAction.empty()) return;
  const auto& texts = ActionTexts();
  if (pendingAction == texts[0]) {
    OnGiftAction();
  } else if (pendingAction == texts[1]) {
    OnFlowAction();
  } else if (pendingAction == texts[2]) {
    OnDoubleAction();
  }
}

void DailyUsageModel::OnGiftAction() {
  // Clamped before Notify, so a listener that reads the count sees 0 rather than, say, -1.
  if (dailyRemaining < 0) dailyRemaining = 0;
  DailyUsageModelListeners().Notify(Change::GiftReady);
}

void DailyUsageModel::OnFlowAction() {
  if (startRewardedRefresh != nullptr) startRewardedRefresh();
}

void DailyUsageModel::OnDoubleAction() { ModelRequests::Get().RequestFreeUse(); }

void DailyUsageModel::RequestGiftStateOnce() {
  // Sending the request does not set usageLoaded, so calls made before it turns true each send
  // another.
  if (!usageLoaded) ModelRequests::Get().RequestDailyUsage();
}

void DailyUsageModel::RefreshGiftState() { ModelRequests::Get().RequestDailyUsage(); }

void DailyUsageModel::ApplyLootDouble() {
  // The count drops in every scene, ahead of the scene check; only the wallet update needs the
  // main scene.
  --freeUseCount;
  if (SceneSwitcher::Instance().GetCurrentScene() != kMainScene) return;
  const FlowLink& flow = FlowLink::Get();
  const ResourceBundle& wallet = PlayerWallet::GetWallet();
  // Each sum saturates rather than wrapping on a hostile amount.
  const auto add = [](int32_t a, int32_t b) {
    // 2147483000 + 1000 gives 2147484000 in 64 bits and is then cut to 2147483647.
    const int64_t sum = int64_t{a} + b;
    return static_cast<int32_t>(sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : sum);
  };
  PlayerWallet::SetResources(add(wallet.GetResource1(), flow.BattleCounter(kLootCounters[0])),
                             add(wallet.GetResource2(), flow.BattleCounter(kLootCounters[1])),
                             add(wallet.GetResource3(), flow.BattleCounter(kLootCounters[2])), wallet.GetPremium());
}

void DailyUsageModel::ApplyDoublingCounts(int32_t limit, int32_t used) {
  freeUseLimit = limit;
  // Subtracts as unsigned because signed overflow is undefined in C++; limit 3 with 5 used still
  // gives -2.
  freeUseCount = static_cast<int32_t>(static_cast<uint32_t>(limit) - static_cast<uint32_t>(used));
}

int64_t DailyUsageModel::AddListener(std::function<void(Change)> listener) {
  return DailyUsageModelListeners().Add(std::move(listener));
}

void DailyUsageModel::RemoveListener(int64_t handle) { DailyUsageModelListeners().Remove(handle); }

}  // namespace game
