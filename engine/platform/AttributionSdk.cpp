/*
 * Keeps the attribution settings and the tracked calls in one function-local static State that the
 * static methods share. TrackAppLaunch and TrackEvent ask Ready first and record only when a
 * developer key is set. ResetToStart, entered with Services, puts a fresh State in place.
 */
#include "engine/platform/AttributionSdk.h"

#include "engine/log/Debug.h"
#include "engine/runtime/Services.h"

namespace engine {
namespace {

struct State {
  std::string developerKey;
  std::string appId;
  bool debug = false;
  bool warned = false;
  int32_t launches = 0;
  int32_t dropped = 0;
  std::vector<AttributionEvent> events;
};

State& S() {
  static State state;
  return state;
}

// Not a plain query: each call without a key adds one to the dropped count, so a tracking method
// must ask it once per tracked call. Use configured() to look without counting.
bool Ready() {
  State& s = S();
  if (!s.developerKey.empty()) return true;
  ++s.dropped;
  if (!s.warned) {
    s.warned = true;
    Debug::LogWarning("AttributionSdk: no developer key configured; tracking is dropped");
  }
  return false;
}

}  // namespace

void AttributionSdk::SetDeveloperKey(const std::string& key) { S().developerKey = key; }
void AttributionSdk::SetAppId(const std::string& appId) { S().appId = appId; }
void AttributionSdk::SetIsDebug(bool debug) { S().debug = debug; }
bool AttributionSdk::configured() { return !S().developerKey.empty(); }
const std::string& AttributionSdk::appId() { return S().appId; }
bool AttributionSdk::isDebug() { return S().debug; }

void AttributionSdk::TrackAppLaunch() {
  if (Ready()) ++S().launches;
}

void AttributionSdk::TrackEvent(const std::string& name, const OrderedMap<std::string, std::string>& values) {
  if (Ready()) S().events.push_back({name, values});
}

int32_t AttributionSdk::launches() { return S().launches; }
const std::vector<AttributionEvent>& AttributionSdk::events() { return S().events; }
int32_t AttributionSdk::dropped() { return S().dropped; }
// This clears the warned flag too, so the first drop after a reset logs again.
void AttributionSdk::ResetToStart() { S() = State{}; }

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::AttributionSdk, &AttributionSdk::ResetToStart);
}  // namespace

}  // namespace engine
