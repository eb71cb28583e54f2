/*
 * Records blits and image effects, and moves pixels in software where the source has them. The
 * Blit forms all go through Record, which logs the call, lets MovePixels do the work and makes the
 * destination active. A blit to a texture is carried out at once; one to the screen is kept as a
 * deferred drawing for the current camera, which ScreenImageOf runs. BeginRenderStep must come
 * first in a step, then BeginCameraEffects before a camera's blits, as a screen blit without a
 * current camera yields no image.
 */
#include "engine/media/Graphics.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/media/Camera.h"
#include "engine/media/Material.h"
#include "engine/media/Shader.h"
#include "engine/object/Component.h"
#include "engine/runtime/Services.h"

namespace engine {
namespace {

struct PassProgram {
  std::string shader;
  int pass = 0;
  BlitPass program;
};

struct CameraScreen {
  Ref<Behaviour> camera;
  ScreenImage image;
  // Drawn when first read: a picture of the screen is rare, and a pass over
  // every pixel of it in every frame would cost more than the rest of the
  // frame.
  std::function<void(ScreenImage&)> pending;
};

struct PixelState {
  std::vector<PassProgram> programs;
  std::vector<CameraScreen> screens;
  std::vector<Ref<Behaviour>> pixelRequests;
  Ref<Behaviour> camera;  // the camera whose chain runs
  int width = 0;
  int height = 0;
};

PixelState& P() {
  static PixelState state;
  return state;
}

const BlitPass* ProgramOf(const Material* material, int pass) {
  if (material == nullptr || !material->shader()) return nullptr;
  const std::string& name = material->shader()->name();
  // A pass of -1 looks for a program registered under -1, then falls back to pass 0. A pass from 0
  // up must match exactly: asking for 2 when only 0 is registered gives null, and the caller makes
  // a plain copy.
  for (int wanted : {pass, 0}) {
    for (const PassProgram& p : P().programs) {
      if (p.shader == name && p.pass == wanted) return &p.program;
    }
    if (pass < 0) continue;
    break;
  }
  return nullptr;
}

void CopyScaled(BlitPixels source, BlitTarget destination) {
  for (int y = 0; y < destination.height; ++y) {
    // Row y reads source row y * source height / destination height, rounded down: from 2 rows to
    // 4, rows 0 to 3 read 0, 0, 1, 1. The product is taken in 64 bits so that large sizes do not
    // overflow an int.
    const int sy = std::min(source.height - 1, static_cast<int>(static_cast<int64_t>(y) * source.height / destination.height));
    Color32* row = destination.pixels + static_cast<ptrdiff_t>(y) * destination.width;
    const Color32* from = source.pixels + static_cast<ptrdiff_t>(sy) * source.width;
    for (int x = 0; x < destination.width; ++x) {
      row[x] = from[std::min(source.width - 1, static_cast<int>(static_cast<int64_t>(x) * source.width / destination.width))];
    }
  }
}

// The pixels of a blit, when its source holds some.
void MovePixels(Texture* source, RenderTexture* destination, Material* material, int pass) {
  auto* from = dynamic_cast<RenderTexture*>(source);
  if (from == nullptr || !from->hasPixels() || from->width() < 1 || from->height() < 1) return;
  const BlitPass* program = ProgramOf(material, pass);
  if (destination != nullptr) {
    // A blit onto itself moves nothing, as it would overwrite texels it still has to read.
    if (destination == from || destination->width() < 1 || destination->height() < 1) return;
    const BlitTarget target{destination->width(), destination->height(), destination->pixels().data()};
    const BlitPixels in{from->width(), from->height(), from->pixels().data()};
    if (program != nullptr) {
      (*program)(in, target, *material);
    } else {
      CopyScaled(in, target);
    }
    return;
  }
  PixelState& p = P();
  if (!p.camera || p.width < 1 || p.height < 1) return;
  CameraScreen* screen = nullptr;
  for (CameraScreen& s : p.screens) {
    if (s.camera.Get() == p.camera.Get()) screen = &s;
  }
  if (screen == nullptr) {
    p.screens.push_back({p.camera, {}, {}});
    screen = &p.screens.back();
  }
  // A later screen blit of the same camera replaces the earlier image and its pending drawing, so
  // only the last one shows.
  screen->image = ScreenImage{p.width, p.height, {}};
  // The source and material as they stand at the render step; the picture
  // is taken before the next frame changes them.
  screen->pending = [source = Ref<RenderTexture>(from), material = Ref<Material>(material),
                     program = program != nullptr ? *program : BlitPass()](ScreenImage& image) {
    RenderTexture* from = source.Get();
    // Checked again because the source may have gone or lost its pixels since the blit. Returning
    // here leaves the image empty, which ScreenImageOf reports as null.
    if (from == nullptr || !from->hasPixels() || from->width() < 1 || from->height() < 1) return;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, Color32{});
    const BlitTarget target{image.width, image.height, image.pixels.data()};
    const BlitPixels in{from->width(), from->height(), from->pixels().data()};
    if (program && material) {
      program(in, target, *material.Get());
    } else {
      CopyScaled(in, target);
    }
  };
}

RecentRecords<BlitRecord>& Blits() {
  static RecentRecords<BlitRecord> blits(Graphics::kMaxRecorded);
  return blits;
}

void Record(Texture* source, RenderTexture* destination, Material* material, int pass, std::vector<Vector2> offsets) {
  // Logged before any pixels move, so a blit whose source holds none is recorded too. toScreen
  // comes from the pointer itself, so it does not depend on what the destination reference reads
  // later.
  Blits().push_back({source, destination, destination == nullptr, material, pass, std::move(offsets)});
  MovePixels(source, destination, material, pass);
  RenderTexture::SetActive(destination);
}

RecentRecords<ImageEffectRecord>& Effects() {
  static RecentRecords<ImageEffectRecord> effects(Graphics::kMaxRecorded);
  return effects;
}

}  // namespace

void Graphics::RecordImageEffect(Behaviour* camera, Behaviour* effect, RenderTexture* source,
                                 RenderTexture* destination, bool toScreen) {
  Effects().push_back({camera, effect, source, destination, toScreen});
}

const RecentRecords<ImageEffectRecord>& Graphics::imageEffects() { return Effects(); }

void Graphics::Blit(Texture* source, RenderTexture* destination) { Record(source, destination, nullptr, -1, {}); }

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int pass) {
  Record(source, destination, material, pass, {});
}

void Graphics::BlitMultiTap(Texture* source, RenderTexture* destination, Material* material,
                            std::vector<Vector2> offsets) {
  Record(source, destination, material, -1, std::move(offsets));
}

const RecentRecords<BlitRecord>& Graphics::blits() { return Blits(); }

void Graphics::SetBlitPass(const std::string& shader, int pass, BlitPass program) {
  auto& programs = P().programs;
  // Removing the old entry first keeps at most one program per shader and pass, and makes an empty
  // program a plain removal.
  std::erase_if(programs, [&](const PassProgram& p) { return p.shader == shader && p.pass == pass; });
  if (program) programs.push_back({shader, pass, std::move(program)});
}

void Graphics::BeginRenderStep() {
  P().screens.clear();
  P().camera.Reset();
}

void Graphics::BeginCameraEffects(const Camera* camera, int width, int height) {
  P().camera = const_cast<Camera*>(camera);
  P().width = width;
  P().height = height;
}

void Graphics::RequestRenderedPixels(const Camera& camera) {
  auto& requests = P().pixelRequests;
  // Requests of destroyed cameras are dropped here, so the list does not grow with cameras that
  // never took theirs.
  std::erase_if(requests, [](const Ref<Behaviour>& c) { return !c; });
  for (const auto& c : requests) {
    if (c.Get() == &camera) return;
  }
  requests.emplace_back(const_cast<Camera*>(&camera));
}

bool Graphics::TakeRenderedPixelsRequest(const Camera& camera) {
  auto& requests = P().pixelRequests;
  const auto it = std::find_if(requests.begin(), requests.end(), [&](const Ref<Behaviour>& c) { return c.Get() == &camera; });
  if (it == requests.end()) return false;
  // A request is good for one take; the camera must ask again for its next pixels.
  requests.erase(it);
  return true;
}

const ScreenImage* Graphics::ScreenImageOf(const Camera& camera) {
  for (CameraScreen& s : P().screens) {
    if (s.camera.Get() != &camera) continue;
    if (s.pending) {
      // The drawing is moved out and cleared before it runs, so it runs once and later calls
      // return the stored pixels. The returned pointer leads into the screens list and holds only
      // until that list is cleared or grows.
      const auto draw = std::move(s.pending);
      s.pending = nullptr;
      draw(s.image);
    }
    if (!s.image.pixels.empty()) return &s.image;
  }
  return nullptr;
}

// Registered pass programs are kept. The width and height can stay as well, since MovePixels
// ignores them while no camera is set.
void Graphics::ResetToStart() {
  Blits().clear();
  Effects().clear();
  P().screens.clear();
  P().pixelRequests.clear();
  P().camera.Reset();
}

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::Graphics, &Graphics::ResetToStart);
}  // namespace

}  // namespace engine
