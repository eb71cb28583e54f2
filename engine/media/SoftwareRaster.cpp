#include "engine/media/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/io/Screen.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/media/Camera.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace engine {
namespace {

constexpr Color32 kDefaultUntexturedTexel{255, 255, 255, 255};
constexpr Color32 kNoOutline{0, 0, 0, 0};

struct Scope {
  Ref<Camera> camera;
  Ref<Transform> subtree;
};

struct Settings {
  Color32 untexturedTexel = kDefaultUntexturedTexel;
  Color32 untexturedOutline = kNoOutline;
  std::vector<Scope> scopes;
};

Settings& S() {
  static Settings settings;
  return settings;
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

Color32 Blend(Color32 dst, Color src) {
  const float a = std::clamp(src.a, 0.0f, 1.0f);
  if (a <= 0.0f) return dst;
  const Color d = dst;
  const float keep = 1.0f - a;
  return Color{src.r * a + d.r * keep, src.g * a + d.g * keep, src.b * a + d.b * keep, a + d.a * keep};
}

// What a material samples: a texture with pixels, or none (the untextured texel).
struct Sampler {
  const Texture2D* texture = nullptr;
  const RenderTexture* target = nullptr;
  Vector2 offset{0.0f, 0.0f};
  Vector2 scale{1.0f, 1.0f};
  Color tint{1.0f, 1.0f, 1.0f, 1.0f};

  bool Textured() const { return texture != nullptr || target != nullptr; }

  Color Sample(float u, float v) const {
    u = u * scale.x + offset.x;
    v = v * scale.y + offset.y;
    if (texture != nullptr) {
      const int x = static_cast<int>(std::floor(u * static_cast<float>(texture->width())));
      const int y = static_cast<int>(std::floor(v * static_cast<float>(texture->height())));
      return texture->GetPixel32(x, y);
    }
    if (target != nullptr) {
      const int w = target->width(), h = target->height();
      const int x = std::clamp(static_cast<int>(std::floor(u * static_cast<float>(w))), 0, w - 1);
      const int y = std::clamp(static_cast<int>(std::floor(v * static_cast<float>(h))), 0, h - 1);
      return target->pixels()[static_cast<size_t>(y) * w + x];
    }
    return S().untexturedTexel;
  }
};

Sampler MakeSampler(const Material* material) {
  Sampler s;
  if (material == nullptr) return s;
  if (material->HasProperty("_Color")) s.tint = material->color();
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
  return s;
}

struct ScreenVertex {
  float x, y;
  float u, v;
  Color color;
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

void FillTriangle(const ScreenVertex& a, const ScreenVertex& b0, const ScreenVertex& c0, const Sampler& sampler,
                  const PixelBox& clip, RasterImage& image) {
  float area = Edge(a, b0, c0.x, c0.y);
  if (std::fabs(area) < 1e-6f) return;
  const bool flip = area < 0.0f;
  const ScreenVertex& b = flip ? c0 : b0;
  const ScreenVertex& c = flip ? b0 : c0;
  area = std::fabs(area);
  const bool ownsA = OwnsEdge(b, c), ownsB = OwnsEdge(c, a), ownsC = OwnsEdge(a, b);
  const int x0 = std::max(clip.x0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  const int x1 = std::min(clip.x1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  const int y0 = std::max(clip.y0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  const int y1 = std::min(clip.y1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    for (int x = x0; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float ea = Edge(b, c, px, py), eb = Edge(c, a, px, py), ec = Edge(a, b, px, py);
      if (!Inside(ea, ownsA) || !Inside(eb, ownsB) || !Inside(ec, ownsC)) continue;
      const float wa = ea / area, wb = eb / area, wc = ec / area;
      const float u = wa * a.u + wb * b.u + wc * c.u;
      const float v = wa * a.v + wb * b.v + wc * c.v;
      const Color vertex{wa * a.color.r + wb * b.color.r + wc * c.color.r,
                         wa * a.color.g + wb * b.color.g + wc * c.color.g,
                         wa * a.color.b + wb * b.color.b + wc * c.color.b,
                         wa * a.color.a + wb * b.color.a + wc * c.color.a};
      const Color texel = sampler.Sample(u, v);
      const Color out{texel.r * sampler.tint.r * vertex.r, texel.g * sampler.tint.g * vertex.g,
                      texel.b * sampler.tint.b * vertex.b, texel.a * sampler.tint.a * vertex.a};
      Color32& dst = image.pixels[static_cast<size_t>(y) * image.width + x];
      dst = Blend(dst, out);
    }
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
  Color line = S().untexturedOutline;
  line.a *= sampler.tint.a;
  auto plot = [&](int x, int y) {
    if (x < clip.x0 || x >= clip.x1 || y < clip.y0 || y >= clip.y1) return;
    Color32& dst = image.pixels[static_cast<size_t>(y) * image.width + x];
    dst = Blend(dst, line);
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

struct DrawItem {
  MeshRenderer* renderer;
  const Mesh* mesh;
  int queue;
  int order;
  float distance;
};

void DrawRenderer(const DrawItem& item, const Matrix4x4& viewProjection, const Rect& viewport, const PixelBox& clip,
                  RasterImage& image) {
  const Mesh& mesh = *item.mesh;
  const Matrix4x4 mvp = viewProjection * item.renderer->transform()->localToWorldMatrix();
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
  const std::vector<std::shared_ptr<Material>>& materials = item.renderer->sharedMaterials();
  for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
    const Material* material = nullptr;
    if (!materials.empty()) material = materials[std::min<size_t>(sub, materials.size() - 1)].get();
    const Sampler sampler = MakeSampler(material);
    const std::vector<int32_t> triangles = mesh.GetTriangles(sub);
    bool drawn = false;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
      const auto ia = static_cast<size_t>(triangles[t]), ib = static_cast<size_t>(triangles[t + 1]),
                 ic = static_cast<size_t>(triangles[t + 2]);
      if (ia >= projected.size() || ib >= projected.size() || ic >= projected.size()) continue;
      FillTriangle(projected[ia], projected[ib], projected[ic], sampler, clip, image);
      drawn = true;
    }
    if (drawn && !sampler.Textured() && S().untexturedOutline.a > 0 && vertices.size() == 4) {
      OutlineBox(projected, sampler, clip, image);
    }
  }
}

bool Under(const Transform* t, const Transform* subtree) { return t == subtree || t->IsChildOf(subtree); }

// The scope's subtree of this camera, or null; and whether another
// camera's scope holds the transform.
const Transform* OwnScope(const Camera& camera) {
  for (const Scope& scope : S().scopes) {
    if (scope.camera.Get() == &camera) return scope.subtree.Get();
  }
  return nullptr;
}

bool InOtherScope(const Camera& camera, const Transform* t) {
  for (const Scope& scope : S().scopes) {
    if (scope.camera.Get() != &camera && scope.camera && scope.subtree && Under(t, scope.subtree.Get())) return true;
  }
  return false;
}

std::vector<DrawItem> Visible(const Camera& camera) {
  std::erase_if(S().scopes, [](const Scope& s) { return !s.camera || !s.subtree; });
  const Transform* own = OwnScope(camera);
  std::vector<DrawItem> items;
  const Matrix4x4 view = camera.worldToCameraMatrix();
  int order = 0;
  for (MeshRenderer* renderer : GameObject::FindObjectsOfType<MeshRenderer>()) {
    ++order;
    if (!renderer->isVisible()) continue;
    if ((camera.cullingMask() & (1 << (renderer->gameObject()->layer() & 31))) == 0) continue;
    const Transform* t = renderer->transform();
    if (own != nullptr ? !Under(t, own) : InOtherScope(camera, t)) continue;
    const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->sharedMesh() || filter->sharedMesh()->vertexCount() == 0) continue;
    const std::shared_ptr<Material> first = renderer->sharedMaterial();
    const int queue = first ? first->renderQueue() : 0;
    // Camera space looks down -z: the distance in front is -z.
    const float distance = -view.MultiplyPoint3x4(renderer->transform()->position()).z;
    items.push_back({renderer, filter->sharedMesh().get(), queue, renderer->sortingOrder(), distance});
  }
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.order != b.order) return a.order < b.order;
    return a.distance > b.distance;
  });
  return items;
}

}  // namespace

void SoftwareRaster::DrawCamera(const Camera& camera, RasterImage& image) {
  if (image.width < 1 || image.height < 1) return;
  // The camera's rect on the image: pixelRect() is in its own target's
  // pixels, which the image stands for, so scale from that size.
  const Rect normalized = camera.rect();
  const float x0 = std::clamp(normalized.xMin(), 0.0f, 1.0f), x1 = std::clamp(normalized.xMax(), 0.0f, 1.0f);
  const float y0 = std::clamp(normalized.yMin(), 0.0f, 1.0f), y1 = std::clamp(normalized.yMax(), 0.0f, 1.0f);
  const auto w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  const Rect viewport{x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
  const PixelBox clip = ViewportBox(viewport, image);
  if (clip.Empty()) return;
  if (camera.clearFlags() == CameraClearFlags::SolidColor || camera.clearFlags() == CameraClearFlags::Skybox) {
    Color background = camera.backgroundColor();
    background.a = 1.0f;
    const Color32 fill = background;
    for (int y = clip.y0; y < clip.y1; ++y) {
      std::fill_n(image.pixels.begin() + static_cast<ptrdiff_t>(y) * image.width + clip.x0, clip.x1 - clip.x0, fill);
    }
  }
  if (!camera.orthographic()) return;
  const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  for (const DrawItem& item : Visible(camera)) DrawRenderer(item, viewProjection, viewport, clip, image);
}

RasterImage SoftwareRaster::DrawScreen() {
  RasterImage image(Screen::width(), Screen::height(), Color32{0, 0, 0, 255});
  std::vector<Camera*> cameras = Camera::allCameras();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  for (const Camera* camera : cameras) {
    if (camera->targetTexture() == nullptr) DrawCamera(*camera, image);
  }
  return image;
}

void SoftwareRaster::SetScope(Camera& camera, Transform* subtree) {
  std::erase_if(S().scopes, [&](const Scope& s) { return s.camera.Get() == &camera || !s.camera; });
  if (subtree != nullptr) S().scopes.push_back({Ref<Camera>(&camera), Ref<Transform>(subtree)});
}

Color32 SoftwareRaster::untexturedTexel() { return S().untexturedTexel; }
void SoftwareRaster::SetUntexturedTexel(Color32 texel) { S().untexturedTexel = texel; }
Color32 SoftwareRaster::untexturedOutline() { return S().untexturedOutline; }
void SoftwareRaster::SetUntexturedOutline(Color32 outline) { S().untexturedOutline = outline; }
void SoftwareRaster::ResetForTesting() { S() = Settings{}; }

}  // namespace engine
