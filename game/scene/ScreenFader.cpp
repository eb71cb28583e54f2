/*
 * Drives the screen's fades, shows and hides overlays by name, and spawns troops for scripted
 * scenes, through one instance made on first use. A fade call first makes sure its overlay object
 * exists, instantiating the prefab on demand, then hands the work to the FadeOverlay on it;
 * switching views uses a second overlay with its own prefab. Named overlays are held in a map from
 * name to object. Where a prefab cannot be loaded, the call has no effect.
 */
#include "game/scene/ScreenFader.h"

#include <memory>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "game/base/presentation/FadeOverlay.h"
#include "game/core/ClientSession.h"
#include "game/core/Fixed.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/SceneObjects.h"
#include "game/scene/GuidedSequencePlayer.h"
#include "game/battle/units/MovementLayer.h"
#include "game/data/rows/TroopRow.h"

namespace game {

namespace {
std::unique_ptr<ScreenFader>& Slot() {
  // Held by pointer so that ResetToStart can drop the instance and the next Instance call makes a
  // fresh one. A reference taken from Instance must therefore not be kept across a reset.
  static std::unique_ptr<ScreenFader> slot;
  return slot;
}

// Puts a new object under the scene's object root, keeping the world
// rotation it was made with.
void ParentToSceneRoot(engine::GameObject* object) {
  engine::GameObject* root = SceneObjects::objectRoot.Get();
  if (root == nullptr) return;
  engine::Transform* transform = object->transform();
  // Read before the parent changes, then written back as the local rotation; the two agree as long
  // as the root itself is not rotated.
  const engine::Quaternion rotation = transform->rotation();
  transform->SetParent(root->transform());
  transform->SetLocalRotation(rotation);
}
}  // namespace

ScreenFader& ScreenFader::Instance() {
  if (!Slot()) Slot().reset(new ScreenFader());
  return *Slot();
}

void ScreenFader::ResetToStart() { Slot().reset(); }

bool ScreenFader::EnsureFadeOverlay() {
  if (fadeOverlay) return true;
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(kFadePrefabPath);
  if (prefab == nullptr) return false;
  fadeOverlay = engine::Instantiate(prefab);
  return static_cast<bool>(fadeOverlay);
}

// Null when the prefab is missing and also when the made object carries no FadeOverlay, so each
// caller tests the result.
FadeOverlay* ScreenFader::EnsureFade() { return EnsureFadeOverlay() ? GetFadeOverlay() : nullptr; }

FadeOverlay* ScreenFader::GetFadeOverlay() const {
  engine::GameObject* overlay = fadeOverlay.Get();
  return overlay != nullptr ? overlay->GetComponent<FadeOverlay>() : nullptr;
}

void ScreenFader::ShowCover() {
  if (FadeOverlay* fade = EnsureFade()) {
    // Sets the cover at once instead of starting a timed fade, and clears both directions so that
    // neither stays set from an earlier call.
    fade->alpha = 1.0f;
    fade->revealing = false;
    fade->covering = false;
  }
}

void ScreenFader::Reveal() {
  if (FadeOverlay* fade = EnsureFade()) fade->StartReveal(FadeOverlay::kDefaultDuration);
}

void ScreenFader::RevealAlternate() {
  if (FadeOverlay* fade = EnsureFade()) fade->StartRevealSecond(FadeOverlay::kDefaultDuration);
}

void ScreenFader::StartFade(float seconds) {
  if (FadeOverlay* fade = EnsureFade()) fade->StartCover(seconds);
}

void ScreenFader::FadeOutAndIn(float first, float second) {
  if (FadeOverlay* fade = EnsureFade()) fade->StartDelayedReveal(first, second);
}

void ScreenFader::PlayOverlayOn() {
  if (FadeOverlay* fade = EnsureViewSwitch()) fade->StartCover(FadeOverlay::kDefaultDuration);
}

void ScreenFader::PlayOverlayOff() {
  if (FadeOverlay* fade = EnsureViewSwitch()) {
    // Starts from a full cover even if the overlay was only just made or an earlier PlayOverlayOn
    // has not finished.
    fade->alpha = 1.0f;
    fade->StartReveal(FadeOverlay::kDefaultDuration);
  }
}

FadeOverlay* ScreenFader::EnsureViewSwitch() {
  if (!viewSwitchOverlay) {
    engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(kViewSwitchPrefabPath);
    if (prefab == nullptr) return nullptr;
    viewSwitchOverlay = engine::Instantiate(prefab);
  }
  engine::GameObject* overlay = viewSwitchOverlay.Get();
  return overlay != nullptr ? overlay->GetComponent<FadeOverlay>() : nullptr;
}

void ScreenFader::HoldOpaque() {
  if (FadeOverlay* fade = EnsureFade()) fade->Hold();
}

void ScreenFader::ShowOverlay(const std::string& name) {
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(overlayPathPrefix + name);
  // Leaves before the map is touched, so an overlay already shown under this name stays.
  if (prefab == nullptr) return;
  engine::GameObject* overlay = engine::Instantiate(prefab);
  if (overlay != nullptr) ParentToSceneRoot(overlay);
  // Showing a name twice replaces its overlay: the new object is made first, then the old one is
  // destroyed and the entry reused, so a name has one entry at most.
  if (engine::Ref<engine::GameObject>* previous = overlays.find(name)) {
    if (engine::GameObject* old = previous->Get()) engine::Object::Destroy(old);
    *previous = engine::Ref<engine::GameObject>(overlay);
  } else {
    overlays.insert_or_assign(name, engine::Ref<engine::GameObject>(overlay));
  }
}

void ScreenFader::HideOverlay(const std::string& name) {
  if (engine::Ref<engine::GameObject>* entry = overlays.find(name)) {
    if (engine::GameObject* overlay = entry->Get()) engine::Object::Destroy(overlay);
  }
  // The entry goes even if its object was already destroyed elsewhere; a name that was not shown
  // changes nothing.
  overlays.erase(name);
}

GuidedSequencePlayer* ScreenFader::GetOverlayPlayer(const std::string& name) const {
  const engine::Ref<engine::GameObject>* entry = overlays.find(name);
  engine::GameObject* overlay = entry != nullptr ? entry->Get() : nullptr;
  // Null for a name not shown, for an overlay destroyed since, and for one without a player.
  return overlay != nullptr ? overlay->GetComponent<GuidedSequencePlayer>() : nullptr;
}

// Makes a unit from its data row and enters it in the world. The result is null without a row or a
// spawned object; an object without a BattleUnit is returned already parented, but with no values
// set and not registered.
engine::GameObject* ScreenFader::SpawnScriptedTroop(int32_t troopType, bool flag, float x, float /*y*/, float z) {
  auto row = GameDataRegistry::Instance().GetTroopRow(troopType);
  if (!row) return nullptr;
  engine::GameObject* spawned = BattleUnit::SpawnEffectWithValue(row->plainName, 1);
  if (spawned == nullptr) return nullptr;
  ParentToSceneRoot(spawned);
  BattleUnit* unit = spawned->GetComponent<BattleUnit>();
  if (unit == nullptr) return spawned;
  // Only fills a gap: a unit that already has a view keeps it.
  if (!unit->GetView()) unit->SetView(SceneObjects::audioSource);
  // The ground point only: SetPosition keeps the transform's height.
  unit->SetPosition(Fixed::FromFloat(x), Fixed::FromFloat(z));
  // The row's base values, without level increments or bonuses.
  unit->SetTypeId(troopType);
  unit->SetMaxHealth(Fixed::FromFloat(static_cast<float>(row->column18)));
  unit->SetMaxShield(Fixed::Zero);
  unit->SetAttackDamage(Fixed::FromFloat(row->baseSecondaryStat));
  unit->attackRange = Fixed::FromFloat(row->column22);
  unit->areaRadius = Fixed::FromFloat(row->column23);
  unit->projectileParamA = row->column24;
  unit->targetLayers = row->column25;
  unit->attackMode = row->column26;
  unit->damageKind = row->column27;
  unit->notCounted = flag;
  // A row whose typeFlag matches none of the three leaves the movement layer the unit was spawned
  // with.
  if (row->typeFlag == kTroopWalks) unit->movementLayer = kLayerGround;
  if (row->typeFlag == kTroopFlies) unit->movementLayer = kLayerAir;
  if (row->typeFlag == kTroopUnplaced) unit->movementLayer = kLayerUnregistered;
  // Comes last, so that the position, type, values and movement layer are in place when the unit
  // is registered.
  unit->RegisterInWorld();
  return spawned;
}

// Enters the client session.
namespace {
// Constructed during static initialisation, it passes on only the function's address and makes no
// fader. A reset before the first Instance call just clears an empty pointer.
const ClientSession::Part kSessionPart(SessionPart::ScreenFader, &ScreenFader::ResetToStart);
}  // namespace

}  // namespace game
