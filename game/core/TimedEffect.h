#pragma once
// Base of the presentation's timed effect components: it counts its time
// down, destroys its object once expired (never when endless: begun with no
// time) and follows a target object while that lives. Derived components
// call the base step first in their own.

#include <cstdint>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class TimedEffect : public engine::MonoBehaviour {
 public:
  virtual void Begin() { Endless = TimeLeft == 0.0f; }
  virtual bool IsExpired() const { return !Endless && TimeLeft <= 0.0f; }
  virtual void Tick();

  // The base frame step.
  void Step();
  void Update() override { Step(); }

  engine::Object* GetEffectOwner() const { return EffectOwner.Get(); }
  void SetEffectOwner(engine::Object* owner) { EffectOwner = owner; }
  int32_t GetOwnerIndex() const { return OwnerIndex; }
  void SetOwnerIndex(int32_t index) { OwnerIndex = index; }

  int32_t EffectMode = 2;
  float TimeLeft = 0.0f;
  engine::Ref<engine::GameObject> FollowTarget;
  bool Endless = false;
  engine::Ref<engine::Object> EffectOwner;
  int32_t OwnerIndex = -1;
};

}  // namespace game
