/*
 * Turns the game's reports into calls on the analytics and attribution SDKs. Events with
 * properties are gathered in a JsonObject and go through Record, which logs them and then applies
 * the marketing gate; name-only events, attributes and screen changes check that gate themselves.
 * Attribution calls depend on their own build switch instead. Function-local statics and the
 * class's static fields remember what was passed last, so that immediate repeats are dropped, and
 * ResetToStart is registered with the client session.
 */
#include "game/core/AnalyticsBridge.h"

#include <algorithm>

#include "engine/io/Application.h"
#include "engine/log/Debug.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/AttributionSdk.h"
#include "engine/text/NumberText.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/json/JsonCodec.h"
#include "game/core/SessionCredentials.h"
#include "game/core/BuildConfig.h"

namespace game {
namespace {

// The last attribute sent; the name is shared by the integer, float and text kinds.
struct LastAttribute {
  // Empty until a first attribute is stored, so no name can match before that.
  std::optional<std::string> name;
  int32_t intValue = 0;
  float floatValue = 0.0f;
  std::optional<std::string> textValue;
};

// Returned by reference, so the setters compare with and overwrite the one shared record.
LastAttribute& Last() {
  static LastAttribute last;
  return last;
}

// The pair TrackEventOnce passed last.
std::pair<std::string, std::string>& LastOnce() {
  static std::pair<std::string, std::string> last;
  return last;
}

// Logging comes before the gate, so properties also show up in the log where marketing is off.
// String values are logged raw, without JSON quotes; other kinds are serialized. An event without
// properties logs nothing but is still sent.
void Record(std::string_view name, const JsonObject& properties) {
  if (AnalyticsBridge::LogProperties) {
    for (size_t i = 0; i < properties.size(); ++i) {
      const JsonMember& m = properties.member_at(i);
      const std::string value = m.value.IsString() ? m.value.Get<std::string>() : JsonCodec::Serialize(m.value);
      DebugLog::Log("analytics event " + std::string(name) + " property " + m.key() + " = " + value);
    }
  }
  if (!AnalyticsBridge::IsMarketingOn()) return;
  engine::AnalyticsSdk::RecordEventJson(std::string(name), JsonCodec::Serialize(JsonData(properties)));
}

}  // namespace

// Both conditions must hold: with the switch on, any platform other than IPhonePlayer still sends
// nothing to the marketing service.
bool AnalyticsBridge::IsMarketingOn() {
  return BuildConfig::MarketingSdkSwitch && engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
}

bool AnalyticsBridge::IsMarketingScope(std::string_view scope) {
  return std::find(kMarketingScopes.begin(), kMarketingScopes.end(), scope) != kMarketingScopes.end();
}

// Only the two known categories fill in properties; with any other category the event goes out
// with an empty set. A value of 7 becomes the text "v7" under kCategoryText and stays the number 7
// under kCategoryNumber.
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

// Only the latest pair is remembered: passing A, A, B, A records A, B, A. The pair is stored
// before Record runs, so a repeat is dropped even if the gate kept the first one from being sent.
void AnalyticsBridge::TrackEventOnce(std::string_view name, std::string_view productId) {
  if (productId.empty()) return;
  auto& last = LastOnce();
  if (last.first == name && last.second == productId) return;
  last = {std::string(name), std::string(productId)};
  JsonObject properties;
  properties.insert_or_assign(std::string(kProductKey), JsonData(productId));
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
  // Added last, so a caller's pair that uses the action, label or value key replaces the standard
  // entry.
  for (const auto& [key, text] : properties) all.insert_or_assign(key, JsonData(text));
  Record(category, all);
}

void AnalyticsBridge::TrackEventName(std::string_view name) {
  if (IsMarketingOn()) engine::AnalyticsSdk::RecordEvent(std::string(name));
}

// The position in kTutorialCodes gives the event index, counted from 1: code 104 stands at
// position 2 and becomes index 3. Reordering that array therefore shifts which name each code
// reports.
void AnalyticsBridge::TrackTutorialStep(int32_t code) {
  const auto it = std::find(kTutorialCodes.begin(), kTutorialCodes.end(), code);
  if (it != kTutorialCodes.end()) TrackTutorialEvent(static_cast<int32_t>(it - kTutorialCodes.begin()) + 1);
}

// Takes the index counted from 1, so index 3 reads TutorialEventNames[2]. The range check also
// covers an empty or shorter name list.
void AnalyticsBridge::TrackTutorialEvent(int32_t index) {
  if (index < 1 || static_cast<size_t>(index) > TutorialEventNames.size()) return;  // names not filled yet
  TrackEventName(TutorialEventNames[static_cast<size_t>(index - 1)]);
}

// Skips a value equal to the last one under the same name. Just one name is kept, so setting
// another attribute in between lets the same value be sent again.
void AnalyticsBridge::SetUserAttribute(std::string_view name, int32_t value) {
  LastAttribute& last = Last();
  if (last.name == name && last.intValue == value) return;
  if (IsMarketingOn()) engine::AnalyticsSdk::SetUserAttributeInt(std::string(name), value);
  last.name = std::string(name);
  last.intValue = value;
}

void AnalyticsBridge::SetUserAttributeFloat(std::string_view name, float value) {
  LastAttribute& last = Last();
  if (last.name == name && last.floatValue == value) return;
  if (IsMarketingOn()) engine::AnalyticsSdk::SetUserAttributeFloat(std::string(name), value);
  last.name = std::string(name);
  last.floatValue = value;
}

// An absent or empty text is ignored and leaves the remembered attribute untouched.
void AnalyticsBridge::SetUserAttributeText(std::string_view name, std::optional<std::string_view> value) {
  if (!value || value->empty()) return;
  LastAttribute& last = Last();
  if (last.name == name && last.textValue == *value) return;
  if (IsMarketingOn()) engine::AnalyticsSdk::SetUserAttributeString(std::string(name), std::string(*value));
  last.name = std::string(name);
  last.textValue = std::string(*value);
}

// Keeps no memory of the last flag, so each call is sent while marketing is on.
void AnalyticsBridge::SetUserAttributeFlag(std::string_view name, bool value) {
  if (IsMarketingOn()) engine::AnalyticsSdk::SetUserAttributeBool(std::string(name), value);
}

void AnalyticsBridge::GrantPrivacyConsent() {
  if (!IsMarketingOn()) return;
  engine::AnalyticsSdk::SetEnhancedPrivacyApplicability(1);
  engine::AnalyticsSdk::SetEnhancedPrivacyConsent(1);
}

void AnalyticsBridge::SetScreenContext(std::string_view screen, std::string_view detail) {
  if (screen == LastScreen && detail == LastScreenDetail) return;
  // Stored ahead of the gate, so the last screen stays current where marketing is off.
  LastScreen = std::string(screen);
  LastScreenDetail = std::string(detail);
  if (!IsMarketingOn()) return;
  engine::EventProperties properties;
  properties.insert_or_assign(std::string(kScreenKey), LastScreen);
  properties.insert_or_assign(std::string(kScreenDetailKey), LastScreenDetail);
  engine::AnalyticsSdk::RecordEvent(std::string(kScreenEvent), properties);
}

void AnalyticsBridge::TrackSdkEvent(std::string_view name) {
  if (!BuildConfig::AttributionSdkSwitch) return;
  engine::AttributionSdk::TrackEvent(std::string(name), {});
}

// The arguments a, b and c must arrive as item, price and currency, because they are matched to
// kAttributionKeys by position; the fourth key takes the session's user id.
void AnalyticsBridge::TrackPurchaseAttribution(std::string_view a, std::string_view b, std::string_view c) {
  if (!BuildConfig::AttributionSdkSwitch) return;
  engine::OrderedMap<std::string, std::string> values;
  values.insert_or_assign(std::string(kAttributionKeys[0]), std::string(a));
  values.insert_or_assign(std::string(kAttributionKeys[1]), std::string(b));
  values.insert_or_assign(std::string(kAttributionKeys[2]), std::string(c));
  values.insert_or_assign(std::string(kAttributionKeys[3]), SessionCredentials::UserId());
  engine::AttributionSdk::TrackEvent(std::string(kAttributionEvent), values);
}

void AnalyticsBridge::ResetToStart() {
  Last() = LastAttribute{};
  LastOnce() = {};
  TutorialEventNames.clear();
  PendingStartMilestone = false;
  StartMilestoneTimer = 0.0f;
  PendingOfferId = -1;
  // Property logging is on again after a reset, even if it had been turned off.
  LogProperties = true;
  PurchaseBusy = false;
}

// Enters the client session.
namespace {
// Built during static initialization, so the reset function is handed over without any explicit
// call.
const ClientSession::Part kSessionPart(SessionPart::AnalyticsBridge, &AnalyticsBridge::ResetToStart);
}  // namespace

}  // namespace game
