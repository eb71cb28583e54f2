#pragma once
// What is on the screen now, as a texture: every camera that draws to the
// screen, drawn by the software rasterizer (see SoftwareRaster.h).

#include <memory>
#include <string>

#include "engine/media/Texture2D.h"

namespace engine {

class ScreenCapture {
 public:
  // Screen-sized, RGBA32, without mipmaps.
  static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
  // The screen as PNG bytes, drawn into a buffer kept for the next capture.
  static std::string CaptureScreenshotAsPNG();
};

}  // namespace engine
