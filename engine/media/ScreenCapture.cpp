/*
 * Has the software raster draw the screen and packs the result as a texture or as PNG bytes.
 */
#include "engine/media/ScreenCapture.h"

#include "engine/media/SoftwareRaster.h"

namespace engine {

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
  RasterImage image = SoftwareRaster::DrawScreen();
  auto texture = std::make_shared<Texture2D>(image.width, image.height, TextureFormat::RGBA32, false);
  // Pixels go in only when the texture took the image's size; otherwise it is returned without
  // them.
  if (texture->width() == image.width && texture->height() == image.height) texture->SetPixels32(image.pixels);
  return texture;
}

std::string ScreenCapture::CaptureScreenshotAsPNG() {
  thread_local RasterImage image;
  SoftwareRaster::DrawScreen(image);
  return Texture2D::EncodePixelsToPNG(image.pixels.data(), image.width, image.height);
}

}  // namespace engine
