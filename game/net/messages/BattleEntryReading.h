#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/PlayerBattleData.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/BattleRecords.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

// The readings of a battle entry record: the marked battle's result, the
// phase reply (the client's battle report version, the sub-dictionary; the
// unit, commander and squad levels are the client's to add), the clan war
// attack result (no note, the client's battle report version) and the clan
// war battle log (numbers as JSON numbers or texts, stars -1 when absent,
// the levels as the log lists them, its record text) and the friend battle
// list (read as the battle log, with its own keys for the player, kind, time
// and units, the sub-dictionary, and both id lists required). The kind
// defaults to 2 for the marked battle, 1 otherwise.
enum class BattleEntryReading { Marked, Phase, ClanWarResult, ClanWarLog, FriendList };

bool ReadPlayerBattleData(ReplyReader& r, const JsonObject& from, BattleEntryReading how, PlayerBattleData& out);

}  // namespace game
