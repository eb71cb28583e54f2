#pragma once
// The one place through which the game reports to its outside analytics
// services: events with property sets, tutorial steps and user attributes.
// Every layer reports through it. The scene component that starts the
// services and answers the marketing service's callbacks, and the content
// milestones whose answers it waits for, are the client's AnalyticsListener.
// Marketing calls need BuildConfig::MarketingSdkSwitch and the device
// platform; attribution calls need BuildConfig::AttributionSdkSwitch. The
// services' keys are settings of the build (BuildConfig) and never logged.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class AnalyticsBridge {
 public:
  // The value goes as prefixed text in the first category, as a number in the second.
  static constexpr std::string_view kCategoryText = "progress";
  static constexpr std::string_view kCategoryNumber = "economy";
  static constexpr std::string_view kTypeKey = "type";
  static constexpr std::string_view kScreenEvent = "screen_context";
  static constexpr std::string_view kScreenKey = "screen";
  static constexpr std::string_view kScreenDetailKey = "detail";
  static constexpr std::string_view kLabelKey = "label";
  static constexpr std::string_view kDetailKey = "detail";
  static constexpr std::string_view kValueKey = "value";
  static constexpr std::string_view kValuePrefix = "v";
  static constexpr std::array<std::string_view, 3> kMarketingScopes = {"offer_daily", "offer_visitor", "offer_bonus"};
  static constexpr std::string_view kStartEvent = "sdk_start";
  static constexpr std::string_view kAttributionEvent = "purchase";
  static constexpr std::array<std::string_view, 4> kAttributionKeys = {"purchase_item", "purchase_price",
                                                                       "purchase_currency", "user_id"};
  // The tutorial step codes that are reported, in the order of their event
  // names (index 1 is the first); every other code reports nothing.
  static constexpr std::array<int32_t, 35> kTutorialCodes = {
      101, 102, 104, 105, 107, 108, 110, 113, 151, 152, 201, 312, 412, 501, 503, 612, 632, 812,
      901, 1002, 1101, 1201, 1211, 1303, 1401, 1404, 1501, 21011, 22011, 23011, 23991, 26001, 26011, 27011, 28011};

  static void TrackEvent(std::string_view name, std::string_view label, std::string_view category, int32_t value,
                         std::string_view detail);
  static void TrackCustomEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& pairs);
  // A design event: its category, action, label and value, then the
  // properties in order.
  static void TrackDesignEvent(std::string_view category, std::string_view action, std::string_view label,
                               int32_t value, const std::vector<std::pair<std::string, std::string>>& properties);
  static constexpr std::string_view kActionKey = "action";
  static void TrackEventName(std::string_view name);
  // The event with the product id as its one property; nothing for an empty
  // id, and nothing for the pair that was passed last (an immediate repeat).
  static constexpr std::string_view kProductKey = "product";
  static void TrackEventOnce(std::string_view name, std::string_view productId);
  static void TrackTutorialStep(int32_t code);
  // Reports nothing: three callers hand it an event (three texts, three
  // values) that no analytics service receives.
  static void PassThrough(std::string_view, std::string_view, std::string_view, int32_t, int32_t, int32_t) {}
  // A value event with the arguments of TrackEvent; no analytics service
  // receives it.
  static void TrackValueEvent(std::string_view, std::string_view, std::string_view, int32_t, std::string_view) {}
  // An event by its name alone, for a second analytics service this build
  // does not carry: it records nothing.
  static void TrackNamedEvent(std::string_view) {}
  // ---- commander window ----
  // A detailed event (a name, two texts, a value, an object and a text) for
  // a provider this build does not carry: it records nothing.
  static void TrackDetailedEvent(std::string_view, std::string_view, std::string_view, int32_t, const void*,
                                 std::string_view) {}
  static void TrackTutorialEvent(int32_t index);
  static void SetUserAttribute(std::string_view name, int32_t value);
  static void SetUserAttributeFloat(std::string_view name, float value);
  static void SetUserAttributeText(std::string_view name, std::optional<std::string_view> value);
  static void SetUserAttributeFlag(std::string_view name, bool value);
  static void GrantPrivacyConsent();
  static void TrackPurchaseAttribution(std::string_view a, std::string_view b, std::string_view c);
  static bool IsMarketingScope(std::string_view scope);
  // The marketing service is in use: its build switch on a device platform.
  static bool IsMarketingOn();
  // The screen the player is on, as two texts; sent only when they differ
  // from the last ones.
  static void SetScreenContext(std::string_view screen, std::string_view detail);
  // An event of that name to the attribution service.
  static void TrackSdkEvent(std::string_view name);

  // ---- process-wide ----
  // Filled when the listener starts the services.
  static inline std::vector<std::string> TutorialEventNames;
  static inline bool PendingStartMilestone = false;
  static inline float StartMilestoneTimer = 0.0f;
  static inline int32_t PendingOfferId = -1;
  static inline bool LogProperties = true;
  static inline bool PurchaseBusy = false;
  static inline std::string LastScreen;
  static inline std::string LastScreenDetail;

  static void ResetToStart();
};

}  // namespace game
