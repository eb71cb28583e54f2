#pragma once
// The boot scene's music: one clip on the object's own audio source, started
// at the music volume and kept through the load of the next scene. It stops
// when the music is switched off and removes itself once the boot scene is
// no longer the active one.

#include "engine/object/MonoBehaviour.h"

namespace game {

class StartupMusic : public engine::MonoBehaviour {
 public:
  void Start() override;
  void Update() override;
};

}  // namespace game
