/*
 * Runs a model's outlines and then its effects in LateUpdate, from two lists that Add and Remove
 * maintain. Adding a part wakes the hook. A frame that leaves nothing pending first has each
 * outline arrange its own wake-up and then puts the hook to sleep, so an idle model costs no
 * further updates.
 */
#include "game/battle/units/ModelComponentManager.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/battle/units/EffectComponent.h"
#include "game/battle/units/OutlineComponent.h"

namespace game {

namespace {

template <class T>
void AddOnce(std::vector<engine::Ref<T>>& list, T& part) {
  // A part listed twice would be run twice a frame, so adding it again changes nothing.
  for (const auto& ref : list) {
    if (ref.Get() == &part) return;
  }
  list.push_back(&part);
}

template <class T>
void RemoveFrom(std::vector<engine::Ref<T>>& list, const T& part) {
  // References whose part no longer exists are dropped along the way.
  std::erase_if(list, [&part](const engine::Ref<T>& ref) { return ref.Get() == nullptr || ref.Get() == &part; });
}

template <class T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T& part) {
  return std::any_of(list.begin(), list.end(), [&part](const engine::Ref<T>& ref) { return ref.Get() == &part; });
}

}  // namespace

ModelComponentManager* ModelComponentManager::Of(const engine::Component& part) {
  return part.GetComponentInParent<ModelComponentManager>();
}

void ModelComponentManager::LateUpdate() {
  // By index against the live size: a part run here may leave the list.
  bool settled = true;
  for (size_t i = 0; i < outlines_.size(); ++i) {
    // Draw stands left of the && so that it still runs after an earlier outline has returned
    // false.
    if (OutlineComponent* outline = outlines_[i].Get()) settled = outline->Draw() && settled;
  }
  if (!effects_.empty()) {
    const float dt = engine::Time::deltaTime();
    for (size_t i = 0; i < effects_.size(); ++i) {
      if (EffectComponent* effect = effects_[i].Get()) {
        effect->Run(dt);
        // A live effect needs a run each frame and keeps the hook awake; an empty reference does
        // not.
        settled = false;
      }
    }
  }
  // Every outline drawn and no effect to run: nothing to do until a part
  // comes, a colour changes or a material loses an outline's colour.
  if (!settled) return;
  for (size_t i = 0; i < outlines_.size(); ++i) {
    if (OutlineComponent* outline = outlines_[i].Get()) outline->WakeWhenLost(*this);
  }
  SleepHook(Hook::LateUpdate);
}

void ModelComponentManager::Add(OutlineComponent& outline) {
  AddOnce(outlines_, outline);
  // Wakes the hook even when the part was already listed.
  WakeHook(Hook::LateUpdate);
}
void ModelComponentManager::Add(EffectComponent& effect) {
  AddOnce(effects_, effect);
  WakeHook(Hook::LateUpdate);
}
void ModelComponentManager::Remove(const OutlineComponent& outline) { RemoveFrom(outlines_, outline); }
void ModelComponentManager::Remove(const EffectComponent& effect) { RemoveFrom(effects_, effect); }
bool ModelComponentManager::Holds(const OutlineComponent& outline) const { return Contains(outlines_, outline); }
bool ModelComponentManager::Holds(const EffectComponent& effect) const { return Contains(effects_, effect); }

}  // namespace game
