#pragma once
// The frame loop. One Runtime exists at a time on a thread (threads may
// each run one, side by side: what a runtime steps is its thread's own); it
// keeps every scene object and every started coroutine, and Step(delta)
// runs one frame in this fixed order:
//
//   1. time advances (deltaTime = min(delta, maximumDeltaTime) * timeScale)
//   2. frame pumps (web transfers, asynchronous loads)
//   3. Start for every active, enabled behaviour that has not started
//   4. FixedUpdate steps while fixed time lags behind time, each followed
//      by the coroutines waiting for the fixed step
//   5. Update
//   6. Invoke calls that are due, then coroutines waiting for the next frame,
//      for elapsed scaled or real time, for an awaitable or a predicate
//   7. LateUpdate
//   8. render: each enabled camera on an active object, in creation order,
//      runs the OnRenderImage of its object's enabled, started components in
//      component order, as a chain: the first reads a frame-sized temporary
//      render texture, each writes the next temporary, the last writes the
//      camera's target (null: the screen). Every call is recorded
//      (Graphics::imageEffects); a camera without such components draws
//      nothing here.
//   9. OnGUI, between the BeforeGui and AfterGui frame pumps
//  10. coroutines waiting for the end of the frame
//  11. destroys requested with Destroy (and delayed ones that are due)
//  12. a scene load requested during the frame
//
// A behaviour whose hook sleeps (MonoBehaviour::SleepHook) leaves that
// hook's list at the end of the walk and is not called in it; woken, it is
// put back at its place in add order.
//
// Behaviour lists are walked by index against their live size: a behaviour
// added during a walk is reached in the same walk only once it has started,
// and one destroyed at once (DestroyImmediate) during a walk shifts the list,
// so the behaviour after it misses that step, as in the original engine.
// A behaviour is in the start list while it is enabled and not started,
// and joins the hook lists when it starts, each at its place in add order:
// one that never woke (a prefab's kept template, an inactive object) or
// that was switched off before its start (a wall of the battle) is in no
// walk, so the frame costs nothing for it, and destroying it shifts no
// walk; switching one on or off during the start walk leaves the walk's
// other visits as they were.
//
// Every hook, message handler, invoke and coroutine step runs inside a catch:
// an exception is logged with the object's name and the frame goes on.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"

namespace engine {

class Camera;
class Object;
class GameObject;
class MonoBehaviour;

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The live runtime of this thread; throws std::logic_error when there is
  // none.
  static Runtime& Current();
  static bool Exists();

  void Step(float deltaSeconds);
  void StepFrames(int frames, float deltaSeconds) {
    for (int i = 0; i < frames; ++i) Step(deltaSeconds);
  }
  bool inFrame() const { return inFrame_; }

  // Real time read by Time::realtimeSinceStartup; by default the sum of the
  // deltas given to Step. The client sets a steady clock.
  void SetRealtimeSource(std::function<double()> source) { realtimeSource_ = std::move(source); }

  // Application quit: honoured after the frame in which it was requested.
  bool quitRequested() const;
  void RequestQuit() { quitRequested_ = true; }
  // Sends OnApplicationQuit to every behaviour (once).
  void Quit();
  void SendApplicationPause(bool paused);

  // Runs a callback inside the runtime's catch, logging what it throws
  // with the object's name. False when it threw.
  template <class F>
  static bool Guard(const Object* object, const char* what, F&& body) {
    try {
      body();
      return true;
    } catch (const std::exception& e) {
      LogCaught(object, what, e.what());
    } catch (...) {
      LogCaught(object, what, "unknown exception");
    }
    return false;
  }
  static void LogCaught(const Object* object, const char* what, const char* message);

  size_t objectCount() const { return owned_.size() - objectHoles_; }
  size_t behaviourCount() const { return behaviours_.size() - behaviourHoles_; }
  size_t coroutineCount() const { return coroutines_.size(); }

  // ---- used by the engine's own classes ----
  void AddObject(std::unique_ptr<GameObject> object);
  void FreeObject(GameObject* object);
  const std::vector<GameObject*>& objects() const;
  void AddBehaviour(MonoBehaviour* behaviour);
  void RemoveBehaviour(MonoBehaviour* behaviour);
  // Its OnEnable is about to run: until it starts, it waits for its Start.
  void BehaviourEnabled(MonoBehaviour* behaviour);
  // It is switched off (its OnDisable is about to run): one not started
  // leaves the start list until it is enabled again.
  void BehaviourDisabled(MonoBehaviour* behaviour);
  // Its hook of that bit (MonoBehaviour::Hook) woke: back into that walk.
  void HookWoken(MonoBehaviour* behaviour, uint8_t hookBit);
  void ScheduleDestroy(Object* object, float delay);
  void DestroyNowIfPending(Object* object);

  Coroutine StartCoroutine(MonoBehaviour* owner, IEnumerator routine);
  void StopCoroutine(const std::shared_ptr<CoroutineRecord>& record);
  void StopAllCoroutines(const MonoBehaviour* owner);
  int64_t coroutineFrame() const { return frameIndex_; }

  void AddInvoke(MonoBehaviour* owner, const std::string& method, float delay, float repeatRate);
  void CancelInvokes(const MonoBehaviour* owner, const std::string* method);
  bool IsInvoking(const MonoBehaviour* owner, const std::string* method) const;

  // A scene load to run at the end of the current frame.
  void RequestEndOfFrame(std::function<void()> action) { endOfFrameActions_.push_back(std::move(action)); }

 private:
  struct PendingDestroy {
    std::shared_ptr<Lifeline> life;
    double dueTime;
  };
  struct InvokeEntry {
    MonoBehaviour* owner;
    std::shared_ptr<Lifeline> ownerLife;
    std::string method;
    double dueTime;
    float repeatRate;  // < 0: once
    bool cancelled = false;
  };

  void AdvanceTime(float deltaSeconds);
  void RunStarts();
  void RunHook(std::vector<MonoBehaviour*>& list, uint8_t missingBit, const char* what, void (MonoBehaviour::*hook)());
  void RunFixedSteps();
  void RunImageEffects();
  void RunInvokes();
  void ResumeCoroutines(WaitKind phase);
  bool WaitSatisfied(const CoroutineRecord& record, WaitKind phase) const;
  void Resume(const std::shared_ptr<CoroutineRecord>& record);
  void Finish(const std::shared_ptr<CoroutineRecord>& record);
  void Compact();
  void RunDestroys();
  void DestroyEverything();
  // Drops the slots freed objects left, keeping the creation order.
  void CloseObjectHoles() const;

  // Both in creation order (objectOrder_ for Find*), slot for slot. A freed
  // object leaves an empty slot, closed in one pass once the holes outnumber
  // the objects or the order is read, so that freeing one of many objects
  // costs no search or shift of the whole list.
  mutable std::vector<std::unique_ptr<GameObject>> owned_;
  mutable std::vector<GameObject*> objectOrder_;
  mutable std::unordered_map<const GameObject*, size_t> objectSlots_;
  mutable size_t objectHoles_ = 0;
  mutable uint64_t objectHoleClosings_ = 0;
  // Every behaviour, in add order; a removed one leaves an empty slot, closed
  // once the holes outnumber the behaviours, so that a battle's thousands of
  // deaths cost no search of the whole list each.
  std::vector<MonoBehaviour*> behaviours_;
  size_t behaviourHoles_ = 0;
  uint64_t behavioursAdded_ = 0;
  // Per-hook lists, in add order: behaviours enabled and not yet started,
  // then those started; a behaviour leaves a hook list once it shows it
  // lacks that hook.
  std::vector<MonoBehaviour*> pendingStart_;
  // The start walk's index while it runs.
  static constexpr size_t kNoWalk = ~size_t{0};
  size_t startWalk_ = kNoWalk;
  std::vector<MonoBehaviour*> fixedUpdaters_;
  std::vector<MonoBehaviour*> updaters_;
  std::vector<MonoBehaviour*> lateUpdaters_;
  std::vector<MonoBehaviour*> guiUsers_;
  // Back into a hook list at its place (enabled again, or its hook woke),
  // unless it is there still.
  void ReturnToWalk(std::vector<MonoBehaviour*>& list, MonoBehaviour* behaviour);
  void ReturnToWalks(MonoBehaviour* behaviour);
  // Per camera, the behaviours on its object the image-effect walk looks
  // at, and the camera tree's count of component changes they were found at.
  struct EffectCandidates {
    Ref<Camera> camera;
    uint64_t lookedAt = 0;
    std::vector<Ref<MonoBehaviour>> behaviours;
  };
  std::unordered_map<const Camera*, EffectCandidates> effectCandidates_;
  // The hook walk under way (none: null) and its index.
  std::vector<MonoBehaviour*>* hookWalkList_ = nullptr;
  size_t hookWalk_ = 0;
  bool tearingDown_ = false;
  std::vector<std::shared_ptr<CoroutineRecord>> coroutines_;
  std::vector<InvokeEntry> invokes_;
  std::vector<PendingDestroy> destroys_;
  std::vector<std::function<void()>> endOfFrameActions_;
  std::function<double()> realtimeSource_;
  double realtimeSum_ = 0.0;
  int64_t frameIndex_ = 0;
  bool inFrame_ = false;
  bool quitSent_ = false;
  bool quitRequested_ = false;
  int64_t phaseSerial_ = 0;
  int64_t phaseStartSerial_ = 0;
  WaitKind phase_ = WaitKind::None;

 public:
  // Marks a wait as made now: it is not satisfied within the phase walk that
  // is under way.
  int64_t NextWaitSerial() { return ++phaseSerial_; }
  WaitKind phase() const { return phase_; }
};

}  // namespace engine
