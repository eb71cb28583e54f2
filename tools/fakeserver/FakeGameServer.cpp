/*
 * Runs an HTTP server on the loopback address in its own thread and plays the game's backend for
 * tests. A POST goes to a web service, a test path, the batch handler or a signed service, in that
 * order; the latter two parse and record the request, pick a fault and send the answer through one
 * common function. Scripts, recordings and the fault queue are shared between the test's thread
 * and the server's threads under one mutex. Batch command handlers run with that mutex held, while
 * web, test-path and signed handlers run without it.
 */
#include "tools/fakeserver/FakeGameServer.h"

#include <zlib.h>

#include <algorithm>
#include <set>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/net/FormDecode.h"
#include "engine/text/NumberText.h"
#include "game/json/JsonCodec.h"
#include "game/net/GenericServerRequest.h"
#include "game/net/keys/EnvelopeKeys.h"
#include <httplib.h>

#include <chrono>
#include <stdexcept>

namespace game {
namespace {

// The first field of that name wins. A missing field gives an empty string, so callers treat it
// like an empty one.
std::string FieldOf(const std::vector<std::pair<std::string, std::string>>& fields, std::string_view name) {
  for (const auto& [key, value] : fields) {
    if (key == name) return value;
  }
  return {};
}

}  // namespace

FakeGameServer::FakeGameServer(int port) : http_(std::make_unique<httplib::Server>()) {
  // Posts are taken with a content reader: the library refuses a form body
  // above 8 KB before any plain handler runs, and a batch is often larger.
  http_->Post(".*", [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
    std::string body;
    read([&](const char* data, size_t length) {
      body.append(data, length);
      return true;
    });
    // Asked first, so a web service whose prefix covers the game path takes batches away from the
    // batch handler.
    if (HandleWeb(req, body, res)) return;
    // Copied under the lock and run after it is released, so the handler may call this server's
    // own methods. Requests served this way are neither counted nor recorded.
    TestPathHandler testPath;
    {
      std::lock_guard lock(mutex_);
      if (testPath_ && !testPrefix_.empty() && req.path.starts_with(testPrefix_)) testPath = testPath_;
    }
    if (testPath) {
      res.set_content(testPath(req.path, body), "text/plain");
    } else if (req.path == kGamePath) {
      HandleBatch(req, body, res);
    } else {
      HandleSigned(req, body, res);
    }
  });
  http_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    if (!HandleWeb(req, {}, res)) HandleSigned(req, {}, res);
  });
  // One request per connection: no server thread lingers on an idle
  // keep-alive connection, so the server stops at once.
  http_->set_keep_alive_max_count(1);
  // A given port is taken as it is or the constructor throws; zero or less lets the system choose
  // a free one.
  if (port > 0) {
    port_ = http_->bind_to_port("127.0.0.1", port) ? port : -1;
  } else {
    port_ = http_->bind_to_any_port("127.0.0.1");
  }
  if (port_ <= 0) {
    throw std::runtime_error("FakeGameServer: no port " + (port > 0 ? std::to_string(port) + " " : std::string()) +
                             "on 127.0.0.1");
  }
  // The port is bound before the thread starts, so the URLs can be used as soon as the constructor
  // returns.
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  ServeHudRefresh();
}

FakeGameServer::~FakeGameServer() {
  {
    std::lock_guard lock(mutex_);
    // Set before stopping, because a delayed request sleeps until it is released; without this the
    // join below would wait for it forever.
    stopping_ = true;
  }
  released_.notify_all();
  // stop() does nothing until the serving loop has begun: wait (bounded) for it.
  for (int i = 0; i < 5000 && !http_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  http_->stop();
  if (thread_.joinable()) thread_.join();
}

int FakeGameServer::port() const { return port_; }

std::string FakeGameServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port()) + std::string(path);
}

// Reaches the same server as Url but under another host name, so the Host header differs. A fault
// plan with a host prefix can use that to hit one of two addresses.
std::string FakeGameServer::HostUrl(std::string_view path) const {
  return "http://localhost:" + std::to_string(port()) + std::string(path);
}

// Builds an element without its sequence number; the batch handler adds that, since it depends on
// the command being answered.
JsonData FakeGameServer::Element(int64_t code, JsonData payload) {
  JsonObject element;
  element.insert_or_assign(std::string(ProtocolKeys::kCode), JsonData(code));
  element.insert_or_assign(std::string(ProtocolKeys::kData), std::move(payload));
  return JsonData(std::move(element));
}

void FakeGameServer::SetReply(int32_t command, CommandHandler handler) {
  std::lock_guard lock(mutex_);
  replies_[command] = std::move(handler);
}

// There is one test path at a time: a second call replaces the first, and an empty prefix switches
// it off.
void FakeGameServer::ServeTestPath(std::string prefix, TestPathHandler handler) {
  std::lock_guard lock(mutex_);
  testPrefix_ = std::move(prefix);
  testPath_ = std::move(handler);
}

void FakeGameServer::SetReplayAnswered(bool on) {
  std::lock_guard lock(mutex_);
  replayAnswered_ = on;
}

void FakeGameServer::RefuseCommand(int32_t command, int64_t code, int times) {
  std::lock_guard lock(mutex_);
  // A new refusal replaces what is left of an earlier one for the command. A count of zero or less
  // changes nothing, so it does not cancel a refusal either.
  if (times > 0) refusals_.insert_or_assign(command, Refusal{code, times});
}

void FakeGameServer::LeaveUnanswered(int32_t command) {
  std::lock_guard lock(mutex_);
  unanswered_.insert(command);
}

void FakeGameServer::SetDefaultReply(CommandHandler handler) {
  std::lock_guard lock(mutex_);
  defaultReply_ = std::move(handler);
}

void FakeGameServer::ServeSigned(std::string path, std::string signingSuffix, SignedHandler handler,
                                 bool compressReply) {
  std::lock_guard lock(mutex_);
  services_[std::move(path)] = SignedService{std::move(signingSuffix), std::move(handler), compressReply};
}

void FakeGameServer::ServeWeb(std::string prefix, WebHandler handler) {
  std::lock_guard lock(mutex_);
  // Prefixes are tried in the order they were added and the first match wins, so a longer prefix
  // has to be added before a shorter one that covers it.
  webServices_.emplace_back(std::move(prefix), std::move(handler));
}

bool FakeGameServer::HandleWeb(const httplib::Request& req, const std::string& body, httplib::Response& res) {
  WebHandler handler;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [prefix, h] : webServices_) {
      if (req.path.rfind(prefix, 0) == 0) {
        handler = h;
        break;
      }
    }
    // Returns before counting, as the request then goes on to a handler that counts it itself.
    if (!handler) return false;
    ++requestCount_;
  }
  const WebReply reply = handler(WebCall{req.method, req.path, req.get_header_value("Authorization"), body});
  res.status = reply.status;
  res.set_content(reply.body, "application/json");
  return true;
}

void FakeGameServer::SetBatchSigningSuffix(std::string suffix) {
  std::lock_guard lock(mutex_);
  batchSuffix_ = std::move(suffix);
}

void FakeGameServer::SetRequestCompression(bool on) {
  std::lock_guard lock(mutex_);
  requestCompression_ = on;
}

void FakeGameServer::SetReplyCompression(bool on) {
  std::lock_guard lock(mutex_);
  replyCompression_ = on;
}

void FakeGameServer::SetNextBatchReply(std::string head, std::string repeat, uint64_t totalBytes) {
  std::lock_guard lock(mutex_);
  nextBatchReply_ = StreamedReply{std::move(head), std::move(repeat), totalBytes};
}

void FakeGameServer::InjectFault(Fault fault, int times, Target target, std::string hostPrefix) {
  std::lock_guard lock(mutex_);
  faults_.push_back(FaultPlan{fault, times, target, std::move(hostPrefix)});
}

void FakeGameServer::InjectFaultOnCommand(Fault fault, int32_t command, int times) {
  std::lock_guard lock(mutex_);
  faults_.push_back(FaultPlan{fault, times, Target::Batch, {}, command});
}

// Batches are numbered from 1 over the server's lifetime. A plan for a batch that has already
// arrived never fires.
void FakeGameServer::InjectFaultAtBatch(Fault fault, size_t n) {
  std::lock_guard lock(mutex_);
  faults_.push_back(FaultPlan{fault, 1, Target::Batch, {}, 0, n});
}

void FakeGameServer::SetRandomFaults(uint32_t seed, int oneIn, std::vector<Fault> kinds) {
  std::lock_guard lock(mutex_);
  // Both conditions guard the divisions in TakeFault: the dice are taken modulo oneIn and modulo
  // the number of kinds, and neither may be zero.
  randomFaults_ = !kinds.empty() && oneIn > 0;
  random_.seed(seed);
  oneIn_ = oneIn;
  randomKinds_ = std::move(kinds);
}

void FakeGameServer::ReleaseDelayed() {
  {
    std::lock_guard lock(mutex_);
    // A counter rather than a flag, so nothing has to be reset: requests delayed before this call
    // see a changed number, and later ones wait for the next change.
    ++releaseSerial_;
  }
  released_.notify_all();
}

std::vector<FakeGameServer::Batch> FakeGameServer::batches() const {
  std::lock_guard lock(mutex_);
  return batches_;
}

std::vector<FakeGameServer::Signed> FakeGameServer::signedRequests() const {
  std::lock_guard lock(mutex_);
  return signed_;
}

std::vector<std::string> FakeGameServer::arrivals() const {
  std::lock_guard lock(mutex_);
  return arrivals_;
}

// Lists the command as often as it arrived, in order of arrival, so a batch the client sent again
// shows up again here.
std::vector<FakeGameServer::Command> FakeGameServer::CommandsOf(int32_t command) const {
  std::lock_guard lock(mutex_);
  std::vector<Command> out;
  for (const Batch& batch : batches_) {
    for (const Command& c : batch.commands) {
      if (c.command == command) out.push_back(c);
    }
  }
  return out;
}

size_t FakeGameServer::requestCount() const {
  std::lock_guard lock(mutex_);
  return requestCount_;
}

size_t FakeGameServer::batchCount() const {
  std::lock_guard lock(mutex_);
  return batches_.size();
}

FakeGameServer::Fault FakeGameServer::lastBatchFault() const {
  std::lock_guard lock(mutex_);
  return batches_.empty() ? Fault::None : batches_.back().fault;
}

// Called with the lock held; the faults are taken in the order requests arrive.
FakeGameServer::Fault FakeGameServer::TakeFault(Target target, const std::string& host, bool randomEligible,
                                                const std::vector<Command>* commands, int32_t* onCommand) {
  auto carries = [commands](int32_t number) {
    if (commands == nullptr) return false;
    return std::any_of(commands->begin(), commands->end(), [number](const Command& c) { return c.command == number; });
  };
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (it->target != Target::Any && it->target != target) continue;
    if (!it->hostPrefix.empty() && host.rfind(it->hostPrefix, 0) != 0) continue;
    if (it->command != 0 && !carries(it->command)) continue;
    // The current batch is not recorded yet, hence the plus one: with two batches recorded, a plan
    // for batch 3 matches now. Recording the batch before this call would shift every such plan by
    // one.
    if (it->atBatch != 0 && (target != Target::Batch || batches_.size() + 1 != it->atBatch)) continue;
    const Fault fault = it->fault;
    // Tells the caller which command the plan was for, zero if it named none, so that a dropped
    // element can be the right one.
    if (onCommand != nullptr) *onCommand = it->command;
    // The erase invalidates the iterator, so the fault was copied before and the loop is left at
    // once.
    if (--it->remaining <= 0) faults_.erase(it);
    return fault;
  }
  // The eligibility test stands before the draw, so exempt requests use up no random number and
  // leave the sequence for a given seed unchanged.
  if (randomFaults_ && randomEligible && static_cast<int>(random_() % static_cast<uint32_t>(oneIn_)) == 0) {
    return randomKinds_[random_() % randomKinds_.size()];
  }
  return Fault::None;
}

// Remembers the number as it is now and sleeps until it differs. The caller has already raised it
// for its own request, so it does not release itself. Waiting gives up the lock, which lets other
// requests arrive and release this one.
void FakeGameServer::WaitForRelease(std::unique_lock<std::mutex>& lock) {
  const uint64_t serial = releaseSerial_;
  released_.wait(lock, [&] { return releaseSerial_ != serial || stopping_; });
}

void FakeGameServer::HandleBatch(const httplib::Request& req, const std::string& requestBody, httplib::Response& res) {
  std::unique_lock lock(mutex_);
  ++requestCount_;
  // A new request lets the delayed ones go: their clients have given up.
  ++releaseSerial_;
  released_.notify_all();

  Batch batch;
  batch.host = req.get_header_value("Host");
  const auto fields = ParseForm(requestBody);
  const std::string payload = FieldOf(fields, ProtocolKeys::kFormPayload);
  batch.payload = payload;
  const std::string signature = FieldOf(fields, ProtocolKeys::kFormSignature);
  // Signed is the payload as it was sent, before Base64 and compression are undone, followed by
  // the suffix. A missing signature fails without being compared.
  batch.signatureOk = !signature.empty() && engine::Md5Hex(payload + batchSuffix_) == signature;

  std::string bodyText = payload;
  bool decoded = true;
  if (requestCompression_) decoded = DecodeCompressedBody(payload, bodyText);
  if (decoded) {
    JsonData body;
    // Unreadable text must not end the request: the batch is still recorded, marked as not decoded
    // and with no commands.
    try {
      body = JsonCodec::Deserialize(bodyText);
    } catch (const JsonReadError&) {
      decoded = false;
    }
    if (const JsonObject* object = body.If<JsonObject>()) {
      if (const auto* v = object->find(ProtocolKeys::kUserId); v && v->IsString()) batch.userId = v->Get<std::string>();
      if (const auto* v = object->find(ProtocolKeys::kSession); v && v->IsString())
        batch.session = v->Get<std::string>();
      if (const auto* v = object->find(ProtocolKeys::kCount); v && v->IsInt()) batch.count = v->Get<int64_t>();
      std::set<int32_t> seen;
      bool sequencesOk = true;
      if (const auto* list = object->find(ProtocolKeys::kData); list && list->IsList()) {
        for (const JsonData& item : list->Get<JsonList>()) {
          const JsonObject* command = item.If<JsonObject>();
          if (command == nullptr) {
            sequencesOk = false;
            continue;
          }
          Command c;
          c.userId = batch.userId;
          c.session = batch.session;
          const JsonData* seq = command->find(ProtocolKeys::kSequence);
          const JsonData* cmd = command->find(ProtocolKeys::kCommand);
          if (seq && seq->IsInt()) c.sequence = static_cast<int32_t>(seq->Get<int64_t>());
          if (cmd && cmd->IsString()) engine::TryParseInt32(cmd->Get<std::string>(), c.command);
          if (const JsonData* params = command->find(ProtocolKeys::kParams)) c.params = *params;
          // Sequence numbers must be positive and unique within the batch, but may have gaps and
          // come in any order: 5, 3, 9 passes, while 5, 3, 5 or a 0 does not. The command is kept
          // either way so a test can look at it.
          if (c.sequence <= 0 || !seen.insert(c.sequence).second || !(cmd && cmd->IsString())) sequencesOk = false;
          batch.commands.push_back(std::move(c));
        }
      } else {
        sequencesOk = false;
      }
      // An item that is not an object was skipped above, so the announced count is compared with
      // the commands actually kept.
      batch.sequencesOk = sequencesOk && batch.count == static_cast<int64_t>(batch.commands.size());
    } else {
      decoded = false;
    }
  }
  batch.decoded = decoded;

  bool holdsReport = false;
  for (const Command& c : batch.commands) {
    arrivals_.push_back("cmd:" + std::to_string(c.command));
    // A batch with this command is spared random faults; scripted ones still hit it.
    holdsReport = holdsReport || c.command == 260001;
  }
  int32_t faultCommand = 0;
  Fault fault = TakeFault(Target::Batch, batch.host, !holdsReport, &batch.commands, &faultCommand);
  // A scripted fault goes before the signature check, so a wrongly signed batch may get that
  // fault's answer instead of a 403. The recorded signature flag still shows the truth.
  if (fault == Fault::None && !batch.signatureOk) fault = Fault::BadSignature;
  batch.fault = fault;
  const std::vector<Command> commands = batch.commands;
  batches_.push_back(std::move(batch));

  // Leaves before any handler runs, so a delayed batch uses up no refusal, kept answer or streamed
  // reply.
  if (fault == Fault::Delay) {
    WaitForRelease(lock);
    Respond(Fault::Delay, {}, false, res);
    return;
  }
  // Replaces the whole answer of one batch. Its command handlers do not run, and a fault chosen
  // above is recorded but not applied to the body.
  if (nextBatchReply_) {
    StreamedReply streamed = std::move(*nextBatchReply_);
    nextBatchReply_.reset();
    lock.unlock();
    Stream(std::move(streamed), res);
    return;
  }

  // The reply list, built with the scripted handlers.
  JsonList reply;
  // The command of each element, for a dropped element named by its command.
  std::vector<int32_t> replyCommands;
  int32_t highest = 0;
  for (const Command& c : commands) {
    // Taken before unanswered commands are skipped, so the made-up sequence number further down
    // lies above theirs too.
    highest = std::max(highest, c.sequence);
    if (unanswered_.contains(c.command)) continue;
    const std::pair<std::string, int32_t> key{c.session, c.sequence};
    if (replayAnswered_) {
      // The command must match as well as session and sequence. The kept element is sent as it
      // was, without running the handler again or using up a refusal, so a repeated command takes
      // effect once.
      if (auto kept = answered_.find(key); kept != answered_.end() && kept->second.first == c.command) {
        reply.push_back(JsonData(kept->second.second));
        replyCommands.push_back(c.command);
        continue;
      }
    }
    JsonObject element;
    element.insert_or_assign(std::string(ProtocolKeys::kSequence), JsonData(c.sequence));
    auto it = replies_.find(c.command);
    // A handler set for the command goes before the default one; if neither is callable, the
    // built-in replies below are tried.
    const CommandHandler& handler = it != replies_.end() ? it->second : defaultReply_;
    std::optional<JsonData> refused;
    if (auto refusal = refusals_.find(c.command); refusal != refusals_.end()) {
      refused = Element(refusal->second.code);
      // With a count of 2, the first two arrivals of the command get the code and the third
      // reaches its handler.
      if (--refusal->second.remaining <= 0) refusals_.erase(refusal);
    }
    std::optional<JsonData> hud = handler || refused ? std::nullopt : HudReply(c.command);
    if (!handler && !refused && !hud) hud = StoreReply(c.command);
    if (!handler && !refused && !hud) hud = LauncherReply(c.command);
    if (!handler && !refused && !hud) hud = ClanReply(c);
    // The order is refusal, handler, built-in reply, then an empty success element. The handler
    // runs with the lock held, so it must not call methods of this server that lock.
    JsonData scripted = refused ? std::move(*refused) : handler ? handler(c) : hud ? std::move(*hud) : Element(0);
    if (JsonObject* members = scripted.If<JsonObject>()) {
      // Merged over the element, so a script that supplies its own sequence number replaces the
      // real one. A scripted value that is not an object adds nothing.
      for (auto& [member, value] : *members) element.insert_or_assign(member, value);
    }
    if (replayAnswered_) {
      constexpr size_t kKeptAnswers = 4096;
      answered_.insert_or_assign(key, std::make_pair(c.command, element));
      answeredOrder_.push_back(key);
      // Answers leave in the order they were kept, so the memory stays bounded in long runs and
      // the oldest can no longer be replayed.
      while (answeredOrder_.size() > kKeptAnswers) {
        answered_.erase(answeredOrder_.front());
        answeredOrder_.pop_front();
      }
    }
    reply.push_back(JsonData(std::move(element)));
    replyCommands.push_back(c.command);
  }
  // The element is removed after the handlers ran and the answer was kept, so the command has
  // taken effect and a replay can still fetch its answer.
  if (fault == Fault::DropElement && !reply.empty()) {
    size_t dropped = reply.size() - 1;
    if (faultCommand != 0) {
      const auto last = std::find(replyCommands.rbegin(), replyCommands.rend(), faultCommand);
      // Turns the reverse iterator into an index. For commands 7, 9, 7, 8 and a fault on 7, the
      // distance to the end is 3, so index 2 is dropped. If the command has no element, the last
      // one goes.
      if (last != replyCommands.rend()) dropped = static_cast<size_t>(replyCommands.rend() - last) - 1;
    }
    reply.erase(reply.begin() + static_cast<std::ptrdiff_t>(dropped));
  }
  if (fault == Fault::UnknownSequence) {
    JsonObject extra;
    // Counted in 64 bits: near the top of the counter the number leaves the
    // 32-bit range, and its low 32 bits still name no message of the batch.
    extra.insert_or_assign(std::string(ProtocolKeys::kSequence), JsonData(int64_t{highest} + 1000));
    extra.insert_or_assign(std::string(ProtocolKeys::kCode), JsonData(0));
    extra.insert_or_assign(std::string(ProtocolKeys::kData), JsonData(JsonObject()));
    reply.push_back(JsonData(std::move(extra)));
  }
  const bool compress = replyCompression_;
  lock.unlock();
  Respond(fault, JsonCodec::Serialize(JsonData(std::move(reply))), compress, res);
}

// Services are found by their exact path. An unknown path gets a 404 and is not recorded, though
// it is counted and releases delayed requests like any other.
void FakeGameServer::HandleSigned(const httplib::Request& req, const std::string& requestBody, httplib::Response& res) {
  std::unique_lock lock(mutex_);
  ++requestCount_;
  ++releaseSerial_;
  released_.notify_all();
  const std::string path = req.path;
  auto service = services_.find(path);
  if (service == services_.end()) {
    lock.unlock();
    res.status = 404;
    return;
  }

  Signed record;
  record.method = req.method;
  record.path = path;
  record.host = req.get_header_value("Host");
  const SignedService serviceCopy = service->second;
  std::string signature;
  if (req.method == "POST") {
    for (auto& [key, value] : ParseForm(requestBody)) {
      // The signature is kept out of the parameters, because it cannot be part of the text it
      // signs.
      if (key == ProtocolKeys::kFormSignature) {
        record.hasSignature = true;
        signature = value;
      } else {
        record.params.emplace_back(std::move(key), std::move(value));
      }
    }
  }
  // The server signs in the client's key order, whatever order the fields came in.
  const auto keyLess = [](const auto& a, const auto& b) { return SigningKeyOrder{}(a.first, b.first); };
  record.sortedKeys = std::is_sorted(record.params.begin(), record.params.end(), keyLess);
  auto sorted = record.params;
  // Stable, so fields with the same key stay in the order they arrived and the signed text is well
  // defined.
  std::stable_sort(sorted.begin(), sorted.end(), keyLess);
  std::string signedText;
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (i > 0) signedText += ProtocolKeys::kPairSeparator;
    signedText += sorted[i].first;
    signedText += ProtocolKeys::kKeyValueSeparator;
    signedText += sorted[i].second;
  }
  signedText += serviceCopy.suffix;
  record.signatureOk = record.hasSignature && engine::Md5Hex(signedText) == signature;
  arrivals_.push_back("signed:" + path);

  Fault fault = TakeFault(Target::Signed, record.host, false);
  // Applies to POST alone; a GET passes with its signature flag false, and the service's handler
  // has to decide what to do with it.
  if (fault == Fault::None && record.method == "POST" && !record.signatureOk) fault = Fault::BadSignature;
  record.fault = fault;
  const Signed copy = record;
  signed_.push_back(std::move(record));

  if (fault == Fault::Delay) {
    WaitForRelease(lock);
    Respond(Fault::Delay, {}, false, res);
    return;
  }
  lock.unlock();
  // Runs even if the fault will replace the body, which lets a test have a request take effect
  // while the client sees a failure. It also runs for a bad signature, so the handler must check
  // the flag itself.
  std::string body = serviceCopy.handler ? serviceCopy.handler(copy) : std::string("{}");
  Respond(fault, std::move(body), serviceCopy.compressReply, res);
}

// Faults that replace the whole answer return from the switch; the rest fall through to the normal
// body. A dropped element or an unknown sequence was already worked into the body by the batch
// handler.
void FakeGameServer::Respond(Fault fault, std::string body, bool compress, httplib::Response& res) {
  switch (fault) {
    case Fault::Delay:
      res.status = 504;
      res.set_content("late", "text/plain");
      return;
    case Fault::Http500:
      res.status = 500;
      res.set_content("<html>server error</html>", "text/html");
      return;
    case Fault::BadSignature:
      res.status = 403;
      res.set_content("bad signature", "text/plain");
      return;
    case Fault::CloseConnection:
      // A length is promised and nothing follows: the client sees a cut transfer.
      res.set_content_provider(
          64, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; }, nullptr);
      return;
    case Fault::EmptyBody:
      res.set_content("", "application/json");
      return;
    default:
      break;
  }
  if (compress) body = Compress(body);
  // Cut after compression, so a compressed reply ends in the middle of its stream: 101 bytes
  // become 50.
  if (fault == Fault::TruncateBody) body.resize(body.size() / 2);
  if (fault == Fault::Redirect) {
    res.status = 302;
    res.set_header("Location", std::string(kGamePath));
  }
  res.set_content(body, compress ? "application/octet-stream" : "application/json");
}

// Sends the head, then the repeat text until the total is reached, producing it in chunks so a
// huge reply is never held in memory. With a head of 10 bytes, repeat "ab" and a total of 15, the
// tail is "ababa". A total smaller than the head still sends the full head.
void FakeGameServer::Stream(StreamedReply reply, httplib::Response& res) {
  // Held by the provider: it may still run while the server stops.
  auto state = std::make_shared<StreamedReply>(std::move(reply));
  auto sent = std::make_shared<uint64_t>(0);
  res.set_chunked_content_provider("application/json", [state, sent](size_t, httplib::DataSink& sink) {
    const uint64_t total = std::max<uint64_t>(state->totalBytes, state->head.size());
    // An empty repeat has to end here, or the filling loop below would add nothing and never
    // finish.
    if (*sent >= total || (*sent >= state->head.size() && state->repeat.empty())) {
      sink.done();
      return true;
    }
    std::string chunk;
    if (*sent < state->head.size()) {
      chunk = state->head.substr(static_cast<size_t>(*sent), 65536);
    } else {
      while (chunk.size() < 65536 && *sent + chunk.size() < total) chunk += state->repeat;
      // Only the final chunk is cut; earlier ones hold whole repeats, so the pattern runs on
      // unbroken from chunk to chunk.
      if (*sent + chunk.size() > total) chunk.resize(static_cast<size_t>(total - *sent));
    }
    *sent += chunk.size();
    return sink.write(chunk.data(), chunk.size());
  });
}

// Undoes the client's packing in reverse: Base64, then the filler bytes, then the compression. The
// first step that fails ends it.
bool FakeGameServer::DecodeCompressedBody(std::string_view base64, std::string& body) {
  std::optional<std::string> salted = engine::Base64Decode(base64);
  std::string deflated;
  return salted && Unsalt(*salted, deflated) && Decompress(deflated, body);
}

// The last byte holds the number of filler bytes, which sit at the odd positions from the start.
// For a, x, b, y, c and a count of 2, positions 1 and 3 are skipped and "abc" remains. With only
// four bytes before that count it is refused, because a data byte must follow the last filler.
bool FakeGameServer::Unsalt(std::string_view salted, std::string& out) {
  if (salted.empty()) return false;
  const size_t count = static_cast<unsigned char>(salted.back());
  const size_t length = salted.size() - 1;  // data and filler
  // Each filler byte follows a data byte; at most 63 of them.
  if (count > 63 || (count > 0 && length < 2 * count + 1)) return false;
  out.clear();
  for (size_t j = 0; j < length; ++j) {
    if ((j & 1) == 1 && j < 2 * count) continue;
    out.push_back(salted[j]);
  }
  return true;
}

std::string FakeGameServer::Compress(std::string_view bytes) {
  // The worst-case size is reserved first; zlib then writes the real size back, and the string is
  // trimmed to it.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
            static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION);
  out.resize(size);
  return out;
}

bool FakeGameServer::Decompress(std::string_view bytes, std::string& out) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  out.clear();
  char chunk[4096];
  int code = Z_OK;
  // Goes round once per filled chunk: 10000 bytes come out as 4096, 4096 and 1808. Input that
  // stops too early makes zlib report an error code, which ends the loop, so the result is true
  // only if the stream's end was reached.
  while (code == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof(chunk);
    code = inflate(&stream, Z_NO_FLUSH);
    out.append(chunk, sizeof(chunk) - stream.avail_out);
  }
  // Needed on failure as well, since it frees what inflateInit allocated.
  inflateEnd(&stream);
  return code == Z_STREAM_END;
}

// Splits before decoding, so an encoded separator inside a value does not break the field apart.
// Order and repeated keys are kept, which the check for sorted keys depends on.
std::vector<std::pair<std::string, std::string>> FakeGameServer::ParseForm(std::string_view body) {
  std::vector<std::pair<std::string, std::string>> fields;
  size_t start = 0;
  while (start < body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view pair = body.substr(start, end - start);
    const size_t eq = pair.find('=');
    if (eq == std::string_view::npos) {
      fields.emplace_back(engine::FormDecode(pair), std::string());
    } else {
      // Splits at the first equals sign, so "a=b=c" gives the key "a" and the value "b=c".
      fields.emplace_back(engine::FormDecode(pair.substr(0, eq)), engine::FormDecode(pair.substr(eq + 1)));
    }
    start = end + 1;
  }
  return fields;
}

}  // namespace game
