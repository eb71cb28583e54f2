/*
 * Runs one thread's scene: it owns the game objects, keeps the lists of behaviours to call, and
 * holds pending destroys, invokes and coroutines. Step advances time and then goes through the
 * phases in a fixed order, from pumps and Start calls to destroys and end-of-frame actions. Hooks
 * may add, enable or destroy things while a list is being walked, so walks go by index, lists stay
 * in add order, and insertions before a running walk move its index along. Removed entries mostly
 * become holes or marks that are swept later. The destructor sends the quit messages and then
 * tears everything down.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/media/Camera.h"
#include "engine/media/Graphics.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/media/RenderTexture.h"
#include "engine/runtime/ComponentCensus.h"
#include "engine/runtime/FramePump.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {
// One runtime per thread: battles step side by side, each on its own.
thread_local Runtime* g_current = nullptr;
}  // namespace

Runtime::Runtime() {
  if (g_current != nullptr) throw std::logic_error("only one Runtime may exist on a thread at a time");
  g_current = this;
  // Time outlives a single runtime, so each new one starts it from its defaults; otherwise frame
  // counts and due times would carry over.
  Time::state() = Time::State{};
  Application::ClearQuitRequest();
  Application::SetIsPlaying(true);
}

Runtime::~Runtime() {
  // Quit comes first, while the objects still exist to hear it. g_current is cleared last, because
  // hooks run by the teardown may still ask for Runtime::Current().
  Quit();
  DestroyEverything();
  for (auto& record : coroutines_) {
    if (record->handle) {
      record->handle.destroy();
      // A Coroutine handle held elsewhere can keep the record alive past this point. With the
      // handle emptied, the record's destructor doesn't destroy the frame a second time.
      record->handle = {};
    }
  }
  coroutines_.clear();
  invokes_.clear();
  destroys_.clear();
  Application::SetIsPlaying(false);
  ComponentCensus::Close();
  g_current = nullptr;
}

Runtime& Runtime::Current() {
  if (g_current == nullptr) throw std::logic_error("no Runtime exists on this thread");
  return *g_current;
}

bool Runtime::Exists() { return g_current != nullptr; }

void Runtime::LogCaught(const Object* object, const char* what, const char* message) {
  // Gives contexts such as "runner.coroutine", or "<engine>.end of frame" when no object is to
  // blame.
  std::string context = object != nullptr ? object->name() : std::string("<engine>");
  context += '.';
  context += what;
  Debug::LogException(context, message);
}

bool Runtime::quitRequested() const { return quitRequested_ || Application::quitRequested(); }

void Runtime::Quit() {
  if (quitSent_) return;
  // Set before the hooks run, so that a call from inside OnApplicationQuit, or the destructor's
  // call after an explicit Quit, sends nothing twice.
  quitSent_ = true;
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    MonoBehaviour* b = behaviours_[i];
    if (b == nullptr) continue;
    Guard(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
  }
  // The preferences store is written at quit, as the engine did.
  PlayerPrefs::Save();
}

void Runtime::SendApplicationPause(bool paused) {
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    MonoBehaviour* b = behaviours_[i];
    if (b == nullptr) continue;
    Guard(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
  }
}

// ---- objects -----------------------------------------------------------

void Runtime::AddObject(std::unique_ptr<GameObject> object) {
  // The slot is the size before the push. objectOrder_ and owned_ are indexed alike, and
  // objectSlots_ maps an object to that shared index, so all three must change together.
  objectSlots_[object.get()] = objectOrder_.size();
  objectOrder_.push_back(object.get());
  owned_.push_back(std::move(object));
}

void Runtime::FreeObject(GameObject* object) {
  const auto found = objectSlots_.find(object);
  if (found == objectSlots_.end()) return;
  const size_t slot = found->second;
  objectSlots_.erase(found);
  objectOrder_[slot] = nullptr;
  // Ownership leaves the list before the object dies: its destructor then runs at the end, when
  // the slots and the hole count already agree and may be used again.
  std::unique_ptr<GameObject> doomed = std::move(owned_[slot]);
  // Holes are closed once they outnumber the objects. With 10 slots, five holes stay (5 * 2 is not
  // above 10) and the sixth closes them, so freeing many objects doesn't shift the list each time.
  ++objectHoles_;
  // The teardown walks the slots itself and drops them all at its end.
  if (!tearingDown_ && objectHoles_ * 2 > objectOrder_.size()) CloseObjectHoles();
  doomed.reset();
}

const std::vector<GameObject*>& Runtime::objects() const {
  if (objectHoles_ != 0) CloseObjectHoles();
  return objectOrder_;
}

// Packs the remaining objects towards the front without changing their order. From [A, null, C], C
// moves to slot 1 and its entry in objectSlots_ follows. Indexes held across this call go stale.
void Runtime::CloseObjectHoles() const {
  size_t kept = 0;
  for (size_t i = 0; i < objectOrder_.size(); ++i) {
    if (objectOrder_[i] == nullptr) continue;
    if (kept != i) {
      objectOrder_[kept] = objectOrder_[i];
      owned_[kept] = std::move(owned_[i]);
      objectSlots_[objectOrder_[kept]] = kept;
    }
    ++kept;
  }
  // The tail of owned_ holds only emptied pointers by now, so shrinking it destroys no object.
  objectOrder_.resize(kept);
  owned_.resize(kept);
  objectHoles_ = 0;
  ++objectHoleClosings_;
}

void Runtime::AddBehaviour(MonoBehaviour* behaviour) {
  // The add order is given once and stays, and the sorted lists rely on it. The slot is only the
  // present place in behaviours_ and is rewritten when holes there are closed.
  behaviour->addOrder_ = behavioursAdded_++;
  behaviour->behaviourSlot_ = behaviours_.size();
  behaviours_.push_back(behaviour);
}

namespace {
bool AddedBefore(const MonoBehaviour* x, const MonoBehaviour* y) { return x->addOrder() < y->addOrder(); }

// Into a list kept in add order (mostly the newest, at the end); returns
// its index.
size_t InsertInAddOrder(std::vector<MonoBehaviour*>& list, MonoBehaviour* b) {
  if (list.empty() || AddedBefore(list.back(), b)) {
    list.push_back(b);
    return list.size() - 1;
  }
  // With add orders 2, 5 and 9 in the list, a behaviour of order 7 goes in at index 2.
  const auto at = std::upper_bound(list.begin(), list.end(), b, AddedBefore);
  return static_cast<size_t>(list.insert(at, b) - list.begin());
}
}  // namespace

// A behaviour that has already started goes back to its hook lists. One that hasn't is queued for
// Start, and awaitsStart_ keeps it from being queued twice.
void Runtime::BehaviourEnabled(MonoBehaviour* behaviour) {
  if (behaviour->started_) {
    ReturnToWalks(behaviour);
    return;
  }
  if (behaviour->awaitsStart_) return;
  behaviour->awaitsStart_ = true;
  // If the Start walk stands at index 3 and this lands at 1, the walk moves to 4 and still points
  // at the same behaviour. The newcomer has been passed, so it stays queued for the next frame.
  const size_t at = InsertInAddOrder(pendingStart_, behaviour);
  // Before the walk's index: the walk had passed its place.
  if (startWalk_ != kNoWalk && at <= startWalk_) ++startWalk_;
}

void Runtime::BehaviourDisabled(MonoBehaviour* behaviour) {
  if (tearingDown_ || behaviour->started_ || !behaviour->awaitsStart_) return;
  // The list is sorted by add order, so a binary search finds the place; the comparison after it
  // confirms that it is this behaviour.
  const auto it = std::lower_bound(pendingStart_.begin(), pendingStart_.end(), behaviour, AddedBefore);
  if (it == pendingStart_.end() || *it != behaviour) return;
  const auto at = static_cast<size_t>(it - pendingStart_.begin());
  pendingStart_.erase(it);
  behaviour->awaitsStart_ = false;
  // With the walk at 4 and slot 1 erased, the current behaviour is now at 3. Without the step
  // back, the loop would skip the one after it.
  if (startWalk_ != kNoWalk && at < startWalk_) --startWalk_;
}

void Runtime::RemoveBehaviour(MonoBehaviour* behaviour) {
  if (tearingDown_) return;  // every list is cleared at once
  const size_t slot = behaviour->behaviourSlot_;
  // The slot must still hold this behaviour; a removal repeated after the slot became a hole
  // changes nothing here.
  if (slot < behaviours_.size() && behaviours_[slot] == behaviour) {
    behaviours_[slot] = nullptr;
    if (++behaviourHoles_ * 2 > behaviours_.size()) {
      size_t kept = 0;
      for (MonoBehaviour* b : behaviours_) {
        if (b == nullptr) continue;
        // The stored slot has to follow the move, or a later removal would look in the wrong place
        // and leave a dangling pointer behind.
        b->behaviourSlot_ = kept;
        behaviours_[kept++] = b;
      }
      behaviours_.resize(kept);
      behaviourHoles_ = 0;
    }
  }
  // The other lists are in add order too (InsertInAddOrder), each holding a
  // behaviour at most once.
  auto erase = [behaviour](std::vector<MonoBehaviour*>& list) {
    const auto it = std::lower_bound(list.begin(), list.end(), behaviour, AddedBefore);
    if (it != list.end() && *it == behaviour) list.erase(it);
  };
  erase(pendingStart_);
  erase(fixedUpdaters_);
  erase(updaters_);
  erase(lateUpdaters_);
  erase(guiUsers_);
}

void Runtime::ScheduleDestroy(Object* object, float delay) {
  // Due times are in scaled time, and a negative delay counts as none. Asked at time 2.0 with a
  // delay of 0.5, the object goes at the end of the first frame whose time reaches 2.5; at a time
  // scale of 0 it waits.
  const double due = Time::state().time + (delay > 0.0f ? delay : 0.0f);
  // The lifeline is held instead of the object, which may be destroyed by other means before its
  // time.
  destroys_.push_back({object->lifeline(), due});
}

void Runtime::DestroyNowIfPending(Object* object) {
  if (object != nullptr && object->alive()) object->DestroyNow();
}

void Runtime::RunDestroys() {
  const double now = Time::state().time;
  // By index: OnDestroy may ask for more destroys, which run in this pass.
  for (size_t i = 0; i < destroys_.size(); ++i) {
    Object* object = destroys_[i].life->object;
    if (object == nullptr || destroys_[i].dueTime > now) continue;
    // Dropping the lifeline first marks the entry as done for the sweep below. The object's
    // pointer was copied out because DestroyNow may schedule more destroys and so reallocate the
    // list.
    destroys_[i].life.reset();
    Guard(object, "Destroy", [object] { object->DestroyNow(); });
  }
  destroys_.erase(std::remove_if(destroys_.begin(), destroys_.end(),
                                 [](const PendingDestroy& d) { return !d.life || d.life->object == nullptr; }),
                  destroys_.end());
}

void Runtime::DestroyEverything() {
  // From here on the functions that keep the behaviour lists return early: the lists are cleared
  // whole at the end, and repairing them for each object would be wasted work.
  tearingDown_ = true;
  // Roots in creation order; their children go with them. A read of the
  // order while they go closes the holes, and the walk starts over.
  size_t next = 0;
  uint64_t closings = objectHoleClosings_;
  for (;;) {
    if (closings != objectHoleClosings_) {
      closings = objectHoleClosings_;
      next = 0;
    }
    while (next < objectOrder_.size() && objectOrder_[next] == nullptr) ++next;
    if (next == objectOrder_.size()) break;
    // The first remaining slot may belong to a child, so the walk climbs to its root and destroys
    // the whole tree. The size is read anew each time, so objects created by OnDestroy are reached
    // too.
    objectOrder_[next]->transform()->root()->gameObject()->DestroyNow();
  }
  objectOrder_.clear();
  objectSlots_.clear();
  objectHoles_ = 0;
  owned_.clear();
  for (auto* list : {&behaviours_, &pendingStart_, &fixedUpdaters_, &updaters_, &lateUpdaters_, &guiUsers_}) {
    list->clear();
  }
  behaviourHoles_ = 0;
}

// ---- the frame ---------------------------------------------------------

void Runtime::AdvanceTime(float deltaSeconds) {
  Time::State& t = Time::state();
  const float unscaled = deltaSeconds > 0.0f ? deltaSeconds : 0.0f;
  ++frameIndex_;
  t.frameCount = static_cast<int>(frameIndex_);
  t.unscaledDeltaTime = unscaled;
  t.unscaledTime += unscaled;
  realtimeSum_ += unscaled;
  t.realtime = realtimeSource_ ? realtimeSource_() : realtimeSum_;
  // The cap applies before the scale, and only to scaled time. With a maximum of 0.3 and a scale
  // of 0.5, a 1 s step moves unscaledTime by 1 but time by 0.15.
  const float capped = std::min(unscaled, t.maximumDeltaTime);
  t.deltaTime = capped * t.timeScale;
  t.time += t.deltaTime;
}

void Runtime::Step(float deltaSeconds) {
  if (inFrame_) throw std::logic_error("Runtime::Step called from inside a frame");
  inFrame_ = true;
  AdvanceTime(deltaSeconds);

  FramePumps::RunAll();
  // Starts come before the fixed steps and updates, so a behaviour queued before the frame has had
  // its Start when its first hook runs.
  RunStarts();
  RunFixedSteps();

  RunHook(updaters_, MonoBehaviour::kNoUpdate, "Update", &MonoBehaviour::Update);

  RunInvokes();
  ResumeCoroutines(WaitKind::NextFrame);

  RunHook(lateUpdaters_, MonoBehaviour::kNoLateUpdate, "LateUpdate", &MonoBehaviour::LateUpdate);
  RunImageEffects();
  FramePumps::RunAll(FramePhase::BeforeGui);
  RunHook(guiUsers_, MonoBehaviour::kNoOnGUI, "OnGUI", &MonoBehaviour::OnGUI);
  FramePumps::RunAll(FramePhase::AfterGui);

  ResumeCoroutines(WaitKind::EndOfFrame);
  // Destroys run after the last hooks and coroutines, so an object given to Destroy during the
  // frame still takes part in the rest of it.
  RunDestroys();

  // By index: an action (a scene load) may ask for another.
  for (size_t i = 0; i < endOfFrameActions_.size(); ++i) {
    // Moved out before it runs: an action that adds another may reallocate the list and with it
    // the function being executed.
    auto action = std::move(endOfFrameActions_[i]);
    Guard(nullptr, "end of frame", action);
  }
  endOfFrameActions_.clear();

  // Ended coroutines leave the list only here, after the walks that hold indexes into it. The
  // census counts after the destroys, so an instance destroyed in this frame doesn't count it.
  Compact();
  if (ComponentCensus* census = ComponentCensus::Current()) census->EndFrame();
  phase_ = WaitKind::None;
  inFrame_ = false;
}

void Runtime::RunStarts() {
  // By index: a Start may add behaviours, which start in this pass too.
  bool anyStarted = false;
  for (startWalk_ = 0; startWalk_ < pendingStart_.size(); ++startWalk_) {
    MonoBehaviour* b = pendingStart_[startWalk_];
    if (b->started_ || !b->onEnableCalled_) continue;
    // Set before Start is called, so that a behaviour which switches itself off and on inside
    // Start is treated as started and isn't queued again.
    b->started_ = true;
    anyStarted = true;
    // No hook walk runs now: the lists take it without shifting a walker.
    for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_, &guiUsers_}) InsertInAddOrder(*list, b);
    Guard(b, "Start", [b] { b->Start(); });
  }
  if (anyStarted) {
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](const MonoBehaviour* b) { return b->started_; }),
                        pendingStart_.end());
  }
}

// Calls one hook on each behaviour of the list that is started, enabled and has the hook. Those
// that no longer qualify are skipped and erased together after the walk, so that dropping them
// doesn't shift the index while hooks run.
void Runtime::RunHook(std::vector<MonoBehaviour*>& list, uint8_t missingBit, const char* what,
                      void (MonoBehaviour::*hook)()) {
  bool sawGone = false;
  // A switched-off behaviour leaves the walk too: enabling it again puts it
  // back (ReturnToWalks), so pooled and disabled objects cost no frame.
  const auto gone = [missingBit](const MonoBehaviour* b) {
    return ((b->missingHooks_ | b->sleepingHooks_) & missingBit) != 0 || !b->onEnableCalled_;
  };
  // Behaviours lie all over the heap: the one a few places ahead is fetched
  // while this one runs.
  constexpr size_t kAhead = 4;
  // Tells ReturnToWalk which list is being walked, so that it corrects hookWalk_ only for
  // insertions into that one.
  hookWalkList_ = &list;
  for (hookWalk_ = 0; hookWalk_ < list.size(); ++hookWalk_) {
    const size_t i = hookWalk_;
    if (i + kAhead < list.size()) __builtin_prefetch(list[i + kAhead]);
    MonoBehaviour* b = list[i];
    if (gone(b)) {
      sawGone = true;
      continue;
    }
    if (!b->started_) continue;
    Guard(b, what, [b, hook] { (b->*hook)(); });
    // b may be gone now (destroyed at once by its own hook); only a
    // behaviour still in its slot is looked at again.
    if (hookWalk_ < list.size() && list[hookWalk_] == b && gone(b)) sawGone = true;
  }
  hookWalkList_ = nullptr;
  if (sawGone) list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
}

void Runtime::HookWoken(MonoBehaviour* behaviour, uint8_t hookBit) {
  // A switched-off behaviour goes back into its walks as it is enabled.
  if (tearingDown_ || !behaviour->started_ || !behaviour->onEnableCalled_ || (behaviour->missingHooks_ & hookBit) != 0) {
    return;
  }
  // The bit picks the list. Any other bit, OnGUI's included, gives null and changes nothing.
  std::vector<MonoBehaviour*>* list = hookBit == MonoBehaviour::kNoFixedUpdate ? &fixedUpdaters_
                                      : hookBit == MonoBehaviour::kNoUpdate    ? &updaters_
                                      : hookBit == MonoBehaviour::kNoLateUpdate ? &lateUpdaters_
                                                                                : nullptr;
  if (list != nullptr) ReturnToWalk(*list, behaviour);
}

void Runtime::ReturnToWalk(std::vector<MonoBehaviour*>& list, MonoBehaviour* behaviour) {
  // Still there when it left and came back within one walk.
  const auto it = std::lower_bound(list.begin(), list.end(), behaviour, AddedBefore);
  if (it != list.end() && *it == behaviour) return;
  // An insertion at 2 while the walk is at 5 moves the walk to 6, on the same behaviour, and the
  // newcomer waits for the next walk. Inserted at 7, it still runs in this one.
  const size_t at = InsertInAddOrder(list, behaviour);
  // Before the walk's index: the walk had passed its place.
  if (&list == hookWalkList_ && at <= hookWalk_) ++hookWalk_;
}

void Runtime::ReturnToWalks(MonoBehaviour* behaviour) {
  if (tearingDown_) return;
  // A hook is out if the class lacks it or it is asleep; a sleeping one comes back through
  // HookWoken. OnGUI has no list there, so below it is judged by the missing bit alone.
  const uint8_t out = behaviour->missingHooks_ | behaviour->sleepingHooks_;
  if ((out & MonoBehaviour::kNoFixedUpdate) == 0) ReturnToWalk(fixedUpdaters_, behaviour);
  if ((out & MonoBehaviour::kNoUpdate) == 0) ReturnToWalk(updaters_, behaviour);
  if ((out & MonoBehaviour::kNoLateUpdate) == 0) ReturnToWalk(lateUpdaters_, behaviour);
  if ((behaviour->missingHooks_ & MonoBehaviour::kNoOnGUI) == 0) ReturnToWalk(guiUsers_, behaviour);
}

void Runtime::RunImageEffects() {
  Graphics::BeginRenderStep();
  // Gathered once a step: it asks every camera's hierarchy whether it is active.
  const std::vector<Camera*> cameras = Camera::allCameras();
  // Cameras come and go with their scenes: the candidates of gone ones go too.
  if (effectCandidates_.size() > cameras.size() + 8) {
    std::erase_if(effectCandidates_, [](const auto& entry) { return !entry.second.camera; });
  }
  // Made once a step and emptied per camera.
  std::vector<Ref<MonoBehaviour>> effects;
  for (Camera* camera : cameras) {
    // The camera object's behaviours, found again only once a component of
    // its tree came or went (or the camera is another one in the same place).
    EffectCandidates& found = effectCandidates_[camera];
    const uint64_t changes = camera->transform()->subtreeChanges();
    // The map is keyed by address, which a new camera can reuse, so the Ref is compared as well as
    // the change count.
    if (found.camera.Get() != camera || found.lookedAt != changes) {
      found.camera = camera;
      found.lookedAt = changes;
      found.behaviours.clear();
      for (const auto& component : camera->gameObject()->components()) {
        if (auto* b = AsMonoBehaviour(component.get())) found.behaviours.emplace_back(b);
      }
    }
    effects.clear();
    for (const Ref<MonoBehaviour>& candidate : found.behaviours) {
      // Started and enabled states don't alter the change count, so they are checked each step
      // instead of being stored with the candidates.
      MonoBehaviour* b = candidate.Get();
      if (b == nullptr || !b->started_ || !b->onEnableCalled_ || (b->missingHooks_ & MonoBehaviour::kNoRenderImage)) {
        continue;
      }
      effects.emplace_back(b);
    }
    if (effects.empty()) continue;
    const int width = camera->pixelWidth();
    const int height = camera->pixelHeight();
    Ref<RenderTexture> target(camera->targetTexture());
    const bool toScreen = camera->targetTexture() == nullptr;
    Graphics::BeginCameraEffects(camera, width, height);
    RenderTexture* source = RenderTexture::GetTemporary(width, height, 24);
    source->DiscardPixels();
    if (Graphics::TakeRenderedPixelsRequest(*camera)) {
      RasterImage image(width, height);
      SoftwareRaster::DrawCamera(*camera, image);
      source->pixels() = std::move(image.pixels);
    }
    // Each effect reads what the one before it wrote. With two effects, the first goes from
    // temporary T0 to T1 and the second from T1 to the camera's target. Each source is released
    // after use; the target ends up in source and is not released.
    for (size_t i = 0; i < effects.size(); ++i) {
      const bool last = i + 1 == effects.size();
      RenderTexture* destination = last ? target.Get() : RenderTexture::GetTemporary(width, height, 24);
      if (!last) destination->DiscardPixels();
      if (MonoBehaviour* b = effects[i].Get()) {
        Graphics::RecordImageEffect(camera, b, source, destination, last && toScreen);
        Guard(b, "OnRenderImage", [b, source, destination] { b->OnRenderImage(source, destination); });
      }
      RenderTexture::ReleaseTemporary(source);
      source = destination;
    }
    Graphics::BeginCameraEffects(nullptr, 0, 0);
  }
}

void Runtime::RunFixedSteps() {
  Time::State& t = Time::state();
  // Fixed time catches up with scaled time; the delta cap bounds the count.
  while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-9) {
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    RunHook(fixedUpdaters_, MonoBehaviour::kNoFixedUpdate, "FixedUpdate", &MonoBehaviour::FixedUpdate);
    ResumeCoroutines(WaitKind::FixedUpdate);
    t.inFixedStep = false;
  }
}

// ---- invokes -----------------------------------------------------------

void Runtime::AddInvoke(MonoBehaviour* owner, const std::string& method, float delay, float repeatRate) {
  invokes_.push_back({owner, owner->lifeline(), method, Time::state().time + std::max(delay, 0.0f), repeatRate});
}

void Runtime::CancelInvokes(const MonoBehaviour* owner, const std::string* method) {
  for (InvokeEntry& e : invokes_) {
    // Only marked, because the call may come from a handler that RunInvokes is running; erasing
    // would shift the entries under its index.
    if (e.owner == owner && (method == nullptr || e.method == *method)) e.cancelled = true;
  }
}

bool Runtime::IsInvoking(const MonoBehaviour* owner, const std::string* method) const {
  for (const InvokeEntry& e : invokes_) {
    if (!e.cancelled && e.owner == owner && (method == nullptr || e.method == *method)) return true;
  }
  return false;
}

void Runtime::RunInvokes() {
  const double now = Time::state().time;
  for (size_t i = 0; i < invokes_.size(); ++i) {
    if (invokes_[i].cancelled || invokes_[i].dueTime > now) continue;
    if (!invokes_[i].ownerLife->object) {
      invokes_[i].cancelled = true;
      continue;
    }
    MonoBehaviour* owner = invokes_[i].owner;
    // Owner and method are copied because the handler may call Invoke, and the growing list would
    // leave references to its entries dangling.
    const std::string method = invokes_[i].method;
    if (invokes_[i].repeatRate > 0.0f) {
      // Counted from the due time, not from now, so the rhythm doesn't drift. Due at 0.1 with a
      // rate of 0.2 and now at 0.5, it runs once, becomes due at 0.3 and catches up by one call a
      // frame.
      invokes_[i].dueTime += invokes_[i].repeatRate;
    } else {
      invokes_[i].cancelled = true;
    }
    Guard(owner, method.c_str(), [&] {
      if (!owner->CallHandler(method, {})) {
        Debug::LogError("Trying to Invoke method: " + owner->name() + "." + method + " couldn't be called.");
      }
    });
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                 invokes_.end());
}

// ---- coroutines --------------------------------------------------------

Coroutine Runtime::StartCoroutine(MonoBehaviour* owner, IEnumerator routine) {
  if (!routine || owner == nullptr) return {};
  if (!owner->alive() || !owner->gameObject()->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + owner->name() +
                    "' is inactive!");
    return {};
  }
  auto record = std::make_shared<CoroutineRecord>();
  record->handle = routine.Release();
  record->handle.promise().record = record.get();
  record->owner = owner;
  record->ownerLife = owner->lifeline();
  coroutines_.push_back(record);
  // Runs the routine to its first wait before the caller gets the handle, which may therefore be
  // finished already. The record is in the list by then, so a nested start is placed after its
  // parent.
  Resume(record);
  return Coroutine(record);
}

void Runtime::StopCoroutine(const std::shared_ptr<CoroutineRecord>& record) {
  if (!record || record->finished || record->stopped) return;
  record->stopped = true;
  // A routine that stops itself is still executing, and its frame can't be destroyed under it. The
  // flag is enough: Resume destroys the frame once control is back.
  if (!record->running && record->handle) {
    record->handle.destroy();
    record->handle = {};
  }
}

void Runtime::StopAllCoroutines(const MonoBehaviour* owner) {
  for (size_t i = 0; i < coroutines_.size(); ++i) {
    if (coroutines_[i]->owner == owner) StopCoroutine(coroutines_[i]);
  }
}

bool Runtime::WaitSatisfied(const CoroutineRecord& record, WaitKind phase) const {
  const WaitState& w = record.handle.promise().wait;
  // End-of-frame and fixed-update waits don't compare frames, so this test alone keeps a coroutine
  // started during the walk from being resumed by it.
  if (w.serial >= phaseStartSerial_) return false;  // made during this walk
  const Time::State& t = Time::state();
  switch (w.kind) {
    case WaitKind::None:
      return false;
    case WaitKind::NextFrame:
      return phase == WaitKind::NextFrame && w.frame < frameIndex_;
    case WaitKind::ScaledTime:
      return phase == WaitKind::NextFrame && w.frame < frameIndex_ && t.time >= w.until;
    case WaitKind::RealTime:
      return phase == WaitKind::NextFrame && w.frame < frameIndex_ && t.realtime >= w.until;
    case WaitKind::EndOfFrame:
      return phase == WaitKind::EndOfFrame;
    case WaitKind::FixedUpdate:
      return phase == WaitKind::FixedUpdate;
    case WaitKind::Coroutine:
      return w.child && w.child->finished && !w.child->stopped;
    case WaitKind::Awaitable:
      return phase == WaitKind::NextFrame && w.frame < frameIndex_ && w.awaitable->IsReady();
    case WaitKind::Predicate:
      return phase == WaitKind::NextFrame && w.frame < frameIndex_ && w.predicate && w.predicate();
  }
  return false;
}

void Runtime::ResumeCoroutines(WaitKind phase) {
  phase_ = phase;
  phaseStartSerial_ = ++phaseSerial_;
  for (size_t i = 0; i < coroutines_.size(); ++i) {
    CoroutineRecord& r = *coroutines_[i];
    if (r.finished || r.stopped || r.running || !r.handle) continue;
    bool ready = false;
    Guard(r.owner, "coroutine wait", [&] { ready = WaitSatisfied(r, phase); });
    if (ready) {
      // Resume takes a reference, and the routine may start others and reallocate the list. The
      // local copy keeps both the reference and the record valid.
      auto keep = coroutines_[i];
      Resume(keep);
    }
  }
}

void Runtime::Resume(const std::shared_ptr<CoroutineRecord>& record) {
  if (!record->handle || record->stopped || record->finished) return;
  auto& promise = record->handle.promise();
  // Clearing the old wait releases its child, awaitable and predicate before the routine goes on
  // to record a new one.
  promise.wait = WaitState{};
  record->running = true;
  record->handle.resume();
  record->running = false;
  if (promise.error) {
    std::exception_ptr error = std::exchange(promise.error, nullptr);
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      LogCaught(record->ownerLife->object ? record->owner : nullptr, "coroutine", e.what());
    } catch (...) {
      LogCaught(record->ownerLife->object ? record->owner : nullptr, "coroutine", "unknown exception");
    }
    // An exception counts as a stop, not as an end, so coroutines waiting on this one don't
    // resume.
    record->stopped = true;
  }
  if (record->stopped) {
    if (record->handle) {
      record->handle.destroy();
      record->handle = {};
    }
    return;
  }
  if (record->handle.done()) Finish(record);
}

void Runtime::Finish(const std::shared_ptr<CoroutineRecord>& record) {
  // Marked before the waiters run, so that they see it as finished. A waiter that ends in turn
  // calls Finish again, so a whole chain can unwind within one frame.
  record->finished = true;
  record->handle.destroy();
  record->handle = {};
  // Whoever waits on this coroutine goes on at once.
  for (size_t i = 0; i < coroutines_.size(); ++i) {
    CoroutineRecord& w = *coroutines_[i];
    if (w.finished || w.stopped || w.running || !w.handle) continue;
    const WaitState& wait = w.handle.promise().wait;
    if (wait.kind == WaitKind::Coroutine && wait.child == record) {
      auto keep = coroutines_[i];
      Resume(keep);
    }
  }
}

void Runtime::Compact() {
  coroutines_.erase(std::remove_if(coroutines_.begin(), coroutines_.end(),
                                   [](const std::shared_ptr<CoroutineRecord>& r) {
                                     return !r->running && (r->finished || r->stopped);
                                   }),
                    coroutines_.end());
}

}  // namespace engine
