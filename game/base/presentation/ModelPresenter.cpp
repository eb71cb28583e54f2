#include "game/base/presentation/ModelPresenter.h"

#include <string>

#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

void ModelPresenter::Start() {
  ModelLayer = engine::LayerMask::NameToLayer(std::string(kModelLayerName));
  ModelHolder = gameObject()->GetComponent<CombatEntity>();
  if (ModelHolder && ModelLayer >= 0) ModelHolder->gameObject()->SetLayer(ModelLayer);
  HolderMissing = !ModelHolder;
}

void ModelPresenter::Update() {
  if (!LayersSet && ModelHolder && ModelHolder->GetModel() != nullptr) {
    LayersSet = true;
    if (ModelLayer >= 0) {
      for (engine::Renderer* renderer : ModelHolder->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        renderer->gameObject()->SetLayer(ModelLayer);
      }
    }
  }
  if (!ModelHolder || TurnStopped) return;
  if (engine::GameObject* model = ModelHolder->GetModel()) {
    model->transform()->Rotate(engine::Vector3::up, TurnSpeed * engine::Time::deltaTime(), engine::Space::World);
  }
}

}  // namespace game
