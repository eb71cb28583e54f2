#pragma once
// Test support only: a game server on 127.0.0.1 that speaks the client's
// command protocol and signed parameter requests (key texts from
// game/net/ProtocolKeys.h). It checks every batch's and every signed
// request's MD5 signature and the batch's sequence numbers, answers each
// command with the scripted reply of its command number (or the default:
// code 0 with an empty object), records what it received, and injects faults
// on request.
//
//   FakeGameServer server;
//   server.SetReply(130001, [](const FakeGameServer::Command& c) {
//     return FakeGameServer::Element(0, JsonObject{{"level", "7"}});
//   });
//   ServerConfig::SetEndpointAddresses(Endpoint::Game, server.GameHostUrl(), server.GameUrl());
//
// The same server is reachable by host name (localhost) and by numeric
// address (127.0.0.1), so a test can fault one and let the other work.
// Handlers run on the server's threads; everything here is locked, and the
// scripted functions must not touch game state.

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "game/json/JsonData.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace game {

class FakeGameServer {
 public:
  static constexpr std::string_view kGamePath = "/game";

  enum class Fault {
    None,
    Delay,            // no answer until the next request arrives (the client's time-out runs out)
    Http500,          // status 500
    CloseConnection,  // headers promise a body, then the connection closes
    TruncateBody,     // the reply (compressed or not) cut in half
    BadSignature,     // treated as if the signature were wrong: status 403
    DropElement,      // the last command's reply element left out (on a command: that command's)
    UnknownSequence,  // one more element, for a sequence number the batch did not carry
    EmptyBody,        // status 200 with no body
    Redirect,         // status 302 to the same address, with the reply it would have sent as its body
  };
  enum class Target { Any, Batch, Signed };

  struct Command {
    int32_t sequence = 0;
    int32_t command = 0;
    JsonData params;
    std::string userId;   // of the batch that carried it
    std::string session;  // of the batch that carried it
  };
  struct Batch {
    std::string host;  // the Host header: "localhost:<port>" or "127.0.0.1:<port>"
    std::string payload;  // the payload field as posted
    std::string userId;
    std::string session;
    int64_t count = 0;
    std::vector<Command> commands;
    bool signatureOk = false;
    bool sequencesOk = false;  // count matches, numbers positive and distinct
    bool decoded = false;      // the body was read (after unsalting and inflating when compressed)
    Fault fault = Fault::None;
  };
  struct Signed {
    std::string method;
    std::string path;
    std::string host;
    std::vector<std::pair<std::string, std::string>> params;  // in the order posted, without the signature
    bool hasSignature = false;
    bool signatureOk = false;
    bool sortedKeys = false;  // the parameters arrived in the signing key order (SigningKeyOrder)
    Fault fault = Fault::None;
  };

  // The reply element of one command, without its sequence number (the
  // server puts that first; a member named like it replaces it).
  using CommandHandler = std::function<JsonData(const Command&)>;
  using SignedHandler = std::function<std::string(const Signed&)>;

  // On `port` of 127.0.0.1, or a free one for 0; throws std::runtime_error
  // when the port cannot be bound.
  explicit FakeGameServer(int port = 0);
  // A test-only path beside the protocol (never a game command or a signed
  // request): posts to paths under `prefix` are answered by the handler with
  // the request's path and body; its text is the reply body.
  using TestPathHandler = std::function<std::string(const std::string& path, const std::string& body)>;
  void ServeTestPath(std::string prefix, TestPathHandler handler);
  ~FakeGameServer();
  FakeGameServer(const FakeGameServer&) = delete;
  FakeGameServer& operator=(const FakeGameServer&) = delete;

  int port() const;
  std::string Url(std::string_view path) const;      // http://127.0.0.1:<port><path>
  std::string HostUrl(std::string_view path) const;  // http://localhost:<port><path>
  std::string GameUrl() const { return Url(kGamePath); }
  std::string GameHostUrl() const { return HostUrl(kGamePath); }

  // {"code": code, "data": payload}
  static JsonData Element(int64_t code, JsonData payload = JsonData(JsonObject()));

  void SetReply(int32_t command, CommandHandler handler);
  void SetDefaultReply(CommandHandler handler);
  // Every batch reply from now on leaves out the elements of this command,
  // as a server that never answers it would.
  void LeaveUnanswered(int32_t command);
  // The next `times` posts of this command are refused with the server
  // code (its element carries the code and no data; its handler does not
  // run), as a server refuses a request it will not act on.
  void RefuseCommand(int32_t command, int64_t code, int times = 1);
  // On: a command sent again with a sequence number of its session already
  // answered gets the element it got then, without its handler running
  // again, as a server answers a batch posted again after its reply was
  // lost on the way (the last few thousand answers are kept).
  void SetReplayAnswered(bool on);

  // The wave-defence mode's side of a demo player: its lobby values, a run's
  // start, stages and result, the drops and abilities of a stage, the entry
  // bought, the ranking and its reward, each answered in the layout of the
  // client's message of that command. A won stage pays its reward into the
  // wallet. Locked on its own; the wallet is the owner's, reached through
  // the change function handed in (without one the mode keeps its own).
  class StageMode {
   public:
    // Resources 1 to 3, then premium.
    using Wallet = std::array<int64_t, 4>;
    // Adds the signed amounts to the wallet and returns the wallet after.
    using WalletChange = std::function<Wallet(const Wallet& delta)>;
    // The signed amounts added, each amount kept within 0 and the largest
    // 32-bit number (the client reads them as such).
    static Wallet& AddTo(Wallet& wallet, const Wallet& delta);
    struct RankingRow {
      std::string userId;
      std::string nickname;
      int32_t level = 0;
      int32_t bestStage = 0;
      int32_t defeated = 0;
      int32_t clanId = 0;
      std::string clanName;
      int32_t rankPoints = 0;
    };
    // What a won stage gives: resources 1 and 2, counter and capped points.
    struct Reward {
      int32_t resource1 = 0;
      int32_t resource2 = 0;
      int32_t counterPoints = 0;
      int32_t cappedPoints = 0;
    };
    struct State {
      int32_t entries = 0;
      int32_t bestStage = 0;
      int32_t checkpointStage = 0;
      int32_t featureValue = 0;
      int64_t regenStart = 0;  // Unix seconds
      int32_t entryPrice = 0;  // premium, for an entry when none is left
      int32_t counterPoints = 0;
      int32_t cappedPoints = 0;
      std::vector<int32_t> ownedAbilities;
      std::vector<int32_t> selectedAbilities;  // by slot; 0 an empty slot
      int32_t loadoutEndTime = 0;              // Unix seconds
      std::vector<RankingRow> ranking;
      int32_t rankPosition = 0;
      int32_t rankReward = 0;  // premium, until claimed
      int64_t rankEndTime = 0;
      std::map<int32_t, Reward> rewards;  // by stage
      int32_t attemptId = 0;              // the last handed out
      // Premium, by stage: a run asking for a stage it already started
      // buys that stage back (the restart).
      std::map<int32_t, int32_t> restartPrices;
      int32_t startedStage = 0;     // the stage the run last started; 0 before any
      std::set<int32_t> paidStages;  // the run's won stages, each paid once
      Wallet wallet{};                    // without a change function
    };
    // The commands it answers.
    static constexpr std::array<int32_t, 14> kCommands = {280001, 280002, 280003, 280004, 280005, 280011, 280012,
                                                          280013, 280016, 280017, 280018, 280019, 280020, 280021};
    static constexpr size_t kSlots = 3;
    // The code of a request whose parameters are not of its command's shape.
    static constexpr int64_t kRefused = 1700203;

    explicit StageMode(State state, WalletChange change = nullptr);
    // The reply element of the command; kRefused for parameters that do not
    // read, code 0 with an empty object for a command it does not answer.
    JsonData Reply(int32_t command, const JsonData& params);
    State state() const;

   private:
    Wallet ChangeWallet(const Wallet& delta);
    std::optional<JsonData> Answer(int32_t command, const JsonObject& params);
    mutable std::mutex mutex_;
    State state_;
    WalletChange change_;
  };
  // The mode's commands answered by `mode` from now on.
  void ServeStageMode(std::shared_ptr<StageMode> mode);

  // The feature lobby's side of a demo player (command family 41): its
  // stages, the troop and commander candidates and the two line-ups that
  // adding, removing, refreshing and confirming change, and the stage a
  // battle's final report won, kept for the run and answered in the layout
  // of the client's message of each command.
  // Refreshes and the paid entry are paid in premium through the change
  // function handed in. Locked on its own.
  class Lobby {
   public:
    // A candidate or line-up member: a troop (id, level, count) or a
    // commander (id, level); the key names it towards the client.
    struct Member {
      int32_t id = 0;
      int32_t level = 0;
      int32_t count = 0;
      int32_t key = 0;
      int32_t unavailable = 0;
    };
    struct Stage {
      int32_t row = 0;    // lobby battle row id
      int32_t state = 0;  // 0 open, 1 reward ready, -1 reward claimed
    };
    struct State {
      std::vector<Stage> stages;
      std::vector<Member> troopCandidates;
      std::vector<Member> commanderCandidates;
      std::vector<Member> troopLineup;
      std::vector<Member> commanderLineup;
      int32_t troopsRequired = 0;
      int32_t commandersRequired = 0;
      int32_t refreshPrice = 0;  // premium, either kind
      int32_t refreshesAllowed = 0;
      int32_t troopRefreshes = 0;
      int32_t commanderRefreshes = 0;
      bool confirmed = false;
      int32_t waitSeconds = 0;  // the line-ups' waiting time
      int32_t entryStage = 0;   // the stage that offers a paid entry
      int32_t entryPrice = 0;
      int32_t entriesAllowed = 0;
      int32_t entriesUsed = 0;
      int32_t nextKey = 1000;  // the key a refreshed candidate gets next
    };
    static constexpr std::array<int32_t, 11> kCommands = {410001, 410002, 410003, 410004, 410005, 410006,
                                                          410007, 410008, 410011, 410012, 410013};

    explicit Lobby(State state, StageMode::WalletChange change = nullptr);
    // The reply element of the command; StageMode::kRefused for parameters
    // that do not read.
    JsonData Reply(int32_t command, const JsonData& params);
    State state() const;
    // The whole state replaced (a set-up puts back what it staged).
    void SetState(State state);
    // A demo lobby from its JSON form (the State's fields in snake case,
    // members as [id, level, count, key], stages as [row, state]); empty
    // with `error` naming the first fault.
    static std::optional<State> Read(const JsonData& data, std::string& error);

   private:
    std::optional<JsonData> Answer(int32_t command, const JsonObject& params);
    mutable std::mutex mutex_;
    State state_;
    StageMode::WalletChange change_;
  };
  // The lobby's commands answered by `lobby` from now on.
  void ServeLobby(std::shared_ptr<Lobby> lobby);
  // Command 140007 (building work shortened or finished for premium) from
  // now on: the premium sent is taken off the wallet through `change`, and
  // the reply is the wallet after. A building id below 1, a premium below 0
  // or above what the wallet holds, or skipped seconds below 0 are refused
  // (StageMode::kRefused) and change nothing.
  void ServeTimeSkip(StageMode::WalletChange change);
  // That answer's reply element to the command's parameters.
  static JsonData TimeSkipReply(const JsonData& params, const StageMode::WalletChange& change);
  // The battle screen's commands from now on: 180017 frees a commander's
  // rest for the premium price it carries (taken off the wallet through
  // `change`; a price below 0 or above the wallet is refused,
  // StageMode::kRefused), 430013 starts a board battle (status 1, no
  // growth), 430014 ends one and 450007 notes a given opponent's exit
  // (both read nothing back).
  static constexpr std::array<int32_t, 4> kBattleScreenCommands = {180017, 430013, 430014, 450007};
  void ServeBattleScreen(StageMode::WalletChange change);
  static JsonData BattleScreenReply(int32_t command, const JsonData& params, const StageMode::WalletChange& change);
  // Command 120015 (the player's rename, paid in premium) from now on: a
  // new nickname that is empty or longer than 16 UTF-16 units is refused
  // (status -1); a wallet without `price` premium changes nothing (status
  // 0); otherwise the price is taken off through `change` and the reply
  // (status 1) carries the wallet after.
  void ServeRename(int32_t price, StageMode::WalletChange change);
  static JsonData RenameReply(const JsonData& params, int32_t price, const StageMode::WalletChange& change);
  // Command 120017 (the avatar chosen) from now on: an id of `avatarIds`
  // is kept (number 1), any other refused (number 0); `chosen` gets each
  // id kept.
  void ServeAvatarChoice(std::vector<int32_t> avatarIds, std::function<void(int32_t)> chosen = nullptr);
  static JsonData AvatarReply(const JsonData& params, const std::vector<int32_t>& avatarIds,
                              const std::function<void(int32_t)>& chosen);
  // Commands 140006 (kind 1: a new building) and 140028 (a catalogue object)
  // placed: `costOf` prices the type (none: an unknown type), the cost is
  // taken off the wallet through `change` and the placement goes to `book`;
  // the reply is the wallet after. A building id below 1, a negative cell or
  // a cost above the wallet is refused (StageMode::kRefused) and changes
  // nothing.
  struct Placement {
    int32_t buildingId = 0;
    int32_t typeId = 0;
    int32_t gridX = 0;
    int32_t gridY = 0;
  };
  using PlacementCost = std::function<std::optional<StageMode::Wallet>(int32_t typeId)>;
  using PlacementBook = std::function<void(const Placement&)>;
  static JsonData PlacementReply(const JsonData& params, const PlacementCost& costOf, const StageMode::WalletChange& change,
                                 const PlacementBook& book);
  // The wallet as the replies that change it carry it.
  static JsonData WalletReply(const StageMode::Wallet& wallet);
  // A whole number under `key`, as a JSON number or a decimal text (the
  // client's messages send either); false when it is neither or out of range.
  static bool ReadInt(const JsonObject& params, std::string_view key, int32_t& out);

  // The base action bar's paid commands from now on, each settled through
  // `change` and answered with the wallet after: boosts (140035, 150006)
  // and a timed task finished now (140018) take the premium sent, a work
  // slot (120005) the price `workSlotPrice` gives for the count sent; a
  // premium below 0 or above the wallet, or a count without a price (0 or
  // less), is refused and changes nothing. A free finish (360012) and a
  // repair (210018) change nothing; the two percents (140045, 230004) are
  // `percent`.
  void ServeActionBar(StageMode::WalletChange change, std::function<int64_t(int32_t)> workSlotPrice,
                      int32_t percent);

  // The HUD's periodic requests (inbox counters 420006, buff state 350000
  // with the announcement 120016 its reply asks for, timed gift status
  // 240001) as an empty account has them; none for another command. A
  // command without a scripted reply and without a default gets this one.
  static std::optional<JsonData> HudReply(int32_t command);
  // The HUD refresh's and handlers' other commands (statistics 120011,
  // garrisons 140037, timed buffs 350001, ...) as an empty account has them;
  // HudReply falls back to it.
  static std::optional<JsonData> HudHandlerReply(int32_t command);
  // A reward claim's reply element (290002, 290003): the premium the
  // wallet holds after it and the capped points.
  static JsonData ClaimReply(int32_t premium, int32_t cappedPoints);
  // The heads-up display's refresh asks for a dozen states, and a battle
  // screen's opening for the daily run's; the replies that an empty object
  // does not satisfy (no presets, no slot entries, no inbox counts, no daily
  // run), set by the constructor and replaced by any scripted reply.
  void ServeHudRefresh();
  // The catalogue store's purchases that carry no wallet (250011, 360011)
  // as the demo account has them: accepted; none for another command.
  static std::optional<JsonData> StoreReply(int32_t command);
  // The battle hub's two runs as a server keeps them for a run, in server
  // Unix seconds from `now`: the daily run's status (210021) is running
  // (1) until it is finished (210022: resource 2 `dailyReward` added through
  // `change`, the wallet after in the reply), then finished (2) with the
  // seconds left of `dailyWaitSeconds`, and running again once they are
  // over; a finish while it waits is refused. The event run (280014) is
  // finished (2) with its seconds left and points until its end,
  // `eventSeconds` after the runs began, and none (0) after.
  struct HubRuns {
    int32_t dailyReward = 0;
    int32_t dailyWaitSeconds = 0;
    int32_t dailyCount = 0;
    int32_t dailyLimit = 3;
    int32_t eventSeconds = 0;
    int32_t eventPoints = 0;
  };
  class BattleHubRuns {
   public:
    static constexpr std::array<int32_t, 3> kCommands = {210021, 210022, 280014};
    BattleHubRuns(const HubRuns& runs, StageMode::WalletChange change, std::function<int64_t()> now);
    // The reply element of one of kCommands; none for another command.
    std::optional<JsonData> Reply(int32_t command);

   private:
    HubRuns runs_;
    StageMode::WalletChange change_;
    std::function<int64_t()> now_;
    std::mutex mutex_;
    int64_t waitEnd_ = 0;
    int32_t used_ = 0;
    int64_t eventEnd_ = 0;
  };
  // kCommands answered by `runs` from now on.
  void ServeBattleHub(std::shared_ptr<BattleHubRuns> runs);
  // The battle-mode launcher's board and confirmation requests (430001,
  // 430011, 430012, 431001) and the guide link's grant (130009) as an empty
  // account has them; none for another command.
  static std::optional<JsonData> LauncherReply(int32_t command);
  // The clan window's own clan (220011: none), its lists (220006, 220021,
  // 220022: empty), squad (220017: empty, of the asking user id) and squad
  // state (220018: no request made); none
  // for another command.
  static std::optional<JsonData> ClanReply(const Command& command);
  // Serves signed requests (GET and POST) on a path, signed with the suffix.
  // The handler's text is the reply body; without one the reply is "{}".
  void ServeSigned(std::string path, std::string signingSuffix, SignedHandler handler = nullptr,
                   bool compressReply = false);

  // A JSON web service beside the command protocol (the account service):
  // a request whose path starts with the prefix goes to its handler, which
  // answers with a status and a body. Not counted among the signed requests.
  struct WebCall {
    std::string method;
    std::string path;
    std::string authorization;  // the Authorization header, empty without one
    std::string body;
  };
  struct WebReply {
    int status = 200;
    std::string body;
  };
  using WebHandler = std::function<WebReply(const WebCall&)>;
  void ServeWeb(std::string prefix, WebHandler handler);

  void SetBatchSigningSuffix(std::string suffix);
  // Batch bodies arrive Base64-encoded, salted and zlib-compressed.
  void SetRequestCompression(bool on);
  // Batch replies go out zlib-compressed.
  void SetReplyCompression(bool on);

  // The next batch is answered with this body in place of its reply list:
  // `head`, then `repeat` over and over up to `totalBytes` in all (0: the
  // head alone), streamed in chunks without a length and sent as given (a
  // test compresses it itself). Nothing of it is held whole.
  void SetNextBatchReply(std::string head, std::string repeat = {}, uint64_t totalBytes = 0);
  // The next `times` requests of the target (and host prefix, when given) get the fault.
  void InjectFault(Fault fault, int times = 1, Target target = Target::Any, std::string hostPrefix = {});
  // The next `times` batches carrying that command number get the fault.
  void InjectFaultOnCommand(Fault fault, int32_t command, int times = 1);
  // The n-th batch received (counting from 1, the batches so far included) gets the fault.
  void InjectFaultAtBatch(Fault fault, size_t n);
  // From now on one batch in `oneIn`, drawn from a generator of that seed,
  // gets a fault drawn from `kinds`. Batches holding an error report (260001)
  // are left alone.
  void SetRandomFaults(uint32_t seed, int oneIn, std::vector<Fault> kinds);
  // Lets delayed requests go (they answer 504).
  void ReleaseDelayed();

  std::vector<Batch> batches() const;
  std::vector<Signed> signedRequests() const;
  // "cmd:<number>" for each command in arrival order, "signed:<path>" for each signed request.
  std::vector<std::string> arrivals() const;
  // Every command of that number received, in arrival order.
  std::vector<Command> CommandsOf(int32_t command) const;
  size_t requestCount() const;
  size_t batchCount() const;
  Fault lastBatchFault() const;  // None before the first batch

  // The server's side of the compressed body: Base64 text to the JSON body.
  static bool DecodeCompressedBody(std::string_view base64, std::string& body);
  // Removes the salt of a salted byte string: false when it is not one.
  static bool Unsalt(std::string_view salted, std::string& out);
  static std::string Compress(std::string_view bytes);
  static bool Decompress(std::string_view bytes, std::string& out);
  // The fields of a form body in order, decoded.
  static std::vector<std::pair<std::string, std::string>> ParseForm(std::string_view body);

 private:
  struct FaultPlan {
    Fault fault;
    int remaining;
    Target target;
    std::string hostPrefix;
    int32_t command = 0;  // 0: any request of the target
    size_t atBatch = 0;   // 0: the next one; n: the n-th batch received (counting from 1)
  };
  struct StreamedReply {
    std::string head;
    std::string repeat;
    uint64_t totalBytes = 0;
  };
  struct SignedService {
    std::string suffix;
    SignedHandler handler;
    bool compressReply = false;
  };
  Fault TakeFault(Target target, const std::string& host, bool randomEligible,
                  const std::vector<Command>* commands = nullptr, int32_t* onCommand = nullptr);
  void HandleBatch(const httplib::Request& request, const std::string& body, httplib::Response& response);
  void HandleSigned(const httplib::Request& request, const std::string& body, httplib::Response& response);
  // True when a web service took the request.
  bool HandleWeb(const httplib::Request& request, const std::string& body, httplib::Response& response);
  static void Respond(Fault fault, std::string body, bool compress, httplib::Response& response);
  static void Stream(StreamedReply reply, httplib::Response& response);
  void WaitForRelease(std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  std::condition_variable released_;
  uint64_t releaseSerial_ = 0;
  bool stopping_ = false;
  std::map<int32_t, CommandHandler> replies_;
  std::set<int32_t> unanswered_;
  struct Refusal {
    int64_t code = 0;
    int remaining = 0;
  };
  std::map<int32_t, Refusal> refusals_;
  bool replayAnswered_ = false;
  std::map<std::pair<std::string, int32_t>, std::pair<int32_t, JsonObject>> answered_;
  std::deque<std::pair<std::string, int32_t>> answeredOrder_;
  CommandHandler defaultReply_;
  std::map<std::string, SignedService> services_;
  std::vector<std::pair<std::string, WebHandler>> webServices_;
  std::string batchSuffix_;
  bool requestCompression_ = false;
  bool replyCompression_ = false;
  std::deque<FaultPlan> faults_;
  std::optional<StreamedReply> nextBatchReply_;
  bool randomFaults_ = false;
  std::mt19937 random_;
  int oneIn_ = 10;
  std::vector<Fault> randomKinds_;
  std::vector<Batch> batches_;
  std::vector<Signed> signed_;
  std::vector<std::string> arrivals_;
  size_t requestCount_ = 0;
  // Last: stopped first, so its threads end while the state above is alive.
  std::unique_ptr<httplib::Server> http_;
  std::string testPrefix_;
  TestPathHandler testPath_;
  std::thread thread_;
  int port_ = -1;
};

}  // namespace game
