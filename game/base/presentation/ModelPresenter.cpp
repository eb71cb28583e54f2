/*
 * Moves a model to the preview layer in two stages and turns it. Start moves the object itself and
 * looks up its entity; Update waits for the entity's model, then moves the whole tree once.
 */
#include "game/base/presentation/ModelPresenter.h"

#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/battle/units/CombatEntity.h"

namespace game {
namespace {

void SetLayerOfTree(engine::Transform* t, int32_t layer) {
  t->gameObject()->SetLayer(layer);
  for (int i = 0; i < t->childCount(); ++i) SetLayerOfTree(t->GetChild(i), layer);
}

}  // namespace

void ModelPresenter::Start() {
  ModelLayer = engine::LayerMask::NameToLayer(std::string(kModelLayerName));
  ModelHolder = gameObject()->GetComponent<CombatEntity>();
  HolderMissing = !ModelHolder;
  // A model without an entity (a plain figure) is still the window's to draw.
  if (ModelLayer >= 0) gameObject()->SetLayer(ModelLayer);
}

void ModelPresenter::Update() {
  CombatEntity* holder = ModelHolder.Get();
  if (holder == nullptr) return;
  if (!LayersSet && holder->GetModel() != nullptr) {
    // Set even when the layer name is unknown, so the tree is handled once; objects added below it
    // later keep their own layer.
    LayersSet = true;
    if (ModelLayer >= 0) SetLayerOfTree(holder->transform(), ModelLayer);
  }
  if (!TurnStopped) transform()->Rotate(engine::Vector3::up, TurnSpeed * engine::Time::deltaTime(), engine::Space::World);
}

}  // namespace game
