/*
 * Forwards a component's name, tag, transform and messages to the GameObject that owns it, and
 * decides how a component is destroyed or switched. The forwarders use gameObject_ unchecked, and
 * the owner sets that pointer only after construction, so a component's constructor must not call
 * them.
 */
#include "engine/object/Component.h"

#include "engine/object/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/runtime/ComponentCensus.h"

namespace engine {

Component::~Component() {
  if (ComponentCensus* census = ComponentCensus::Current()) census->Destroyed(this);
}

Transform* Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }
void Component::SetName(std::string name) { gameObject_->SetName(std::move(name)); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

void Component::SendMessage(const std::string& method, const MessageArg& arg, SendMessageOptions options) const {
  gameObject_->SendMessage(method, arg, options);
}
void Component::SendMessage(const std::string& method, SendMessageOptions options) const {
  gameObject_->SendMessage(method, {}, options);
}
void Component::BroadcastMessage(const std::string& method, const MessageArg& arg,
                                 SendMessageOptions options) const {
  gameObject_->BroadcastMessage(method, arg, options);
}
void Component::SendMessageUpwards(const std::string& method, const MessageArg& arg,
                                   SendMessageOptions options) const {
  gameObject_->SendMessageUpwards(method, arg, options);
}

void Component::DestroyNow() {
  if (!alive() || gameObject_ == nullptr) return;
  if (gameObject_->destroying_) return;  // goes with its object
  // Other GameObject methods use transform_ without a null check, so the Transform has to live as
  // long as its object.
  if (gameObject_->transform() == this) {
    Debug::LogError("Can't destroy Transform component of '" + gameObject_->name() +
                    "'. Destroy the GameObject instead.");
    return;
  }
  // Frees this component, so no member may be touched after the call.
  gameObject_->DetachAndFree(this);
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; RefreshActive reads it when the object is next
  // activated.
  if (gameObject() != nullptr && gameObject()->activeInHierarchy()) EnabledStateChanged(enabled);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject()->activeInHierarchy(); }

}  // namespace engine
