// The test-only set-up path (app/LocalServerSetupKeys.h): each
// operation calls the server's own set-up member of its name, so that a
// client staging a state over HTTP changes what an in-process caller would.
#include "tools/localserver/LocalServer.h"

#include <charconv>
#include <chrono>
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

// Turns one JSON request body into a reading or a change of the running server and a JSON reply.
// SetupReply parses the body, takes the operation and the user out of it and looks the operation
// up in the table of SetupOps::Find; a name the table lacks goes on to StagedReply. The handlers
// read their arguments through the lenient readers below, which turn a missing or mistyped field
// into zero or empty text, and shape their answers with Value, Before, Done or Error. setupMutex_
// is held from the lookup until the reply is written, and it guards setupKept_, where a save
// operation leaves state for its restore.
const JsonData* Arg(const JsonObject& args, std::string_view key) {
  return args.find(key);
}

// Accepts a signed or unsigned integer, a bool (1 or 0) or decimal text; everything else, a
// missing key included, reads as 0, so a caller cannot tell an absent argument from a 0. Text is
// read up to the first character that is no digit: "12ab" gives 12, "-3" gives -3, while "abc" and
// " 5" give 0.
int64_t Number(const JsonObject& args, std::string_view key) {
  const JsonData* v = Arg(args, key);
  if (v == nullptr) return 0;
  if (const int64_t* i = v->If<int64_t>()) return *i;
  if (const uint64_t* u = v->If<uint64_t>()) return static_cast<int64_t>(*u);
  if (const bool* b = v->If<bool>()) return *b ? 1 : 0;
  if (const std::string* s = v->If<std::string>()) {
    int64_t n = 0;
    // from_chars leaves n untouched when it finds no number or one beyond int64_t, which is why n
    // starts at 0 and the result code is not needed.
    std::from_chars(s->data(), s->data() + s->size(), n);
    return n;
  }
  return 0;
}

// Keeps the low 32 bits of what Number read: 4294967301 comes out as 5. An operation that must
// refuse large numbers has to test Number's 64-bit result first, as WarSearchHold does.
int32_t Number32(const JsonObject& args, std::string_view key) { return static_cast<int32_t>(Number(args, key)); }

// Numbers are not turned into text: an item named 3003 has to be sent as "3003", since a bare 3003
// reads as empty text.
std::string Text(const JsonObject& args, std::string_view key) {
  const JsonData* v = Arg(args, key);
  const std::string* s = v != nullptr ? v->If<std::string>() : nullptr;
  return s != nullptr ? *s : std::string();
}

// Carries what was read, or what stands after the change.
JsonData Value(JsonData value) { return JsonData(JsonObject{{std::string(Keys::kValue), std::move(value)}}); }
// Carries what stood before a change, so that the caller can send it again to undo its staging.
JsonData Before(JsonData value) { return JsonData(JsonObject{{std::string(Keys::kBefore), std::move(value)}}); }
// Success with nothing to tell is an empty object; a client knows a refusal by the error key
// alone.
JsonData Done() { return JsonData(JsonObject{}); }
JsonData Error(std::string why) { return JsonData(JsonObject{{std::string(Keys::kError), JsonData(std::move(why))}}); }

}  // namespace

// The operations, one handler each, named as their keys; the table at the
// end holds them in the keys' order.
struct LocalServer::SetupOps {
  // One operation's call: its arguments and the user it names.
  struct SetupCall {
    // Both references point at locals of SetupReply and hold only while the handler runs, so a
    // handler that keeps anything must copy it.
    const JsonObject& args;
    // Empty when the request names no user or names one by something other than text.
    const std::string& user;
  };
  using Handler = JsonData (*)(LocalServer&, const SetupCall&);

  // ---- the run ----
  static JsonData Hello(LocalServer& ls, const SetupCall&) {
    return JsonData(JsonObject{{std::string(Keys::kName), JsonData(ls.player_->nickname)},
                               {std::string(Keys::kSeconds), JsonData(ls.player_->serverTime)},
                               {std::string(Keys::kText), JsonData(std::string(LocalAccountWeb::kPrefix))}});
  }
  static JsonData CommandCount(LocalServer& ls, const SetupCall& c) {
    // Answers how many entries CommandsOf returns for the number; a command that never arrived
    // counts 0.
    return Value(JsonData(static_cast<int64_t>(ls.server_->CommandsOf(Number32(c.args, Keys::kCommand)).size())));
  }
  static JsonData WalletAmounts(LocalServer& ls, const SetupCall&) {
    JsonList amounts;
    for (const int64_t amount : ls.wallet()) amounts.emplace_back(amount);
    return Value(JsonData(std::move(amounts)));
  }
  static JsonData WalletChange(LocalServer& ls, const SetupCall& c) {
    const JsonData* value = Arg(c.args, Keys::kValue);
    const JsonList* list = value != nullptr ? value->If<JsonList>() : nullptr;
    Wallet delta{};
    // The list must be exactly as long as a Wallet, which also keeps the indexing below within
    // bounds.
    if (list == nullptr || list->size() != delta.size()) return Error("\"value\" must hold four amounts");
    for (size_t i = 0; i < delta.size(); ++i) {
      // Stricter than Number: an amount given as text or a bool refuses the whole request.
      // ChangeWallet runs only after the full list has been read, so a bad fourth entry does not
      // leave the first three applied.
      const int64_t* amount = (*list)[i].If<int64_t>();
      if (amount == nullptr) return Error("\"value\" must hold four amounts");
      delta[i] = *amount;
    }
    JsonList amounts;
    // The entries are differences, not new totals: [5,0,0,-1] adds 5 to the first amount and takes
    // 1 from the fourth, and [-5,0,0,1] undoes it. The reply holds the amounts after the change.
    for (const int64_t amount : ls.ChangeWallet(delta)) amounts.emplace_back(amount);
    return Value(JsonData(std::move(amounts)));
  }
  static JsonData Army(LocalServer& ls, const SetupCall&) {
    JsonList units;
    for (const auto& [type, count] : ls.training_->Army()) {
      // A unit is a two-element list, type first and count second. The casts select the int64_t
      // form, which If<int64_t> can read back.
      units.emplace_back(JsonList{JsonData(static_cast<int64_t>(type)), JsonData(static_cast<int64_t>(count))});
    }
    return Value(JsonData(std::move(units)));
  }
  static JsonData AccountWeb(LocalServer& ls, const SetupCall&) {
    // The "before" key is borrowed here for the refused count; it is no former value and must not
    // be sent back as one.
    return JsonData(JsonObject{{std::string(Keys::kCount), JsonData(static_cast<int64_t>(ls.accountWeb_->signIns()))},
                               {std::string(Keys::kBefore), JsonData(static_cast<int64_t>(ls.accountWeb_->refused()))},
                               {std::string(Keys::kUser), JsonData(std::string(LocalAccountWeb::kUserId))}});
  }

  // ---- the home base ----
  static JsonData Layout(LocalServer& ls, const SetupCall&) {
    JsonList rows;
    for (const std::string& row : ls.layout()) rows.emplace_back(row);
    return Value(JsonData(std::move(rows)));
  }
  static JsonData AddBuilding(LocalServer& ls, const SetupCall& c) {
    // The row goes on as the text it came in. The first field is the id that RemoveBuilding takes:
    // "900|70|1|27|19" is removed again with id 900.
    ls.AddBuildingForSetup(Text(c.args, Keys::kRow));
    return Done();
  }
  static JsonData RemoveBuilding(LocalServer& ls, const SetupCall& c) {
    ls.RemoveBuildingForSetup(Number32(c.args, Keys::kId));
    return Done();
  }
  static JsonData StageWork(LocalServer& ls, const SetupCall& c) {
    return Value(JsonData(ls.StageWorkForSetup(Number32(c.args, Keys::kId))));
  }
  static JsonData EndWork(LocalServer& ls, const SetupCall& c) {
    ls.EndWorkForSetup(Number32(c.args, Keys::kId));
    return Done();
  }
  static JsonData AddStationing(LocalServer& ls, const SetupCall& c) {
    ls.entryBoardCommands_->AddStationingBuilding(Number32(c.args, Keys::kId));
    return Done();
  }
  static JsonData RemoveStationing(LocalServer& ls, const SetupCall& c) {
    ls.entryBoardCommands_->RemoveStationingBuilding(Number32(c.args, Keys::kId));
    return Done();
  }
  static JsonData BuildingLevel(LocalServer& ls, const SetupCall& c) {
    // The level comes from "value" and the former one goes back under "before", so a caller
    // restores it by sending that number as "value" with the same id. A missing "value" asks for
    // level 0.
    return Before(JsonData(static_cast<int64_t>(
        ls.SetBuildingLevelForSetup(Number32(c.args, Keys::kId), Number32(c.args, Keys::kValue)))));
  }

  // ---- clans and the clan war ----
  static JsonData Clans(LocalServer& ls, const SetupCall&) {
    JsonList rows;
    for (const LocalClan::Clan& clan : ls.clans_->clans()) {
      // The room flag tells whether one more member fits: it is true up to one member below
      // kMemberCapacity and false once the clan is full. The cast makes both sides of the
      // comparison unsigned.
      rows.emplace_back(JsonObject{
          {std::string(Keys::kId), JsonData(static_cast<int64_t>(clan.id))},
          {std::string(Keys::kJoinMode), JsonData(static_cast<int64_t>(clan.joinMode))},
          {std::string(Keys::kRoom), JsonData(clan.members.size() < static_cast<size_t>(LocalClan::kMemberCapacity))}});
    }
    return Value(JsonData(std::move(rows)));
  }
  static JsonData ClanOf(LocalServer& ls, const SetupCall& c) {
    // A user in no clan gets 0, so 0 cannot serve as a clan's id.
    return Value(JsonData(static_cast<int64_t>(ls.clans_->ClanOf(c.user))));
  }
  static JsonData ClanJoin(LocalServer& ls, const SetupCall& c) {
    const JsonData* params = Arg(c.args, Keys::kParams);
    // The parameters go to Join as the client's command would carry them, with an empty object
    // standing in for missing ones. Join's own answer is nested under "value", so its verdict has
    // to be looked for there and not under the error key.
    return Value(ls.clans_->Join(params != nullptr ? *params : JsonData(JsonObject{}), c.user));
  }
  static JsonData ClanLeave(LocalServer& ls, const SetupCall& c) { return Value(ls.clans_->Leave(c.user)); }
  static JsonData ClanLead(LocalServer& ls, const SetupCall& c) {
    // Answered as the number 1 or 0, unlike the lobby operations, which answer true or false.
    return Value(JsonData(static_cast<int64_t>(ls.clans_->TakeLeadForSetup(c.user) ? 1 : 0)));
  }
  static JsonData WarBegin(LocalServer& ls, const SetupCall& c) {
    // The phase travels as its enumerator's number; a request without one names the enumerator
    // numbered 0.
    ls.clanWar_->BeginForSetup(c.user, static_cast<LocalClanWar::Phase>(Number32(c.args, Keys::kPhase)));
    return Done();
  }
  static JsonData WarEnd(LocalServer& ls, const SetupCall&) {
    ls.clanWar_->EndForSetup();
    return Done();
  }
  static JsonData WarSearchHold(LocalServer& ls, const SetupCall& c) {
    constexpr int64_t kMostSeconds = 30;
    const int64_t seconds = Number(c.args, Keys::kSeconds);
    // Both ends are allowed: 0 and 30 pass, -1 and 31 are refused. The test needs the 64-bit
    // number, because Number32 would turn 4294967301 into 5 and let it through.
    if (seconds < 0 || seconds > kMostSeconds) return Error("\"seconds\" must lie within 0 and 30");
    ls.clanWar_->HoldNextSearchAnswer(std::chrono::seconds(seconds));
    return Done();
  }
  static JsonData WarOpponents(LocalServer& ls, const SetupCall&) {
    JsonList rows;
    for (const LocalClanWar::Participant& p : ls.clanWar_->opponentsOnFile()) {
      rows.emplace_back(JsonObject{{std::string(Keys::kUser), JsonData(p.userId)},
                                   {std::string(Keys::kName), JsonData(p.name)},
                                   {std::string(Keys::kLevel), JsonData(static_cast<int64_t>(p.level))}});
    }
    return Value(JsonData(std::move(rows)));
  }

  // ---- the features' states ----
  static JsonData Statistic(LocalServer& ls, const SetupCall& c) {
    const JsonData* value = Arg(c.args, Keys::kValue);
    std::optional<std::string> text;
    // Absent and empty stay apart: a missing value, or one that is not text, leaves the optional
    // empty, while "" is passed on as a text of no characters.
    if (value != nullptr && value->IsString()) text = *value->If<std::string>();
    const std::optional<std::string> before = ls.SetStatisticForSetup(Text(c.args, Keys::kName), std::move(text));
    // No "before" in the reply means that no statistic of that name stood there. Repeating the
    // operation without "value" then passes the same empty optional, so both cases can be put
    // back.
    return before ? Before(JsonData(*before)) : Done();
  }
  static JsonData CalendarTodayTaken(LocalServer& ls, const SetupCall& c) {
    // The flag goes through Number, so true, 1 and "1" all set it, while the text "true" holds no
    // digits, reads as 0 and clears it.
    return Before(JsonData(ls.featuresE_->SetTodayTakenForSetup(Number(c.args, Keys::kValue) != 0)));
  }
  static JsonData CalendarDay(LocalServer& ls, const SetupCall& c) {
    return Before(JsonData(ls.featuresE_->SetCurrentDayForSetup(Number(c.args, Keys::kValue))));
  }
  static JsonData ItemStack(LocalServer& ls, const SetupCall& c) {
    // Sets the stack to the count and does not add to it: after "3003" was set to 5, setting it to
    // 0 answers 5 as what stood before.
    return Before(JsonData(
        static_cast<int64_t>(ls.items_->SetStackForSetup(Text(c.args, Keys::kName), Number32(c.args, Keys::kCount)))));
  }
  static JsonData InboxLinkMessage(LocalServer& ls, const SetupCall& c) {
    return Value(JsonData(ls.featuresD_->AddLinkMessage(Text(c.args, Keys::kTitle), Text(c.args, Keys::kText),
                                                        Number(c.args, Keys::kSeconds))));
  }
  static JsonData InboxRemoveMessage(LocalServer& ls, const SetupCall& c) {
    ls.featuresD_->RemoveMessage(Number(c.args, Keys::kId));
    return Done();
  }
  static JsonData StoreBonus(LocalServer& ls, const SetupCall& c) {
    ls.StageStoreBonusForSetup(Number32(c.args, Keys::kId), Number32(c.args, Keys::kSeconds));
    return Done();
  }
  static JsonData CourierDue(LocalServer& ls, const SetupCall& c) {
    ls.StageCourierDueForSetup(Number32(c.args, Keys::kSeconds));
    return Done();
  }
  static JsonData PlayerExperience(LocalServer& ls, const SetupCall& c) {
    return Before(JsonData(static_cast<int64_t>(ls.SetPlayerExperienceForSetup(Number32(c.args, Keys::kValue)))));
  }
  static JsonData TrackPoints(LocalServer& ls, const SetupCall& c) {
    return Before(JsonData(static_cast<int64_t>(ls.featuresA_->SetPointsForSetup(Number32(c.args, Keys::kValue)))));
  }
  static JsonData TrackThreshold(LocalServer& ls, const SetupCall& c) {
    return Value(JsonData(static_cast<int64_t>(ls.featuresA_->MilestoneThreshold(Number32(c.args, Keys::kId)))));
  }
  static JsonData TrackClaimed(LocalServer& ls, const SetupCall& c) {
    return Before(JsonData(
        ls.featuresA_->SetMilestoneClaimedForSetup(Number32(c.args, Keys::kId), Number(c.args, Keys::kValue) != 0)));
  }
  static JsonData Startup(LocalServer& ls, const SetupCall& c) {
    // Either argument may be left out: the terms flag is then false and the seconds are 0.
    ls.StageStartupForSetup(Number(c.args, Keys::kTerms) != 0, Number32(c.args, Keys::kSeconds));
    return Done();
  }
  static JsonData NewPlayer(LocalServer& ls, const SetupCall& c) {
    ls.StageNewPlayerForSetup(Number(c.args, Keys::kValue) != 0);
    return Done();
  }
  static JsonData UnseenDefences(LocalServer& ls, const SetupCall& c) {
    return Before(JsonData(ls.featuresD_->SetUnseenDefences(Number(c.args, Keys::kCount))));
  }
  static JsonData DayNotice(LocalServer& ls, const SetupCall& c) {
    ls.featuresD_->SetDayNotice(Number32(c.args, Keys::kId), Text(c.args, Keys::kTitle), Text(c.args, Keys::kText),
                                Number(c.args, Keys::kSeconds));
    return Done();
  }

  // ---- the entry board ----
  static JsonData BoardState(LocalServer& ls, const SetupCall&) { return Value(ls.entryBoard_->Reply(430001)); }
  static JsonData BoardReplace(LocalServer& ls, const SetupCall& c) {
    const JsonData* state = Arg(c.args, Keys::kValue);
    // Anything but an object is refused before ReplaceState is called, so the board keeps its
    // state. The replaced state comes back whole under "before" and can be sent as the next
    // "value".
    return state != nullptr && state->IsObject() ? Before(ls.entryBoard_->ReplaceState(*state))
                                                 : Error("a board state object expected");
  }
  static JsonData BoardSaveActions(LocalServer& ls, const SetupCall&) {
    // There is one slot for the actions, so a second save replaces the first.
    ls.setupKept_->boardActions = ls.entryBoard_->SaveActions();
    return Done();
  }
  static JsonData BoardRestoreActions(LocalServer& ls, const SetupCall&) {
    if (ls.setupKept_->boardActions) {
      // The exchange empties the slot while taking the actions out, so each save is restored at
      // most once. A restore with nothing saved changes nothing and answers the same empty object.
      ls.entryBoard_->RestoreActions(*std::exchange(ls.setupKept_->boardActions, std::nullopt));
    }
    return Done();
  }

  // ---- the feature lobby ----
  static JsonData LobbySave(LocalServer& ls, const SetupCall&) {
    // Without a lobby nothing is written, an earlier save stays as it was, and the reply is false.
    if (ls.lobby_ != nullptr) ls.setupKept_->lobby = ls.lobby_->state();
    return Value(JsonData(ls.lobby_ != nullptr));
  }
  static JsonData LobbyRestore(LocalServer& ls, const SetupCall&) {
    // Both a lobby and a saved state are needed; the reply tells whether a restore took place,
    // which BoardRestoreActions does not tell.
    const bool had = ls.lobby_ != nullptr && ls.setupKept_->lobby.has_value();
    // Moving out of the optional alone would leave it holding a moved-from state that has_value()
    // still reports; exchanging it for nullopt makes the next restore answer false.
    if (had) ls.lobby_->SetState(std::move(*std::exchange(ls.setupKept_->lobby, std::nullopt)));
    return Value(JsonData(had));
  }

  // The handler of the operation; null for an unknown one.
  static Handler Find(std::string_view op) {
    struct Entry {
      std::string_view op;
      Handler handler;
    };
    // A handler can be reached only through its row here, so a new operation needs both. The rows
    // are constant data, and the captureless lambdas at the end convert to plain Handler pointers
    // like the named functions.
    static constexpr Entry kOps[] = {
        {Keys::kHello, &Hello},
        {Keys::kCommandCount, &CommandCount},
        {Keys::kWallet, &WalletAmounts},
        {Keys::kWalletChange, &WalletChange},
        {Keys::kArmy, &Army},
        {Keys::kAccountWeb, &AccountWeb},
        {Keys::kLayout, &Layout},
        {Keys::kAddBuilding, &AddBuilding},
        {Keys::kRemoveBuilding, &RemoveBuilding},
        {Keys::kStageWork, &StageWork},
        {Keys::kEndWork, &EndWork},
        {Keys::kAddStationing, &AddStationing},
        {Keys::kRemoveStationing, &RemoveStationing},
        {Keys::kBuildingLevel, &BuildingLevel},
        {Keys::kClans, &Clans},
        {Keys::kClanOf, &ClanOf},
        {Keys::kClanJoin, &ClanJoin},
        {Keys::kClanLeave, &ClanLeave},
        {Keys::kClanLead, &ClanLead},
        {Keys::kWarBegin, &WarBegin},
        {Keys::kWarEnd, &WarEnd},
        {Keys::kWarOpponents, &WarOpponents},
        {Keys::kWarSearchHold, &WarSearchHold},
        {Keys::kStatistic, &Statistic},
        {Keys::kCalendarTodayTaken, &CalendarTodayTaken},
        {Keys::kCalendarDay, &CalendarDay},
        {Keys::kItemStack, &ItemStack},
        {Keys::kInboxLinkMessage, &InboxLinkMessage},
        {Keys::kInboxRemoveMessage, &InboxRemoveMessage},
        {Keys::kStoreBonus, &StoreBonus},
        {Keys::kCourierDue, &CourierDue},
        {Keys::kPlayerExperience, &PlayerExperience},
        {Keys::kTrackPoints, &TrackPoints},
        {Keys::kTrackThreshold, &TrackThreshold},
        {Keys::kTrackClaimed, &TrackClaimed},
        {Keys::kStartup, &Startup},
        {Keys::kNewPlayer, &NewPlayer},
        {Keys::kUnseenDefences, &UnseenDefences},
        {Keys::kDayNotice, &DayNotice},
        {Keys::kBoardState, &BoardState},
        {Keys::kBoardReplace, &BoardReplace},
        {Keys::kBoardSaveActions, &BoardSaveActions},
        {Keys::kBoardRestoreActions, &BoardRestoreActions},
        {Keys::kLobbySave, &LobbySave},
        {Keys::kLobbyRestore, &LobbyRestore},
        {Keys::kPresetsKept, [](LocalServer& ls, const SetupCall& c) { return Value(JsonData(int64_t{ls.training().KeepPresets(Number(c.args, Keys::kValue) != 0)})); }},
        {Keys::kCommandersKept, [](LocalServer& ls, const SetupCall& c) { return Value(JsonData(int64_t{ls.commandersForSetup().Keep(Number(c.args, Keys::kValue) != 0)})); }},
    };
    for (const Entry& entry : kOps) {
      // The whole name must match, letter case included, and the first matching row wins.
      if (entry.op == op) return entry.handler;
    }
    return nullptr;
  }
};

// Every outcome handled here, refusals included, is a serialised JSON object. The order matters:
// parse, check the shape, lock, make sure setupKept_ exists, and only then run the operation.
std::string LocalServer::SetupReply(const std::string& body) {
  JsonData request;
  try {
    // The parser reports bad input by throwing; the catch turns that into an error reply that
    // carries the parser's own message.
    request = game::JsonCodec::Deserialize(body);
  } catch (const std::exception& e) {
    return game::JsonCodec::Serialize(Error(std::string("not JSON: ") + e.what()));
  }
  const JsonObject* args = request.If<JsonObject>();
  // Valid JSON can still be the wrong shape: ["op"] parses, but is a list and is refused here.
  if (args == nullptr) return game::JsonCodec::Serialize(Error("a JSON object expected"));
  const std::string op = Text(*args, Keys::kOp);
  const std::string user = Text(*args, Keys::kUser);
  // Taken after the parsing, so a malformed body is answered without waiting for a running
  // operation. StagedReply locks mutex_ while this is held, so the order is setupMutex_ first;
  // code that takes them the other way round can deadlock, and an operation must not call
  // SetupReply again.
  std::lock_guard<std::mutex> kept(setupMutex_);
  // Made on the first request that gets this far. The save and restore handlers dereference it
  // unchecked, so it has to exist before any of them runs.
  if (setupKept_ == nullptr) setupKept_ = std::make_unique<SetupKept>();
  const SetupOps::Handler handler = SetupOps::Find(op);
  // A handler's result is wrapped in an optional to match StagedReply's type. It is therefore
  // always present, and only StagedReply can leave the reply empty.
  std::optional<JsonData> reply = handler != nullptr
                                      ? std::optional<JsonData>(handler(*this, SetupOps::SetupCall{*args, user}))
                                      : StagedReply(op, *args, user);
  // An empty reply means that nobody knew the name, which the error quotes: drop_tables gives
  // unknown operation "drop_tables".
  return game::JsonCodec::Serialize(reply ? *reply : Error("unknown operation \"" + op + "\""));
}

}  // namespace localserver
