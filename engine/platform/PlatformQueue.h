#pragma once
// The platform services' next-frame delivery. A real device answers sign-ins,
// purchases, registrations and dialogs later, on the main thread; the
// stand-ins post those answers here and the queue runs them at the start of
// the next frame (FrameStart pumps), never inside the call that caused them.
//
// "Next frame" is exact: an answer posted during frame N (also from another
// FrameStart pump, or from an answer being delivered) runs at frame N + 1; an
// answer posted between frames runs in the next Step. Answers run in posting
// order, each inside the runtime's catch, so one that throws is logged and the
// rest still run. The queue sits on FramePumps only while it holds answers.

#include <cstddef>
#include <functional>

namespace engine {

class PlatformQueue {
 public:
  // `owner` tags the answer so that a service reset can drop its own answers.
  static void Post(const void* owner, std::function<void()> answer);
  // Drops every answer `owner` posted that has not run yet.
  static void Cancel(const void* owner);
  static size_t pendingCount();
  static void ResetToStart();
};

}  // namespace engine
