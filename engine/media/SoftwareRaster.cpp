#include "engine/media/SoftwareRaster.h"

#include "engine/media/Graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "engine/io/Screen.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/media/Camera.h"
#include "engine/media/Graphics.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Services.h"

namespace engine {
namespace {

constexpr Color32 kDefaultUntexturedTexel{255, 255, 255, 255};
constexpr Color32 kNoOutline{0, 0, 0, 0};
constexpr Color32 kWorldUntexturedTexel{255, 255, 255, 255};

struct Scope {
  Ref<Camera> camera;
  Ref<Transform> subtree;
};

struct Group {
  Ref<Transform> root;
  int order = 0;
};

struct Clip {
  Ref<Transform> subtree;
  Ref<Transform> frame;
  Rect rect;
};

struct GroupRange {
  Ref<Camera> camera;
  int from = 0;
  int below = 0;
};

struct Settings {
  Color32 untexturedTexel = kDefaultUntexturedTexel;
  Color32 untexturedOutline = kNoOutline;
  std::vector<Scope> scopes;
  std::vector<Group> groups;
  std::vector<Clip> clips;
  std::vector<GroupRange> ranges;
  int32_t reservedLayers = 0;
  std::vector<Ref<Camera>> layerOwners;
  bool worldPass = true;
  bool scissored = false;
  std::vector<std::array<int, 4>> scissor;
  // The scissor's pixels of each row of the screen drawing under way: row
  // y's spans are spans[start[y]] up to spans[start[y + 1]], in order and
  // apart; box holds them all (x0, y0, x1, y1).
  struct Rows {
    std::vector<size_t> start;
    std::vector<std::pair<int, int>> spans;
    int box[4] = {0, 0, 0, 0};
  };
  Rows scissorRows;
  const Rows* filling = nullptr;  // set while a scissored drawing fills
  std::vector<RasterDrawn> drawList;
  // Plain untextured quads as opaque fills by how deep they sit in the
  // plain quads their group drew before them (alpha 0: off).
  Color32 levelPanel{0, 0, 0, 0};
  Color32 levelInset{0, 0, 0, 0};
  // What the orthographic cameras of the drawing under way have drawn, for
  // the fill levels of the quads drawn after them.
  struct Flat {
    int group;
    int x0, y0, x1, y1;
    bool level;
    bool faint;  // untextured and no level: the faint texel's look
  };
  std::vector<Flat> flats;
  // The texels of the textures one drawing samples, read once per drawing.
  std::map<const Texture2D*, std::vector<Color32>> texels;
  std::map<const Texture2D*, std::vector<Color32>> greyTexels;
  bool recording = false;
  // The world pass's depth buffer, kept from one drawing to the next.
  std::vector<float> depth;
  // The last world pass by everything it drew from (its rect, what lay
  // there, every face in drawing order), with the pixels it left there and
  // the boxes it recorded: the same faces over the same rect draw the same
  // pixels, so a second drawing of an unchanged world (a capture, then the
  // checks that look at the same frame) copies them.
  std::string worldKey;
  std::vector<Color32> worldPixels;
  std::vector<int> worldWritten;  // x0, y0, x1, y1, pixels of each record
  // The mesh renderers of the scene, in creation order, gathered once per
  // drawing (drawing changes nothing) for every camera it draws.
  std::vector<MeshRenderer*> renderers;
};

Settings& S() {
  static Settings settings;
  return settings;
}

// Hands f(from, to) the parts of [from, to) of row y that the drawing
// fills: all of it without a scissor.
template <class F>
inline void EachFilled(int y, int from, int to, F&& f) {
  const Settings::Rows* rows = S().filling;
  if (rows == nullptr) {
    if (from < to) f(from, to);
    return;
  }
  for (size_t k = rows->start[static_cast<size_t>(y)]; k < rows->start[static_cast<size_t>(y) + 1]; ++k) {
    const int a = std::max(from, rows->spans[k].first), b = std::min(to, rows->spans[k].second);
    if (a < b) f(a, b);
  }
}

// Whole pixels of a camera's rect on the image.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

PixelBox ViewportBox(const Rect& rect, const RasterImage& image) {
  PixelBox box;
  box.x0 = std::clamp(static_cast<int>(std::lround(rect.x)), 0, image.width);
  box.y0 = std::clamp(static_cast<int>(std::lround(rect.y)), 0, image.height);
  box.x1 = std::clamp(static_cast<int>(std::lround(rect.x + rect.width)), 0, image.width);
  box.y1 = std::clamp(static_cast<int>(std::lround(rect.y + rect.height)), 0, image.height);
  return box;
}

// A colour in bytes, and the blend of one over what is below.
struct Rgba {
  int r, g, b, a;
};

// Four-byte values (pixels, depths) set over a run, four at a store.
template <class T>
inline void FillRun(T* dst, int count, T value) {
  static_assert(sizeof(T) == 4, "a four-byte value");
  using Lanes = uint32_t __attribute__((vector_size(16)));
  uint32_t bits;
  std::memcpy(&bits, static_cast<const void*>(&value), 4);
  const Lanes lanes = {bits, bits, bits, bits};
  int i = 0;
  for (; i + 4 <= count; i += 4) std::memcpy(static_cast<void*>(dst + i), &lanes, sizeof lanes);
  for (; i < count; ++i) dst[i] = value;
}

inline int Div255(int v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

inline void BlendInto(Color32& dst, int r, int g, int b, int a) {
  if (a <= 0) return;
  if (a >= 255) {
    dst = Color32{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
    return;
  }
  const int keep = 255 - a;
  dst.r = static_cast<uint8_t>(Div255(r * a + dst.r * keep));
  dst.g = static_cast<uint8_t>(Div255(g * a + dst.g * keep));
  dst.b = static_cast<uint8_t>(Div255(b * a + dst.b * keep));
  dst.a = static_cast<uint8_t>(a + Div255(dst.a * keep));
}

// One colour over a run of pixels: the same sums as BlendInto, for four
// pixels at once in sixteen-bit lanes (a byte times a byte, plus the
// rounding, stays below 65,536), the rest one by one.
inline void BlendRun(Color32* dst, int count, int r, int g, int b, int a) {
  if (a <= 0 || count <= 0) return;
  if (a >= 255) {
    FillRun(dst, count, Color32{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255});
    return;
  }
  static_assert(sizeof(Color32) == 4, "a pixel is four bytes");
  using Bytes = uint8_t __attribute__((vector_size(16)));
  using Wide = uint16_t __attribute__((vector_size(32)));
  const auto keep = static_cast<uint16_t>(255 - a);
  // The source's share and the rounding, per channel; alpha's source is 255.
  const uint16_t add[4] = {static_cast<uint16_t>(r * a + 128), static_cast<uint16_t>(g * a + 128),
                           static_cast<uint16_t>(b * a + 128), static_cast<uint16_t>(255 * a + 128)};
  Wide addLanes;
  for (int i = 0; i < 16; ++i) addLanes[i] = add[i & 3];
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    Bytes px;
    std::memcpy(&px, static_cast<const void*>(dst + i), sizeof px);
    Wide w = __builtin_convertvector(px, Wide) * keep + addLanes;
    w = (w + (w >> 8)) >> 8;
    px = __builtin_convertvector(w, Bytes);
    std::memcpy(static_cast<void*>(dst + i), &px, sizeof px);
  }
  for (; i < count; ++i) {
    Color32& d = dst[i];
    d.r = static_cast<uint8_t>((d.r * keep + add[0] + ((d.r * keep + add[0]) >> 8)) >> 8);
    d.g = static_cast<uint8_t>((d.g * keep + add[1] + ((d.g * keep + add[1]) >> 8)) >> 8);
    d.b = static_cast<uint8_t>((d.b * keep + add[2] + ((d.b * keep + add[2]) >> 8)) >> 8);
    d.a = static_cast<uint8_t>((d.a * keep + add[3] + ((d.a * keep + add[3]) >> 8)) >> 8);
  }
}

inline int ToByte(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A grey shader's colour: its luminance, flattened and dimmed so that the
// look reads as out of use beside the colours around it.
inline Color32 Greyed(Color32 c) {
  const int luminance = (77 * c.r + 150 * c.g + 29 * c.b + 128) >> 8;
  const auto v = static_cast<uint8_t>(40 + luminance * 140 / 255);
  return Color32{v, v, v, c.a};
}

// What a material samples: a texture with pixels, or none (the untextured texel).
struct Sampler {
  const Texture2D* texture = nullptr;
  const RenderTexture* target = nullptr;
  Vector2 offset{0.0f, 0.0f};
  Vector2 scale{1.0f, 1.0f};
  Color tint{1.0f, 1.0f, 1.0f, 1.0f};
  Color32 untextured = kDefaultUntexturedTexel;
  bool grey = false;  // greys what it samples (texels is greyed already)

  bool Textured() const { return texture != nullptr || target != nullptr; }

  // The texture's texels, row by row from the bottom, and how it wraps.
  const Color32* texels = nullptr;
  int width = 0, height = 0;
  bool clamp = false;

  static int Wrap(int i, int size, bool clamp) {
    if (static_cast<unsigned>(i) < static_cast<unsigned>(size)) return i;
    if (clamp) return std::clamp(i, 0, size - 1);
    const int m = i % size;
    return m < 0 ? m + size : m;
  }

  Color32 Sample(float u, float v) const {
    u = u * scale.x + offset.x;
    v = v * scale.y + offset.y;
    if (texels != nullptr) {
      const int x = Wrap(static_cast<int>(std::floor(u * static_cast<float>(width))), width, clamp);
      const int y = Wrap(static_cast<int>(std::floor(v * static_cast<float>(height))), height, clamp);
      return texels[static_cast<size_t>(y) * width + x];
    }
    if (texture != nullptr) {
      const int x = static_cast<int>(std::floor(u * static_cast<float>(texture->width())));
      const int y = static_cast<int>(std::floor(v * static_cast<float>(texture->height())));
      const Color32 c = texture->GetPixel32(x, y);
      return grey ? Greyed(c) : c;
    }
    if (target != nullptr) {
      const int w = target->width(), h = target->height();
      const int x = std::clamp(static_cast<int>(std::floor(u * static_cast<float>(w))), 0, w - 1);
      const int y = std::clamp(static_cast<int>(std::floor(v * static_cast<float>(h))), 0, h - 1);
      const Color32 c = target->pixels()[static_cast<size_t>(y) * w + x];
      return grey ? Greyed(c) : c;
    }
    return untextured;
  }

  // Whether every texel it can give is opaque (small textures are looked
  // at; a large one is taken as not).
  bool Opaque() const {
    if (target != nullptr) return false;
    if (texture == nullptr) return untextured.a == 255;
    if (texture->width() * texture->height() > 64) return false;
    for (int y = 0; y < texture->height(); ++y) {
      for (int x = 0; x < texture->width(); ++x) {
        if (texture->GetPixel32(x, y).a != 255) return false;
      }
    }
    return true;
  }
};

Sampler MakeSampler(const Material* material, Color32 untextured) {
  Sampler s;
  s.untextured = untextured;
  if (material == nullptr) return s;
  if (material->HasProperty("_Color")) s.tint = material->color();
  s.grey = material->shader() != nullptr && material->shader()->tone() == Shader::Tone::Grey;
  if (s.grey) {
    s.untextured = Greyed(untextured);
    // The tint by its luminance: white keeps the texel's grey.
    const float f = 0.30f * s.tint.r + 0.59f * s.tint.g + 0.11f * s.tint.b;
    s.tint = Color{f, f, f, s.tint.a};
  }
  const std::shared_ptr<Texture> texture = material->mainTexture();
  if (auto* t2 = dynamic_cast<const Texture2D*>(texture.get()); t2 != nullptr && t2->hasPixels()) {
    s.texture = t2;
  } else if (auto* rt = dynamic_cast<const RenderTexture*>(texture.get()); rt != nullptr && rt->hasPixels()) {
    s.target = rt;
  }
  if (s.Textured()) {
    s.offset = material->mainTextureOffset();
    s.scale = material->mainTextureScale();
  }
  if (s.texture != nullptr && s.texture->width() > 0 && s.texture->height() > 0) {
    auto [at, fresh] = (s.grey ? S().greyTexels : S().texels).try_emplace(s.texture);
    if (fresh) {
      at->second = s.texture->GetPixels32();
      if (s.grey) std::transform(at->second.begin(), at->second.end(), at->second.begin(), Greyed);
    }
    if (at->second.size() == static_cast<size_t>(s.texture->width()) * s.texture->height()) {
      s.texels = at->second.data();
      s.width = s.texture->width();
      s.height = s.texture->height();
      s.clamp = s.texture->wrapMode() == TextureWrapMode::Clamp;
    }
  }
  return s;
}

struct ScreenVertex {
  float x, y;
  float u, v;
  Color color;
  float z = 0.0f;  // depth (-1 near .. 1 far) for the world pass
};

float Edge(const ScreenVertex& a, const ScreenVertex& b, float px, float py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// A pixel centre on an edge belongs to the triangle only when that edge is a
// top or left one, so the two halves of a quad never blend their diagonal
// twice. Edges run counter-clockwise with y up.
bool OwnsEdge(const ScreenVertex& from, const ScreenVertex& to) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  return dy < 0.0f || (dy == 0.0f && dx < 0.0f);
}

bool Inside(float e, bool owns) { return e > 0.0f || (e == 0.0f && owns); }

// What one renderer wrote, for the draw list.
struct Written {
  int x0 = std::numeric_limits<int>::max(), y0 = std::numeric_limits<int>::max();
  int x1 = std::numeric_limits<int>::min(), y1 = std::numeric_limits<int>::min();
  void Empty() { x0 = y0 = x1 = y1 = 0; }
  int pixels = 0;
  void AddSpan(int y, int from, int to) {  // to exclusive
    if (to <= from) return;
    pixels += to - from;
    x0 = std::min(x0, from);
    x1 = std::max(x1, to);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y + 1);
  }
};

// The pixels of row y whose centres lie inside the triangle: an interval
// found from the edges' lines, widened by a pixel and then tested exactly,
// so the spans hold the same pixels a test of every pixel would.
struct Triangle {
  ScreenVertex a, b, c;
  float area = 0.0f;
  bool ownsA = false, ownsB = false, ownsC = false;
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;

  bool Setup(const ScreenVertex& va, const ScreenVertex& vb, const ScreenVertex& vc, const PixelBox& clip) {
    a = va;
    area = Edge(va, vb, vc.x, vc.y);
    if (!(std::fabs(area) >= 1e-6f)) return false;  // also refuses NaN
    const bool flip = area < 0.0f;
    b = flip ? vc : vb;
    c = flip ? vb : vc;
    area = std::fabs(area);
    ownsA = OwnsEdge(b, c);
    ownsB = OwnsEdge(c, a);
    ownsC = OwnsEdge(a, b);
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    if (!(maxX >= static_cast<float>(clip.x0) && minX <= static_cast<float>(clip.x1) &&
          maxY >= static_cast<float>(clip.y0) && minY <= static_cast<float>(clip.y1))) {
      return false;
    }
    x0 = std::max(clip.x0, static_cast<int>(std::floor(minX)));
    x1 = std::min(clip.x1, static_cast<int>(std::ceil(maxX)));
    y0 = std::max(clip.y0, static_cast<int>(std::floor(minY)));
    y1 = std::min(clip.y1, static_cast<int>(std::ceil(maxY)));
    return x0 < x1 && y0 < y1;
  }

  // Narrows [lo, hi) of row py to where the edge from p to q can be inside.
  static void Narrow(const ScreenVertex& p, const ScreenVertex& q, float py, float& lo, float& hi) {
    // E(px) = (q.x - p.x) * (py - p.y) - (q.y - p.y) * (px - p.x)
    const float slope = -(q.y - p.y);
    const float at0 = (q.x - p.x) * (py - p.y);
    if (slope == 0.0f) {
      if (at0 < 0.0f) hi = lo;  // wholly outside (a zero edge is tested exactly)
      return;
    }
    const float cross = p.x - at0 / slope;  // where E is 0
    if (slope > 0.0f) {
      lo = std::max(lo, cross - 1.0f);
    } else {
      hi = std::min(hi, cross + 1.0f);
    }
  }

  // Calls f(x0, x1) with the row's span of covered pixels (x1 exclusive).
  // Calls f(x0, x1) with the row's pixels that may be covered, a span
  // holding every covered one (x1 exclusive); no call when there is none.
  // Along a row each edge's sum only grows or only shrinks, so the covered
  // pixels of the span are one run of it.
  template <class F>
  void Candidates(int y, F&& f) const {
    const float py = static_cast<float>(y) + 0.5f;
    float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
    Narrow(b, c, py, lo, hi);
    Narrow(c, a, py, lo, hi);
    Narrow(a, b, py, lo, hi);
    if (!(hi > lo)) return;
    f(std::max(x0, static_cast<int>(std::floor(lo))), std::min(x1, static_cast<int>(std::ceil(hi))), py);
  }

  template <class F>
  void Row(int y, F&& f) const {
    Candidates(y, [&](int from, int to, float py) { Trimmed(from, to, py, f); });
  }

  template <class F>
  void Trimmed(int from, int to, float py, F& f) const {
    auto in = [&](int x) {
      const float px = static_cast<float>(x) + 0.5f;
      return Inside(Edge(b, c, px, py), ownsA) && Inside(Edge(c, a, px, py), ownsB) &&
             Inside(Edge(a, b, px, py), ownsC);
    };
    while (from < to && !in(from)) ++from;
    while (to > from && !in(to - 1)) --to;
    if (from < to) f(from, to, py);
  }

  void Weights(float px, float py, float& wa, float& wb, float& wc) const {
    wa = Edge(b, c, px, py) / area;
    wb = Edge(c, a, px, py) / area;
    wc = Edge(a, b, px, py) / area;
  }
};

bool SameColor(const Color& x, const Color& y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }

// Hands each covered row span of t to span(rowPixels, from, to, py) and records it as written.
template <class Span>
void EachSpan(const Triangle& t, RasterImage& image, Written& written, Span&& span) {
  for (int y = t.y0; y < t.y1; ++y) {
    t.Row(y, [&](int from, int to, float py) {
      Color32* row = image.pixels.data() + static_cast<size_t>(y) * image.width;
      EachFilled(y, from, to, [&](int a, int b) { span(row, a, b, py); });
      written.AddSpan(y, from, to);
    });
  }
}

// Hands each covered pixel of t to pixel(dst, wa, wb, wc) with its barycentric weights.
template <class Pixel>
void EachPixel(const Triangle& t, RasterImage& image, Written& written, Pixel&& pixel) {
  EachSpan(t, image, written, [&](Color32* row, int from, int to, float py) {
    for (int x = from; x < to; ++x) {
      float wa, wb, wc;
      t.Weights(static_cast<float>(x) + 0.5f, py, wa, wb, wc);
      pixel(row[x], wa, wb, wc);
    }
  });
}

// The interface's triangle: textured or not, blended over what is below.
void FillTriangle(const ScreenVertex& va, const ScreenVertex& vb, const ScreenVertex& vc, const Sampler& sampler,
                  const PixelBox& clip, RasterImage& image, Written& written) {
  Triangle t;
  if (!t.Setup(va, vb, vc, clip)) return;
  const bool flatVertex = SameColor(t.a.color, t.b.color) && SameColor(t.a.color, t.c.color);
  if (flatVertex) {
    // One modulation for the whole triangle, in bytes.
    const Color& vc0 = t.a.color;
    const int mr = ToByte(sampler.tint.r * vc0.r), mg = ToByte(sampler.tint.g * vc0.g);
    const int mb = ToByte(sampler.tint.b * vc0.b), ma = ToByte(sampler.tint.a * vc0.a);
    if (!sampler.Textured()) {
      const Color32 s = sampler.untextured;
      const int r = Div255(s.r * mr), g = Div255(s.g * mg), b = Div255(s.b * mb), a = Div255(s.a * ma);
      if (a <= 0) return;
      EachSpan(t, image, written,
               [&](Color32* row, int from, int to, float) { BlendRun(row + from, to - from, r, g, b, a); });
      return;
    }
    EachPixel(t, image, written, [&](Color32& dst, float wa, float wb, float wc) {
      const Color32 s = sampler.Sample(wa * t.a.u + wb * t.b.u + wc * t.c.u, wa * t.a.v + wb * t.b.v + wc * t.c.v);
      BlendInto(dst, Div255(s.r * mr), Div255(s.g * mg), Div255(s.b * mb), Div255(s.a * ma));
    });
    return;
  }
  EachPixel(t, image, written, [&](Color32& dst, float wa, float wb, float wc) {
    const Color vertex{wa * t.a.color.r + wb * t.b.color.r + wc * t.c.color.r,
                       wa * t.a.color.g + wb * t.b.color.g + wc * t.c.color.g,
                       wa * t.a.color.b + wb * t.b.color.b + wc * t.c.color.b,
                       wa * t.a.color.a + wb * t.b.color.a + wc * t.c.color.a};
    const Color32 s = sampler.Sample(wa * t.a.u + wb * t.b.u + wc * t.c.u, wa * t.a.v + wb * t.b.v + wc * t.c.v);
    BlendInto(dst, ToByte(s.r / 255.0f * sampler.tint.r * vertex.r), ToByte(s.g / 255.0f * sampler.tint.g * vertex.g),
              ToByte(s.b / 255.0f * sampler.tint.b * vertex.b), ToByte(s.a / 255.0f * sampler.tint.a * vertex.a));
  });
}

// The world's triangle: one colour, depth-tested against the buffer. Four
// pixels of a row at a time: each lane does the sums Triangle::Weights and
// the depth do for its pixel, in the same order, so the depths are the same.
void FillDepthTriangle(const ScreenVertex& va, const ScreenVertex& vb, const ScreenVertex& vc, Rgba color,
                       bool writeDepth, const PixelBox& clip, RasterImage& image, std::vector<float>& depth,
                       Written& written) {
  Triangle t;
  if (!t.Setup(va, vb, vc, clip)) return;
  using Floats = float __attribute__((vector_size(16)));
  using Ints = int32_t __attribute__((vector_size(16)));
  const Color32 solid{static_cast<uint8_t>(color.r), static_cast<uint8_t>(color.g), static_cast<uint8_t>(color.b), 255};
  const bool opaque = color.a >= 255;
  // Edge(p, q, px, py) = (q.x - p.x) * (py - p.y) - (q.y - p.y) * (px - p.x)
  const ScreenVertex& A = t.a;
  const ScreenVertex& B = t.b;
  const ScreenVertex& C = t.c;
  const float area = t.area;
  // A pixel's coverage is tested in its lane with the sums Triangle::Row
  // uses (Edge), so the covered pixels are the same.
  const Ints ownsA = t.ownsA ? Ints{-1, -1, -1, -1} : Ints{0, 0, 0, 0};
  const Ints ownsB = t.ownsB ? Ints{-1, -1, -1, -1} : Ints{0, 0, 0, 0};
  const Ints ownsC = t.ownsC ? Ints{-1, -1, -1, -1} : Ints{0, 0, 0, 0};
  uint32_t word;
  std::memcpy(&word, &solid, 4);
  using Words = uint32_t __attribute__((vector_size(16)));
  const Words solidLanes = {word, word, word, word};
  const Settings::Rows* rows = S().filling;
  for (int y = t.y0; y < t.y1; ++y) {
    if (rows != nullptr && rows->start[static_cast<size_t>(y)] == rows->start[static_cast<size_t>(y) + 1]) continue;
    t.Candidates(y, [&](int candidatesFrom, int candidatesTo, float py) {
      Color32* dst = image.pixels.data() + static_cast<size_t>(y) * image.width;
      float* z = depth.data() + static_cast<size_t>(y) * image.width;
      const float rowA = (C.x - B.x) * (py - B.y), rowB = (A.x - C.x) * (py - C.y), rowC = (B.x - A.x) * (py - A.y);
      const float stepA = C.y - B.y, stepB = A.y - C.y, stepC = B.y - A.y;
      int first = candidatesTo, last = candidatesFrom;
      // Each lane's sums depend on its own x alone, so a row cut into the
      // scissor's spans fills the same pixels with the same depths there.
      const auto fill = [&](int from, int to) {
        for (int x = from; x < to; x += 4) {
          const Floats px = Floats{static_cast<float>(x), static_cast<float>(x + 1), static_cast<float>(x + 2),
                                   static_cast<float>(x + 3)} +
                            0.5f;
          const Floats ea = rowA - stepA * (px - B.x);
          const Floats eb = rowB - stepB * (px - C.x);
          const Floats ec = rowC - stepC * (px - A.x);
          const Ints lanes = Ints{x, x + 1, x + 2, x + 3} < to;
          const Ints inside = lanes & ((ea > 0.0f) | ((ea == 0.0f) & ownsA)) & ((eb > 0.0f) | ((eb == 0.0f) & ownsB)) &
                              ((ec > 0.0f) | ((ec == 0.0f) & ownsC));
          if (!(inside[0] | inside[1] | inside[2] | inside[3])) continue;
          const Floats d = (ea / area) * A.z + (eb / area) * B.z + (ec / area) * C.z;
          // The buffer has room for a step past its last row.
          Floats old;
          std::memcpy(&old, z + x, sizeof old);
          const Ints nearer = inside & (d < old);
          if (!(nearer[0] | nearer[1] | nearer[2] | nearer[3])) continue;
          if (writeDepth) {
            const Floats kept = nearer ? d : old;
            std::memcpy(z + x, &kept, sizeof kept);
          }
          const int bits = (nearer[0] & 1) | (nearer[1] & 2) | (nearer[2] & 4) | (nearer[3] & 8);
          first = std::min(first, x + __builtin_ctz(static_cast<unsigned>(bits)));
          last = std::max(last, x + 32 - __builtin_clz(static_cast<unsigned>(bits)));
          if (opaque && x + 4 <= to) {
            Words under;
            std::memcpy(&under, static_cast<const void*>(dst + x), sizeof under);
            const Words over = nearer ? solidLanes : under;
            std::memcpy(static_cast<void*>(dst + x), &over, sizeof over);
            continue;
          }
          for (int k = 0; k < 4; ++k) {
            if (nearer[k] == 0) continue;
            if (opaque) {
              dst[x + k] = solid;
            } else {
              BlendInto(dst[x + k], color.r, color.g, color.b, color.a);
            }
          }
        }
      };
      EachFilled(y, candidatesFrom, candidatesTo, fill);
      written.AddSpan(y, first, last);
    });
  }
}

void OutlineBox(const std::vector<ScreenVertex>& points, const Sampler& sampler, const PixelBox& clip,
                RasterImage& image) {
  if (points.empty()) return;
  float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (const ScreenVertex& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const int left = static_cast<int>(std::lround(minX)), right = static_cast<int>(std::lround(maxX)) - 1;
  const int bottom = static_cast<int>(std::lround(minY)), top = static_cast<int>(std::lround(maxY)) - 1;
  if (right < left || top < bottom) return;
  const Color32 line = S().untexturedOutline;
  const int a = ToByte(line.a / 255.0f * sampler.tint.a);
  auto plot = [&](int x, int y) {
    if (x < clip.x0 || x >= clip.x1 || y < clip.y0 || y >= clip.y1) return;
    BlendInto(image.pixels[static_cast<size_t>(y) * image.width + x], line.r, line.g, line.b, a);
  };
  for (int x = left; x <= right; ++x) {
    plot(x, bottom);
    if (top != bottom) plot(x, top);
  }
  for (int y = bottom + 1; y < top; ++y) {
    plot(left, y);
    if (right != left) plot(right, y);
  }
}

// How one camera's view lands on the image.
struct View {
  const Camera* camera = nullptr;
  Matrix4x4 viewProjection;
  Matrix4x4 worldToCamera;
  Rect viewport;
  PixelBox clip;
  PixelBox image;  // the whole image
};

struct DrawItem {
  MeshRenderer* renderer;
  const Mesh* mesh;
  const View* view;
  int group;
  int handed;  // 1 for a scope camera's renderer drawn in this pass
  int queue;
  int order;
  float distance;
  PixelBox clip;  // the view's, cut by the clips above the renderer
};

void Record(const DrawItem& item, const Written& w, bool world, bool cover, bool cut) {
  // A world renderer hidden behind others is listed too (with no pixels):
  // it was drawn, and lost to the depth test.
  if (!S().recording || (w.pixels == 0 && !world)) return;
  RasterDrawn d;
  d.renderer = item.renderer;
  d.camera = const_cast<Camera*>(item.view->camera);
  d.group = item.group;
  d.layer = item.renderer->gameObject()->layer();
  d.world = world;
  d.cover = cover;
  d.x0 = w.x0;
  d.y0 = w.y0;
  d.x1 = w.x1;
  d.y1 = w.y1;
  d.pixels = w.pixels;
  d.cut = cut;
  S().drawList.push_back(d);
}

std::vector<ScreenVertex> ProjectOrthographic(const DrawItem& item) {
  const Mesh& mesh = *item.mesh;
  const Matrix4x4 mvp = item.view->viewProjection * item.renderer->transform()->localToWorldMatrix();
  const Rect& viewport = item.view->viewport;
  const std::vector<Vector3>& vertices = mesh.vertices();
  const std::vector<Vector2>& uv = mesh.uv();
  const std::vector<Color>& colors = mesh.colors();
  const bool hasUv = uv.size() == vertices.size();
  const bool hasColors = colors.size() == vertices.size();
  std::vector<ScreenVertex> projected(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vector3 ndc = mvp.MultiplyPoint(vertices[i]);
    projected[i] = {viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.width,
                    viewport.y + (ndc.y * 0.5f + 0.5f) * viewport.height,
                    hasUv ? uv[i].x : 0.0f,
                    hasUv ? uv[i].y : 0.0f,
                    hasColors ? colors[i] : Color{1.0f, 1.0f, 1.0f, 1.0f}};
  }
  return projected;
}

// Four corners standing as an axis-aligned rectangle on the image.
bool AxisAligned(const std::vector<ScreenVertex>& p) {
  if (p.size() != 4) return false;
  for (const ScreenVertex& v : p) {
    int sameX = 0, sameY = 0;
    for (const ScreenVertex& w : p) {
      sameX += std::fabs(w.x - v.x) < 0.01f ? 1 : 0;
      sameY += std::fabs(w.y - v.y) < 0.01f ? 1 : 0;
    }
    if (sameX != 2 || sameY != 2) return false;
  }
  return true;
}

// A quad standing as an axis-aligned rectangle of one vertex colour, its
// two triangles covering it: filled row by row without edge tests. Its
// pixels are those its triangles would cover (centres on the left and top
// edges in, on the right and bottom ones out), its texture coordinates the
// same plane through its corners.
bool FillRect(const std::vector<ScreenVertex>& p, const std::vector<int32_t>& triangles, const Sampler& sampler,
              const PixelBox& clip, RasterImage& image, Written& written) {
  if (p.size() != 4 || triangles.size() != 6 || !AxisAligned(p)) return false;
  for (const ScreenVertex& v : p) {
    if (!SameColor(v.color, p[0].color)) return false;
  }
  float minX = p[0].x, maxX = minX, minY = p[0].y, maxY = minY;
  for (const ScreenVertex& v : p) {
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
  }
  // The two triangles must cover the rectangle once: their areas add up to it.
  float covered = 0.0f;
  for (size_t t = 0; t < 6; t += 3) {
    const auto a = static_cast<size_t>(triangles[t]), b = static_cast<size_t>(triangles[t + 1]),
               c = static_cast<size_t>(triangles[t + 2]);
    if (a >= 4 || b >= 4 || c >= 4) return false;
    covered += std::fabs(Edge(p[a], p[b], p[c].x, p[c].y)) * 0.5f;
  }
  const float area = (maxX - minX) * (maxY - minY);
  if (!(area > 0.0f) || std::fabs(covered - area) > area * 1e-3f) return false;
  const int x0 = std::max(clip.x0, static_cast<int>(std::ceil(minX - 0.5f)));
  const int x1 = std::min(clip.x1, static_cast<int>(std::ceil(maxX - 0.5f)));
  const int y0 = std::max(clip.y0, static_cast<int>(std::floor(minY - 0.5f)) + 1);
  const int y1 = std::min(clip.y1, static_cast<int>(std::floor(maxY - 0.5f)) + 1);
  if (x0 >= x1 || y0 >= y1) return true;
  const Color& vc0 = p[0].color;
  const int mr = ToByte(sampler.tint.r * vc0.r), mg = ToByte(sampler.tint.g * vc0.g);
  const int mb = ToByte(sampler.tint.b * vc0.b), ma = ToByte(sampler.tint.a * vc0.a);
  // A texture of one texel samples as one colour.
  const bool single = sampler.texels != nullptr && sampler.width == 1 && sampler.height == 1;
  if (!sampler.Textured() || single) {
    const Color32 t = single ? sampler.texels[0] : sampler.untextured;
    const int r = Div255(t.r * mr), g = Div255(t.g * mg), b = Div255(t.b * mb), a = Div255(t.a * ma);
    if (a <= 0) return true;
    const Color32 solid{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
    for (int y = y0; y < y1; ++y) {
      Color32* dst = image.pixels.data() + static_cast<size_t>(y) * image.width;
      EachFilled(y, x0, x1, [&](int from, int to) {
        if (a >= 255) {
          FillRun(dst + from, to - from, solid);
        } else {
          BlendRun(dst + from, to - from, r, g, b, a);
        }
      });
      written.AddSpan(y, x0, x1);
    }
    return true;
  }
  // u and v as planes over the screen, from the first three corners.
  const ScreenVertex &a = p[0], &b = p[1], &c = p[2];
  const float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (std::fabs(det) < 1e-9f) return false;
  const float dudx = ((b.u - a.u) * (c.y - a.y) - (c.u - a.u) * (b.y - a.y)) / det;
  const float dudy = ((c.u - a.u) * (b.x - a.x) - (b.u - a.u) * (c.x - a.x)) / det;
  const float dvdx = ((b.v - a.v) * (c.y - a.y) - (c.v - a.v) * (b.y - a.y)) / det;
  const float dvdy = ((c.v - a.v) * (b.x - a.x) - (b.v - a.v) * (c.x - a.x)) / det;
  for (int y = y0; y < y1; ++y) {
    Color32* dst = image.pixels.data() + static_cast<size_t>(y) * image.width;
    const float py = static_cast<float>(y) + 0.5f;
    EachFilled(y, x0, x1, [&](int from, int to) {
      for (int x = from; x < to; ++x) {
        const float px = static_cast<float>(x) + 0.5f;
        const float u = a.u + dudx * (px - a.x) + dudy * (py - a.y);
        const float v = a.v + dvdx * (px - a.x) + dvdy * (py - a.y);
        const Color32 t = sampler.Sample(u, v);
        BlendInto(dst[x], Div255(t.r * mr), Div255(t.g * mg), Div255(t.b * mb), Div255(t.a * ma));
      }
    });
    written.AddSpan(y, x0, x1);
  }
  return true;
}

// The fill level of a plain quad (untextured, untinted, axis-aligned): the
// panel's colour when no plain quad of its group drawn before holds it, the
// inset's inside one. What smaller its group drew before without holding it
// (its own children, a button across its edge, a text) stands on it: the
// fill leaves their boxes out, as if it had been drawn first. None (drawn
// as before, faint) when it lies across a larger one (a highlight).
bool FillLevel(const DrawItem& item, const std::vector<ScreenVertex>& projected, const Material* material,
               Color32& fill, PixelBox& box, std::vector<PixelBox>& above) {
  if (S().levelPanel.a != 255 || projected.size() != 4) return false;
  if (material == nullptr || material->mainTexture() != nullptr) return false;
  const Color tint = material->color();
  if (tint.r < 0.999f || tint.g < 0.999f || tint.b < 0.999f || tint.a < 0.999f) return false;
  float minX = projected[0].x, maxX = minX, minY = projected[0].y, maxY = minY;
  for (const ScreenVertex& v : projected) {
    if (v.color.r < 0.999f || v.color.g < 0.999f || v.color.b < 0.999f || v.color.a < 0.999f) return false;
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
  }
  const int x0 = static_cast<int>(std::ceil(minX - 0.5f)), x1 = static_cast<int>(std::ceil(maxX - 0.5f));
  const int y0 = static_cast<int>(std::floor(minY - 0.5f)) + 1, y1 = static_cast<int>(std::floor(maxY - 0.5f)) + 1;
  box = PixelBox{x0, y0, x1, y1};
  above.clear();
  int depth = 0;
  for (const Settings::Flat& f : S().flats) {
    if (f.group != item.group || std::min(x1, f.x1) <= std::max(x0, f.x0) || std::min(y1, f.y1) <= std::max(y0, f.y0)) {
      continue;
    }
    // A faint look drawn before it (a frame with no picture) it covers.
    if (f.faint) continue;
    if (x0 < f.x0 || y0 < f.y0 || x1 > f.x1 || y1 > f.y1) {
      // A larger one it lies across: a highlight over it, drawn as before.
      if (static_cast<int64_t>(f.x1 - f.x0) * (f.y1 - f.y0) >= static_cast<int64_t>(x1 - x0) * (y1 - y0)) return false;
      above.push_back({std::max(x0, f.x0), std::max(y0, f.y0), std::min(x1, f.x1), std::min(y1, f.y1)});
    } else if (f.level) {
      ++depth;
    }
  }
  fill = depth == 0 ? S().levelPanel : S().levelInset;
  return true;
}

// The parts of a box the boxes above it leave uncovered, as rectangles
// (bands between their top and bottom edges, gaps between them in a band).
void Uncovered(const PixelBox& box, const std::vector<PixelBox>& above, std::vector<PixelBox>& out) {
  out.clear();
  std::vector<int> edges{box.y0, box.y1};
  for (const PixelBox& a : above) edges.insert(edges.end(), {a.y0, a.y1});
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<std::pair<int, int>> spans;
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    const int ya = edges[i], yb = edges[i + 1];
    if (ya < box.y0 || yb > box.y1) continue;
    spans.clear();
    for (const PixelBox& a : above) {
      if (a.y0 <= ya && a.y1 >= yb) spans.emplace_back(a.x0, a.x1);
    }
    std::sort(spans.begin(), spans.end());
    int x = box.x0;
    for (const auto& [from, to] : spans) {
      if (from > x) out.push_back({x, ya, from, yb});
      x = std::max(x, to);
    }
    if (x < box.x1) out.push_back({x, ya, box.x1, yb});
  }
}

void DrawRenderer(const DrawItem& item, RasterImage& image) {
  const Mesh& mesh = *item.mesh;
  const std::vector<ScreenVertex> projected = ProjectOrthographic(item);
  const std::vector<std::shared_ptr<Material>>& materials = item.renderer->sharedMaterials();
  Written written;
  bool cover = mesh.subMeshCount() == 1 && AxisAligned(projected);
  Color32 fill;
  PixelBox box;
  thread_local std::vector<PixelBox> above, pieces;
  bool faint = false;
  const bool level = cover && !materials.empty() && FillLevel(item, projected, materials.front().get(), fill, box, above);
  for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
    const Material* material = nullptr;
    if (!materials.empty()) material = materials[std::min<size_t>(sub, materials.size() - 1)].get();
    const Sampler sampler = MakeSampler(material, level ? fill : S().untexturedTexel);
    const std::vector<int32_t> triangles = mesh.GetTriangles(sub);
    bool drawn = false;
    if (level && !above.empty()) {
      Uncovered(box, above, pieces);
      const PixelBox& clip = item.clip;
      drawn = true;
      for (const PixelBox& piece : pieces) {
        const PixelBox part{std::max(piece.x0, clip.x0), std::max(piece.y0, clip.y0), std::min(piece.x1, clip.x1),
                            std::min(piece.y1, clip.y1)};
        if (!part.Empty()) drawn = FillRect(projected, triangles, sampler, part, image, written) && drawn;
      }
    } else {
      drawn = FillRect(projected, triangles, sampler, item.clip, image, written);
    }
    for (size_t t = 0; !drawn && t + 2 < triangles.size(); t += 3) {
      const auto ia = static_cast<size_t>(triangles[t]), ib = static_cast<size_t>(triangles[t + 1]),
                 ic = static_cast<size_t>(triangles[t + 2]);
      if (ia >= projected.size() || ib >= projected.size() || ic >= projected.size()) continue;
      FillTriangle(projected[ia], projected[ib], projected[ic], sampler, item.clip, image, written);
    }
    drawn = drawn || triangles.size() >= 3;
    faint = faint || (drawn && !level && !sampler.Textured());
    if (drawn && !level && !sampler.Textured() && S().untexturedOutline.a > 0 && projected.size() == 4) {
      OutlineBox(projected, sampler, item.clip, image);
    }
    if (cover) {
      bool opaque = sampler.tint.a >= 1.0f && sampler.Opaque();
      for (const ScreenVertex& v : projected) opaque = opaque && v.color.a >= 1.0f && SameColor(v.color, projected[0].color);
      cover = opaque && (!sampler.Textured() || (sampler.texture != nullptr && sampler.texture->width() == 1 &&
                                                 sampler.texture->height() == 1));
    }
  }
  bool cut = false;
  const PixelBox& clip = item.view->image;
  for (const ScreenVertex& v : projected) {
    cut = cut || v.x < static_cast<float>(clip.x0) - 0.5f || v.x > static_cast<float>(clip.x1) + 0.5f ||
          v.y < static_cast<float>(clip.y0) - 0.5f || v.y > static_cast<float>(clip.y1) + 0.5f;
  }
  if (written.pixels > 0) {
    S().flats.push_back({item.group, written.x0, written.y0, written.x1, written.y1, level, faint});
  }
  Record(item, written, false, cover, cut);
}

// The world's renderer: every triangle projected with its depth, shaded by
// the angle of its face to one light. Projected once, drawn in both passes.
struct WorldShape {
  struct Face {
    int a, b, c;
    Rgba color;
    bool translucent;
  };
  std::vector<ScreenVertex> projected;
  std::vector<Face> faces;
};

void ShapeWorldRenderer(const DrawItem& item, WorldShape& shape) {
  const Mesh& mesh = *item.mesh;
  const Matrix4x4 model = item.renderer->transform()->localToWorldMatrix();
  const Matrix4x4 mvp = item.view->viewProjection * model;
  const Rect& viewport = item.view->viewport;
  const std::vector<Vector3>& vertices = mesh.vertices();
  const std::vector<Color>& colors = mesh.colors();
  const bool hasColors = colors.size() == vertices.size();
  std::vector<ScreenVertex>& projected = shape.projected;
  projected.resize(vertices.size());
  std::vector<Vector3> world(vertices.size());
  std::vector<bool> inFront(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vector3& v = vertices[i];
    const float cx = mvp.m00 * v.x + mvp.m01 * v.y + mvp.m02 * v.z + mvp.m03;
    const float cy = mvp.m10 * v.x + mvp.m11 * v.y + mvp.m12 * v.z + mvp.m13;
    const float cz = mvp.m20 * v.x + mvp.m21 * v.y + mvp.m22 * v.z + mvp.m23;
    const float cw = mvp.m30 * v.x + mvp.m31 * v.y + mvp.m32 * v.z + mvp.m33;
    inFront[i] = cw > 1e-5f && cz >= -cw;
    const float iw = inFront[i] ? 1.0f / cw : 0.0f;
    projected[i] = {viewport.x + (cx * iw * 0.5f + 0.5f) * viewport.width,
                    viewport.y + (cy * iw * 0.5f + 0.5f) * viewport.height,
                    0.0f,
                    0.0f,
                    hasColors ? colors[i] : Color{1.0f, 1.0f, 1.0f, 1.0f},
                    cz * iw};
    world[i] = model.MultiplyPoint3x4(v);
  }
  // From above, a little to the left and in front.
  const Vector3 light = Vector3{-0.35f, 0.85f, -0.4f}.normalized();
  const std::vector<std::shared_ptr<Material>>& materials = item.renderer->sharedMaterials();
  for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
    const Material* material = nullptr;
    if (!materials.empty()) material = materials[std::min<size_t>(sub, materials.size() - 1)].get();
    const Sampler sampler = MakeSampler(material, kWorldUntexturedTexel);
    const Color32 texel = sampler.Textured() ? sampler.Sample(0.5f, 0.5f) : sampler.untextured;
    const std::vector<int32_t> triangles = mesh.GetTriangles(sub);
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
      const auto ia = static_cast<size_t>(triangles[t]), ib = static_cast<size_t>(triangles[t + 1]),
                 ic = static_cast<size_t>(triangles[t + 2]);
      if (ia >= projected.size() || ib >= projected.size() || ic >= projected.size()) continue;
      if (!inFront[ia] || !inFront[ib] || !inFront[ic]) continue;
      const Vector3 n = Vector3::Cross(world[ib] - world[ia], world[ic] - world[ia]);
      const float length = n.magnitude();
      const float facing = length > 0.0f ? std::fabs(Vector3::Dot(n, light)) / length : 1.0f;
      const float shade = 0.55f + 0.45f * facing;
      const Color& vc = projected[ia].color;
      const float alpha = texel.a / 255.0f * sampler.tint.a * vc.a;
      const Rgba color{ToByte(texel.r / 255.0f * sampler.tint.r * vc.r * shade),
                       ToByte(texel.g / 255.0f * sampler.tint.g * vc.g * shade),
                       ToByte(texel.b / 255.0f * sampler.tint.b * vc.b * shade), ToByte(alpha)};
      shape.faces.push_back({static_cast<int>(ia), static_cast<int>(ib), static_cast<int>(ic), color, alpha < 1.0f});
    }
  }
}

Written DrawWorldRenderer(const DrawItem& item, const WorldShape& shape, bool translucentPass, RasterImage& image,
                          std::vector<float>& depth) {
  Written written;
  for (const WorldShape::Face& f : shape.faces) {
    if (f.translucent != translucentPass) continue;
    FillDepthTriangle(shape.projected[static_cast<size_t>(f.a)], shape.projected[static_cast<size_t>(f.b)],
                      shape.projected[static_cast<size_t>(f.c)], f.color, !translucentPass, item.view->clip, image,
                      depth, written);
  }
  if (written.pixels == 0) written.Empty();
  Record(item, written, true, false, false);
  return written;
}

bool Under(const Transform* t, const Transform* subtree) { return t == subtree || t->IsChildOf(subtree); }

// The scope's subtree of this camera, or null.
const Transform* OwnScope(const Camera& camera) {
  for (const Scope& scope : S().scopes) {
    if (scope.camera.Get() == &camera) return scope.subtree.Get();
  }
  return nullptr;
}

// The scope holding the transform, other than the camera's own.
const Scope* OtherScope(const Camera& camera, const Transform* t) {
  for (const Scope& scope : S().scopes) {
    if (scope.camera.Get() != &camera && scope.camera && scope.subtree && Under(t, scope.subtree.Get())) return &scope;
  }
  return nullptr;
}

bool IsLayerOwner(const Camera& camera) {
  for (const Ref<Camera>& owner : S().layerOwners) {
    if (owner.Get() == &camera) return true;
  }
  return false;
}

int GroupOf(const Transform* t) {
  if (S().groups.empty()) return SoftwareRaster::kNoGroup;
  for (const Transform* at = t; at != nullptr; at = at->parent()) {
    for (const Group& g : S().groups) {
      if (g.root.Get() == at) return g.order;
    }
  }
  return SoftwareRaster::kNoGroup;
}

// Whether the camera draws that group: every group without a range.
bool DrawsGroup(const Camera& camera, int group) {
  for (const GroupRange& r : S().ranges) {
    if (r.camera.Get() == &camera) return group >= r.from && group < r.below;
  }
  return true;
}

void Prune() {
  std::erase_if(S().scopes, [](const Scope& s) { return !s.camera || !s.subtree; });
  std::erase_if(S().ranges, [](const GroupRange& r) { return !r.camera; });
  std::erase_if(S().groups, [](const Group& g) { return !g.root; });
  std::erase_if(S().clips, [](const Clip& c) { return !c.subtree || !c.frame; });
  std::erase_if(S().layerOwners, [](const Ref<Camera>& c) { return !c; });
}

View MakeView(const Camera& camera, const RasterImage& image) {
  View view;
  view.camera = &camera;
  // The camera's rect on the image: pixelRect() is in its own target's
  // pixels, which the image stands for, so scale from that size.
  const Rect normalized = camera.rect();
  const float x0 = std::clamp(normalized.xMin(), 0.0f, 1.0f), x1 = std::clamp(normalized.xMax(), 0.0f, 1.0f);
  const float y0 = std::clamp(normalized.yMin(), 0.0f, 1.0f), y1 = std::clamp(normalized.yMax(), 0.0f, 1.0f);
  const auto w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  view.viewport = Rect{x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
  view.clip = ViewportBox(view.viewport, image);
  view.image = PixelBox{0, 0, image.width, image.height};
  view.worldToCamera = camera.worldToCameraMatrix();
  view.viewProjection = camera.projectionMatrix() * view.worldToCamera;
  return view;
}

// The view's pixels cut to every clip over the transform: a rectangle of a
// frame's plane as it stands on the image, by pixel centres as FillRect
// fills.
PixelBox ClipOf(const View& view, const Transform* t) {
  PixelBox box = view.clip;
  for (const Clip& c : S().clips) {
    if (!c.subtree || !c.frame || !Under(t, c.subtree.Get())) continue;
    const Matrix4x4 mvp = view.viewProjection * c.frame->localToWorldMatrix();
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minY = minX, maxY = maxX;
    for (const Vector3 corner : {Vector3{c.rect.xMin(), c.rect.yMin(), 0.0f}, Vector3{c.rect.xMax(), c.rect.yMin(), 0.0f},
                                 Vector3{c.rect.xMin(), c.rect.yMax(), 0.0f}, Vector3{c.rect.xMax(), c.rect.yMax(), 0.0f}}) {
      const Vector3 ndc = mvp.MultiplyPoint(corner);
      const float x = view.viewport.x + (ndc.x * 0.5f + 0.5f) * view.viewport.width;
      const float y = view.viewport.y + (ndc.y * 0.5f + 0.5f) * view.viewport.height;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // Refuses NaN too: nothing of the subtree shows.
    if (!(minX <= maxX && minY <= maxY)) return PixelBox{box.x0, box.y0, box.x0, box.y0};
    const auto edge = [](float v) {
      return static_cast<int>(std::clamp(std::ceil(v - 0.5f), -1.0e9f, 1.0e9f));
    };
    box.x0 = std::max(box.x0, edge(minX));
    box.x1 = std::min(box.x1, edge(maxX));
    box.y0 = std::max(box.y0, edge(minY));
    box.y1 = std::min(box.y1, edge(maxY));
  }
  if (box.Empty()) box = PixelBox{box.x0, box.y0, box.x0, box.y0};
  return box;
}

// The renderers the camera draws; with `merged`, also those of the scope
// cameras the screen drawing hands to it, in their own views.
std::vector<DrawItem> Visible(const View& view, const std::vector<View>* merged) {
  const Camera& camera = *view.camera;
  const Transform* own = OwnScope(camera);
  const bool owner = own != nullptr || IsLayerOwner(camera);
  std::vector<DrawItem> items;
  const Matrix4x4 worldToCamera = camera.worldToCameraMatrix();
  int order = 0;
  for (MeshRenderer* renderer : S().renderers) {
    ++order;
    if (!renderer->isVisible()) continue;
    const int layerBit = 1 << (renderer->gameObject()->layer() & 31);
    const Transform* t = renderer->transform();
    const View* in = &view;
    if (own != nullptr) {
      if (!Under(t, own)) continue;
    } else if (const Scope* scope = OtherScope(camera, t)) {
      in = nullptr;
      if (merged != nullptr) {
        for (const View& m : *merged) {
          if (m.camera == scope->camera.Get()) in = &m;
        }
      }
      if (in == nullptr) continue;
    }
    if ((in->camera->cullingMask() & layerBit) == 0) continue;
    if (!owner && in == &view && (S().reservedLayers & layerBit) != 0) continue;
    const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->sharedMesh() || filter->sharedMesh()->vertexCount() == 0) continue;
    const int group = GroupOf(t);
    if (!S().ranges.empty() && !DrawsGroup(camera, group)) continue;
    const std::shared_ptr<Material> first = renderer->sharedMaterial();
    const int queue = first ? first->renderQueue() : 0;
    // Camera space looks down -z: the distance in front is -z. A scope
    // camera's renderers are far or near by its own view, and stand over
    // the rest of their group (a list over its window's panel).
    const Matrix4x4& toCamera = in == &view ? worldToCamera : in->worldToCamera;
    const float distance = -toCamera.MultiplyPoint3x4(t->position()).z;
    items.push_back({renderer, filter->sharedMesh().get(), in, group, in == &view ? 0 : 1, queue,
                     renderer->sortingOrder(), distance, ClipOf(*in, t)});
  }
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.handed != b.handed) return a.handed < b.handed;
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.order != b.order) return a.order < b.order;
    return a.distance > b.distance;
  });
  return items;
}

void Clear(const Camera& camera, const PixelBox& clip, RasterImage& image) {
  if (camera.clearFlags() != CameraClearFlags::SolidColor && camera.clearFlags() != CameraClearFlags::Skybox) return;
  Color background = camera.backgroundColor();
  background.a = 1.0f;
  const Color32 fill = background;
  for (int y = clip.y0; y < clip.y1; ++y) {
    Color32* row = image.pixels.data() + static_cast<ptrdiff_t>(y) * image.width;
    EachFilled(y, clip.x0, clip.x1, [&](int from, int to) { FillRun(row + from, to - from, fill); });
  }
}

template <class T>
void AppendBytes(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// What a world pass draws from: the rect and what lay in it (its clear
// colour when the camera cleared it), then each renderer's faces as
// projected and shaded, in the order they are drawn.
void WorldKey(const View& view, bool cleared, const RasterImage& image, const std::vector<WorldShape>& shapes,
              const std::vector<size_t>& farToNear, std::string& key) {
  key.clear();
  AppendBytes(key, image.width);
  AppendBytes(key, view.clip);
  AppendBytes(key, cleared);
  if (cleared) {
    AppendBytes(key, image.At(view.clip.x0, view.clip.y0));
  } else {
    for (int y = view.clip.y0; y < view.clip.y1; ++y) {
      const Color32* row = image.pixels.data() + static_cast<ptrdiff_t>(y) * image.width + view.clip.x0;
      key.append(reinterpret_cast<const char*>(row), sizeof(Color32) * static_cast<size_t>(view.clip.x1 - view.clip.x0));
    }
  }
  for (const WorldShape& shape : shapes) {
    AppendBytes(key, shape.faces.size());
    for (const WorldShape::Face& f : shape.faces) {
      for (const int corner : {f.a, f.b, f.c}) {
        const ScreenVertex& v = shape.projected[static_cast<size_t>(corner)];
        AppendBytes(key, v.x);
        AppendBytes(key, v.y);
        AppendBytes(key, v.z);
      }
      AppendBytes(key, f.color);
      AppendBytes(key, f.translucent);
    }
  }
  for (const size_t i : farToNear) AppendBytes(key, i);
}

void CopyRect(const PixelBox& box, const RasterImage& from, std::vector<Color32>& to) {
  to.clear();
  for (int y = box.y0; y < box.y1; ++y) {
    const Color32* row = from.pixels.data() + static_cast<ptrdiff_t>(y) * from.width;
    to.insert(to.end(), row + box.x0, row + box.x1);
  }
}

void DrawWorld(const View& view, bool cleared, RasterImage& image) {
  if (!S().worldPass) return;
  std::vector<DrawItem> items = Visible(view, nullptr);
  if (items.empty()) return;
  std::vector<WorldShape> shapes(items.size());
  for (size_t i = 0; i < items.size(); ++i) ShapeWorldRenderer(items[i], shapes[i]);
  std::vector<size_t> farToNear(items.size());
  for (size_t i = 0; i < items.size(); ++i) farToNear[i] = i;
  std::stable_sort(farToNear.begin(), farToNear.end(),
                   [&](size_t a, size_t b) { return items[a].distance > items[b].distance; });
  thread_local std::string key;
  WorldKey(view, cleared, image, shapes, farToNear, key);
  Settings& s = S();
  if (s.filling != nullptr) {
    for (const size_t start : s.filling->start) AppendBytes(key, start);
    for (const auto& span : s.filling->spans) AppendBytes(key, span);
  }
  const size_t records = 2 * items.size();
  if (key == s.worldKey && s.worldWritten.size() == 5 * records) {
    const int width = view.clip.x1 - view.clip.x0;
    for (int y = view.clip.y0; y < view.clip.y1; ++y) {
      std::copy_n(s.worldPixels.begin() + static_cast<ptrdiff_t>(y - view.clip.y0) * width, width,
                  image.pixels.begin() + static_cast<ptrdiff_t>(y) * image.width + view.clip.x0);
    }
    for (size_t r = 0; r < records; ++r) {
      const int* w = s.worldWritten.data() + 5 * r;
      Written written;
      written.x0 = w[0];
      written.y0 = w[1];
      written.x1 = w[2];
      written.y1 = w[3];
      written.pixels = w[4];
      Record(items[r < items.size() ? r : farToNear[r - items.size()]], written, true, false, false);
    }
    return;
  }
  // Triangles are cut to the camera's rect: only its depths are read.
  std::vector<float>& depth = s.depth;
  depth.resize(image.pixels.size() + 4);
  for (int y = view.clip.y0; y < view.clip.y1; ++y) {
    FillRun(depth.data() + static_cast<ptrdiff_t>(y) * image.width + view.clip.x0, view.clip.x1 - view.clip.x0,
            std::numeric_limits<float>::infinity());
  }
  std::vector<int> written;
  written.reserve(5 * records);
  const auto keep = [&written](const Written& w) { written.insert(written.end(), {w.x0, w.y0, w.x1, w.y1, w.pixels}); };
  for (size_t i = 0; i < items.size(); ++i) keep(DrawWorldRenderer(items[i], shapes[i], false, image, depth));
  for (size_t i : farToNear) keep(DrawWorldRenderer(items[i], shapes[i], true, image, depth));
  s.worldKey.swap(key);
  s.worldWritten = std::move(written);
  CopyRect(view.clip, image, s.worldPixels);
}

// The scissor's spans of each row of an image `width` x `height`.
void ScissorRows(int width, int height, Settings::Rows& rows) {
  rows.start.assign(static_cast<size_t>(std::max(0, height)) + 1, 0);
  rows.spans.clear();
  int box[4] = {0, 0, 0, 0};
  std::vector<std::pair<int, int>> row;
  for (int y = 0; y < height; ++y) {
    const size_t first = rows.spans.size();
    rows.start[static_cast<size_t>(y)] = first;
    row.clear();
    for (const std::array<int, 4>& b : S().scissor) {
      const int from = std::max(b[0], 0), to = std::min(b[2], width);
      if (y >= b[1] && y < b[3] && from < to) row.emplace_back(from, to);
    }
    std::sort(row.begin(), row.end());
    for (const auto& [from, to] : row) {
      if (rows.spans.size() > first && from <= rows.spans.back().second) {
        rows.spans.back().second = std::max(rows.spans.back().second, to);
      } else {
        rows.spans.emplace_back(from, to);
      }
    }
    for (size_t k = first; k < rows.spans.size(); ++k) {
      const bool none = box[2] <= box[0];
      box[0] = none ? rows.spans[k].first : std::min(box[0], rows.spans[k].first);
      box[1] = none ? y : box[1];
      box[2] = std::max(box[2], rows.spans[k].second);
      box[3] = y + 1;
    }
  }
  rows.start[static_cast<size_t>(std::max(0, height))] = rows.spans.size();
  std::copy(box, box + 4, rows.box);
}

void DrawView(const View& view, const std::vector<View>* merged, RasterImage& image) {
  if (view.clip.Empty()) return;
  Clear(*view.camera, view.clip, image);
  if (!view.camera->orthographic()) {
    const CameraClearFlags flags = view.camera->clearFlags();
    const bool cleared = flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox;
    const Settings::Rows* rows = S().filling;
    if (rows == nullptr) {
      DrawWorld(view, cleared, image);
      return;
    }
    // The world's faces and depths within the scissor's box only (its spans
    // are part of the kept pass's key).
    View world = view;
    world.clip = PixelBox{std::max(view.clip.x0, rows->box[0]), std::max(view.clip.y0, rows->box[1]),
                          std::min(view.clip.x1, rows->box[2]), std::min(view.clip.y1, rows->box[3])};
    if (world.clip.Empty()) world.clip = PixelBox{view.clip.x0, view.clip.y0, view.clip.x0, view.clip.y0};
    DrawWorld(world, cleared, image);
    return;
  }
  for (const DrawItem& item : Visible(view, merged)) DrawRenderer(item, image);
}

// What the camera's effects drew to the screen, over what is below: their
// pixels come from drawings over transparent black, so their colours are
// already weighted by their alpha.
void DrawEffectImage(const View& view, const ScreenImage& effect, RasterImage& image) {
  if (view.clip.Empty() || effect.width < 1 || effect.height < 1) return;
  const float x0 = view.viewport.x, y0 = view.viewport.y;
  const float sx = static_cast<float>(effect.width) / std::max(1.0f, view.viewport.width);
  const float sy = static_cast<float>(effect.height) / std::max(1.0f, view.viewport.height);
  for (int y = view.clip.y0; y < view.clip.y1; ++y) {
    const int ey = std::clamp(static_cast<int>((static_cast<float>(y) + 0.5f - y0) * sy), 0, effect.height - 1);
    Color32* row = image.pixels.data() + static_cast<ptrdiff_t>(y) * image.width;
    const Color32* from = effect.pixels.data() + static_cast<ptrdiff_t>(ey) * effect.width;
    for (int x = view.clip.x0; x < view.clip.x1; ++x) {
      const Color32 e = from[std::clamp(static_cast<int>((static_cast<float>(x) + 0.5f - x0) * sx), 0, effect.width - 1)];
      if (e.a == 0 && e.r == 0 && e.g == 0 && e.b == 0) continue;
      Color32& d = row[x];
      const int keep = 255 - e.a;
      d.r = static_cast<uint8_t>(std::min(255, e.r + Div255(d.r * keep)));
      d.g = static_cast<uint8_t>(std::min(255, e.g + Div255(d.g * keep)));
      d.b = static_cast<uint8_t>(std::min(255, e.b + Div255(d.b * keep)));
      d.a = static_cast<uint8_t>(std::min(255, e.a + Div255(d.a * keep)));
    }
  }
}

}  // namespace

void SoftwareRaster::DrawCamera(const Camera& camera, RasterImage& image) {
  if (image.width < 1 || image.height < 1) return;
  Prune();
  S().texels.clear();
  S().greyTexels.clear();
  S().flats.clear();
  S().renderers = GameObject::FindObjectsOfType<MeshRenderer>();
  DrawView(MakeView(camera, image), nullptr, image);
  S().renderers.clear();
}

RasterImage SoftwareRaster::DrawScreen() {
  RasterImage image;
  DrawScreen(image);
  return image;
}

void SoftwareRaster::DrawScreen(RasterImage& image) {
  image.width = std::max(0, Screen::width());
  image.height = std::max(0, Screen::height());
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  if (S().scissored) {
    ScissorRows(image.width, image.height, S().scissorRows);
    S().filling = &S().scissorRows;
  }
  for (int y = 0; y < image.height; ++y) {
    Color32* row = image.pixels.data() + static_cast<size_t>(y) * image.width;
    EachFilled(y, 0, image.width, [&](int from, int to) { FillRun(row + from, to - from, Color32{0, 0, 0, 255}); });
  }
  Prune();
  S().texels.clear();
  S().greyTexels.clear();
  S().flats.clear();
  S().drawList.clear();
  S().renderers = GameObject::FindObjectsOfType<MeshRenderer>();
  S().recording = true;
  std::vector<Camera*> cameras;
  for (Camera* camera : Camera::allCameras()) {
    if (camera->targetTexture() == nullptr) cameras.push_back(camera);
  }
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  if (image.width > 0 && image.height > 0) {
    // The scope cameras on the screen: their renderers are drawn by the
    // first orthographic camera that would see them.
    std::vector<View> scoped;
    for (const Camera* camera : cameras) {
      if (OwnScope(*camera) != nullptr) scoped.push_back(MakeView(*camera, image));
    }
    std::vector<const Camera*> handedOver;
    for (const Camera* camera : cameras) {
      if (std::find(handedOver.begin(), handedOver.end(), camera) != handedOver.end()) continue;
      // A camera whose effects drew to the screen shows what they drew.
      if (const ScreenImage* effect = Graphics::ScreenImageOf(*camera)) {
        DrawEffectImage(MakeView(*camera, image), *effect, image);
        continue;
      }
      if (OwnScope(*camera) != nullptr) {
        DrawView(MakeView(*camera, image), nullptr, image);
        continue;
      }
      std::vector<View> merged;
      if (camera->orthographic()) {
        for (const View& s : scoped) {
          if (std::find(handedOver.begin(), handedOver.end(), s.camera) != handedOver.end()) continue;
          if ((s.camera->cullingMask() & camera->cullingMask()) == 0) continue;
          if (s.camera->clearFlags() == CameraClearFlags::SolidColor) continue;
          // A list inside a window that another camera draws goes with it.
          if (const Transform* subtree = OwnScope(*s.camera); !DrawsGroup(*camera, GroupOf(subtree))) continue;
          merged.push_back(s);
          handedOver.push_back(s.camera);
        }
      }
      DrawView(MakeView(*camera, image), &merged, image);
    }
  }
  S().recording = false;
  S().filling = nullptr;
  S().renderers.clear();
}

const std::vector<RasterDrawn>& SoftwareRaster::LastDrawList() { return S().drawList; }

void SoftwareRaster::SetScope(Camera& camera, Transform* subtree) {
  std::erase_if(S().scopes, [&](const Scope& s) { return s.camera.Get() == &camera || !s.camera; });
  if (subtree != nullptr) S().scopes.push_back({Ref<Camera>(&camera), Ref<Transform>(subtree)});
}

void SoftwareRaster::SetClipRect(Transform& subtree, Transform& frame, Rect rect) {
  ClearClipRect(subtree);
  S().clips.push_back({Ref<Transform>(&subtree), Ref<Transform>(&frame), rect});
}

void SoftwareRaster::ClearClipRect(Transform& subtree) {
  std::erase_if(S().clips, [&](const Clip& c) { return c.subtree.Get() == &subtree || !c.subtree; });
}

void SoftwareRaster::SetDrawGroup(Transform& root, int order) {
  for (Group& g : S().groups) {
    if (g.root.Get() == &root) {
      g.order = order;
      return;
    }
  }
  S().groups.push_back({Ref<Transform>(&root), order});
}

void SoftwareRaster::ClearDrawGroup(Transform& root) {
  std::erase_if(S().groups, [&](const Group& g) { return g.root.Get() == &root || !g.root; });
}

int SoftwareRaster::DrawGroupOf(const Transform& t) { return GroupOf(&t); }

void SoftwareRaster::SetGroupRange(Camera& camera, int from, int below) {
  ClearGroupRange(camera);
  S().ranges.push_back({Ref<Camera>(&camera), from, below});
}

bool SoftwareRaster::GroupRangeOf(const Camera& camera, int& from, int& below) {
  for (const GroupRange& r : S().ranges) {
    if (r.camera.Get() != &camera) continue;
    from = r.from;
    below = r.below;
    return true;
  }
  return false;
}

void SoftwareRaster::ClearGroupRange(Camera& camera) {
  std::erase_if(S().ranges, [&](const GroupRange& r) { return r.camera.Get() == &camera || !r.camera; });
}

void SoftwareRaster::SetReservedLayers(int32_t mask) { S().reservedLayers = mask; }

void SoftwareRaster::AddLayerOwner(Camera& camera) {
  if (!IsLayerOwner(camera)) S().layerOwners.emplace_back(&camera);
}

void SoftwareRaster::SetWorldPass(bool on) { S().worldPass = on; }
bool SoftwareRaster::worldPass() { return S().worldPass; }

void SoftwareRaster::SetScissor(std::vector<std::array<int, 4>> boxes) {
  S().scissored = true;
  S().scissor = std::move(boxes);
}

void SoftwareRaster::ClearScissor() {
  S().scissored = false;
  S().scissor.clear();
}

void SoftwareRaster::SetFillLevels(Color32 panel, Color32 inset) {
  S().levelPanel = panel;
  S().levelInset = inset;
}

Color32 SoftwareRaster::untexturedTexel() { return S().untexturedTexel; }
void SoftwareRaster::SetUntexturedTexel(Color32 texel) { S().untexturedTexel = texel; }
Color32 SoftwareRaster::untexturedOutline() { return S().untexturedOutline; }
void SoftwareRaster::SetUntexturedOutline(Color32 outline) { S().untexturedOutline = outline; }
void SoftwareRaster::ResetToStart() { S() = Settings{}; }

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::SoftwareRaster, &SoftwareRaster::ResetToStart);
}  // namespace

}  // namespace engine
