#pragma once
// The headless renderer's pixels: a small software rasterizer of what the
// orthographic cameras draw, so a capture of the screen or a camera's render
// into a texture holds the interface a player would see.
//
// It draws the mesh renderers a camera sees (enabled, on an active object
// whose layer is in the camera's culling mask), each sub-mesh with its
// material: the texture's texel (nearest, by the material's main texture
// offset and scale) times the material's _Color times the mesh's vertex
// colour, blended over what is below by its alpha. Renderers go by render
// queue, then sorting order, then from far to near, then in creation order,
// which is how the kit layers its quads and texts. Cameras draw by depth into
// their pixel rect, which also clips what they draw (a scroll view's own
// camera clips its rows this way); a camera that clears with a colour fills
// its rect first. Perspective cameras only clear: the world's 3D meshes stay
// undrawn.
//
// Orthographic cameras draw regardless of near and far: the interface layers
// its windows by z alone, in front of and behind its camera. A camera given
// a scope (a clip view's camera) draws only the renderers under that
// transform, and no other camera draws them.
//
// A texture with no pixels to read (none set, or a loaded image the headless
// engine does not decode) samples as the untextured texel; a quad drawn so
// may also get an outline, so panels without art stay visible.

#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

class Camera;
class RenderTexture;
class Transform;

// Pixels row by row from the bottom, as Texture2D keeps them.
struct RasterImage {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;

  RasterImage() = default;
  RasterImage(int w, int h, Color32 fill = {}) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  Color32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

class SoftwareRaster {
 public:
  // Draws one camera into the image, whose size stands for the camera's
  // target (the screen or its texture).
  static void DrawCamera(const Camera& camera, RasterImage& image);
  // Every enabled camera that draws to the screen, by depth, into an image
  // of the screen's size (opaque black below).
  static RasterImage DrawScreen();

  // Null clears the scope. Kept while both are alive.
  static void SetScope(Camera& camera, Transform* subtree);

  static Color32 untexturedTexel();
  static void SetUntexturedTexel(Color32 texel);
  // A transparent colour draws no outline.
  static Color32 untexturedOutline();
  static void SetUntexturedOutline(Color32 outline);
  static void ResetForTesting();
};

}  // namespace engine
