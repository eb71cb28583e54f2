#pragma once
// A texture a camera or a blit draws into. Headless it keeps its size,
// depth-buffer bits and format, and whether it is created; its pixels exist
// once a camera renders into it (the software rasterizer's work).
//
// Temporaries come from a pool: GetTemporary hands out a free pooled texture
// of the same size, depth and format, or makes one; ReleaseTemporary puts it
// back. The pool owns its textures (callers keep only the raw pointer between
// the two calls, as the engine's image effects do), and temporariesInUse()
// lets a test see one that was never given back.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color32.h"

#include "engine/media/Texture.h"
#include "engine/media/TextureFormats.h"

namespace engine {

class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default);

  int depth() const { return depth_; }
  RenderTextureFormat format() const { return format_; }

  bool Create() {
    created_ = true;
    return true;
  }
  void Release() { created_ = false; }
  bool IsCreated() const { return created_; }

  // Row by row from the bottom; made (transparent black) on first use.
  std::vector<Color32>& pixels();
  const std::vector<Color32>& pixels() const;
  bool hasPixels() const { return !pixels_.empty(); }
  // Back to no pixels (a pooled texture handed out again holds none).
  void DiscardPixels() { pixels_.clear(); }

  // The texture drawing goes to; null means the screen.
  static RenderTexture* active();
  static void SetActive(RenderTexture* texture);

  // A size below 1 is logged as an error and raised to 1.
  static RenderTexture* GetTemporary(int width, int height, int depth = 0,
                                     RenderTextureFormat format = RenderTextureFormat::Default);
  // Null is ignored; a texture that is not a temporary is refused with a
  // warning; releasing twice is harmless.
  static void ReleaseTemporary(RenderTexture* texture);
  static int temporariesInUse();
  static int temporaryPoolSize();

  // Empties the pool and clears the active texture.
  static void ResetToStart();

 private:
  int depth_;
  RenderTextureFormat format_;
  bool created_ = false;
  mutable std::vector<Color32> pixels_;
};

}  // namespace engine
