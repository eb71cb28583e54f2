/*
 * Stands in for an analytics service by recording calls in one process-wide state and playing back
 * scripted answers. Recording calls pass through Running, which counts and drops those made before
 * Start. Answers and injected events are posted to PlatformQueue, and their callbacks are looked
 * up only on delivery, so the set installed at that moment is the one called. Settings, scripts
 * and injections work whether or not the service has started.
 */
#include "engine/platform/AnalyticsSdk.h"

#include <map>
#include <set>
#include <utility>

#include "engine/platform/NotificationServices.h"
#include "engine/platform/PlatformQueue.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Services.h"

namespace engine {
namespace {

// The scripted answer to a milestone: whether content exists, and the parameters handed to the
// callback in either case.
struct ContentScript {
  bool available = false;
  EventProperties parameters;
};

// Everything the service remembers, kept in one struct so that a reset is a single assignment. Its
// address also tags the work posted to PlatformQueue.
struct State {
  bool started = false;
  int32_t logLevel = 0;
  AnalyticsCallbacks callbacks;
  std::map<std::string, ContentScript> content;
  std::set<std::string> ready;
  int32_t privacyApplicability = 0;
  int32_t privacyConsent = 0;
  bool pushRegistered = false;
  AnalyticsSdk::Record record;
};

State& S() {
  // Built on first use, so it is ready even for code that runs during static initialisation.
  static State state;
  return state;
}

// Calls before Start are dropped, as the service does while it is not running.
bool Running() {
  if (S().started) return true;
  ++S().record.dropped;
  return false;
}

void Milestone(const std::string& scope, std::optional<EventProperties> properties) {
  State& s = S();
  // Recorded before the script is looked up, so milestones of unscripted scopes show up in the
  // record too.
  s.record.milestones.push_back({scope, std::move(properties), {}});
  const auto it = s.content.find(scope);
  if (it == s.content.end()) return;  // the service never answers this scope
  // The answer is copied now, so scripting the scope again before delivery does not change a reply
  // already on its way.
  PlatformQueue::Post(&s, [scope, answer = it->second] {
    State& st = S();
    if (answer.available) {
      // Marked ready before the callback runs, so the callback can already call PrepareBillboard
      // for this scope. An answer of not available leaves an earlier ready mark in place.
      st.ready.insert(scope);
      if (st.callbacks.onContentAvailable) st.callbacks.onContentAvailable(scope, answer.parameters);
    } else if (st.callbacks.onContentNotAvailable) {
      st.callbacks.onContentNotAvailable(scope, answer.parameters);
    }
  });
}

void AddAttribute(const std::string& key, decltype(UserAttribute::value) value) {
  // Appends without looking for the key, so setting an attribute twice leaves both values in the
  // record.
  if (Running()) S().record.userAttributes.push_back({key, std::move(value)});
}

}  // namespace

void AnalyticsSdk::Start(const std::string& appKey) {
  // Returns without touching the started flag, so an empty key does not stop a service that is
  // already running.
  if (appKey.empty()) {
    Debug::LogWarning("AnalyticsSdk: no app key configured; the service stays off");
    return;
  }
  S().started = true;
}

bool AnalyticsSdk::started() { return S().started; }
void AnalyticsSdk::SetLogLevel(int32_t level) { S().logLevel = level; }
int32_t AnalyticsSdk::logLevel() { return S().logLevel; }
void AnalyticsSdk::SetCallbacks(AnalyticsCallbacks callbacks) { S().callbacks = std::move(callbacks); }

void AnalyticsSdk::RecordEvent(const std::string& name) {
  if (Running()) S().record.events.push_back({name, std::nullopt, {}});
}

void AnalyticsSdk::RecordEvent(const std::string& name, const EventProperties& properties) {
  if (Running()) S().record.events.push_back({name, properties, {}});
}

void AnalyticsSdk::RecordEventJson(const std::string& name, const std::string& propertiesJson) {
  // The text is stored as given, without parsing; the property set stays empty to tell the two
  // forms apart.
  if (Running()) S().record.events.push_back({name, std::nullopt, propertiesJson});
}

void AnalyticsSdk::RecordMilestone(const std::string& scope) {
  if (Running()) Milestone(scope, std::nullopt);
}

void AnalyticsSdk::RecordMilestone(const std::string& scope, const EventProperties& properties) {
  if (Running()) Milestone(scope, properties);
}

// Reads the flag directly instead of calling Running, so that asking early does not count as a
// dropped call.
bool AnalyticsSdk::IsContentReady(const std::string& scope) { return S().started && S().ready.count(scope) != 0; }

void AnalyticsSdk::PrepareBillboard(const std::string& scope) {
  if (!Running()) return;
  State& s = S();
  s.record.preparedBillboards.push_back(scope);
  // The ready mark is used up here, not when the billboard appears, so a second call in the same
  // frame is recorded but shows nothing.
  if (s.ready.erase(scope) == 0) return;  // nothing to show yet
  PlatformQueue::Post(&s, [scope] {
    // An empty std::function throws when called, so each callback is tested first.
    if (S().callbacks.onBillboardAppear) S().callbacks.onBillboardAppear(scope, std::string());
  });
}

void AnalyticsSdk::RecordPurchase(const PurchaseReport& purchase) {
  if (Running()) S().record.purchases.push_back(purchase);
}

void AnalyticsSdk::SetUserAttributeInt(const std::string& key, int32_t value) { AddAttribute(key, value); }
void AnalyticsSdk::SetUserAttributeFloat(const std::string& key, float value) { AddAttribute(key, value); }
void AnalyticsSdk::SetUserAttributeString(const std::string& key, const std::string& value) {
  AddAttribute(key, value);
}
void AnalyticsSdk::SetUserAttributeBool(const std::string& key, bool value) { AddAttribute(key, value); }

void AnalyticsSdk::SetEnhancedPrivacyApplicability(int32_t value) { S().privacyApplicability = value; }
int32_t AnalyticsSdk::enhancedPrivacyApplicability() { return S().privacyApplicability; }
void AnalyticsSdk::SetEnhancedPrivacyConsent(int32_t value) { S().privacyConsent = value; }
int32_t AnalyticsSdk::enhancedPrivacyConsent() { return S().privacyConsent; }

void AnalyticsSdk::RegisterForPushNotifications() {
  if (!Running()) return;
  S().pushRegistered = true;
  NotificationServices::RegisterForNotifications(kAllNotificationTypes);
}

bool AnalyticsSdk::pushRegistered() { return S().pushRegistered; }

std::vector<uint8_t> AnalyticsSdk::pushDeviceToken() {
  // Until the app registers through this service the token is withheld, even if
  // NotificationServices already has one.
  if (!S().pushRegistered) return {};
  return NotificationServices::deviceToken();
}

void AnalyticsSdk::ScriptMilestoneContent(const std::string& scope, bool available, EventProperties parameters) {
  // Replaces any earlier script for the scope, and affects only milestones recorded after this
  // call.
  S().content.insert_or_assign(scope, ContentScript{available, std::move(parameters)});
}

// Sets or clears the ready mark at once, with no milestone and no callback.
void AnalyticsSdk::ScriptContentReady(const std::string& scope, bool ready) {
  if (ready) {
    S().ready.insert(scope);
  } else {
    S().ready.erase(scope);
  }
}

void AnalyticsSdk::InjectReward(const BillboardReward& reward) {
  // The reward is captured by value because the caller's object may be gone by the time the queue
  // runs.
  PlatformQueue::Post(&S(), [reward] {
    if (S().callbacks.onReward) S().callbacks.onReward(reward);
  });
}

void AnalyticsSdk::InjectPurchase(const BillboardPurchase& purchase) {
  PlatformQueue::Post(&S(), [purchase] {
    if (S().callbacks.onPurchase) S().callbacks.onPurchase(purchase);
  });
}

void AnalyticsSdk::InjectBillboardDismiss(const std::string& scope) {
  PlatformQueue::Post(&S(), [scope] {
    if (S().callbacks.onBillboardDismiss) S().callbacks.onBillboardDismiss(scope);
  });
}

const AnalyticsSdk::Record& AnalyticsSdk::record() { return S().record; }

void AnalyticsSdk::ResetToStart() {
  // Work still queued would otherwise run against the new state and could, for example, mark a
  // scope ready again.
  PlatformQueue::Cancel(&S());
  S() = State{};
}

// Enters the engine's services.
namespace {
// A namespace-scope constant, so the entry is made during static initialisation without any call
// from elsewhere.
const Services::Entry kService(Service::AnalyticsSdk, &AnalyticsSdk::ResetToStart);
}  // namespace

}  // namespace engine
