/*
 * Keeps the single remote image cache, built on first use and built anew after a reset.
 */
#include "game/models/RemoteImageCache.h"

#include <memory>

namespace game {
namespace {

std::unique_ptr<RemoteImageCache>& live() {
  static std::unique_ptr<RemoteImageCache> cache;
  return cache;
}

}  // namespace

RemoteImageCache& RemoteImageCache::Instance() {
  // The constructor is private, so std::make_unique could not call it.
  if (!live()) live().reset(new RemoteImageCache());
  return *live();
}

void RemoteImageCache::ResetForTesting() { live().reset(); }

}  // namespace game
