#pragma once
// The scene object that pausable components register with while they are
// paused. One per process: the boot makes sure it exists, and it survives
// scene loads.

#include <string_view>
#include <vector>

#include "engine/object/Ref.h"

#include "game/core/SingletonBehaviour.h"

namespace game {

class PausableComponent;

class PauseRegistry : public SingletonBehaviour<PauseRegistry> {
 public:
  static constexpr std::string_view kObjectName = "PauseRegistry";

  // Creates the registry's object when none exists; returns the registry.
  static PauseRegistry* EnsureExists();

  // The components held paused, in the order they were paused; each once.
  void Add(PausableComponent& component);
  void Remove(PausableComponent& component);
  bool Holds(const PausableComponent& component) const;
  std::vector<engine::Ref<PausableComponent>> paused;
};

}  // namespace game
