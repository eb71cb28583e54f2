// The transport's bad days, staged on the local server for one command the
// client sends of itself (the friends' battle values, 210014): a reply that
// lost the command's element, a connection cut after the server acted, a
// refusal whose code asks for the player data again, and a refusal that
// ends in the network error box, its one error report and the restart its
// tap begins. Each is checked on both sides: what the server received (the
// command posted again only under its own number, a refused one never
// again) and what the client showed and holds (its queue empty, the box).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/JobSummary.h"
#include "app/LocalServerSetupKeys.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "game/base/PlayerDataLoader.h"
#include "game/net/NetworkManager.h"
#include "game/net/TransportEvents.h"
#include "game/net/messages/player/PlayerDataRequest.h"
#include "game/net/messages/service/ErrorReportRequest.h"

namespace app {
namespace {

using Keys = game::LocalServerSetupKeys;

constexpr const char* kStep = "network paths";
constexpr int32_t kCommand = 210014;
constexpr double kReplySeconds = 30.0;
// A code of the server's own that the client shows in a notice and ends
// the session on; and one that asks for the player data again.
constexpr int64_t kRefusalCode = 1009012;
constexpr int64_t kRefreshCode = 10001004;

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
  bool oneButton = false;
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
    if (event.kind == game::TransportEvent::Kind::Box) {
      ++raised.boxes;
      raised.oneButton = event.style == game::TransportEvent::BoxStyle::OneButton;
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
  const auto samePosts = [](const std::vector<int64_t>& posted, size_t count) {
    if (posted.size() != count) return false;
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
    if (posted.size() != 1 || asked != 1 || raised.boxes != 1 || !raised.oneButton || !settled()) {
      failed = "the refresh code's command took " + postsText(posted) + ", the player data asked " +
               std::to_string(asked) + " times, " + std::to_string(raised.boxes) + " boxes shown";
    } else {
      DismissStandingBox("the refresh notice");
      done.push_back("a refresh code (" + std::to_string(kRefreshCode) +
                     ") showed its notice and asked the player data once (130001), its command posted once");
    }
  }
  // A refusal of the server's own: the notice that ends the session, one
  // error report, and the restart the notice's tap begins.
  const size_t reportsBefore = ServerCount(game::ErrorReportRequest::kCommand);
  if (send(Keys::kFaultRefuse, kRefusalCode, 1, posted)) {
    WaitFor([&] { return ServerCount(game::ErrorReportRequest::kCommand) > reportsBefore; }, kReplySeconds);
    const size_t reports = ServerCount(game::ErrorReportRequest::kCommand) - reportsBefore;
    if (posted.size() != 1 || !Stopped() || reports != 1 || raised.boxes != 1 || queued()) {
      failed = "the refused command took " + postsText(posted) + ", " + std::to_string(reports) +
               " error reports, " + std::to_string(raised.boxes) + " boxes shown" +
               (Stopped() ? "" : ", the queue not stopped");
    } else if (!AnswerStoppingBox("the refusal") || !WaitForRestartedHome()) {
      failed = "the refusal's box did not bring the game home again" + restartStall_;
    } else {
      AwaitReplies();
      done.push_back("the server's refusal (" + std::to_string(kRefusalCode) +
                     ") ended in its notice, one error report (260001) and the restart its tap began, the refused "
                     "command posted once");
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
