// The active commander's skill buttons: a click casts at once or starts
// aiming (the battle input takes the next touch as the target and the
// commander manager casts), a press previews the aim, the cooldown marks
// shrink as the cooldowns run out, and a pause moves the skill timers on.
#include <string>

#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/data/ConfigData.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialGuide.h"
#include "game/flow/TutorialManager.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/PlayerData.h"
#include "game/screens/battle_screen/BattleScreenWindowSupport.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

using battle_screen::kIdKey;
using battle_screen::SetShown;
using battle_screen::Text;

// Takes null because its callers pass the result of a dynamic_cast, which is null when a slot has
// no toggle or a part of another type.
void SetToggle(Toggle2D* toggle, bool on) {
  if (toggle != nullptr) toggle->SetOn(on);
}

// Two gates must both be open: the slot's own cooldown, and a lock that is asked for without a
// slot and so holds back the commander's skills together.
bool SkillReady(ProgressRecord& record, int32_t slot) { return record.IsSkillReady(slot) && record.IsSkillLockOver(); }

}  // namespace

// The common reset for aiming, run by a new click, a new press, a cancelled press and EndSkillAim.
// It clears the bar's flag, the manager's targeting, the toggles, the panel and the marks
// together, so that no part still shows an aim the others have dropped.
void HomeHubWindow::CancelSkillTargeting() {
  Bar().skillAiming = false;
  ProgressRecordManager::Instance().EndTargeting();
  for (size_t i = 0; i < skillButtons.size(); ++i) SetToggle(dynamic_cast<Toggle2D*>(SkillToggle(i)), false);
  SetShown(skillAimPanel, false);
  for (const auto& mark : skillSelectMarks) SetShown(mark, false);
}

// The toggle's state is read as it stands after the click: on means the skill was picked, off
// means a picked skill was put away.
void HomeHubWindow::OnSkillClicked(const UiEvent& event) {
  auto* toggle = event.GetSenderAs<Toggle2D>();
  if (toggle == nullptr) return;
  GameFlowController& flow = GameFlowController::Instance();
  const TutorialManager& tutorial = TutorialManager::Instance();
  const bool tutorialBattle = flow.IsFirstTutorialBattle();
  if (tutorialBattle && tutorial.GetExpectedCode() < kSkillClickAction) {
    // The lesson has not reached the skills: the click leaves no armed look.
    toggle->SetOn(false);
    return;
  }
  const int32_t slot = toggle->GetData<int32_t>(kIdKey);
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  const ProgressRecordManager::RecordPtr record = roster.GetRecord(Bar().activeCommanderId);
  // A missing record passes this gate, but the cast below asks for the record again, so such a
  // click changes nothing but the look.
  if (record && !SkillReady(*record, slot)) {
    if (toggle->IsOn()) toggle->SetOn(false);
    return;
  }
  if (!toggle->IsOn()) {
    if (slot >= 0 && static_cast<size_t>(slot) < skillSelectMarks.size()) {
      SetShown(skillSelectMarks[static_cast<size_t>(slot)], false);
    }
    CancelSkillTargeting();
    return;
  }
  // The reset switches off this toggle too, so it has to be switched on again afterwards, not
  // before.
  CancelSkillTargeting();
  toggle->SetOn(true);
  const BattleUnit* entity = roster.FindEntity(Bar().activeCommanderId);
  if (record && BattleEntity::Present(entity)) {
    const int32_t skill = record->GetSkillId(slot);
    // A boosted skill counts one level higher: level 3 is priced as level 4. In a lobby battle the
    // registry's level replaces this sum entirely.
    int32_t level = record->GetSkillLevel(slot) + (entity->IsBoostedSkill(skill) ? 1 : 0);
    if (flow.IsLobbyBattleMode()) {
      level = CombatDataRegistry::Instance().GetLobbySkillLevel(skill, entity->commanderId, entity->GetLevel());
    }
    const std::vector<int32_t>& counts = flow.GetSkillUseCounts();
    // The use counts lie in one flat list, three to a commander slot: slot 2 with skill 1 reads
    // entry 2 * 3 + 1 = 7. UpdateSkillButtons reckons the same position, and the two must agree or
    // the label shows another price than the one checked here.
    const int32_t position = Bar().selectedCommanderSlot * 3 + slot;
    const int32_t uses =
        position >= 0 && static_cast<size_t>(position) < counts.size() ? counts[static_cast<size_t>(position)] : 0;
    if (skill == kSpecialCastSkill && record->commanderId == kSpecialCastCommander &&
        record->variant == kSpecialCastVariant) {
      roster.SetSpecialEffectFlag();
    }
    // The price is that of the next cast, hence the + 1: with two uses counted it asks for the
    // third. Points equal to the cost are enough.
    const int32_t cost = ProgressRecordManager::GetSkillCost(skill, level, uses + 1);
    if (PlayerData::GetCappedPoints() < cost) {
      PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kPointsShortText));
    } else {
      // Every cast, also one on the commander itself, goes through the
      // recorded aim so that a replay casts it too.
      roster.SelectSkill(Bar().activeCommanderId, slot, true);
      // Read after SelectSkill, whose result it is. Ordered needs no target, so the costs are
      // redrawn and the toggle goes off; None leaves nothing to aim; other kinds wait for a touch
      // on the field.
      const AimingStep kind = roster.GetTargetingState();
      if (kind == AimingStep::Ordered) {
        UpdateSkillButtons();
        toggle->SetOn(false);
      } else if (kind == AimingStep::None) {
        toggle->SetOn(false);
      } else {
        BeginSkillAim(kind, slot);
        if (skillAimPanel) {
          skillAimPanel->SetVisible(true);
          if (auto* label = dynamic_cast<Label2D*>(skillAimPanel.Get())) {
            label->SetText(ConfigData::Instance().GetSecondText(skill));
          }
        }
      }
    }
  }
  if (tutorialBattle && tutorial.GetExpectedCode() == kSkillClickAction) {
    TutorialGuide::Instance().CompleteAction112AndPause();
  }
  SetShown(postSkillElement, false);
}

// Does nothing for a toggle that is already on: resetting it here would take away the picked state
// before the click that is meant to put it away.
void HomeHubWindow::OnSkillPressed(const UiEvent& event) {
  const auto* toggle = event.GetSenderAs<Toggle2D>();
  if (toggle == nullptr) return;
  const int32_t slot = toggle->GetData<int32_t>(kIdKey);
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  const ProgressRecordManager::RecordPtr record = roster.GetRecord(Bar().activeCommanderId);
  if (!record || toggle->IsOn() || !SkillReady(*record, slot)) return;
  CancelSkillTargeting();
  // A preview of the aim; the click confirms it, a cancelled press drops it.
  const int32_t steered = Bar().activeCommanderId;
  if (BattleEntity::Present(roster.FindEntity(steered))) roster.SelectSkill(steered, slot, false);
}

// Bound to the Cancel event, so it drops the preview that OnSkillPressed began when the press does
// not become a click.
void HomeHubWindow::OnSkillReleased(const UiEvent&) { CancelSkillTargeting(); }

// Shows the mark of this slot and hides the others; a slot without a mark leaves them all hidden.
// It comes after CancelSkillTargeting in the click, which would otherwise clear the flag set here.
void HomeHubWindow::BeginSkillAim(AimingStep aimKind, int32_t slot) {
  Bar().skillAiming = true;
  Bar().skillAimKind = aimKind;
  for (size_t i = 0; i < skillSelectMarks.size(); ++i) SetShown(skillSelectMarks[i], static_cast<int32_t>(i) == slot);
}

void HomeHubWindow::EndSkillAim(int32_t slot) {
  CancelSkillTargeting();
  UpdateSkillButtons();
  SetShown(skillAimPanel, false);
  if (slot >= 0 && static_cast<size_t>(slot) < skillSelectMarks.size()) {
    SetShown(skillSelectMarks[static_cast<size_t>(slot)], false);
  }
}

void HomeHubWindow::UpdateSkillCooldowns() {
  const ProgressRecordManager::RecordPtr record = ProgressRecordManager::Instance().GetRecord(Bar().activeCommanderId);
  for (size_t i = 0; i < skillCooldownMarks.size(); ++i) {
    Element2D* mark = skillCooldownMarks[i].Get();
    if (mark == nullptr) continue;
    const auto slot = static_cast<int32_t>(i);
    // Skill id 0 stands for an empty slot, so its mark is hidden just as it is without a record.
    if (!record || record->GetSkillId(slot) == 0) {
      mark->SetVisible(false);
      continue;
    }
    // The slot's own cooldown goes first, and the continue keeps the lock below from overwriting
    // its height. The progress is the vertical scale: 0.25 leaves a quarter of the mark.
    if (!record->IsSkillReady(slot)) {
      mark->SetVisible(true);
      mark->Enable();
      mark->SetLocalScale(1.0f, record->GetSkillCooldownProgress(slot), 1.0f);
      continue;
    }
    // Hidden is the default for a ready slot; the lock may show it again. The lock's progress has
    // no slot, so the ready slots share one height.
    mark->SetVisible(false);
    if (record->GetSkillLockElapsed() >= 1) {
      mark->SetVisible(true);
      mark->Enable();
      mark->SetLocalScale(1.0f, record->GetSkillLockProgress(), 1.0f);
    }
  }
}

// Goes to the manager and not to the active commander's record, so the timers of commanders who
// are not selected move as well.
void HomeHubWindow::ShiftSkillTimers(int64_t momentMs) { ProgressRecordManager::Instance().ShiftAllSkillTimers(momentMs); }

}  // namespace game
