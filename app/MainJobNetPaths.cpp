// The transport's bad days, staged on the local server for one command the
// client sends of itself (the friends' battle values, 210014): a reply that
// lost the command's element, a connection cut after the server acted, a
// refusal whose code asks for the player data again, and a refusal that
// ends in the network error box, its one error report and the restart its
// tap begins. Each is checked on both sides: what the server received (the
// command posted again only under its own number, a refused one never
// again) and what the client showed and holds (its queue, the box). The
// keepalive's status bits too, the keepalive brought forward: a notice of
// the server's, and a session taken over, whose box starts the game over.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/JobSummary.h"
#include "app/LocalServerSetupKeys.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "game/base/PlayerDataLoader.h"
#include "game/core/ServerConfig.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerCallParams.h"
#include "game/net/TransportEvents.h"
#include "game/net/messages/player/PlayerDataRequest.h"
#include "game/net/messages/service/ErrorReportRequest.h"

namespace app {
namespace {

using Keys = game::LocalServerSetupKeys;

constexpr const char* kStep = "network paths";
constexpr int32_t kCommand = 210014;
constexpr double kReplySeconds = 30.0;
// A code of the server's own that no message handles (the general box,
// which ends the session); and one that asks for the player data again.
constexpr int64_t kRefusalCode = 10001007;
constexpr int64_t kRefreshCode = 10001004;
// Keepalive status bits: a notice of the server's that marks the friends
// lists stale; the session taken over on another device.
constexpr int32_t kNoticeStatus = 16;
constexpr int32_t kTakenOverStatus = 2;

std::string Key(std::string_view key) { return std::string(key); }

// The transport stands at a box it cannot get past without the player.
bool Stopped() {
  const int32_t state = game::NetworkManager::Instance().GetState();
  return state == game::NetworkManager::kStateErrorBox || state == game::NetworkManager::kStateTimeoutBox;
}

// What the transport raised while a path ran.
struct Raised {
  int retries = 0;
  int boxes = 0;
  int notices = 0;
  bool oneButton = false;
  std::string boxText;
};

}  // namespace

bool MainJob::PlayNetPaths() {
  if (!options_.tour) return true;
  if (serverSetup() == nullptr) {
    summary_.Ok(kStep, "left out: no server set-up path");
    return true;
  }
  if (!GoHome(kStep)) return false;
  ServerSetup& server = *serverSetup();
  DismissStandingBox();
  AwaitReplies();
  // Asked anew each time: the restart makes the transport anew.
  const auto net = [] { return &game::NetworkManager::Instance(); };
  Raised raised;
  const int64_t listening = game::TransportEvents::AddListener([&raised](const game::TransportEvent& event) {
    if (event.kind == game::TransportEvent::Kind::RetryShown) ++raised.retries;
    if (event.kind == game::TransportEvent::Kind::Notice) ++raised.notices;
    if (event.kind == game::TransportEvent::Kind::Box) {
      ++raised.boxes;
      raised.oneButton = event.style == game::TransportEvent::BoxStyle::OneButton;
      raised.boxText = event.text;
    }
  });
  struct Unlisten {
    int64_t handle;
    ~Unlisten() { game::TransportEvents::RemoveListener(handle); }
  } unlisten{listening};

  const auto sequences = [&server] {
    std::vector<int64_t> out;
    const game::JsonData reply = server.Call(Keys::kCommandSequences, {{Key(Keys::kCommand), game::JsonData(kCommand)}});
    const game::JsonObject* object = reply.If<game::JsonObject>();
    const game::JsonData* value = object != nullptr ? object->find(Keys::kValue) : nullptr;
    if (const game::JsonList* list = value != nullptr ? value->If<game::JsonList>() : nullptr) {
      for (const game::JsonData& n : *list) {
        if (const int64_t* i = n.If<int64_t>()) out.push_back(*i);
      }
    }
    return out;
  };
  const auto stage = [&server](std::string_view fault, int64_t code) {
    game::JsonObject args{{Key(Keys::kName), game::JsonData(std::string(fault))},
                          {Key(Keys::kCommand), game::JsonData(kCommand)}};
    if (code != 0) args.insert_or_assign(Key(Keys::kValue), game::JsonData(code));
    const game::JsonData reply = server.Call(Keys::kBatchFault, std::move(args));
    const game::JsonObject* object = reply.If<game::JsonObject>();
    return object != nullptr && object->find(Keys::kError) == nullptr;
  };
  // The command left the queue and no retry waits (other commands of the
  // client may come and go meanwhile).
  const auto queued = [&net] {
    const auto& commands = net()->commands();
    return std::any_of(commands.begin(), commands.end(), [](const auto& m) { return m && m->command == kCommand; });
  };
  const auto settled = [&] { return !Stopped() && net()->batchRetries() == 0 && !queued(); };
  // The command sent with `fault` staged: the posts it took (new ones of
  // the server's list) once the queue settled, or why not.
  std::string failed;
  const auto send = [&](std::string_view fault, int64_t code, size_t posts, std::vector<int64_t>& posted) {
    if (!failed.empty()) return false;
    raised = {};
    const size_t before = sequences().size();
    if (!stage(fault, code)) return failed = "the server staged no " + std::string(fault), false;
    game::PlayerDataLoader::Instance().RequestFriendBattleValues();
    WaitFor([&] { return sequences().size() >= before + posts && (settled() || Stopped()); }, kReplySeconds);
    AwaitReplies();
    const std::vector<int64_t> all = sequences();
    posted.assign(all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end());
    return true;
  };
  // At least `count` posts, all under one number (a connection lost on the
  // way may add a repeat, never a new number).
  const auto samePosts = [](const std::vector<int64_t>& posted, size_t count) {
    if (posted.size() < count) return false;
    for (const int64_t s : posted) {
      if (s != posted.front()) return false;
    }
    return true;
  };
  const auto postsText = [](const std::vector<int64_t>& posted) {
    std::string out;
    for (const int64_t s : posted) out += (out.empty() ? "" : ", ") + std::to_string(s);
    return std::to_string(posted.size()) + " post" + (posted.size() == 1 ? "" : "s") + " (seq " + out + ")";
  };
  std::vector<std::string> done;
  std::vector<int64_t> posted;

  // A reply that lost the command's element: the command goes again with
  // the next batch, under its number, and is answered once.
  if (send(Keys::kFaultDropElement, 0, 2, posted)) {
    if (!samePosts(posted, 2) || !settled() || raised.boxes != 0) {
      failed = "the command whose element the reply lost took " + postsText(posted) +
               (settled() ? "" : ", the queue unsettled") + (raised.boxes != 0 ? ", a box shown" : "");
    } else {
      done.push_back("a reply without the command's element had it go again under its number (" + postsText(posted) +
                     ")");
    }
  }
  // A connection cut after the server acted: the transport retries with its
  // marker up, and the server answers the repeat as it answered the first.
  if (send(Keys::kFaultCutConnection, 0, 2, posted)) {
    if (!samePosts(posted, 2) || !settled() || raised.retries == 0 || raised.boxes != 0) {
      failed = "the batch whose connection was cut took " + postsText(posted) + ", " +
               std::to_string(raised.retries) + " retries shown" + (settled() ? "" : ", the queue unsettled") +
               (raised.boxes != 0 ? ", a box shown" : "");
    } else {
      done.push_back("a connection cut after the server acted was retried with the retry marker (" +
                     postsText(posted) + ")");
    }
  }
  // A refusal whose code asks for the player data: a notice, the player
  // data asked once, and the refused command never posted again.
  const size_t dataBefore = ServerCount(game::PlayerDataRequest::kCommand);
  if (send(Keys::kFaultRefuse, kRefreshCode, 1, posted)) {
    WaitFor([&] { return ServerCount(game::PlayerDataRequest::kCommand) > dataBefore && settled(); }, kReplySeconds);
    const size_t asked = ServerCount(game::PlayerDataRequest::kCommand) - dataBefore;
    if (!samePosts(posted, 1) || asked != 1 || raised.boxes != 1 || !raised.oneButton || !settled()) {
      failed = "the refresh code's command took " + postsText(posted) + ", the player data asked " +
               std::to_string(asked) + " times, " + std::to_string(raised.boxes) + " boxes shown";
    } else {
      DismissStandingBox("the refresh notice");
      done.push_back("a refresh code (" + std::to_string(kRefreshCode) +
                     ") showed its notice and asked the player data once (130001), the refreshing command took " +
                     postsText(posted));
    }
  }
  // The keepalive's status bits, the keepalive brought forward: a notice
  // of the server's, with the friends lists marked stale; then a session
  // taken over, whose box's tap starts the game over.
  const auto keepalive = [&](int32_t status) {
    if (!failed.empty()) return false;
    raised = {};
    const game::JsonData reply =
        server.Call(Keys::kKeepaliveStatus, {{Key(Keys::kValue), game::JsonData(static_cast<int64_t>(status))}});
    const game::JsonObject* object = reply.If<game::JsonObject>();
    if (object == nullptr || object->find(Keys::kError) != nullptr) {
      return failed = "the server staged no keepalive status " + std::to_string(status), false;
    }
    const int32_t sent = game::ServerCallParams::Instance().KeepalivesSent;
    net()->SendKeepalive();
    if (game::ServerCallParams::Instance().KeepalivesSent == sent) return failed = "no keepalive was sent", false;
    WaitFor([&] { return raised.notices + raised.boxes > 0; }, kReplySeconds);
    return true;
  };
  if (keepalive(kNoticeStatus)) {
    const bool kept = game::ServerCallParams::Instance().HasStatusFlag(kNoticeStatus);
    if (raised.notices != 1 || raised.boxes != 0 || !kept) {
      failed = "the keepalive's status " + std::to_string(kNoticeStatus) + " raised " +
               std::to_string(raised.notices) + " notices and " + std::to_string(raised.boxes) + " boxes" +
               (kept ? "" : ", its bit not kept");
    } else {
      AwaitReplies();
      done.push_back("a keepalive's status " + std::to_string(kNoticeStatus) +
                     " showed the server's notice and kept its bit");
    }
  }
  if (keepalive(kTakenOverStatus)) {
    if (raised.boxes != 1 || net()->IsEnabled()) {
      failed = "the keepalive's taken-over status raised " + std::to_string(raised.boxes) + " boxes" +
               (net()->IsEnabled() ? ", the queue still running" : "");
    } else if (!AnswerStoppingBox("the session taken over") || !WaitForRestartedHome()) {
      failed = "the taken-over session's box did not bring the game home again" + restartStall_;
    } else {
      AwaitReplies();
      done.push_back("a keepalive saying the session was taken over stopped the queue, and its box's tap started "
                     "the game over to home");
    }
  }
  // The idle player's report, brought forward: answered, the session goes on.
  if (failed.empty()) {
    const auto reports = [&server] {
      const game::JsonData reply =
          server.Call(Keys::kSignedCount, {{Key(Keys::kText), game::JsonData("/" + std::string(game::ServerConfig::kUserReportPath))}});
      const game::JsonObject* object = reply.If<game::JsonObject>();
      const game::JsonData* value = object != nullptr ? object->find(Keys::kValue) : nullptr;
      const int64_t* count = value != nullptr ? value->If<int64_t>() : nullptr;
      return count != nullptr ? *count : int64_t{-1};
    };
    raised = {};
    const int64_t before = reports();
    game::ServerCallParams::Instance().SendUserReport();
    WaitFor([&] { return reports() > before && net()->genericRequests().empty(); }, kReplySeconds);
    AwaitReplies();
    if (reports() != before + 1 || raised.boxes != 0 || !net()->IsEnabled()) {
      failed = "the idle report reached the server " + std::to_string(reports() - before) + " times, " +
               std::to_string(raised.boxes) + " boxes shown";
    } else {
      done.push_back("the idle player's report was answered and the session went on");
    }
  }
  // A refusal of the server's own: the notice that ends the session, one
  // error report, and the restart the notice's tap begins.
  const size_t reportsBefore = ServerCount(game::ErrorReportRequest::kCommand);
  if (send(Keys::kFaultRefuse, kRefusalCode, 1, posted)) {
    WaitFor([&] { return ServerCount(game::ErrorReportRequest::kCommand) > reportsBefore; }, kReplySeconds);
    const size_t reports = ServerCount(game::ErrorReportRequest::kCommand) - reportsBefore;
    // The box names the command and its code.
    const std::string named = "cmd " + std::to_string(kCommand) + " code " + std::to_string(kRefusalCode);
    if (!samePosts(posted, 1) || !Stopped() || reports != 1 || raised.boxes != 1 || queued() ||
        raised.boxText.find(named) == std::string::npos) {
      failed = "the refused command took " + postsText(posted) + ", " + std::to_string(reports) +
               " error reports, " + std::to_string(raised.boxes) + " boxes shown (\"" + raised.boxText + "\")" +
               (Stopped() ? "" : ", the queue not stopped");
    } else if (!AnswerStoppingBox("the refusal") || !WaitForRestartedHome()) {
      failed = "the refusal's box did not bring the game home again" + restartStall_;
    } else {
      AwaitReplies();
      done.push_back("the server's refusal (" + std::to_string(kRefusalCode) +
                     ") ended in the network error box naming it, one error report (260001) and the restart its tap "
                     "began, the refused command took " + postsText(posted));
    }
  }
  if (!failed.empty()) {
    DismissStandingBox();
    return summary_.Fail(kStep, failed);
  }
  std::string line;
  for (const std::string& part : done) line += (line.empty() ? "" : "; ") + part;
  summary_.Ok(kStep, line);
  return true;
}

}  // namespace app
