/*
 * Manages render textures with lazily made pixels, a shared pool of temporaries and the current
 * drawing target. GetTemporary searches the pool for a free exact match and adds a new texture
 * when none fits; ReleaseTemporary only marks the entry free, so the texture stays for reuse. The
 * pool and the active reference live in function statics that ResetToStart empties.
 */
#include "engine/media/RenderTexture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Services.h"

namespace engine {
namespace {

struct PoolEntry {
  std::shared_ptr<RenderTexture> texture;
  bool inUse = false;
};

std::vector<PoolEntry>& Pool() {
  static std::vector<PoolEntry> pool;
  return pool;
}

Ref<RenderTexture>& Active() {
  static Ref<RenderTexture> active;
  return active;
}

// Logs and returns 1 for a bad size, so the caller carries on: a request for 0 by 16 is served as
// 1 by 16.
int AtLeastOne(int value, const char* what) {
  if (value >= 1) return value;
  Debug::LogError(std::string("RenderTexture.GetTemporary: ") + what + " " + std::to_string(value) +
                  " must be larger than 0");
  return 1;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(width, height), depth_(depth), format_(format) {}

std::vector<Color32>& RenderTexture::pixels() {
  // The cast comes before the product, so large sizes are multiplied as size_t and not as int.
  if (pixels_.empty()) pixels_.assign(static_cast<size_t>(width()) * height(), Color32{});
  return pixels_;
}

const std::vector<Color32>& RenderTexture::pixels() const {
  if (pixels_.empty()) pixels_.assign(static_cast<size_t>(width()) * height(), Color32{});
  return pixels_;
}

RenderTexture* RenderTexture::active() { return Active().Get(); }

void RenderTexture::SetActive(RenderTexture* texture) { Active() = texture; }

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format) {
  width = AtLeastOne(width, "width");
  height = AtLeastOne(height, "height");
  auto& pool = Pool();
  // A pooled texture that was destroyed by its user cannot be handed out again.
  std::erase_if(pool, [](const PoolEntry& e) { return !e.texture->alive(); });
  for (auto& entry : pool) {
    const RenderTexture& t = *entry.texture;
    // All four properties must match; a larger free texture is not used in place of a smaller one.
    if (!entry.inUse && t.width() == width && t.height() == height && t.depth_ == depth && t.format_ == format) {
      entry.inUse = true;
      return entry.texture.get();
    }
  }
  auto texture = std::make_shared<RenderTexture>(width, height, depth, format);
  // The number is the pool size before this entry is added, so the first 64 by 32 texture in an
  // empty pool is "TempBuffer 0 64x32".
  texture->SetName("TempBuffer " + std::to_string(pool.size()) + " " + std::to_string(width) + "x" +
                   std::to_string(height));
  texture->Create();
  pool.push_back({texture, true});
  return texture.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
  if (texture == nullptr) return;
  for (auto& entry : Pool()) {
    // Ownership is decided by address, so a texture with the same size and format made elsewhere
    // falls through to the warning.
    if (entry.texture.get() == texture) {
      entry.inUse = false;
      return;
    }
  }
  Debug::LogWarning("RenderTexture.ReleaseTemporary: '" + texture->name() + "' is not a temporary texture");
}

int RenderTexture::temporariesInUse() {
  const auto& pool = Pool();
  // A destroyed texture that was never released still counts until the next GetTemporary drops its
  // entry.
  return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const PoolEntry& e) { return e.inUse; }));
}

int RenderTexture::temporaryPoolSize() { return static_cast<int>(Pool().size()); }

void RenderTexture::ResetToStart() {
  // Drops the pool's ownership even of textures in use, so raw pointers from GetTemporary must not
  // be kept across a reset.
  Pool().clear();
  Active().Reset();
}

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::RenderTexture, &RenderTexture::ResetToStart);
}  // namespace

}  // namespace engine
