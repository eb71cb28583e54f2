/*
 * Plays the battle's queued view events on the client: camera, input, sounds, ability screens,
 * scene look and settings. ShowPending drains the queue through Show, which picks the Play
 * overload for each event's type, then writes the aim and the hub's state back for the battle to
 * read. Scene objects are looked up when an event plays, not when it is queued, so handlers test
 * for ones that are gone. An ability's view is taken by one event and given back by others, with
 * flags in its view record keeping windows from being resumed twice. Lowered looks and levels wait
 * in one shared KeptLook, so a lowering has to play before its restoring.
 */
#include "game/flow/FlowBattleView.h"

#include <type_traits>

#include "engine/io/QualitySettings.h"
#include "engine/media/Camera.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "game/base/Building.h"
#include "game/base/SoundPlayer.h"
#include "game/base/WorldLabelManager.h"
#include "game/base/presentation/CameraMover.h"
#include "game/base/presentation/EffectModeSwitch.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/AbilityView.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/control/BattleInputController.h"
#include "game/models/BattleState.h"
#include "game/battle/core/Battle.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/EffectMode.h"
#include "game/core/EnumCode.h"
#include "game/core/GraphicsSettings.h"
#include "game/core/LocalizedStringTable.h"
#include "game/flow/AbilityScreens.h"
#include "game/flow/FlowScreens.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialDialogService.h"
#include "game/models/SceneRefs.h"
#include "game/platform/ClientSettings.h"
#include "game/scene/SceneSurfaceSet.h"
#include "game/scene/ScreenFader.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

namespace {

// Null when there is no input controller or it has no mover; callers test the result and drop the
// camera event.
CameraMover* BattleCameraMover() {
  const BattleInputController* input = SceneRefs::inputController.Get();
  return input != nullptr ? input->cameraMover.Get() : nullptr;
}

void Play(const SoundPlayed& e) {
  if (SoundPlayer* player = SceneRefs::soundPlayer.Get()) player->PlayByName(e.name);
}

void Play(const NumberedSoundPlayed& e) {
  if (SoundPlayer* player = SceneRefs::soundPlayer.Get()) player->Play(e.soundId);
}

void Play(const CameraCentred& e) {
  CameraMover* mover = BattleCameraMover();
  if (mover == nullptr) return;
  mover->JumpTo(e.point);
  mover->MoveTo(true, e.point);
}

void Play(const CameraHeightEased& e) {
  if (CameraMover* mover = BattleCameraMover()) mover->ZoomToHeightStep(e.height, e.t);
}

void Play(const CameraZoomedToFraction& e) {
  if (CameraMover* mover = BattleCameraMover()) mover->ZoomToFraction(e.t);
}

void Play(const AimFrozen& e) {
  if (BattleInputController* input = SceneRefs::inputController.Get()) input->aimPointsFrozen = e.frozen;
}

void Play(const AimCleared& /*e*/) {
  if (BattleInputController* input = SceneRefs::inputController.Get()) input->ClearAbilityPoints();
}

// The panel's events reach the panel through the ability's view record:
// the ability may be gone by the time they play, its panel not yet.
void Play(const AimArrowShown& e) { AbilityScreens::Current().ShowAimArrow(*e.view, e.to, e.from); }

void Play(const AimArrowHidden& e) { AbilityScreens::Current().HideAimArrow(*e.view); }

void Play(const AimArrowConfirmed& e) { AbilityScreens::Current().ConfirmAimArrow(*e.view); }

void Play(const AimCountShown& e) { AbilityScreens::Current().ShowAimCount(*e.view, e.points); }

void Play(const AimingEnded& e) { AbilityScreens::Current().EndAiming(*e.view); }

void Play(const AbilityTimeLeftShown& e) { AbilityScreens::Current().ShowTimeLeft(*e.view, e.seconds); }

void Play(const AbilityFiringShown& e) { AbilityScreens::Current().PlayFiring(*e.view, e.firing); }

void Play(const AbilityPanelsReleased& /*e*/) { AbilityScreens::Current().ReleasePanels(); }

// A panel without a closing flash leaves the ability to end at once.
void Play(const AbilityClosingFlashPlayed& e) {
  if (AbilityScreens::Current().PlayClosingFlash(*e.view)) return;
  // The flash needed only the view record; the ability itself may already be gone, and then there
  // is nothing to remove.
  if (BattleAbility* ability = e.ability.Get()) AbilityRegistry::Instance().RemoveAbility(ability);
}

engine::GameObject* MainCameraObject() {
  engine::Camera* camera = SceneRefs::mainCamera.Get();
  return camera != nullptr ? camera->gameObject() : nullptr;
}

// The view's settings are the record's; only the panel needs the ability
// itself, so an ability gone before this plays opens none.
void Play(const AbilityViewTaken& e) {
  const AbilityView& view = *e.view;
  BattleInputController* input = SceneRefs::inputController.Get();
  // Lifts a freeze left by an earlier AimFrozen event, also for an ability that keeps the main
  // camera.
  if (input != nullptr) input->aimPointsFrozen = false;

  // What is switched here (input, main camera, active effect camera, labels) is what
  // AbilityViewReturned and AbilityViewEnded put back; a change added here needs its counterpart
  // in both.
  if (view.usesOwnCamera) {
    if (input != nullptr) input->SetInputEnabled(false);
    if (engine::GameObject* main = MainCameraObject()) main->SetActive(false);
    if (engine::Camera* own = view.ownCamera.Get()) SceneRefs::SetActiveEffect(own);
    WorldLabelManager::SetAllVisible(false);
  }
  AbilityScreens& screens = AbilityScreens::Current();
  // ResumeWindows reads the same two flags later, so only windows suspended for this view are
  // resumed.
  if (view.suspendsHubWindow) screens.SuspendHub();
  if (view.suspendsBattleWindow) screens.SuspendBattleWindow();
  BattleAbility* ability = e.ability.Get();
  if (ability != nullptr && !view.panelPrefabName.empty()) screens.OpenPanel(*ability);
}

void Play(const AbilityWindowsResumed& e) { FlowBattleView::ResumeWindows(*e.view); }

// Gives the scene back without ending the ability: the panel and the battle speed stay as they
// are. Unlike AbilityViewEnded, it asks neither usesOwnCamera nor whether an exclusive panel is
// showing.
void Play(const AbilityViewReturned& e) {
  AbilityView& view = *e.view;
  if (engine::Camera* own = view.ownCamera.Get()) own->gameObject()->SetActive(false);
  WorldLabelManager::SetAllVisible(true);
  if (BattleInputController* input = SceneRefs::inputController.Get()) input->SetInputEnabled(true);
  if (engine::Camera* main = SceneRefs::mainCamera.Get()) main->gameObject()->SetActive(true);
  SceneRefs::SetActiveEffect(nullptr);
  FlowBattleView::ResumeWindows(view);
}

void Play(const AbilityViewEnded& e) {
  AbilityView& view = *e.view;
  AbilityScreens& screens = AbilityScreens::Current();
  if (view.restoresGameSpeed) screens.SetBattleSpeed(BattleState::Instance().speedBeforeAbility);

  // A panel that holds the view restores it itself when it closes.
  if (view.usesOwnCamera && !screens.AnyExclusivePanelShowing()) {
    WorldLabelManager::SetAllVisible(true);
    if (BattleInputController* input = SceneRefs::inputController.Get()) input->SetInputEnabled(true);
    if (engine::GameObject* main = MainCameraObject()) main->SetActive(true);
    SceneRefs::SetActiveEffect(nullptr);
  }

  // Harmless after an AbilityViewReturned or AbilityWindowsResumed for the same view, as the
  // record's flags skip windows already resumed.
  FlowBattleView::ResumeWindows(view);
  // ClosePanel gets the record while its panel reference is still set; the reference is dropped
  // only afterwards.
  screens.ClosePanel(view);
  view.panel.Reset();
}

void Play(const TutorialNoticeShown& e) {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                          LocalizedStringTable::Instance().GetText(e.textId));
}

void Play(const ReplayAbilityNoticeShown& e) {
  FlowScreens::ReplayBar({{FlowScreens::ReplayCall::ShowAbilityNotice, e.abilityType}});
}

void Play(const OverlayPlayed& e) {
  if (e.on) {
    ScreenFader::Instance().PlayOverlayOn();
  } else {
    ScreenFader::Instance().PlayOverlayOff();
  }
}

void Play(const GuideOverlayShown& e) {
  // The step is optional and may be unset, so it is tested before the call.
  if (const auto& step = TutorialDialogService::screenSteps.showOverlay) step(e.shown);
}

void Play(const StructureIndicatorSet& e) {
  // The structure can be gone by the time the event plays. The indicator belongs to the Building
  // component on the same game object, and an entity without one is left alone.
  CombatEntity* structure = e.structure.Get();
  if (structure == nullptr) return;
  if (Building* building = structure->gameObject()->GetComponent<Building>()) building->SetIndicator(e.shown, e.kind);
}

// The scene's look a weapon's own view lowered, kept until it is given back.
struct KeptLook {
  // The scene look events use the first two fields and the effects level events the third, so the
  // two pairs can overlap without disturbing each other.
  EffectMode effectMode{};
  int32_t qualityLevel = 0;
  int32_t effectsLevel = 0;
};

// One copy, not a stack: a second lowering before the restore would overwrite the kept values with
// the lowered ones.
KeptLook& Kept() {
  static KeptLook kept;
  return kept;
}

void SetEffectMode(EffectMode mode, int32_t value) {
  if (EffectModeSwitch* effects = EffectModeSwitch::instance.Get()) effects->SetMode(mode, value);
}

// Each value is read before it is overwritten. With SecondEffect and quality 3, those two are kept
// while the scene goes to Off and 0. Without a switch, Off is kept and only the quality changes.
void Play(const SceneLookLowered& e) {
  const EffectModeSwitch* effects = EffectModeSwitch::instance.Get();
  Kept().effectMode = effects != nullptr ? effects->GetMode() : EffectMode::Off;
  SetEffectMode(EffectMode::Off, e.effectValue);
  Kept().qualityLevel = engine::QualitySettings::GetQualityLevel();
  GraphicsSettings::ApplyQualityLevel(0);
}

void Play(const SceneLookRestored& e) {
  const EffectMode mode = Kept().effectMode;
  // The two effect modes take effectValue; any other mode, Off included, takes plainValue.
  const bool withEffect = mode == EffectMode::FirstEffect || mode == EffectMode::SecondEffect;
  SetEffectMode(mode, withEffect ? e.effectValue : e.plainValue);
  GraphicsSettings::ApplyQualityLevel(Kept().qualityLevel);
}

void Play(const GraphicsLevelApplied& e) {
  // The level is read as the event plays, so a setting changed since it was queued counts.
  if (CombatEntity* entity = e.entity.Get()) entity->ShowAtGraphicsLevel(ClientSettings::Instance().GetGraphicsLevel());
}

void Play(const ThermalLookSwitched& e) {
  if (BattleAbility* ability = e.ability.Get()) ability->ShowThermalLook(e.on, engine::Shader::Find);
}

void Play(const EffectsLevelLowered& e) {
  ClientSettings& settings = ClientSettings::Instance();
  // Kept even when nothing is written below, because the restore repeats the same test on it.
  Kept().effectsLevel = settings.GetEffectsLevel();
  if (e.evenWhenOff || Kept().effectsLevel != 0) settings.SetEffectsLevel(0);
}

// Must carry the same evenWhenOff as the lowering. If the level became -2 meanwhile, a kept 1 is
// written back; a kept 0 is written only with evenWhenOff, otherwise -2 stays.
void Play(const EffectsLevelRestored& e) {
  if (e.evenWhenOff || Kept().effectsLevel != 0) ClientSettings::Instance().SetEffectsLevel(Kept().effectsLevel);
}

void Play(const SceneTextureSwapped& e) {
  SceneSurfaceSet* surfaces = SceneSurfaceSet::Current.Get();
  if (surfaces == nullptr) return;
  if (e.apply) {
    surfaces->BorrowTexture();
  } else {
    surfaces->RestoreTexture();
  }
}

}  // namespace

// What the battle reads back of the view is written as it stands once the
// view has played what was queued: the aim and the hub (in a replay its
// bar) shown.
void FlowBattleView::ShowPending() {
  // Draining comes first: the events can freeze or clear the aim and suspend the hub, so
  // publishing earlier would hand the battle outdated values.
  BattleViewEvents::Instance().Drain(Show);
  BattleInputController::PublishAim();
  const bool replay = GameFlowController::Instance().GetMode() == GameMode::Replay;
  Battle::Current().homeHubShown() = replay ? FlowScreens::GetReplayBarState().open : FlowScreens::GetHubState().open;
}

void FlowBattleView::ShowAbilityEnds() {
  // Plays the whole queue, not just the ends, so events queued before an end still come before it.
  // Without a queued end, nothing is played or published.
  if (BattleViewEvents::Instance().Holds<AbilityViewEnded>()) ShowPending();
}

void FlowBattleView::Show(const BattleViewEvent& event) {
  // Every event type in the variant needs a Play overload above, or this does not compile.
  std::visit([](const auto& e) { Play(e); }, event);
}

void FlowBattleView::ResumeWindows(AbilityView& view) {
  AbilityScreens& screens = AbilityScreens::Current();
  // The hub counts as resumed only when ResumeHub reports success, so a later event for the same
  // view tries again; the battle window below gets a single attempt.
  if (view.suspendsHubWindow && !view.hubWindowResumed && screens.ResumeHub()) view.hubWindowResumed = true;
  if (view.suspendsBattleWindow && !view.battleWindowResumed) {
    screens.ResumeBattleWindow();
    // Set even when the window is not open: it is resumed at most once.
    view.battleWindowResumed = true;
  }
}

}  // namespace game
