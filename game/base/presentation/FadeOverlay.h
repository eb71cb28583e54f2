#pragma once
// The component of the full-screen fade prefab: a texture drawn over the
// whole screen with the opacity `alpha`, which a reveal lowers and a cover
// raises over `duration` seconds, or a hold keeps at 1. The screen fader
// sets these members.

#include <memory>

#include "engine/media/Texture.h"
#include "engine/object/MonoBehaviour.h"

namespace game {

class FadeOverlay : public engine::MonoBehaviour {
 public:
  std::shared_ptr<engine::Texture> firstTexture;   // set on the prefab
  std::shared_ptr<engine::Texture> secondTexture;  // set on the prefab
  float alpha = 1.0f;
  bool revealing = false;
  bool covering = false;
  bool skipNextStep = false;
  bool holding = false;
  bool useSecondTexture = false;
  float duration = 1.5f;
};

}  // namespace game
