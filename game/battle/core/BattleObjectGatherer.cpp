/*
 * Takes one snapshot of the scene's battle entities at Start, as the full FoundObjects and the
 * filtered LiveObjects, and publishes the gatherer through one shared reference. Awake sets that
 * reference, so Current already answers before the lists are filled.
 */
#include "game/battle/core/BattleObjectGatherer.h"

#include "engine/object/GameObject.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleHost.h"

namespace game {
namespace {

engine::Ref<BattleObjectGatherer>& current() {
  static engine::Ref<BattleObjectGatherer> gatherer;
  return gatherer;
}

}  // namespace

BattleObjectGatherer* BattleObjectGatherer::Current() { return current().Get(); }

void BattleObjectGatherer::Awake() { current() = this; }

void BattleObjectGatherer::OnDestroy() {
  // A gatherer that awoke later may have taken the reference over, and must keep it when this one
  // goes.
  if (current().Get() == this) current().Reset();
}

bool BattleObjectGatherer::HasSkippedName(const BattleEntity& entity) {
  // The text may stand anywhere in the name and case counts: Wall_1 is skipped, wall_1 is not.
  const std::string& name = entity.gameObject()->name();
  for (std::string_view text : kSkippedNames) {
    if (name.find(text) != std::string::npos) return true;
  }
  return false;
}

void BattleObjectGatherer::Start() {
  BattleHost::Current().PrepareBattleState();
  FoundObjects.clear();
  for (BattleEntity* entity : engine::GameObject::FindObjectsOfType<BattleEntity>()) FoundObjects.emplace_back(entity);
  LiveObjects = FoundObjects;
  // Walked by index against the live length: a removal lets the next element
  // move to i, and that element then gets only the name test.
  for (size_t i = 0; i < LiveObjects.size(); ++i) {
    // An empty reference has to go first, since GetState below needs an object to ask.
    if (!LiveObjects[i]) {
      LiveObjects.erase(LiveObjects.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (LiveObjects[i]->GetState() == kDestroyedState) {
      LiveObjects.erase(LiveObjects.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (i < LiveObjects.size() && LiveObjects[i] && HasSkippedName(*LiveObjects[i])) {
      LiveObjects.erase(LiveObjects.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

}  // namespace game
