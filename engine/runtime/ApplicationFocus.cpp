/*
 * Turns focus reports into messages to behaviours. Report only notes the wanted state and
 * registers the thread's pump; when the pump runs, it compares that with the state last sent and
 * messages every behaviour if they differ.
 */
#include "engine/runtime/ApplicationFocus.h"

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/FramePump.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ThreadKeep.h"

namespace engine {
namespace {

class FocusPump : public FramePump {
 public:
  bool focused = true;
  bool wanted = true;

  void Pump() override {
    // Only the latest report counts: a loss and a return between two runs cancel out and send
    // nothing. Without a runtime the change stays pending.
    if (wanted == focused || !Runtime::Exists()) return;
    // Updated before sending, so a handler that asks Has() gets the new state.
    focused = wanted;
    // Taken before the first message: a handler may make or destroy objects.
    std::vector<Ref<MonoBehaviour>> receivers;
    for (GameObject* object : Runtime::Current().objects()) {
      if (object == nullptr) continue;
      for (MonoBehaviour* b : object->GetComponents<MonoBehaviour>()) receivers.emplace_back(b);
    }
    const bool now = focused;
    const auto send = [&receivers](const char* what, auto message) {
      for (const Ref<MonoBehaviour>& ref : receivers) {
        // A behaviour destroyed by an earlier handler is skipped here.
        if (MonoBehaviour* b = ref.Get()) Runtime::Guard(b, what, [b, &message] { message(*b); });
      }
    };
    const auto focus = [now](MonoBehaviour& b) { b.OnApplicationFocus(now); };
    const auto pause = [now](MonoBehaviour& b) { b.OnApplicationPause(!now); };
    if (now) {
      send("OnApplicationPause", pause);
      send("OnApplicationFocus", focus);
    } else {
      send("OnApplicationFocus", focus);
      send("OnApplicationPause", pause);
    }
  }
};

FocusPump& ThePump() {
  thread_local FocusPump* pump = ThreadKeep::Keep(new FocusPump);
  return *pump;
}

}  // namespace

void ApplicationFocus::Report(bool focused) {
  FocusPump& pump = ThePump();
  pump.wanted = focused;
  FramePumps::Add(&pump);
}

bool ApplicationFocus::Has() { return ThePump().focused; }

}  // namespace engine
