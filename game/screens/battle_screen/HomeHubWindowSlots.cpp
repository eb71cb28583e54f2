// The battle screen's deployed-commander slots with their health bars, the
// active commander's skill buttons with their costs, and the end button,
// kept current every frame; the parts of the slots, skill buttons and
// deploy panel clips, and the listeners of the deployment actions.
#include <string>

#include "engine/media/Animation.h"
#include "engine/object/GameObject.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/BuildConfig.h"
#include "game/data/ConfigData.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitSlotTable.h"
#include "game/models/PlayerData.h"
#include "game/screens/battle_screen/BattleScreenWindowSupport.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/VeskerUIAnimation.h"

namespace game {
namespace {

using battle_screen::Child;
using battle_screen::kIdKey;
using battle_screen::SetShown;

// At the skill lesson's tutorial step the skills show only while the
// campaign battle runs.
constexpr FlowState kSkillLessonState = FlowState::CampaignBattle;
// The length in seconds that AddClip gives to the open and the close clips alike.
constexpr float kDeployClipSeconds = 0.2f;

// health / maximum; a maximum of 0 (or less) gives an empty bar, never a
// NaN or an unbounded fraction.
float HealthFraction(float health, float maximum) { return maximum > 0.0f ? health / maximum : 0.0f; }

// T is the type the part is looked up as. A part that Child does not find is passed over, so a
// slot built without it can still be updated.
template <class T>
void ShowChild(const Element2D* parent, const char* name, bool shown) {
  if (T* child = Child<T>(parent, name)) child->SetVisible(shown);
}

// The clip is created and registered under the same name, by which it is played later. It runs
// once, so it has an end that can be reported.
void AddClip(engine::Animation& animation, const char* name) {
  animation.AddClip(engine::AnimationClip::Create(name, kDeployClipSeconds, engine::WrapMode::Once), name);
}

}  // namespace

// ---- the parts and the listeners ----

void HomeHubWindow::BuildDeployParts(PrefabBuilder& b, HomeHubWindow& w) {
  // The parts made between Into and Out belong to this slot, where UpdateCommanderSlots later
  // looks them up by the same names. Positions are relative to the slot.
  for (const engine::Ref<Element2D>& slot : w.commanderSlots) {
    b.Into(slot.Get());
    // The button's face lies under the commander's portrait and marks.
    b.Button(kSlotButton, {0, 0}, {70, 56});
    b.Image(kSlotPortrait, {0, 4}, {56, 44});
    b.Image(kSlotFlagMark, {26, 22}, {14, 14});
    // The bar's width, its maxLength and the width of its fill quad are all 60 and have to change
    // together, or a full bar no longer matches its frame.
    ProgressBar2D* bar = b.Element<ProgressBar2D>(kSlotHealthBar, {0, -24}, {60, 6}).get();
    bar->maxLength = 60.0f;
    bar->fill = b.Quad(std::string(kSlotHealthBar) + "Fill", bar->transform(), {60, 6});
    // An empty slot shows what it holds: a commander's mark.
    b.Pictogram(kSlotEmptyMark, {0, 0}, {32, 32}, Icon::Commanders);
    b.Image(kSlotImage, {-26, 22}, {16, 16});
    b.Image(kSlotExtraMark, {26, -22}, {14, 14});
    b.Out();
  }
  for (const engine::Ref<Element2D>& skill : w.skillButtons) {
    b.Into(skill.Get());
    // The toggle carries the same part name as the button of a commander slot. SkillToggle and the
    // listeners find it by that name, so renaming it here alone would leave the skills without
    // clicks.
    b.Toggle(kSlotButton, {0, 0}, {60, 56});
    b.Image(kSkillIcon, {0, 6}, {44, 40});
    // A skill is paid in capped points: its cost after their mark.
    b.LeadingIcon(b.Label(kSkillCost, {0, -22}, {50, 16}), Icon::CappedPoints);
    b.Out();
  }
  // Two open and two close clips; the deploy panel tells each clip's end.
  if (Element2D* panel = w.deployPanel.Get()) {
    engine::GameObject* go = panel->gameObject();
    // An Animation that the panel already has is used again, so the clips and the component that
    // plays them stay on one object.
    auto* animation = go->GetComponent<engine::Animation>();
    if (animation == nullptr) animation = go->AddComponent<engine::Animation>();
    // Keeps a clip from starting by itself when the panel becomes active.
    animation->SetPlayAutomatically(false);
    for (const char* clip : {kDeployOpenClip, kDeployOpenClipB, kDeployCloseClip, kDeployCloseClipGen39}) {
      AddClip(*animation, clip);
    }
    go->AddComponent<VeskerUIAnimation>();
  }
}

void HomeHubWindow::WireDeployListeners() {
  // Generic over the element type, since the buttons are held in references of different kinds. An
  // element that was not built is skipped without a report.
  auto click = [this](const auto& element, void (HomeHubWindow::*handler)(const UiEvent&)) {
    if (element) element->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, handler));
  };
  click(endBattleButton, &HomeHubWindow::OnEndBattleClicked);
  click(boardButton, &HomeHubWindow::RequestBoardBattleStart);
  click(nextOpponentButton, &HomeHubWindow::OnNextOpponentClicked);
  // The lobby's leave button; the commanders tab's button closes the
  // window quietly; the commander button's click only keeps its look.
  click(auxButton, &HomeHubWindow::ConfirmLeaveLobbyBattle);
  click(commanderListButton, &HomeHubWindow::CloseWindow);
  click(commanderButton, &HomeHubWindow::IgnoreClick);
  if (commanderList) {
    commanderList->AddListener(UiEventKind::Changed, UiEventHandler::Bind(this, &HomeHubWindow::OnCommanderRowSelected));
    commanderList->AddListener(UiEventKind::ItemClicked,
                               UiEventHandler::Bind(this, &HomeHubWindow::OnCommanderRowTapped));
  }
  if (squadList) {
    squadList->AddListener(UiEventKind::Changed, UiEventHandler::Bind(this, &HomeHubWindow::OnSquadRowSelected));
    squadList->AddListener(UiEventKind::ItemClicked, UiEventHandler::Bind(this, &HomeHubWindow::OnSquadRowTapped));
  }
  for (size_t i = 0; i < commanderSlots.size(); ++i) {
    Element2D* slot = commanderSlots[i].Get();
    // A missing commander slot is reported and passed over, so the slots after it still get their
    // listeners.
    if (!Require(slot != nullptr, "commander slot")) continue;
    // The listener sits on the button inside the slot, not on the slot. UpdateCommanderSlots hides
    // that button in an empty slot, which therefore takes no click while its mark stays visible.
    auto* button = Child<Element2D>(slot, kSlotButton);
    if (button == nullptr) continue;
    button->SetData(kIdKey, static_cast<int32_t>(i));
    button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &HomeHubWindow::OnCommanderSlotClicked));
  }
  for (size_t i = 0; i < skillButtons.size(); ++i) {
    auto* toggle = Child<Element2D>(skillButtons[i].Get(), kSlotButton);
    if (toggle == nullptr) continue;
    // The slot number travels on the toggle: OnSkillClicked and OnSkillPressed read it back under
    // the same key, as an int32_t, so the type stored here must stay the same.
    toggle->SetData(kIdKey, static_cast<int32_t>(i));
    // The three events make one gesture: Press previews the aim, Click confirms it, and Cancel
    // drops the preview.
    toggle->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &HomeHubWindow::OnSkillClicked));
    toggle->AddListener(UiEventKind::Press, UiEventHandler::Bind(this, &HomeHubWindow::OnSkillPressed));
    toggle->AddListener(UiEventKind::Cancel, UiEventHandler::Bind(this, &HomeHubWindow::OnSkillReleased));
  }
}

// Gives null for a slot past the end as well as for a missing toggle, so callers have to test the
// result.
Element2D* HomeHubWindow::SkillToggle(size_t slot) const {
  return slot < skillButtons.size() ? Child<Element2D>(skillButtons[slot].Get(), kSlotButton) : nullptr;
}

// ---- the slots ----

void HomeHubWindow::UpdateCommanderSlots() {
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  // With no commander unlocked the whole panel goes and the slots are left untouched. This method
  // does not show the panel again.
  if (commanderSlotsPanel && !roster.HasAnyUnlocked()) {
    commanderSlotsPanel->SetVisible(false);
    return;
  }
  const int32_t set = Bar().commanderSlotLimit;
  // A limit of 0 or less means that none is set, and the full number of buttons counts. With a
  // limit of 2, slots 0 and 1 go on and the slots from 2 upward are hidden.
  const int32_t limit = set > 0 ? set : static_cast<int32_t>(kMaxCommanderButtons);
  for (size_t i = 0; i < commanderSlots.size(); ++i) {
    Element2D* slot = commanderSlots[i].Get();
    if (slot == nullptr) continue;
    const auto index = static_cast<int32_t>(i);
    if (index >= limit) {
      // The dimming of a fallen commander is undone before the slot is hidden, so it does not come
      // back dimmed when the limit grows.
      slot->SetAlpha(1.0f);
      slot->SetVisible(false);
      continue;
    }
    // The count lives in the shared bar model and the ids in this window, so the index is checked
    // against both before the id is read.
    if (index < Bar().deployedCommanderCount && i < deployedCommanderIds.size()) {
      const int32_t entityId = deployedCommanderIds[i];
      const ProgressRecordManager::RecordPtr record = roster.GetRecord(entityId);
      BattleUnit* entity = roster.FindEntity(entityId);
      // A fallen or removed commander's slot keeps its last look (and the
      // dimming its fall gave it).
      if (!record || !BattleEntity::Present(entity) || entity->GetState() == CombatEntity::kStateDead) continue;
      // Has to stay behind the check for a fallen commander; placed before it, this would wipe out
      // the dimming in the next frame.
      slot->SetAlpha(1.0f);
      slot->SetVisible(true);
      if (auto* portrait = Child<Label2D>(slot, kSlotPortrait)) {
        portrait->SetVisible(true);
        // Without a portrait in the content, the commanders' mark.
        IconSheet::ShowOr(portrait, record->LoadVariantImage(), Icon::Commanders);
      }
      ShowChild<Label2D>(slot, kSlotFlagMark, record->IsForeign());
      ShowChild<Element2D>(slot, kSlotButton, true);
      if (auto* bar = Child<ProgressBar2D>(slot, kSlotHealthBar)) {
        bar->SetVisible(true);
        // The current health comes from the unit on the field and the maximum from the record: 150
        // of 600 gives 0.25, and a maximum of 0 gives an empty bar.
        bar->SetValue(HealthFraction(entity->GetHealth().ToFloat(), record->GetTotalHealth()));
      }
      ShowChild<Label2D>(slot, kSlotEmptyMark, false);
      if (auto* image = Child<Label2D>(slot, kSlotImage)) {
        image->SetVisible(true);
        image->SetTexture(UnitSlotTable::GetKindIcon(record->commanderId, record->level, true));
      }
    } else {
      // The slot is within the limit but holds nobody. Each part is set again, because the slot
      // may have held a commander in the frame before.
      slot->SetAlpha(1.0f);
      slot->SetVisible(true);
      ShowChild<Label2D>(slot, kSlotPortrait, false);
      ShowChild<Element2D>(slot, kSlotButton, false);
      ShowChild<ProgressBar2D>(slot, kSlotHealthBar, false);
      ShowChild<Label2D>(slot, kSlotFlagMark, false);
      ShowChild<Label2D>(slot, kSlotEmptyMark, true);
      ShowChild<Label2D>(slot, kSlotImage, false);
    }
    ShowChild<Label2D>(slot, kSlotExtraMark, false);
  }
}

// ---- the skill buttons ----

void HomeHubWindow::UpdateSkillButtons() {
  const TutorialManager& tutorial = TutorialManager::Instance();
  GameFlowController& flow = GameFlowController::Instance();
  if (!tutorial.IsDone() && tutorial.GetStep() == kSkillPanelTutorialStep && flow.GetState() != kSkillLessonState) {
    SetShown(skillPanel, false);
    return;
  }
  // Id 0 means that no commander is active.
  if (Bar().activeCommanderId == 0) {
    SetShown(skillPanel, false);
    return;
  }
  SetShown(skillPanel, true);
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  const ProgressRecordManager::RecordPtr record = roster.GetRecord(Bar().activeCommanderId);
  // The panel is already shown at this point; without a record the buttons keep the look they had.
  if (!record) return;
  const bool lobby = flow.IsLobbyBattleMode();
  // The cast gives null when the selected entity is not a BattleUnit. That is why the Present
  // check stands before the boost question below.
  const auto* selected = dynamic_cast<const BattleUnit*>(CombatDataRegistry::Instance().GetSelectedEntity());
  const std::vector<int32_t>& uses = flow.GetSkillUseCounts();
  const int32_t points = PlayerData::GetCappedPoints();
  for (size_t i = 0; i < skillButtons.size(); ++i) {
    Element2D* button = skillButtons[i].Get();
    if (button == nullptr) continue;
    const auto slot = static_cast<int32_t>(i);
    // The first tutorial battle teaches with one skill, so the slots from 1 upward are hidden.
    if (slot >= 1 && flow.IsFirstTutorialBattle()) {
      button->SetVisible(false);
      continue;
    }
    const int32_t skill = record->GetSkillId(slot);
    // Drawing writes to the model here: in a lobby battle the record is set to available before
    // its skills are asked whether they are unlocked.
    if (lobby) record->SetState(ProgressRecord::kStateAvailable);
    if (!record->IsSkillUnlocked(slot) || skill == 0) {
      button->SetVisible(false);
      continue;
    }
    button->SetVisible(true);
    // A skill without a picture of its own shows the abilities' bolt.
    if (auto* icon = Child<Label2D>(button, kSkillIcon)) {
      IconSheet::ShowOr(icon, ConfigData::Instance().LoadCombatDataIcon(skill), Icon::Ability);
    }
    // Stays 0 when the button has no cost label, so a missing label does not make the skill look
    // too dear.
    int32_t cost = 0;
    if (auto* costLabel = Child<Label2D>(button, kSkillCost)) {
      int32_t level = record->GetSkillLevel(slot);
      // The same rule as in OnSkillClicked: one level more for a boosted skill, and the registry's
      // level instead in a lobby battle. A change on one side alone would show a price that the
      // click does not check.
      if (BattleEntity::Present(selected) && selected->IsBoostedSkill(skill)) ++level;
      if (lobby) level = CombatDataRegistry::Instance().GetLobbySkillLevel(skill, record->commanderId, record->level);
      const int32_t position = slot + 3 * Bar().selectedCommanderSlot;
      const int32_t used =
          position >= 0 && static_cast<size_t>(position) < uses.size() ? uses[static_cast<size_t>(position)] : 0;
      // The label gives the price of the next cast. A skill used twice shows what its third use
      // costs.
      cost = ProgressRecordManager::GetSkillCost(skill, level, used + 1);
      costLabel->SetText(std::to_string(cost));
    }
    Element2D* toggle = Child<Element2D>(button, kSlotButton);
    if (toggle == nullptr) continue;
    // The same two conditions as SkillReady in the click handler. Here the toggle is disabled as
    // well, so a cooling skill does not invite a click.
    if (!record->IsSkillReady(slot) || !record->IsSkillLockOver()) {
      toggle->ShowUnavailable();
      toggle->Disable();
    } else {
      // With too few points the toggle looks unavailable but stays enabled, unlike a cooling one.
      // The click must still arrive, because OnSkillClicked answers it with the message that the
      // points are short.
      if (points < cost) {
        toggle->ShowUnavailable();
      } else {
        toggle->ShowAvailable();
      }
      toggle->Enable();
    }
  }
  // Reached after the full pass only; the returns above leave the cooldown marks as they were.
  UpdateSkillCooldowns();
}

// ---- the end button ----

void HomeHubWindow::UpdateEndBattleButton() {
  if (BuildConfig::SkipTutorial || TutorialManager::Instance().GetStep() < kTutorialDoneStep) return;
  // Works in one direction: the first star shows the button, and nothing here hides it again. A
  // button that is already visible is left alone.
  if (GameFlowController::Instance().GetStarCount() > 0 && endBattleButton && !endBattleButton->IsVisible()) {
    endBattleButton->SetVisible(true);
  }
}

}  // namespace game
