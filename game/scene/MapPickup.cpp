/*
 * Hands a tapped drop's id to the battle state or the game flow, then destroys the object; a tap
 * during a pause leaves it lying there for a later one.
 */
#include "game/scene/MapPickup.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/base/SoundPlayer.h"
#include "game/battle/control/BattleState.h"
#include "game/flow/GameFlowController.h"
#include "game/models/SceneRefs.h"

namespace game {

void MapPickup::Collect() {
  if (engine::Time::timeScale() == 0.0f) return;
  if (BattleState::IsInBattle()) {
    BattleState::Instance().CollectDrop(dropId);
  } else {
    GameFlowController::Instance().CollectPickup(dropId);
  }
  // Without a sound player the pickup is still collected and removed.
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(kCollectSound);
  engine::GameObject::Destroy(gameObject());
}

}  // namespace game
