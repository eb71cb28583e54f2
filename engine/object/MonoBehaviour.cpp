/*
 * Connects a scripted component to the current Runtime, to which coroutine and invoke calls are
 * forwarded with the behaviour as owner. The state kept here is the list of named handlers, the
 * flag that pairs OnEnable with OnDisable, and the bits of sleeping and missing hooks. A sleeping
 * hook is woken directly through WakeHook or later through a watch left on a Transform.
 */
#include "engine/object/MonoBehaviour.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/log/Debug.h"
#include "engine/media/Graphics.h"
#include "engine/runtime/ComponentCensus.h"
#include "engine/runtime/Runtime.h"

namespace engine {

MonoBehaviour::~MonoBehaviour() {
  // A behaviour can be destroyed when no runtime exists; otherwise the runtime must drop its
  // pointer, coroutines and invokes before the memory goes.
  if (Runtime::Exists()) {
    Runtime::Current().RemoveBehaviour(this);
    Runtime::Current().StopAllCoroutines(this);
    Runtime::Current().CancelInvokes(this, nullptr);
  }
}

void MonoBehaviour::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
  missingHooks_ |= kNoRenderImage;
  Graphics::Blit(source, destination);
}

void MonoBehaviour::MarkEnabled() {
  onEnableCalled_ = true;
  if (ComponentCensus* census = ComponentCensus::Current()) census->Running(this, true);
  Runtime::Current().BehaviourEnabled(this);
}

void MonoBehaviour::MarkDisabled() {
  onEnableCalled_ = false;
  if (ComponentCensus* census = ComponentCensus::Current()) census->Running(this, false);
  Runtime::Current().BehaviourDisabled(this);
}

void MonoBehaviour::WakeHook(Hook hook) {
  const auto bit = static_cast<uint8_t>(hook);
  // A hook that is already awake stops here, so the runtime hears of one wake per sleep however
  // many watches fire.
  if ((sleepingHooks_ & bit) == 0) return;
  sleepingHooks_ = static_cast<uint8_t>(sleepingHooks_ & ~bit);
  if (Runtime::Exists()) Runtime::Current().HookWoken(this, bit);
}

void MonoBehaviour::WakeHookWhenMoved(Hook hook, Transform* transform) {
  if (transform == nullptr) return;
  if (!transform->worldUnchangedSinceRead()) {
    WakeHook(hook);
    return;
  }
  transform->AddWorldWatch(this, static_cast<uint8_t>(hook));
}

void MonoBehaviour::WakeHookWhenChanged(Hook hook, Transform* transform, uint8_t changes) {
  if (transform != nullptr) transform->AddLocalWatch(this, static_cast<uint8_t>(hook), changes);
}

void MonoBehaviour::EnabledStateChanged(bool nowEnabled) {
  if (nowEnabled) {
    // Enabling before the behaviour has awoken does nothing here. The flag also absorbs repeated
    // reports: true, true, false runs OnEnable once and OnDisable once.
    if (awoken_ && !onEnableCalled_) {
      // Marked before the hook runs, so an OnEnable that switches its own behaviour off still
      // finds the flag set and gets its OnDisable.
      MarkEnabled();
      Runtime::Guard(this, "OnEnable", [this] { OnEnable(); });
    }
  } else if (onEnableCalled_) {
    MarkDisabled();
    Runtime::Guard(this, "OnDisable", [this] { OnDisable(); });
  }
}

Coroutine MonoBehaviour::StartCoroutine(IEnumerator routine) {
  return Runtime::Current().StartCoroutine(this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(const Coroutine& coroutine) {
  // A coroutine started by another behaviour is left running, as is a handle without a record.
  if (coroutine.record() && coroutine.record()->owner == this) {
    Runtime::Current().StopCoroutine(coroutine.record());
  }
}

void MonoBehaviour::StopAllCoroutines() { Runtime::Current().StopAllCoroutines(this); }

void MonoBehaviour::RegisterMethod(const std::string& name, std::function<void()> method) {
  for (Handler& h : handlers_) {
    // A name has one handler: registering it again replaces the old one, and clearing the other
    // kind keeps CallHandler from picking a stale message handler first.
    if (h.name == name) {
      h.method = std::move(method);
      h.message = nullptr;
      return;
    }
  }
  handlers_.push_back({name, std::move(method), nullptr});
}

void MonoBehaviour::RegisterMessage(const std::string& name, std::function<void(const MessageArg&)> handler) {
  for (Handler& h : handlers_) {
    if (h.name == name) {
      h.message = std::move(handler);
      h.method = nullptr;
      return;
    }
  }
  handlers_.push_back({name, nullptr, std::move(handler)});
}

bool MonoBehaviour::HasHandler(const std::string& name) const {
  for (const Handler& h : handlers_) {
    if (h.name == name) return true;
  }
  return false;
}

bool MonoBehaviour::CallHandler(const std::string& name, const MessageArg& arg) {
  for (const Handler& h : handlers_) {
    if (h.name != name) continue;
    // Copy: the handler may re-register itself while it runs.
    if (h.message) {
      auto fn = h.message;
      fn(arg);
    } else if (h.method) {
      auto fn = h.method;
      fn();
    }
    return true;
  }
  return false;
}

void MonoBehaviour::Invoke(const std::string& method, float delay) {
  // InvokeRepeating passes rates above 0, so -1 cannot be mistaken for one.
  Runtime::Current().AddInvoke(this, method, delay, -1.0f);
}

void MonoBehaviour::InvokeRepeating(const std::string& method, float delay, float repeatRate) {
  // Written as a negation so that NaN, which fails every comparison, is rejected along with 0 and
  // negative rates.
  if (!(repeatRate > 0.0f)) {
    Debug::LogError("InvokeRepeating: the repeat rate of '" + method + "' must be above 0");
    return;
  }
  Runtime::Current().AddInvoke(this, method, delay, repeatRate);
}

// A null name pointer covers all of the behaviour's invokes; the overloads with a name narrow the
// call to that method.
void MonoBehaviour::CancelInvoke() { Runtime::Current().CancelInvokes(this, nullptr); }
void MonoBehaviour::CancelInvoke(const std::string& method) { Runtime::Current().CancelInvokes(this, &method); }
bool MonoBehaviour::IsInvoking() const { return Runtime::Current().IsInvoking(this, nullptr); }
bool MonoBehaviour::IsInvoking(const std::string& method) const {
  return Runtime::Current().IsInvoking(this, &method);
}

}  // namespace engine
