#include "engine/media/Graphics.h"

#include "engine/object/Component.h"

namespace engine {
namespace {

std::vector<BlitRecord>& Blits() {
  static std::vector<BlitRecord> blits;
  return blits;
}

void Record(Texture* source, RenderTexture* destination, Material* material, int pass, std::vector<Vector2> offsets) {
  auto& blits = Blits();
  if (blits.size() >= Graphics::kMaxRecorded) blits.erase(blits.begin());
  blits.push_back({source, destination, destination == nullptr, material, pass, std::move(offsets)});
  RenderTexture::SetActive(destination);
}

std::vector<ImageEffectRecord>& Effects() {
  static std::vector<ImageEffectRecord> effects;
  return effects;
}

}  // namespace

void Graphics::RecordImageEffect(Behaviour* camera, Behaviour* effect, RenderTexture* source,
                                 RenderTexture* destination, bool toScreen) {
  auto& effects = Effects();
  if (effects.size() >= kMaxRecorded) effects.erase(effects.begin());
  effects.push_back({camera, effect, source, destination, toScreen});
}

const std::vector<ImageEffectRecord>& Graphics::imageEffects() { return Effects(); }

void Graphics::Blit(Texture* source, RenderTexture* destination) { Record(source, destination, nullptr, -1, {}); }

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int pass) {
  Record(source, destination, material, pass, {});
}

void Graphics::BlitMultiTap(Texture* source, RenderTexture* destination, Material* material,
                            std::vector<Vector2> offsets) {
  Record(source, destination, material, -1, std::move(offsets));
}

const std::vector<BlitRecord>& Graphics::blits() { return Blits(); }

void Graphics::ResetForTesting() {
  Blits().clear();
  Effects().clear();
}

}  // namespace engine
