#pragma once
// The analytics and marketing-content service: events with ordered property
// sets, milestones for named content scopes (which ask the service for
// content: a billboard that can be shown and can hand out rewards or start a
// purchase), user attributes, privacy flags, purchase reports and the push
// registration. Nothing is sent anywhere: calls are recorded for tests.
//
// The service acts only once started with its app key (a setting of the
// build, never built in and never logged); calls before that are dropped.
// Its callbacks arrive in the next frame (PlatformQueue):
//   - a milestone of a scope whose content a test scripted answers with
//     content available or not available; an unscripted scope never answers;
//   - content available marks the scope's content ready, and PrepareBillboard
//     of a scope with ready content shows it (billboard appear) and uses it up;
//   - rewards, purchases and dismissals come from the person looking at the
//     billboard, so tests inject them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/text/OrderedMap.h"

namespace engine {

using EventProperties = OrderedMap<std::string, std::string>;

struct AnalyticsEvent {
  std::string name;
  std::optional<EventProperties> properties;  // none for an event without a property set
  std::string propertiesJson;                 // the property set as JSON text (RecordEventJson)
};

struct UserAttribute {
  std::string key;
  std::variant<int32_t, float, std::string, bool> value;
};

struct BillboardReward {
  std::string scope;
  std::string name;  // what the billboard grants
  int32_t quantity = 1;
};

struct BillboardPurchase {
  std::string scope;
  std::string productIdentifier;
  int32_t quantity = 1;
};

struct PurchaseReport {
  int32_t quantity = 1;
  std::string currencyCode;
  double price = 0.0;
  std::string transactionId;
  std::string productId;
};

struct AnalyticsCallbacks {
  std::function<void(const std::string& scope, const std::string& contentHint)> onBillboardAppear;
  std::function<void(const std::string& scope)> onBillboardDismiss;
  std::function<void(const BillboardReward& reward)> onReward;
  std::function<void(const BillboardPurchase& purchase)> onPurchase;
  std::function<void(const std::string& scope, const EventProperties& parameters)> onContentAvailable;
  std::function<void(const std::string& scope, const EventProperties& parameters)> onContentNotAvailable;
};

class AnalyticsSdk {
 public:
  // An empty key leaves the service stopped (one warning, without the key).
  static void Start(const std::string& appKey);
  static bool started();
  static void SetLogLevel(int32_t level);
  static int32_t logLevel();

  static void SetCallbacks(AnalyticsCallbacks callbacks);

  static void RecordEvent(const std::string& name);
  static void RecordEvent(const std::string& name, const EventProperties& properties);
  // The property set already written as a JSON object's text.
  static void RecordEventJson(const std::string& name, const std::string& propertiesJson);
  static void RecordMilestone(const std::string& scope);
  static void RecordMilestone(const std::string& scope, const EventProperties& properties);
  static bool IsContentReady(const std::string& scope);
  static void PrepareBillboard(const std::string& scope);
  static void RecordPurchase(const PurchaseReport& purchase);

  static void SetUserAttributeInt(const std::string& key, int32_t value);
  static void SetUserAttributeFloat(const std::string& key, float value);
  static void SetUserAttributeString(const std::string& key, const std::string& value);
  static void SetUserAttributeBool(const std::string& key, bool value);

  static void SetEnhancedPrivacyApplicability(int32_t value);
  static int32_t enhancedPrivacyApplicability();
  static void SetEnhancedPrivacyConsent(int32_t value);
  static int32_t enhancedPrivacyConsent();

  // Registers the device for alert, badge and sound notifications; the
  // service then holds the device token once the registration has succeeded.
  static void RegisterForPushNotifications();
  static bool pushRegistered();
  static std::vector<uint8_t> pushDeviceToken();  // empty until known

  // ---- tests ----
  // How the service answers milestones of the scope from now on.
  static void ScriptMilestoneContent(const std::string& scope, bool available, EventProperties parameters = {});
  static void ScriptContentReady(const std::string& scope, bool ready = true);
  static void InjectReward(const BillboardReward& reward);
  static void InjectPurchase(const BillboardPurchase& purchase);
  static void InjectBillboardDismiss(const std::string& scope);

  struct Record {
    std::vector<AnalyticsEvent> events;
    std::vector<AnalyticsEvent> milestones;  // name = scope
    std::vector<std::string> preparedBillboards;
    std::vector<UserAttribute> userAttributes;  // every call, in order
    std::vector<PurchaseReport> purchases;
    int32_t dropped = 0;  // calls made before Start
  };
  static const Record& record();
  static void ResetToStart();
};

}  // namespace engine
