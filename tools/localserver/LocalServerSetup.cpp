// The test-only set-up path (app/LocalServerSetupKeys.h): each
// operation calls the server's own set-up member of its name, so that a
// client staging a state over HTTP changes what an in-process caller would.
#include "tools/localserver/LocalServer.h"

#include <charconv>
#include <string_view>

#include "game/json/JsonCodec.h"
#include "app/LocalServerSetupKeys.h"
#include "tools/localserver/LocalAccountWeb.h"

namespace localserver {
namespace {

using game::JsonData;
using game::JsonList;
using game::JsonObject;
using Keys = game::LocalServerSetupKeys;

const JsonData* Arg(const JsonObject& args, std::string_view key) {
  return args.find(key);
}

int64_t Number(const JsonObject& args, std::string_view key) {
  const JsonData* v = Arg(args, key);
  if (v == nullptr) return 0;
  if (const int64_t* i = v->If<int64_t>()) return *i;
  if (const uint64_t* u = v->If<uint64_t>()) return static_cast<int64_t>(*u);
  if (const bool* b = v->If<bool>()) return *b ? 1 : 0;
  if (const std::string* s = v->If<std::string>()) {
    int64_t n = 0;
    std::from_chars(s->data(), s->data() + s->size(), n);
    return n;
  }
  return 0;
}

int32_t Number32(const JsonObject& args, std::string_view key) { return static_cast<int32_t>(Number(args, key)); }

std::string Text(const JsonObject& args, std::string_view key) {
  const JsonData* v = Arg(args, key);
  const std::string* s = v != nullptr ? v->If<std::string>() : nullptr;
  return s != nullptr ? *s : std::string();
}

JsonData Value(JsonData value) { return JsonData(JsonObject{{std::string(Keys::kValue), std::move(value)}}); }
JsonData Before(JsonData value) { return JsonData(JsonObject{{std::string(Keys::kBefore), std::move(value)}}); }
JsonData Done() { return JsonData(JsonObject{}); }
JsonData Error(std::string why) { return JsonData(JsonObject{{std::string(Keys::kError), JsonData(std::move(why))}}); }

}  // namespace

std::string LocalServer::SetupReply(const std::string& body) {
  JsonData request;
  try {
    request = game::JsonCodec::Deserialize(body);
  } catch (const std::exception& e) {
    return game::JsonCodec::Serialize(Error(std::string("not JSON: ") + e.what()));
  }
  const JsonObject* args = request.If<JsonObject>();
  if (args == nullptr) return game::JsonCodec::Serialize(Error("a JSON object expected"));
  const std::string op = Text(*args, Keys::kOp);
  const std::string user = Text(*args, Keys::kUser);
  std::lock_guard<std::mutex> kept(setupMutex_);
  if (setupKept_ == nullptr) setupKept_ = std::make_unique<SetupKept>();
  JsonData reply = Error("unknown operation \"" + op + "\"");
  // The run.
  if (op == Keys::kHello) {
    reply = JsonData(JsonObject{{std::string(Keys::kName), JsonData(player_->nickname)},
                                {std::string(Keys::kSeconds), JsonData(player_->serverTime)},
                                {std::string(Keys::kText), JsonData(std::string(LocalAccountWeb::kPrefix))}});
  } else if (op == Keys::kCommandCount) {
    reply = Value(JsonData(static_cast<int64_t>(server_->CommandsOf(Number32(*args, Keys::kCommand)).size())));
  } else if (op == Keys::kWallet) {
    JsonList amounts;
    for (const int64_t amount : wallet()) amounts.emplace_back(amount);
    reply = Value(JsonData(std::move(amounts)));
  } else if (op == Keys::kArmy) {
    JsonList units;
    for (const auto& [type, count] : training_->Army()) {
      units.emplace_back(JsonList{JsonData(static_cast<int64_t>(type)), JsonData(static_cast<int64_t>(count))});
    }
    reply = Value(JsonData(std::move(units)));
  } else if (op == Keys::kAccountWeb) {
    reply = JsonData(JsonObject{{std::string(Keys::kCount), JsonData(static_cast<int64_t>(accountWeb_->signIns()))},
                                {std::string(Keys::kBefore), JsonData(static_cast<int64_t>(accountWeb_->refused()))},
                                {std::string(Keys::kUser), JsonData(std::string(LocalAccountWeb::kUserId))}});
    // The home base.
  } else if (op == Keys::kLayout) {
    JsonList rows;
    for (const std::string& row : layout()) rows.emplace_back(row);
    reply = Value(JsonData(std::move(rows)));
  } else if (op == Keys::kAddBuilding) {
    AddBuildingForSetup(Text(*args, Keys::kRow));
    reply = Done();
  } else if (op == Keys::kRemoveBuilding) {
    RemoveBuildingForSetup(Number32(*args, Keys::kId));
    reply = Done();
  } else if (op == Keys::kStageWork) {
    reply = Value(JsonData(StageWorkForSetup(Number32(*args, Keys::kId))));
  } else if (op == Keys::kEndWork) {
    EndWorkForSetup(Number32(*args, Keys::kId));
    reply = Done();
  } else if (op == Keys::kAddStationing) {
    entryBoardCommands_->AddStationingBuilding(Number32(*args, Keys::kId));
    reply = Done();
  } else if (op == Keys::kBuildingLevel) {
    reply = Before(JsonData(static_cast<int64_t>(SetBuildingLevelForSetup(Number32(*args, Keys::kId),
                                                                          Number32(*args, Keys::kValue)))));
  } else if (op == Keys::kRemoveStationing) {
    entryBoardCommands_->RemoveStationingBuilding(Number32(*args, Keys::kId));
    reply = Done();
    // Clans and the clan war.
  } else if (op == Keys::kClans) {
    JsonList rows;
    for (const LocalClan::Clan& clan : clans_->clans()) {
      rows.emplace_back(JsonObject{
          {std::string(Keys::kId), JsonData(static_cast<int64_t>(clan.id))},
          {std::string(Keys::kJoinMode), JsonData(static_cast<int64_t>(clan.joinMode))},
          {std::string(Keys::kRoom), JsonData(clan.members.size() < static_cast<size_t>(LocalClan::kMemberCapacity))}});
    }
    reply = Value(JsonData(std::move(rows)));
  } else if (op == Keys::kClanOf) {
    reply = Value(JsonData(static_cast<int64_t>(clans_->ClanOf(user))));
  } else if (op == Keys::kClanJoin) {
    const JsonData* params = Arg(*args, Keys::kParams);
    reply = Value(clans_->Join(params != nullptr ? *params : JsonData(JsonObject{}), user));
  } else if (op == Keys::kClanLeave) {
    reply = Value(clans_->Leave(user));
  } else if (op == Keys::kWarBegin) {
    clanWar_->BeginForSetup(user, static_cast<LocalClanWar::Phase>(Number32(*args, Keys::kPhase)));
    reply = Done();
  } else if (op == Keys::kWarEnd) {
    clanWar_->EndForSetup();
    reply = Done();
  } else if (op == Keys::kWarOpponents) {
    JsonList rows;
    for (const LocalClanWar::Participant& p : clanWar_->opponentsOnFile()) {
      rows.emplace_back(JsonObject{{std::string(Keys::kUser), JsonData(p.userId)},
                                   {std::string(Keys::kName), JsonData(p.name)},
                                   {std::string(Keys::kLevel), JsonData(static_cast<int64_t>(p.level))}});
    }
    reply = Value(JsonData(std::move(rows)));
    // The features' states.
  } else if (op == Keys::kStatistic) {
    const JsonData* value = Arg(*args, Keys::kValue);
    std::optional<std::string> text;
    if (value != nullptr && value->IsString()) text = *value->If<std::string>();
    const std::optional<std::string> before = SetStatisticForSetup(Text(*args, Keys::kName), std::move(text));
    reply = before ? Before(JsonData(*before)) : Done();
  } else if (op == Keys::kCalendarTodayTaken) {
    reply = Before(JsonData(featuresE_->SetTodayTakenForSetup(Number(*args, Keys::kValue) != 0)));
  } else if (op == Keys::kCalendarDay) {
    reply = Before(JsonData(featuresE_->SetCurrentDayForSetup(Number(*args, Keys::kValue))));
  } else if (op == Keys::kItemStack) {
    reply = Before(JsonData(static_cast<int64_t>(
        items_->SetStackForSetup(Text(*args, Keys::kName), Number32(*args, Keys::kCount)))));
  } else if (op == Keys::kInboxLinkMessage) {
    reply = Value(JsonData(
        featuresD_->AddLinkMessage(Text(*args, Keys::kTitle), Text(*args, Keys::kText), Number(*args, Keys::kSeconds))));
  } else if (op == Keys::kInboxRemoveMessage) {
    featuresD_->RemoveMessage(Number(*args, Keys::kId));
    reply = Done();
  } else if (op == Keys::kStoreBonus) {
    StageStoreBonusForSetup(Number32(*args, Keys::kId), Number32(*args, Keys::kSeconds));
    reply = Done();
  } else if (op == Keys::kPlayerExperience) {
    reply = Before(JsonData(static_cast<int64_t>(SetPlayerExperienceForSetup(Number32(*args, Keys::kValue)))));
  } else if (op == Keys::kTrackPoints) {
    reply = Before(JsonData(static_cast<int64_t>(featuresA_->SetPointsForSetup(Number32(*args, Keys::kValue)))));
  } else if (op == Keys::kTrackThreshold) {
    reply = Value(JsonData(static_cast<int64_t>(featuresA_->MilestoneThreshold(Number32(*args, Keys::kId)))));
  } else if (op == Keys::kTrackClaimed) {
    reply = Before(JsonData(
        featuresA_->SetMilestoneClaimedForSetup(Number32(*args, Keys::kId), Number(*args, Keys::kValue) != 0)));
  } else if (op == Keys::kStartup) {
    StageStartupForSetup(Number(*args, Keys::kTerms) != 0, Number32(*args, Keys::kSeconds));
    reply = Done();
  } else if (op == Keys::kNewPlayer) {
    StageNewPlayerForSetup(Number(*args, Keys::kValue) != 0);
    reply = Done();
  } else if (op == Keys::kUnseenDefences) {
    reply = Before(JsonData(featuresD_->SetUnseenDefences(Number(*args, Keys::kCount))));
  } else if (op == Keys::kDayNotice) {
    featuresD_->SetDayNotice(Number32(*args, Keys::kId), Text(*args, Keys::kTitle), Text(*args, Keys::kText),
                             Number(*args, Keys::kSeconds));
    reply = Done();
    // The entry board.
  } else if (op == Keys::kBoardState) {
    reply = Value(entryBoard_->Reply(430001));
  } else if (op == Keys::kBoardReplace) {
    const JsonData* state = Arg(*args, Keys::kValue);
    reply = state != nullptr && state->IsObject() ? Before(entryBoard_->ReplaceState(*state))
                                                 : Error("a board state object expected");
  } else if (op == Keys::kBoardSaveActions) {
    setupKept_->boardActions = entryBoard_->SaveActions();
    reply = Done();
  } else if (op == Keys::kBoardRestoreActions) {
    if (setupKept_->boardActions) entryBoard_->RestoreActions(*std::exchange(setupKept_->boardActions, std::nullopt));
    reply = Done();
    // The feature lobby.
  } else if (op == Keys::kLobbySave) {
    if (lobby_ != nullptr) setupKept_->lobby = lobby_->state();
    reply = Value(JsonData(lobby_ != nullptr));
  } else if (op == Keys::kLobbyRestore) {
    const bool had = lobby_ != nullptr && setupKept_->lobby.has_value();
    if (had) lobby_->SetState(std::move(*std::exchange(setupKept_->lobby, std::nullopt)));
    reply = Value(JsonData(had));
  }
  return game::JsonCodec::Serialize(reply);
}

}  // namespace localserver
