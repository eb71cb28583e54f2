#include "engine/media/Texture2D.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "engine/log/Debug.h"

namespace engine {
namespace {

void PutBigEndian(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// A signature and an IHDR chunk of the given size (CRC correct), nothing more
// is needed to read the size.
std::string PngHeader(uint32_t width, uint32_t height) {
  std::string png("\x89PNG\r\n\x1A\n", 8);
  std::string chunk = "IHDR";
  PutBigEndian(chunk, width);
  PutBigEndian(chunk, height);
  chunk += std::string("\x08\x06\x00\x00\x00", 5);
  PutBigEndian(png, 13);
  png += chunk;
  PutBigEndian(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()),
                                                static_cast<uInt>(chunk.size()))));
  return png;
}

struct PngCase {
  const char* what;
  std::string bytes;
  bool accepted;
};

TEST(Texture2DTest, LoadImageChecksTheHeader) {
  std::string badSignature = PngHeader(4, 4);
  badSignature[1] = 'Q';
  std::string badLength = PngHeader(4, 4);
  badLength[11] = 14;
  std::string badType = PngHeader(4, 4);
  badType[12] = 'X';
  std::string badCrc = PngHeader(4, 4);
  badCrc.back() ^= 1;
  const PngCase cases[] = {
      {"valid", PngHeader(3, 5), true},
      {"largest", PngHeader(8192, 8192), true},
      {"bad signature", badSignature, false},
      {"first chunk length not 13", badLength, false},
      {"first chunk not IHDR", badType, false},
      {"bad CRC", badCrc, false},
      {"truncated", PngHeader(3, 5).substr(0, 30), false},
      {"empty", "", false},
      {"width 0", PngHeader(0, 5), false},
      {"height 0", PngHeader(5, 0), false},
      {"too wide", PngHeader(8193, 5), false},
      {"too tall", PngHeader(5, 8193), false},
      {"size with the top bit set", PngHeader(0x80000010u, 5), false},
  };
  for (const PngCase& c : cases) {
    SCOPED_TRACE(c.what);
    Texture2D texture(7, 9, TextureFormat::RGB24);
    texture.SetPixel(1, 1, Color::red);
    const std::string before = texture.EncodeToPNG();
    EXPECT_EQ(texture.LoadImage(c.bytes), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(texture.format(), TextureFormat::ARGB32);
      EXPECT_EQ(texture.EncodeToPNG(), c.bytes);  // kept as they came
      EXPECT_EQ(texture.GetPixel32(1, 1).a, 0);    // earlier writes are gone
    } else {
      // Unchanged: size, format and pixels.
      EXPECT_EQ(texture.width(), 7);
      EXPECT_EQ(texture.height(), 9);
      EXPECT_EQ(texture.format(), TextureFormat::RGB24);
      EXPECT_EQ(texture.EncodeToPNG(), before);
    }
  }
  Texture2D texture(1, 1);
  ASSERT_TRUE(texture.LoadImage(PngHeader(3, 5)));
  EXPECT_EQ(texture.width(), 3);
  EXPECT_EQ(texture.height(), 5);
}

// The rows the PNG's one IDAT chunk (right after the 33-byte signature
// and IHDR) unpacks to, when they are `size` bytes; empty otherwise.
std::string IdatRows(const std::string& png, size_t size) {
  if (png.size() < 41 || png.substr(37, 4) != "IDAT") return {};
  const uint32_t length = (uint32_t{static_cast<unsigned char>(png[33])} << 24) |
                          (uint32_t{static_cast<unsigned char>(png[34])} << 16) |
                          (uint32_t{static_cast<unsigned char>(png[35])} << 8) | static_cast<unsigned char>(png[36]);
  std::string raw(size, '\0');
  uLongf rawSize = raw.size();
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize, reinterpret_cast<const Bytef*>(png.data() + 41),
                 length) != Z_OK ||
      rawSize != raw.size()) {
    return {};
  }
  return raw;
}

// The PNG written for a texture made in code holds its pixels, top row first.
TEST(Texture2DTest, EncodeToPngWritesThePixels) {
  Texture2D texture(2, 2, TextureFormat::ARGB32, false);
  texture.SetPixel32(0, 0, Color32(1, 2, 3, 4));        // bottom left
  texture.SetPixel32(1, 1, Color32(200, 150, 100, 50));  // top right
  texture.Apply();
  const std::string png = texture.EncodeToPNG();

  Texture2D reread(1, 1);
  ASSERT_TRUE(reread.LoadImage(png));
  EXPECT_EQ(reread.width(), 2);
  EXPECT_EQ(reread.height(), 2);

  // Second chunk is IDAT, right after the 33-byte signature and IHDR.
  ASSERT_EQ(png.substr(37, 4), "IDAT");
  const std::string raw = IdatRows(png, 2 * (1 + 2 * 4));
  const std::string expected = std::string("\0\0\0\0\0\xC8\x96\x64\x32", 9) +  // top row
                               std::string("\0\x01\x02\x03\x04\0\0\0\0", 9);        // bottom row
  EXPECT_EQ(raw, expected);
  EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
}

// An opaque picture (a screen capture) is written as r, g, b rows, each
// the difference from the row above, which undo to its pixels.
TEST(Texture2DTest, AnOpaquePictureIsWrittenAsColourRowsAgainstTheRowAbove) {
  Texture2D texture(2, 2, TextureFormat::ARGB32, false);
  texture.SetPixel32(0, 0, Color32(1, 2, 3, 255));       // bottom left
  texture.SetPixel32(1, 0, Color32(0, 0, 0, 255));       // bottom right
  texture.SetPixel32(0, 1, Color32(10, 20, 30, 255));    // top left
  texture.SetPixel32(1, 1, Color32(200, 150, 100, 255));  // top right
  const std::string png = texture.EncodeToPNG();
  ASSERT_EQ(png.substr(37, 4), "IDAT");
  EXPECT_EQ(png[25], '\x02') << "colour type RGB";
  const std::string raw = IdatRows(png, 2 * (1 + 2 * 3));
  // The top row against zeros; the bottom against the top, modulo 256.
  const std::string expected = std::string("\x02\x0A\x14\x1E\xC8\x96\x64", 7) +
                               std::string("\x02\xF7\xEE\xE5\x38\x6A\x9C", 7);
  EXPECT_EQ(raw, expected);
}

TEST(Texture2DTest, PixelsWrapOrClampAndSizeIsBounded) {
  Texture2D texture(4, 2, TextureFormat::ARGB32, true);
  EXPECT_EQ(texture.mipmapCount(), 3);
  EXPECT_EQ(texture.GetPixel(0, 0).a, 0.0f);  // never written: clear
  texture.SetPixel(3, 1, Color::white);
  texture.SetPixel(9, 9, Color::white);  // outside: ignored
  EXPECT_EQ(texture.GetPixel(-1, -1), Color::white);  // repeat
  texture.SetWrapMode(TextureWrapMode::Clamp);
  EXPECT_EQ(texture.GetPixel(10, 10), Color::white);
  EXPECT_EQ(texture.GetPixel(-1, -1).a, 0.0f);
  LogCapture log;
  EXPECT_FALSE(texture.SetPixels32(std::vector<Color32>(3)));
  Texture2D huge(100000, 4);
  EXPECT_EQ(huge.width(), 1);
  EXPECT_EQ(log.Count(LogType::Error), 2u);
}

}  // namespace
}  // namespace engine
