/*
 * Finds the pooled item on waking, restarts the clock at each enable and checks the elapsed time
 * every frame.
 */
#include "game/core/PoolReturnTimer.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/core/ObjectPool.h"
#include "game/core/PooledItem.h"

namespace game {

void PoolReturnTimer::Awake() { Item = gameObject()->GetComponent<PooledItem>(); }

void PoolReturnTimer::OnEnable() {
  StartTime = engine::Time::time();
  Armed = true;
}

void PoolReturnTimer::Update() {
  if (!Armed || !(ReturnDelay < engine::Time::time() - StartTime)) return;
  // Cleared first, so later frames do not return it again.
  Armed = false;
  ObjectPool::Instance().Return(Item.Get());
}

}  // namespace game
