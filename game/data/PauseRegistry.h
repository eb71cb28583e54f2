#pragma once
// The scene object that pausable components register with while they are
// paused. One per process: the boot makes sure it exists, and it survives
// scene loads.

#include <string_view>

#include "game/core/SingletonBehaviour.h"

namespace game {

class PauseRegistry : public SingletonBehaviour<PauseRegistry> {
 public:
  static constexpr std::string_view kObjectName = "PauseRegistry";

  // Creates the registry's object when none exists; returns the registry.
  static PauseRegistry* EnsureExists();
};

}  // namespace game
