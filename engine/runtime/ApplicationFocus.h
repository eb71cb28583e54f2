#pragma once
// The device's focus: the platform layer (or the client's main job, which
// has no device) reports that the app went to the background or came back.
// The change reaches every behaviour at the start of the next frame, before
// any Start or Update, as the device's events did: losing the focus sends
// OnApplicationFocus(false), then OnApplicationPause(true); regaining it
// OnApplicationPause(false), then OnApplicationFocus(true). Reporting the
// state the app is in already sends nothing. Each thread's runtime has its
// own focus.

namespace engine {

class ApplicationFocus {
 public:
  static void Report(bool focused);
  // The focus the behaviours were last told of (true from the start).
  static bool Has();
};

}  // namespace engine
