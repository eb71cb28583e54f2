// The unit detail window's purchases of a commander's time and grade and of
// a commander itself: a skip of the upgrade time, a grade raise with
// counter points, and an unlock with premium or counter points.

#include <string>

#include "engine/runtime/Coroutine.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiCommander.h"
#include "game/base/PlayerProfile.h"
#include "game/base/SoundPlayer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/SafeFormat.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/scene/BootstrapService.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/screens/commanders/UnitDetailWindowParts.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"

namespace game {
namespace {

using namespace unit_detail;

constexpr int32_t kMainBuildingValue = 1;
// These ids go to Text or Notice. The skip, grade level and two unlock body texts are each
// formatted with one number; the two grade texts are joined by a line break first and then
// formatted together with one number.
constexpr int32_t kSkipTitleText = 570;
constexpr int32_t kSkipText = 4118;
constexpr int32_t kGradeLevelText = 4115;
constexpr int32_t kGradeTitleText = 4111;
constexpr int32_t kGradeTextA = 1737;
constexpr int32_t kGradeTextB = 4112;
constexpr int32_t kTooFewPointsText = 1740;
constexpr int32_t kUnlockTitleText = 2042;
constexpr int32_t kUnlockPremiumText = 2041;
constexpr int32_t kUnlockPointsText = 2040;
constexpr int32_t kShortTitleText = 574;
constexpr int32_t kShortText = 94;
constexpr int32_t kGradeSound = 107;
// Passed to ServerApi::UnlockCommander to tell it which currency pays; the two values must stay
// distinct and in step with what the server expects.
constexpr int32_t kPayCounterPoints = 1;
constexpr int32_t kPayPremium = 2;
// Up to this many seconds a skip needs no confirmation.
constexpr int32_t kSkipWithoutAsking = 10;
constexpr float kGradeEffectSeconds = 4.0f;

constexpr std::string_view kPremiumEvent = "premium_spent";
constexpr std::string_view kPointsEvent = "counter_points_spent";
constexpr std::string_view kSkipLabel = "skip";
constexpr std::string_view kSkipPrefix = "skip_";
constexpr std::string_view kGradeLabel = "grade";
constexpr std::string_view kGradePrefix = "grade_";
constexpr std::string_view kUnlockLabel = "unlock";
constexpr std::string_view kUnlockPrefix = "unlock_";
constexpr std::string_view kCommanderKey = "commander";
constexpr std::string_view kSourceKey = "source";
constexpr std::string_view kSourceValue = "commander_window";

void Track(std::string_view name, std::string_view label, int32_t value, const std::string& detail) {
  AnalyticsBridge::TrackValueEvent(name, label, detail, value, detail);
  AnalyticsBridge::TrackValueEvent(name, label, detail, value, detail);
  AnalyticsBridge::TrackEvent(name, label, label, value, detail);
}

// Sends the spending events with a detail made of the prefix and the commander's analytics name,
// then a separate custom event that names the commander and this window as the source.
void TrackUnlock(const ProgressRecord& record, std::string_view name, int32_t value) {
  const std::string analyticsName(record.GetAnalyticsName());
  Track(name, kUnlockLabel, value, std::string(kUnlockPrefix) + analyticsName);
  AnalyticsBridge::TrackCustomEvent(kUnlockLabel, {{std::string(kCommanderKey), analyticsName},
                                                   {std::string(kSourceKey), std::string(kSourceValue)}});
}

engine::IEnumerator HideGradeEffectAfter(engine::Ref<UnitDetailWindow> window, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  // Both the window and the effect can be gone after the wait, so each is tested before use.
  if (window && window->GradeEffect) window->GradeEffect->SetVisible(false);
}

}  // namespace

// ---- the skip ----

void UnitDetailWindow::OnSkipUpgradeClick(const UiEvent& event) {
  // The clicked element carries the commander's id as data, so the skip works for that commander
  // even if another one was selected.
  auto* sender = event.GetSenderAs<Element2D>();
  if (sender == nullptr) return;
  const std::shared_ptr<ProgressRecord> record =
      ProgressRecordManager::Instance().FindRecord(sender->GetData<int32_t>("commander"));
  if (!record) return;
  // SkipUpgradeTime takes no argument and works on the selection, so the record must be selected
  // before either path reaches it.
  SelectedRecord = record;
  const int32_t seconds = record->GetRemainingSeconds();
  const int32_t cost = BootstrapService::Instance().GetTimeSkipCost(seconds);
  MainSceneController* controller = SceneRefs::sceneController.Get();
  // A false result ends the click here, before any box is shown or any time is cleared.
  if (controller == nullptr || !controller->CheckPremiumAmount(cost, this)) return;
  // At 10 seconds left the skip runs at once; at 11 the player is asked first.
  if (seconds <= kSkipWithoutAsking) {
    SkipUpgradeTime();
    return;
  }
  // The box can outlive the window. The callback holds a reference and tests it, where a plain
  // this pointer could dangle.
  engine::Ref<UnitDetailWindow> self(this);
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kSkipTitleText),
                                          SafeFormat::Format(Text(kSkipText), cost), [self](const UiEvent&) {
                                            if (self) self->SkipUpgradeTime();
                                          });
}

// Reached straight from the click or from the box. It updates the client first and then reports to
// the server under a wait indicator.
void UnitDetailWindow::SkipUpgradeTime() {
  if (!SelectedRecord) return;
  // Copied because the server call and the event come after ReloadSelectedRecord, and they must
  // name the commander that was skipped.
  const int32_t commanderId = SelectedRecord->commanderId;
  // Worked out anew from the time left now, and before ClearRecovery runs. After a long wait in
  // the box it can differ from the cost shown there.
  const int32_t cost = BootstrapService::Instance().GetTimeSkipCost(SelectedRecord->GetRemainingSeconds());
  ProgressRecordManager::Instance().ClearRecovery(commanderId);
  RefreshSelectedCells();
  ReloadSelectedRecord();
  RedrawCommander();
  PopupManager::Instance().ShowWaitIndicator();
  ServerApi::FinishCommanderWait(commanderId, cost, true);
  Track(kPremiumEvent, kSkipLabel, cost, std::string(kSkipPrefix) + std::to_string(commanderId));
}

// ---- the grade ----

void UnitDetailWindow::OnRaiseGradeClick(const UiEvent&) {
  if (!SelectedRecord) return;
  const int32_t required = SelectedRecord->GetNextRankBuildingLevel();
  if (PlayerProfile::Instance().GetValue(kMainBuildingValue) < required) {
    Notice(SafeFormat::Format(Text(kGradeLevelText), required));
    return;
  }
  engine::Ref<UnitDetailWindow> self(this);
  PopupManager::Instance().ShowMessageBox(
      MessageBoxStyle::TwoButtons, Text(kGradeTitleText),
      SafeFormat::Format(Text(kGradeTextA) + "\n" + Text(kGradeTextB), SelectedRecord->GetRankUpPoints()),
      [self](const UiEvent&) {
        if (self) self->RaiseGrade();
      });
}

// Runs after the confirmation, so it tests the selection and the points itself instead of relying
// on the click. Points and rank change locally before the server is told.
void UnitDetailWindow::RaiseGrade() {
  if (!SelectedRecord) return;
  ProgressRecord& record = *SelectedRecord;
  if (!record.HasRankUpPoints()) {
    Notice(kTooFewPointsText);
    return;
  }
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kGradeSound);
  // Deducted before the rank goes up, so the amount is the one that HasRankUpPoints has just been
  // asked about.
  PlayerData::SetCounterPoints(PlayerData::GetCounterPoints() - record.GetRankUpPoints());
  ++record.rank;
  RefreshWallet();
  RefreshSelectedCells();
  // Sends the rank already raised: a commander going from 3 to 4 is reported with 4.
  ServerApi::ReportCommanderRankUp(record.commanderId, record.rank);
  Track(kPointsEvent, kGradeLabel, record.GetRankUpPoints(), std::string(kGradePrefix) + std::to_string(record.commanderId));
  RedrawCommander();
  // Shown after the redraw and hidden again by the coroutine after kGradeEffectSeconds.
  if (GradeEffect) GradeEffect->SetVisible(true);
  if (gradeEffectIcon) gradeEffectIcon->SetTexture(record.LoadPortrait());
  HideGradeEffectLater(kGradeEffectSeconds);
}

void UnitDetailWindow::HideGradeEffectLater(float seconds) {
  StartCoroutine(HideGradeEffectAfter(engine::Ref<UnitDetailWindow>(this), seconds));
}

// ---- the unlocks ----

int32_t UnitDetailWindow::PremiumUnlockPrice() const {
  if (!SelectedRecord) return 0;
  const int32_t price = SelectedRecord->GetUnlockPrice();
  // A null pointer means that this commander has no discount, and the full price is returned.
  const int32_t* discount = ProgressRecordManager::Instance().unlockDiscounts.find(SelectedRecord->commanderId);
  return discount != nullptr ? DiscountedPrice(price, *discount) : price;
}

// Only asks; nothing is spent until UnlockWithPremium runs from the box's callback.
void UnitDetailWindow::OnUnlockWithPremiumClick(const UiEvent&) {
  if (!SelectedRecord) return;
  const int32_t price = PremiumUnlockPrice();
  engine::Ref<UnitDetailWindow> self(this);
  // An exact amount is enough: with a price of 500, a wallet of 500 opens the unlock box and 499
  // opens the shortage box.
  if (MainSceneController::GetWallet().GetPremium() >= price) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kUnlockTitleText),
                                            SafeFormat::Format(Text(kUnlockPremiumText), price),
                                            [self](const UiEvent&) {
                                              if (self) self->UnlockWithPremium();
                                            });
    return;
  }
  ShowPremiumShortage();
}

// Shared by the click and the confirmed unlock, so both refuse in the same way. Agreeing leads on
// to the catalogue shortcut.
void UnitDetailWindow::ShowPremiumShortage() {
  engine::Ref<UnitDetailWindow> self(this);
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kShortTitleText), Text(kShortText),
                                          [self](const UiEvent& event) {
                                            if (self) self->OnCatalogueShortcutClick(event);
                                          });
}

void UnitDetailWindow::UnlockWithPremium() {
  if (!SelectedRecord) return;
  // Computed again instead of being carried over from the box, because the selection or the
  // discount may have changed while it was open.
  const int32_t price = PremiumUnlockPrice();
  // The wallet may have fallen while the box was open: a short amount
  // refuses as the click does, so premium never goes below 0 here.
  if (MainSceneController::GetWallet().GetPremium() < price) {
    ShowPremiumShortage();
    return;
  }
  ServerApi::UnlockCommander(SelectedRecord->commanderId, kPayPremium);
  // The local wallet is lowered by the same price that was tested above, and RefreshWallet must
  // follow so that the display shows the new amount.
  MainSceneController::SetPremiumResource(MainSceneController::GetWallet().GetPremium() - price);
  RefreshWallet();
  if (SelectedRecord->GetUnlockPrice() > 0) TrackUnlock(*SelectedRecord, kPremiumEvent, SelectedRecord->GetUnlockPrice());
}

// Unlike the premium click, too few points give a short notice and no box that offers more.
void UnitDetailWindow::OnUnlockWithCounterPointsClick(const UiEvent&) {
  if (!SelectedRecord) return;
  const int32_t price = SelectedRecord->GetUnlockPointPrice();
  if (PlayerData::GetCounterPoints() < price) {
    Notice(kTooFewPointsText);
    return;
  }
  engine::Ref<UnitDetailWindow> self(this);
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kUnlockTitleText),
                                          SafeFormat::Format(Text(kUnlockPointsText), price), [self](const UiEvent&) {
                                            if (self) self->UnlockWithCounterPoints();
                                          });
}

void UnitDetailWindow::UnlockWithCounterPoints() {
  if (!SelectedRecord) return;
  // Read again from the current selection, which may not be the one the box was opened for.
  const int32_t price = SelectedRecord->GetUnlockPointPrice();
  // Tested again: the points may have been spent while the box was open.
  if (PlayerData::GetCounterPoints() < price) {
    Notice(kTooFewPointsText);
    return;
  }
  ServerApi::UnlockCommander(SelectedRecord->commanderId, kPayCounterPoints);
  // The test above guarantees that this can't go below 0: 300 points at a price of 300 leave 0.
  PlayerData::SetCounterPoints(PlayerData::GetCounterPoints() - price);
  RefreshWallet();
  // A free unlock spends nothing, so it sends no spending event.
  if (price > 0) TrackUnlock(*SelectedRecord, kPointsEvent, price);
}

}  // namespace game
