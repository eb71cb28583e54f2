#pragma once
// Spins its object about the vertical axis through the tweening engine, one
// full turn per run, over and over, from the moment it starts.

#include "engine/object/MonoBehaviour.h"

namespace game {

class TweenEngine;

class TweenSpinner : public engine::MonoBehaviour {
 public:
  void Start() override { StartSpin(); }
  // The rotate-by tween it started.
  TweenEngine* StartSpin();
};

}  // namespace game
