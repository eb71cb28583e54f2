#include "game/base/WorldLabelManager.h"

#include <algorithm>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/data/ResourceBundle.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/ui/kit/UILabel3D.h"

namespace game {

void WorldLabelManager::ShowFloatingText(int32_t kind, std::string text, float x, float y, float z, float delay) {
  WorldLabelManager* manager = SceneRefs::worldLabels.Get();
  if (manager == nullptr) return;
  manager->floatingTexts_.push_back({kind, std::move(text), x, y, z, delay});
}

engine::GameObject* WorldLabelManager::CreateLabel(int32_t kind, engine::Transform* target) {
  if (kind < 14 || kind > 35) return nullptr;
  // Labels belong to the own base: with no base shown only the request
  // indicator, on a visited base also the name label.
  if (!MainSceneController::baseView && kind != kAlwaysAllowedKind) return nullptr;
  if (MainSceneController::visitView && kind != kAlwaysAllowedKind && kind != kVisitAllowedKind) return nullptr;
  // Labels of objects that are gone leave the list first.
  std::erase_if(labels_, [](const Label& l) { return !l.object; });
  const std::string path = std::string(kLabelPrefabPrefix) + std::to_string(kind);
  engine::GameObject* label = engine::Prefabs::Build(path, transform(), true, [](engine::GameObject&) {});
  if (label == nullptr) return nullptr;
  // A follow label stays over its target as the base's camera sees it.
  if (auto* follow = label->GetComponent<UILabel3D>()) {
    follow->SetCamera(SceneRefs::mainCamera.Get());
    follow->SetTarget(target);
  }
  labels_.push_back({label, target});
  if (!labelsVisible) label->SetActive(false);
  return label;
}

bool WorldLabelManager::DestroyLabel(engine::GameObject* label) {
  if (label == nullptr) return false;
  const auto it = std::find_if(labels_.begin(), labels_.end(),
                               [label](const Label& l) { return l.object.Get() == label; });
  if (it == labels_.end()) return false;
  labels_.erase(it);
  engine::Object::Destroy(label);
  return true;
}

engine::Transform* WorldLabelManager::GetLabelTarget(const engine::GameObject* label) const {
  for (const Label& l : labels_) {
    if (l.object && l.object.Get() == label) return l.target.Get();
  }
  return nullptr;
}

void WorldLabelManager::ShowFloatingTextAt(int32_t kind, std::string text, const engine::GameObject* target,
                                           float delay) {
  if (target == nullptr) return;
  const engine::Vector3 at = target->transform()->position();
  ShowFloatingText(kind, std::move(text), at.x, at.y, at.z, delay);
}

float WorldLabelManager::ShowBundleGain(const ResourceBundle& bundle, const engine::GameObject* target, float delay) {
  const std::pair<int32_t, int32_t> gains[] = {
      {1, bundle.GetResource1()}, {2, bundle.GetResource2()}, {3, bundle.GetResource3()}, {5, bundle.GetPremium()}};
  for (const auto& [kind, amount] : gains) {
    if (amount == 0) continue;
    ShowFloatingTextAt(kind, std::string(kGainPrefix) + std::to_string(amount), target, delay);
    delay += kGainStep;
  }
  return delay;
}

void WorldLabelManager::DestroyAllLabels() {
  WorldLabelManager* manager = SceneRefs::worldLabels.Get();
  if (manager == nullptr) return;
  for (const Label& label : manager->labels_) {
    if (label.object) engine::Object::Destroy(label.object.Get());
  }
  manager->labels_.clear();
}

void WorldLabelManager::SetAllVisible(bool visible) {
  if (WorldLabelManager* manager = SceneRefs::worldLabels.Get()) {
    for (const Label& label : manager->labels_) {
      if (label.object) label.object->SetActive(visible);
    }
  }
  labelsVisible = visible;
}

}  // namespace game
