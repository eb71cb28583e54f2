/*
 * Runs the circling barrage's controls: the weapon choice, firing, ammo display, sounds and
 * tracers. The ability owns the weapon and ammo state; the panel reads it through Barrage and
 * refreshes its displays after a change. Weapon 0 fires from Update while a touch is held, and the
 * others fire once for each click on the fire button. Firing sounds share the audio source on the
 * ability's own camera, whose loop flag also tells whether the rapid fire sound is running. Open
 * has to run before tracers are emitted, since it builds their mesh and material.
 */
#include "game/screens/battle_screen/CirclingBarragePanel.h"

#include "engine/assets/Prefabs.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/CirclingBarrageAbility.h"
#include "game/battle/control/BattleInputController.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/PrefabSpawner.h"
#include "game/models/SceneRefs.h"
#include "game/platform/ClientSettings.h"
#include "game/screens/battle_screen/BattleAbilityScreens.h"
#include "game/screens/battle_screen/TracerStreak.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

namespace {

// The clip of a name, while sound is on; null for none.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
  // The setting is read at each request, so a change applies from the next sound on; callers treat
  // null as silence.
  if (name.empty() || !ClientSettings::Instance().IsSoundOn()) return nullptr;
  return PrefabSpawner::GetSoundPrefab(name);
}

void SetShown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}

bool HeldTouch() {
  const BattleInputController* input = SceneRefs::inputController.Get();
  return input != nullptr && input->TouchHeld();
}

}  // namespace

// ---- prefab ----

engine::GameObject* CirclingBarragePanel::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("CirclingBarragePanel", parent);
  auto* panel = b.Window<CirclingBarragePanel>();
  b.Label("Ammo", {0, 280}, {400, 48}).Bind(panel->ammoLabel);
  b.Label("HoldHint", {0, -200}, {600, 40}).Bind(panel->holdHint);
  b.Button("Fire", {420, -200}, {160, 120}).Bind(panel->fireButton);
  b.Button("Leave", {420, 280}, {120, 64}).Text("X").Bind(panel->leaveButton);
  b.Button("Cycle", {-420, -200}, {160, 120}).Bind(panel->cycleButton);
  for (size_t i = 0; i < panel->weaponButtons.size(); ++i) {
    // Rows go down in steps of 70: weapon 0 at -60, weapon 1 at -130.
    const float y = -60.0f - 70.0f * static_cast<float>(i);
    const std::string n = std::to_string(i);
    b.Image("Weapon" + n, {-420, y}, {120, 60}).Bind(panel->weaponButtons[i]);
    // Lies exactly over the plain button of the same weapon; UpdateWeaponButtons shows one of the
    // two at a time.
    b.Image("WeaponSelected" + n, {-420, y}, {120, 60}).Bind(panel->selectedWeaponButtons[i]);
    b.Image("Indicator" + n, {-340, y}, {24, 24}).Bind(panel->weaponIndicators[i]);
  }
  return b.root();
}

void CirclingBarragePanel::RegisterPrefab() {
  GiveBattleAbilityScreens();
  // Registered under the ability's panel folder and prefab name, the path by which the ability
  // asks for it.
  engine::Prefabs::Register(std::string(BattleAbility::kPanelFolder) + CirclingBarrageAbility::kPanelPrefab,
                            &BuildPrefab);
}

// ---- window life cycle ----

void CirclingBarragePanel::Show() {
  AbilityPanel::Show();
  if (Button2D* b = fireButton.Get()) {
    b->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &CirclingBarragePanel::OnFireClicked));
  }
  if (Button2D* b = leaveButton.Get()) {
    b->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &CirclingBarragePanel::OnLeaveClicked));
  }
  if (Button2D* b = cycleButton.Get()) {
    b->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &CirclingBarragePanel::OnCycleClicked));
  }
}

// The panel's ability as a barrage, looked up once and kept. While there is none, or it is of
// another type, each call tries again and returns null, so callers check the result.
CirclingBarrageAbility* CirclingBarragePanel::Barrage() {
  if (!barrage) barrage = dynamic_cast<CirclingBarrageAbility*>(GetAbility());
  return barrage.Get();
}

void CirclingBarragePanel::Open(bool flag) {
  AbilityPanel::Open(flag);
  // The label's own colour is kept before the first UpdateAmmoLabel, which may paint the label in
  // kEmptyColour.
  if (Label2D* label = ammoLabel.Get()) ammoColour = label->GetTextColor();
  UpdateAmmoLabel();
  UpdateIndicators();
  UpdateWeaponButtons();
  tracerMesh = BuildTracerMesh();
  tracerMaterial = std::make_shared<engine::Material>(engine::Shader::Find(kTracerShaderName));
  tracerMaterial->SetHideFlags(kTracerHideFlags);
  CirclingBarrageAbility* ability = Barrage();
  // The panel holds the impact clips' names, but the ability is what uses them, so they are handed
  // over here.
  if (ability != nullptr) ability->impactSounds = impactSounds;
  if (std::shared_ptr<engine::AudioClip> ambient = Clip(ambientSound)) {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    // An existing source is reused, so opening again does not stack a second one on the object.
    if (source == nullptr) source = gameObject()->AddComponent<engine::AudioSource>();
    ambientSource = source;
    source->SetClip(ambient);
    source->SetLoop(true);
    source->SetVolume(kAmbientVolume);
    source->Play();
  }
  const bool rapid = ability != nullptr && ability->GetWeapon() == 0;
  ShowHint(rapid);
  // Opened with weapon 0, the hint shows at once and nothing is pending. Opened with weapon 1, it
  // stays hidden and is owed until weapon 0 is first selected.
  hintPending = !rapid;
  if (BattleAbility::IsUnitScreenMode()) StartCoroutine(SelectPreviewWeapon());
}

engine::IEnumerator CirclingBarragePanel::SelectPreviewWeapon() {
  co_await engine::WaitForSeconds{kPreviewSelectDelay};
  // Looked up after the wait, since the ability may have gone in the meantime.
  if (CirclingBarrageAbility* ability = Barrage()) {
    ability->SelectWeapon(AbilityRegistry::Instance().modeValue);
    SelectWeapon(ability->GetWeapon());
  }
}

void CirclingBarragePanel::Close(bool flag) {
  AbilityPanel::Close(flag);
  tracerMesh.reset();
  tracerMaterial.reset();
}

// ---- the displays ----

std::string CirclingBarragePanel::AmmoText(int32_t ammo, int32_t maxAmmo) {
  // The caption and kAmmoFormat are joined first, so the two numbers are filled into the combined
  // text.
  const std::string format = LocalizedStringTable::Instance().GetText(kAmmoTextId) + kAmmoFormat;
  return SafeFormat::Format2(format, ammo, maxAmmo);
}

void CirclingBarragePanel::UpdateAmmoLabel() {
  Label2D* label = ammoLabel.Get();
  CirclingBarrageAbility* ability = Barrage();
  if (label == nullptr || ability == nullptr) return;
  const int32_t ammo = ability->GetAmmo();
  label->SetText(AmmoText(ammo, ability->GetMaxAmmo()));
  // The colour is set at every update, so the label returns to its own colour when a weapon with
  // ammo follows an empty one.
  const engine::Color c = ammo > 0 ? ammoColour : kEmptyColour;
  label->SetTextColor(c.r, c.g, c.b, c.a);
}

void CirclingBarragePanel::UpdateIndicators() {
  CirclingBarrageAbility* ability = Barrage();
  // Without an ability, -1 matches no index and every indicator is hidden.
  const int32_t selected = ability != nullptr ? ability->GetWeapon() : -1;
  for (int32_t i = 0; i < kWeaponCount; ++i) SetShown(weaponIndicators[static_cast<size_t>(i)].Get(), i == selected);
}

void CirclingBarragePanel::UpdateWeaponButtons() {
  CirclingBarrageAbility* ability = Barrage();
  const int32_t selected = ability != nullptr ? ability->GetWeapon() : 0;
  if (BattleAbility::IsUnitScreenMode()) {
    // One weapon only: the preview's.
    for (size_t i = 0; i < weaponButtons.size(); ++i) {
      SetShown(weaponButtons[i].Get(), false);
      SetShown(selectedWeaponButtons[i].Get(), false);
    }
    // Weapon 0 fires by holding a touch, so the fire button shows only when the previewed weapon
    // is another.
    SetShown(fireButton.Get(), AbilityRegistry::Instance().modeValue != 0);
    if (Button2D* cycle = cycleButton.Get()) {
      cycle->SetVisible(false);
      cycle->Disable();
    }
    return;
  }
  for (int32_t i = 0; i < kWeaponCount; ++i) {
    // The plain and the selected picture are complements: with weapon 1 selected, row 1 shows the
    // selected one and the other rows the plain one.
    SetShown(weaponButtons[static_cast<size_t>(i)].Get(), i != selected);
    SetShown(selectedWeaponButtons[static_cast<size_t>(i)].Get(), i == selected);
  }
  SetShown(fireButton.Get(), selected != 0);
}

void CirclingBarragePanel::ShowHint(bool shown) { SetShown(holdHint.Get(), shown); }

// ---- sounds ----

engine::AudioSource* CirclingBarragePanel::FiringSource() {
  if (!firingSource) {
    CirclingBarrageAbility* ability = Barrage();
    engine::Camera* camera = ability != nullptr ? ability->view->ownCamera.Get() : nullptr;
    if (camera != nullptr) firingSource = camera->GetComponent<engine::AudioSource>();
  }
  return firingSource.Get();
}

void CirclingBarragePanel::PlayFiringSound() {
  CirclingBarrageAbility* ability = Barrage();
  engine::AudioSource* source = FiringSource();
  if (ability == nullptr || source == nullptr) return;
  const int32_t weapon = ability->GetWeapon();
  std::shared_ptr<engine::AudioClip> clip = Clip(fireSounds[static_cast<size_t>(weapon)]);
  if (clip == nullptr) return;
  if (weapon == 0) {
    // The rapid weapon's loop runs on while the touch is held.
    if (source->loop()) return;
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    return;
  }
  // Clearing the flag keeps a single shot from being taken for the rapid weapon's running loop.
  source->SetLoop(false);
  source->PlayOneShot(clip);
}

void CirclingBarragePanel::PlayEmptyClick() {
  engine::AudioSource* source = FiringSource();
  std::shared_ptr<engine::AudioClip> clip = Clip(emptyClickSound);
  if (source == nullptr || clip == nullptr) return;
  source->SetLoop(false);
  source->PlayOneShot(clip);
}

void CirclingBarragePanel::PlaySelectSound() {
  CirclingBarrageAbility* ability = Barrage();
  engine::AudioSource* source = FiringSource();
  if (ability == nullptr || source == nullptr) return;
  // Read after the ability has switched weapons, so both the ammo and the sound are the new
  // weapon's; an empty weapon answers with the no-ammo sound.
  const std::string& name =
      ability->GetAmmo() > 0 ? selectSounds[static_cast<size_t>(ability->GetWeapon())] : noAmmoSound;
  std::shared_ptr<engine::AudioClip> clip = Clip(name);
  if (clip == nullptr) return;
  source->SetLoop(false);
  source->PlayOneShot(clip);
}

void CirclingBarragePanel::StopFiringSound() {
  engine::AudioSource* source = FiringSource();
  if (source == nullptr) return;
  source->Stop();
  // Without this, PlayFiringSound would see the flag still set, take the loop for running and stay
  // silent at the next burst.
  source->SetLoop(false);
}

// ---- input ----

void CirclingBarragePanel::Update() {
  CirclingBarrageAbility* ability = Barrage();
  if (ability == nullptr || ability->IsFinished()) return;
  Button2D* cycle = cycleButton.Get();
  // Enabled again each frame, then disabled below while rapid fire goes on, so the weapon cannot
  // be cycled in the middle of a burst.
  if (cycle != nullptr) cycle->Enable();
  const float dt = engine::Time::deltaTime();
  if (ability->GetWeapon() == 0 && HeldTouch()) {
    engine::AudioSource* source = FiringSource();
    if (ability->GetAmmo() > 0) {
      if (cycle != nullptr) cycle->Disable();
      EmitTracer();
      if (holdTimer >= kHoldFireSeconds || holdTimer < 0.0f) {
        // Reset to zero rather than reduced by the interval: a long frame gives one shot, and the
        // excess time is dropped.
        holdTimer = 0.0f;
        ability->Fire();
        UpdateAmmoLabel();
        PlayFiringSound();
        // The first rapid shot shows that the player knows how to fire, so the hint is hidden and
        // no longer owed.
        hintPending = false;
        ShowHint(false);
      }
    } else {
      if (source != nullptr && source->loop()) StopFiringSound();
      // Only a press that begins with no ammo clicks. When the ammo runs out during a hold the
      // timer is not negative, so the loop just stops.
      if (holdTimer < 0.0f) {
        PlayEmptyClick();
        holdTimer = 0.0f;
      }
    }
    holdTimer += dt;
    return;
  }
  // Runs once per release: the timer becomes -1, and later frames without a touch skip it.
  if (holdTimer > 0.0f) {
    holdTimer = -1.0f;
    engine::AudioSource* source = FiringSource();
    if (source != nullptr && source->loop()) StopFiringSound();
  }
}

// Switches the ability to another weapon and brings the displays, sound and hint in line. Choosing
// the current weapon does nothing, so its loop and hint are not disturbed.
void CirclingBarragePanel::SelectWeapon(int32_t weapon) {
  CirclingBarrageAbility* ability = Barrage();
  if (ability == nullptr || weapon == ability->GetWeapon()) return;
  // Checked before the switch, while the ability still reports the old weapon; afterwards the
  // rapid loop would go on under the new one.
  if (ability->GetWeapon() == 0) StopFiringSound();
  ability->SelectWeapon(weapon);
  UpdateAmmoLabel();
  UpdateIndicators();
  UpdateWeaponButtons();
  PlaySelectSound();
  const bool hint = weapon == 0 && hintPending;
  // The owed hint is used up when shown, so coming back to weapon 0 later does not show it again.
  if (hint) hintPending = false;
  ShowHint(hint);
}

void CirclingBarragePanel::OnFireClicked(const UiEvent& /*event*/) {
  CirclingBarrageAbility* ability = Barrage();
  if (ability == nullptr) return;
  // Tested before the shake, so an empty weapon clicks without moving the view.
  if (ability->GetAmmo() <= 0) {
    PlayEmptyClick();
    return;
  }
  // The single shots shake the view, the heavier one more.
  if (engine::Camera* camera = ability->view->ownCamera.Get()) {
    if (ability->GetWeapon() == 1) AbilityRegistry::Instance().ShakeObject(camera, 0.4f, {0.4f, 0.4f, 0.0f});
    if (ability->GetWeapon() == 2) AbilityRegistry::Instance().ShakeObject(camera, 0.8f, {3.2f, 3.2f, 0.0f});
  }
  ability->Fire();
  UpdateAmmoLabel();
  PlayFiringSound();
}

void CirclingBarragePanel::OnLeaveClicked(const UiEvent& /*event*/) {
  CirclingBarrageAbility* ability = Barrage();
  if (ability == nullptr) return;
  // Counts the total ammo, not just the current weapon's: with nothing left there is nothing to
  // lose, and the ability ends without a question.
  if (ability->GetTotalAmmo() <= 0) {
    ability->SetFinished(true);
    return;
  }
  PopupManager& popups = PopupManager::Instance();
  popups.ShowMessageBoxById(MessageBoxStyle::TwoButtons, kLeaveTitleTextId, kLeaveMessageTextId,
                            UiEventHandler::Bind(this, &CirclingBarragePanel::OnLeaveConfirmed));
  // Kept so that the confirmation can drop it; the ability goes on until then.
  confirmBox = popups.GetMessageBox();
}

void CirclingBarragePanel::OnLeaveConfirmed(const UiEvent& /*event*/) {
  confirmBox.Reset();
  if (CirclingBarrageAbility* ability = Barrage()) ability->SetFinished(true);
}

void CirclingBarragePanel::OnCycleClicked(const UiEvent& /*event*/) {
  // The remainder wraps the last weapon round to weapon 0.
  if (CirclingBarrageAbility* ability = Barrage()) SelectWeapon((ability->GetWeapon() + 1) % kWeaponCount);
}

// ---- tracers ----

std::shared_ptr<engine::Mesh> CirclingBarragePanel::BuildTracerMesh() {
  auto mesh = std::make_shared<engine::Mesh>(kTracerMeshName);
  const engine::Vector3 start{0.0f, 0.0f, 0.0f};
  const engine::Vector3 end{0.0f, 0.0f, -kTracerLength};
  const engine::Vector3 half = engine::Vector3{1.0f, 0.0f, 0.0f} * (kTracerWidth / 2.0f);
  mesh->SetVertices({start - half, start + half, end + half, end - half});
  mesh->SetUv({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
  const engine::Color lit{0.9f, 1.0f, 1.0f, 1.0f};
  const engine::Color faded{0.9f, 1.0f, 1.0f, 0.0f};
  mesh->SetColors({lit, lit, faded, faded});
  // Two triangles sharing the diagonal from vertex 0 to vertex 2 cover the quad.
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->RecalculateNormals();
  return mesh;
}

void CirclingBarragePanel::EmitTracer() {
  // Called each frame of a hold with ammo; it only counts down until the interval has passed, so
  // tracers have their own pace, apart from the shots.
  if (tracerTimer > 0.0f) {
    tracerTimer -= engine::Time::deltaTime();
    return;
  }
  tracerTimer = kTracerSeconds;
  CirclingBarrageAbility* ability = Barrage();
  engine::Camera* camera = ability != nullptr ? ability->view->ownCamera.Get() : nullptr;
  if (camera == nullptr) return;
  // From beside the camera towards the aim's ground point; the scatter is
  // the view's own (engine random).
  const engine::Vector3 start =
      camera->transform()->TransformPoint({-5.0f, 0.0f, 0.0f}) + engine::Random::onUnitSphere() * 0.15f;
  const engine::Vector3 direction = (ability->AimGroundPoint() - start).normalized();
  // A child of the ability, so streaks still in flight are destroyed along with it.
  engine::GameObject* streak = engine::GameObject::Create(kStreakName, ability->transform());
  streak->transform()->SetPosition(start);
  // Turns the mesh's z axis along the flight, which puts the opaque edge in front and the faded
  // tail behind.
  streak->transform()->SetRotation(engine::Quaternion::LookRotation(direction));
  streak->AddComponent<TracerStreak>()->direction = direction;
  // All streaks use the one mesh and material built in Open, so a new streak costs no new
  // geometry.
  streak->AddComponent<engine::MeshFilter>()->SetSharedMesh(tracerMesh);
  streak->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(tracerMaterial);
}

}  // namespace game
