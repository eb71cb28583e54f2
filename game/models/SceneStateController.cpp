#include "game/models/SceneStateController.h"

#include <algorithm>

#include "game/data/ResourceBundle.h"
#include "game/scene/PlayerData.h"

namespace game {

namespace {
std::unique_ptr<SceneStateController>& Slot() {
  static std::unique_ptr<SceneStateController> slot;
  return slot;
}
}  // namespace

SceneStateController& SceneStateController::Instance() {
  if (!Slot()) Slot().reset(new SceneStateController());
  return *Slot();
}

void SceneStateController::ResetForTesting() { Slot().reset(); }

void SceneStateController::SetAndShow(std::vector<std::shared_ptr<GameItem>> items, const Gains& gains, int32_t key,
                                      int32_t amount, std::vector<RewardEntry> rewards, bool source,
                                      int32_t presentationVariant, int32_t presentationTier) {
  dataItems = std::move(items);
  amounts = gains;
  itemKey = key;
  itemAmount = amount;
  itemRewards = std::move(rewards);
  sourceFlag = source;
  variant = presentationVariant;
  tier = std::clamp(presentationTier, -1, 4);
  premiumAtSet = PlayerData::GetWallet().GetPremium();
  ++shown;
}

}  // namespace game
