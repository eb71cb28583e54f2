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
  for (const auto& ref : list) {
    if (ref.Get() == &part) return;
  }
  list.push_back(&part);
}

template <class T>
void RemoveFrom(std::vector<engine::Ref<T>>& list, const T& part) {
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
  for (size_t i = 0; i < outlines_.size(); ++i) {
    if (OutlineComponent* outline = outlines_[i].Get()) outline->Draw();
  }
  const float dt = engine::Time::deltaTime();
  for (size_t i = 0; i < effects_.size(); ++i) {
    if (EffectComponent* effect = effects_[i].Get()) effect->Run(dt);
  }
}

void ModelComponentManager::Add(OutlineComponent& outline) { AddOnce(outlines_, outline); }
void ModelComponentManager::Add(EffectComponent& effect) { AddOnce(effects_, effect); }
void ModelComponentManager::Remove(const OutlineComponent& outline) { RemoveFrom(outlines_, outline); }
void ModelComponentManager::Remove(const EffectComponent& effect) { RemoveFrom(effects_, effect); }
bool ModelComponentManager::Holds(const OutlineComponent& outline) const { return Contains(outlines_, outline); }
bool ModelComponentManager::Holds(const EffectComponent& effect) const { return Contains(effects_, effect); }

}  // namespace game
