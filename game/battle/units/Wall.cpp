/*
 * Keeps a wall's presence in the battle world in step with its state and builds its model from up
 * to seven pieces. WallGrid passes a neighbour mask to SetShapeByMask, which turns it into a shape
 * code, and ApplyShape creates or destroys pieces until they match that code. Activate and
 * DropTarget own the world record that target_ holds. OnModelEvent takes a different road and
 * swaps all pieces for one named model.
 */
#include "game/battle/units/EntityModelView.h"
#include "game/battle/units/Wall.h"

#include <algorithm>

#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/WorldRegistration.h"
#include "game/data/PrefabSpawner.h"

namespace game {

namespace {
constexpr int32_t kDefendingSide = 1;
}  // namespace

namespace {
bool EndsWith(const std::string& text, std::string_view suffix) {
  // The size test has to come first: for a text shorter than the suffix the unsigned subtraction
  // would wrap around.
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

void Wall::Init() {
  CombatEntity::Init();
  category = kCategoryWall;
}

void Wall::OnStart() {
  CombatEntity::OnStart();
  ApplyInventoryHealthBonus();
  if (GetState() == 0) SetEnabled(false);
}

void Wall::EnterState() {
  CombatEntity::EnterState();
  const int32_t state = GetState();
  if (state == kStateActive) {
    SetEnabled(true);
  } else if (state == kStateDead) {
    // A destroyed wall gives up its record and its footprint at once, before the object itself is
    // removed.
    DropTarget();
    BattleWorld::Instance().RemoveFootprint(this);
    SetEnabled(true);
  }
}

void Wall::OnRemoved() {
  CombatEntity::OnRemoved();
  // Needed for a wall removed without being destroyed first; after a destruction DropTarget finds
  // no record and returns.
  DropTarget();
  BattleWorld::Instance().RemoveFootprint(this);
  // The map's walls are kept in the spawner's fifth list.
  PrefabSpawner::RemoveFromList(5, gameObject());
}

int32_t Wall::ShapeCodeOf(int32_t mask) {
  if (mask == 0) return 1;   // post only
  if (mask == 3) return 2;   // straight along x
  if (mask == 12) return 4;  // straight along y
  // Shifting the mask by three puts the neighbour bits on pieces 3 to 6. Neighbours at x - 1 and y
  // - 1 give mask 5 and code 5 * 8 + 1 = 41, which is bits 0, 3 and 5.
  return (mask & 15) * 8 + 1;  // the post and one half segment per neighbour
}

void Wall::SetShapeByMask(int32_t mask) { ApplyShape(ShapeCodeOf(mask)); }

int32_t Wall::ModelLevelOf(int32_t level) {
  if (level > MaxModelLevel) return MaxModelLevel;
  return level < 2 ? 1 : level;
}

int32_t Wall::GetModelLevel() const { return ModelLevelOf(GetLevel()); }

void Wall::ApplyShape(int32_t code) {
  shapeCode_ = code;
  for (int32_t i = 0; i < kPieceCount; ++i) {
    const bool shown = ((code >> i) & 1) != 0;
    engine::Ref<engine::GameObject>& piece = pieces_[static_cast<size_t>(i)];
    // Pieces shown before and after are left alone. Going from code 1 to code 2 destroys the post
    // and creates piece 1. A piece whose model could not be spawned stays empty and is tried again
    // on the next call.
    if (shown && !piece) {
      CreatePiece(i);
    } else if (!shown && piece) {
      engine::Object::Destroy(piece.Get());
      piece.Reset();
    }
  }
}

std::string Wall::PieceModelName(int32_t index) const {
  // At model level 3 the names are wall3_post, wallstraight3 and wall3_half; pieces sharing a name
  // differ only in their turn.
  const std::string level = std::to_string(GetModelLevel());
  if (index == 0) return kPostBase + level + kPostSuffix;
  if (index <= 2) return kStraightBase + level;
  return kHalfBase + level + kHalfSuffix;
}

engine::GameObject* Wall::CreatePiece(int32_t index) {
  engine::GameObject* piece = PrefabSpawner::SpawnBundle8(PieceModelName(index));
  if (piece == nullptr) return nullptr;
  engine::Transform* t = piece->transform();
  // The prefab's own world rotation is put back after parenting, so the wall's rotation does not
  // add to it; the piece's turn then comes on top.
  const engine::Quaternion spawned = t->rotation();
  t->SetParent(transform(), false);
  t->SetLocalPosition({0.0f, 0.0f, 0.0f});
  t->SetRotation(spawned);
  t->Rotate(engine::Vector3::up, kPieceTurns[static_cast<size_t>(index)], engine::Space::World);
  pieces_[static_cast<size_t>(index)] = piece;
  SetModel(piece);
  return piece;
}

void Wall::Activate() {
  // A second call keeps the existing record, so a wall is not registered twice.
  if (!target_) target_ = BattleWorld::Instance().RegisterRecord(this);
}

void Wall::Deactivate() {
  // A destroyed wall must stay in its dead state; any other returns to idle.
  if (GetState() != kStateDead) ChangeState(0);
  DropTarget();
}

void Wall::DropTarget() {
  if (!target_) return;
  BattleWorld::Instance().UnregisterRecord(target_);
  target_.reset();
}

void Wall::OnModelEvent(const ScriptAction& action) {
  std::string name = PickVariant(action.Has(ScriptKeys::Name) ? action.GetText(ScriptKeys::Name) : std::string());
  const std::string level = std::to_string(GetModelLevel());
  // Only the suffix of the requested name counts here: wall1_post on a wall of model level 5
  // becomes wall5_post. Names with neither suffix are used as they are.
  if (EndsWith(name, kPostSuffix)) {
    name = kPostBase + level + kPostSuffix;
  } else if (EndsWith(name, kHalfSuffix)) {
    name = kHalfBase + level + kHalfSuffix;
  }
  if (name == GetModelName()) return;
  SetModelName(name);
  if (engine::GameObject* model = GetModel()) engine::Object::Destroy(model);
  SetModel(nullptr);
  for (engine::Ref<engine::GameObject>& piece : pieces_) {
    if (engine::GameObject* p = piece.Get()) engine::Object::Destroy(p);
    piece.Reset();
  }
  // An empty name leaves the wall without a model.
  if (name.empty()) return;
  engine::GameObject* model = PrefabSpawner::SpawnBundle8(name);
  if (model == nullptr) return;
  engine::Transform* t = model->transform();
  const engine::Quaternion spawned = t->rotation();
  model->SetName(name);
  t->SetParent(transform(), false);
  t->SetLocalPosition({0.0f, 0.0f, 0.0f});
  t->SetRotation(spawned);
  SetModel(model);
  // The view takes the wall's side, always the defending one (1), and 0.
  if (auto* view = model->GetComponent<EntityModelView>()) view->Init(kDefendingSide, 0);
}

void Wall::SpinPieces() {
  // Saved on the first spin only, so after three spins RestorePieces still returns to the original
  // rotation and not to a turned one.
  if (!savedRotations_) {
    savedRotations_.emplace();
    for (size_t i = 0; i < pieces_.size(); ++i) {
      if (engine::GameObject* p = pieces_[i].Get()) (*savedRotations_)[i] = p->transform()->localRotation();
    }
  }
  for (engine::Ref<engine::GameObject>& piece : pieces_) {
    if (engine::GameObject* p = piece.Get()) p->transform()->Rotate(engine::Vector3::up, 90.0f, engine::Space::World);
  }
}

void Wall::RestorePieces() {
  if (!savedRotations_) return;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    if (engine::GameObject* p = pieces_[i].Get()) p->transform()->SetLocalRotation((*savedRotations_)[i]);
  }
  // Emptied so that the next SpinPieces saves afresh.
  savedRotations_.reset();
}

}  // namespace game
