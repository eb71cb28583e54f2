#pragma once
// Full-screen copies between textures, as image effects make them. Headless
// nothing is copied: each blit is recorded (what went where, with which
// material and pass) so a test can read the chain an effect ran, and the
// destination becomes the active render texture, as on a device. The record
// keeps the most recent kMaxRecorded blits.

#include <cstddef>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/media/Material.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Texture.h"
#include "engine/object/Ref.h"

namespace engine {

struct BlitRecord {
  Ref<Texture> source;
  Ref<RenderTexture> destination;  // empty: the screen
  bool toScreen = false;
  Ref<Material> material;        // empty: a plain copy
  int pass = -1;                 // -1: every pass
  std::vector<Vector2> offsets;  // the taps of a multi-tap blit
};

class Behaviour;

// One OnRenderImage call of the runtime's render step.
struct ImageEffectRecord {
  Ref<Behaviour> camera;
  Ref<Behaviour> effect;
  Ref<RenderTexture> source;
  Ref<RenderTexture> destination;  // empty with toScreen: the screen
  bool toScreen = false;
};

class Graphics {
 public:
  static constexpr size_t kMaxRecorded = 1024;

  static void Blit(Texture* source, RenderTexture* destination);
  static void Blit(Texture* source, RenderTexture* destination, Material* material, int pass = -1);
  static void BlitMultiTap(Texture* source, RenderTexture* destination, Material* material,
                           std::vector<Vector2> offsets);

  static const std::vector<BlitRecord>& blits();
  // The render step's calls, the most recent kMaxRecorded.
  static void RecordImageEffect(Behaviour* camera, Behaviour* effect, RenderTexture* source,
                                RenderTexture* destination, bool toScreen);
  static const std::vector<ImageEffectRecord>& imageEffects();
  static void ResetForTesting();
};

}  // namespace engine
