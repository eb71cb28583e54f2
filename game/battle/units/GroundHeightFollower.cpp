#include "game/battle/units/GroundHeightFollower.h"

#include <algorithm>

#include "engine/media/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleWorld.h"
#include "game/core/DebugLog.h"

namespace game {

namespace {

constexpr int32_t kWalkingState = 1;
constexpr int64_t kColumnsPerRow = 160;

}  // namespace

int16_t GroundHeightFollower::TileKey(Fixed x, Fixed y) {
  const int64_t ix = x.Raw() / Fixed::kOneRaw;  // integer parts, toward zero
  const int64_t iy = y.Raw() / Fixed::kOneRaw;
  return static_cast<int16_t>(static_cast<uint64_t>(iy) + static_cast<uint64_t>(ix) * kColumnsPerRow);
}

void GroundHeightFollower::Start() {
  BattleEntity* entity = gameObject()->GetComponent<BattleEntity>();
  entity_ = entity;
  if (entity == nullptr) return;
  counted_ = true;
  if (!tileMap_) {
    std::map<int16_t, uint8_t> map;
    for (const BattleWorld::MapTile& tile : BattleWorld::Instance().mapTiles) {
      // The first object of each key wins.
      map.try_emplace(TileKey(tile.position.x, tile.position.y), static_cast<uint8_t>(tile.tileType));
    }
    tileMap_ = std::move(map);
  }
  ++instanceCount_;
  followers_.emplace_back(this);
}

void GroundHeightFollower::OnDestroy() {
  if (!counted_) return;
  counted_ = false;
  std::erase_if(followers_, [this](const engine::Ref<GroundHeightFollower>& f) { return !f || f.Get() == this; });
  if (--instanceCount_ <= 0) {
    instanceCount_ = 0;
    tileMap_.reset();
  }
}

void GroundHeightFollower::LateUpdate() {
  if (!BattleEntity::simulationRunning) Step();
}

void GroundHeightFollower::StepAll() {
  // By index against the live size: a step may destroy a follower.
  for (size_t i = 0; i < followers_.size(); ++i) {
    if (GroundHeightFollower* follower = followers_[i].Get()) follower->Step();
  }
}

float GroundHeightFollower::TileHeight(int16_t key) const {
  int32_t type = 0;  // a key without an object is flat ground
  if (tileMap_) {
    const auto it = tileMap_->find(key);
    if (it != tileMap_->end()) type = it->second;
  }
  if (type < 0 || static_cast<size_t>(type) >= tileHeights.size()) {
    DebugLog::Error("Tile type " + std::to_string(type) + " has no display height");
    return 0.0f;
  }
  return tileHeights[static_cast<size_t>(type)];
}

void GroundHeightFollower::Step() {
  BattleEntity* entity = entity_.Get();
  if (entity == nullptr) return;
  engine::Transform* transform = gameObject()->transform();
  engine::Vector3 at = transform->position();
  const float dt = BattleClock::GetDeltaTime().ToFloat();
  const FixedVector position = entity->GetPosition();
  const bool advanced = lastPosition_.has_value() && (lastPosition_->x != position.x || lastPosition_->y != position.y);
  lastPosition_ = position;
  if (advanced) {
    const float target = TileHeight(TileKey(position.x, position.y));
    if (at.y < target) {
      at.y = std::min(target, at.y + kClimbPerSecond * dt);
      transform->SetPosition(at);
    } else if (at.y > target) {
      at.y = std::max(target, at.y - kClimbPerSecond * dt);
      transform->SetPosition(at);
    }
    if (entity->GetState() == kWalkingState) PlayAnimation(kWalkClip);
    return;
  }
  if (at.y > 0.0f) {
    at.y = std::max(0.0f, at.y - kClimbPerSecond * dt);
    transform->SetPosition(at);
  }
  if (entity->GetState() == kWalkingState) PlayAnimation(kStandClip);
}

void GroundHeightFollower::PlayAnimation(const std::string& name) {
  engine::GameObject* model = GetModelObject();
  if (model == nullptr) return;
  auto* animation = model->GetComponent<engine::Animation>();
  if (animation == nullptr || animation->IsPlaying(name)) return;
  animation->Play(name);
}

engine::GameObject* GroundHeightFollower::GetModelObject() {
  if (!entity_) return nullptr;
  if (!modelObject_) {
    engine::Transform* root = entity_->gameObject()->transform();
    engine::Transform* child = root->Find(kModelChildName);
    if (child == nullptr) child = root->Find(kModelChildFallbackName);
    if (child != nullptr) modelObject_ = child->gameObject();
  }
  return modelObject_.Get();
}

}  // namespace game
