/*
 * Moves a unit's figure about its camp, one phase per Update. The unit first walks in by its own
 * path finding until it stands on the camp's footprint, then hangs under the camp's display
 * anchor; one unit type also sinks its model into the ground. After that it loops: pick a spot,
 * glide there, idle, pick again. The phases share startPosition, targetSpot and timer, which Pick
 * sets for Walk and Walk resets for Idle. Walking in compares world positions, while the later
 * phases work in local ones.
 */
#include "game/base/presentation/CampUnitBehaviour.h"

#include <charconv>

#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/RandomService.h"

namespace game {

namespace {

// Two decimals, through text as the figures always placed their spots.
float RoundToText(float value) {
  // 1.236 comes back as 1.24. A value too long for the buffer makes to_chars fail, and it is then
  // returned unrounded.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  float parsed = 0.0f;
  if (result.ec != std::errc() || !engine::TryParseFloat(std::string_view(buffer, result.ptr), parsed)) return value;
  return parsed;
}

// The draw starts at 1, so the first entry of the table is never used.
int32_t DrawIdleTime() {
  return CampUnitBehaviour::kIdleTimes[static_cast<size_t>(engine::Random::Range(1, 11))];
}

}  // namespace

// The id is kept beside the reference so that WalkIn can look the camp up again once its object is
// gone. A null camp clears both, and the id of 0 stops that lookup.
void CampUnitBehaviour::SetCamp(Building* camp) {
  camp_ = camp;
  campId_ = camp != nullptr ? camp->GetDataId() : 0;
}

Building* CampUnitBehaviour::GetCamp() const { return camp_.Get(); }

// The spot lies around the parent's origin, not around where the figure stands, and keeps the
// height of startPosition.
engine::Vector3 CampUnitBehaviour::PickSpot() const {
  const float x = RoundToText(engine::Random::Range(-kSpotRadius, kSpotRadius));
  const float z = RoundToText(engine::Random::Range(-kSpotRadius, kSpotRadius));
  return {x, startPosition.y, z};
}

void CampUnitBehaviour::FaceSpot(const engine::Vector3& spot) {
  // A spot at the origin gets no heading here. Idle turns the figure to a random one when it
  // arrives.
  if (spot == engine::Vector3::zero) return;
  BattleUnit* unit = unit_.Get();
  if (unit == nullptr) return;
  engine::Vector3 direction = spot - startPosition;
  // Flattened so that the model turns about the vertical only and doesn't lean.
  direction.y = 0.0f;
  const engine::Quaternion q = engine::Quaternion::LookRotation(direction.normalized());
  unit->SetModelRotation(q.x, q.y, q.z, q.w);
}

void CampUnitBehaviour::Awake() {
  startPosition = transform()->localPosition();
  unit_ = GetComponent<BattleUnit>();
  idleTime = DrawIdleTime();
}

bool CampUnitBehaviour::OwnLook() const {
  const BattleUnit* unit = unit_.Get();
  return unit != nullptr && unit->GetTypeId() == kOwnLookType;
}

void CampUnitBehaviour::Update() {
  switch (phase) {
    case kPhaseWalkingIn:
      WalkIn();
      break;
    case kPhaseSinking:
      if (BattleUnit* unit = unit_.Get()) {
        if (engine::GameObject* model = unit->GetModel()) {
          engine::Vector3 p = model->transform()->localPosition();
          // A fixed amount per frame, not scaled by the frame time. Without a model the phase
          // simply waits.
          p.y -= kSinkPerFrame;
          model->transform()->SetLocalPosition(p);
          if (p.y <= kSunkDepth) phase = kPhasePicking;
        }
      }
      break;
    case kPhasePicking:
      Pick();
      break;
    case kPhaseWalking:
      Walk();
      break;
    case kPhaseIdle:
      Idle();
      break;
    default:
      break;
  }
}

void CampUnitBehaviour::WalkIn() {
  BattleUnit* unit = unit_.Get();
  if (!BattleEntity::Present(unit) || unit->GetState() != BattleUnit::kStateThinking) return;
  const PathAgent* agent = unit->GetPathAgent();
  // A unit without a path agent counts as idle, so it can still arrive.
  const int32_t status = agent != nullptr ? agent->GetMoveState() : PathAgent::kStateIdle;
  if (status != PathAgent::kStateArrived && status != PathAgent::kStateIdle) return;
  // A failed lookup keeps the id, so a camp whose object is made again later is still found.
  if (!camp_ && campId_ > 0) {
    if (Building* again = BaseView::Instance().FindBuildingById(campId_)) SetCamp(again);
  }
  Building* camp = camp_.Get();
  if (camp == nullptr) return;
  const engine::Vector3 p = transform()->position();
  const engine::Vector3 c = camp->transform()->position();
  const GridPoint size = camp->GetFootprintSize();
  // The camp's position is the low corner of its footprint, and size.y runs along z. A camp at x =
  // 10 that is 3 wide accepts x from 10 to 13, plus the margin on both sides.
  const bool arrived = c.x - kArrivalMargin <= p.x && p.x <= c.x + static_cast<float>(size.x) + kArrivalMargin &&
                       c.z - kArrivalMargin <= p.z && p.z <= c.z + static_cast<float>(size.y) + kArrivalMargin;
  if (arrived) {
    phase = unit->GetTypeId() == kSinkingType ? kPhaseSinking : kPhasePicking;
    if (engine::GameObject* anchor = camp->GetDisplayAnchor()) transform()->SetParent(anchor->transform(), true);
  } else {
    // Asked again whenever the unit has stopped outside the footprint.
    unit->RequestPathToEntity(camp->GetBattleEntity());
  }
}

void CampUnitBehaviour::Pick() {
  // Has to come first: PickSpot takes its height from it, and the heading and the length of the
  // leg are measured from it.
  startPosition = transform()->localPosition();
  targetSpot = PickSpot();
  phase = kPhaseWalking;
  if (BattleUnit* unit = unit_.Get()) unit->ChangeState(OwnLook() ? kStateOwnLook : kStateWalk);
  FaceSpot(targetSpot);
  engine::Vector3 leg = targetSpot - startPosition;
  leg.y = 0.0f;
  walkDuration = leg.magnitude() / walkSpeed;
  timer = 0.0f;
}

void CampUnitBehaviour::Walk() {
  timer += engine::Time::deltaTime();
  // A leg of length 0 ends here at once, so the division by walkDuration below is never by zero.
  if (timer >= walkDuration) {
    transform()->SetLocalPosition(targetSpot);
    phase = kPhaseIdle;
    if (BattleUnit* unit = unit_.Get()) unit->ChangeState(OwnLook() ? kStateOwnLook : 0);
    // Zero also tells Idle that its first frame has come.
    timer = 0.0f;
    idleTime = DrawIdleTime();
    return;
  }
  transform()->SetLocalPosition(engine::Vector3::Lerp(startPosition, targetSpot, timer / walkDuration));
}

void CampUnitBehaviour::Idle() {
  BattleUnit* unit = unit_.Get();
  // True only before the timer first advances, so the random heading is drawn once per stop and
  // not on every frame.
  if (timer == 0.0f && targetSpot == engine::Vector3::zero && unit != nullptr) {
    const engine::Quaternion q = engine::Quaternion::Euler(0.0f, RandomService::Instance().Range(0.0f, 360.0f), 0.0f);
    unit->SetModelRotation(q.x, q.y, q.z, q.w);
  }
  timer += engine::Time::deltaTime();
  if (timer >= static_cast<float>(idleTime)) phase = kPhasePicking;
  if (unit != nullptr && unit->GetTypeId() == kSinkingType) {
    if (engine::GameObject* model = unit->GetModel()) {
      engine::Vector3 p = model->transform()->localPosition();
      // Holds the sinking type's model at its sunk depth while it idles, should it stand higher.
      if (p.y > kSunkDepth) model->transform()->SetLocalPosition({p.x, kSunkDepth, p.z});
    }
  }
}

}  // namespace game
