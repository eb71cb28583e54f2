/*
 * Hands out one cache, built on first call; Clear empties both its holders.
 */
#include "game/data/DataTableCache.h"

namespace game {

DataTableCache& DataTableCache::Instance() {
  static DataTableCache cache;
  return cache;
}

void DataTableCache::Clear() {
  DataTableCache& cache = Instance();
  cache.byType.clear();
  cache.shared.reset();
}

}  // namespace game
