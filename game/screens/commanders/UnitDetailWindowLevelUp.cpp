// The level-up panel of the unit detail window: what the next level costs
// in resource 3 or premium and what it brings, and its two purchases.

#include <algorithm>
#include <string>

#include "game/api/ServerApiCommander.h"
#include "game/base/BaseView.h"
#include "game/base/SoundPlayer.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DecimalText.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/ConfigData.h"
#include "game/data/ResourceBundle.h"
#include "game/data/rows/BuildingKind.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitSlotTable.h"
#include "game/data/rows/CommanderSlotLevelRow.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/screens/commanders/UnitDetailWindowParts.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

using namespace unit_detail;


// Shows the price and gains of the next level and carries out the purchase by one of two ways.
// ShowLevelUpPanel first looks for a reason to refuse, then reads each gain by raising the
// record's level for a moment. The resource purchase goes through RequestPayment, which can run it
// again later; the premium purchase goes through a confirmation box and tests the amount a second
// time. Both ways charge the wallet locally, send LevelUpCommander with their payment code and
// play the same effect and sound, but neither raises the record's level itself.
constexpr int32_t kMainLevelText = 4375;
constexpr int32_t kGradeCapText = 1721;
constexpr int32_t kNoResource3LimitText = 4374;
constexpr int32_t kUpgradeRunningText = 4425;
constexpr int32_t kTopLevelText = 4372;
constexpr int32_t kTitleText = 4378;
constexpr int32_t kOverLimitText = 96;
constexpr int32_t kConfirmTitleText = 570;
constexpr int32_t kConfirmText = 4464;
constexpr int32_t kLevelSound = 107;
constexpr int32_t kPayResource3 = 1;
// The payment code is the second argument of LevelUpCommander and tells the server which of the
// two ways was used.
constexpr int32_t kPayPremium = 2;
constexpr std::string_view kIncreasePrefix = "+";
constexpr std::string_view kCostOwner = "commander_level";
constexpr std::string_view kAnalyticsEvent = "commander_level_up";
constexpr std::string_view kAnalyticsNameKey = "commander";
constexpr std::string_view kAnalyticsLevelKey = "level";
constexpr std::string_view kAnalyticsResource3 = "resource3_spent";
constexpr std::string_view kAnalyticsPremium = "premium_spent";
constexpr std::string_view kAnalyticsLabel = "level";
constexpr std::string_view kAnalyticsPrefix = "level_";

// At least 1, even when no such building is found.
int32_t MainBuildingLevel() { return std::max(1, BaseView::Instance().GetHighestLevelOfKind(BuildingKind::MainBuilding)); }

// A value of the record one level up; the record's level is as before after.
template <class Read>
auto AtNextLevel(ProgressRecord& record, Read read) {
  // The record's getters work from its own level, so it is changed in place: at level 12 the
  // reader sees 13, then 12 is restored. The reader must not throw, or the raised level would
  // stay. The value is copied before the level goes back.
  ++record.level;
  const auto value = read(record);
  --record.level;
  return value;
}

void Track(const ProgressRecord& record, int32_t eventLevel, std::string_view name, int32_t price) {
  // The detail joins the prefix and the record's analytics name, so events can be told apart by
  // commander. The level itself travels in the custom event alone.
  const std::string detail = std::string(kAnalyticsPrefix) + std::string(record.GetAnalyticsName());
  AnalyticsBridge::TrackValueEvent(name, kAnalyticsLabel, detail, price, detail);
  AnalyticsBridge::TrackValueEvent(name, kAnalyticsLabel, detail, price, detail);
  AnalyticsBridge::TrackCustomEvent(kAnalyticsEvent, {{std::string(kAnalyticsNameKey), std::string(record.GetAnalyticsName())},
                                                      {std::string(kAnalyticsLevelKey), std::to_string(eventLevel)}});
  AnalyticsBridge::TrackEvent(name, kAnalyticsLabel, kAnalyticsLabel, price, detail);
}

}  // namespace

void UnitDetailWindow::ShowLevelUpPanel(const UiEvent&) { ShowLevelUpPanel(); }

void UnitDetailWindow::ShowLevelUpPanel() {
  if (!SelectedRecord) return;
  // Picks up the manager's current record, since the window may hold an older one; if none is
  // found, the held record stays.
  if (auto current = ProgressRecordManager::Instance().FindRecord(SelectedRecord->commanderId)) SelectedRecord = current;
  Element2D* panel = levelUpPanel.Get();
  if (panel == nullptr) return;
  // Bound after the swap above, so that it refers to the record the window now holds.
  ProgressRecord& record = *SelectedRecord;
  // Holds the text id of the refusal, with 0 for none. The tests form one chain, so the first that
  // applies decides the message.
  int32_t refusal = 0;
  // The level has to reach kLevelUpMainLevel: if that were 5, level 4 would be refused and level 5
  // would pass.
  if (MainBuildingLevel() <= kLevelUpMainLevel - 1) {
    refusal = kMainLevelText;
  } else if (record.IsAtRankLevelCap() && !record.IsMaxLevel()) {
    // A record at its top level is left out here, so that it can reach the top level message at
    // the end of the chain.
    refusal = kGradeCapText;
  } else if (!PlayerData::GetBattleToggle()) {
    refusal = kNoResource3LimitText;
  } else if (record.GetRemainingSeconds() >= 1) {
    refusal = kUpgradeRunningText;
  } else if (record.IsMaxLevel()) {
    refusal = kTopLevelText;
  }
  if (refusal != 0) {
    // Also closes a panel that was already open, for instance when a redraw after a purchase finds
    // the next level refused.
    panel->SetVisible(false);
    Notice(refusal);
    return;
  }
  panel->SetVisible(true);
  SetText(levelUpTitleLabel, SafeFormat::Format2(Text(kTitleText), record.GetName(), record.level + 1));
  const int32_t experience = record.GetExperienceToNextLevel();
  for (const engine::Ref<Label2D>& label : levelUpPriceLabels) SetText(label, std::to_string(experience));
  // Uses the same conversion as the premium purchase, so the price shown matches the one charged
  // while the wallet stays unchanged.
  SetText(levelUpPremiumLabel, std::to_string(MainSceneController::GetResource3ShortfallCost(experience)));
  const float statB = record.GetTotalHealth();
  // The gain is the difference of two totals: 100 now and 112 one level up make a gain of 12.
  const float nextB = AtNextLevel(record, [](const ProgressRecord& r) { return r.GetTotalHealth(); });
  SetText(levelUpStatBLabel, DecimalText::FromFloat(statB));
  SetText(levelUpStatBGain, std::string(kIncreasePrefix) + DecimalText::Difference(nextB, statB));
  const float statA = record.GetTotalDisplayAttack();
  const float nextA = AtNextLevel(record, [](const ProgressRecord& r) { return r.GetTotalDisplayAttack(); });
  SetText(levelUpStatALabel, DecimalText::FormatDecimal(statA));
  SetText(levelUpStatAGain, std::string(kIncreasePrefix) + DecimalText::FormatDecimal(DecimalText::Difference(nextA, statA)));
  // The variant statistic's gain from the slot level rows of this level
  // and the next.
  {
    UnitSlotTable& slots = UnitSlotTable::Instance();
    const auto current = slots.Find(record.commanderId, record.level);
    const auto next = slots.Find(record.commanderId, record.level + 1);
    const bool grouped = HasVariantStat();
    if (next) {
      // Without a row for the present level its value counts as 0. Rows of 20 and 26 give "+6"; a
      // commander without the variant statistic gets 0, which hides the gain.
      const int32_t gain = grouped ? next->value - (current ? current->value : 0) : 0;
      if (levelUpVariantGain) levelUpVariantGain->SetVisible(gain > 0);
      SetText(levelUpVariantGain, std::string(kIncreasePrefix) + std::to_string(gain));
      if (grouped && current) SetText(levelUpVariantLabel, std::to_string(current->value));
    }
  }
  // Hidden first, as most of the loop's paths show nothing and a skill from an earlier draw would
  // remain.
  if (levelUpNewSkillPart) levelUpNewSkillPart->SetVisible(false);
  for (int32_t slot = 0; slot < record.GetSkillCount(); ++slot) {
    if (record.IsSkillUnlocked(slot)) continue;
    // Looks for a skill locked now and open one level up. The first such slot is shown and the
    // loop ends, because the panel has room for one.
    if (!AtNextLevel(record, [slot](const ProgressRecord& r) { return r.IsSkillUnlocked(slot); })) continue;
    const int32_t skillId = record.GetSkillId(slot);
    if (levelUpNewSkillIcon) levelUpNewSkillIcon->SetTexture(ConfigData::Instance().LoadCombatDataIcon(skillId));
    SetText(levelUpNewSkillName, CombatDataRegistry::Instance().GetCombatDataName(skillId));
    if (levelUpNewSkillPart) levelUpNewSkillPart->SetVisible(true);
    break;
  }
}

void UnitDetailWindow::OnLevelUpWithResourceClick(const UiEvent&) { LevelUpWithResource(); }

// Doubles as the callback of its own payment request, so it reads record, controller and price
// from scratch on every run.
void UnitDetailWindow::LevelUpWithResource() {
  if (!SelectedRecord) return;
  MainSceneController* controller = SceneRefs::sceneController.Get();
  if (controller == nullptr) return;
  const int32_t experience = SelectedRecord->GetExperienceToNextLevel();
  ResourceBundle cost{std::string(kCostOwner)};
  cost.AddResource3(experience);
  engine::Ref<UnitDetailWindow> self(this);
  // A false result means the purchase does not go on now: nothing is charged or sent, and the
  // callback can start the method again. The reference is tested there because the window may have
  // gone by then.
  if (!controller->RequestPayment(&cost, this, [self] {
        if (self) self->LevelUpWithResource();
      })) {
    return;
  }
  // Reached only after the payment was granted, so the local wallet is charged once for each
  // request sent.
  MainSceneController::ApplyWalletChange(cost);
  ServerApi::LevelUpCommander(SelectedRecord->commanderId, kPayResource3);
  PlayLevelUpEffect();
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kLevelSound);
  Track(*SelectedRecord, SelectedRecord->level, kAnalyticsResource3, experience);
}

void UnitDetailWindow::OnLevelUpWithPremiumClick(const UiEvent&) {
  if (!SelectedRecord) return;
  const int32_t experience = SelectedRecord->GetExperienceToNextLevel();
  // The whole price must fit under the limit for this resource, even though premium pays for it.
  // With a limit of 5000 a price of 6000 is refused before any box opens.
  if (PlayerData::GetCapacity3() < experience) {
    Notice(kOverLimitText);
    return;
  }
  const int32_t premium = MainSceneController::GetResource3ShortfallCost(experience);
  MainSceneController* controller = SceneRefs::sceneController.Get();
  if (controller == nullptr || !controller->CheckPremiumAmount(premium, this)) return;
  engine::Ref<UnitDetailWindow> self(this);
  // The box shows the amount computed now, while LevelUpWithPremium computes its own on
  // confirmation.
  PopupManager::Instance().ShowMessageBoxWithOption(
      premium, Text(kConfirmTitleText), Text(kConfirmText),
      [self](const UiEvent&) {
        if (self) self->LevelUpWithPremium();
      },
      {});
}

void UnitDetailWindow::LevelUpWithPremium() {
  // The selection may have been cleared while the box was open.
  if (!SelectedRecord) return;
  const int32_t premium = MainSceneController::GetResource3ShortfallCost(SelectedRecord->GetExperienceToNextLevel());
  // The wallet may have changed while the box was open: the amount is
  // tested again, so premium never goes below 0 here.
  MainSceneController* controller = SceneRefs::sceneController.Get();
  if (controller == nullptr || !controller->CheckPremiumAmount(premium, this)) return;
  // Spent only after the test has passed and before the request goes out.
  ResourceOps::SpendPremium(premium);
  PlayLevelUpEffect();
  ServerApi::LevelUpCommander(SelectedRecord->commanderId, kPayPremium);
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kLevelSound);
  Track(*SelectedRecord, SelectedRecord->level + 1, kAnalyticsPremium, premium);
}

void UnitDetailWindow::PlayLevelUpEffect() {
  if (!SelectedRecord) return;
  // Loaded once and shared by all the effect's portrait labels.
  const auto portrait = SelectedRecord->LoadPortrait();
  for (const engine::Ref<Label2D>& label : levelUpEffectPortraits) {
    if (label) label->SetTexture(portrait);
  }
  if (levelUpEffect) levelUpEffect->SetVisible(true);
  // Arranges for the effect to disappear again; without it the effect would stay on screen after
  // the purchase.
  HideEffectsLater();
}

}  // namespace game
