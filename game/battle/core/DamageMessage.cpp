/*
 * Passes a hit on to the entity's game object by message name, with the payload copied into a
 * std::any, and drops it silently while the world has messages disabled.
 */
#include "game/battle/core/DamageMessage.h"

#include <any>

#include "engine/object/GameObject.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

void DeliverDamage(CombatEntity& entity, const DamageMessage& message) {
  if (!BattleWorld::Instance().messagesEnabled) return;
  entity.gameObject()->SendMessage(CombatEntity::kDamageMessage, std::any(message),
                                   engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace game
