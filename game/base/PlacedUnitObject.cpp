/*
 * Plays the end of a collected mark: an effect state that fits its two reward amounts, then the
 * gain texts, then the removal. PlayCollectEffect starts the coroutine that calls the other two
 * methods after the delay, so callers need just that one call.
 */
#include "game/base/PlacedUnitObject.h"

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Coroutine.h"
#include "game/base/WorldLabelManager.h"
#include "game/battle/core/BattleEntity.h"
#include "game/data/ResourceBundle.h"
#include "game/models/UnitPlacementModel.h"

namespace game {
namespace {

engine::IEnumerator ShowThenGo(engine::Ref<PlacedUnitObject> mark) {
  co_await engine::WaitForSeconds{PlacedUnitObject::kGainDelaySeconds};
  // The mark can be destroyed during the wait; the Ref then tests false and nothing is touched.
  if (!mark) co_return;
  mark->ShowGainLabels();
  mark->DestroySelf();
}

}  // namespace

void PlacedUnitObject::PlayCollectEffect() {
  int32_t amount1 = 0;
  int32_t amount2 = 0;
  UnitPlacementModel::GetRewardAmounts(placedRecord, amount1, amount2);
  engine::GameObject* object = gameObject();
  if (BattleEntity* entity = object != nullptr ? object->GetComponent<BattleEntity>() : nullptr) {
    if (amount1 >= 1 && amount2 >= 1) {
      // Amounts 3 and 0 give kStateFirst, 3 and 2 kStateBoth.
      entity->ChangeState(kStateBoth);
    } else if (amount1 >= 1) {
      entity->ChangeState(kStateFirst);
    } else if (amount2 >= 1) {
      entity->ChangeState(kStateSecond);
    }
  }
  if (object != nullptr) {
    for (engine::Collider* collider : object->GetComponents<engine::Collider>()) collider->SetEnabled(false);
  }
  StartCoroutine(ShowThenGo(engine::Ref<PlacedUnitObject>(this)));
}

void PlacedUnitObject::ShowGainLabels() {
  int32_t amount1 = 0;
  int32_t amount2 = 0;
  UnitPlacementModel::GetRewardAmounts(placedRecord, amount1, amount2);
  // With amounts 0 and 5 the effect above still plays, but no text appears.
  if (amount1 < 1) return;
  WorldLabelManager::ShowBundleGain(ResourceBundle(amount1, amount2, 0, 0), gameObject(), 0.0f);
}

void PlacedUnitObject::DestroySelf() {
  if (engine::GameObject* object = gameObject()) engine::Object::Destroy(object);
}

}  // namespace game
