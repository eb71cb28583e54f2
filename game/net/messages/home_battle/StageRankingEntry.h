#pragma once
// One entry of the wave-defence mode's ranking list (280001): a player with
// the best stage reached and the clan whose badge the ranking rows show.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Texture;
}

namespace game {

struct StageRankingEntry {
  int32_t position = 0;
  std::string nickname;
  std::string avatarId;
  std::optional<std::string> profileText;
  int32_t playerLevel = 0;
  int32_t bestLevel = 0;  // the best stage reached: the entry's stage value
  int32_t defeated = 0;
  std::string userId;
  int32_t clanId = 0;  // 0 or less: no clan
  std::string clanName;
  std::string clanBadge;  // the icon name of the clan's badge
  int32_t rankValue1 = 0;
  int32_t rankPercent = 0;

  int32_t GetStageValue() const { return bestLevel; }
  // The badge icon; none for a name that is not one plain file name (the
  // server's text becomes part of an asset path).
  std::shared_ptr<engine::Texture> LoadIcon() const;
};

}  // namespace game
