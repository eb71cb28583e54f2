#pragma once
// The full-screen overlay of a scene switch. Fading out, its alpha rises
// from 0 to 1 over the duration of frame time (lowering the given audio
// source's volume by the same steps) and, once the screen is covered, it
// destroys itself and has the switcher load the pending scene; fading in,
// alpha falls from 1 to 0 and it destroys itself. The pass right after a
// fade is set up does not step.

#include <memory>

#include "engine/media/AudioSource.h"
#include "engine/media/Texture.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class SceneFade : public engine::MonoBehaviour {
 public:
  void SetFadeIn();
  void SetFadeOut();
  void SetAudioSource(engine::AudioSource* source) { audioSource = source; }

  void Start() override;
  void OnGUI() override { Draw(); }
  void Draw();

  std::shared_ptr<engine::Texture> overlayTexture;
  float alpha = 1.0f;
  bool fadingIn = true;
  bool skipNextStep = false;
  float duration = 1.5f;
  engine::Ref<engine::AudioSource> audioSource;
  bool finished = false;
  int stepsTaken = 0;  // stepping passes so far, for a person reading a test
};

}  // namespace game
