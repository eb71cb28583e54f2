#pragma once
// The headless renderer's pixels: a small software rasterizer of what the
// cameras draw, so a capture of the screen or a camera's render into a
// texture holds what a player would see.
//
// Orthographic cameras (the interface) draw the mesh renderers they see
// (enabled, on an active object whose layer is in the camera's culling
// mask), each sub-mesh with its material: the texture's texel (nearest, by
// the material's main texture offset and scale) times the material's _Color
// times the mesh's vertex colour, blended over what is below by its alpha.
// Renderers go by draw group, then render queue, then sorting order, then
// from far to near, then in creation order. A draw group is a subtree given
// an order (a window: the later it opened, the higher), so everything of a
// window, its texts and its scroll lists included, stands above every
// window opened before it; renderers in no group draw below all groups.
// Orthographic cameras draw regardless of near and far.
//
// Perspective cameras (the world) draw their renderers with a depth buffer,
// each triangle flat-shaded by one fixed light; an untextured material
// samples plain white there. Opaque renderers go first, then those whose
// colour is translucent, far to near. Triangles reaching behind the near
// plane are left out. Drawing reads the scene and never writes it.
//
// Cameras draw by depth into their pixel rect, which also clips what they
// draw; a camera that clears with a colour fills its rect first. A camera
// given a scope (a clip view's camera) draws only the renderers under that
// transform, and no other camera draws them; when the screen is drawn, a
// scope camera's renderers are drawn within the pass of the first
// orthographic camera of the screen that would see them (its own view and
// clip kept), so they keep their group's place instead of landing on top.
//
// A clip (SetClipRect) cuts what an orthographic camera draws of a subtree
// to a rectangle, as a mask or a clipping shader would: the scrolling line
// of a strip stays inside the strip.
//
// Reserved layers (the interface's) are drawn only by the cameras named as
// their owners and by scope cameras: a preview or world camera whose mask
// takes every layer does not redraw the interface.
//
// A texture with no pixels to read (none set, or a loaded image the headless
// engine does not decode) samples as the untextured texel; a quad drawn so
// may also get an outline, so panels without art stay visible.

#include <cstdint>
#include <array>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/object/Ref.h"

namespace engine {

class Camera;
class MeshRenderer;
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

// One renderer as the last drawing of the screen placed it, in drawing
// order: what checks of the picture read. A world renderer hidden behind
// others is listed with no pixels.
struct RasterDrawn {
  Ref<MeshRenderer> renderer;
  Ref<Camera> camera;
  int group = 0;       // SoftwareRaster::kNoGroup when in none
  int layer = 0;
  bool world = false;  // drawn by the depth-buffered pass
  // Opaque and of one colour where it stands (a fill): nothing drawn before
  // it shows through its box.
  bool cover = false;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the box of the pixels it wrote; x1, y1 exclusive
  int pixels = 0;                      // pixels written
  bool cut = false;                    // its mesh reaches past the camera's rect
};

class SoftwareRaster {
 public:
  static constexpr int kNoGroup = -2147483647 - 1;

  // Draws one camera into the image, whose size stands for the camera's
  // target (the screen or its texture).
  static void DrawCamera(const Camera& camera, RasterImage& image);
  // Every enabled camera that draws to the screen, by depth, into an image
  // of the screen's size (opaque black below). Keeps its draw list.
  static RasterImage DrawScreen();
  // The same into `image`, whose pixel buffer is reused: a caller that
  // draws the screen again and again (captures, checks) keeps one.
  static void DrawScreen(RasterImage& image);
  static const std::vector<RasterDrawn>& LastDrawList();

  // Null clears the scope. Kept while both are alive.
  static void SetScope(Camera& camera, Transform* subtree);
  // What orthographic cameras draw of the renderers under `subtree` is cut
  // to `rect` (x, y, width, height), given in `frame`'s local plane so that
  // it follows the frame as it moves and scales; a pixel is kept when its
  // centre lies inside. A subtree under two clips is cut by both. Setting
  // a subtree's clip again replaces it. Kept while both are alive.
  static void SetClipRect(Transform& subtree, Transform& frame, Rect rect);
  static void ClearClipRect(Transform& subtree);
  // The subtree's renderers draw in this group order. Kept while it is alive.
  static void SetDrawGroup(Transform& root, int order);
  static void ClearDrawGroup(Transform& root);
  // The group the transform draws in (kNoGroup for none).
  static int DrawGroupOf(const Transform& t);
  // The camera draws only the groups from `from` up to below `below`
  // (kNoGroup counts as the lowest), so that two cameras can share one
  // layer: one the groups under a window, the other that window and what
  // opens over it. Kept while the camera is alive.
  static void SetGroupRange(Camera& camera, int from, int below);
  static void ClearGroupRange(Camera& camera);
  // False when the camera draws every group.
  static bool GroupRangeOf(const Camera& camera, int& from, int& below);
  // Layers drawn only by their owner cameras (and scope cameras).
  static void SetReservedLayers(int32_t mask);
  static void AddLayerOwner(Camera& camera);
  // The perspective cameras' pass on (the default) or off.
  static void SetWorldPass(bool on);
  static bool worldPass();
  // Drawings of the screen fill only these boxes of it (x0, y0, x1, y1; x1
  // and y1 exclusive) and list and record what they draw as a whole
  // drawing does (world renderers outside with fewer or no pixels): a check
  // that reads the picture in a few places draws only there. Inside the
  // boxes the pixels are those of a whole drawing; outside they are left
  // as they were. Kept until cleared; no boxes fill nothing.
  static void SetScissor(std::vector<std::array<int, 4>> boxes);
  static void ClearScissor();

  static Color32 untexturedTexel();
  static void SetUntexturedTexel(Color32 texel);
  // A transparent colour draws no outline.
  static Color32 untexturedOutline();
  static void SetUntexturedOutline(Color32 outline);
  // Plain quads (untextured, untinted) drawn as opaque fills with no
  // outline: the panel's colour where no plain quad of their draw group
  // drawn before holds them, the inset's inside one. A plain quad over
  // anything of its group it does not sit inside (a highlight, a mark) is
  // drawn as before. Opaque colours turn it on, a transparent panel off.
  static void SetFillLevels(Color32 panel, Color32 inset);
  static void ResetToStart();
};

}  // namespace engine
