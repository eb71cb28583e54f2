/*
 * Gives each thread its own cache, made on the first Instance call. A lookup checks the registered
 * names first, then the assets already held, and only then asks the engine's resources.
 * ResetToStart is handed to the client session and destroys the calling thread's cache, so a
 * reference from Instance must not be kept across it.
 */
#include "game/data/ResourceCache.h"

#include "engine/assets/Resources.h"
#include "game/core/ClientSession.h"

namespace game {

namespace {

std::unique_ptr<ResourceCache>& Slot() {
  thread_local std::unique_ptr<ResourceCache> cache;
  return cache;
}

}  // namespace

ResourceCache& ResourceCache::Instance() {
  if (!Slot()) Slot().reset(new ResourceCache());
  return *Slot();
}

void ResourceCache::ResetToStart() { Slot().reset(); }

void ResourceCache::Register(std::string_view name) { names_.emplace(name); }

bool ResourceCache::IsRegistered(std::string_view name) const { return names_.find(name) != names_.end(); }

std::shared_ptr<engine::Object> ResourceCache::Get(std::string_view name) {
  if (!IsRegistered(name)) return nullptr;
  if (auto it = entries_.find(name); it != entries_.end()) return it->second;
  std::shared_ptr<engine::Object> asset = engine::Resources::Load<engine::Object>(name);
  // A null result is not stored, so an entry held here is a real asset.
  if (asset) entries_.emplace(std::string(name), asset);
  return asset;
}

void ResourceCache::Reset() {
  entries_.clear();
  names_.clear();
}

void ResourceCache::RegisterDefaults() {
  for (std::string_view name : kDefaultNames) Register(name);
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::ResourceCache, &ResourceCache::ResetToStart);
}  // namespace

}  // namespace game
