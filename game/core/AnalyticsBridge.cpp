#include "game/core/AnalyticsBridge.h"

#include <algorithm>

#include "engine/io/Application.h"
#include "engine/log/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/platform/AttributionSdk.h"
#include "engine/text/NumberText.h"
#include "game/api/ServerApi.h"
#include "game/core/DebugLog.h"
#include "game/platform/LocalNotificationScheduler.h"
#include "game/core/LocalizedStringTable.h"
#include "game/json/JsonCodec.h"
#include "game/models/DailyUsageModel.h"
#include "game/platform/AccountSession.h"
#include "game/core/BuildConfig.h"
#include "game/screens/battle_result/CountUpRewardPanel.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// The last attribute sent; the name is shared by the integer, float and text kinds.
struct LastAttribute {
  std::optional<std::string> name;
  int32_t intValue = 0;
  float floatValue = 0.0f;
  std::optional<std::string> textValue;
};

LastAttribute& Last() {
  static LastAttribute last;
  return last;
}

bool MarketingOn() {
  return BuildConfig::MarketingSdkSwitch && engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
}

std::string TutorialName(int32_t code) { return "tutorial_" + std::to_string(code); }

void Record(std::string_view name, const JsonObject& properties) {
  if (AnalyticsBridge::LogProperties) {
    for (size_t i = 0; i < properties.size(); ++i) {
      const JsonMember& m = properties.member_at(i);
      const std::string value = m.value.IsString() ? m.value.Get<std::string>() : JsonCodec::Serialize(m.value);
      DebugLog::Log("analytics event " + std::string(name) + " property " + m.key() + " = " + value);
    }
  }
  if (!MarketingOn()) return;
  engine::AnalyticsSdk::RecordEventJson(std::string(name), JsonCodec::Serialize(JsonData(properties)));
}

}  // namespace

bool AnalyticsBridge::IsMarketingScope(std::string_view scope) {
  return std::find(kMarketingScopes.begin(), kMarketingScopes.end(), scope) != kMarketingScopes.end();
}

void AnalyticsBridge::TrackEvent(std::string_view name, std::string_view label, std::string_view category,
                                 int32_t value, std::string_view detail) {
  JsonObject properties;
  const bool asText = category == kCategoryText;
  if (asText || category == kCategoryNumber) {
    properties.insert_or_assign(std::string(kTypeKey), JsonData(category));
    properties.insert_or_assign(std::string(kLabelKey), JsonData(label));
    properties.insert_or_assign(std::string(kDetailKey), JsonData(detail));
    properties.insert_or_assign(std::string(kValueKey), asText ? JsonData(std::string(kValuePrefix) + std::to_string(value))
                                                               : JsonData(value));
  }
  Record(name, properties);
}

void AnalyticsBridge::TrackCustomEvent(std::string_view name,
                                       const std::vector<std::pair<std::string, std::string>>& pairs) {
  JsonObject properties;
  for (const auto& [key, value] : pairs) properties.insert_or_assign(key, JsonData(value));
  Record(name, properties);
}

void AnalyticsBridge::TrackDesignEvent(std::string_view category, std::string_view action, std::string_view label,
                                       int32_t value,
                                       const std::vector<std::pair<std::string, std::string>>& properties) {
  JsonObject all;
  all.insert_or_assign(std::string(kActionKey), JsonData(action));
  all.insert_or_assign(std::string(kLabelKey), JsonData(label));
  const JsonData number(static_cast<int64_t>(value));
  all.insert_or_assign(std::string(kValueKey), number);
  for (const auto& [key, text] : properties) all.insert_or_assign(key, JsonData(text));
  Record(category, all);
}

void AnalyticsBridge::TrackEventName(std::string_view name) {
  if (MarketingOn()) engine::AnalyticsSdk::RecordEvent(std::string(name));
}

void AnalyticsBridge::TrackTutorialStep(int32_t code) {
  const auto it = std::find(kTutorialCodes.begin(), kTutorialCodes.end(), code);
  if (it != kTutorialCodes.end()) TrackTutorialEvent(static_cast<int32_t>(it - kTutorialCodes.begin()) + 1);
}

void AnalyticsBridge::TrackTutorialEvent(int32_t index) {
  if (index < 1 || static_cast<size_t>(index) > TutorialEventNames.size()) return;  // names not filled yet
  TrackEventName(TutorialEventNames[static_cast<size_t>(index - 1)]);
}

void AnalyticsBridge::RecordMilestone(std::string_view scope) {
  if (!BuildConfig::MarketingSdkSwitch) return;
  const std::string s(scope);
  if (!IsMarketingScope(scope)) {
    if (!MarketingOn()) return;
    engine::AnalyticsSdk::PrepareBillboard(s);
    engine::AnalyticsSdk::RecordMilestone(s);
    return;
  }
  PopupManager::Instance().ShowWaitIndicator();
  PopupManager::Instance().ShowWaitBusy();
  if (!MarketingOn()) return;
  if (engine::AnalyticsSdk::IsContentReady(s)) {
    engine::AnalyticsSdk::PrepareBillboard(s);
  } else {
    // Asks the service for content; its answer hides the wait indicator.
    engine::AnalyticsSdk::RecordMilestone(s);
  }
}

void AnalyticsBridge::SetUserAttribute(std::string_view name, int32_t value) {
  LastAttribute& last = Last();
  if (last.name == name && last.intValue == value) return;
  if (MarketingOn()) engine::AnalyticsSdk::SetUserAttributeInt(std::string(name), value);
  last.name = std::string(name);
  last.intValue = value;
}

void AnalyticsBridge::SetUserAttributeFloat(std::string_view name, float value) {
  LastAttribute& last = Last();
  if (last.name == name && last.floatValue == value) return;
  if (MarketingOn()) engine::AnalyticsSdk::SetUserAttributeFloat(std::string(name), value);
  last.name = std::string(name);
  last.floatValue = value;
}

void AnalyticsBridge::SetUserAttributeText(std::string_view name, std::optional<std::string_view> value) {
  if (!value || value->empty()) return;
  LastAttribute& last = Last();
  if (last.name == name && last.textValue == *value) return;
  if (MarketingOn()) engine::AnalyticsSdk::SetUserAttributeString(std::string(name), std::string(*value));
  last.name = std::string(name);
  last.textValue = std::string(*value);
}

void AnalyticsBridge::SetUserAttributeFlag(std::string_view name, bool value) {
  if (MarketingOn()) engine::AnalyticsSdk::SetUserAttributeBool(std::string(name), value);
}

void AnalyticsBridge::GrantPrivacyConsent() {
  if (!MarketingOn()) return;
  engine::AnalyticsSdk::SetEnhancedPrivacyApplicability(1);
  engine::AnalyticsSdk::SetEnhancedPrivacyConsent(1);
}

void AnalyticsBridge::SetScreenContext(std::string_view screen, std::string_view detail) {
  if (screen == LastScreen && detail == LastScreenDetail) return;
  LastScreen = std::string(screen);
  LastScreenDetail = std::string(detail);
  if (!MarketingOn()) return;
  engine::EventProperties properties;
  properties.insert_or_assign(std::string(kScreenKey), LastScreen);
  properties.insert_or_assign(std::string(kScreenDetailKey), LastScreenDetail);
  engine::AnalyticsSdk::RecordEvent(std::string(kScreenEvent), properties);
}

void AnalyticsBridge::TrackSdkEvent(std::string_view name) {
  if (!BuildConfig::AttributionSdkSwitch) return;
  engine::AttributionSdk::TrackEvent(std::string(name), {});
}

void AnalyticsBridge::TrackPurchaseAttribution(std::string_view a, std::string_view b, std::string_view c) {
  if (!BuildConfig::AttributionSdkSwitch) return;
  engine::OrderedMap<std::string, std::string> values;
  values.insert_or_assign(std::string(kAttributionKeys[0]), std::string(a));
  values.insert_or_assign(std::string(kAttributionKeys[1]), std::string(b));
  values.insert_or_assign(std::string(kAttributionKeys[2]), std::string(c));
  values.insert_or_assign(std::string(kAttributionKeys[3]), AccountSession::Instance().GetUserId());
  engine::AttributionSdk::TrackEvent(std::string(kAttributionEvent), values);
}

// ---- component -----------------------------------------------------------

void AnalyticsBridge::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

void AnalyticsBridge::Initialize() {
  if (BridgeInitialized) return;
  TutorialEventNames.clear();
  for (int32_t code : kTutorialCodes) TutorialEventNames.push_back(TutorialName(code));
  if (BuildConfig::MarketingSdkSwitch) {
    engine::AnalyticsSdk::Start(BuildConfig::AnalyticsAppKey);
    engine::AnalyticsSdk::SetLogLevel(4);
    engine::AnalyticsSdk::RegisterForPushNotifications();
    engine::Ref<AnalyticsBridge> self(this);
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
    engine::AnalyticsSdk::SetCallbacks(std::move(callbacks));
    DebugLog::Log("analytics privacy applicability " +
                  std::to_string(engine::AnalyticsSdk::enhancedPrivacyApplicability()));
    TrackEventName(kStartEvent);
  }
  if (BuildConfig::AttributionSdkSwitch) {
    engine::AttributionSdk::SetDeveloperKey(BuildConfig::AttributionDevKey);
    engine::AttributionSdk::SetAppId(BuildConfig::AttributionAppId);
    engine::AttributionSdk::SetIsDebug(false);
    engine::AttributionSdk::TrackAppLaunch();
  }
  LocalNotificationScheduler::Instance().ClearBadge();
  BridgeInitialized = true;
  PendingStartMilestone = false;
  StartMilestoneTimer = 0.0f;
}

void AnalyticsBridge::OnFocusChanged(bool focused) {
  if (!focused) return;
  LocalNotificationScheduler::Instance().CancelAll();
  LocalNotificationScheduler::Instance().ClearBadge();
}

void AnalyticsBridge::OnContentAvailable(const std::string& scope) {
  if (!IsMarketingScope(scope)) return;
  PopupManager::Instance().HideWaitIndicator();
  if (MarketingOn()) engine::AnalyticsSdk::PrepareBillboard(scope);
}

void AnalyticsBridge::OnContentNotAvailable(const std::string& scope) {
  if (!IsMarketingScope(scope)) return;
  if (scope == kMarketingScopes[2]) RestoreVideoSound();
  PopupManager::Instance().HideWaitIndicator();
  PopupManager::Instance().ShowMessageBox(2, std::string(), LocalizedStringTable::Instance().GetText(3320));
}

void AnalyticsBridge::OnBillboardAppear(const std::string& scope) { DebugLog::Log("billboard appears: " + scope); }

void AnalyticsBridge::OnBillboardDismiss(const std::string& scope) {
  DebugLog::Log("billboard dismissed: " + scope);
  if (scope == kMarketingScopes[2]) RestoreVideoSound();
}

// A bonus video that ends, fails or is cancelled gives the result window's
// muted music and sound back, whether or not the bonus is granted.
void AnalyticsBridge::RestoreVideoSound() {
  if (CountUpRewardPanel* panel = WindowManager::Instance().Get<CountUpRewardPanel>()) panel->RestoreVideoSound();
}

void AnalyticsBridge::OnBillboardReward(const engine::BillboardReward& reward) {
  engine::Debug::Log("billboard reward: " + reward.scope);
  PopupManager::Instance().HideWaitIndicator();
  DailyUsageModel& usage = DailyUsageModel::Instance();
  if (reward.scope == kMarketingScopes[0]) {
    usage.OnGiftAction();
  } else if (reward.scope == kMarketingScopes[1]) {
    // The offer the player picked (440003), else the reward flow.
    if (PendingOfferId != -1) {
      ServerApi::RequestBuildingBoost(PendingOfferId);
    } else {
      usage.OnFlowAction();
    }
  } else if (reward.scope == kMarketingScopes[2]) {
    usage.OnDoubleAction();
  }
}

void AnalyticsBridge::OnBillboardPurchase(const engine::BillboardPurchase& purchase) {
  engine::Debug::Log("billboard purchase: " + purchase.scope);
  PurchaseBusy = true;
  StartCoroutine(PurchaseBusyReset());
}

engine::IEnumerator AnalyticsBridge::PurchaseBusyReset() {
  co_await engine::WaitForSeconds{kPurchaseBusySeconds};
  PurchaseBusy = false;
  LastScreen.clear();
  LastScreenDetail.clear();
}

void AnalyticsBridge::ResetForTesting() {
  Last() = LastAttribute{};
  TutorialEventNames.clear();
  PendingStartMilestone = false;
  StartMilestoneTimer = 0.0f;
  PendingOfferId = -1;
  LogProperties = true;
  PurchaseBusy = false;
}

}  // namespace game
