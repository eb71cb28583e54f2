/*
 * Holds the single ProfilePictureCache, built on the first Instance() call and again on the first
 * one after a reset.
 */
#include "game/data/ProfilePictureCache.h"

#include <memory>

namespace game {
namespace {

std::unique_ptr<ProfilePictureCache>& live() {
  static std::unique_ptr<ProfilePictureCache> cache;
  return cache;
}

}  // namespace

ProfilePictureCache& ProfilePictureCache::Instance() {
  if (!live()) live().reset(new ProfilePictureCache());
  return *live();
}

// References taken from Instance() earlier dangle after this.
void ProfilePictureCache::ResetForTesting() { live().reset(); }

}  // namespace game
