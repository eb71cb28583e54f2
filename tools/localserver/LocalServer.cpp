/*
 * Answers a game client's bootstrap, account and game requests from local data files and keeps one
 * player's run in memory. The constructor loads the tables, builds the feature objects, sets the
 * run's clock, creates the protocol server and then registers a handler for each command. A
 * handler either belongs to a feature object or forwards to Reply, which picks the answer by
 * command number. Payments go through ChangeWallet, so the features share one wallet. mutex_
 * guards the run's state; handlers run under the protocol core's lock and take mutex_ second, so
 * code holding mutex_ must not call the core.
 */
#include "tools/localserver/LocalServer.h"

#include "tools/localserver/LocalAccountWeb.h"

#include "tools/localserver/LocalFeaturesA.h"
#include "tools/localserver/LocalFeaturesC.h"
#include "tools/localserver/LocalEntryBoardCommands.h"
#include "tools/localserver/LocalFeaturesD.h"
#include "tools/localserver/LocalFeaturesE.h"
#include "tools/localserver/LocalFeaturesF.h"
#include "tools/localserver/LocalBattleLists.h"
#include "tools/localserver/LocalRowAttack.h"
#include "tools/localserver/LocalCollect.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/runtime/WallClock.h"
#include "engine/text/NumberText.h"
#include "game/json/JsonCodec.h"
#include "game/core/ServerConfig.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/BootstrapKeys.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/scene/BootstrapService.h"
#include "game/core/BuildConfig.h"
#include "game/data/TablePacker.h"
#include "tools/fakeserver/FakeAccountService.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "app/LocalServerSetupKeys.h"

namespace localserver {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
namespace K = game::ProtocolKeys;

namespace {

// The lobby's schedule (410001) carries the time its lobby ends.
constexpr int32_t kLobbySchedule = 410001;

// Adds the end time to a finished reply element. The element comes in by value and is edited
// through pointers into itself, so the caller's copy is not touched. A time of 0 or less, or an
// element whose data is not an object, gives the element back as it came.
JsonData WithLobbyEndTime(JsonData element, int64_t endTime) {
  if (endTime <= 0) return element;
  JsonObject* object = element.If<JsonObject>();
  JsonData* data = object != nullptr ? object->find(game::ProtocolKeys::kData) : nullptr;
  if (JsonObject* fields = data != nullptr ? data->If<JsonObject>() : nullptr) {
    // The time goes out as decimal text, and insert_or_assign replaces an end time the lobby's own
    // reply may already carry.
    fields->insert_or_assign(std::string(game::ProtocolKeys::kEndTime), JsonData(std::to_string(endTime)));
  }
  return element;
}

// The protocol's key names are handed around as views, while the JSON objects here are filled with
// owned strings; this short conversion keeps the long runs of inserts below readable.
std::string S(std::string_view text) { return std::string(text); }

// {"data": value}: the shape of the bootstrap services' replies.
std::string DataReply(JsonData value) {
  // The result is serialised text, the body of a signed bootstrap reply. The game commands answer
  // with a JSON element from FakeGameServer::Element instead, so the two forms cannot be
  // exchanged.
  JsonObject root;
  root.insert_or_assign(S(K::kData), std::move(value));
  return game::JsonCodec::Serialize(JsonData(std::move(root)));
}

JsonData EndpointEntry(std::string_view type, const std::string& host) {
  JsonObject entry;
  entry.insert_or_assign(S(K::kBootType), JsonData(S(type)));
  entry.insert_or_assign(S(K::kBootHost), JsonData(host));
  return JsonData(std::move(entry));
}

// The decimal text under `key` of an object; false when it is missing or
// not one.
bool ReadAmountText(const JsonObject& object, std::string_view key, int64_t& out) {
  // Only a JSON text is accepted: "500" reads as 500, while the bare number 500 is refused. Wallet
  // and bonus amounts in the player file are read through here, in the same form in which Text
  // sends them back to the client.
  const JsonData* value = object.find(key);
  const std::string* text = value != nullptr ? value->If<std::string>() : nullptr;
  return text != nullptr && engine::TryParseInt64(*text, out);
}

// Numbers in most replies travel as decimal text, not as JSON numbers. A new reply field has to
// follow the form the client reads for that key.
JsonData Text(int64_t value) { return JsonData(std::to_string(value)); }

// Covers the three resources and leaves the premium amount out; a reply that needs the premium
// adds it under its own key, as the final battle report does.
JsonObject ResourceTexts(const std::array<int64_t, 3>& amounts) {
  JsonObject object;
  object.insert_or_assign(S(K::kWallet1), Text(amounts[0]));
  object.insert_or_assign(S(K::kWallet2), Text(amounts[1]));
  object.insert_or_assign(S(K::kWallet3), Text(amounts[2]));
  return object;
}

// The cells of one comma-separated line.
std::vector<std::string> Cells(const std::string& line) {
  // Splits at each comma with no notion of quotes, so a cell cannot contain a comma itself. Empty
  // cells in the middle are kept, which holds later columns at their index.
  std::vector<std::string> cells;
  std::stringstream in(line);
  std::string cell;
  while (std::getline(in, cell, ',')) cells.push_back(cell);
  // getline yields nothing after a final comma: "1,2," gives two cells from the loop. The extra
  // empty cell makes it three, so a row with an empty last column has the same width as a full
  // one.
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

// Calls `row` with the cells of every line that is neither empty nor a
// comment; false with `error` set when the file does not read or a row fails.
template <class Row>
bool ForEachRow(const std::string& path, std::string& error, Row row) {
  // The rows are handed over while the file is still being read, so when a later row fails, the
  // earlier ones have already changed whatever `row` writes to. The callers here give up their
  // result in that case: the loader returns null or the constructor throws.
  const std::optional<std::string> text = engine::FileIO::ReadAllText(path);
  if (!text) {
    error = path + ": cannot be read";
    return false;
  }
  std::stringstream in(*text);
  std::string line;
  // Every line counts, blank lines and comments included, so the number in an error matches the
  // one a text editor shows.
  for (int32_t number = 1; std::getline(in, line); ++number) {
    // A line ending of \r\n leaves the \r behind. It has to go before the test for an empty line,
    // or a blank line would count as a row, and the last cell of each row would carry it too.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    std::string what;
    if (!row(Cells(line), what)) {
      error = path + ": line " + std::to_string(number) + ": " + what;
      return false;
    }
  }
  return true;
}

// Columns count from 0. A row that is too short and a cell that is not a number give the same
// message, and the size test comes first so that a short row is never indexed past its end.
bool CellInt(const std::vector<std::string>& cells, size_t column, int32_t& out, std::string& what) {
  if (column >= cells.size() || !engine::TryParseInt32(cells[column], out)) {
    what = "column " + std::to_string(column) + " is not a whole number";
    return false;
  }
  return true;
}

// The stage table's column of the commander a stage grants.
constexpr size_t kRewardCommanderColumn = 12;

// Building work (140006) and the kind of it that places a new building.
constexpr int32_t kBuildingWorkCommand = 140006;
// The server time's reply, whose time the battle hub's runs count from.
constexpr int32_t kServerTimeCommand = 110001;
// The next three commands start from the player file's reply, but ServeFileReplies copies that
// reply into a member. The setup calls change the member, and Reply sends whatever it holds at
// that moment.
constexpr int32_t kStatisticsCommand = 120011;
constexpr int32_t kStoreBonusCommand = 290007;
constexpr int32_t kVisitStatusCommand = 230001;
// The HUD's notice poll, and its status while a notice is up.
constexpr int32_t kNoticeCommand = 120016;
constexpr int32_t kTimedEntriesCommand = 250009;
constexpr int64_t kNoticeUp = -1;
constexpr int32_t kNewBuildingKind = 1;

// Each building type's level-1 cost (columns 3 and 4 of the type's level
// table, named in column 10 of the type table); a type whose tables do not
// read is left out, and without the type table nothing is placed.
// The cost of every level of every building type (resources 1 and 2).
// Each stage's restart price: the battle table's restart_price column by its
// id; none when the table does not read.
std::map<int32_t, int32_t> LoadRestartPrices(const std::string& folder) {
  // The table is one JSON object with "columns", a list of names, and "rows", a list of cell
  // lists. Any part that is missing or of another type ends in an empty map instead of an error,
  // so the prices are optional for the server.
  std::map<int32_t, int32_t> prices;
  const std::optional<std::string> text = engine::FileIO::ReadAllText(engine::PathCombine(folder, "battles.json"));
  if (!text) return prices;
  const JsonData root = game::JsonCodec::Deserialize(*text);
  const JsonObject* table = root.If<JsonObject>();
  const JsonData* columns = table != nullptr ? table->find("columns") : nullptr;
  const JsonData* rows = table != nullptr ? table->find("rows") : nullptr;
  const JsonList* names = columns != nullptr ? columns->If<JsonList>() : nullptr;
  const JsonList* list = rows != nullptr ? rows->If<JsonList>() : nullptr;
  if (names == nullptr || list == nullptr) return prices;
  // The size of the header stands for "not found". When no column is named restart_price the index
  // stays one past the last name, and the size test in the row loop then skips every row as long
  // as the header.
  size_t column = names->size();
  for (size_t i = 0; i < names->size(); ++i) {
    const std::string* name = (*names)[i].If<std::string>();
    if (name != nullptr && *name == "restart_price") column = i;
  }
  // The id is cell 0 and the price comes from the column found above; both must be JSON numbers
  // here, not texts. A price below 0 or above kMaxAmount drops its row, and a later row with the
  // same id replaces the earlier price.
  for (const JsonData& row : *list) {
    const JsonList* cells = row.If<JsonList>();
    if (cells == nullptr || cells->empty() || column >= cells->size()) continue;
    const int64_t* id = (*cells)[0].If<int64_t>();
    const int64_t* price = (*cells)[column].If<int64_t>();
    if (id != nullptr && price != nullptr && *price >= 0 && *price <= LocalServer::kMaxAmount) {
      prices[static_cast<int32_t>(*id)] = static_cast<int32_t>(*price);
    }
  }
  return prices;
}

// The key is {type id, level}. Type 7 with a level table row "3" that holds 400 in column 3 and 25
// in column 4 becomes costs[{7, 3}] = {400, 25, 0, 0}. PlacementReply looks up level 1 of the type
// a player places.
std::map<std::pair<int32_t, int32_t>, Wallet> LoadLevelCosts(const std::string& folder) {
  std::map<std::pair<int32_t, int32_t>, Wallet> costs;
  try {
    for (const auto& type : game::TablePacker::ReadTableFile(engine::PathCombine(folder, "building_types.csv"))) {
      int32_t id = 0;
      // A row is passed over when it has no column 10 or its first cell is not a number, as with a
      // row of column names. Column 10 is the level table's file name without ".csv", so it is
      // needed just below.
      if (type.size() <= 10 || !engine::TryParseInt32(type[0], id)) continue;
      try {
        for (const auto& level : game::TablePacker::ReadTableFile(engine::PathCombine(folder, type[10] + ".csv"))) {
          int32_t number = 0, cost1 = 0, cost2 = 0;
          if (level.size() > 4 && engine::TryParseInt32(level[0], number) &&
              engine::TryParseInt32(level[3], cost1) && engine::TryParseInt32(level[4], cost2)) {
            costs[{id, number}] = Wallet{cost1, cost2, 0, 0};
          }
        }
      } catch (const game::TablePackError&) {
        // A type without its level table is not placed.
      }
    }
  } catch (const game::TablePackError&) {
    // The outer handler catches a type table that does not read, the inner one a single level
    // table. The first leaves no costs at all, the second only leaves out that type while the loop
    // goes on with the next.
    return {};
  }
  return costs;
}

using StageState = FakeGameServer::StageMode::State;

// A whole number of at least 0 under `key` of the mode's values; a missing
// key keeps `out`.
template <class T>
bool StageNumber(const JsonObject& object, std::string_view key, T& out, std::string& error) {
  // Leaves `out` alone when the key is missing, so the mode's own defaults stand. The upper limit
  // follows the field's type: 3000000000 is refused for an int32_t field and accepted for an
  // int64_t one, which makes the cast below exact.
  const JsonData* value = object.find(key);
  if (value == nullptr) return true;
  const int64_t* number = value->If<int64_t>();
  if (number == nullptr || *number < 0 || *number > std::numeric_limits<T>::max()) {
    error = "\"stage_mode\" needs \"" + S(key) + "\" as a whole number of at least 0";
    return false;
  }
  out = static_cast<T>(*number);
  return true;
}

bool StageIds(const JsonObject& object, std::string_view key, std::vector<int32_t>& out, std::string& error) {
  const JsonData* value = object.find(key);
  if (value == nullptr) return true;
  const JsonList* list = value->If<JsonList>();
  if (list == nullptr) {
    error = "\"stage_mode\" needs \"" + S(key) + "\" as a list of ids";
    return false;
  }
  // Cleared only once the value is known to be a list, so a list in the file replaces the defaults
  // instead of adding to them, and a missing key keeps them. A bad id further on leaves the list
  // half filled; ReadStageMode then discards the whole state.
  out.clear();
  for (const JsonData& id : *list) {
    const int64_t* number = id.If<int64_t>();
    if (number == nullptr || *number < 0 || *number > std::numeric_limits<int32_t>::max()) {
      error = "\"stage_mode\" needs \"" + S(key) + "\" as a list of ids";
      return false;
    }
    out.push_back(static_cast<int32_t>(*number));
  }
  return true;
}

// A number is refused and not turned into text, so an id such as 12 has to be written "12" in the
// file.
bool StageText(const JsonObject& object, std::string_view key, std::string& out, std::string& error) {
  const JsonData* value = object.find(key);
  if (value == nullptr) return true;
  if (value->If<std::string>() == nullptr) {
    error = "\"stage_mode\" needs \"" + S(key) + "\" as a text";
    return false;
  }
  out = *value->If<std::string>();
  return true;
}

// Reads the optional stage mode of the player file. The reads are joined with &&, so the first one
// that fails stops the rest and its message is the one reported. `error` has to be empty on entry,
// because the row checks below use that to tell whether a helper has already written a message.
std::optional<StageState> ReadStageMode(const JsonData& data, std::string& error) {
  const JsonObject* object = data.If<JsonObject>();
  if (object == nullptr) {
    error = "\"stage_mode\" is not an object";
    return std::nullopt;
  }
  StageState state;
  if (!(StageNumber(*object, "entries", state.entries, error) &&
        StageNumber(*object, "best_stage", state.bestStage, error) &&
        StageNumber(*object, "checkpoint_stage", state.checkpointStage, error) &&
        StageNumber(*object, "regen_start", state.regenStart, error) &&
        StageNumber(*object, "entry_price", state.entryPrice, error) &&
        StageNumber(*object, "counter_points", state.counterPoints, error) &&
        StageNumber(*object, "capped_points", state.cappedPoints, error) &&
        StageIds(*object, "owned_abilities", state.ownedAbilities, error) &&
        StageIds(*object, "selected_abilities", state.selectedAbilities, error) &&
        StageNumber(*object, "loadout_end", state.loadoutEndTime, error) &&
        StageNumber(*object, "rank_position", state.rankPosition, error) &&
        StageNumber(*object, "rank_reward", state.rankReward, error) &&
        StageNumber(*object, "rank_end", state.rankEndTime, error))) {
    return std::nullopt;
  }
  if (const JsonData* ranking = object->find("ranking"); ranking != nullptr) {
    const JsonList* rows = ranking->If<JsonList>();
    if (rows == nullptr) {
      error = "\"stage_mode\" needs \"ranking\" as a list";
      return std::nullopt;
    }
    for (const JsonData& row : *rows) {
      const JsonObject* fields = row.If<JsonObject>();
      // The row is added before it is checked, so that the helpers can write straight into it.
      // That leaves no half-read row behind, since a failure returns nullopt and drops `state`
      // with it.
      FakeGameServer::StageMode::RankingRow& entry = state.ranking.emplace_back();
      if (fields == nullptr || !(StageText(*fields, "user_id", entry.userId, error) &&
                                 StageText(*fields, "nickname", entry.nickname, error) &&
                                 StageNumber(*fields, "level", entry.level, error) &&
                                 StageNumber(*fields, "best_stage", entry.bestStage, error) &&
                                 StageNumber(*fields, "defeated", entry.defeated, error) &&
                                 StageText(*fields, "clan_name", entry.clanName, error))) {
        // A helper that fails has named the key at fault, and that message must survive. The error
        // is still empty only when the row is no object, as no helper ran then.
        if (error.empty()) error = "\"stage_mode\" needs each \"ranking\" row as an object";
        return std::nullopt;
      }
    }
  }
  if (const JsonData* rewards = object->find("stage_rewards"); rewards != nullptr) {
    const JsonObject* stages = rewards->If<JsonObject>();
    if (stages == nullptr) {
      error = "\"stage_mode\" needs \"stage_rewards\" as an object by stage";
      return std::nullopt;
    }
    for (const auto& [key, reward] : *stages) {
      int32_t stage = 0;
      const JsonObject* amounts = reward.If<JsonObject>();
      FakeGameServer::StageMode::Reward gains;
      // The stages are the keys of a JSON object and therefore texts: "3" is stage 3, while "0"
      // and "x" are refused. An amount that is left out keeps the default of Reward.
      if (!engine::TryParseInt32(key, stage) || stage < 1 || amounts == nullptr ||
          !(StageNumber(*amounts, "res1", gains.resource1, error) &&
            StageNumber(*amounts, "res2", gains.resource2, error) &&
            StageNumber(*amounts, "counter", gains.counterPoints, error) &&
            StageNumber(*amounts, "capped", gains.cappedPoints, error))) {
        if (error.empty()) error = "\"stage_mode\" has a reward of stage \"" + key + "\" that is no reward";
        return std::nullopt;
      }
      state.rewards[stage] = gains;
    }
  }
  return state;
}

}  // namespace

// A linear search in table order. The pointer leads into the `stages` vector, so it holds only
// until the next push_back; Load compares it with null and does not keep it, and the later callers
// run on a campaign that is complete.
const DemoCampaign::Stage* DemoCampaign::Find(int32_t chapter, int32_t stage) const {
  for (const Stage& s : stages) {
    if (s.chapter == chapter && s.stage == stage) return &s;
  }
  return nullptr;
}

// The chapters have to be read first, because each stage row is checked against the chapter's
// stage count. Null is returned with `error` set as soon as one table fails, so a campaign that
// comes back has passed every check below.
std::unique_ptr<DemoCampaign> DemoCampaign::Load(const std::string& folder, std::string& error) {
  auto campaign = std::make_unique<DemoCampaign>();
  // Chapters: the stage count in column 4, the chapter id in column 5.
  const bool chapters =
      ForEachRow(engine::PathCombine(folder, "chapters.csv"), error, [&](const auto& cells, std::string& what) {
        int32_t count = 0;
        int32_t id = 0;
        if (!CellInt(cells, 4, count, what) || !CellInt(cells, 5, id, what)) return false;
        // emplace reports false for an id that is already there, so a chapter given twice fails in
        // the same test as an id or a count of 0. The message shows both numbers, such as "chapter
        // 2 with 0 stages".
        if (id <= 0 || count <= 0 || !campaign->stageCounts.emplace(id, count).second) {
          what = "chapter " + std::to_string(id) + " with " + std::to_string(count) + " stages";
          return false;
        }
        return true;
      });
  if (!chapters) return nullptr;
  // Stages: the chapter in column 1, the stage number in 6, the loot in 7 to 9.
  const bool stages =
      ForEachRow(engine::PathCombine(folder, "stages.csv"), error, [&](const auto& cells, std::string& what) {
        Stage stage;
        if (!CellInt(cells, 1, stage.chapter, what) || !CellInt(cells, 6, stage.stage, what)) return false;
        // The loot index maps to columns 7, 8 and 9 for resources 1, 2 and 3, the order of the
        // wallet's first three entries. ApplyPhaseReport depends on that when it uses one index
        // for both.
        for (size_t n = 0; n < stage.loot.size(); ++n) {
          if (!CellInt(cells, 7 + n, stage.loot[n], what)) return false;
        }
        // The reward commander in column 12, where the row has one.
        if (cells.size() > kRewardCommanderColumn &&
            !CellInt(cells, kRewardCommanderColumn, stage.rewardCommander, what)) {
          return false;
        }
        // With 5 stages in the chapter table, stage 5 passes and stage 6 is refused. Find catches
        // a pair that was already stored. That a chapter has a row for each of its stages is not
        // asked here.
        const auto chapter = campaign->stageCounts.find(stage.chapter);
        if (chapter == campaign->stageCounts.end() || stage.stage < 1 || stage.stage > chapter->second ||
            campaign->Find(stage.chapter, stage.stage) != nullptr) {
          what = "stage " + std::to_string(stage.stage) + " of chapter " + std::to_string(stage.chapter) +
                 " is not one of the chapter table's, or given twice";
          return false;
        }
        campaign->stages.push_back(stage);
        return true;
      });
  if (!stages) return nullptr;
  // A file with nothing but comments reads without an error, so the empty result is turned into
  // one here; the campaign then has at least one stage to play.
  if (campaign->stages.empty()) {
    error = engine::PathCombine(folder, "stages.csv") + ": no stage";
    return nullptr;
  }
  return campaign;
}

// Each section of the file is optional, and a missing one leaves the defaults of DemoPlayer. A
// section that is there but has the wrong shape fails the whole load. The nickname and the server
// time are the exceptions: a value of another kind is passed over and the default stays.
std::unique_ptr<DemoPlayer> DemoPlayer::Load(const std::string& path, std::string& error) {
  const std::optional<std::string> text = engine::FileIO::ReadAllText(path);
  if (!text) {
    error = path + ": cannot be read";
    return nullptr;
  }
  const JsonData root = game::JsonCodec::Deserialize(*text);
  const JsonObject* object = root.If<JsonObject>();
  if (object == nullptr) {
    error = path + ": not a JSON object";
    return nullptr;
  }
  auto player = std::make_unique<DemoPlayer>();
  if (const JsonData* name = object->find("nickname"); name != nullptr && name->If<std::string>() != nullptr) {
    player->nickname = *name->If<std::string>();
  }
  if (const JsonData* replies = object->find("replies"); replies != nullptr) {
    const JsonObject* table = replies->If<JsonObject>();
    if (table == nullptr) {
      error = path + ": \"replies\" is not an object";
      return nullptr;
    }
    for (const auto& [key, payload] : *table) {
      size_t used = 0;
      int32_t command = 0;
      try {
        // stoi stops at the first character that is no digit and tells how far it got: for "120x"
        // it returns 120 with `used` 3, and the key's length of 4 exposes the rest. A key without
        // any number throws and leaves `command` at 0.
        command = std::stoi(key, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      // Both tests are needed. For an empty key `used` is 0 and so is the key's size, and it is
      // the command of 0 that gets it refused.
      if (used != key.size() || command <= 0) {
        error = path + ": reply key \"" + key + "\" is not a command number";
        return nullptr;
      }
      player->replies.insert_or_assign(command, payload);
    }
  }
  if (const JsonData* layout = object->find("layout"); layout != nullptr) {
    const JsonList* rows = layout->If<JsonList>();
    if (rows == nullptr) {
      error = path + ": \"layout\" is not a list";
      return nullptr;
    }
    for (const JsonData& row : *rows) {
      const std::string* textRow = row.If<std::string>();
      if (textRow == nullptr) {
        error = path + ": a layout row is not a text";
        return nullptr;
      }
      player->layout.push_back(*textRow);
    }
  }
  // The wallet of the scripted player data, when it scripts one.
  if (auto data = player->replies.find(130001); data != player->replies.end()) {
    // A file that scripts 130001 must give all four amounts. Index 3 is the premium, here and
    // wherever wallet_ is used. The limit is the top of int32_t because the client reads the
    // amounts as 32-bit numbers.
    const JsonObject* amounts = data->second.If<JsonObject>();
    const std::array<std::string_view, 4> keys = {K::kWallet1, K::kWallet2, K::kWallet3, K::kPremium};
    for (size_t n = 0; n < keys.size(); ++n) {
      if (amounts == nullptr || !ReadAmountText(*amounts, keys[n], player->wallet[n]) || player->wallet[n] < 0 ||
          player->wallet[n] > std::numeric_limits<int32_t>::max()) {
        error = path + ": the 130001 reply's \"" + S(keys[n]) + "\" is not an amount in decimal text";
        return nullptr;
      }
    }
  }
  if (const JsonData* bonus = object->find("star_bonus"); bonus != nullptr) {
    // These amounts are per star, and all three are needed once the section is there.
    // ApplyPhaseReport multiplies them by the stars of the final report: 50 with 3 stars pays 150.
    const JsonObject* amounts = bonus->If<JsonObject>();
    const std::array<std::string_view, 3> keys = {K::kWallet1, K::kWallet2, K::kWallet3};
    for (size_t n = 0; n < keys.size(); ++n) {
      int64_t amount = 0;
      if (amounts == nullptr || !ReadAmountText(*amounts, keys[n], amount) || amount < 0 ||
          amount > LocalServer::kMaxAmount) {
        error = path + ": \"star_bonus\" needs \"" + S(keys[n]) + "\" as an amount in decimal text";
        return nullptr;
      }
      player->starBonus[n] = static_cast<int32_t>(amount);
    }
  }
  if (const JsonData* price = object->find("rename_price"); price != nullptr) {
    // A JSON number this time, unlike the wallet and the star bonus, which are decimal texts.
    const int64_t* number = price->If<int64_t>();
    if (number == nullptr || *number < 0 || *number > LocalServer::kMaxAmount) {
      error = path + ": \"rename_price\" is not an amount";
      return nullptr;
    }
    player->renamePrice = static_cast<int32_t>(*number);
  }
  if (const JsonData* runs = object->find("hub_runs"); runs != nullptr) {
    const JsonObject* values = runs->If<JsonObject>();
    // Filled through the pointers in `fields` and handed to the player only after all six values
    // have been read. A section that is no object fails on the first key, since `values` is null
    // then.
    FakeGameServer::HubRuns read;
    const std::pair<std::string_view, int32_t*> fields[] = {
        {"daily_reward", &read.dailyReward}, {"daily_wait_seconds", &read.dailyWaitSeconds},
        {"daily_count", &read.dailyCount},   {"daily_limit", &read.dailyLimit},
        {"event_seconds", &read.eventSeconds}, {"event_points", &read.eventPoints}};
    for (const auto& [key, field] : fields) {
      const JsonData* cell = values != nullptr ? values->find(std::string(key)) : nullptr;
      const int64_t* number = cell != nullptr ? cell->If<int64_t>() : nullptr;
      if (number == nullptr || *number < 0 || *number > LocalServer::kMaxAmount) {
        error = path + ": \"hub_runs\" needs \"" + std::string(key) + "\" as an amount";
        return nullptr;
      }
      *field = static_cast<int32_t>(*number);
    }
    player->hubRuns = read;
  }
  if (const auto time = player->replies.find(kServerTimeCommand); time != player->replies.end()) {
    const JsonObject* values = time->second.If<JsonObject>();
    const JsonData* cell = values != nullptr ? values->find(std::string(game::ProtocolKeys::kServerTime)) : nullptr;
    const std::string* text = cell != nullptr ? cell->If<std::string>() : nullptr;
    int64_t seconds = 0;
    // Without a readable time the field keeps its default. The constructor treats a value of 0 or
    // less as "no scripted time" and runs the clock from NowSeconds.
    if (text != nullptr && engine::TryParseInt64(*text, seconds)) player->serverTime = seconds;
  }
  if (const JsonData* stageMode = object->find("stage_mode"); stageMode != nullptr) {
    std::string what;
    player->stageMode = ReadStageMode(*stageMode, what);
    if (!player->stageMode) {
      error = path + ": " + what;
      return nullptr;
    }
  }
  if (const JsonData* garrisons = object->find("garrisons"); garrisons != nullptr) {
    const JsonObject* table = garrisons->If<JsonObject>();
    if (table == nullptr) {
      error = path + ": \"garrisons\" is not an object";
      return nullptr;
    }
    for (const auto& [key, units] : *table) {
      int32_t building = 0;
      const JsonList* list = units.If<JsonList>();
      std::vector<int32_t> types;
      // The loop stops at the first entry that is no unit type and leaves `types` shorter than the
      // list; comparing the sizes below is what finds it. [3, -1, 5] gives one type against three
      // entries and is refused, while an empty list passes and means an empty garrison.
      for (size_t i = 0; list != nullptr && i < list->size(); ++i) {
        const int64_t* type = (*list)[i].If<int64_t>();
        if (type == nullptr || *type <= 0 || *type > std::numeric_limits<int32_t>::max()) break;
        types.push_back(static_cast<int32_t>(*type));
      }
      if (!engine::TryParseInt32(key, building) || building <= 0 || list == nullptr || types.size() != list->size()) {
        error = path + ": the garrison \"" + key + "\" is not a building id with a list of unit types";
        return nullptr;
      }
      player->garrisons.insert_or_assign(building, std::move(types));
    }
  }
  if (const JsonData* lobby = object->find("lobby"); lobby != nullptr) {
    std::string what;
    player->lobby = FakeGameServer::Lobby::Read(*lobby, what);
    if (!player->lobby) {
      error = path + ": " + what;
      return nullptr;
    }
    if (const JsonData* end = lobby->If<JsonObject>()->find("end_time"); end != nullptr) {
      const int64_t* seconds = end->If<int64_t>();
      if (seconds == nullptr || *seconds < 0) {
        error = path + ": \"lobby\" needs \"end_time\" as server seconds";
        return nullptr;
      }
      // Kept as a number beside the lobby's own data and added to the schedule reply by
      // WithLobbyEndTime, which turns it into text. With 0 the schedule goes out as the lobby made
      // it.
      player->lobbyEndTime = *seconds;
    }
  }
  return player;
}

// The order matters throughout: the tables and feature objects come before the replies that use
// them, and the protocol server before any Serve call. A player, campaign or work slot file that
// does not load throws std::runtime_error with the reason. Level costs that do not load only leave
// building types without a price.
LocalServer::LocalServer(const std::string& dataDir, int port) {
  std::string error;
  player_ = DemoPlayer::Load(engine::PathCombine(dataDir, kPlayerFile), error);
  if (!player_) throw std::runtime_error("local server: " + error);
  campaign_ = DemoCampaign::Load(dataDir, error);
  if (!campaign_) throw std::runtime_error("local server: " + error);
  // The run works on its own copy, and so does layout_ below. The player file's values stay as
  // loaded, and PlayerDataReply lays the run's current amounts over them.
  wallet_ = player_->wallet;
  const bool workSlots =
      ForEachRow(engine::PathCombine(dataDir, kWorkSlotFile), error, [this](const auto& cells, std::string& what) {
        int32_t number = 0;
        int32_t price = 0;
        if (!CellInt(cells, 0, number, what) || !CellInt(cells, 1, price, what)) return false;
        // Keyed by the number in column 0, with a later row for the same number replacing the
        // earlier one. ServeWalletReplies looks the price up by that number and takes 0 when there
        // is none.
        workSlotPrices_[number] = price;
        return true;
      });
  if (!workSlots) throw std::runtime_error("local server: " + error);
  layout_ = player_->layout;
  levelCosts_ = LoadLevelCosts(dataDir);
  LoadStoreTables(dataDir);
  inbox_ = std::make_unique<LocalInbox>(dataDir);
  baseWindows_ = std::make_unique<LocalBaseWindows>(dataDir);
  for (const auto& [building, units] : player_->garrisons) baseWindows_->SetGarrison(building, units);
  chat_ = std::make_unique<LocalChat>(dataDir, &NowSeconds);
  achievements_ = std::make_unique<LocalAchievements>(dataDir);
  clans_ = std::make_unique<LocalClan>(dataDir);
  clanWar_ = std::make_unique<LocalClanWar>(dataDir, *clans_);
  // runClock_ is set only further down, so this function tests it and gives 0 until then. It reads
  // the member on each call instead of copying it, as the other clock functions here do, so a
  // clock put in later reaches every feature.
  metaEvent_ = std::make_unique<LocalMetaEvent>(dataDir, *clans_, [this] { return runClock_ ? runClock_() : 0; });
  shop_ = std::make_unique<LocalShop>(dataDir);
  training_ = std::make_unique<LocalTraining>(dataDir, player_->replies);
  // On by real time, and ahead by what the test path says the player waited.
  if (player_->serverTime > 0) {
    // The scripted time is the base and real time is added to it. With a server time of 1000, 2500
    // ms passed and the clock put 60000 ms ahead, the run's time is 1000 + 62500 / 1000 = 1062;
    // the sum is taken in milliseconds and its fraction is dropped.
    const int64_t started = RealMs();
    const int64_t serverTime = player_->serverTime;
    runClock_ = [this, started, serverTime] { return serverTime + (RealMs() - started + aheadMs_.load()) / 1000; };
  } else {
    runClock_ = [this] { return NowSeconds() + aheadMs_.load() / 1000; };
  }
  layoutEditor_ = std::make_unique<LocalLayout>(dataDir);
  commanders_ = std::make_unique<LocalCommander>(dataDir);
  workshop_ = std::make_unique<LocalWorkshop>(dataDir);
  unitLevels_ = std::make_unique<LocalUnitLevels>(dataDir);
  buffs_ = std::make_unique<LocalBuffs>(dataDir);
  entryBoard_ = std::make_unique<LocalEntryBoard>(dataDir);
  featuresB_ = std::make_unique<LocalFeaturesB>(dataDir);
  LoadUpgradeTables(dataDir);
  server_ = std::make_unique<FakeGameServer>(port);
  // A batch posted again after its reply was lost is answered as it was,
  // not applied twice.
  server_->SetReplayAnswered(true);
  ServeTestPaths();
  if (player_->stageMode) {
    // The prices come from a table of their own, so they are put into the state before it is
    // handed to StageMode on the next line.
    player_->stageMode->restartPrices = LoadRestartPrices(dataDir);
    stageMode_ = std::make_shared<FakeGameServer::StageMode>(
        *player_->stageMode, [this](const Wallet& delta) { return ChangeWallet(delta); });
  }
  // The battle hub's runs keep time from the run's server time on.
  if (player_->hubRuns) {
    // A clock of its own: it starts at the same server time but reads neither aheadMs_ nor
    // runClock_, so moving the run's clock ahead does not shorten these waits.
    const int64_t started = RealMs();
    const int64_t serverTime = player_->serverTime;
    hubRuns_ = std::make_shared<FakeGameServer::BattleHubRuns>(
        *player_->hubRuns, [this](const Wallet& delta) { return ChangeWallet(delta); },
        [started, serverTime] { return serverTime + (RealMs() - started) / 1000; });
  }
  if (player_->lobby) {
    lobby_ = std::make_shared<FakeGameServer::Lobby>(*player_->lobby,
                                                     [this](const Wallet& delta) { return ChangeWallet(delta); });
  }
  // The bootstrap hands its own signing text on to every service it names,
  // so one text signs everything the client sends here.
  const std::string& signing = game::BootstrapService::ResolveSigningText();
  accounts_ = std::make_unique<game::FakeAccountService>(*server_, signing);
  ServeBootstrap();
  ServeGame();
  // Its tokens expire on the Unix clock the client compares them with.
  accountWeb_ = std::make_unique<LocalAccountWeb>(*server_, [] { return engine::WallClock::UtcNowMillis() / 1000; });
  featuresA_ = ServeFeaturesA(*server_, dataDir, [this] { return runClock_(); });
  ServeFeaturesC(*server_, dataDir, [this](const Wallet& delta) { return ChangeWallet(delta); });
  featuresD_ = ServeFeaturesD(*server_, dataDir, [this] { return runClock_(); },
                              [this](const Wallet& delta) { return ChangeWallet(delta); });
  featuresE_ = ServeFeaturesE(*server_, dataDir, [this] { return runClock_(); });
  ServeFeaturesF(
      *server_, dataDir, [this](const Wallet& delta) { return ChangeWallet(delta); },
      [this](const std::array<int64_t, 2>& delta) {
        // Both the change and the answer are ordered capped points, then counter points, and the
        // answer holds the totals after the change. Swapping the two would book one kind of points
        // as the other without any error.
        std::lock_guard lock(mutex_);
        return std::array<int64_t, 2>{cappedPoints_ += delta[0], counterPoints_ += delta[1]};
      },
      [this](const std::string& productId) { return StorePremium(productId); });
  ServeBattleLists(*server_, dataDir, [this] { return runClock_(); });
  // A row's attack; the clan war's bases stay its own.
  ServeRowAttacks(*server_, dataDir,
                  {[this](const game::JsonData& params) { return clanWar_->Base(params); },
                   [this](const game::JsonData& params) { return clanWar_->Inventory(params); },
                   [this] {
                     // A change of nothing is how the wallet is read here. ChangeWallet takes
                     // mutex_ itself, so it has to be called before the lock on the next line;
                     // calling it under that lock would make the thread wait for itself.
                     const Wallet wallet = ChangeWallet({});
                     std::lock_guard lock(mutex_);
                     return LocalRowAttack::Holdings{wallet, cappedPoints_};
                   }});
  // The producers' collect starts, by the building ids the layout holds.
  ServeCollect(*server_,
               std::make_shared<LocalCollect>(
                   [this] {
                     // layout() hands out a copy made under mutex_, so the loop runs without the
                     // lock. The id is the text before the first bar: "12|3|1|4|5" gives 12. A row
                     // whose id does not parse is left out.
                     std::vector<int32_t> ids;
                     for (const std::string& row : layout()) {
                       int32_t id = 0;
                       if (engine::TryParseInt32(std::string_view(row).substr(0, row.find('|')), id)) ids.push_back(id);
                     }
                     return ids;
                   },
                   [this] { return runClock_(); }),
               [this](const Wallet& delta) { return ChangeWallet(delta); });
  items_->Serve(*server_);
  entryBoardCommands_ = std::make_shared<LocalEntryBoardCommands>(dataDir);
  ServeEntryBoardCommands(*server_, entryBoardCommands_);
}

LocalServer::~LocalServer() = default;

void LocalServer::ServeTestPaths() {
  // "ahead_ms=N": the run's clock runs N ms ahead of real time from now on
  // (a value, not a step, so a repeated post changes nothing).
  server_->ServeTestPath(std::string(kTestPathPrefix), [this](const std::string& path, const std::string& body) {
    // The answer is plain text for whoever posts to the path: "ok", a refusal with the form that
    // was expected, or a note that the path is not known. The setup path has a reader of its own.
    if (path == game::LocalServerSetupKeys::kSetupPath) return SetupReply(body);
    if (path != game::LocalServerSetupKeys::kClockPath) return std::string("unknown test path");
    constexpr std::string_view kKey = "ahead_ms=";
    int64_t ms = 0;
    // from_chars reports an error for an empty number as well as for letters, so "ahead_ms=" alone
    // is refused. "ahead_ms=5000" puts the clock 5 seconds ahead, and a negative value is refused.
    if (!body.starts_with(kKey) ||
        std::from_chars(body.data() + kKey.size(), body.data() + body.size(), ms).ec != std::errc() || ms < 0) {
      return std::string("refused: ") + std::string(kKey) + "N expected";
    }
    SetClockAhead(ms);
    return std::string("ok");
  });
}

int LocalServer::port() const { return server_->port(); }

// Changes the client's process-wide configuration. The server's compression settings are copied
// from what the client's configuration says at this moment, so both sides read batches in the same
// form. A client that starts again has to be pointed here again, as StartRunClient does.
void LocalServer::PointClientAtIt() const {
  game::ServerConfig::SetAddressPrefix("http://");
  game::ServerConfig::SetBootstrapUrls(game::ServerConfig::UrlList{server_->Url("/")});
  server_->SetRequestCompression(game::ServerConfig::BatchRequestCompressed());
  server_->SetReplyCompression(game::ServerConfig::BatchReplyCompressed());
  LocalAccountWeb::PointClientAt(server_->Url(LocalAccountWeb::kPrefix));
}

void LocalServer::ServeBootstrap() {
  // One signing text covers the batches and every service registered below. A service signed with
  // another text would not match what the client sends.
  const std::string& signing = game::BootstrapService::ResolveSigningText();
  server_->SetBatchSigningSuffix(signing);
  server_->ServeSigned("/" + S(game::ServerConfig::kBootstrapEndpointsPath), signing,
                       [this](const FakeGameServer::Signed&) {
                         // Read on each request, so a port set later shows in the next endpoint
                         // list. 0 means that none was set, and the server's real port is named.
                         const int advertised = advertisedPort_.load();
                         const std::string host =
                             "127.0.0.1:" + std::to_string(advertised > 0 ? advertised : server_->port());
                         // The account entry first: the entries after it hand on its signing text.
                         JsonList entries;
                         // All six types lead to the same host and port, as this one server
                         // answers for all of them.
                         for (std::string_view type : {"account", "game", "session", "achievement", "config", "chat"}) {
                           entries.push_back(EndpointEntry(type, host));
                         }
                         return DataReply(JsonData(std::move(entries)));
                       });
  // The demo's pages, after the client's address prefix (the scheme; the
  // first two after the fixed link prefix): a link left empty opens nothing.
  server_->ServeSigned("/" + S(game::ServerConfig::kBootstrapLinksPath), signing, [this](const FakeGameServer::Signed&) {
    JsonObject links;
    for (const auto& [key, page] :
         {std::pair{K::kBootLinkA, "notices"}, {K::kBootLinkB, "support"}, {K::kBootLinkC, "www.vesker.example/terms"},
          {K::kBootLinkD, "www.vesker.example/privacy"}, {K::kBootLinkE, "www.vesker.example/rules"},
          {K::kBootLinkF, "www.vesker.example/help"}, {K::kBootLinkG, "www.vesker.example/guide"}}) {
      links.insert_or_assign(S(key), JsonData(std::string(page)));
    }
    // A staged request compression: the client compresses its batches once
    // it read the switch, so the batches read compressed from then on; the
    // first links reply after it ends reads them plain again.
    const bool compressed = stagedRequestCompression_.load();
    // The switch is sent only while compression is staged; otherwise the key is left out of the
    // reply entirely.
    if (compressed) {
      links.insert_or_assign(S(K::kBootCompressionSwitch),
                             JsonData(std::to_string(game::ServerConfig::kBatchKindBit)));
    }
    // exchange stores the new state and returns the one served last. While staged, each links
    // reply turns compression on. The first reply after that sees true become false and turns it
    // off once. Later replies see false twice and leave the setting alone, so what PointClientAtIt
    // chose is not overwritten.
    if (servedRequestCompression_.exchange(compressed) || compressed) server_->SetRequestCompression(compressed);
    return DataReply(JsonData(std::move(links)));
  });
  server_->ServeSigned("/" + S(game::ServerConfig::kBootstrapVersionsPath), signing, [](const FakeGameServer::Signed&) {
    JsonObject entry;
    entry.insert_or_assign(S(K::kName), JsonData(S(K::kBootClientVersionName)));
    // The client is told its own build's version number, so the versions it compares are equal.
    entry.insert_or_assign(S(K::kBootVersion), JsonData(std::to_string(game::BuildConfig::GetVersionNumber())));
    return DataReply(JsonData(JsonList{JsonData(std::move(entry))}));
  });
  server_->ServeSigned("/" + S(game::ServerConfig::kDeviceReportPath), signing);
  // The session's status: 1, all is well (the data object confirms the
  // session), or the status staged for the next reply.
  server_->ServeSigned("/" + S(game::ServerConfig::kKeepalivePath), signing, [this](const FakeGameServer::Signed&) {
    // exchange(0) takes the staged status away while reading it, so it shapes exactly one reply
    // and the next is 1 again. 0 means that nothing is staged and so cannot be staged itself.
    const int32_t staged = keepaliveStatus_.exchange(0);
    JsonObject data;
    data.insert_or_assign(S(K::kResult), JsonData(std::to_string(staged != 0 ? staged : 1)));
    return DataReply(JsonData(std::move(data)));
  });
  // The idle player's report: 0, the session goes on (1 would end it).
  server_->ServeSigned("/" + S(game::ServerConfig::kUserReportPath), signing, [](const FakeGameServer::Signed&) {
    JsonObject data;
    data.insert_or_assign(S(K::kResult), JsonData(std::string("0")));
    return DataReply(JsonData(std::move(data)));
  });
  chat_->Serve(*server_, signing);
  achievements_->Serve(*server_, signing, [this](const Wallet& delta) { return ChangeWallet(delta); });
}

// Has to run before the other Serve steps. Several commands the file scripts, 130001 among them,
// get a handler of the run later, and that one is to take over from the file's fixed reply.
void LocalServer::ServeFileReplies() {
  // Lists answer empty, the HUD's periodic calls as an empty account's;
  // the player file scripts the rest.
  server_->SetDefaultReply([](const FakeGameServer::Command& c) {
    // A command without a handler gets the HUD's canned answer if there is one, and otherwise
    // success with an empty list. A command nobody serves therefore does not show up as an error;
    // a reply that must be an object needs a handler.
    if (std::optional<JsonData> hud = FakeGameServer::HudReply(c.command)) return std::move(*hud);
    return FakeGameServer::Element(0, JsonData(JsonList{}));
  });
  for (const auto& [command, payload] : player_->replies) {
    // The payload is captured by copy, so such a command gives the same answer for the whole run.
    server_->SetReply(command,
                      [payload](const FakeGameServer::Command&) { return FakeGameServer::Element(0, payload); });
  }
  // The player's statistics (the file's), which the tour may change.
  if (const auto stats = player_->replies.find(kStatisticsCommand); stats != player_->replies.end()) {
    // This second registration replaces the fixed one the loop above has just made for the same
    // command. When the file has no statistics, statistics_ holds no object and
    // SetStatisticForSetup changes nothing. The two blocks below work alike.
    statistics_ = stats->second;
    server_->SetReply(kStatisticsCommand,
                      [this](const FakeGameServer::Command& c) { return Reply(c.command, c.sequence, c.params); });
  }
  // The store bonus's status (the file's), which the tour may stage.
  if (const auto bonus = player_->replies.find(kStoreBonusCommand); bonus != player_->replies.end()) {
    storeBonus_ = bonus->second;
    server_->SetReply(kStoreBonusCommand,
                      [this](const FakeGameServer::Command& c) { return Reply(c.command, c.sequence, c.params); });
  }
  // The courier's visit status (the file's), which the job may stage.
  if (const auto visit = player_->replies.find(kVisitStatusCommand); visit != player_->replies.end()) {
    visitStatus_ = visit->second;
    server_->SetReply(kVisitStatusCommand,
                      [this](const FakeGameServer::Command& c) { return Reply(c.command, c.sequence, c.params); });
  }
}

// Most handlers here only forward, and the switch in Reply decides. The two lists belong together:
// a number registered here without a case there falls to the default branch, and if no feature
// claims it, it answers an empty list.
void LocalServer::ServeRunReplies() {
  // An object reply the empty list would not read as: a member's squad
  // state (no request made).
  server_->SetReply(220018, [](const FakeGameServer::Command& c) { return *FakeGameServer::ClanReply(c); });
  server_->SetReply(140001, [this](const FakeGameServer::Command&) {
    std::lock_guard lock(mutex_);
    JsonList layout;
    // Each row goes out as one text, in stored order: the file's rows first, then what was placed
    // or set up during the run.
    for (const std::string& row : layout_) layout.push_back(JsonData(row));
    return FakeGameServer::Element(0, JsonData(std::move(layout)));
  });
  // The building timers: each staged work's building and start.
  server_->SetReply(140002, [this](const FakeGameServer::Command& c) { return Reply(c.command, c.sequence, c.params); });
  // Building upgrades, priced from the level and price tables.
  for (int32_t command : {140008, 140009, 140020, 140022, 140029}) {
    server_->SetReply(command, [this](const FakeGameServer::Command& c) { return Reply(c.command, c.sequence, c.params); });
  }
  for (int32_t command : {140006, 140028}) {
    server_->SetReply(command, [this](const FakeGameServer::Command& c) { return Reply(c.command, c.sequence, c.params); });
  }
  // The player data (the wallet of the run, not the file's), building work
  // bought short, the campaign's progress, a stage's drops (none in the demo), the battle's phase reports
  // and the command log's report; the board battle's growth (430013) and its end (430014).
  // The marks of a base's placements (staged damage).
  for (int32_t command : {120001, 130001, 140007, 120015, 140021, 170001, 170003, 210012, 450005, 320019, 290008, 430013,
                          430014}) {
    server_->SetReply(command, [this](const FakeGameServer::Command& c) { return Reply(c.command, c.sequence, c.params); });
  }
  server_->SetReply(130004, [this](const FakeGameServer::Command& c) { return Reply(c.command, c.sequence, c.params); });
  server_->SetReply(kNoticeCommand, [this](const FakeGameServer::Command&) { return NoticeReply(); });
  server_->SetReply(kTimedEntriesCommand, [this](const FakeGameServer::Command&) { return TimedEntriesReply(); });
  // A reward the HUD claims settles the premium to the run's.
  for (int32_t command : {290002, 290003}) {
    // The premium is read when the claim arrives, not when the handler is registered, so the reply
    // carries the amount after any earlier purchase.
    server_->SetReply(command, [this](const FakeGameServer::Command&) {
      std::lock_guard lock(mutex_);
      return FakeGameServer::ClaimReply(wallet_[3], 0);
    });
  }
}

void LocalServer::ServeFeatures() {
  // The stage mode, the hub runs and the lobby exist only when the player file has their section.
  // Without it their commands fall back to the general replies.
  if (stageMode_) server_->ServeStageMode(stageMode_);
  inbox_->Serve(*server_, [this](const Wallet& delta) { return ChangeWallet(delta); });
  baseWindows_->Serve(*server_, [this](const Wallet& delta) { return ChangeWallet(delta); }, &NowSeconds);
  shop_->Serve(*server_, [this](const Wallet& delta) { return ChangeWallet(delta); }, &NowSeconds);
  // Training runs on the run's clock, which every login syncs the client to.
  training_->Serve(*server_, [this](const Wallet& delta) { return ChangeWallet(delta); }, [this] { return runClock_(); },
                   [this](int32_t seconds) { return StepPrice(3, seconds); });
  if (const auto time = player_->replies.find(kServerTimeCommand); time != player_->replies.end()) {
    server_->SetReply(kServerTimeCommand, [this, payload = time->second](const FakeGameServer::Command&) {
      // The file's other values are kept and only the time is replaced, on a copy made for each
      // answer. Every login therefore reads the current run time. When the file does not script
      // 110001, no such handler is made.
      JsonData reply = payload;
      if (JsonObject* values = reply.If<JsonObject>()) {
        values->insert_or_assign(std::string(game::ProtocolKeys::kServerTime), JsonData(std::to_string(runClock_())));
      }
      return FakeGameServer::Element(0, std::move(reply));
    });
  }
  layoutEditor_->Serve(*server_, [this](const Wallet& delta) { return ChangeWallet(delta); });
  // The layout editor gets the rows without the buildings a setup put in, through
  // PlayerLayoutRows, and asks for them anew each time it calls this function.
  layoutEditor_->SetBaseRows([this] { return PlayerLayoutRows(); });
  clans_->Serve(*server_);
  // Donated units leave the player's army, each taking its army space.
  clans_->SetArmy({[this](int32_t type, int32_t count) { return training_->TakeFromArmy(type, count); },
                   [this](int32_t type) {
                     // A unit type the training table does not know counts as one space, so a
                     // donation of it still takes room.
                     const auto troop = training_->troops().find(type);
                     return troop != training_->troops().end() ? troop->second.space : 1;
                   }});
  clanWar_->Serve(
      *server_, [this](const Wallet& delta) { return ChangeWallet(delta); },
      [this](const LocalClanWar::Points& delta) {
        std::lock_guard lock(mutex_);
        // A cost larger than what is held ends at 0: 30 points with a change of -50 leave 0, not
        // -20. Whether the player can afford it has to be decided before this call, as the answer
        // holds only the new totals.
        cappedPoints_ = std::max<int64_t>(cappedPoints_ + delta[0], 0);
        counterPoints_ = std::max<int64_t>(counterPoints_ + delta[1], 0);
        return LocalClanWar::Points{cappedPoints_, counterPoints_};
      },
      [this] { return runClock_(); });
  clans_->ServeGifts(*server_, [this](const Wallet& delta) { return ChangeWallet(delta); });
  metaEvent_->Serve(*server_);
  clans_->ServeRequests(*server_);
  commanders_->Serve(*server_);
  workshop_->Serve(
      *server_, [this](const Wallet& delta) { return ChangeWallet(delta); },
      [this](int64_t delta) {
        // The functions that change points lock mutex_ themselves, so a feature must not call them
        // from code that already holds it. Each returns the new total for the feature's reply.
        std::lock_guard lock(mutex_);
        counterPoints_ = std::max<int64_t>(counterPoints_ + delta, 0);
        return counterPoints_;
      },
      [this] { return runClock_(); });
  unitLevels_->Serve(
      *server_, [this](const Wallet& delta) { return ChangeWallet(delta); }, [this] { return runClock_(); },
      [this](size_t list, int32_t amount) { return StepPrice(list, amount); });
  buffs_->Serve(*server_, [this] { return runClock_(); });
  commanders_->ServeActions(*server_, [this](const Wallet& delta) { return ChangeWallet(delta); },
                            [this](int32_t seconds) { return StepPrice(3, seconds); }, [this] { return runClock_(); });
  commanders_->ServeRoster(
      *server_,
      [this](int64_t delta) {
        std::lock_guard lock(mutex_);
        counterPoints_ = std::max<int64_t>(counterPoints_ + delta, 0);
        return counterPoints_;
      },
      [this](int32_t amount) { return StepPrice(2, amount); });
  commanders_->PaySkillsThrough([this](int64_t delta) {
    std::lock_guard lock(mutex_);
    return cappedPoints_ = std::max<int64_t>(cappedPoints_ + delta, 0);
  });
  entryBoard_->Serve(*server_);
  // On the run's clock, which the client syncs to: the season's end is a
  // week after the time the client was told, not after the machine's date.
  featuresB_->Serve(*server_, [this](const Wallet& delta) { return ChangeWallet(delta); }, [this] { return runClock_(); },
                    [this](const std::array<int64_t, 2>& delta) {
                      std::lock_guard lock(mutex_);
                      cappedPoints_ += delta[0];
                      counterPoints_ += delta[1];
                      return std::array<int64_t, 2>{cappedPoints_, counterPoints_};
                    });
  if (hubRuns_) server_->ServeBattleHub(hubRuns_);
  if (lobby_) {
    server_->ServeLobby(lobby_);
    if (player_->lobbyEndTime > 0) {
      // Registered after ServeLobby so that it takes over this one command. The lobby's shared
      // pointer and the time are captured by value, and the lobby's own reply is still the base.
      server_->SetReply(kLobbySchedule, [lobby = lobby_, end = player_->lobbyEndTime](const FakeGameServer::Command& c) {
        return WithLobbyEndTime(lobby->Reply(c.command, c.params), end);
      });
    }
  }
}

void LocalServer::ServeWalletReplies() {
  // The action bar's paid actions, from the run's wallet; the cost and
  // flow percents are whole (100).
  server_->ServeActionBar([this](const Wallet& delta) { return ChangeWallet(delta); },
                          [this](int32_t count) {
                            std::lock_guard lock(mutex_);
                            // `count` is the key of the work slot table's first column. A count
                            // without a row costs 0.
                            const auto price = workSlotPrices_.find(count);
                            return price != workSlotPrices_.end() ? price->second : int64_t{0};
                          },
                          kWholePercent);
  // The purchases that carry the wallet, priced from the store's tables.
  for (int32_t command : kWalletCommands) {
    server_->SetReply(command, [this](const FakeGameServer::Command& c) { return Reply(c.command, c.sequence, c.params); });
  }
  // The reports change what the player holds: only from the session the
  // account's login handed out.
  for (int32_t command : {170002, 210011}) {
    server_->SetReply(command, [this](const FakeGameServer::Command& c) {
      // Checked before Reply, so a report from another session changes neither the battle nor the
      // wallet. The lock is taken only afterwards and only for Log, as the session check belongs
      // to the account service.
      if (!accounts_->HoldsSession(c.userId, c.session)) {
        std::lock_guard lock(mutex_);
        Log("command " + std::to_string(c.command) + " refused: not the session of user \"" + c.userId + "\"");
        return FakeGameServer::Element(kUnknownSession);
      }
      return Reply(c.command, c.sequence, c.params);
    });
  }
}

// The file's replies come first, and the handlers of the run, the features and the wallet may then
// replace them. Moving ServeFileReplies to the end would bring the file's fixed answers back for
// those commands.
void LocalServer::ServeGame() {
  ServeFileReplies();
  ServeRunReplies();
  ServeFeatures();
  ServeWalletReplies();
  // A restore (or the action bar's repair) answers as the action bar's does
  // and repairs the pieces it names: the marks staged on the player's base
  // no longer list them.
  server_->SetReply(210018, [this](const FakeGameServer::Command& c) {
    // The marks are cleared before the answer is built, so the next 140021 request no longer lists
    // the restored pieces. The answer is an empty object whether or not any mark was found.
    ClearRestoredMarks(c.userId, c.params);
    return FakeGameServer::Element(0, JsonData(JsonObject()));
  });
}

void LocalServer::AddBuildingForSetup(std::string layoutRow) {
  std::lock_guard lock(mutex_);
  // The key is the id with its bar: "12|3|1|4|5" is remembered as "12|". It has to be taken before
  // the row is moved into layout_ on the next line.
  setupRows_.insert(layoutRow.substr(0, layoutRow.find('|') + 1));
  layout_.push_back(std::move(layoutRow));
}

// layout() returns all rows; this leaves out those that AddBuildingForSetup added, so what a setup
// put on the map does not count as the player's own base.
std::vector<std::string> LocalServer::PlayerLayoutRows() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> rows;
  for (const std::string& row : layout_) {
    if (!setupRows_.contains(row.substr(0, row.find('|') + 1))) rows.push_back(row);
  }
  return rows;
}

void LocalServer::RemoveBuildingForSetup(int32_t id) {
  std::lock_guard lock(mutex_);
  setupRows_.erase(std::to_string(id) + "|");
  // The bar belongs to the prefix: removing id 1 looks for "1|" and leaves "12|..." in place.
  // Every row with the id goes, whichever way it came into the layout.
  const std::string prefix = std::to_string(id) + "|";
  std::erase_if(layout_, [&prefix](const std::string& row) { return row.starts_with(prefix); });
}

bool LocalServer::StageWorkForSetup(int32_t id) {
  std::lock_guard lock(mutex_);
  std::array<int32_t, 5> record{};
  // record[1] is the type and record[2] the level. Work is refused for an id that is not in the
  // layout, a building with no next level, and one that is already being worked on; a refusal
  // changes nothing.
  if (FindRecord(id, record) < 0 || NextLevelOf(record[1], record[2]) == nullptr || works_.count(id) != 0) return false;
  // works_ holds the level the work leads to: a building of level 3 gets 4. The start time beside
  // it is what 140002 reports to the client. runClock_ is called under mutex_ here, so a clock
  // handed in must not call back into this server.
  works_[id] = record[2] + 1;
  workStarts_[id] = runClock_ ? runClock_() : 0;
  return true;
}

void LocalServer::EndWorkForSetup(int32_t id) {
  std::lock_guard lock(mutex_);
  // A start time is what marks a work this may end. When there is none for the id, works_ is left
  // alone and the call does nothing.
  if (workStarts_.erase(id) != 0) works_.erase(id);
}

std::vector<std::string> LocalServer::layout() const {
  std::lock_guard lock(mutex_);
  return layout_;
}

// The one way for features to pay or earn. The change and the read of the result happen under one
// lock, so two purchases at once cannot lose an amount. The caller must not hold mutex_, and a
// change of all zeros only reads the wallet.
Wallet LocalServer::ChangeWallet(const Wallet& delta) {
  std::lock_guard lock(mutex_);
  return FakeGameServer::StageMode::AddTo(wallet_, delta);
}

void LocalServer::Log(std::string line) const {
  // The caller holds mutex_, which guards log_. Printing comes first because the line is moved
  // into the list afterwards and is no longer usable.
  std::fprintf(stderr, "local server: %s\n", line.c_str());
  log_.push_back(std::move(line));
}

std::optional<std::string> LocalServer::SetStatisticForSetup(const std::string& name,
                                                             std::optional<std::string> value) {
  // Returns the former text so that a test can put it back: passing the returned value in again
  // restores it, and an empty one erases the key. A former value that is not text is reported as
  // none.
  std::lock_guard lock(mutex_);
  JsonObject* stats = statistics_.If<JsonObject>();
  if (stats == nullptr) return std::nullopt;
  std::optional<std::string> before;
  if (const JsonData* held = stats->find(name); held != nullptr && held->If<std::string>() != nullptr) {
    before = *held->If<std::string>();
  }
  if (value) {
    stats->insert_or_assign(name, JsonData(std::move(*value)));
  } else {
    stats->erase(name);
  }
  return before;
}

int32_t LocalServer::SetPlayerExperienceForSetup(int32_t experience) {
  std::lock_guard lock(mutex_);
  int32_t before = 0;
  // The former value is the run's own when one was set, otherwise the player file's, and 0 when
  // neither has one. Once set, experience_ is laid over the file's value in the reply to 120001.
  if (experience_) {
    before = *experience_;
  } else if (const auto file = player_->replies.find(120001); file != player_->replies.end()) {
    if (const JsonObject* fields = file->second.If<JsonObject>()) {
      if (const JsonData* held = fields->find(S(K::kPlayerExperience))) {
        if (const std::string* text = held->If<std::string>()) engine::TryParseInt32(*text, before);
      }
    }
  }
  experience_ = experience;
  return before;
}

void LocalServer::StageStoreBonusForSetup(int32_t packageId, int32_t seconds) {
  const auto file = player_->replies.find(kStoreBonusCommand);
  JsonData reply = file != player_->replies.end() ? file->second : JsonData(JsonObject{});
  // With seconds of 0 or less this step is skipped and the file's own status goes back in, which
  // ends a staged bonus. The new reply always starts from the file's, so staging twice does not
  // pile up fields.
  if (seconds > 0) {
    JsonObject* fields = reply.If<JsonObject>();
    if (fields == nullptr) return;
    // A running bonus (state 1) with the demo's bonus share of the pack.
    fields->insert_or_assign(S(K::kStatus), Text(1));
    fields->insert_or_assign(S(K::kEndTime), Text(runClock_() + seconds));
    fields->insert_or_assign(S(K::kValue), Text(50));
    fields->insert_or_assign(S(K::kPackageId), Text(packageId));
  }
  std::lock_guard lock(mutex_);
  storeBonus_ = std::move(reply);
}

void LocalServer::StageCourierDueForSetup(int32_t seconds) {
  std::lock_guard lock(mutex_);
  JsonObject* fields = visitStatus_.If<JsonObject>();
  if (fields == nullptr) return;
  // The due time is the run's clock plus the seconds: at time 1000 with 60 seconds it is 1060.
  // Without a visit status in the player file there is no object to write to, and the call does
  // nothing.
  fields->insert_or_assign(std::string(game::ProtocolKeys::kFlowValue1), Text(runClock_() + seconds));
}

JsonData LocalServer::Reply(int32_t command, int32_t sequence, const JsonData& params) {
  // Cases that read the run's members take mutex_ within their own braces. Cases that hand
  // ChangeWallet on must not hold it, since ChangeWallet locks it again. `sequence` matters only
  // to the battle phase report, which uses it to recognise a repeat.
  switch (command) {
    case 120001:
    case 130001:
      return FakeGameServer::Element(0, PlayerDataReply(command));
    case 130004:
      return ShortfallReply(params);
    case 140007:
      // Building work bought short, paid from the run's wallet.
      return FakeGameServer::TimeSkipReply(params, [this](const Wallet& delta) { return ChangeWallet(delta); });
    case 120015:
      // The player's rename, paid from the run's wallet.
      return FakeGameServer::RenameReply(params, player_->renamePrice,
                                         [this](const Wallet& delta) { return ChangeWallet(delta); });
    case 140021: {
      std::lock_guard lock(mutex_);
      const JsonObject* fields = params.If<JsonObject>();
      const JsonData* user = fields != nullptr ? fields->find(K::kPlayerId) : nullptr;
      const std::string* userId = user != nullptr ? user->If<std::string>() : nullptr;
      // The marks are kept by player id. A player without marks, or a request without an id, gets
      // the same object with an empty list, so the client finds the key either way.
      const auto marks = userId != nullptr ? stagedMarks_.find(*userId) : stagedMarks_.end();
      JsonList ids;
      if (marks != stagedMarks_.end()) {
        for (const int32_t id : marks->second) ids.push_back(Text(id));
      }
      return FakeGameServer::Element(0, JsonData(JsonObject{{S(K::kIdList), JsonData(std::move(ids))}}));
    }
    case 170001:
      return FakeGameServer::Element(0, ProgressReply());
    case 140002: {
      std::lock_guard lock(mutex_);
      JsonList timers;
      // Each timer is an object with a single key, the building's id, whose value is the start
      // time as text: building 12 started at 1000 becomes {"12": "1000"}.
      for (const auto& [id, start] : workStarts_) {
        JsonObject timer;
        timer.insert_or_assign(std::to_string(id), JsonData(std::to_string(start)));
        timers.push_back(JsonData(std::move(timer)));
      }
      return FakeGameServer::Element(0, JsonData(std::move(timers)));
    }
    case kStatisticsCommand: {
      std::lock_guard lock(mutex_);
      return FakeGameServer::Element(0, statistics_);
    }
    case kStoreBonusCommand: {
      std::lock_guard lock(mutex_);
      return FakeGameServer::Element(0, storeBonus_);
    }
    case kVisitStatusCommand: {
      std::lock_guard lock(mutex_);
      return FakeGameServer::Element(0, visitStatus_);
    }
    case 140006:
    case 140028:
      return PlacementReply(command, params);
    case 140008:
    case 140009:
    case 140020:
    case 140022:
    case 140029:
      return UpgradeReply(command, params);
    case 170002:
      return PhaseReportReply(sequence, params);
    case 170003: {
      // Every list the drops reply can hold is present and empty, so the client reads "nothing
      // dropped" and not a reply with missing keys.
      JsonObject drops;
      drops.insert_or_assign(S(K::kKindRecords), JsonData(JsonList{}));
      for (std::string_view key : {K::kIdsA, K::kIdsB, K::kIdsC, K::kIdsD}) {
        drops.insert_or_assign(S(key), JsonData(JsonList{}));
      }
      return FakeGameServer::Element(0, JsonData(std::move(drops)));
    }
    case 210011:
      return CommandLogReply(params);
    case 290008: {
      // The store bonus claimed from the HUD: the run's premium stands (the
      // demo runs no store bonus that would add to it).
      std::lock_guard lock(mutex_);
      JsonObject claimed;
      claimed.insert_or_assign(S(K::kPremium), Text(wallet_[3]));
      return FakeGameServer::Element(0, JsonData(std::move(claimed)));
    }
    case 210012:
    case 450005:
    case 320019:
      // The clan war looks at the request first; an empty answer means the battle is not one of
      // its own, and the reports kept from this player's battles are searched.
      if (std::optional<JsonData> war = clanWar_->Replay(params)) return std::move(*war);
      return ReplayReply(params);
    case 180017:
    case 430013:
    case 430014:
    case 450007:
      // The battle screen's commands, paid from the run's wallet.
      return FakeGameServer::BattleScreenReply(command, params, [this](const Wallet& delta) { return ChangeWallet(delta); });
    default:
      // The commands without a case of their own are offered in turn to the wallet purchases, the
      // hub runs, the stage mode and the lobby. The last three are null without their section in
      // the player file, so each is tested before use.
      if (std::find(kWalletCommands.begin(), kWalletCommands.end(), command) != kWalletCommands.end()) {
        return WalletPurchaseReply(command, params);
      }
      if (hubRuns_) {
        if (std::optional<JsonData> runs = hubRuns_->Reply(command)) return std::move(*runs);
      }
      if (stageMode_ && std::find(FakeGameServer::StageMode::kCommands.begin(),
                                  FakeGameServer::StageMode::kCommands.end(),
                                  command) != FakeGameServer::StageMode::kCommands.end()) {
        return stageMode_->Reply(command, params);
      }
      if (lobby_ && std::find(FakeGameServer::Lobby::kCommands.begin(), FakeGameServer::Lobby::kCommands.end(),
                              command) != FakeGameServer::Lobby::kCommands.end()) {
        JsonData reply = lobby_->Reply(command, params);
        return command == kLobbySchedule ? WithLobbyEndTime(std::move(reply), player_->lobbyEndTime) : reply;
      }
      return FakeGameServer::Element(0, JsonData(JsonList{}));
  }
}

JsonData LocalServer::PlacementReply(int32_t command, const JsonData& params) {
  // 140006 also starts an upgrade's work (another kind).
  const JsonObject* values = params.If<JsonObject>();
  // 140006 stands for two things, told apart by the kind in its parameters: only kind 1 places a
  // building, and any other or a missing kind is treated as an upgrade. 140028 skips the test and
  // is a placement.
  int32_t kind = 0;
  if (command == kBuildingWorkCommand &&
      (values == nullptr || !FakeGameServer::ReadInt(*values, game::ProtocolKeys::kKind, kind) || kind != kNewBuildingKind)) {
    return UpgradeReply(command, params);
  }
  const auto costOf = [this](int32_t typeId) -> std::optional<Wallet> {
    // A new building is paid at the cost of level 1. No value means that the type has no known
    // price, which is different from a price of zero.
    const auto found = levelCosts_.find({typeId, 1});
    if (found == levelCosts_.end()) return std::nullopt;
    return found->second;
  };
  const auto book = [this](const FakeGameServer::Placement& placed) {
    std::lock_guard lock(mutex_);
    // The row has the same form as those in the player file: id, type, level, x, y. Building 31 of
    // type 7 at 12, 9 is stored as "31|7|1|12|9", which is what FindRecord and the collect's id
    // reader take apart later.
    layout_.push_back(std::to_string(placed.buildingId) + "|" + std::to_string(placed.typeId) + "|1|" +
                      std::to_string(placed.gridX) + "|" + std::to_string(placed.gridY));
    Log("placed building " + std::to_string(placed.buildingId) + " of type " + std::to_string(placed.typeId));
  };
  return FakeGameServer::PlacementReply(params, costOf, [this](const Wallet& delta) { return ChangeWallet(delta); }, book);
}

JsonData LocalServer::NoticeReply() const {
  std::lock_guard lock(mutex_);
  // An empty announcement means that none is staged. The file's reply is used then, and the HUD's
  // canned one when the file has none.
  if (announcement_.empty()) {
    const auto file = player_->replies.find(kNoticeCommand);
    return file != player_->replies.end() ? FakeGameServer::Element(0, file->second)
                                          : *FakeGameServer::HudReply(kNoticeCommand);
  }
  JsonObject notice;
  notice.insert_or_assign(S(K::kStatus), JsonData(kNoticeUp));
  notice.insert_or_assign(S(K::kHudNotice), JsonData(announcement_));
  return FakeGameServer::Element(0, JsonData(std::move(notice)));
}

JsonData LocalServer::TimedEntriesReply() const {
  std::lock_guard lock(mutex_);
  JsonList entries;
  // Every staged id gets the same two fixed numbers; with nothing staged the list is empty.
  for (const int32_t id : timedEntries_) {
    JsonObject entry;
    entry.insert_or_assign(S(K::kId), JsonData(std::to_string(id)));
    entry.insert_or_assign(S(K::kNumberA), JsonData(std::string("1")));
    entry.insert_or_assign(S(K::kNumberB), JsonData(std::string("0")));
    entries.push_back(JsonData(std::move(entry)));
  }
  return FakeGameServer::Element(0, JsonData(std::move(entries)));
}

JsonData LocalServer::PlayerDataReply(int32_t command) const {
  // Read before the server's lock: a pass purchase holds the shop's lock
  // while it pays through the server's.
  // A flag beside a plain array, not an optional: g++ -O2 cannot see that an
  // engaged optional array was written and warns at every read.
  const bool withPass = command == 130001 && shop_;
  const std::array<int64_t, 2> pass = withPass ? shop_->PassCounters() : std::array<int64_t, 2>{};
  // The avatar the player chose last (0: none yet, the file's stands).
  const int32_t avatar = command == 120001 && baseWindows_ ? baseWindows_->Avatar() : 0;
  std::lock_guard lock(mutex_);
  // The file's reply is copied and the run's values are laid over it, so fields the run does not
  // track keep what the file says. A scripted reply that is no object cannot take fields and goes
  // out unchanged.
  JsonData reply = player_->replies.count(command) ? player_->replies.at(command) : JsonData(JsonObject());
  JsonObject* data = reply.If<JsonObject>();
  if (data == nullptr) return reply;
  // Both the player's data and its info carry the run's points: the client
  // takes them from whichever answers last.
  data->insert_or_assign(S(K::kCounterPoints), Text(counterPoints_));
  data->insert_or_assign(S(K::kCappedPoints), Text(cappedPoints_));
  if (command == 120001 && experience_) data->insert_or_assign(S(K::kPlayerExperience), Text(*experience_));
  if (avatar != 0) data->insert_or_assign(S(K::kPlayerAvatar), Text(avatar));
  // 120001 ends here. The shop's currency, the pass and the wallet belong to 130001 alone.
  if (command != 130001) return reply;
  if (shopCurrency_) data->insert_or_assign(S(K::kKind22Amount), Text(*shopCurrency_));
  if (withPass) {
    data->insert_or_assign(S(K::kPlayerCounter1), Text(pass[0]));
    data->insert_or_assign(S(K::kPlayerCounter2), Text(pass[1]));
    // The pass's terms never change in a run.
    const LocalShop::Pass& terms = shop_->pass();
    data->insert_or_assign(S(K::kPassPrice), Text(terms.price));
    data->insert_or_assign(S(K::kPassValueA), Text(terms.valueA));
    data->insert_or_assign(S(K::kPassValueB), Text(terms.valueB));
    data->insert_or_assign(S(K::kPassSecondsA), Text(terms.secondsA));
    data->insert_or_assign(S(K::kPassSecondsB), Text(terms.secondsB));
  }
  const std::array<std::string_view, 4> keys = {K::kWallet1, K::kWallet2, K::kWallet3, K::kPremium};
  // Replaces the file's amounts, which count only as the wallet's starting value. The order of the
  // keys has to match the wallet's: resources 1 to 3, then the premium.
  for (size_t n = 0; n < keys.size(); ++n) data->insert_or_assign(S(keys[n]), Text(wallet_[n]));
  return reply;
}

void LocalServer::ClearRestoredMarks(const std::string& userId, const JsonData& params) {
  const JsonObject* fields = params.If<JsonObject>();
  const JsonData* value = fields != nullptr ? fields->find(K::kIdList) : nullptr;
  const JsonList* ids = value != nullptr ? value->If<JsonList>() : nullptr;
  // A request without a list of ids clears nothing; it is not read as "all of them".
  if (ids == nullptr) return;
  std::lock_guard lock(mutex_);
  const auto marks = stagedMarks_.find(userId);
  if (marks == stagedMarks_.end()) return;
  for (const JsonData& id : *ids) {
    const int64_t* number = id.If<int64_t>();
    if (number == nullptr) continue;
    // With marks 3, 4 and 5 and a request naming 3 and 5, only 4 remains. An id that is not marked
    // has no effect, so the same restore may arrive twice.
    std::erase(marks->second, static_cast<int32_t>(*number));
  }
  // A player without marks left has no entry, the same state as one who never had any.
  if (marks->second.empty()) stagedMarks_.erase(marks);
}

JsonData LocalServer::ProgressReply() const {
  std::lock_guard lock(mutex_);
  // The played stages, chapter by chapter in table order: the client opens
  // the stage after the last one cleared.
  JsonList locations;
  // stageCounts gives the order of the chapters and the stage table the order within each. Both
  // are walked in full for every request, which the small tables allow.
  for (const auto& [chapter, count] : campaign_->stageCounts) {
    JsonList missions;
    for (const DemoCampaign::Stage& stage : campaign_->stages) {
      if (stage.chapter != chapter) continue;
      const auto played = progress_.find({chapter, stage.stage});
      if (played == progress_.end()) continue;
      JsonObject mission;
      mission.insert_or_assign(S(K::kId), Text(stage.stage));
      mission.insert_or_assign(S(K::kStars), Text(played->second.stars));
      const auto& left = played->second.lootLeft;
      mission.insert_or_assign(S(K::kExtraAmounts), JsonData(ResourceTexts({left[0], left[1], left[2]})));
      missions.push_back(JsonData(std::move(mission)));
    }
    // A chapter in which nothing was played is left out of the reply altogether, so a fresh run
    // answers with an empty list of locations.
    if (missions.empty()) continue;
    JsonObject location;
    location.insert_or_assign(S(K::kLocationValue), Text(0));
    location.insert_or_assign(S(K::kId), Text(chapter));
    location.insert_or_assign(S(K::kMissions), JsonData(std::move(missions)));
    locations.push_back(JsonData(std::move(location)));
  }
  return JsonData(JsonObject{{S(K::kLocations), JsonData(std::move(locations))}});
}

namespace {

// A whole number under `key` within [low, high].
bool NumberIn(const JsonObject& params, std::string_view key, int64_t low, int64_t high, int64_t& out,
              std::string& error) {
  // Unlike StageNumber, a missing key is an error here, since the client has to send every field
  // of the report. Both bounds are included, and `out` is written only on success.
  const JsonData* value = params.find(key);
  if (value == nullptr) {
    error = "\"" + S(key) + "\" is missing";
    return false;
  }
  const int64_t* number = value->If<int64_t>();
  if (number == nullptr) {
    error = "\"" + S(key) + "\" is not a whole number";
    return false;
  }
  if (*number < low || *number > high) {
    error = "\"" + S(key) + "\" is " + std::to_string(*number) + ", outside " + std::to_string(low) + ".." +
            std::to_string(high);
    return false;
  }
  out = *number;
  return true;
}

template <class T>
bool Int32In(const JsonObject& params, std::string_view key, int32_t low, int32_t high, T& out, std::string& error) {
  int64_t value = 0;
  // The bounds are 32-bit values, so a number that passes fits and the cast to the field's type
  // loses nothing when that type is int32_t or wider.
  if (!NumberIn(params, key, low, high, value, error)) return false;
  out = static_cast<T>(value);
  return true;
}

// A dictionary of unit type to a count of at least 0.
bool CountMap(const JsonObject& params, std::string_view key, std::string& error) {
  // Checks the form only; the counts are not kept. JSON keys are texts, so the unit type is parsed
  // from the key: {"5": 12} passes, {"x": 12} and {"5": -1} do not.
  const JsonData* value = params.find(key);
  const JsonObject* map = value != nullptr ? value->If<JsonObject>() : nullptr;
  if (map == nullptr) {
    error = "\"" + S(key) + "\" is not a dictionary";
    return false;
  }
  for (const auto& [type, count] : *map) {
    int32_t id = 0;
    const int64_t* n = count.If<int64_t>();
    if (!engine::TryParseInt32(type, id) || n == nullptr || *n < 0 || *n > LocalServer::kMaxAmount) {
      error = "\"" + S(key) + "\" holds \"" + type + "\" with a count that is no count";
      return false;
    }
  }
  return true;
}

bool IdList(const JsonObject& params, std::string_view key, std::string& error) {
  const JsonData* value = params.find(key);
  // An empty list passes, as a battle may be fought without any of these. The ids only have to be
  // whole numbers and are not looked up anywhere.
  const JsonList* list = value != nullptr ? value->If<JsonList>() : nullptr;
  if (list == nullptr) {
    error = "\"" + S(key) + "\" is not a list";
    return false;
  }
  for (const JsonData& id : *list) {
    if (id.If<int64_t>() == nullptr) {
      error = "\"" + S(key) + "\" holds an id that is not a whole number";
      return false;
    }
  }
  return true;
}

}  // namespace

bool LocalServer::ReadPhaseReport(const JsonData& params, PhaseReport& out, std::string& error) const {
  // Only reads and checks, and changes nothing in the run, so a refused report leaves the open
  // battle as it was. The first failing field ends the reading with `out` half filled; it may be
  // used only when this returns true.
  const JsonObject* p = params.If<JsonObject>();
  if (p == nullptr) {
    error = "the parameters are not a dictionary";
    return false;
  }
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  const std::array<std::string_view, 3> loot = {K::kTallyA1, K::kTallyA2, K::kTallyA3};
  const std::array<std::string_view, 4> pickups = {K::kTallyB1, K::kTallyB2, K::kTallyB3, K::kTallyB4};
  if (!(Int32In(*p, K::kLocationId, 1, kTop, out.chapter, error) &&
        Int32In(*p, K::kMissionId, 1, kTop, out.stage, error) && Int32In(*p, K::kStatus, 1, 3, out.phase, error) &&
        Int32In(*p, K::kStars, 0, 3, out.stars, error))) {
    return false;
  }
  for (size_t n = 0; n < loot.size(); ++n) {
    if (!Int32In(*p, loot[n], 0, kMaxAmount, out.loot[n], error)) return false;
  }
  for (size_t n = 0; n < pickups.size(); ++n) {
    if (!Int32In(*p, pickups[n], 0, kMaxAmount, out.pickups[n], error)) return false;
  }
  if (!(CountMap(*p, K::kUnitsUsed, error) && IdList(*p, K::kCommanderIds, error) &&
        CountMap(*p, K::kSquadCounts, error) && IdList(*p, K::kSquadIds, error))) {
    return false;
  }
  const JsonData* kinds = p->find(K::kKindTexts);
  if (kinds == nullptr || kinds->If<JsonList>() == nullptr) {
    error = "\"" + S(K::kKindTexts) + "\" is not a list";
    return false;
  }
  if (!NumberIn(*p, K::kBattleMillis, 0, std::numeric_limits<int64_t>::max(), out.millis, error)) return false;
  // ApplyPhaseReport dereferences the result of Find without a test when the final report comes
  // in. That rests on this check, so every report must pass through here first.
  if (campaign_->Find(out.chapter, out.stage) == nullptr) {
    error = "stage " + std::to_string(out.stage) + " of chapter " + std::to_string(out.chapter) +
            " is not a stage of the campaign";
    return false;
  }
  return true;
}

std::optional<JsonData> LocalServer::ApplyPhaseReport(const PhaseReport& report, std::string& error,
                                                      int32_t& granted) {
  // The caller holds mutex_. Phase 1 opens a battle, and phases 2 and 3 must continue it on the
  // same stage with stars and time that do not fall; equal values pass. Refusals return before
  // anything is stored, so the open battle stays and a correct report can still follow.
  const auto stageText = [](const PhaseReport& r) { return std::to_string(r.chapter) + "-" + std::to_string(r.stage); };
  if (report.phase == 1) {
    if (battle_) {
      Log("a new battle begins while the battle on stage " + stageText(battle_->last) +
          " had no final report; that one is abandoned");
    }
    // Starting fresh clears the sums of an abandoned battle. The comparisons with the last report
    // do not apply to phase 1, as a new battle has none yet.
    battle_ = OpenBattle{};
  } else if (!battle_) {
    error = "phase " + std::to_string(report.phase) + " without a battle begun by phase 1";
    return std::nullopt;
  } else if (battle_->last.chapter != report.chapter || battle_->last.stage != report.stage) {
    error = "phase " + std::to_string(report.phase) + " names stage " + stageText(report) + ", the battle is on " +
            stageText(battle_->last);
    return std::nullopt;
  } else if (report.stars < battle_->last.stars) {
    error = "the stars fell from " + std::to_string(battle_->last.stars) + " to " + std::to_string(report.stars);
    return std::nullopt;
  } else if (report.millis < battle_->last.millis) {
    error = "the battle time went back from " + std::to_string(battle_->last.millis) + " ms to " +
            std::to_string(report.millis) + " ms";
    return std::nullopt;
  }
  OpenBattle& battle = *battle_;
  // Stored only after the checks above, which compare against the previous report. It also sets
  // the stage that the next phase has to name.
  battle.last = report;
  // Each report carries what happened since the one before: the battle's loot is their sum.
  for (size_t n = 0; n < battle.loot.size(); ++n) battle.loot[n] += report.loot[n];
  for (size_t n = 0; n < battle.pickups.size(); ++n) battle.pickups[n] += report.pickups[n];

  JsonObject reply;
  reply.insert_or_assign(S(K::kStatus), Text(report.phase));
  // The second report of a stage's first battle hands out the commander
  // the stage grants (the client unlocks the ids of a status-2 reply).
  if (report.phase == 2) {
    const DemoCampaign::Stage* played = campaign_->Find(report.chapter, report.stage);
    StageProgress& progress = progress_[{report.chapter, report.stage}];
    if (played != nullptr && played->rewardCommander > 0 && !progress.commanderGranted) {
      // The flag belongs to the stage's progress and not to the battle, so playing the stage
      // again, or giving a battle up after phase 2, does not hand the commander out twice.
      // `granted` tells the caller to do the actual granting after mutex_ is released.
      progress.commanderGranted = true;
      granted = played->rewardCommander;
      reply.insert_or_assign(S(K::kResultIds), JsonData(JsonList{Text(granted)}));
      Log("stage " + stageText(report) + " granted commander " + std::to_string(granted));
    }
  }
  // Phases 1 and 2 leave the wallet alone. Loot adds up in the open battle and is paid only below,
  // so a battle without a final report pays nothing.
  if (report.phase != 3) return JsonData(std::move(reply));

  // The final report: the loot and the pickups the client took into its
  // wallet, the stars' bonus on top; the stage keeps what is left of its loot.
  const DemoCampaign::Stage& stage = *campaign_->Find(report.chapter, report.stage);
  StageProgress& progress = progress_[{report.chapter, report.stage}];
  std::array<int64_t, 3> bonus{};
  // The product is widened to 64 bits before it is formed, so a large bonus times three stars
  // cannot overflow.
  for (size_t n = 0; n < bonus.size(); ++n) bonus[n] = int64_t{player_->starBonus[n]} * report.stars;
  // The client reads the amounts as 32-bit numbers: the wallet stops at the top.
  constexpr int64_t kTop = std::numeric_limits<int32_t>::max();
  for (size_t n = 0; n < 3; ++n) {
    // With 5000 held, 400 loot, 20 picked up and a bonus of 50 for each of 2 stars, the wallet
    // becomes 5000 + 400 + 20 + 100 = 5520. The sum is made in 64 bits and only then held to the
    // 32-bit top.
    wallet_[n] = std::min(kTop, wallet_[n] + battle.loot[n] + battle.pickups[n] + bonus[n]);
    const int64_t offered = stage.loot[n];
    // Counted from what the stage table offers: 1000 offered and 400 taken leave 600. Pickups and
    // the bonus do not reduce it, and a report of more than was offered leaves 0.
    progress.lootLeft[n] = static_cast<int32_t>(std::max<int64_t>(0, offered - battle.loot[n]));
  }
  // The fourth entry is the premium. It grows by pickups alone, as loot and star bonus have only
  // three entries.
  wallet_[3] = std::min(kTop, wallet_[3] + battle.pickups[3]);
  // The best result stays, so a later battle with fewer stars does not lower the stage.
  progress.stars = std::max(progress.stars, report.stars);
  reply.insert_or_assign(S(K::kWallet1), Text(wallet_[0]));
  reply.insert_or_assign(S(K::kWallet2), Text(wallet_[1]));
  reply.insert_or_assign(S(K::kWallet3), Text(wallet_[2]));
  reply.insert_or_assign(S(K::kPremium), Text(wallet_[3]));
  // The reply shows the loot and the star bonus apart from the wallet, which already includes
  // both. Adding them to the wallet amounts again would count them twice.
  reply.insert_or_assign(S(K::kResultValue1), Text(battle.loot[0]));
  reply.insert_or_assign(S(K::kResultValue2), Text(battle.loot[1]));
  reply.insert_or_assign(S(K::kResultValue3), Text(battle.loot[2]));
  const auto& left = progress.lootLeft;
  reply.insert_or_assign(S(K::kExtraAmounts), JsonData(ResourceTexts({left[0], left[1], left[2]})));
  JsonObject reward;
  reward.insert_or_assign(S(K::kGainResource1), Text(bonus[0]));
  reward.insert_or_assign(S(K::kGainResource2), Text(bonus[1]));
  reward.insert_or_assign(S(K::kGainResource3), Text(bonus[2]));
  reply.insert_or_assign(S(K::kReward), JsonData(std::move(reward)));
  // `battle` refers into battle_, so the reset has to come after the last use of its sums. From
  // here on a further phase 2 or 3 is refused until a new phase 1.
  battle_.reset();
  ++finishedBattles_;
  return JsonData(std::move(reply));
}

JsonData LocalServer::PhaseReportReply(int32_t sequence, const JsonData& params) {
  int32_t granted = 0;
  JsonData element = PhaseReportAnswer(sequence, params, granted);
  // PhaseReportAnswer has released mutex_ by now, so commanders_ is not called under it. For a
  // repeated report `granted` stays 0, and the commander is not handed out a second time.
  if (granted > 0) commanders_->Grant(granted);
  return element;
}

JsonData LocalServer::PhaseReportAnswer(int32_t sequence, const JsonData& params, int32_t& granted) {
  std::lock_guard lock(mutex_);
  // A report sent again has the same sequence number and the same parameters and gets the stored
  // answer; applying it again would add its loot twice. Both have to match, as the same number
  // with other contents is a new report. Only the latest answer is kept.
  if (lastAnswer_ && lastAnswer_->sequence == sequence && lastAnswer_->params == params) {
    Log("phase report " + std::to_string(sequence) + " again (its reply was lost): answered alike");
    return lastAnswer_->element;
  }
  // This flag only writes the log line. The connection is closed by the fault that
  // DropFirstBattleReport sets in the protocol server, while the report itself is applied as
  // usual, so the loot counts although the client gets no reply.
  if (dropNextReport_) {
    dropNextReport_ = false;
    Log("closing the connection without a reply to the battle report " + std::to_string(sequence) +
        " (failure mode)");
  }
  PhaseReport report;
  std::string error;
  std::optional<JsonData> reply;
  // `reply` stays empty when either step fails, and `error` holds the reason. The client sees only
  // the code kRefusedReport; the reason is written to the log.
  if (ReadPhaseReport(params, report, error)) reply = ApplyPhaseReport(report, error, granted);
  JsonData element;
  if (reply) {
    element = FakeGameServer::Element(0, std::move(*reply));
  } else {
    Log("battle report " + std::to_string(sequence) + " refused: " + error);
    element = FakeGameServer::Element(kRefusedReport);
  }
  // Refusals are kept as well, so a refused report that comes again is answered alike without
  // being checked a second time.
  lastAnswer_ = Answer{sequence, params, element};
  return element;
}

JsonData LocalServer::CommandLogReply(const JsonData& params) {
  std::lock_guard lock(mutex_);
  const JsonObject* p = params.If<JsonObject>();
  KeptReport kept;
  const std::array<std::pair<std::string_view, std::string*>, 3> fields = {
      {{K::kClientVersion, &kept.clientVersion}, {K::kBattleId, &kept.battleId}, {K::kReportText, &kept.text}}};
  // The pointers lead into `kept`, which is added to the list only after all three texts have been
  // read. A refused report therefore leaves no partial entry for ReplayReply to find.
  for (const auto& [key, out] : fields) {
    const JsonData* value = p != nullptr ? p->find(key) : nullptr;
    const std::string* text = value != nullptr ? value->If<std::string>() : nullptr;
    if (text == nullptr) {
      Log("command-log report refused: \"" + S(key) + "\" is not a text");
      return FakeGameServer::Element(kRefusedReport);
    }
    *out = *text;
  }
  battleReports_.push_back(std::move(kept));
  return FakeGameServer::Element(0);
}

JsonData LocalServer::ReplayReply(const JsonData& params) const {
  std::lock_guard lock(mutex_);
  const JsonObject* p = params.If<JsonObject>();
  const JsonData* id = p != nullptr ? p->find(K::kBattleId) : nullptr;
  // TextForm lets the client send the battle's id as a number or as a text, while the kept reports
  // hold it as text. A missing id becomes an empty text.
  const std::string asked = id != nullptr ? game::ReplyReader::TextForm(*id) : std::string();
  JsonObject reply;
  // Searched from the newest to the oldest, so when two reports carry the same battle id the later
  // one is returned.
  for (auto it = battleReports_.rbegin(); it != battleReports_.rend(); ++it) {
    if (it->battleId != asked) continue;
    reply.insert_or_assign(S(K::kReportClientVersion), JsonData(it->clientVersion));
    reply.insert_or_assign(S(K::kBattleId), JsonData(it->battleId));
    reply.insert_or_assign(S(K::kReportText), JsonData(it->text));
    return FakeGameServer::Element(0, JsonData(std::move(reply)));
  }
  // No kept report matches: the reply names the current client version and battle id "0" and has
  // no report text, yet it is still a success and not an error code.
  reply.insert_or_assign(S(K::kReportClientVersion),
                         JsonData(std::to_string(game::BattleCommandLog::GetClientVersion())));
  reply.insert_or_assign(S(K::kBattleId), JsonData(S("0")));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

// The protocol core calls the handlers above under its own lock, and they
// take this server's: its own lock is never held while calling the core.
void LocalServer::RefuseLogin(bool on) {
  // An empty value takes the fixed answer away, so the account service decides about logins itself
  // again.
  accounts_->SetLoginReply(on ? std::optional<std::string>(R"({"result":"login_refused"})") : std::nullopt);
  std::lock_guard lock(mutex_);
  Log(on ? "every login is refused from now on (failure mode)" : "logins are accepted again");
}

void LocalServer::DropFirstBattleReport() {
  {
    // The braces end the lock before the protocol server is called. The flag is set first, so that
    // it is already there when the first report meets the fault.
    std::lock_guard lock(mutex_);
    dropNextReport_ = true;
  }
  server_->InjectFaultOnCommand(FakeGameServer::Fault::CloseConnection, 170002);
}

Wallet LocalServer::wallet() const {
  // This and the readers below return copies made under the lock. A test can look at them while
  // requests are still being answered, but has to ask again to see later changes.
  std::lock_guard lock(mutex_);
  return wallet_;
}

std::optional<LocalServer::StageProgress> LocalServer::progressOf(int32_t chapter, int32_t stage) const {
  std::lock_guard lock(mutex_);
  const auto it = progress_.find({chapter, stage});
  // No value means that no report has given the stage an entry yet, which is different from an
  // entry with zero stars.
  if (it == progress_.end()) return std::nullopt;
  return it->second;
}

std::vector<LocalServer::KeptReport> LocalServer::battleReports() const {
  std::lock_guard lock(mutex_);
  return battleReports_;
}

int32_t LocalServer::finishedBattles() const {
  std::lock_guard lock(mutex_);
  return finishedBattles_;
}

std::vector<std::string> LocalServer::log() const {
  std::lock_guard lock(mutex_);
  return log_;
}

}  // namespace localserver
