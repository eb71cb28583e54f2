/*
 * Turns the clan badge name into an icon, testing the name before the resource loader sees it.
 */
#include "game/net/messages/home_battle/StageRankingEntry.h"

#include "engine/io/Paths.h"
#include "engine/media/Texture.h"
#include "game/data/ResourceLoader.h"

namespace game {

std::shared_ptr<engine::Texture> StageRankingEntry::LoadIcon() const {
  if (!engine::IsSafePathComponent(clanBadge)) return nullptr;
  return ResourceLoader::Instance().LoadPrefixedIcon(clanBadge);
}

}  // namespace game
