// The item window's wallet panel: six amounts, their gain effects and
// sounds, the resource bars and the marked building's element.

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/base/BaseView.h"
#include "game/base/SoundPlayer.h"
#include "game/core/DeviceUtil.h"
#include "game/data/ResourceBundle.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/items/ObjectPlacementWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace game {
namespace {

// Null both for an empty reference and for an element without the animation. StepWalletPanel takes
// null as an effect that has already ended.
TimescaleIndependentAnimation* EffectOf(const engine::Ref<Element2D>& element) {
  Element2D* e = element.Get();
  return e != nullptr ? e->gameObject()->GetComponent<TimescaleIndependentAnimation>() : nullptr;
}

}  // namespace

std::array<int32_t, ObjectPlacementWindow::kAmounts> ObjectPlacementWindow::CurrentWalletAmounts() {
  // The clamp runs before GetCounterPoints is read below. The order of the six values is shared by
  // the labels, effects and sounds, and StepWalletPanel divides the first three by the three
  // capacities.
  MainSceneController::ClampCounterPoints();
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  return {wallet.GetResource1(),         wallet.GetResource2(),          wallet.GetResource3(),
          PlayerData::GetCappedPoints(), PlayerData::GetCounterPoints(), wallet.GetPremium()};
}

void ObjectPlacementWindow::CaptureWalletSnapshot() {
  if (SceneRefs::sceneController.Get() == nullptr) return;
  walletSnapshot = CurrentWalletAmounts();
  // With the snapshot equal to the present amounts, a change made before this call starts no gain
  // at the next step.
  for (size_t i = 0; i < kAmounts; ++i) {
    shownAmounts[i] = static_cast<float>(walletSnapshot[i]);
    smoothVelocities[i] = 0.0f;
    gainRunning[i] = false;
  }
  RefreshWalletLabels();
}

void ObjectPlacementWindow::StepWalletPanel() {
  if (SceneRefs::sceneController.Get() == nullptr) return;
  const std::array<int32_t, kAmounts> amounts = CurrentWalletAmounts();
  const float dt = engine::Time::deltaTime();
  for (size_t i = 0; i < kAmounts; ++i) {
    TimescaleIndependentAnimation* effect = EffectOf(gainEffects[i]);
    // An idle amount is compared with its snapshot, not with the last frame. A running one only
    // follows its target: 1,000 to 1,600 and then 1,800 during the effect plays one sound and
    // settles on 1,800.
    if (!gainRunning[i]) {
      if (amounts[i] == walletSnapshot[i]) continue;
      gainRunning[i] = true;
      if (effect != nullptr) effect->Restart();
      if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) sound->Play(kGainSounds[i]);
    } else if (effect == nullptr || !effect->IsPlaying()) {
      // Played out: the amount settles where it is now.
      walletSnapshot[i] = amounts[i];
      shownAmounts[i] = static_cast<float>(amounts[i]);
      smoothVelocities[i] = 0.0f;
      gainRunning[i] = false;
      if (Label2D* label = walletLabels[i].Get()) label->SetText(DeviceUtil::FormatCount(amounts[i]));
      continue;
    }
    // smoothVelocities carries the speed from frame to frame, so it goes back to 0 once an amount
    // settles. The infinite limit leaves the speed uncapped.
    shownAmounts[i] = engine::Mathf::SmoothDamp(shownAmounts[i], static_cast<float>(amounts[i]), smoothVelocities[i],
                                                kSmoothTime, std::numeric_limits<float>::infinity(), dt);
    if (Label2D* label = walletLabels[i].Get()) {
      // The fraction is cut, so 79.9 still reads 79. The exact amount is written by the settling
      // branch above.
      label->SetText(DeviceUtil::FormatCount(static_cast<int32_t>(std::trunc(shownAmounts[i]))));
    }
  }
  const int32_t capacities[3] = {MainSceneController::GetCapacity1(), MainSceneController::GetCapacity2(),
                                 MainSceneController::GetCapacity3()};
  for (size_t i = 0; i < resourceBars.size(); ++i) {
    // No storage yet shows an empty bar rather than a division by 0.
    if (ProgressBar2D* bar = resourceBars[i].Get()) {
      // Both sides are cast first, as an integer division would turn 300 of 1,000 into 0 instead
      // of 0.3. The bars use the real amounts and do not count along with the labels.
      bar->SetValue(capacities[i] > 0 ? static_cast<float>(amounts[i]) / static_cast<float>(capacities[i]) : 0.0f);
    }
  }
  if (Element2D* marked = markedBuildingElement.Get()) {
    marked->SetVisible(BaseView::Instance().CountBuildingsOfType(kMarkedBuildingType) > 0);
  }
}

}  // namespace game
