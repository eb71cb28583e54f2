/*
 * Runs a weapon view that circles the map and drops shells on the aimed ground point. Fire queues
 * a shell with its landing point and flight time; Step counts the shells down on the battle clock
 * and hands each one that lands to ApplyImpact, which logs it and damages what stands in the
 * radius. Camera and rig move on engine time and matter to the battle only through the point read
 * in Fire. ReplayRecord takes the same ApplyImpact path from a logged cast. LoadWeaponData
 * supplies damage and radius to both.
 */
#include "game/battle/abilities/CirclingBarrageAbility.h"
#include "game/battle/abilities/AbilityPrefabFactory.h"

#include <limits>

#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/Shader.h"
#include "engine/runtime/Time.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/DamageMessage.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/GraphicsSettings.h"
#include "game/data/PrefabSpawner.h"

namespace game {

namespace {

const CombatDataLevel* LevelEntry(int32_t type, int32_t level) {
  const CombatDataEntry* entry = CombatDataRegistry::Instance().Find(type);
  return entry != nullptr ? entry->FindLevelEntry(level) : nullptr;
}

// Tested before a record value is narrowed: 4294967297 would otherwise become 1 and pass as a
// weapon.
bool FitsInt32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

bool ValidKind(int32_t kind) { return kind >= 0 && kind < CirclingBarrageAbility::kWeaponCount; }

}  // namespace

// ---- ability hooks ----

void CirclingBarrageAbility::Begin() {
  BattleAbility::Begin();
  SetViewMode(true);
  orbitAngle = 0.0f;
  SelectWeapon(1);
  // Has to come before the load, which picks its row by type and weapon in unit screen mode. It
  // may also change the weapon, hence the second PlaceRig below, and the aim is set last because
  // it depends on where the camera ends up.
  ApplyPreviewVariant();
  LoadWeaponData(typeId, level);
  BattleCommandLog::Instance().RecordAbility117Started();
  PlaceRig(weapon, orbitAngle);
  engine::Vector3 aim = MapCentre();
  if (IsUnitScreenMode()) {
    BattleWorld& world = BattleWorld::Instance();
    // Finds the last listed entity that still exists and leaves the point alone when there is
    // none. Side 3 is asked second, so it overrides side 2, and the map centre remains if neither
    // has one.
    auto last = [](auto& list, engine::Vector3& into) {
      for (size_t i = list.size(); i-- > 0;) {
        if (CombatEntity* e = list[i] ? list[i]->Entity() : nullptr) {
          into = GroundToWorld(e->GetPosition().ToVector3());
          return;
        }
      }
    };
    last(world.GetSide2Targets(), aim);
    last(world.GetSide3Targets(), aim);
  }
  AimAt(aim);
}

void CirclingBarrageAbility::Step() {
  const Fixed dt = BattleClock::GetDeltaTime();
  bool inFlight = false;
  for (size_t i = shells.size(); i-- > 0;) {
    if (shells[i].fired) continue;
    // Set also for a shell that lands in this step, so removal comes one step after the last
    // impact at the earliest.
    inFlight = true;
    shells[i].timer = shells[i].timer - dt;
    // A shell lands once its timer is below zero, not at zero: with 1.0 s of flight and steps of
    // 0.25 s it lands in the fifth.
    if (shells[i].timer >= Fixed::Zero) continue;
    const BarrageShell shell = shells[i];
    shells[i].fired = true;
    SpawnImpactEffect(shell.kind, GroundToWorld(shell.landingPoint.ToVector3()));
    ApplyPreviewVariant();
    ApplyImpact(typeId, shell.kind, shell.landingPoint.x, shell.landingPoint.y, level);
    // Weapon 0 has no impact sound, so the sound list starts at weapon 1 and is indexed by kind -
    // 1.
    if (shell.kind == 0 || !GraphicsSettings::Instance().IsSoundOn()) continue;
    const std::string& clip = impactSounds[static_cast<size_t>(shell.kind - 1)];
    auto* source = GetComponent<engine::AudioSource>();
    if (clip.empty() || source == nullptr) continue;
    if (auto sound = PrefabSpawner::GetSoundPrefab(clip)) {
      source->SetVolume(shell.kind == 1 ? 0.5f : 0.8f);
      source->PlayOneShot(sound);
    }
  }
  if (finished && !inFlight) {
    AbilityRegistry::Instance().RemoveAbility(this);  // destroys this component: nothing may follow
    return;
  }
  // The rig only moves the view: engine time.
  orbitAngle -= orbitSpeed * engine::Time::deltaTime();
  PlaceRig(weapon, orbitAngle);
}

void CirclingBarrageAbility::OnDestroy() {
  BattleAbility::OnDestroy();
  AbilityRegistry::Instance().modeValue = 0;
  SetViewMode(false);
}

void CirclingBarrageAbility::LateUpdate() {
  const AbilityAim aim = Battle::Current().aim();
  if (aim.present) SteerCamera(aim.dragX, aim.dragY, engine::Time::deltaTime());
}

// ---- operations ----

void CirclingBarrageAbility::SteerCamera(float dragX, float dragY, float frameSeconds) {
  if (dragX == 0.0f && dragY == 0.0f) return;
  engine::Transform* camera = CameraTransform();
  if (camera == nullptr) return;
  const float yaw = dragX * GetAimSensitivity() * frameSeconds;
  const float pitch = dragY * GetAimSensitivity() * frameSeconds;
  camera->SetLocalRotation(camera->localRotation() * engine::Quaternion::Euler(pitch, -yaw, 0.0f));
  ClampAim();
}

void CirclingBarrageAbility::SelectWeapon(int32_t index) {
  if (!ValidKind(index)) return;
  // Read before the rig moves: radius and height are set per weapon, so the view could meet the
  // ground elsewhere afterwards. AimAt then restores the point.
  const engine::Vector3 aim = AimGroundPoint();
  weapon = index;
  if (engine::Camera* camera = view->ownCamera.Get()) camera->SetFieldOfView(fieldOfView[static_cast<size_t>(weapon)]);
  PlaceRig(weapon, orbitAngle);
  AimAt(aim);
}

void CirclingBarrageAbility::Fire() {
  if (GetAmmo() <= 0) return;
  BarrageShell shell;
  shell.kind = weapon;
  shell.timer = flightTime[static_cast<size_t>(weapon)];
  // Fixed at the moment of firing; steering or changing weapon during the flight does not move the
  // impact.
  shell.landingPoint = WorldToGround(AimGroundPoint());
  shells.push_back(shell);
  --ammo[static_cast<size_t>(weapon)];
}

// Shared by live shells and replay. The cast is logged ahead of the checks, so one that ends up
// doing no damage is recorded as well.
void CirclingBarrageAbility::ApplyImpact(int32_t type, int32_t kind, Fixed x, Fixed y, int32_t impactLevel) {
  // The record keeps the kind first and the level last.
  BattleCommandLog::Instance().RecordAbility117Cast(kind, FixedVector{x, y}, impactLevel);
  if (!ValidKind(kind)) return;
  if (!damage) LoadWeaponData(type, impactLevel);
  if (!damage || !strikeRadius) return;
  const Fixed radius = (*strikeRadius)[static_cast<size_t>(kind)];
  const Fixed r2 = Fixed::Multiply(radius, radius);
  DamageMessage hit((*damage)[static_cast<size_t>(kind)], std::string(), 1000, 2);

  BattleWorld& world = BattleWorld::Instance();
  const FixedMath& math = FixedMath::Instance();
  auto strike = [&](auto& list, bool needsWorldFlag, bool needsPresence) {
    BattleWorld::ForEachBackwards(list, [&](CombatEntity& e) {
      const FixedVector p = e.GetPosition();
      if (!math.WithinRange(x, y, p.x, p.y, radius, r2)) return;
      // One message is reused for the whole walk, so its amount has to be set anew for each entity
      // before sending.
      hit.amount = DamageAt(kind, x, y, p);
      if (needsWorldFlag && !world.messagesEnabled) return;
      if (needsPresence && !BattleEntity::Present(&e)) return;
      if (e.GetState() == CombatEntity::kStateDead) return;
      e.gameObject()->SendMessage(CombatEntity::kDamageMessage, hit, engine::SendMessageOptions::DontRequireReceiver);
    });
  };
  if (IsUnitScreenMode()) {
    strike(world.GetSide2Targets(), false, true);
    strike(world.GetSide3Targets(), true, false);
    return;
  }
  strike(world.GetCategory2Sensors(), true, false);
  strike(world.GetCategory1Records(), true, false);
  strike(world.GetCategory6Records(), true, false);
  strike(world.GetSide2Sensors(), true, false);
  strike(world.GetSide3Sensors(), true, false);
}

// For the falloff weapon, full damage reaches out to half the radius and then drops to 33 % at the
// edge. With radius 4, distance 2 gives closeness 1 - 4/16 = 0.75 and factor 1; distance 3 gives
// 0.4375, a g of 0.583 and a factor of about 0.72. The caller must have loaded both tables and
// checked the kind.
Fixed CirclingBarrageAbility::DamageAt(int32_t kind, Fixed x, Fixed y, const FixedVector& at) const {
  const Fixed full = (*damage)[static_cast<size_t>(kind)];
  if (kind != kFalloffWeapon) return full;
  const Fixed radius = (*strikeRadius)[static_cast<size_t>(kind)];
  const Fixed r2 = Fixed::Multiply(radius, radius);
  const Fixed dx = x - at.x;
  const Fixed dy = y - at.y;
  Fixed closeness = Fixed::Zero;
  if (Fixed::Abs(dx) <= radius && Fixed::Abs(dy) <= radius) {
    const Fixed d2 = Fixed::Multiply(dx, dx) + Fixed::Multiply(dy, dy);
    if (d2 <= r2) {
      // When the squared radius is zero, only a squared distance of zero gets here; it counts as
      // closest, and a division by zero is avoided.
      closeness = r2 == Fixed::Zero ? Fixed::FromRaw(Fixed::kOneRaw)
                                     : Fixed::FromRaw(Fixed::kOneRaw) - Fixed::Divide(d2, r2);
    }
  }
  const float f = closeness.ToFloat();
  float factor = 1.0f;
  if (!(f > 0.75f)) {
    const float g = f / 0.75f;
    factor = g + (1.0f - g) * 0.33f;
  }
  return Fixed::Multiply(full, Fixed::FromFloat(factor));
}

void CirclingBarrageAbility::SpawnImpactEffect(int32_t kind, const engine::Vector3& worldPoint) {
  if (!ValidKind(kind)) return;
  AbilityRegistry::Instance().SpawnEffect(impactEffectNames[static_cast<size_t>(kind)], worldPoint,
                                          engine::Quaternion::identity);
}

// In unit screen mode the registry's mode value picks the weapon, and the type moves with it:
// variant 2 gives weapon 2 and kPreviewTypeBase + 2. Outside that mode, or with a value out of
// range, nothing changes.
void CirclingBarrageAbility::ApplyPreviewVariant() {
  if (!IsUnitScreenMode()) return;
  const int32_t variant = AbilityRegistry::Instance().modeValue;
  if (!ValidKind(variant)) return;
  weapon = variant;
  typeId = kPreviewTypeBase + variant;
}

void CirclingBarrageAbility::LoadWeaponData(int32_t type, int32_t dataLevel) {
  // The first load that fills the tables stays for the ability's life: later calls with another
  // type or level return here.
  if (damage) return;
  std::array<Fixed, 3> damages{};
  std::array<Fixed, 3> radii{};
  ammo = {};
  startingAmmo = {};
  auto fill = [&](size_t slot, const CombatDataLevel& entry) {
    damages[slot] = entry.Amount;
    radii[slot] = entry.DamageRadius;
    ammo[slot] = entry.Count;
    startingAmmo[slot] = entry.Count;
  };
  // Set even when a row is missing below, so GetAmmo does not search again on each call.
  weaponDataLoaded = true;
  if (IsUnitScreenMode()) {
    if (const CombatDataLevel* entry = LevelEntry(type, dataLevel)) fill(static_cast<size_t>(weapon), *entry);
  } else {
    for (int32_t i = 0; i < kWeaponCount; ++i) {
      const CombatDataLevel* entry = LevelEntry(type + i, dataLevel);
      // A weapon without data leaves every impact without damage.
      if (entry == nullptr) return;
      fill(static_cast<size_t>(i), *entry);
    }
  }
  // Published only after the loop has found all its rows. If the second weapon's row is missing,
  // ammo already holds the first weapon's count, yet both tables stay unset.
  damage = damages;
  strikeRadius = radii;
}

// ---- the view ----

void CirclingBarrageAbility::SetViewMode(bool on) { SwitchWeaponView(weaponView, on); }

void CirclingBarrageAbility::SetThermalView(bool on) { SwitchThermalView(weaponView, on); }

void CirclingBarrageAbility::ShowThermalLook(bool on, const ShaderFinder& find) {
  DrawThermalLook(weaponView, *transform(), on, find);
}

engine::Vector3 CirclingBarrageAbility::MapCentre() const {
  const float c = static_cast<float>(kMapWidth / 2);
  return GroundToWorld({c, 0.0f, c});
}

engine::Transform* CirclingBarrageAbility::CameraTransform() const {
  engine::Camera* camera = view->ownCamera.Get();
  return camera != nullptr ? camera->transform() : nullptr;
}

// Follows the camera's forward line to height 0. From (10, 20, 10) looking along (0.6, -0.8, 0)
// the factor is 20 / 0.8 = 25, which gives (25, 0, 10). Without a camera the map centre stands in.
engine::Vector3 CirclingBarrageAbility::AimGroundPoint() const {
  engine::Transform* camera = CameraTransform();
  if (camera == nullptr) return MapCentre();
  const engine::Vector3 p = camera->position();
  const engine::Vector3 f = camera->forward();
  if (f.y == 0.0f) return MapCentre();  // a level view never meets the ground
  return {p.x + f.x * (-p.y) / f.y, 0.0f, p.z + f.z * (-p.y) / f.y};
}

void CirclingBarrageAbility::PlaceRig(int32_t index, float angle) {
  engine::Transform* t = rig.Get();
  if (t == nullptr || !ValidKind(index)) return;
  const engine::Vector3 centre = MapCentre();
  const engine::Vector3 offset = engine::Quaternion::AngleAxis(angle, engine::Vector3::up) *
                                 engine::Vector3{rigRadius[static_cast<size_t>(index)],
                                                 rigHeight[static_cast<size_t>(index)], 0.0f};
  t->SetPosition(centre + offset);
  t->LookAt(centre);
}

void CirclingBarrageAbility::AimAt(const engine::Vector3& point) {
  engine::Transform* camera = CameraTransform();
  if (camera == nullptr) return;
  camera->SetRotation(engine::Quaternion::LookRotation(point - camera->position()));
}

void CirclingBarrageAbility::ClampAim() {
  const engine::Vector3 centre = MapCentre();
  const engine::Vector3 v = AimGroundPoint() - centre;
  // A point too far out is pulled back along its own bearing: if the limit were 10, an offset of
  // (12, 0, 16) would become (6, 0, 8). Inside the limit the view is left alone.
  if (v.sqrMagnitude() > kAimLimit * kAimLimit) AimAt(centre + v.normalized() * kAimLimit);
}

// ---- accessors ----

int32_t CirclingBarrageAbility::GetAmmo() {
  // Loads on first use; GetMaxAmmo and GetTotalAmmo do not, so they reflect the weapon data only
  // after a load.
  if (!weaponDataLoaded) LoadWeaponData(typeId, level);
  return ammo[static_cast<size_t>(weapon)];
}

int32_t CirclingBarrageAbility::GetMaxAmmo() const { return startingAmmo[static_cast<size_t>(weapon)]; }

int32_t CirclingBarrageAbility::GetTotalAmmo() const { return ammo[0] + ammo[1] + ammo[2]; }

float CirclingBarrageAbility::GetAimSensitivity() const { return aimSensitivity[static_cast<size_t>(weapon)]; }

// ---- replay ----

bool CirclingBarrageAbility::ReplayRecord(const CommandRecord& record) {
  // The record comes from a battle report: check its shape before use.
  if (record.size() != 6 || record[1] != static_cast<int64_t>(CommandCode::Ability117Cast) || !FitsInt32(record[2]) ||
      !FitsInt32(record[5]) || !ValidKind(static_cast<int32_t>(record[2]))) {
    engine::Debug::LogError("Malformed circling barrage record refused");
    return false;
  }
  BattleCommandLog& log = BattleCommandLog::Instance();
  auto* ability = dynamic_cast<CirclingBarrageAbility*>(log.Ability117Caster.Get());
  // The ability loaded for the first replayed cast is kept in the log and reused for later ones.
  if (ability == nullptr) {
    ability = dynamic_cast<CirclingBarrageAbility*>(AbilityRegistry::LoadPrefabAbility(kTypeId));
    log.Ability117Caster = ability;
  }
  if (ability == nullptr) {
    engine::Debug::LogError("Circling barrage prefab missing: the impact is not replayed");
    return false;
  }
  const auto kind = static_cast<int32_t>(record[2]);
  // The coordinates travel as raw fixed-point values, so no rounding comes between the logged and
  // the replayed point.
  const FixedVector point{Fixed::FromRaw(record[3]), Fixed::FromRaw(record[4])};
  ability->SpawnImpactEffect(kind, GroundToWorld(point.ToVector3()));
  ability->ApplyImpact(kTypeId, kind, point.x, point.y, static_cast<int32_t>(record[5]));
  return true;
}

// ---- prefabs ----

BattleAbility* CirclingBarrageAbility::BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row) {
  // The thermal look's shader comes with the prefab.
  if (!engine::Shader::Find(kThermalShaderName)) engine::Shader::Register(kThermalShaderName, {"_Color", "_MainTex"});
  // The panel's firing sounds play on the camera.
  if (engine::GameObject* camera = AbilityPrefabFactory::FindCamera(root, row)) {
    camera->AddComponent<engine::AudioSource>();
  }
  root.AddComponent<engine::AudioSource>();
  // The holders of the prefab's models: the one hidden in the view mode and
  // the two drawn in the thermal look.
  engine::GameObject::Create(kViewHiddenChild, root.transform());
  for (const char* part : kThermalParts) engine::GameObject::Create(part, root.transform());
  auto* ability = root.AddComponent<CirclingBarrageAbility>();
  // PlaceRig carries this mount around the map centre, and does nothing without one.
  ability->rig = AbilityPrefabFactory::FindMount(root, row, 0);
  return ability;
}

}  // namespace game
