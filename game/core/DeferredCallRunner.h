#pragma once
// A persistent scene component that runs callbacks once, at its next frame
// step, and forgets them. Two queues, kind 1 and kind 2, run in that order;
// the main scene postpones its frame body on queue 2 while a battle scene
// loads. A callback added to the queue that is running is dropped with it
// (it never runs); one added to queue 2 while queue 1 runs runs in the same
// step.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "game/core/DeferredQueue.h"
#include "game/core/SingletonBehaviour.h"

namespace game {

// A callback with an identity: adding the same one twice runs it twice, and
// removing takes out its last occurrence.
using DeferredCall = std::shared_ptr<const std::function<void()>>;
inline DeferredCall MakeDeferredCall(std::function<void()> body) {
  return std::make_shared<const std::function<void()>>(std::move(body));
}

class DeferredCallRunner : public SingletonBehaviour<DeferredCallRunner> {
 public:
  static constexpr std::string_view kObjectName = "DeferredCallRunner";

  // Creates the runner on a new object kept across scene loads; none (and no
  // change) when one exists.
  static DeferredCallRunner* EnsureExists();

  // A → QueueA, B → QueueB, any other number nothing.
  void Enqueue(DeferredQueue kind, DeferredCall call);
  void AddA(DeferredCall call) { Append(QueueA, std::move(call)); }
  void RemoveA(const DeferredCall& call) { RemoveLast(QueueA, call); }
  void AddB(DeferredCall call) { Append(QueueB, std::move(call)); }
  void RemoveB(const DeferredCall& call) { RemoveLast(QueueB, call); }

  // The engine step: QueueA's calls, then QueueB's.
  void Update() override { RunQueued(); }
  void RunQueued();

  std::vector<DeferredCall> QueueA;
  std::vector<DeferredCall> QueueB;

 private:
  static void Append(std::vector<DeferredCall>& queue, DeferredCall call);
  static void RemoveLast(std::vector<DeferredCall>& queue, const DeferredCall& call);
  static void Run(std::vector<DeferredCall>& queue);
};

}  // namespace game
