#pragma once
// A 2D texture: either made in code (a size and a format, pixels set with
// SetPixel) or loaded from an encoded image (LoadImage).
//
// Headless: a loaded image is not decoded. LoadImage checks the PNG
// signature and its IHDR header, takes the size from it and keeps the bytes,
// which EncodeToPNG hands back unchanged. Pixels exist only for what code
// writes: the buffer is made on the first SetPixel (so a screen-sized texture
// that is never written costs nothing), and reads of pixels never written
// give transparent black. ReadPixels fills it from what the software
// rasterizer drew. EncodeToPNG of a texture made or changed in code
// writes a plain 8-bit RGBA PNG of that buffer.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureFormats.h"

namespace engine {

class Texture2D : public Texture {
 public:
  // Largest width or height an image or a texture may have.
  static constexpr int kMaxSize = 8192;

  // A size outside 1..kMaxSize is refused with an error line and gives a
  // 1 x 1 texture, so no caller can make the buffer huge.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmap = true);

  TextureFormat format() const { return format_; }
  // 1 without mipmaps, else one level per halving of the larger side.
  int mipmapCount() const;

  // Takes a PNG: checks the signature, that the first chunk is a 13-byte
  // IHDR with a matching CRC, and that width and height lie in 1..kMaxSize.
  // On success the texture takes that size and the ARGB32 format, keeps the
  // bytes and forgets pixels written before. On failure it returns false and
  // the texture is unchanged.
  bool LoadImage(std::string_view bytes);

  // The kept image bytes when the texture was loaded and not written since;
  // otherwise a PNG of the pixel buffer.
  std::string EncodeToPNG() const;
  // The PNG of width x height pixels, bottom row first (as a texture holds
  // them); its scratch buffers are kept for the next call on the thread.
  static std::string EncodePixelsToPNG(const Color32* pixels, int width, int height);

  // Coordinates outside the texture repeat or clamp by wrapMode (reads);
  // writes outside the texture are ignored.
  Color GetPixel(int x, int y) const;
  Color32 GetPixel32(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  void SetPixel32(int x, int y, Color32 color);
  // Every pixel, row by row from the bottom (x fastest).
  std::vector<Color32> GetPixels32() const;
  // Needs exactly width * height colours; false (and nothing set) otherwise.
  bool SetPixels32(const std::vector<Color32>& colors);
  // Copies the source rect (pixels, from the bottom left) of the active
  // render texture, or of the screen when none is active, to (destX, destY);
  // what falls outside either side is skipped.
  void ReadPixels(const Rect& source, int destX, int destY);
  // Uploads written pixels to the GPU: nothing to do headless.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

  // True when the texture holds the bytes of a loaded image.
  bool hasImageBytes() const { return !imageBytes_.empty(); }
  // True once pixels were written (a loaded image is not decoded headless).
  bool hasPixels() const { return !pixels_.empty(); }

 private:
  size_t Index(int x, int y) const;
  void EnsurePixels();

  TextureFormat format_;
  bool mipmap_;
  std::string imageBytes_;       // the loaded image, while no pixel was written since
  std::vector<Color32> pixels_;  // empty until the first write
};

}  // namespace engine
