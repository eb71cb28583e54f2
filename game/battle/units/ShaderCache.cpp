/*
 * Looks up a fixed list of shaders by name and then serves them by their position in that list;
 * Get finds nothing until Fill has run.
 */
#include "game/battle/units/ShaderCache.h"

#include <string>

#include "engine/media/Shader.h"
#include "game/core/ClientSession.h"

namespace game {

ShaderCache& ShaderCache::Instance() {
  static ShaderCache cache;
  return cache;
}

void ShaderCache::Fill() {
  // A single shader found is enough to make later calls return here, so names that failed are not
  // tried again until the cache is cleared.
  if (!shaders_.empty()) return;
  for (size_t i = 0; i < kShaderNames.size(); ++i) {
    if (auto shader = engine::Shader::Find(std::string(kShaderNames[i]))) {
      shaders_.insert_or_assign(static_cast<int32_t>(i), std::move(shader));
    }
  }
}

std::shared_ptr<engine::Shader> ShaderCache::Get(int32_t index) const {
  const auto* shader = shaders_.find(index);
  return shader ? *shader : nullptr;
}

void ShaderCache::ResetForTesting() { Instance().shaders_.clear(); }

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::ShaderCache, &ShaderCache::ResetForTesting);
}  // namespace

}  // namespace game
