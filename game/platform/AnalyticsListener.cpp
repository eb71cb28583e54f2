/*
 * Connects the game to the analytics and attribution SDKs, and turns billboard events into waiting
 * signs, sound, rewards and purchases. Initialize starts the SDKs once and registers the
 * callbacks. RecordMilestone then shows a billboard that is ready, or asks for content and leaves
 * the rest to the content callbacks. Rewards are told apart by their scope's position in
 * AnalyticsBridge::kMarketingScopes, so the order of that list matters here. Much of the state,
 * such as the pending offer and the purchase flag, lives in AnalyticsBridge and is shared with
 * other code.
 */
#include "game/platform/AnalyticsListener.h"

#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/AttributionSdk.h"
#include "game/platform/PlatformRequests.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/BuildConfig.h"
#include "game/core/DebugLog.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/DailyUsageModel.h"
#include "game/platform/ClientSettings.h"
#include "game/platform/LocalNotificationScheduler.h"
#include "game/platform/PurchaseListener.h"
#include "game/models/HudLink.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

// Code 3 becomes "tutorial_3".
std::string TutorialName(int32_t code) { return "tutorial_" + std::to_string(code); }

}  // namespace

void AnalyticsListener::RecordMilestone(std::string_view scope) {
  if (!BuildConfig::MarketingSdkSwitch) return;
  const std::string s(scope);
  // An ordinary scope is prepared and recorded without a wait indicator, since the player is not
  // waiting for it. Marketing scopes go on below, where each path must end in a billboard or a
  // notice.
  if (!AnalyticsBridge::IsMarketingScope(scope)) {
    if (!AnalyticsBridge::IsMarketingOn()) return;
    engine::AnalyticsSdk::PrepareBillboard(s);
    engine::AnalyticsSdk::RecordMilestone(s);
    return;
  }
  // A service that does not run here (another platform, or a build
  // without its app key) would never answer, and nothing would take the
  // wait indicator down again: the scope has no content.
  if (!AnalyticsBridge::IsMarketingOn() || !engine::AnalyticsSdk::started()) {
    ShowNoContent(s);
    return;
  }
  PopupManager::Instance().ShowWaitIndicator();
  PopupManager::Instance().ShowWaitBusy();
  if (engine::AnalyticsSdk::IsContentReady(s)) {
    engine::AnalyticsSdk::PrepareBillboard(s);
  } else {
    // Asks the service for content; its answer hides the wait indicator.
    engine::AnalyticsSdk::RecordMilestone(s);
  }
}

void AnalyticsListener::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

void AnalyticsListener::Initialize() {
  // A second call returns before it touches the SDKs or the event names. The flag is set only at
  // the end of the first run.
  if (BridgeInitialized) return;
  std::vector<std::string>& names = AnalyticsBridge::TutorialEventNames;
  // The names are rebuilt in the order of kTutorialCodes, so a name and its code share an index.
  // Clearing first keeps the list from growing if it already had entries.
  names.clear();
  for (int32_t code : AnalyticsBridge::kTutorialCodes) names.push_back(TutorialName(code));
  if (BuildConfig::MarketingSdkSwitch) {
    engine::AnalyticsSdk::Start(BuildConfig::AnalyticsAppKey);
    engine::AnalyticsSdk::SetLogLevel(4);
    engine::AnalyticsSdk::RegisterForPushNotifications();
    // Each callback holds its own copy of this Ref and tests it before the call, so an SDK event
    // that finds the Ref empty does nothing.
    engine::Ref<AnalyticsListener> self(this);
    engine::AnalyticsCallbacks callbacks;
    callbacks.onBillboardAppear = [self](const std::string& scope, const std::string&) {
      if (self) self->OnBillboardAppear(scope);
    };
    callbacks.onBillboardDismiss = [self](const std::string& scope) {
      if (self) self->OnBillboardDismiss(scope);
    };
    callbacks.onReward = [self](const engine::BillboardReward& reward) {
      if (self) self->OnBillboardReward(reward);
    };
    callbacks.onPurchase = [self](const engine::BillboardPurchase& purchase) {
      if (self) self->OnBillboardPurchase(purchase);
    };
    callbacks.onContentAvailable = [self](const std::string& scope, const engine::EventProperties&) {
      if (self) self->OnContentAvailable(scope);
    };
    callbacks.onContentNotAvailable = [self](const std::string& scope, const engine::EventProperties&) {
      if (self) self->OnContentNotAvailable(scope);
    };
    // The callbacks are handed over before the start event is tracked, so they are in place for
    // whatever that event brings back.
    engine::AnalyticsSdk::SetCallbacks(std::move(callbacks));
    DebugLog::Log("analytics privacy applicability " +
                  std::to_string(engine::AnalyticsSdk::enhancedPrivacyApplicability()));
    AnalyticsBridge::TrackEventName(AnalyticsBridge::kStartEvent);
  }
  if (BuildConfig::AttributionSdkSwitch) {
    engine::AttributionSdk::SetDeveloperKey(BuildConfig::AttributionDevKey);
    engine::AttributionSdk::SetAppId(BuildConfig::AttributionAppId);
    engine::AttributionSdk::SetIsDebug(false);
    engine::AttributionSdk::TrackAppLaunch();
  }
  // From here on the steps run with both SDK switches off as well: the badge is cleared and the
  // pending start milestone is dropped.
  LocalNotificationScheduler::Instance().ClearBadge();
  BridgeInitialized = true;
  AnalyticsBridge::PendingStartMilestone = false;
  AnalyticsBridge::StartMilestoneTimer = 0.0f;
}

void AnalyticsListener::OnFocusChanged(bool focused) {
  // Only gaining focus matters. The player is then in the game, so scheduled local notifications
  // and the badge are removed.
  if (!focused) return;
  LocalNotificationScheduler::Instance().CancelAll();
  LocalNotificationScheduler::Instance().ClearBadge();
}

void AnalyticsListener::OnContentAvailable(const std::string& scope) {
  // RecordMilestone puts up no wait indicator for other scopes, so their answers have nothing to
  // take down.
  if (!AnalyticsBridge::IsMarketingScope(scope)) return;
  PopupManager::Instance().HideWaitIndicator();
  // The indicator is already hidden at this point, even if marketing was switched off while the
  // request was under way; only the billboard depends on the switch.
  if (AnalyticsBridge::IsMarketingOn()) engine::AnalyticsSdk::PrepareBillboard(scope);
}

void AnalyticsListener::OnContentNotAvailable(const std::string& scope) {
  if (!AnalyticsBridge::IsMarketingScope(scope)) return;
  PopupManager::Instance().HideWaitIndicator();
  ShowNoContent(scope);
}

void AnalyticsListener::ShowNoContent(const std::string& scope) {
  // Each scope's caller muted the game for its video; no video comes.
  if (scope == AnalyticsBridge::kMarketingScopes[2]) {
    RestoreVideoSound();
  } else {
    ClientSettings::Instance().MuteAll(true);
  }
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                          LocalizedStringTable::Instance().GetText(kNoContentText));
}

void AnalyticsListener::OnBillboardAppear(const std::string& scope) { DebugLog::Log("billboard appears: " + scope); }

void AnalyticsListener::OnBillboardDismiss(const std::string& scope) {
  DebugLog::Log("billboard dismissed: " + scope);
  // Closing the billboard is enough to bring the sound back. The reward handler does not do it, so
  // a video without a reward ends the same way.
  if (scope == AnalyticsBridge::kMarketingScopes[2]) RestoreVideoSound();
}

// A bonus video that ends, fails or is cancelled gives the result window's
// muted music and sound back, whether or not the bonus is granted.
void AnalyticsListener::RestoreVideoSound() {
  // The hook may be unset, and then there is nothing to restore.
  if (restoreVideoSoundStep != nullptr) restoreVideoSoundStep();
}

void AnalyticsListener::OnBillboardReward(const engine::BillboardReward& reward) {
  engine::Debug::Log("billboard reward: " + reward.scope);
  // The indicator is hidden before the scope is looked at, so a reward with an unknown scope still
  // takes it down and grants nothing.
  PopupManager::Instance().HideWaitIndicator();
  DailyUsageModel& usage = DailyUsageModel::Instance();
  if (reward.scope == AnalyticsBridge::kMarketingScopes[0]) {
    usage.OnGiftAction();
  } else if (reward.scope == AnalyticsBridge::kMarketingScopes[1]) {
    // The offer the player picked (440003), else the reward flow.
    if (AnalyticsBridge::PendingOfferId != -1) {
      PlatformRequests::Get().RequestBuildingBoost(AnalyticsBridge::PendingOfferId);
    } else {
      usage.OnFlowAction();
    }
  } else if (reward.scope == AnalyticsBridge::kMarketingScopes[2]) {
    usage.OnDoubleAction();
  }
}

void AnalyticsListener::OnBillboardPurchase(const engine::BillboardPurchase& purchase) {
  engine::Debug::Log("billboard purchase: " + purchase.scope);
  // A store purchase already runs: the billboard's is not started beside it.
  if (engine::Ref<PurchaseListener> store = PurchaseListener::Instance();
      store && store->state() == PurchaseListener::kStateBusy) {
    return;
  }
  // The flag is raised before the purchase starts and is lowered by the timer, not by the outcome
  // of the purchase.
  AnalyticsBridge::PurchaseBusy = true;
  StartCoroutine(PurchaseBusyReset());
  if (HudLink* hud = HudLink::Open()) hud->BuyProduct(purchase.productIdentifier, purchase.quantity);
}

engine::IEnumerator AnalyticsListener::PurchaseBusyReset() {
  // The coroutine gives control back to the engine here and resumes after the delay. The
  // remembered screen and its detail are cleared together with the flag.
  co_await engine::WaitForSeconds{kPurchaseBusySeconds};
  AnalyticsBridge::PurchaseBusy = false;
  AnalyticsBridge::LastScreen.clear();
  AnalyticsBridge::LastScreenDetail.clear();
}

}  // namespace game
