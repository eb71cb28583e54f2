/*
 * Flies a camera down towards the map, lets the player steer it by dragging, and releases one
 * falling drop for each living target around the aim point. Begin sets the view, the phase and the
 * target markers; Step then moves the flight, toggles the markers and, below the release height,
 * switches from Diving to Dropping. Each landing shows an effect, records a strike and applies its
 * damage, and after the last one the ability removes itself with a delay. HandleTouch changes the
 * direction and aim that Step reads, and only while diving. A replay applies recorded strikes on
 * the prefab's component.
 */
#include "game/battle/abilities/ClusterDiveAbility.h"

#include "engine/log/Debug.h"
#include "engine/media/Camera.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CombatEntity.h"
#include "game/data/PrefabSpawner.h"

namespace game {

namespace {

constexpr float kMapCentre = 25.0f;  // half the base map's 50 cells
// In this tutorial step the camera starts out facing the main building and drags are ignored.
constexpr int32_t kTutorialStep = 10;
constexpr int32_t kMainBuildingType = 1;

// The fall heights' generator on words of its own: [1.0, 5.0).
class HeightGenerator {
 public:
  // The seed's two halves become the two words. Setting the lowest bit keeps either from starting
  // at zero: seed 0 gives 1 and 1.
  explicit HeightGenerator(uint64_t seed)
      : w0_(static_cast<uint32_t>(seed >> 32) | 1u), w1_(static_cast<uint32_t>(seed) | 1u) {}
  // Maps 24 random bits linearly onto the height range: a draw of 0 gives 1.0 and a draw of
  // 8388608, half the range, gives 3.0.
  float Next() {
    const uint32_t draw = BattleRandom::Step(w0_, w1_) >> 8;  // 24 bits: exact in a float
    return 1.0f + 4.0f * static_cast<float>(draw) / 16777216.0f;
  }

 private:
  uint32_t w0_;
  uint32_t w1_;
};

}  // namespace

engine::Transform* ClusterDiveAbility::CameraTransform() const {
  engine::Camera* camera = view->ownCamera.Get();
  return camera != nullptr ? camera->transform() : nullptr;
}

// The holder carries the camera, so the flight moves one transform while steering turns the other.
// Without a holder the camera itself is moved.
engine::Transform* ClusterDiveAbility::FlightTransform() const {
  engine::Transform* holder = flight.Get();
  return holder != nullptr ? holder : CameraTransform();
}

engine::Vector3 ClusterDiveAbility::GetMapCentre() { return GroundToWorld({kMapCentre, 0.0f, kMapCentre}); }

// ---- ability hooks ----

void ClusterDiveAbility::Begin() {
  BattleAbility::Begin();
  if (engine::Transform* camera = CameraTransform()) {
    engine::Vector3 building;
    // In the tutorial step the camera keeps its built rotation if the host has no position for the
    // building.
    if (!InTutorialStep(kTutorialStep)) {
      camera->LookAt(GetMapCentre());
    } else if (BattleHost::Current().BaseBuildingPosition(kMainBuildingType, building)) {
      camera->LookAt(building);
    }
    // Both are read after the camera has been turned: forward is the flight direction, and
    // baseRotation is the zero from which drag angles are counted.
    forward = camera->forward();
    baseRotation = camera->localRotation();
  }
  state = Phase::Diving;
  speed = initialSpeed;
  pitch = 0.0f;
  yaw = 0.0f;
  // The aim starts at the map's centre and stays there until a drag finds ground under the view.
  aimPoint = GetMapCentre();
  PlayClipOnce(BattleHost::Current().Scene().audio, startSound);
  CreateMarkers();
  BattleCommandLog::Instance().RecordAbility161Started();
}

// One battle step of flight, release and fall. The order matters: the markers use the current aim,
// and drops released in this step already begin to fall in it.
void ClusterDiveAbility::Step() {
  engine::Transform* camera = FlightTransform();
  if (camera == nullptr) return;
  const float dt = BattleClock::GetDeltaTime().ToFloat();
  // Speed is updated before the position, so the new speed already counts for this step.
  speed += dt * (state == Phase::Dropping ? kGlideAcceleration : kDiveAcceleration);
  const engine::Vector3 next = camera->position() + forward * (speed * dt);
  // At the lowest height the camera stops, but next is still computed. The release test below uses
  // next, so it works even when the move itself was refused.
  if (next.y >= kLowestHeight) camera->SetPosition(next);
  UpdateMarkers();
  // The phase check makes the release happen once, although the flight stays below this height
  // afterwards.
  if (next.y < kReleaseHeight && state != Phase::Dropping) {
    speed = kGlideSpeed;
    state = Phase::Dropping;
    ReleaseDrops();
    AbilityRegistry::Instance().ShakeObject(view->ownCamera.Get(), 0.5f, {0.5f, 0.5f, 0.0f});
    PlayClipOnce(BattleHost::Current().Scene().audio, dropSound);
  }
  if (state != Phase::Dropping || !dropsReleased) return;
  // Released with nobody in range: there is nothing to wait for, so the ability goes in this same
  // step.
  if (drops.empty()) {
    AbilityRegistry::Instance().RemoveAbility(this);  // destroys this component: nothing may follow
    return;
  }
  for (size_t i = 0; i < drops.size(); ++i) {
    engine::GameObject* drop = drops[i].object.Get();
    if (drop == nullptr || !drop->activeSelf()) continue;
    const engine::Vector3 ground = drops[i].ground;
    engine::Transform* t = drop->transform();
    // The drop moves a fixed distance per battle step, whatever the step's length, and cannot
    // overshoot its ground point.
    t->SetPosition(engine::Vector3::MoveTowards(t->position(), GroundToWorld(ground), kFallPerStep));
    // The container is upside down, so local y is depth below it and grows as the drop falls:
    // depth 40 under a container at 60 is height 20.
    if (t->localPosition().y > kLandedDepth) {
      // Switched off before the strike, so the check above skips it in later steps and it cannot
      // land twice.
      drop->SetActive(false);
      Impact(ground.x, ground.z);
      --pendingDrops;
    }
  }
  // Step keeps running during the final delay; the flag stops it from starting the removal again.
  if (pendingDrops == 0 && !ending) DiscardLater();
}

// Turns the camera by the frame's drag and moves the aim with it. Once the dive is over the aim is
// fixed, so the drops keep the area chosen at the release.
void ClusterDiveAbility::HandleTouch() {
  if (InTutorialStep(kTutorialStep) || state != Phase::Diving) return;
  const AbilityAim aim = Battle::Current().aim();
  if (!aim.present || (aim.dragX == 0.0f && aim.dragY == 0.0f)) return;
  const float frameSeconds = engine::Time::deltaTime();
  bool changed = false;
  if (aim.dragX != 0.0f) changed = StepWithin(yaw, aim.dragX * dragFactor * frameSeconds, dragYawLimit);
  // StepWithin stands left of the || on purpose: the other way round, a change in yaw would skip
  // the pitch step and diagonal drags would lose half their effect.
  if (aim.dragY != 0.0f) changed = StepWithin(pitch, aim.dragY * dragFactor * frameSeconds, dragPitchLimit) || changed;
  engine::Transform* camera = CameraTransform();
  if (changed && camera != nullptr) {
    // Built from the base rotation and the total angles, not from the current rotation, so the
    // limits hold against the starting view and no roll creeps in.
    camera->SetLocalRotation(baseRotation * engine::Quaternion::Euler(pitch, -yaw, 0.0f));
    forward = camera->forward();
  }
  // Done even when both angles are at their limits, since the flight has moved the camera since
  // the last drag.
  GroundUnderViewCentre(view->ownCamera.Get(), aimPoint);  // without a hit the aim stays
}

void ClusterDiveAbility::OnDestroy() {
  BattleAbility::OnDestroy();
  for (const Drop& drop : drops) {
    if (engine::GameObject* go = drop.object.Get()) engine::Object::DestroyImmediate(go);
  }
  drops.clear();
  dropsReleased = false;
  ClearMarkers();
}

// Strikes the ground directly below the flight, which is not the aim point.
void ClusterDiveAbility::ApplyPathStep() {
  engine::Transform* camera = FlightTransform();
  if (camera == nullptr) return;
  const FixedVector ground = WorldToGround(camera->position());
  ApplyStrike(typeId, level, ground.x, ground.y, CasterVariant());
}

// The effect is put at height 1.0 below the flight, however high the camera is.
void ClusterDiveAbility::PlayPathStepEffect() {
  engine::Transform* camera = FlightTransform();
  if (camera == nullptr) return;
  const engine::Vector3 p = camera->position();
  ShowStrikeEffect(view->ownCamera.Get(), {p.x, 1.0f, p.z});
}

// ---- markers ----

void ClusterDiveAbility::CreateMarkers() {
  // Gives every sensor present at the start a hidden marker, kept under its entity id. Entities
  // that appear later have none, and UpdateMarkers skips them.
  BattleWorld::ForEachBackwards(BattleWorld::Instance().GetCategory2Sensors(), [&](CombatEntity& e) {
    if (!BattleEntity::Present(&e)) return;
    const engine::Vector3 at = GroundToWorld(e.GetPosition().ToVector3());
    engine::GameObject* marker = AbilityRegistry::Instance().SpawnEffect(kMarkerEffect, at, engine::Quaternion::identity);
    if (marker == nullptr) return;
    engine::Transform* t = marker->transform();
    // Only the height is replaced; x and z stay as spawned over the entity.
    t->SetLocalPosition({t->localPosition().x, kMarkerHeight, t->localPosition().z});
    marker->SetActive(false);
    markers[e.GetId()] = marker;
  });
}

// Shows the markers of living targets within the damage radius of the aim and hides the rest. It
// switches markers on and off but does not move them. Without a level row they stay as they are.
void ClusterDiveAbility::UpdateMarkers() {
  const CombatDataLevel* row = LevelRow();
  if (row == nullptr) return;
  const FixedVector a = WorldToGround(aimPoint);
  const float ax = a.x.ToFloat();
  const float ay = a.y.ToFloat();
  const float r = row->DamageRadius.ToFloat();
  const FixedMath& math = FixedMath::Instance();
  BattleWorld::ForEachBackwards(BattleWorld::Instance().GetCategory2Sensors(), [&](CombatEntity& e) {
    const auto it = markers.find(e.GetId());
    engine::GameObject* marker = it != markers.end() ? it->second.Get() : nullptr;
    if (marker == nullptr) return;
    const FixedVector p = e.GetPosition();
    if (!math.WithinRangeFloat(p.x.ToFloat(), p.y.ToFloat(), ax, ay, r, r * r) ||
        e.GetState() == CombatEntity::kStateDead) {
      marker->SetActive(false);
    } else if (!marker->activeSelf()) {
      marker->SetActive(true);
    }
  });
}

// Markers are objects of their own, so they have to be destroyed one by one; a Ref whose object
// has already gone is passed over.
void ClusterDiveAbility::ClearMarkers() {
  for (const auto& [id, marker] : markers) {
    if (engine::GameObject* go = marker.Get()) engine::Object::DestroyImmediate(go);
  }
  markers.clear();
}

// ---- drops ----

void ClusterDiveAbility::ReleaseDrops() {
  const CombatDataLevel* row = LevelRow();
  if (row == nullptr) return;  // no drops: the dive glides on until it is cancelled
  // Set even if no target is found below. That is how Step tells an empty release, which ends the
  // ability, from a missing level row, which does not.
  dropsReleased = true;
  const FixedVector a = WorldToGround(aimPoint);
  const Fixed r = row->DamageRadius;
  const Fixed r2 = Fixed::Multiply(r, r);
  // The choice of targets is made in fixed point, whereas the markers compare floats, so the two
  // may differ for a target exactly on the radius.
  const FixedMath& math = FixedMath::Instance();
  // Seeded from the battle's current random state, so equal states give equal heights.
  HeightGenerator heights(BattleRandom::GetStateWords());
  BattleWorld::ForEachBackwards(BattleWorld::Instance().GetCategory2Sensors(), [&](CombatEntity& e) {
    const FixedVector p = e.GetPosition();
    if (!BattleEntity::Present(&e) || !math.WithinRange(a.x, a.y, p.x, p.y, r, r2) ||
        e.GetState() == CombatEntity::kStateDead) {
      return;
    }
    // Drawn before the drop is fetched, so a drop that cannot be had still uses up its height and
    // the later ones keep theirs.
    const float h = heights.Next();
    engine::GameObject* drop = PrefabSpawner::GetPooled(kDropObject);
    if (drop != nullptr) {
      engine::Transform* t = drop->transform();
      t->SetParent(dropContainer.Get());
      // All drops start over the map's centre and spread out as they fall. Since the container is
      // inverted, a larger h starts lower: h = 3 hangs at height 57, and h = 1 at 59.
      t->SetLocalPosition({0.0f, h, 0.0f});
      t->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
      // The target's position is copied now; the drop falls on this point even if the target moves
      // away.
      drops.push_back({drop, {p.x.ToFloat(), 0.0f, p.y.ToFloat()}});
    }
    // Counts the drops actually obtained, not the targets, because each landing takes one off.
    pendingDrops = static_cast<int32_t>(drops.size());
  });
}

void ClusterDiveAbility::Impact(float x, float y) {
  const FixedVector p = FixedVector::FromFloats(x, y);
  ShowStrikeEffect(view->ownCamera.Get(), GroundToWorld(p.ToVector3()));
  ApplyStrike(typeId, level, p.x, p.y, CasterVariant());
}

// Shared by landings, path steps and the replay. The strike is recorded first, so it is logged
// even when the level has no data or InBattlePhase holds and no damage follows.
void ClusterDiveAbility::ApplyStrike(int32_t type, int32_t strikeLevel, Fixed x, Fixed y, int32_t casterVariant) {
  BattleCommandLog::Instance().RecordAbility161Cast(strikeLevel, FixedVector{x, y}, casterVariant);
  const CombatDataEntry* entry = CombatDataRegistry::Instance().Find(type);
  const CombatDataLevel* row = entry != nullptr ? entry->FindLevelEntry(strikeLevel) : nullptr;
  if (row == nullptr || BattleHost::Current().InBattlePhase()) return;
  // Damage uses the fixed strike radius; the level's DamageRadius only decides which targets get a
  // drop.
  StrikeAround(x, y, kStrikeRadius, row->Amount, false);
}

// A null camera, as the replay passes, leaves out the shake; the effect and sound still come.
void ClusterDiveAbility::ShowStrikeEffect(engine::Camera* camera, const engine::Vector3& position) {
  AbilityRegistry& registry = AbilityRegistry::Instance();
  if (camera != nullptr) registry.ShakeObject(camera, 0.5f, {0.5f, 0.5f, 0.0f});
  registry.SpawnEffect(kImpactEffect, position, engine::Quaternion::identity);
  PlayClipOnce(BattleHost::Current().Scene().audio, impactSound);
}

void ClusterDiveAbility::DiscardLater() {
  ending = true;
  StartCoroutine(DiscardAfter(kEndSeconds));
}

engine::IEnumerator ClusterDiveAbility::DiscardAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  AbilityRegistry::Instance().RemoveAbility(this);
}

// ---- replay ----

bool ClusterDiveAbility::ReplayRecord(const CommandRecord& record) {
  // The record comes from a battle report: check its shape before use.
  if (record.size() != 6 || record[1] != static_cast<int64_t>(CommandCode::Ability161Cast) ||
      record[2] != static_cast<int32_t>(record[2]) || record[5] != static_cast<int32_t>(record[5])) {
    // Expected are tick, code, level, raw x, raw y and caster variant. Level and variant must fit
    // 32 bits: 4294967297 would otherwise be cut down to 1 and pass for level 1.
    engine::Debug::LogError("Malformed cluster dive record refused");
    return false;
  }
  auto* ability = dynamic_cast<ClusterDiveAbility*>(AbilityRegistry::LoadPrefabAbility(kTypeId));
  if (ability == nullptr) {
    engine::Debug::LogError("Cluster dive prefab missing: the strike is not replayed");
    return false;
  }
  const FixedVector point{Fixed::FromRaw(record[3]), Fixed::FromRaw(record[4])};
  // Runs on the prefab's component, so no active ability, camera or flight is needed.
  ability->ApplyStrike(kTypeId, static_cast<int32_t>(record[2]), point.x, point.y, static_cast<int32_t>(record[5]));
  ability->ShowStrikeEffect(nullptr, GroundToWorld(point.ToVector3()));
  return true;
}

// ---- prefab ----

BattleAbility* ClusterDiveAbility::BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& /*row*/) {
  auto& ability = *root.AddComponent<ClusterDiveAbility>();
  // The camera starts high over the south edge of the map. The drops hang
  // upside down under a container 60.0 over the map's centre, so a drop
  // counts as landed below height 5.0.
  engine::GameObject* holder = engine::GameObject::Create("ClusterDiveFlight", ability.transform());
  holder->transform()->SetLocalPosition({kMapCentre, 110.0f, -30.0f});
  ability.flight = holder->transform();
  engine::GameObject* cameraObject = engine::GameObject::Create("ClusterDiveCamera", holder->transform());
  // The camera sits on the holder without an offset, so moving the holder moves the view, while
  // its local rotation is left to steering.
  ability.view->ownCamera = cameraObject->AddComponent<engine::Camera>();
  engine::GameObject* container = engine::GameObject::Create("ClusterDiveDrops", ability.transform());
  container->transform()->SetLocalPosition({kMapCentre, 60.0f, kMapCentre});
  // Half a turn about x points the container's y axis down, which is what makes a drop's local y a
  // depth.
  container->transform()->SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
  ability.dropContainer = container->transform();
  return &ability;
}

}  // namespace game
