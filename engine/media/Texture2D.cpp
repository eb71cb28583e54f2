#include "engine/media/Texture2D.h"

#include <cstring>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <string>

#include "engine/log/Debug.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/SoftwareRaster.h"

namespace engine {
namespace {

constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kIhdrLength = 13;
// Signature, then length, type, the IHDR fields and the CRC of the first chunk.
constexpr size_t kPngHeaderSize = 8 + 4 + 4 + kIhdrLength + 4;

uint32_t ReadBigEndian32(std::string_view bytes, size_t at) {
  return (uint32_t{static_cast<unsigned char>(bytes[at])} << 24) |
         (uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 16) |
         (uint32_t{static_cast<unsigned char>(bytes[at + 2])} << 8) |
         uint32_t{static_cast<unsigned char>(bytes[at + 3])};
}

void AppendBigEndian32(std::string& out, uint32_t v) {
  out += static_cast<char>(v >> 24);
  out += static_cast<char>(v >> 16);
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v);
}

uLong Crc(std::string_view bytes, uLong crc = crc32(0L, Z_NULL, 0)) {
  // zlib's crc32 takes a uInt length; PNG chunks we write stay far below it,
  // but feed it in slices so no length is ever cut.
  while (!bytes.empty()) {
    const size_t n = std::min<size_t>(bytes.size(), 1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(n));
    bytes.remove_prefix(n);
  }
  return crc;
}

void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
  AppendBigEndian32(out, static_cast<uint32_t>(data.size()));
  out += type;
  out += data;
  AppendBigEndian32(out, static_cast<uint32_t>(Crc(data, Crc(type))));
}

bool ValidSize(int width, int height) {
  return width >= 1 && height >= 1 && width <= Texture2D::kMaxSize && height <= Texture2D::kMaxSize;
}

int Wrap(int v, int size, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return std::clamp(v, 0, size - 1);
  const int m = v % size;
  return m < 0 ? m + size : m;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmap) : format_(format), mipmap_(mipmap) {
  if (!ValidSize(width, height)) {
    Debug::LogError("Texture2D: width and height must lie in 1.." + std::to_string(kMaxSize) + ", got " +
                    std::to_string(width) + " x " + std::to_string(height));
    width = 1;
    height = 1;
  }
  SetSize(width, height);
}

int Texture2D::mipmapCount() const {
  if (!mipmap_) return 1;
  int count = 1;
  for (int side = std::max(width(), height()); side > 1; side /= 2) ++count;
  return count;
}

bool Texture2D::LoadImage(std::string_view bytes) {
  if (bytes.size() < kPngHeaderSize) return false;
  if (!std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin(),
                  [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); })) {
    return false;
  }
  if (ReadBigEndian32(bytes, 8) != kIhdrLength || bytes.substr(12, 4) != "IHDR") return false;
  // The CRC covers the chunk type and data.
  if (Crc(bytes.substr(12, 4 + kIhdrLength)) != ReadBigEndian32(bytes, 12 + 4 + kIhdrLength)) return false;
  const uint32_t w = ReadBigEndian32(bytes, 16);
  const uint32_t h = ReadBigEndian32(bytes, 20);
  if (w < 1 || h < 1 || w > kMaxSize || h > kMaxSize) return false;

  SetSize(static_cast<int>(w), static_cast<int>(h));
  format_ = TextureFormat::ARGB32;
  imageBytes_.assign(bytes.data(), bytes.size());
  pixels_.clear();
  return true;
}

std::string Texture2D::EncodeToPNG() const {
  if (!imageBytes_.empty()) return imageBytes_;
  return EncodePixelsToPNG(pixels_.empty() ? nullptr : pixels_.data(), width(), height());
}

std::string Texture2D::EncodePixelsToPNG(const Color32* pixels, int width, int height) {
  const auto w = static_cast<size_t>(std::max(0, width));
  const auto h = static_cast<size_t>(std::max(0, height));
  // Screen-sized buffers each capture would otherwise map and fault in anew.
  thread_local std::string raw;
  thread_local std::string packed;
  // Rows top to bottom (PNG order; our y counts from the bottom). A picture
  // with any see-through pixel keeps its four channels, each row as it is
  // (filter 0). An opaque one (every screen capture) is written as r, g, b,
  // each row as its difference from the row above (filter 2, "up"): a
  // quarter less to pack, and flat panels pack to runs of zeros, so a
  // capture packs in about two thirds of the time.
  static_assert(sizeof(Color32) == 4, "a pixel is its four bytes r, g, b, a");
  const bool opaque = pixels != nullptr && w * h > 0 &&
                      std::all_of(pixels, pixels + w * h, [](const Color32& p) { return p.a == 255; });
  const size_t channels = opaque ? 3 : 4;
  const size_t stride = 1 + channels * w;
  raw.assign(h * stride, '\0');
  for (size_t row = 0; row < h && pixels != nullptr; ++row) {
    const size_t y = h - 1 - row;
    char* out = raw.data() + row * stride;
    if (!opaque) {
      std::memcpy(out + 1, pixels + y * w, 4 * w);
      continue;
    }
    out[0] = 2;
    const Color32* line = pixels + y * w;
    // The row above in the file's order; the first row's is all zeros.
    const Color32* above = row > 0 ? line + w : nullptr;
    auto* bytes = reinterpret_cast<uint8_t*>(out + 1);
    for (size_t x = 0; x < w; ++x) {
      const Color32 p = line[x];
      const Color32 q = above != nullptr ? above[x] : Color32(0, 0, 0, 0);
      bytes[3 * x] = static_cast<uint8_t>(p.r - q.r);
      bytes[3 * x + 1] = static_cast<uint8_t>(p.g - q.g);
      bytes[3 * x + 2] = static_cast<uint8_t>(p.b - q.b);
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  packed.resize(packedSize);
  // The fastest level: pictures of flat panels pack well at any level, and
  // a capture should cost little next to the frame it shows.
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK) {
    Debug::LogError("Texture2D.EncodeToPNG: compression failed");
    return {};
  }

  std::string png(reinterpret_cast<const char*>(kPngSignature.data()), kPngSignature.size());
  png.reserve(packedSize + 64);
  std::string ihdr;
  AppendBigEndian32(ihdr, static_cast<uint32_t>(w));
  AppendBigEndian32(ihdr, static_cast<uint32_t>(h));
  ihdr += '\x08';  // bit depth
  ihdr += opaque ? '\x02' : '\x06';  // colour type: RGB or RGBA
  ihdr += '\0';    // compression: deflate
  ihdr += '\0';    // filter method 0
  ihdr += '\0';    // no interlace
  AppendChunk(png, "IHDR", ihdr);
  AppendChunk(png, "IDAT", std::string_view(packed.data(), packedSize));
  AppendChunk(png, "IEND", {});
  return png;
}

size_t Texture2D::Index(int x, int y) const {
  return static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x);
}

void Texture2D::EnsurePixels() {
  if (!pixels_.empty()) return;
  pixels_.assign(static_cast<size_t>(width()) * static_cast<size_t>(height()), Color32());
  imageBytes_.clear();  // the image no longer matches what the texture holds
}

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y); }

Color32 Texture2D::GetPixel32(int x, int y) const {
  if (pixels_.empty()) return Color32();
  return pixels_[Index(Wrap(x, width(), wrapMode()), Wrap(y, height(), wrapMode()))];
}

void Texture2D::SetPixel(int x, int y, const Color& color) { SetPixel32(x, y, Color32(color)); }

void Texture2D::SetPixel32(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  EnsurePixels();
  pixels_[Index(x, y)] = color;
}

std::vector<Color32> Texture2D::GetPixels32() const {
  if (!pixels_.empty()) return pixels_;
  return std::vector<Color32>(static_cast<size_t>(width()) * static_cast<size_t>(height()));
}

bool Texture2D::SetPixels32(const std::vector<Color32>& colors) {
  if (colors.size() != static_cast<size_t>(width()) * static_cast<size_t>(height())) {
    Debug::LogError("Texture2D.SetPixels32: the array size does not match the texture size");
    return false;
  }
  imageBytes_.clear();
  pixels_ = colors;
  return true;
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
  RasterImage screen;
  const std::vector<Color32>* from = nullptr;
  int fromWidth = 0, fromHeight = 0;
  if (const RenderTexture* active = RenderTexture::active()) {
    from = &active->pixels();
    fromWidth = active->width();
    fromHeight = active->height();
  } else {
    screen = SoftwareRaster::DrawScreen();
    from = &screen.pixels;
    fromWidth = screen.width;
    fromHeight = screen.height;
  }
  const int sx = static_cast<int>(std::lround(source.x)), sy = static_cast<int>(std::lround(source.y));
  const int sw = static_cast<int>(std::lround(source.width)), sh = static_cast<int>(std::lround(source.height));
  EnsurePixels();
  for (int y = 0; y < sh; ++y) {
    const int fy = sy + y, ty = destY + y;
    if (fy < 0 || fy >= fromHeight || ty < 0 || ty >= height()) continue;
    for (int x = 0; x < sw; ++x) {
      const int fx = sx + x, tx = destX + x;
      if (fx < 0 || fx >= fromWidth || tx < 0 || tx >= width()) continue;
      pixels_[Index(tx, ty)] = (*from)[static_cast<size_t>(fy) * fromWidth + fx];
    }
  }
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool /*makeNoLongerReadable*/) {}

}  // namespace engine
