/*
 * Moves a unit's scene object toward the height under it by a bounded step and picks the matching
 * walk clip. Start caches the unit and, unless it is a seeker, enrols the follower in the static
 * count, level table and list. StepAll or Update then drives Follow, which finds its target
 * through CellKey and LevelHeight. OnDestroy withdraws the follower again. Until Start has cached
 * a unit, Follow returns at once.
 */
#include "game/battle/units/GroundHeightFollower.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/media/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/WorldRegistration.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/DebugLog.h"

namespace game {

namespace {

// Key stride per whole x. Keys stay distinct within one row range of y from 0 to 159: (3, 7) gives
// 487, but (0, 160) and (1, 0) both give 160.
constexpr int32_t kColumnsPerRow = 160;

// Truncates toward zero. The range test must precede the cast, since converting an out-of-range
// float to int32_t is undefined.
int32_t WholePart(Fixed v) {
  const float f = v.ToFloat();
  // Map coordinates are far inside int32; anything else keys nothing real.
  if (!(f > -2147483648.0f && f < 2147483648.0f)) return 0;
  return static_cast<int32_t>(f);
}

}  // namespace

int16_t GroundHeightFollower::CellKey(Fixed x, Fixed y) {
  // Unsigned arithmetic wraps instead of overflowing. Only the low 16 bits survive, so (300, 0)
  // gives 48000, stored as -17536; building and lookup share this function and so agree.
  const uint32_t key = static_cast<uint32_t>(WholePart(x)) * static_cast<uint32_t>(kColumnsPerRow) +
                       static_cast<uint32_t>(WholePart(y));
  return static_cast<int16_t>(static_cast<uint16_t>(key));
}

void GroundHeightFollower::Start() {
  BattleUnit* unit = gameObject()->GetComponent<BattleUnit>();
  unit_ = unit;
  // For a seeker counted_ stays 0, so the additions here and in OnDestroy change nothing.
  if (BattleEntity::NotEqual(unit, nullptr) && !unit->seeker) {
    counted_ = 1;
    if (!levelByCell) {
      std::map<int16_t, int32_t> table;
      for (const auto& record : BattleWorld::Instance().GetCategory6Records()) {
        const CombatEntity* wall = record ? record->Entity() : nullptr;
        if (wall == nullptr) continue;
        // The first wall of each key wins.
        table.try_emplace(CellKey(wall->GetPosition().x, wall->GetPosition().y), wall->GetLevel());
      }
      // Even an empty table counts as built, and walls added later are not picked up until it has
      // been dropped.
      levelByCell = std::move(table);
    }
    followers_.emplace_back(this);
  }
  followerCount += counted_;
}

void GroundHeightFollower::OnDestroy() {
  followerCount -= counted_;
  if (counted_ != 0) {
    // Also sweeps out references that have already gone empty.
    std::erase_if(followers_, [this](const engine::Ref<GroundHeightFollower>& f) { return !f || f.Get() == this; });
  }
  counted_ = 0;
  if (followerCount <= 0) levelByCell.reset();
}

void GroundHeightFollower::Update() {
  // While the simulation runs StepAll drives Follow; following here as well would move the height
  // twice per update.
  if (!BattleEntity::simulationRunning) Follow();
}

void GroundHeightFollower::StepAll() {
  // By index against the live size: a step may destroy a follower.
  for (size_t i = 0; i < followers_.size(); ++i) {
    GroundHeightFollower* follower = followers_[i].Get();
    if (follower == nullptr || follower->StepsOnItsOwn()) continue;
    follower->Follow();
  }
}

bool GroundHeightFollower::FollowsCommander() const {
  const BattleUnit* unit = unit_.Get();
  return unit != nullptr && unit->GetCategory() == kCategoryCommander;
}

float GroundHeightFollower::LevelHeight(int16_t key) const {
  int32_t level = 0;
  // Dereferences the optional unchecked: Follow calls this only after has_value().
  const auto it = levelByCell->find(key);
  if (it != levelByCell->end()) {
    level = it->second;
  } else {
    DebugLog::Log("Ground height follower: no wall level at cell " + std::to_string(key));
  }
  return HeightOfLevel(level);
}

float GroundHeightFollower::HeightOfLevel(int32_t level) const {
  if (level < 0 || static_cast<size_t>(level) >= levelHeights.size()) {
    engine::Debug::LogError("Ground height follower: wall level " + std::to_string(level) + " has no height");
    return levelHeights[0];
  }
  return levelHeights[static_cast<size_t>(level)];
}

void GroundHeightFollower::Follow() {
  BattleUnit* unit = unit_.Get();
  if (BattleEntity::Equal(unit, nullptr)) return;
  const char* clip = kGroundClip;
  if (!unit->seeker) {
    engine::Transform* t = transform();
    engine::Vector3 at = t->position();
    const float dt = BattleClock::GetDeltaTime().ToFloat();
    // Without the shared table (no counted follower alive) nothing is a wall.
    const bool onWall = levelByCell.has_value() && unit->IsOnWallCell();
    if (onWall) {
      clip = kWallClip;
      const float h = LevelHeight(CellKey(unit->GetPosition().x, unit->GetPosition().y));
      if (at.y != h) {
        // The clamp lands exactly on h, which lets the inequality test above stop the motion. With
        // dt 0.05 the step is 0.5, so 1.8 goes to 2.0, not 2.3.
        at.y = at.y < h ? std::min(h, at.y + kClimbPerSecond * dt) : std::max(h, at.y - kClimbPerSecond * dt);
        t->SetPosition(at);
      }
    } else if (at.y > 0.0f) {
      at.y = std::max(0.0f, at.y - kClimbPerSecond * dt);
      t->SetPosition(at);
    }
  }
  // The clip follows the cell, not the height: a unit still sinking beside a wall already plays
  // the ground clip.
  if (unit->GetState() == BattleUnit::kStateWalking) PlayAnimation(clip);
}

void GroundHeightFollower::PlayAnimation(const std::string& clip) {
  engine::GameObject* model = FindModel();
  if (model == nullptr) return;
  auto* animation = model->GetComponent<engine::Animation>();
  if (animation == nullptr || (*animation)[clip] == nullptr) return;
  animation->Play(clip);
}

engine::GameObject* GroundHeightFollower::FindModel() {
  BattleUnit* unit = unit_.Get();
  if (BattleEntity::Equal(unit, nullptr)) return nullptr;
  // A failed search leaves model_ empty, so the next call searches again.
  if (model_) return model_.Get();
  engine::Transform* root = unit->gameObject()->transform();
  engine::Transform* child = root->Find(kModelChildName);
  if (child == nullptr) child = root->Find(kModelChildFallbackName);
  if (child != nullptr) model_ = child->gameObject();
  return model_.Get();
}

}  // namespace game
