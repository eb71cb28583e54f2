#pragma once
// Engine services of which every thread has its own (threads run runtimes
// side by side, each stepping objects of its own) and which, like the
// process-wide services they were, are never destroyed: another object's
// teardown may reach them at any time, up to the end of the process. A
// service keeps its own thread_local pointer and makes its object through
// Keep, which lists it in one process-wide list, so the objects of a
// finished thread still count as held.
//
//   static AudioSourcePump& Instance() {
//     thread_local AudioSourcePump* pump = ThreadKeep::Keep(new AudioSourcePump);
//     return *pump;
//   }

namespace engine {

class ThreadKeep {
 public:
  template <class T>
  static T* Keep(T* object) {
    Hold(object);
    return object;
  }

 private:
  static void Hold(const void* object);
};

}  // namespace engine
