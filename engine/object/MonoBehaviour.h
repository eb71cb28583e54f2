#pragma once
// Base of the game's scripted components. The runtime calls the life-cycle
// hooks in a fixed order (see engine/runtime/Runtime.h): Awake when the
// component first becomes active, OnEnable / OnDisable as its effective
// state changes, Start before its first Update, then each frame FixedUpdate,
// Update, LateUpdate, OnGUI; OnDestroy last.
//
// Named handlers stand in for the engine finding methods by name: a
// behaviour registers the methods it wants SendMessage and Invoke to reach.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/runtime/Coroutine.h"

namespace engine {

class RenderTexture;
class Transform;

class MonoBehaviour : public Behaviour {
 public:
  ~MonoBehaviour() override;
  MonoBehaviour* AsMonoBehaviour() final { return this; }

  // Life-cycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The per-frame hooks a behaviour does not override cost nothing: the
  // base versions note that they are missing and the runtime stops calling
  // them. (So never call these base versions from an override.)
  virtual void FixedUpdate() { missingHooks_ |= kNoFixedUpdate; }
  virtual void Update() { missingHooks_ |= kNoUpdate; }
  virtual void LateUpdate() { missingHooks_ |= kNoLateUpdate; }
  virtual void OnGUI() { missingHooks_ |= kNoOnGUI; }
  // The full-screen image effect step of a component on a camera's object:
  // draws source into destination (null: the screen). The base version
  // passes the picture on unchanged once and is not called again.
  virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination);
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  // Scene-view drawing; only Gizmos::RunDrawPass calls it.
  virtual void OnDrawGizmos() {}

  // Coroutines. A coroutine runs at once up to its first wait. They stop
  // when the behaviour is destroyed or its object deactivated; disabling the
  // behaviour alone keeps them running.
  Coroutine StartCoroutine(IEnumerator routine);
  void StopCoroutine(const Coroutine& coroutine);
  void StopAllCoroutines();

  // Named methods for Invoke and for SendMessage without an argument.
  void RegisterMethod(const std::string& name, std::function<void()> method);
  // Named message handlers taking the message argument.
  void RegisterMessage(const std::string& name, std::function<void(const MessageArg&)> handler);
  bool HasHandler(const std::string& name) const;
  // Calls the handler of that name; false when there is none.
  bool CallHandler(const std::string& name, const MessageArg& arg);

  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& method) const;

  bool started() const { return started_; }

  // A per-frame hook that has nothing to do for a while (an idle animation,
  // a view whose anchor stands still) sleeps: the runtime leaves it out of
  // that hook's walk until it is woken, so the frame costs nothing for it.
  // Waking puts it back at its own place in the walk: woken during the walk
  // of that hook, it runs in the same walk only if the walk has not passed
  // its place yet, as a behaviour that returned early there would have.
  enum class Hook : uint8_t { FixedUpdate = 1, Update = 2, LateUpdate = 4 };
  void SleepHook(Hook hook) { sleepingHooks_ |= static_cast<uint8_t>(hook); }
  void WakeHook(Hook hook);
  // Wakes the hook at the next change of the transform's world matrix (at
  // it or above it), once. Only a matrix read since its last change
  // (Transform::worldUnchangedSinceRead) can tell of the next one, so the
  // hook is woken at once when it was not.
  void WakeHookWhenMoved(Hook hook, Transform* transform);
  // Wakes the hook at the next change of one of the kinds in `changes`
  // (Transform::kPositionChanged ...) of the transform's own values, once;
  // a change above it (its parent moving) does not wake it.
  void WakeHookWhenChanged(Hook hook, Transform* transform, uint8_t changes);
  bool hookSleeping(Hook hook) const { return (sleepingHooks_ & static_cast<uint8_t>(hook)) != 0; }

  // Its place among the runtime's behaviours (the order they were added in).
  uint64_t addOrder() const { return addOrder_; }

 protected:
  MonoBehaviour() = default;
  void EnabledStateChanged(bool nowEnabled) override;

 private:
  friend class GameObject;
  friend class Runtime;
  struct Handler {
    std::string name;
    std::function<void()> method;
    std::function<void(const MessageArg&)> message;
  };
  std::vector<Handler> handlers_;
  bool awoken_ = false;
  bool started_ = false;
  // True exactly while the behaviour is awake, enabled and active in the
  // hierarchy (between its OnEnable and OnDisable).
  bool onEnableCalled_ = false;
  // In the runtime's start list (enabled and not started yet).
  bool awaitsStart_ = false;
  uint64_t addOrder_ = 0;
  size_t behaviourSlot_ = 0;  // its place in the runtime's list of every behaviour
  // Set onEnableCalled_ before the OnEnable call / clear it before the
  // OnDisable call of a switch-off (not of a destruction).
  void MarkEnabled();
  void MarkDisabled();
  static constexpr uint8_t kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4, kNoOnGUI = 8, kNoRenderImage = 16;
  uint8_t missingHooks_ = 0;
  uint8_t sleepingHooks_ = 0;
  static_assert(static_cast<uint8_t>(Hook::FixedUpdate) == kNoFixedUpdate &&
                static_cast<uint8_t>(Hook::Update) == kNoUpdate && static_cast<uint8_t>(Hook::LateUpdate) == kNoLateUpdate);
};

// The component as a MonoBehaviour, or null (a null component too).
inline MonoBehaviour* AsMonoBehaviour(Component* component) {
  return component != nullptr ? component->AsMonoBehaviour() : nullptr;
}

}  // namespace engine
