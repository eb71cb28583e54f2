/*
 * Holds what ability types share: setting up a cast, turning the aim into ground and world points,
 * area damage, pooled effects, sounds, and a weapon's own view. Init fixes type, level and caster,
 * then a target setter stores the aim, and Begin queues AbilityViewTaken; OnDestroy queues
 * AbilityViewEnded with the same shared view record. Camera, windows and the scene's look are not
 * touched directly but asked for through events queued with BattleViewEvents::Show. Battle
 * positions are fixed-point ground coordinates, and BattleSettings::MapRoot maps them to world
 * space, with ground and world taken as equal when there is no root.
 */
#include "game/battle/abilities/BattleAbility.h"

#include <algorithm>
#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/object/Transform.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/core/DamageMessage.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/EnumCode.h"
#include "game/core/ObjectPool.h"
#include "game/data/GameDataRegistry.h"
#include "game/core/GraphicsSettings.h"
#include "game/data/PrefabSpawner.h"
#include "game/battle/core/BattleViewEvents.h"

namespace game {

namespace {

// Slot of the scene's layers (BattleScene) that holds the ground.
constexpr size_t kGroundLayerSlot = 1;

// Type ids that RestoresGameSpeed accepts; outside the wave-defence mode the list has no effect.
// The search is linear, so the order of the entries does not matter.
constexpr std::array<int32_t, 9> kSpeedRestoringTypes = {103, 104, 117, 127, 140, 141, 142, 145, 148};

}  // namespace

bool BattleAbility::IsUnitScreenMode() { return BattleHost::Current().WaveDefenceBattle(); }

bool BattleAbility::RestoresGameSpeed() const {
  return IsUnitScreenMode() &&
         std::find(kSpeedRestoringTypes.begin(), kSpeedRestoringTypes.end(), typeId) != kSpeedRestoringTypes.end();
}

// Half the grid width serves for both x and z, which takes the map as square: a width of 48 gives
// the ground point (24, 0, 24), then moved into world space by the map root.
void BattleAbility::CentreCameraOnMap() {
  const float c = static_cast<float>(BattleWorld::Instance().GetGridWidth() / 2);
  engine::Transform* root = BattleSettings::MapRoot.Get();
  const engine::Vector3 centre = root != nullptr ? root->TransformPoint({c, 0.0f, c}) : engine::Vector3{c, 0.0f, c};
  BattleViewEvents::Show(CameraCentred{centre});
}

engine::Vector3 BattleAbility::GroundToWorld(const engine::Vector3& ground) {
  engine::Transform* root = BattleSettings::MapRoot.Get();
  return root != nullptr ? root->TransformPoint(ground) : ground;
}

// The reverse of GroundToWorld, except that the height is dropped: the local x and z become the x
// and y of the fixed-point ground vector.
FixedVector BattleAbility::WorldToGround(const engine::Vector3& world) {
  engine::Transform* root = BattleSettings::MapRoot.Get();
  const engine::Vector3 local = root != nullptr ? root->InverseTransformPoint(world) : world;
  return FixedVector::FromFloats(local.x, local.z);
}

// The sound setting is tested before the clip is looked up, so nothing is loaded while sound is
// off.
void BattleAbility::PlayClipOnce(engine::AudioSource* source, const std::string& clip) {
  if (source == nullptr || clip.empty() || !GraphicsSettings::Instance().IsSoundOn()) return;
  if (auto sound = PrefabSpawner::GetSoundPrefab(clip)) source->PlayOneShot(sound);
}

FixedVector BattleAbility::UnitScreenStartPoint(FixedVector point) {
  if (!IsUnitScreenMode()) return point;
  BattleWorld& world = BattleWorld::Instance();
  // Scans a list from its end and overwrites the captured point with the first entity it finds; a
  // list without one leaves the point as it was.
  auto last = [&](BattleWorld::SensorList& list) {
    for (size_t i = list.size(); i-- > 0;) {
      if (CombatEntity* e = list[i] ? list[i]->Entity() : nullptr) {
        point = e->GetPosition();
        return;
      }
    }
  };
  // The order decides the result: the second call overwrites the first, so a side 3 target wins, a
  // side 2 target counts when side 3 has none, and the given point stays when both lists are
  // empty.
  last(world.GetSide2Targets());
  last(world.GetSide3Targets());
  return point;
}

// On failure the output point is left untouched, so a caller can keep its previous value. The mask
// on the layer number keeps the shift within 0 to 31.
bool BattleAbility::GroundUnderViewCentre(engine::Camera* camera, engine::Vector3& point) {
  if (camera == nullptr) return false;
  const int32_t layer = BattleHost::Current().Scene().layers[kGroundLayerSlot];
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ViewportPointToRay({0.5f, 0.5f, 0.5f}), hit, engine::Physics::kInfinity,
                                1 << (layer & 31))) {
    return false;
  }
  point = hit.point;
  return true;
}

// Both bounds are exclusive. With an offset of 4, a step of 1 and a limit of 5 the sum 5 is
// refused, the offset goes back to 4 and the result is false; a step of 0.5 is taken and leaves
// 4.5.
bool BattleAbility::StepWithin(float& offset, float step, float limit) {
  const float before = offset;
  offset += step;
  if (offset > -limit && offset < limit) return true;
  offset = before;
  return false;
}

// Builds one plain damage message and hands it to each entity that passes the range test. The
// squared radius is computed once here and passed along with the radius, so the test need not
// multiply it again for each entity.
void BattleAbility::StrikeAround(Fixed x, Fixed y, Fixed radius, Fixed damage, bool sideTargets) {
  const Fixed r2 = Fixed::Multiply(radius, radius);
  const DamageMessage hit = DamageMessage::Plain(damage);
  const FixedMath& math = FixedMath::Instance();
  auto strike = [&](auto& list) {
    BattleWorld::ForEachBackwards(list, [&](CombatEntity& e) {
      // Entities that are gone or already dead can still be registered in these lists, so they are
      // dropped before their position is read.
      if (!BattleEntity::Present(&e) || e.GetState() == CombatEntity::kStateDead) return;
      const FixedVector p = e.GetPosition();
      if (math.WithinRange(x, y, p.x, p.y, radius, r2)) DeliverDamage(e, hit);
    });
  };
  BattleWorld& world = BattleWorld::Instance();
  if (sideTargets) {
    strike(world.GetSide2Targets());
    strike(world.GetSide3Targets());
    return;
  }
  strike(world.GetCategory2Sensors());
  strike(world.GetCategory1Records());
  strike(world.GetCategory6Records());
  strike(world.GetSide2Sensors());
  strike(world.GetSide3Sensors());
}

// ---- a weapon's own view ----

bool BattleAbility::IsOffUnderThermalLook(std::string_view shaderName) { return shaderName.ends_with(kThermalOffWord); }

// Both directions set the flag first and return early when nothing changes, so on and off calls
// need not be paired exactly. The caller owns the state record and must pass the same one to both,
// because it holds the object to show again.
void BattleAbility::SwitchWeaponView(WeaponViewState& weaponView, bool on) {
  // The view only ever changes what is shown: nothing here reaches the battle.
  if (on == weaponView.on) return;
  weaponView.on = on;
  engine::Transform* mapRoot = BattleSettings::MapRoot.Get();
  // The map hears of the view when it has a root and the world has messages enabled; the scene
  // events below are queued either way.
  const bool tellMap = mapRoot != nullptr && BattleWorld::Instance().messagesEnabled;
  if (on) {
    BattleViewEvents::Show(SceneLookLowered{kViewEffectValue});
    if (tellMap) {
      mapRoot->gameObject()->BroadcastMessage(kViewOnMessage, {}, engine::SendMessageOptions::DontRequireReceiver);
    }
    // The child is remembered by reference, so switching off reactivates that same object without
    // a second look-up, and does nothing if it was missing or has been destroyed since.
    engine::Transform* hidden = transform()->Find(kViewHiddenChild);
    weaponView.hiddenObject = hidden != nullptr ? hidden->gameObject() : nullptr;
    if (engine::GameObject* h = weaponView.hiddenObject.Get()) h->SetActive(false);
    SwitchThermalView(weaponView, true);
    return;
  }
  if (tellMap) {
    mapRoot->gameObject()->BroadcastMessage(kViewOffMessage, {}, engine::SendMessageOptions::DontRequireReceiver);
  }
  BattleViewEvents::Show(SceneLookRestored{kRestoredEffectValue, kViewEffectValue});
  SwitchThermalView(weaponView, false);
  if (engine::GameObject* h = weaponView.hiddenObject.Get()) h->SetActive(true);
  weaponView.hiddenObject.Reset();
}

// Queues events and changes no renderer itself. The swap is done in DrawThermalLook, which fills
// or empties the material records.
void BattleAbility::SwitchThermalView(WeaponViewState& weaponView, bool on) {
  // A second on would record the thermal shader as the one to give back.
  if (on == weaponView.thermalOn) return;
  weaponView.thermalOn = on;
  BattleViewEvents::Show(SceneTextureSwapped{on});
  BattleViewEvents::Show(ThermalLookSwitched{this, on});
}

// Switching on records each renderer with its present shader and then replaces the shader;
// switching off walks those records, restores them and empties the list. The same state record
// must therefore serve both calls.
void BattleAbility::DrawThermalLook(WeaponViewState& weaponView, engine::Transform& root, bool on,
                                    const ShaderFinder& find) {
  if (!on) {
    for (MaterialSwapRecord& record : weaponView.materialRecords) {
      engine::Renderer* renderer = record.renderer.Get();
      if (renderer == nullptr) continue;  // destroyed meanwhile
      if (const std::shared_ptr<engine::Material> material = renderer->material()) material->SetShader(record.shader);
      renderer->SetEnabled(true);
    }
    weaponView.materialRecords.clear();
    return;
  }
  weaponView.materialRecords.clear();
  for (const char* name : kThermalParts) {
    engine::Transform* part = root.Find(name);
    if (part == nullptr) continue;
    // The look-up waits until a part is really there, and a found shader stays cached for later
    // calls. After a failed look-up the next part tries again.
    if (!weaponView.thermalShader) weaponView.thermalShader = find(kThermalShaderName);
    if (!weaponView.thermalShader) continue;
    for (engine::Renderer* renderer : part->gameObject()->GetComponentsInChildren<engine::Renderer>()) {
      const std::shared_ptr<engine::Material> material = renderer->material();
      if (!material) continue;
      // The record must be taken before SetShader below, or it would hold the thermal shader. The
      // name test on the next line reads the old shader too and has to stay ahead of the swap for
      // the same reason.
      weaponView.materialRecords.push_back({renderer, material->shader()});
      if (material->shader() && IsOffUnderThermalLook(material->shader()->name())) renderer->SetEnabled(false);
      material->SetShader(weaponView.thermalShader);
    }
  }
}

// The cast yields null for a caster that is not a BattleUnit, so such a caster gives -1 just as a
// missing one does.
int32_t BattleAbility::CasterVariant() const {
  const auto* unit = dynamic_cast<const BattleUnit*>(caster.Get());
  return BattleEntity::Present(unit) ? unit->commanderVariant : -1;
}

bool BattleAbility::InTutorialStep(int32_t step) {
  const BattleHost& host = BattleHost::Current();
  return !host.TutorialDone() && host.TutorialStep() == step;
}

// Has to run before LevelRow or RestoresGameSpeed is of use, since both read what is stored here.
void BattleAbility::Init(int32_t type, int32_t abilityLevel, CombatEntity* castBy) {
  typeId = type;
  level = abilityLevel;
  // A wave-defence cast takes the mode's level. Its replay takes the level
  // its record carries (the mode's as the battle was fought): the mode's
  // own by then is whatever the last cast of the player's left.
  if (IsUnitScreenMode() && !BattleCommandLog::Instance().IsReplaying()) {
    level = BattleHost::Current().WaveAbilityLevel();
  }
  caster = castBy;
}

// Keeps the fixed-point ground point for the battle and a world position computed once; if the map
// root moves later, the world position does not follow.
void BattleAbility::SetTargetPoint(FixedVector point) {
  targetPoint = point;
  engine::Transform* root = BattleSettings::MapRoot.Get();
  targetWorldPosition = root ? root->TransformPoint(point.ToVector3()) : point.ToVector3();
}

void BattleAbility::SetTargetEntity(BattleEntity* entity) { targetEntity = entity; }

// Both resumed flags are cleared before the event is queued, so each start begins with its windows
// counted as not yet resumed.
void BattleAbility::Begin() {
  view->hubWindowResumed = false;
  view->battleWindowResumed = false;
  BattleViewEvents::Show(AbilityViewTaken{this, view});
}

void BattleAbility::ResumeWindows() { BattleViewEvents::Show(AbilityWindowsResumed{view}); }

// The view's end plays after the ability is gone: what it needs of the
// ability is in the record by then.
void BattleAbility::OnDestroy() {
  view->restoresGameSpeed = RestoresGameSpeed();
  BattleViewEvents::Show(AbilityViewEnded{view});
}

void BattleAbility::RunsByItself() {
  view->usesOwnCamera = false;
  view->suspendsHubWindow = false;
  view->suspendsBattleWindow = false;
  capturesTouch = false;
}

// Gives null both for an unknown type and for a type without a row at this level, so callers must
// test the result.
const CombatDataLevel* BattleAbility::LevelRow() const {
  const CombatDataEntry* data = CombatDataRegistry::Instance().Find(typeId);
  return data != nullptr ? data->FindLevelEntry(level) : nullptr;
}

bool BattleAbility::CasterLost() const { return !BattleEntity::Present(caster.Get()); }

// Not the opposite of CasterLost: a caster that is gone is lost but not down, so this returns
// false for it.
bool BattleAbility::CasterDown() const {
  CombatEntity* c = caster.Get();
  return BattleEntity::Present(c) && c->GetHealth() <= Fixed::Zero;
}

// Wrapping the pooled object in a Ref tests whether the engine object still exists. The parent is
// set before position and rotation, because those are world values and have to hold whatever the
// parent's own transform is.
engine::GameObject* BattleAbility::PlaceEffect(const std::string& name, const engine::Vector3& point,
                                               engine::GameObject* parent) {
  engine::GameObject* effect = ObjectPool::Instance().Get(name);
  if (effect == nullptr || !engine::Ref<engine::GameObject>(effect)) return nullptr;
  if (parent != nullptr) effect->transform()->SetParent(parent->transform());
  effect->transform()->SetPosition(point);
  effect->transform()->SetRotation(engine::Quaternion::identity);
  return effect;
}

void BattleAbility::PlaySound(const std::string& name) {
  if (name.empty()) return;
  BattleViewEvents::Show(SoundPlayed{name});
}

// Only the two points are zeroed; the aim's other fields, such as its present flag, keep their
// values.
void BattleAbility::ClearAimPoints() {
  AbilityAim& aim = Battle::Current().aim();
  aim.start = engine::Vector3::zero;
  aim.hover = engine::Vector3::zero;
  BattleViewEvents::Show(AimCleared{});
}

engine::Vector3 BattleAbility::GroundPosition(FixedVector point) {
  engine::Transform* root = BattleSettings::MapRoot.Get();
  return root != nullptr ? root->TransformPoint(point.ToVector3()) : point.ToVector3();
}

// The name is taken by value so that it lives in the coroutine's frame during the wait; a
// reference could dangle by the time the sound plays.
engine::IEnumerator BattleAbility::PlaySoundAfter(std::string name, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  PlaySound(name);
}

void BattleAbility::ScaleAreaEffect(engine::GameObject* effect, float radius) {
  if (effect == nullptr) return;
  const engine::Vector3 scale = effect->transform()->localScale();
  const float s = radius / 5.0f * 0.65f;
  effect->transform()->SetLocalScale({s * scale.x, 1.0f, s * scale.z});
}

int32_t BattleAbility::CasterCommanderId() const {
  const auto* unit = dynamic_cast<const BattleUnit*>(caster.Get());
  return BattleEntity::Present(unit) ? unit->commanderId : 0;
}

// False as well for a caster that is gone, is not a BattleUnit or belongs to another commander;
// the default variant is looked up once those cases are excluded.
bool BattleAbility::CasterInOtherVariant(int32_t commanderId) const {
  const auto* unit = dynamic_cast<const BattleUnit*>(caster.Get());
  if (!BattleEntity::Present(unit) || unit->commanderId != commanderId) return false;
  return unit->commanderVariant != GameDataRegistry::Instance().GetCommanderDefaultVariant(commanderId);
}

// While the simulation runs, Begin is called from there; without this test it would run twice.
// Update guards Step in the same way.
void BattleAbility::Start() {
  if (!BattleEntity::simulationRunning) Begin();
}

void BattleAbility::Update() {
  if (!BattleEntity::simulationRunning) Step();
}

}  // namespace game
