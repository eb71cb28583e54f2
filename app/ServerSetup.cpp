/*
 * Posts set-up operations to a game server and waits for each JSON reply, blocking the calling
 * thread meanwhile. Connect sends a first call and hands out the object only if that call left no
 * error. The other methods build an argument object and pass it to Call, directly or through
 * ValueOf and BeforeOf, which pick one field out of the reply. The readers are lenient: a field
 * that is absent or of another type becomes zero, false or something empty. A failed call
 * therefore looks like an empty answer, and its reason is found in lastError_.
 */
#include "app/ServerSetup.h"

#include <chrono>
#include <thread>

#include "engine/net/WebRequest.h"
#include "game/core/ServerConfig.h"
#include "game/core/EnumCode.h"
#include "game/json/JsonCodec.h"
#include "game/net/ProtocolKeys.h"
#include "app/LocalServerSetupKeys.h"

namespace app {
namespace {

using game::JsonData;
using game::JsonList;
using game::JsonObject;
using Keys = game::LocalServerSetupKeys;

// A set-up answers at once; a server that does not within this has none.
constexpr float kReplySeconds = 10.0f;
// Posts of one set-up call whose connections are cut on the way.
constexpr int kAttempts = 4;

// Object keys are std::string, and a string_view does not convert to one implicitly.
std::string K(std::string_view key) { return std::string(key); }

// Reads a number or a flag: true gives 1 and false 0, which lets callers compare the result with 0
// for either kind. Anything else, such as the text "5", a fraction or a missing field, gives 0, so
// 0 cannot be told from no answer here.
int64_t Number(const JsonData& v) {
  if (const int64_t* i = v.If<int64_t>()) return *i;
  // A value above the signed 64-bit maximum comes out negative.
  if (const uint64_t* u = v.If<uint64_t>()) return static_cast<int64_t>(*u);
  if (const bool* b = v.If<bool>()) return *b ? 1 : 0;
  return 0;
}

// Looks a key up without failing: a value that is not an object and an object without the key both
// give the same empty value. A found field is returned by reference into `object`, so it must be
// copied before that object goes away.
const JsonData& Field(const JsonData& object, std::string_view key) {
  // Static, so that the reference returned for a missing field stays valid after the call.
  static const JsonData kNone;
  const JsonObject* fields = object.If<JsonObject>();
  if (fields == nullptr) return kNone;
  const JsonData* found = fields->find(key);
  return found != nullptr ? *found : kNone;
}

std::string Text(const JsonData& v) {
  const std::string* s = v.If<std::string>();
  return s != nullptr ? *s : std::string();
}

}  // namespace

std::unique_ptr<ServerSetup> ServerSetup::Connect(std::string serverUrl) {
  while (serverUrl.ends_with('/')) serverUrl.pop_back();
  // The trailing slashes are gone by now because Call puts the set-up path straight after the
  // address: "host//" and "host" lead to the same URL.
  std::unique_ptr<ServerSetup> setup(new ServerSetup(std::move(serverUrl)));
  const JsonData hello = setup->Call(Keys::kHello);
  // A failed transfer, an unreadable reply and an error reported by the server all end here.
  // Missing hello fields do not: they leave an empty text or a time of 0.
  if (!setup->lastError_.empty()) return nullptr;
  setup->hello_.nickname = Text(Field(hello, Keys::kName));
  setup->hello_.serverTime = Number(Field(hello, Keys::kSeconds));
  setup->hello_.accountWebPath = Text(Field(hello, Keys::kText));
  return setup;
}

// Sends one operation and returns the reply object. On failure it returns an object holding just
// the error, so callers can look up their field in either case and find nothing. Success does not
// clear lastError_, which keeps the latest failure's text through later calls that work.
JsonData ServerSetup::Call(std::string_view op, JsonObject args) {
  // Set last and by assignment, so an entry under the same key in `args` cannot change which
  // operation is sent.
  args.insert_or_assign(K(Keys::kOp), JsonData(op));
  const std::string body = game::JsonCodec::Serialize(JsonData(std::move(args)));
  // Records the reason with the operation's name in front and builds the reply that stands for it,
  // for example "wallet: the reply is not JSON" for an operation called wallet.
  const auto failed = [this, op](std::string why) {
    lastError_ = std::string(op) + ": " + why;
    return JsonData(JsonObject{{K(Keys::kError), JsonData(lastError_)}});
  };
  // Its replies are read as the game's are: within the same byte cap and
  // value budget, so a reply of any size costs bounded memory.
  const uint64_t cap = game::ServerConfig::maxReplyBytes();
  std::shared_ptr<engine::WebRequest> post;
  for (int attempt = 1;; ++attempt) {
    // Each attempt needs a new request, while the body is serialized once and sent again as it
    // was.
    post = std::make_shared<engine::WebRequest>(url_ + std::string(Keys::kSetupPath), body, "application/json");
    post->SetTimeout(kReplySeconds);
    post->SetMaxResponseBytes(cap);
    post->Send();
    // The transfer moves on when it is pumped, so the loop has to keep pumping. The second check
    // skips the sleep once the reply is in, and the short sleep keeps the wait from taking a whole
    // core.
    while (!post->isDone()) {
      engine::WebRequest::PumpInFlight();
      if (!post->isDone()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // Tested before the retry decision: an oversized reply ends the call at once, as asking again
    // would only fetch it again.
    if (post->responseTooLarge()) {
      return failed("the reply is too large (" + std::to_string(post->responseSize()) + " bytes, the limit is " +
                    std::to_string(cap) + ")");
    }
    // A connection cut on the way: the set-up is asked again (its
    // operations set values, so a repeat leaves what one post leaves).
    const int32_t status = post->responseCode();
    // Cut means an error with no status at all, or one that came after a success status, when the
    // body broke off. A timeout is left out, so a silent server costs one wait of ten seconds and
    // not four. An error with a status such as 404 or 500 is an answer, and is not asked again.
    const bool cut = !post->error().empty() && post->error() != engine::WebRequest::kTimeoutError &&
                     (status == 0 || (status >= 200 && status < 300));
    // `attempt` counts from 1, so at most four posts go out; the last one's error is handled
    // below.
    if (!cut || attempt >= kAttempts) break;
  }
  if (!post->error().empty()) return failed(post->error());
  JsonData reply;
  try {
    reply = game::JsonCodec::Deserialize(post->text(), game::ServerConfig::ReplyReadOptions());
  } catch (const game::JsonReadError& e) {
    // Handlers are tried in order, so this specific one stands before the general one. It keeps a
    // reply that is too costly to read apart from one that is malformed.
    return failed(e.kind() == game::JsonReadError::Kind::Budget
                      ? std::string("the reply is past the read budget (") + e.what() + ")"
                      : std::string("the reply is not JSON"));
  } catch (const std::exception&) {
    return failed("the reply is not JSON");
  }
  // Callers look fields up by key, so a valid JSON list or bare number is of no use to them.
  if (!reply.IsObject()) return failed("the reply is not an object");
  // An error the server reports is recorded, but the reply itself is returned, with whatever other
  // fields it carries.
  if (const std::string why = Text(Field(reply, Keys::kError)); !why.empty()) failed(why);
  return reply;
}

JsonData ServerSetup::ValueOf(std::string_view op, JsonObject args) {
  // Field's reference points into the temporary reply. The return by value copies it before the
  // reply is destroyed at the end of the statement.
  return Field(Call(op, std::move(args)), Keys::kValue);
}

// The counterpart of ValueOf for operations whose reply gives the earlier setting, which a caller
// can keep and put back later.
JsonData ServerSetup::BeforeOf(std::string_view op, JsonObject args) {
  return Field(Call(op, std::move(args)), Keys::kBefore);
}

int64_t ServerSetup::CommandCount(int32_t command) {
  return Number(ValueOf(Keys::kCommandCount, {{K(Keys::kCommand), JsonData(static_cast<int64_t>(command))}}));
}

std::array<int64_t, 4> ServerSetup::Wallet() {
  std::array<int64_t, 4> wallet{};
  const JsonData amounts = ValueOf(Keys::kWallet);
  if (const JsonList* list = amounts.If<JsonList>()) {
    // Bounded by both sizes: a reply of [5, 7] gives {5, 7, 0, 0}, and entries past the fourth are
    // ignored.
    for (size_t i = 0; i < wallet.size() && i < list->size(); ++i) wallet[i] = Number((*list)[i]);
  }
  return wallet;
}

void ServerSetup::ChangeWallet(const std::array<int64_t, 4>& delta) {
  JsonList amounts;
  for (const int64_t amount : delta) amounts.emplace_back(amount);
  // No result is returned, so a failure shows only in lastError_. The same holds for the other
  // methods here that return nothing.
  Call(Keys::kWalletChange, {{K(Keys::kValue), JsonData(std::move(amounts))}});
}

std::vector<std::pair<int32_t, int32_t>> ServerSetup::Army() {
  std::vector<std::pair<int32_t, int32_t>> army;
  const JsonData units = ValueOf(Keys::kArmy);
  if (const JsonList* list = units.If<JsonList>()) {
    for (const JsonData& unit : *list) {
      const JsonList* pair = unit.If<JsonList>();
      // An entry that is not a list of exactly two is skipped, so the result can be shorter than
      // the reply's list.
      if (pair == nullptr || pair->size() != 2) continue;
      army.emplace_back(static_cast<int32_t>(Number((*pair)[0])), static_cast<int32_t>(Number((*pair)[1])));
    }
  }
  return army;
}

std::pair<int64_t, int64_t> ServerSetup::AccountWebCounts() {
  // Both numbers come from one reply, so they belong to the same moment; two calls could straddle
  // a change.
  const JsonData reply = Call(Keys::kAccountWeb);
  return {Number(Field(reply, Keys::kCount)), Number(Field(reply, Keys::kBefore))};
}

std::string ServerSetup::AccountWebUser() { return Text(Field(Call(Keys::kAccountWeb), Keys::kUser)); }

std::vector<std::string> ServerSetup::Layout() {
  std::vector<std::string> rows;
  const JsonData layout = ValueOf(Keys::kLayout);
  if (const JsonList* list = layout.If<JsonList>()) {
    // A row that is not text becomes an empty string and is not dropped, so the rows keep their
    // positions.
    for (const JsonData& row : *list) rows.push_back(Text(row));
  }
  return rows;
}

void ServerSetup::AddBuilding(const std::string& row) { Call(Keys::kAddBuilding, {{K(Keys::kRow), JsonData(row)}}); }

void ServerSetup::RemoveBuilding(int32_t id) {
  Call(Keys::kRemoveBuilding, {{K(Keys::kId), JsonData(static_cast<int64_t>(id))}});
}

bool ServerSetup::StageWork(int32_t id) {
  return Number(ValueOf(Keys::kStageWork, {{K(Keys::kId), JsonData(static_cast<int64_t>(id))}})) != 0;
}

int32_t ServerSetup::SetBuildingLevel(int32_t id, int32_t level) {
  // The earlier level, or 0 when the call failed. Check lastError_ before setting that number
  // back.
  return static_cast<int32_t>(Number(BeforeOf(Keys::kBuildingLevel, {{K(Keys::kId), JsonData(static_cast<int64_t>(id))},
                                                                     {K(Keys::kValue), JsonData(static_cast<int64_t>(level))}})));
}

bool ServerSetup::CopyLayoutSlot(int32_t slot, int32_t from) {
  return Number(BeforeOf(Keys::kLayoutSlotCopy, {{K(Keys::kId), JsonData(static_cast<int64_t>(slot))},
                                                 {K(Keys::kValue), JsonData(static_cast<int64_t>(from))}})) != 0;
}

void ServerSetup::EndWork(int32_t id) { Call(Keys::kEndWork, {{K(Keys::kId), JsonData(static_cast<int64_t>(id))}}); }

void ServerSetup::AddStationingBuilding(int32_t id) {
  Call(Keys::kAddStationing, {{K(Keys::kId), JsonData(static_cast<int64_t>(id))}});
}

void ServerSetup::RemoveStationingBuilding(int32_t id) {
  Call(Keys::kRemoveStationing, {{K(Keys::kId), JsonData(static_cast<int64_t>(id))}});
}

std::vector<ServerSetup::Clan> ServerSetup::Clans() {
  std::vector<Clan> clans;
  const JsonData rows = ValueOf(Keys::kClans);
  if (const JsonList* list = rows.If<JsonList>()) {
    for (const JsonData& row : *list) {
      // A malformed row still yields an entry, with id 0, mode 0 and no room; JoinOpenClan passes
      // over it because of its mode.
      clans.push_back({.id = static_cast<int32_t>(Number(Field(row, Keys::kId))),
                       .joinMode = static_cast<int32_t>(Number(Field(row, Keys::kJoinMode))),
                       .room = Number(Field(row, Keys::kRoom)) != 0});
    }
  }
  return clans;
}

// A result of 0 means no clan, as JoinOpenClan reads it, but a failed call gives 0 as well.
int32_t ServerSetup::ClanOf(const std::string& userId) {
  return static_cast<int32_t>(Number(ValueOf(Keys::kClanOf, {{K(Keys::kUser), JsonData(userId)}})));
}

void ServerSetup::JoinClan(const std::string& userId, int32_t clanId) {
  // The join's parameters as the client's join request gives them.
  JsonObject params{{std::string(game::ProtocolKeys::kClanId), JsonData(std::to_string(clanId))}};
  Call(Keys::kClanJoin, {{K(Keys::kUser), JsonData(userId)}, {K(Keys::kParams), JsonData(std::move(params))}});
}

void ServerSetup::LeaveClan(const std::string& userId) { Call(Keys::kClanLeave, {{K(Keys::kUser), JsonData(userId)}}); }

// Joins the first listed clan that has join mode 1 and room. With clan 3 in mode 2, clan 5 in mode
// 1 but full, and clan 9 in mode 1 with room, it picks 9. It makes one try and does not go on to
// the next clan if that join fails.
bool ServerSetup::JoinOpenClan(const std::string& userId) {
  if (ClanOf(userId) != 0) return false;
  for (const Clan& clan : Clans()) {
    if (clan.joinMode == 1 && clan.room) {
      JoinClan(userId, clan.id);
      // JoinClan returns nothing, so the membership is asked for again to learn whether the join
      // took effect.
      return ClanOf(userId) != 0;
    }
  }
  return false;
}

bool ServerSetup::InviteToClan(const std::string& userId, int32_t clanId) {
  const JsonData reply = Call(Keys::kClanInvite, {{K(Keys::kUser), JsonData(userId)},
                                                  {K(Keys::kId), JsonData(static_cast<int64_t>(clanId))}});
  const JsonObject* fields = reply.If<JsonObject>();
  const JsonData* value = fields != nullptr ? fields->find(K(Keys::kValue)) : nullptr;
  // Stricter than Number: the status must be a signed integer equal to 1, so a reply of true does
  // not count as invited.
  const int64_t* status = value != nullptr ? value->If<int64_t>() : nullptr;
  return status != nullptr && *status == 1;
}

void ServerSetup::ApplyToClan(const Opponent& applicant, int32_t clanId) {
  JsonObject args{{K(Keys::kUser), JsonData(applicant.userId)}, {K(Keys::kName), JsonData(applicant.name)}};
  // A positive id names the clan. Otherwise no id is sent, and a false under the value key takes
  // its place, so the two forms of the request differ in their keys. The applicant's level is not
  // sent in either.
  if (clanId > 0) {
    args.insert_or_assign(K(Keys::kId), JsonData(static_cast<int64_t>(clanId)));
  } else {
    args.insert_or_assign(K(Keys::kValue), JsonData(false));
  }
  Call(Keys::kClanApply, std::move(args));
}

bool ServerSetup::StageRequestCompression(bool on) {
  const JsonData before = BeforeOf(Keys::kRequestCompression, {{K(Keys::kValue), JsonData(on)}});
  // Only a real boolean is accepted; a number or a failed call reads as false.
  const bool* was = before.If<bool>();
  return was != nullptr && *was;
}

void ServerSetup::StageShopCurrency(std::optional<int64_t> amount) {
  JsonObject args;
  // No amount leaves the key out altogether, which the server can tell from an amount of 0.
  if (amount) args.insert_or_assign(K(Keys::kValue), JsonData(*amount));
  Call(Keys::kShopCurrency, std::move(args));
}

void ServerSetup::StageAnnouncement(const std::string& text) {
  Call(Keys::kAnnouncement, {{K(Keys::kText), JsonData(text)}});
}

bool ServerSetup::LeadClan(const std::string& userId) {
  // Only 1 counts as success; unlike the flags compared with 0 elsewhere, another nonzero answer
  // gives false.
  return Number(ValueOf(Keys::kClanLead, {{K(Keys::kUser), JsonData(userId)}})) == 1;
}

void ServerSetup::BeginWar(const std::string& userId, game::SetupWarPhase phase) {
  Call(Keys::kWarBegin, {{K(Keys::kUser), JsonData(userId)}, {K(Keys::kPhase), JsonData(static_cast<int64_t>(game::Code(phase)))}});
}

void ServerSetup::EndWar() { Call(Keys::kWarEnd); }

void ServerSetup::HoldWarSearchAnswer(int32_t seconds) {
  Call(Keys::kWarSearchHold, {{K(Keys::kSeconds), JsonData(static_cast<int64_t>(seconds))}});
}

std::vector<ServerSetup::Opponent> ServerSetup::WarOpponents() {
  std::vector<Opponent> opponents;
  const JsonData rows = ValueOf(Keys::kWarOpponents);
  if (const JsonList* list = rows.If<JsonList>()) {
    for (const JsonData& row : *list) {
      // As in Clans, a malformed row is kept, here with an empty user id and name and level 0.
      opponents.push_back({.userId = Text(Field(row, Keys::kUser)),
                           .name = Text(Field(row, Keys::kName)),
                           .level = static_cast<int32_t>(Number(Field(row, Keys::kLevel)))});
    }
  }
  return opponents;
}

std::optional<std::string> ServerSetup::SetStatistic(const std::string& name, std::optional<std::string> value) {
  JsonObject args{{K(Keys::kName), JsonData(name)}};
  // Left out when there is no value, so an empty text and no text remain different requests.
  if (value) args.insert_or_assign(K(Keys::kValue), JsonData(std::move(*value)));
  const JsonData before = BeforeOf(Keys::kStatistic, std::move(args));
  // The same difference holds on the way back: an earlier empty text is returned as such, and
  // nullopt means the reply held no text, a failed call included.
  if (const std::string* text = before.If<std::string>()) return *text;
  return std::nullopt;
}

bool ServerSetup::SetCalendarTodayTaken(bool taken) {
  return Number(BeforeOf(Keys::kCalendarTodayTaken, {{K(Keys::kValue), JsonData(taken)}})) != 0;
}

int64_t ServerSetup::SetCalendarDay(int64_t day) {
  return Number(BeforeOf(Keys::kCalendarDay, {{K(Keys::kValue), JsonData(day)}}));
}

int32_t ServerSetup::SetItemStack(const std::string& item, int32_t count) {
  return static_cast<int32_t>(Number(BeforeOf(
      Keys::kItemStack, {{K(Keys::kName), JsonData(item)}, {K(Keys::kCount), JsonData(static_cast<int64_t>(count))}})));
}

int64_t ServerSetup::AddInboxLinkMessage(const std::string& title, const std::string& text, int64_t seconds) {
  return Number(ValueOf(Keys::kInboxLinkMessage, {{K(Keys::kTitle), JsonData(title)},
                                                  {K(Keys::kText), JsonData(text)},
                                                  {K(Keys::kSeconds), JsonData(seconds)}}));
}

void ServerSetup::RemoveInboxMessage(int64_t id) { Call(Keys::kInboxRemoveMessage, {{K(Keys::kId), JsonData(id)}}); }

void ServerSetup::StageStoreBonus(int32_t package, int32_t seconds) {
  Call(Keys::kStoreBonus,
       {{K(Keys::kId), JsonData(static_cast<int64_t>(package))}, {K(Keys::kSeconds), JsonData(static_cast<int64_t>(seconds))}});
}

void ServerSetup::StageCourierDue(int32_t seconds) {
  Call(Keys::kCourierDue, {{K(Keys::kSeconds), JsonData(static_cast<int64_t>(seconds))}});
}

int32_t ServerSetup::SetPlayerExperience(int32_t experience) {
  return static_cast<int32_t>(
      Number(BeforeOf(Keys::kPlayerExperience, {{K(Keys::kValue), JsonData(static_cast<int64_t>(experience))}})));
}

int32_t ServerSetup::SetTrackPoints(int32_t points) {
  return static_cast<int32_t>(
      Number(BeforeOf(Keys::kTrackPoints, {{K(Keys::kValue), JsonData(static_cast<int64_t>(points))}})));
}

int32_t ServerSetup::TrackThreshold(int32_t tier) {
  return static_cast<int32_t>(
      Number(ValueOf(Keys::kTrackThreshold, {{K(Keys::kId), JsonData(static_cast<int64_t>(tier))}})));
}

bool ServerSetup::SetTrackClaimed(int32_t tier, bool claimed) {
  return Number(BeforeOf(Keys::kTrackClaimed,
                         {{K(Keys::kId), JsonData(static_cast<int64_t>(tier))}, {K(Keys::kValue), JsonData(claimed)}})) != 0;
}

void ServerSetup::StageStartup(bool termsPending, int32_t lockSeconds) {
  Call(Keys::kStartup,
       {{K(Keys::kTerms), JsonData(termsPending)}, {K(Keys::kSeconds), JsonData(static_cast<int64_t>(lockSeconds))}});
}

void ServerSetup::StageNewPlayer(bool newPlayer) { Call(Keys::kNewPlayer, {{K(Keys::kValue), JsonData(newPlayer)}}); }

void ServerSetup::StageTutorialStep(int32_t step) {
  Call(Keys::kTutorialStep, {{K(Keys::kValue), JsonData(static_cast<int64_t>(step))}});
}

int64_t ServerSetup::SetPassSecondsLeft(int64_t seconds) {
  return Number(BeforeOf(Keys::kPassSeconds, {{K(Keys::kValue), JsonData(seconds)}}));
}

std::string ServerSetup::SetTimedOfferState(std::string_view state) {
  // Empty when the reply gives no text, so a caller should not take an empty result for a known
  // earlier state.
  return Text(BeforeOf(Keys::kTimedOffer, {{K(Keys::kValue), JsonData(std::string(state))}}));
}

std::vector<int32_t> ServerSetup::StageTimedEntries(const std::vector<int32_t>& packageIds) {
  JsonList ids;
  for (const int32_t id : packageIds) ids.emplace_back(static_cast<int64_t>(id));
  const JsonData before = BeforeOf(Keys::kTimedEntries, {{K(Keys::kValue), JsonData(std::move(ids))}});
  std::vector<int32_t> was;
  if (const JsonList* list = before.If<JsonList>()) {
    // Entries that are not numbers become 0 and stay in the list, which keeps its length and
    // order.
    for (const JsonData& id : *list) was.push_back(static_cast<int32_t>(Number(id)));
  }
  return was;
}

int64_t ServerSetup::GivePremium(int64_t amount) {
  return Number(ValueOf(Keys::kPremium, {{K(Keys::kValue), JsonData(amount)}}));
}

void ServerSetup::StageMarks(const std::string& userId, const std::vector<int32_t>& ids) {
  JsonList list;
  for (const int32_t id : ids) list.emplace_back(static_cast<int64_t>(id));
  Call(Keys::kMarks, {{K(Keys::kUser), JsonData(userId)}, {K(Keys::kValue), JsonData(std::move(list))}});
}

int64_t ServerSetup::SetUnseenDefences(int64_t count) {
  return Number(BeforeOf(Keys::kUnseenDefences, {{K(Keys::kCount), JsonData(count)}}));
}

ServerSetup::ReportCounters ServerSetup::SetDefenceReport(const ReportCounters& counters) {
  JsonList numbers;
  for (const int64_t n : counters) numbers.emplace_back(n);
  // Starts at zero, so counters the reply does not cover read as 0; the loop stops at the shorter
  // of the two lengths.
  ReportCounters before{};
  const JsonData was = BeforeOf(Keys::kDefenceReport, {{K(Keys::kValue), JsonData(std::move(numbers))}});
  if (const JsonList* list = was.If<JsonList>()) {
    for (size_t i = 0; i < before.size() && i < list->size(); ++i) before[i] = Number((*list)[i]);
  }
  return before;
}

int64_t ServerSetup::AddChatMessage(const std::string& room, const Opponent& sender, const std::string& text) {
  return Number(ValueOf(Keys::kChatMessage, {{K(Keys::kUser), JsonData(sender.userId)},
                                             {K(Keys::kName), JsonData(sender.name)},
                                             {K(Keys::kLevel), JsonData(static_cast<int64_t>(sender.level))},
                                             {K(Keys::kText), JsonData(text)},
                                             {K(Keys::kRoom), JsonData(room)}}));
}

void ServerSetup::SetDayNotice(int32_t id, const std::string& title, const std::string& text, int64_t seconds) {
  Call(Keys::kDayNotice, {{K(Keys::kId), JsonData(static_cast<int64_t>(id))},
                          {K(Keys::kTitle), JsonData(title)},
                          {K(Keys::kText), JsonData(text)},
                          {K(Keys::kSeconds), JsonData(seconds)}});
}

JsonData ServerSetup::BoardState() { return ValueOf(Keys::kBoardState); }

JsonData ServerSetup::ReplaceBoardState(JsonData state) {
  // The state passes through as raw JSON, unread in both directions. What comes back is an empty
  // value after a failed call, so look at lastError_ before posting it again as a state.
  return BeforeOf(Keys::kBoardReplace, {{K(Keys::kValue), std::move(state)}});
}

// Nothing is returned to hold on to: the saved actions stay with the server, and the restoring
// call sends no data of its own.
void ServerSetup::SaveBoardActions() { Call(Keys::kBoardSaveActions); }

void ServerSetup::RestoreBoardActions() { Call(Keys::kBoardRestoreActions); }

// False covers both a refusal and a failed call, here and in the three methods below; lastError_
// has the reason for the latter.
bool ServerSetup::SaveLobby() { return Number(ValueOf(Keys::kLobbySave)) != 0; }

bool ServerSetup::RestoreLobby() { return Number(ValueOf(Keys::kLobbyRestore)) != 0; }

bool ServerSetup::KeepCommanders(bool keep) {
  return Number(ValueOf(Keys::kCommandersKept, {{K(Keys::kValue), JsonData(keep)}})) != 0;
}

bool ServerSetup::KeepPresets(bool keep) {
  return Number(ValueOf(Keys::kPresetsKept, {{K(Keys::kValue), JsonData(keep)}})) != 0;
}

}  // namespace app
