#pragma once
// Full-screen copies between textures, as image effects make them. Each blit
// is recorded (what went where, with which material and pass) so a test can
// read the chain an effect ran, and the destination becomes the active
// render texture, as on a device. The record keeps the most recent
// kMaxRecorded blits in a ring, so a frame's blits cost the same however
// long the run.
//
// Pixels move only when the source holds some (a render texture a camera or
// an earlier blit drew): a plain blit copies them, scaled to the
// destination's size by nearest texel; a blit with a material runs the pass
// program registered for its shader and pass (a plain copy when there is
// none). A blit to the screen inside a camera's effect chain writes that
// camera's screen image, which the screen's drawing shows in place of the
// camera's own drawing for the frame. A camera's render reaches its chain's
// source only when an effect asked for it (RequestRenderedPixels): drawing
// a camera in software is too dear to do each frame for effects whose
// pixels nobody reads.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color32.h"

#include "engine/math/Vector2.h"
#include "engine/media/RecentRecords.h"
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
class Camera;

// Pixels row by row from the bottom, as textures keep them.
struct BlitPixels {
  int width = 0;
  int height = 0;
  const Color32* pixels = nullptr;
};
struct BlitTarget {
  int width = 0;
  int height = 0;
  Color32* pixels = nullptr;
};
// A shader pass as a blit runs it: fills every destination pixel.
using BlitPass = std::function<void(BlitPixels source, BlitTarget destination, const Material& material)>;

// What a camera's effects drew to the screen in the last render step.
struct ScreenImage {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;
};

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

  static const RecentRecords<BlitRecord>& blits();

  // The program of one pass of the named shader; an empty one removes it.
  static void SetBlitPass(const std::string& shader, int pass, BlitPass program);

  // The render step: it drops the last step's screen images, then names
  // the camera whose chain runs (null after it) with its pixel size.
  static void BeginRenderStep();
  static void BeginCameraEffects(const Camera* camera, int width, int height);
  // The camera's next render step hands its effects the camera's pixels.
  static void RequestRenderedPixels(const Camera& camera);
  static bool TakeRenderedPixelsRequest(const Camera& camera);
  // Null when the camera's effects drew nothing to the screen.
  static const ScreenImage* ScreenImageOf(const Camera& camera);
  // The render step's calls, the most recent kMaxRecorded.
  static void RecordImageEffect(Behaviour* camera, Behaviour* effect, RenderTexture* source,
                                RenderTexture* destination, bool toScreen);
  static const RecentRecords<ImageEffectRecord>& imageEffects();
  static void ResetToStart();
};

}  // namespace engine
