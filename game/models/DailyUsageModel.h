#pragma once
// The player's two daily-limited extras and the three named actions that
// trigger them: premium gifts (their counters come with 330001, each use is
// 330002) and the doubling of a battle's loot (its counters come with the
// daily run status, each doubling is 440002). The marketing service's
// rewarded content runs the same actions for the same texts.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/core/ModelBase.h"

namespace game {

class DailyUsageModel : public ModelBase {
 public:
  // The three action texts, in the order gift, flow, double.
  static const std::array<std::string_view, 3>& ActionTexts();

  static DailyUsageModel& Instance() { return InstanceOf<DailyUsageModel>(); }
  // Told when the gift's video reward is ready (the open hub screen shows it).
  enum class Change { GiftReady };
  // The handle removes the listener again.
  static int64_t AddListener(std::function<void(Change)> listener);
  static void RemoveListener(int64_t handle);

  void Reset() override {
    dailyLimit = 3;
    dailyRemaining = 0;
    dailyExtra = 2;
    usageLoaded = false;
    freeUseCount = 0;
    freeUseLimit = 0;
    pendingAction.clear();
  }

  // Runs the action the pending text names; a text naming none does nothing.
  // The text stays set.
  void DispatchPendingAction();
  // A negative gift count (a use answered after the last one) becomes 0.
  void OnGiftAction();
  // Starts the reward flow without a chosen entry.
  void OnFlowAction();
  // Calls the hangar's next visit at the rewarded price; the visit cycle
  // (StateFlowMachine), which stands above the models, gives the step as
  // the program loads.
  static inline void (*startRewardedRefresh)() = nullptr;
  // Asks the server to double the last battle's loot.
  void OnDoubleAction();
  // The gift counters, unless they are loaded already.
  void RequestGiftStateOnce();
  // The gift counters, always.
  void RefreshGiftState();
  // A granted doubling: one fewer left, and in the main scene the last
  // battle's three loot amounts are added to resources 1 to 3 again.
  void ApplyLootDouble();
  // The daily run status's limit and uses taken; the doublings left may go
  // below 0 as the server counts them.
  void ApplyDoublingCounts(int32_t limit, int32_t used);

  // Gifts.
  int32_t dailyLimit = 3;
  int32_t dailyRemaining = 0;
  int32_t dailyExtra = 2;
  bool usageLoaded = false;
  // Loot doublings left today, and their daily limit.
  int32_t freeUseCount = 0;
  int32_t freeUseLimit = 0;
  std::string pendingAction;

 private:
  friend class ModelBase;
  DailyUsageModel() = default;
};

}  // namespace game
