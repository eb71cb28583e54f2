// The HUD's wallet counters: a count runs to a new amount within half a
// second, bars against the storage limits, gain effects on amounts that grew.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/models/SlotEntryModel.h"
#include "game/base/PlayerProfile.h"
#include "game/core/DeviceUtil.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/items/ObjectPlacementWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// Moves the HUD's wallet numbers and bars from their old amounts to the new ones, and drops the
// window's listeners when it is destroyed. RefreshCurrencyCounters copies the wallet into
// targetAmounts and then calls StepCurrencyCounters, which advances each unfinished count by the
// frame's delta time and draws it. Both share shownAmounts, targetAmounts, elapsedSeconds and the
// countersAnimating flag, so targets must be set before a step can move towards them.
constexpr int32_t kMainBuildingKind = 1;

// The order here is the index used by every counter array: 0 to 2 are the stored resources, 3 is
// premium, which has no storage limit and no bar.
std::array<int32_t, MainHudWindow::kCounters> WalletCounts() {
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  return {wallet.GetResource1(), wallet.GetResource2(), wallet.GetResource3(), wallet.GetPremium()};
}

std::array<int32_t, 3> StorageLimits() {
  return {MainSceneController::GetCapacity1(), MainSceneController::GetCapacity2(),
          MainSceneController::GetCapacity3()};
}

// An empty bar for a limit of 0, whichever resource it is.
float Fraction(int32_t amount, int32_t limit) {
  // The casts keep this from being an integer division: 50 of 200 gives 0.25, not 0. An amount
  // above its limit gives more than 1, as nothing is clamped here.
  return limit == 0 ? 0.0f : static_cast<float>(amount) / static_cast<float>(limit);
}

void RestartEffect(const engine::Ref<Element2D>& element) {
  if (Element2D* e = element.Get()) {
    if (auto* animation = e->gameObject()->GetComponent<TimescaleIndependentAnimation>()) animation->Restart();
  }
}

}  // namespace

void MainHudWindow::OnDestroy() {
  // 0 stands for no listener. Clearing each handle after its removal keeps a second call from
  // removing it twice.
  if (walletListener_ != 0) MainSceneController::RemoveWalletListener(walletListener_);
  walletListener_ = 0;
  if (levelListener_ != 0) PlayerData::RemoveLevelListener(levelListener_);
  levelListener_ = 0;
  if (slotEntryListener_ != 0) SlotEntryModel::RemoveListener(slotEntryListener_);
  slotEntryListener_ = 0;
  LeaveModels();
  Screen2DHandler::OnDestroy();
}

void MainHudWindow::RefreshResourceBars() {
  const std::array<int32_t, kCounters> wallet = WalletCounts();
  const std::array<int32_t, 3> limits = StorageLimits();
  for (size_t i = 0; i < 3; ++i) {
    if (ProgressBar2D* bar = resourceBars[i].Get()) bar->SetValue(Fraction(wallet[i], limits[i]));
  }
}

void MainHudWindow::RefreshCurrencyCounters() {
  const std::array<int32_t, kCounters> wallet = WalletCounts();
  for (size_t i = 0; i < kCounters; ++i) {
    // With no count under way, leftover time is cleared so that a new run starts from zero and
    // gets its full length.
    if (!countersAnimating) {
      elapsedSeconds[i] = 0.0f;
    } else if (wallet[i] != targetAmounts[i]) {
      // The wallet changed again during a run: that count restarts from the
      // target it was running to.
      shownAmounts[i] = targetAmounts[i];
      // Example: a run from 100 to 200 is under way when the wallet becomes 250. The count now
      // runs from 200 to 250 with its time back at zero.
      elapsedSeconds[i] = 0.0f;
    }
    targetAmounts[i] = wallet[i];
  }
  StepCurrencyCounters();

  // The gains play on the HUD and on the companion window, and only once
  // that window has been made.
  ObjectPlacementWindow* companion = WindowManager::Instance().Get<ObjectPlacementWindow>();
  if (countersAnimating && companion != nullptr) {
    constexpr std::array<size_t, kCounters> kCompanionAmount = {
        ObjectPlacementWindow::kResource1, ObjectPlacementWindow::kResource2, ObjectPlacementWindow::kResource3,
        ObjectPlacementWindow::kPremium};
    for (size_t i = 0; i < kCounters; ++i) {
      // shownAmounts keeps a run's starting amount until the run ends, so a smaller value here
      // means a gain still counting. Spent or settled amounts play nothing.
      if (shownAmounts[i] >= targetAmounts[i]) continue;
      RestartEffect(i < 3 ? resourceGainEffects[i] : premiumGainEffect);
      RestartEffect(companion->gainEffects[kCompanionAmount[i]]);
    }
  }
  if (Element2D* mark = battleToggleMark.Get()) mark->SetVisible(PlayerData::GetBattleToggle());
}

void MainHudWindow::StepCurrencyCounters() {
  const std::array<int32_t, 3> limits = StorageLimits();
  std::array<bool, kCounters> changed{};
  std::array<int32_t, kCounters> displayed = shownAmounts;
  bool capacityDue = false;
  // The first step jumps straight to the targets and leaves countersAnimating false, so opening
  // amounts neither count up nor play gain effects.
  if (!countersInitialised) {
    countersInitialised = true;
    shownAmounts = targetAmounts;
    displayed = targetAmounts;
    shownCapacities = limits;
    countersAnimating = false;
    changed.fill(true);
    capacityDue = true;
  } else {
    // Lowered first, then raised again by any count that is still short of its target after this
    // step.
    countersAnimating = false;
    const float delta = engine::Time::deltaTime();
    for (size_t i = 0; i < kCounters; ++i) {
      if (shownAmounts[i] == targetAmounts[i]) {
        elapsedSeconds[i] = 0.0f;
        continue;
      }
      elapsedSeconds[i] += delta;
      if (elapsedSeconds[i] < kCountSeconds) {
        const double t = std::clamp(2.0 * static_cast<double>(elapsedSeconds[i]), 0.0, 1.0);
        // The start stays fixed during the run, so the count is linear: from 100 to 200, 0.25
        // seconds gives t = 0.5 and shows 150. Working in double also keeps the difference from
        // overflowing int32_t.
        const double from = shownAmounts[i];
        displayed[i] = static_cast<int32_t>(std::trunc(from + (targetAmounts[i] - from) * t));
      } else {
        displayed[i] = targetAmounts[i];
      }
      // Truncation can end a falling count early: from 200 to 100, a value of 100.4 already shows
      // 100 and settles. A rising count at 199.9 still shows 199 and runs on.
      if (displayed[i] == targetAmounts[i]) {
        shownAmounts[i] = targetAmounts[i];
        elapsedSeconds[i] = 0.0f;
      } else {
        countersAnimating = true;
      }
      changed[i] = true;
    }
    // A changed limit alters the bars even when no amount moved, so it asks for a redraw of its
    // own.
    if (limits != shownCapacities) {
      capacityDue = true;
      shownCapacities = limits;
    }
  }

  for (size_t i = 0; i < 3; ++i) {
    if (!changed[i]) continue;
    if (Label2D* label = resourceLabels[i].Get()) label->SetText(DeviceUtil::FormatCount(displayed[i]));
    if (ProgressBar2D* bar = resourceBars[i].Get()) {
      barFractions[i] = Fraction(displayed[i], limits[i]);
      bar->SetValue(barFractions[i]);
    }
  }
  if (changed[3]) {
    if (Label2D* label = premiumLabel.Get()) label->SetText(DeviceUtil::FormatCount(displayed[3]));
  }
  // From the wallet itself, not the counts on their way; the stored
  // fractions stay those the counts drew.
  if (capacityDue) RefreshResourceBars();

  if (!MainSceneController::visitView) {
    if (Element2D* rank = rankButton.Get()) {
      const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
      // Without loaded constants the gate falls to 0, so any value of 0 or more shows the button.
      // During a visit its visibility is left as it was.
      const int32_t gate = constants != nullptr ? constants->RankGate : 0;
      rank->SetVisible(PlayerProfile::Instance().GetValue(kMainBuildingKind) >= gate);
    }
  }
  if (ObjectPlacementWindow* companion = WindowManager::Instance().Get<ObjectPlacementWindow>()) {
    companion->RefreshWalletLabels();
  }
}

}  // namespace game
