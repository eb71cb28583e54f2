#pragma once
// The install-attribution service: told the developer key and the store's
// application id (settings of the build, never built in and never logged),
// it tracks the application's launches and named events with their values.
// Nothing is sent anywhere: tracked calls are recorded for tests. Tracking
// without a developer key is dropped with one warning, as the service would
// refuse it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"

namespace engine {

struct AttributionEvent {
  std::string name;
  OrderedMap<std::string, std::string> values;
};

class AttributionSdk {
 public:
  static void SetDeveloperKey(const std::string& key);
  static void SetAppId(const std::string& appId);
  static void SetIsDebug(bool debug);
  static bool configured();  // a developer key is set
  static const std::string& appId();
  static bool isDebug();

  static void TrackAppLaunch();
  static void TrackEvent(const std::string& name, const OrderedMap<std::string, std::string>& values);

  // ---- tests ----
  static int32_t launches();
  static const std::vector<AttributionEvent>& events();
  static int32_t dropped();
  static void ResetToStart();
};

}  // namespace engine
