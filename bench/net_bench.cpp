// The transport's hot paths without a network: building, serialising and
// signing a batch of 200 command messages, matching the reply list of such a
// batch back to its messages, and an idle NetworkManager frame, whose heap
// allocations are counted (the "allocs/frame" counter must read 0); and the
// reading of the exchange family's largest reply.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "game/json/JsonCodec.h"
#include "game/net/BatchSender.h"
#include "game/net/ExchangeModel.h"
#include "game/net/messages/ExchangeRequests.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/ClanPendingListRequest.h"
#include "game/net/messages/ClanSearchRequest.h"
#include "game/net/messages/PlayerBattleRequests.h"
#include "game/platform/AccountSession.h"

namespace {

using game::BatchSender;
using game::JsonCodec;
using game::JsonData;
using game::JsonObject;
using game::NetworkManager;
using game::ServerRequest;

constexpr int kBatchSize = 200;

// A message with a typical parameter set: a few integers as decimal texts and a text.
class BenchCommand : public ServerRequest {
 public:
  BenchCommand(int32_t number, game::ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = number;
  }
  std::optional<JsonData> GetParams() override {
    JsonObject params;
    params.reserve(4);
    params.insert_or_assign("building", JsonData(std::to_string(command % 1000)));
    params.insert_or_assign("x", JsonData(std::to_string(sequence % 40)));
    params.insert_or_assign("y", JsonData(std::to_string(sequence % 37)));
    params.insert_or_assign("name", JsonData("Keep of the North"));
    return JsonData(std::move(params));
  }
  bool ReadReply(const JsonData* payload) override {
    const JsonObject* p = payload ? payload->If<JsonObject>() : nullptr;
    return p != nullptr && p->find("level") != nullptr;
  }
};

NetworkManager& Manager() {
  NetworkManager& m = NetworkManager::Instance();
  game::AccountSession::Instance().SetUserId("1234567890");
  game::AccountSession::Instance().SetSessionToken("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
  return m;
}

BatchSender::CommandList MakeCommands(const game::ServerRequestCallbackPtr& callback) {
  BatchSender::CommandList commands;
  for (int i = 0; i < kBatchSize; ++i) {
    auto message = std::make_shared<BenchCommand>(140000 + i % 60, callback);
    message->sequence = 1000 + i;
    commands.push_back(std::move(message));
  }
  return commands;
}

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
  BatchSender::CommandList commands = MakeCommands(nullptr);
  size_t bytes = 0;
  for (auto _ : state) {
    sender.Collect(commands, INT32_MAX);  // collects, writes the body, signs it
    bytes = sender.bodyText().size();
    benchmark::DoNotOptimize(sender.form());
  }
  state.counters["body_bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * kBatchSize);
}
BENCHMARK(BM_BuildSerializeSignBatch)->Unit(benchmark::kMicrosecond);

void BM_MatchReply(benchmark::State& state) {
  NetworkManager& manager = Manager();
  const std::string replyText = MakeReplyText();
  int completions = 0;
  auto callback = std::make_shared<game::ServerRequestCallback>([&](ServerRequest&) { ++completions; });
  for (auto _ : state) {
    state.PauseTiming();
    BatchSender sender(manager);
    BatchSender::CommandList commands = MakeCommands(callback);
    sender.Collect(commands, INT32_MAX);
    state.ResumeTiming();
    // What ReadReply does with the text of a finished transfer.
    const JsonData reply = JsonCodec::Deserialize(replyText);
    game::ReplyOutcome outcome;
    bool all = true;
    for (const JsonData& element : reply.Get<game::JsonList>()) {
      all = sender.MatchReply(element, commands, outcome) && all;
    }
    benchmark::DoNotOptimize(all);
  }
  if (completions != kBatchSize * static_cast<int>(state.iterations())) state.SkipWithError("a reply was not matched");
  state.SetItemsProcessed(state.iterations() * kBatchSize);
}
BENCHMARK(BM_MatchReply)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame(benchmark::State& state) {
  NetworkManager& manager = Manager();
  // Logged in, nothing queued, the keepalive not due (the clock stands still here).
  manager.MarkLoggedIn();
  manager.NetworkUpdate();
  const uint64_t before = static_cast<uint64_t>(bench::Allocations());
  for (auto _ : state) manager.NetworkUpdate();
  const uint64_t allocations = static_cast<uint64_t>(bench::Allocations()) - before;
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  if (allocations != 0) std::fprintf(stderr, "idle frames allocated %llu times\n", (unsigned long long)allocations);
}
BENCHMARK(BM_IdleFrame);

// The reading of the largest clan replies: 500 clans of a search, 500
// pending entries; the payload is decoded once, outside the timing.
template <class Message>
void ReadClanList(benchmark::State& state, const char* row) {
  std::string text = "[";
  for (int i = 0; i < 500; ++i) text += (i ? "," : "") + std::string(row);
  text += "]";
  const JsonData payload = JsonCodec::Deserialize(text);
  Message message(nullptr);
  for (auto _ : state) {
    const bool read = message.ReadReply(&payload);
    benchmark::DoNotOptimize(read);
  }
  state.SetItemsProcessed(state.iterations() * 500);
}

void BM_ReadClanSearch500(benchmark::State& state) {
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
    game::ExchangeStateRequest message(nullptr);
    benchmark::DoNotOptimize(message.ReadReply(&payload));
  }
  if (game::ExchangeModel::Instance().Entries.size() != 500) state.SkipWithError("the entries were not read");
}
BENCHMARK(BM_ReadExchangeState)->Unit(benchmark::kMicrosecond);

// Reading the largest battle reply: a 210004 phase reply whose battle entry
// holds 30 unit types, 30 value pairs, 30 commanders and 30 squads, with 30
// kind results and 30 commander values.
void BM_ReadPlayerBattlePhase(benchmark::State& state) {
  std::string units, values, ids, results, extras, commanders;
  for (int i = 0; i < 30; ++i) {
    const std::string id = std::to_string(i + 1);
    const char* sep = i > 0 ? "," : "";
    units += sep + ("\"" + id + "\":\"3\"");
    values += sep + (R"({"id":")" + id + R"(","value_a":"4","value_b":"5"})");
    ids += sep + ("\"" + id + "\"");
    results += sep + (R"({"record_kind":"kind1","id":")" + id + R"(","value1":"1","value2":"2","value3":"3"})");
    extras += sep + (R"({"id":")" + id + R"(","params":"6","extra2":"7"})");
    commanders += sep + (R"({"id":")" + id + R"(","value":"8"})");
  }
  const std::string text = R"({"status":"3","res1":"100","res2":"200","res3":"300","premium":"40","capped_points":"9",
      "kind_texts":[)" + results + R"(],"kind_extras":[)" + extras + R"(],"battle_entry":{"battle_id":"5000000000",
      "user_id":"u1","name":"Opponent","level":"30","won":"yes","stars":"3","units_used":{)" + units +
      R"(},"counts_by_id":{)" + units + R"(},"value_list":[)" + values + R"(],"commander_ids":[)" + ids +
      R"(],"squad_ids":[)" + ids + R"(]},"commander_values":[)" + commanders + R"(],"result_bonus":"5"})";
  const JsonData payload = JsonCodec::Deserialize(text);
  for (auto _ : state) {
    game::PlayerBattlePhaseRequest message(nullptr);
    benchmark::DoNotOptimize(message.ReadReply(&payload));
    if (!message.battleEntry || message.battleEntry->unitsUsed.size() != 30) state.SkipWithError("the entry was not read");
  }
}
BENCHMARK(BM_ReadPlayerBattlePhase)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
