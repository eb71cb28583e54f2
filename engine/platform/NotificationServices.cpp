/*
 * Keeps local notifications, the icon badge and the push registration in one static State that the
 * methods reach through S(). No timer delivers anything: the calls that read, cancel or clear the
 * lists, or touch the badge, first run DeliverDue, while scheduling only appends. A registration
 * fixes its outcome when it is asked for and posts it to PlatformQueue under the State's address;
 * unregistering and resetting cancel by that same address. Nothing here takes a lock.
 */
#include "engine/platform/NotificationServices.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

#include "engine/platform/PlatformQueue.h"
#include "engine/runtime/Services.h"
#include "engine/runtime/WallClock.h"

namespace engine {
namespace {

struct RegistrationScript {
  std::vector<uint8_t> token;  // used when error is empty
  std::string error;
};

struct State {
  std::vector<LocalNotification> scheduled;
  std::vector<LocalNotification> delivered;
  int32_t badge = 0;
  NotificationType enabledTypes = NotificationType::None;
  // Unset means that whatever is asked gets allowed; a stored None means that the user refuses
  // everything.
  std::optional<NotificationType> userAllows;
  std::vector<uint8_t> token;
  std::string error;
  std::deque<RegistrationScript> scripts;
  NotificationServices::Calls calls;
};

// The state is built on first use and its address never changes, which lets it serve as the owner
// key in PlatformQueue.
State& S() {
  static State state;
  return state;
}

std::vector<uint8_t> DefaultToken() {
  std::vector<uint8_t> token(32);
  // The bytes run from 0xA0 to 0xBF (0xA0 + 31).
  for (size_t i = 0; i < token.size(); ++i) token[i] = static_cast<uint8_t>(0xA0 + i);
  return token;
}

// Moves every notification whose fire date has come to the delivered list,
// in fire-date order (ties: scheduling order).
void DeliverDue() {
  State& s = S();
  if (s.scheduled.empty()) return;
  const int64_t now = WallClock::UtcNowMillis();
  std::vector<LocalNotification> due;
  std::vector<LocalNotification> waiting;
  // Both lists are filled in scheduling order, which the stable sort below relies on for ties.
  // With now = 600, fire dates A 500, B 300, C 300 are delivered as B, C, A.
  for (LocalNotification& n : s.scheduled) (n.fireDateMillis <= now ? due : waiting).push_back(std::move(n));
  s.scheduled = std::move(waiting);
  std::stable_sort(due.begin(), due.end(), [](const LocalNotification& a, const LocalNotification& b) {
    return a.fireDateMillis < b.fireDateMillis;
  });
  for (LocalNotification& n : due) {
    // Runs in delivery order, so the last number other than 0 wins: 3 followed by -1 leaves 0, and
    // -1 followed by 3 leaves 3.
    if (n.applicationIconBadgeNumber != 0) s.badge = std::max<int32_t>(0, n.applicationIconBadgeNumber);
    s.delivered.push_back(std::move(n));
  }
}

}  // namespace

void NotificationServices::ScheduleLocalNotification(const LocalNotification& notification) {
  ++S().calls.scheduled;
  S().scheduled.push_back(notification);
}

void NotificationServices::CancelAllLocalNotifications() {
  DeliverDue();  // what already fired stays delivered
  ++S().calls.cancelAll;
  S().scheduled.clear();
}

void NotificationServices::ClearLocalNotifications() {
  // Due notifications move over first and are cleared with the rest; otherwise they would turn up
  // as delivered right after the clear.
  DeliverDue();
  ++S().calls.clearDelivered;
  S().delivered.clear();
}

const std::vector<LocalNotification>& NotificationServices::scheduledLocalNotifications() {
  DeliverDue();
  return S().scheduled;
}

const std::vector<LocalNotification>& NotificationServices::localNotifications() {
  DeliverDue();
  return S().delivered;
}

int32_t NotificationServices::applicationIconBadgeNumber() {
  DeliverDue();
  return S().badge;
}

void NotificationServices::SetApplicationIconBadgeNumber(int32_t number) {
  // Delivers first, so that a notification already due cannot overwrite the new number at the next
  // read.
  DeliverDue();
  S().badge = std::max<int32_t>(0, number);
}

void NotificationServices::RegisterForNotifications(NotificationType types) {
  State& s = S();
  s.calls.registrations.push_back(types);
  s.error.clear();
  RegistrationScript script{DefaultToken(), {}};
  if (!s.scripts.empty()) {
    script = std::move(s.scripts.front());
    s.scripts.pop_front();
  }
  // The user can only narrow the request: Sound allowed out of all three types gives 2 & 7 = 2,
  // Sound.
  const NotificationType allowed = s.userAllows ? (*s.userAllows & types) : types;
  PlatformQueue::Post(&s, [script = std::move(script), allowed] {
    State& st = S();
    st.enabledTypes = allowed;
    // The allowed types are recorded for either outcome; a failure leaves a token already held
    // untouched.
    if (!script.error.empty()) {
      st.error = script.error;
    } else {
      st.token = script.token;
    }
  });
}

void NotificationServices::UnregisterForRemoteNotifications() {
  State& s = S();
  ++s.calls.unregistrations;
  PlatformQueue::Cancel(&s);  // a registration still under way is dropped too
  s.token.clear();
}

NotificationType NotificationServices::enabledNotificationTypes() { return S().enabledTypes; }
const std::vector<uint8_t>& NotificationServices::deviceToken() { return S().token; }
const std::string& NotificationServices::registrationError() { return S().error; }

void NotificationServices::ScriptNextRegistration(std::vector<uint8_t> token) {
  S().scripts.push_back({std::move(token), {}});
}

void NotificationServices::ScriptNextRegistrationError(std::string error) {
  if (error.empty()) error = "registration failed";  // an empty text would read as success
  S().scripts.push_back({{}, std::move(error)});
}

void NotificationServices::ScriptUserAllows(NotificationType types) { S().userAllows = types; }

const NotificationServices::Calls& NotificationServices::calls() { return S().calls; }

void NotificationServices::ResetToStart() {
  // Cancelled before the state is replaced, so that an answer to an old registration cannot write
  // into the fresh one.
  PlatformQueue::Cancel(&S());
  S() = State{};
}

// Enters the engine's services.
namespace {
// Constructed during static initialisation, which hands over ResetToStart without a call from
// elsewhere.
const Services::Entry kService(Service::NotificationServices, &NotificationServices::ResetToStart);
}  // namespace

}  // namespace engine
