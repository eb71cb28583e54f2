// The transport's hot paths without a network: building, serialising and
// signing a batch of 200 command messages, matching the reply list of such a
// batch back to its messages, and an idle NetworkManager frame, whose heap
// allocations are counted (the "allocs/frame" counter must read 0); and the
// reading of the largest replies: the exchange state, the clan lists, the
// owned-item lists and a lobby battle report's kind results.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/json/JsonCodec.h"
#include "game/net/BatchSender.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/board/BoardSyncRequest.h"
#include "game/net/messages/clan/ClanPendingListRequest.h"
#include "game/net/messages/clan/ClanSearchRequest.h"
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"
#include "game/net/messages/exchange/ExchangeStateRequest.h"
#include "game/net/messages/items/KeyedListRequest.h"
#include "game/net/messages/lobby/LobbyBattleReportRequest.h"
#include "game/net/messages/battles/PlayerBattlePhaseRequest.h"
#include "game/platform/AccountSession.h"

namespace {

using game::BatchSender;
using game::JsonCodec;
using game::JsonData;
using game::JsonObject;
using game::NetworkManager;
using game::ServerRequest;

// Also the count behind the items-per-second figures and the completion check, so one change here
// keeps them in step.
constexpr int kBatchSize = 200;

// A message with a typical parameter set: a few integers as decimal texts and a text.
class BenchCommand : public ServerRequest {
 public:
  // The command number is set in the body because it is a member of the base class, whose
  // constructor takes only the callback.
  BenchCommand(int32_t number, game::ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = number;
  }
  // The parameters follow from the command and sequence numbers, so they vary over the batch.
  // Command 140050 with sequence 1050 gives building "50", x "10" and y "14".
  std::optional<JsonData> GetParams() override {
    JsonObject params;
    params.reserve(4);
    params.insert_or_assign("building", JsonData(std::to_string(command % 1000)));
    params.insert_or_assign("x", JsonData(std::to_string(sequence % 40)));
    params.insert_or_assign("y", JsonData(std::to_string(sequence % 37)));
    params.insert_or_assign("name", JsonData("Keep of the North"));
    return JsonData(std::move(params));
  }
  // Accepts a reply only if its payload is an object with a "level" key; a null payload or another
  // kind of value gives false. The value itself is not looked at.
  bool ReadReply(const JsonData* payload) override {
    const JsonObject* p = payload ? payload->If<JsonObject>() : nullptr;
    return p != nullptr && p->find("level") != nullptr;
  }
};

// The benchmarks that use the manager get it here, so the account session has its user id and
// session token before a batch is collected and signed.
NetworkManager& Manager() {
  NetworkManager& m = NetworkManager::Instance();
  game::AccountSession::Instance().SetUserId("1234567890");
  game::AccountSession::Instance().SetSessionToken("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
  return m;
}

// Makes new messages on each call, all sharing one callback, which may be null.
BatchSender::CommandList MakeCommands(const game::ServerRequestCallbackPtr& callback) {
  BatchSender::CommandList commands;
  for (int i = 0; i < kBatchSize; ++i) {
    // The command numbers repeat after 60 messages, so message 60 has the number of message 0.
    // Only the sequence numbers, 1000 to 1199, tell the messages apart.
    auto message = std::make_shared<BenchCommand>(140000 + i % 60, callback);
    message->sequence = 1000 + i;
    commands.push_back(std::move(message));
  }
  return commands;
}

// Writes one reply element for each message of MakeCommands. An element names its message by "seq"
// alone, so both functions must count from 1000, and "data" must hold the "level" that
// BenchCommand reads.
std::string MakeReplyText() {
  game::JsonList reply;
  for (int i = 0; i < kBatchSize; ++i) {
    reply.push_back(JsonData(JsonObject{{"seq", JsonData(1000 + i)},
                                        {"code", JsonData(0)},
                                        {"data", JsonData(JsonObject{{"level", JsonData("7")},
                                                                     {"res1", JsonData("120000")},
                                                                     {"res2", JsonData("98000")}})}}));
  }
  return JsonCodec::Serialize(JsonData(std::move(reply)));
}

void BM_BuildSerializeSignBatch(benchmark::State& state) {
  NetworkManager& manager = Manager();
  BatchSender sender(manager);
  // No callback is needed, as no reply is ever matched here. The same messages are collected again
  // on every pass, so the cost of creating them stays out of the timing.
  BatchSender::CommandList commands = MakeCommands(nullptr);
  size_t bytes = 0;
  for (auto _ : state) {
    sender.Collect(commands, INT32_MAX);  // collects, writes the body, signs it
    bytes = sender.bodyText().size();
    benchmark::DoNotOptimize(sender.form());
  }
  // The size of the last body, reported so that a change in time can be told from a change in the
  // amount of text.
  state.counters["body_bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * kBatchSize);
}
BENCHMARK(BM_BuildSerializeSignBatch)->Unit(benchmark::kMicrosecond);

// Times the decoding of the reply text together with the matching, since a finished transfer needs
// both.
void BM_MatchReply(benchmark::State& state) {
  NetworkManager& manager = Manager();
  const std::string replyText = MakeReplyText();
  int completions = 0;
  // The lambda holds `completions` by reference, so the counter must outlive the messages; these
  // go at the end of each pass.
  auto callback = std::make_shared<game::ServerRequestCallback>([&](ServerRequest&) { ++completions; });
  for (auto _ : state) {
    state.PauseTiming();
    // Matching completes the messages, so each pass gets a new sender and a new batch. Collect
    // must run before MatchReply, for it gives the sender the batch that the replies answer.
    BatchSender sender(manager);
    BatchSender::CommandList commands = MakeCommands(callback);
    sender.Collect(commands, INT32_MAX);
    state.ResumeTiming();
    // What ReadReply does with the text of a finished transfer.
    const JsonData reply = JsonCodec::Deserialize(replyText);
    game::ReplyOutcome outcome;
    bool all = true;
    for (const JsonData& element : reply.Get<game::JsonList>()) {
      // The call stands left of `&&` on purpose: the other way round, the first failure would stop
      // the remaining elements from being matched at all.
      all = sender.MatchReply(element, commands, outcome) && all;
    }
    // The timer runs on until the next pass pauses it, so freeing the decoded reply, the messages
    // and the sender is part of the measured time.
    benchmark::DoNotOptimize(all);
  }
  // Each pass must complete every message exactly once: three passes have to give 600 completions.
  if (completions != kBatchSize * static_cast<int>(state.iterations())) state.SkipWithError("a reply was not matched");
  state.SetItemsProcessed(state.iterations() * kBatchSize);
}
BENCHMARK(BM_MatchReply)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame(benchmark::State& state) {
  NetworkManager& manager = Manager();
  // Logged in, nothing queued, the keepalive not due (the clock stands still here).
  manager.MarkLoggedIn();
  // One update ahead of the count takes whatever the first idle frame sets up, so that only the
  // steady state is measured.
  manager.NetworkUpdate();
  // The counter covers the whole program, so only its difference across the loop says something
  // about the frames.
  const uint64_t before = static_cast<uint64_t>(bench::Allocations());
  for (auto _ : state) manager.NetworkUpdate();
  const uint64_t allocations = static_cast<uint64_t>(bench::Allocations()) - before;
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  // The exact total is printed because the average can hide it: three allocations in a million
  // frames would show as 0.000003 a frame.
  if (allocations != 0) std::fprintf(stderr, "idle frames allocated %llu times\n", (unsigned long long)allocations);
}
BENCHMARK(BM_IdleFrame);

// The reading of the largest clan replies: 500 clans of a search, 500
// pending entries; the payload is decoded once, outside the timing.
template <class Message>
void ReadClanList(benchmark::State& state, const char* row) {
  // Repeats the one row 500 times as a JSON array, with a comma before each row but the first.
  // `row` must be a complete JSON object, and Message needs a constructor that takes a null
  // callback and a ReadReply.
  std::string text = "[";
  for (int i = 0; i < 500; ++i) text += (i ? "," : "") + std::string(row);
  text += "]";
  const JsonData payload = JsonCodec::Deserialize(text);
  // One message serves all passes, so from the second pass on it is read into while it still holds
  // the previous result.
  Message message(nullptr);
  for (auto _ : state) {
    const bool read = message.ReadReply(&payload);
    benchmark::DoNotOptimize(read);
  }
  state.SetItemsProcessed(state.iterations() * 500);
}

void BM_ReadClanSearch500(benchmark::State& state) {
  // The line break in the raw text falls between two keys, where JSON allows white space; inside a
  // quoted value it would become part of the text.
  ReadClanList<game::ClanSearchRequest>(
      state, R"({"clan_id":"7","emblem":"2","name":"Wolves of the North","clan_first":"3","join_mode":"1",
                 "option1":"4","option2":"5","clan_further1":"6","clan_further2":"7","clan_further3":"8"})");
}
BENCHMARK(BM_ReadClanSearch500)->Unit(benchmark::kMicrosecond);

void BM_ReadClanPending500(benchmark::State& state) {
  ReadClanList<game::ClanPendingListRequest>(
      state, R"({"pending_id":"4","clan_id":"7","name":"Wolves","emblem":"2","clan_first":"1","clan_further3":"3",
                 "user_id_text":"u2","nickname":"Kit","value1":"5","text2":"hello","value2":"6"})");
}
BENCHMARK(BM_ReadClanPending500)->Unit(benchmark::kMicrosecond);
// Reading the largest reply of the exchange family: a 370001 state with 500
// entries, each with two effects, and the nine material counts.
void BM_ReadExchangeState(benchmark::State& state) {
  // The entries are an object and not an array: each has a key made from its id, such as "e1" for
  // id "1", and repeats the id inside.
  std::string text = R"({"level":"3","purchases":"2","entries":{)";
  for (int i = 0; i < 500; ++i) {
    if (i > 0) text += ',';
    const std::string id = std::to_string(i + 1);
    text += "\"e" + id + R"(":{"id":")" + id +
            R"(","value2":"40","value3":"7","value4":"0","kind":"1","active":"1","costs":[{"cost_id":"12","cost_amount":"30"},{"cost_id":"3","cost_amount":"5"}]})";
  }
  text += R"(},"materials":{"211":"1","212":"2","213":"3","221":"4","222":"5","223":"6","231":"7","232":"8","233":"9"}})";
  const JsonData payload = JsonCodec::Deserialize(text);
  for (auto _ : state) {
    // A new message for each pass, so its construction and the freeing of its entries are part of
    // the time.
    game::ExchangeStateRequest message(nullptr);
    benchmark::DoNotOptimize(message.ReadReply(&payload));
  }
  // The message keeps what it read; the model takes it from there.
  game::ExchangeStateRequest message(nullptr);
  if (!message.ReadReply(&payload) || message.entries.size() != 500) state.SkipWithError("the entries were not read");
}
BENCHMARK(BM_ReadExchangeState)->Unit(benchmark::kMicrosecond);

// A data folder of its own with an item table of 500 keys, so that every
// owned entry of the reply finds its row; removed when the program ends.
struct ItemTableFolder {
  std::string dir;
  ItemTableFolder() {
    dir = (std::filesystem::temp_directory_path() / ("net-bench-" + std::to_string(::getpid()))).string();
    engine::FileIO::CreateDirectories(dir);
    // Set before the bundle path is asked for, as in the other set-ups that write a bundle.
    engine::Application::SetDataRoot(dir);
    game::TableGrid rows;
    for (int i = 0; i < 500; ++i) {
      // The keys "item0" to "item499" must match the item_key texts that BM_ReadKeyedLists500
      // writes into its reply.
      rows.push_back({"item" + std::to_string(i), "9", "", "name", "desc", "icon", "0", "0", "", "0", "0", "0", "0",
                      "0", "0", "0", "0", "0", "0"});
    }
    const std::string path = game::AssetBundleManager::GetBuiltInBundlePath(game::ResourceNames::kBundleFileNames[0]);
    engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string());
    engine::FileIO::WriteAllBytes(
        path, game::TablePacker::BuildDataBundle(
                  {game::TablePacker::Pack(std::string(game::ResourceNames::kDataItemTable), rows)}, 1));
  }
  ~ItemTableFolder() {
    // The overload with an error code does not throw on a file error; an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// Reading the owned-item lists (340001) of 500 items; the first read loads
// the item table, outside the timing.
void BM_ReadKeyedLists500(benchmark::State& state) {
  // Static, so the folder is made once, however often the library calls this function, and only if
  // this benchmark runs at all.
  static ItemTableFolder folder;
  std::string text = "[";
  for (int i = 0; i < 500; ++i) {
    text += (i ? "," : "") + std::string(R"({"kind":"2","item_key":"item)") + std::to_string(i) +
            R"(","entry_value":"3","count":"4"})";
  }
  text += "]";
  const JsonData payload = JsonCodec::Deserialize(text);
  game::KeyedListRequest message(nullptr);
  // This read also fills the message, so the timed reads below all go into one that already holds
  // 500 entries.
  message.ReadReply(&payload);
  if (message.keyedEntries.size() != 500) state.SkipWithError("the items were not read");
  for (auto _ : state) benchmark::DoNotOptimize(message.ReadReply(&payload));
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_ReadKeyedLists500)->Unit(benchmark::kMicrosecond);

// Reading a lobby battle report's phase-3 reply with 500 kind results and
// their 500 extras (the two parallel lists every battle report reads).
void BM_ReadBattleKindResults500(benchmark::State& state) {
  // Both lists are built in the same loop, so that result i and extra i carry the same id; the ids
  // run from "0" to "499".
  std::string results;
  std::string extras;
  for (int i = 0; i < 500; ++i) {
    const std::string id = std::to_string(i);
    results += (i ? "," : "") + std::string(R"({"record_kind":"kind1","id":")") + id +
               R"(","value1":"1","value2":"2","value3":"3"})";
    extras += (i ? "," : "") + std::string(R"({"id":")") + id + R"(","params":"5","extra2":"6"})";
  }
  const JsonData payload = JsonCodec::Deserialize(R"({"status":"1","res1":"10","kind_texts":[)" + results +
                                                  R"(],"kind_extras":[)" + extras + "]}");
  for (auto _ : state) {
    game::LobbyBattleReportRequest message(nullptr);
    benchmark::DoNotOptimize(message.ReadReply(&payload));
    // The list may be absent, so it is tested before its size is taken. The check is small beside
    // reading 1,000 objects and can stay in the timed loop.
    if (!message.kindResults || message.kindResults->size() != 500) state.SkipWithError("the results were not read");
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_ReadBattleKindResults500)->Unit(benchmark::kMicrosecond);
// The clan war's sides reply of a war of 30 participants per side, each with
// every key the reader takes.
void BM_ReadClanWarSides30(benchmark::State& state) {
  // The two sides have different keys: an own participant carries two attacks and a marker, an
  // opponent four opponent values. They are therefore written as separate texts.
  std::string own, opponents;
  for (int i = 0; i < 30; ++i) {
    // The index serves as the end of the member id and as the participant number, so participant 7
    // is "own7" on one side and "opp7" on the other.
    const std::string n = std::to_string(i);
    own += (i ? "," : "") + std::string(R"({"member_id":"own)") + n +
           R"(","marker_number":"4","member_name":"Member of the clan","avatar":"picture_12","note":"hello",
              "member_value_a":"11","member_value_b":"12","attacks_used":"1","participant_number":")" + n +
           R"(","attack1_text_a":"opp3","attack1_value_a":"1","attack1_value_b":"2","attack1_text_b":"b",
              "attack1_value_c":"3","attack2_text_a":"opp4","attack2_value_a":"4","attack2_value_b":"5",
              "attack2_text_b":"d","attack2_value_c":"6","defence_text_b":"e","stars_lost":"2",
              "defence_value":"7","defence_text_a":"f","war_value":"8"})";
    opponents += (i ? "," : "") + std::string(R"({"member_id":"opp)") + n +
                 R"(","member_name":"Member of the foes","avatar":"picture_3","member_value_a":"21",
                    "member_value_b":"22","attacks_used":"2","participant_number":")" + n +
                 R"(","defence_text_a":"x","defence_text_b":"y","stars_lost":"3","defence_value":"99",
                    "opponent_value1":"1","opponent_value2":"2","opponent_value3":"3","opponent_value4":"4",
                    "war_value":"9"})";
  }
  // The participant lists sit inside the objects of their sides, next to each side's own values,
  // so the reader goes down two levels to reach them.
  const std::string text =
      R"({"result":"1","selected_option":"6","offered_options":["6","7","8"],"marked_options":["8"],
          "war_rewards":{"premium":"5","res1":"100","res2":"200","res3":"300","reward_flag":"1"},
          "own_side":{"side_value_a":"1","side_value_b":"2","side_stars":"3","tie_break":"4","own_participants":[)" +
      own + R"(]},"opponent_side":{"clan_id":"88","clan_name":"Foes","emblem":"3","opponent_participants":[)" +
      opponents + "]}}";
  const JsonData payload = JsonCodec::Deserialize(text);
  for (auto _ : state) {
    game::ClanWarSidesRequest message(nullptr);
    benchmark::DoNotOptimize(message.ReadReply(&payload));
    // The opponents are the last list in the text, and a missing list counts as a failure just as
    // a short one does.
    if (!message.opponentParticipants || message.opponentParticipants->size() != 30) {
      state.SkipWithError("the participants were not read");
    }
  }
}
BENCHMARK(BM_ReadClanWarSides30)->Unit(benchmark::kMicrosecond);

// The board sync's entries view: six sides of 20 entries, each with three
// commanders and a guest, 30 posts and five timers a side.
void BM_ReadBoardSync(benchmark::State& state) {
  // The text is put together in three parts, entries, posts and timers, each opened by the line
  // that closes the one before it. A change to one part must keep the brackets in balance.
  std::string text = R"({"board_value":"1","time":"300","side_a_score":"10","side_entries":{)";
  for (int side = 0; side < 6; ++side) {
    // The sides are keyed by the letters "a" to "f", made by counting up from 'a'.
    text += (side ? ",\"" : "\"") + std::string(1, static_cast<char>('a' + side)) + "\":[";
    for (int i = 0; i < 20; ++i) {
      // The number runs on across the sides, so all 120 entries differ: entry 3 of side "c" is 2 *
      // 20 + 3 = 43, with user "u43".
      const std::string n = std::to_string(side * 20 + i);
      text += (i ? "," : "") + std::string(R"({"user":"u)") + n + R"(","entry":")" + n +
              R"(","name":"Holder","remaining_seconds":"35.5","remaining_seconds2":"40","elapsed_seconds":"2.5",
                 "active":"1","commanders":[)";
      for (int c = 0; c < 3; ++c) {
        text += (c ? "," : "") +
                std::string(R"({"commander_id":"5","growth1":"1","growth2":"2","growth3":"3","growth4":"4"})");
      }
      // Closes the list of three commanders, then adds the guest and closes the entry.
      text += R"(],"guest":{"user":"42","commander_id":"6","growth1":"7","growth2":"8","growth3":"9",
                 "growth4":"1","name":"Guest","guest_time":"4102444800"}})";
    }
    text += "]";
  }
  text += R"(},"posts1":{)";
  for (int i = 0; i < 30; ++i) {
    // The posts are keyed by their index as text, "0" to "29", and each holds two small objects of
    // its own, which the reader has to walk as well.
    text += (i ? ",\"" : "\"") + std::to_string(i) +
            R"(":{"amount":"8","post_owner":"u1","post_name":"Post","letter":"c","post_value":"4",
                  "pairs_b":{"1":"2","3":"4"},"growth1":{"5":"6"}})";
  }
  text += R"(},"side_timers":{)";
  for (int side = 0; side < 6; ++side) {
    // The timers use the same side letters as the entries, but hold an object keyed "0" to "4"
    // where the entries hold an array.
    text += (side ? ",\"" : "\"") + std::string(1, static_cast<char>('a' + side)) + "\":{";
    for (int i = 0; i < 5; ++i) {
      text += (i ? ",\"" : "\"") + std::to_string(i) + R"(":{"timer_elapsed":"5","remaining_seconds":"6"})";
    }
    text += "}";
  }
  text += "}}";
  const JsonData payload = JsonCodec::Deserialize(text);
  for (auto _ : state) {
    game::BoardSyncRequest message(nullptr);
    // The mode belongs to the message, and each pass makes a new one, so it has to be set every
    // time, before the reply is read.
    message.mode = game::BoardSyncMode::Detail;
    benchmark::DoNotOptimize(message.ReadReply(&payload));
    // Index 5 is the last of the six sides. The pointer-like outer value is tested first, as it
    // may be empty.
    if (message.posts.size() != 30 || !message.sideEntries || !(*message.sideEntries)[5]) {
      state.SkipWithError("the board was not read");
    }
  }
}
BENCHMARK(BM_ReadBoardSync)->Unit(benchmark::kMicrosecond);
// Reading the largest battle reply: a 210004 phase reply whose battle entry
// holds 30 unit types, 30 value pairs, 30 commanders and 30 squads, with 30
// kind results and 30 commander values.
void BM_ReadPlayerBattlePhase(benchmark::State& state) {
  // Six lists are grown in one loop and share the ids "1" to "30"; `units` and `ids` are each used
  // twice in the reply.
  std::string units, values, ids, results, extras, commanders;
  for (int i = 0; i < 30; ++i) {
    const std::string id = std::to_string(i + 1);
    const char* sep = i > 0 ? "," : "";
    // The brackets matter: `sep` is a plain character pointer, and so is the literal after it, and
    // two of those cannot be added. The bracketed part is a std::string, to which `sep` can be
    // joined.
    units += sep + ("\"" + id + "\":\"3\"");
    values += sep + (R"({"id":")" + id + R"(","value_a":"4","value_b":"5"})");
    ids += sep + ("\"" + id + "\"");
    results += sep + (R"({"record_kind":"kind1","id":")" + id + R"(","value1":"1","value2":"2","value3":"3"})");
    extras += sep + (R"({"id":")" + id + R"(","params":"6","extra2":"7"})");
    commanders += sep + (R"({"id":")" + id + R"(","value":"8"})");
  }
  // The battle entry is nested, with objects for the two counts and arrays for the other lists,
  // while the kind results, the extras and the commander values stay beside it at the top level.
  const std::string text = R"({"status":"3","res1":"100","res2":"200","res3":"300","premium":"40","capped_points":"9",
      "kind_texts":[)" + results + R"(],"kind_extras":[)" + extras + R"(],"battle_entry":{"battle_id":"5000000000",
      "user_id":"u1","name":"Opponent","level":"30","won":"yes","stars":"3","units_used":{)" + units +
      R"(},"counts_by_id":{)" + units + R"(},"value_list":[)" + values + R"(],"commander_ids":[)" + ids +
      R"(],"squad_ids":[)" + ids + R"(]},"commander_values":[)" + commanders + R"(],"result_bonus":"5"})";
  const JsonData payload = JsonCodec::Deserialize(text);
  for (auto _ : state) {
    game::PlayerBattlePhaseRequest message(nullptr);
    benchmark::DoNotOptimize(message.ReadReply(&payload));
    // The unit types stand for the whole entry here: if the entry is missing or its map does not
    // hold all 30 ids, the run is marked as failed.
    if (!message.battleEntry || message.battleEntry->unitsUsed.size() != 30) state.SkipWithError("the entry was not read");
  }
}
BENCHMARK(BM_ReadPlayerBattlePhase)->Unit(benchmark::kMicrosecond);

}  // namespace

// Runs the registered benchmarks one after another in one process. A filter on the command line
// can pick a single one, since each prepares its own input.
BENCHMARK_MAIN();
