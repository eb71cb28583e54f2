// The software rasterizer's cost of one 1136 x 640 picture of the kind the
// main job takes: the world (a base of boxes through a perspective camera,
// depth-buffered), then windows one over another on the interface camera
// (each a translucent full-screen dimming, an opaque frame and rows of
// buttons with textured glyph quads): one window, as most pictures hold,
// and five. And the picture packed as a PNG.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/Screen.h"
#include "engine/media/Camera.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Two shared meshes, a unit quad and a box, become scene objects that differ only in transform,
// material and layer. The layer decides which of two cameras sees an object: the world is on layer
// 0, the windows on layer 31. Picture builds the whole scene in its constructor and must stay
// alive while DrawScreen is called, because its runtime member holds the scene. The first
// benchmark times the drawing, the second draws once and times only the encoding.
std::shared_ptr<engine::Mesh> Quad() {
  auto mesh = std::make_shared<engine::Mesh>("Quad");
  mesh->SetVertices({{-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}});
  mesh->SetUv({{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}});
  // Both triangles share the diagonal from corner 1 to corner 2 and wind the same way.
  mesh->SetTriangles({0, 1, 2, 3, 2, 1});
  return mesh;
}

std::shared_ptr<engine::Mesh> Box() {
  auto mesh = std::make_shared<engine::Mesh>("Box");
  std::vector<Vector3> v;
  // Bits 0, 1 and 2 of the index choose x, y and z, so corner 5 is (0.5, 0, 0.5). Height runs from
  // 0 to 1, so a box stands on its position instead of being centred on it.
  for (int i = 0; i < 8; ++i) v.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 1.0f : 0.0f, (i & 4) ? 0.5f : -0.5f});
  mesh->SetVertices(v);
  // Two triangles a face: bottom, top, then the two z sides and the two x sides.
  mesh->SetTriangles({0, 1, 5, 0, 5, 4, 2, 6, 7, 2, 7, 3, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2, 1, 3, 7,
                      1, 7, 5});
  return mesh;
}

std::shared_ptr<engine::Material> Flat(Color color, std::shared_ptr<engine::Texture2D> texture = nullptr) {
  auto material = std::make_shared<engine::Material>(engine::Shader::Register("Bench/Flat", {"_Color", "_MainTex"}));
  material->SetColor(color);
  if (texture) material->SetMainTexture(texture);
  return material;
}

// Position and scale are local: under a window they are relative to it, while a null parent makes
// a root object placed in the world.
GameObject* Draw(const std::string& name, engine::Transform* parent, Vector3 at, Vector3 scale,
                 const std::shared_ptr<engine::Mesh>& mesh, const std::shared_ptr<engine::Material>& material,
                 int layer) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(layer);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  return go;
}

// The runtime is a member, so it exists before the constructor body creates the first object.
struct Picture {
  engine::Runtime runtime;

  explicit Picture(int windows) {
    engine::Screen::SetResolution(1136, 640, false);
    engine::SoftwareRaster::ResetToStart();
    engine::SoftwareRaster::SetUntexturedTexel({255, 255, 255, 40});
    const auto quad = Quad();
    const auto box = Box();
    // The world: a base of 60 buildings and 80 units.
    GameObject* eye = GameObject::Create("Main");
    eye->transform()->SetPosition({20.0f, 30.0f, -5.0f});
    eye->transform()->SetEulerAngles({50.0f, 0.0f, 0.0f});
    // Mask 1 is the bit of layer 0, which leaves the windows out of this camera.
    eye->AddComponent<engine::Camera>()->SetCullingMask(1);
    for (int i = 0; i < 60; ++i) {
      // Ten columns and six rows, 4 units apart; the last building, 59, stands at x 36, z 20.
      // Boxes 3 wide leave gaps of 1.
      Draw("Building", nullptr, {static_cast<float>(i % 10) * 4.0f, 0.0f, static_cast<float>(i / 10) * 4.0f},
           {3.0f, 2.0f, 3.0f}, box, Flat({0.8f, 0.6f, 0.4f, 1.0f}), 0);
    }
    for (int i = 0; i < 80; ++i) {
      Draw("Unit", nullptr, {static_cast<float>(i % 16) * 2.5f, 0.0f, 26.0f + static_cast<float>(i / 16)},
           {0.6f, 1.1f, 0.6f}, box, Flat({0.3f, 0.5f, 0.9f, 1.0f}), 0);
    }
    // The interface: five windows, each over the one before.
    GameObject* ui = GameObject::Create("Interface");
    ui->transform()->SetPosition({0.0f, 0.0f, -100.0f});
    auto* camera = ui->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // Half the screen height of 640, so one unit of the interface covers one pixel.
    camera->SetOrthographicSize(320.0f);
    // Clearing only depth keeps the world's colours as the background, while its depth values
    // cannot hide the windows.
    camera->SetClearFlags(engine::CameraClearFlags::Depth);
    camera->SetCullingMask(1 << 31);
    camera->SetDepth(10.0f);
    auto glyphs = std::make_shared<engine::Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y) {
      // A checkerboard of 8 by 8 pixel squares: x 8, y 0 is opaque, x 8, y 8 is transparent. Half
      // of each glyph quad therefore shows what lies behind it.
      for (int x = 0; x < 64; ++x) glyphs->SetPixel32(x, y, {255, 255, 255, static_cast<uint8_t>((x ^ y) & 8 ? 255 : 0)});
    }
    auto white = std::make_shared<engine::Texture2D>(1, 1);
    white->SetPixel32(0, 0, {255, 255, 255, 255});
    // All buttons share this material and all glyphs the next one, while each window's dimming and
    // frame get their own.
    const auto faint = Flat({1, 1, 1, 1});
    const auto text = Flat({1, 1, 1, 1}, glyphs);
    for (int w = 0; w < windows; ++w) {
      GameObject* window = GameObject::Create("Window" + std::to_string(w));
      // The windows share one position, so their depths coincide; the rising group number, from 1,
      // tells them apart.
      engine::SoftwareRaster::SetDrawGroup(*window->transform(), w + 1);
      // The camera looks along z from -100, so smaller z is nearer: dimming at 2, frame at 0.5,
      // buttons at 0, glyphs at -1. At 1200 by 700 the dimming covers the whole 1136 by 640
      // screen.
      Draw("Dim", window->transform(), {0, 0, 2}, {1200, 700, 1}, quad, Flat({0, 0, 0, 0.5f}), 31);
      Draw("Fill", window->transform(), {0, 0, 0.5f}, {700, 460, 1}, quad, Flat({0.12f, 0.14f, 0.2f, 1}, white), 31);
      for (int i = 0; i < 40; ++i) {
        // Five columns from -300 to 300 and eight rows from -200 to 150. With eight glyphs a
        // button, a window has 362 drawn objects.
        const float x = -300.0f + static_cast<float>(i % 5) * 150.0f, y = -200.0f + static_cast<float>(i / 5) * 50.0f;
        Draw("Button", window->transform(), {x, y, 0}, {140, 44, 1}, quad, faint, 31);
        for (int g = 0; g < 8; ++g) {
          Draw("Glyph", window->transform(), {x - 50.0f + static_cast<float>(g) * 14.0f, y, -1}, {12, 18, 1}, quad,
               text, 31);
        }
      }
    }
  }
};

void BM_PictureOfWindowsOverTheWorld(benchmark::State& state) {
  // Built before the loop, so scene setup is not timed.
  Picture picture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine::RasterImage image = engine::SoftwareRaster::DrawScreen();
    benchmark::DoNotOptimize(image.pixels.data());
  }
}
BENCHMARK(BM_PictureOfWindowsOverTheWorld)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_PictureEncodedAsPng(benchmark::State& state) {
  Picture picture(1);
  // Drawn and copied into a texture once, so each iteration encodes the same pixels.
  const engine::RasterImage image = engine::SoftwareRaster::DrawScreen();
  engine::Texture2D texture(image.width, image.height);
  texture.SetPixels32(image.pixels);
  for (auto _ : state) {
    const std::string png = texture.EncodeToPNG();
    benchmark::DoNotOptimize(png.data());
  }
}
BENCHMARK(BM_PictureEncodedAsPng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
