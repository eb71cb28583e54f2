#include "game/net/NetworkManager.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/net/WebRequest.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/core/DeviceUtil.h"
#include "game/core/LocalizedStringTable.h"
#include "game/net/ServerCallParams.h"
#include "engine/media/Texture2D.h"
#include "engine/platform/SocialSdk.h"
#include "engine/text/Ascii.h"
#include "engine/text/OutsideText.h"
#include "game/net/BatchSender.h"
#include "game/net/GenericSender.h"
#include "game/core/ServerConfig.h"
#include "game/net/messages/player/PlayerDataRequest.h"
#include "game/net/messages/service/ErrorReportRequest.h"
#include "game/core/SessionCredentials.h"

namespace game {
namespace {

// A base address and a path joined with exactly one slash, however many
// either brought (an address the user typed may have none or several).
std::string JoinAddress(std::string_view base, std::string_view path) {
  while (base.ends_with('/')) base.remove_suffix(1);
  while (path.starts_with('/')) path.remove_prefix(1);
  std::string address(base);
  address += '/';
  address += path;
  return address;
}

// The next address a download cache waits for; none from a cache not given.
std::optional<std::string> NextDownload(const NetworkManager::DownloadCache& cache) {
  return cache.next ? cache.next() : std::nullopt;
}

std::unique_ptr<NetworkManager>& InstanceSlot() {
  static std::unique_ptr<NetworkManager> instance;
  return instance;
}

// Text ids of the string table.
constexpr int32_t kTitleNetworkError = 1230;
constexpr int32_t kTextNetworkError = 1241;
constexpr int32_t kTitleNotice = 3;
constexpr int32_t kTextCode1009012 = 84;
constexpr int32_t kTextCode1009014 = 85;
constexpr int32_t kTextCode69000001 = 1219;
constexpr int32_t kTextGeneralError = 1238;
constexpr int32_t kTextPlayerDataRefresh = 5020;

// Codes after which the client reloads the player data instead of failing.
bool IsPlayerDataRefreshCode(int64_t code) {
  switch (code) {
    case 10001002:
    case 10001003:
    case 10001004:
    case 10001005:
    case 10001006:
    case 10001009:
      return true;
    default:
      return false;
  }
}

// A refresh code that answers the player-data request itself: reloading
// the player data again would only meet it again, a post and a notice every
// batch interval for as long as the server says so.
bool RefreshRefusesItself(const std::vector<std::shared_ptr<ServerRequest>>& rejected) {
  return std::any_of(rejected.begin(), rejected.end(), [](const std::shared_ptr<ServerRequest>& message) {
    return message->command == PlayerDataRequest::kCommand && IsPlayerDataRefreshCode(message->resultCode);
  });
}

// The first refused message whose code asks for no refresh; null when none.
const ServerRequest* OtherThanRefresh(const std::vector<std::shared_ptr<ServerRequest>>& rejected) {
  for (const auto& message : rejected) {
    if (!IsPlayerDataRefreshCode(message->resultCode)) return message.get();
  }
  return nullptr;
}

// Cut to at most maxBytes without splitting a UTF-8 sequence.
void CapUtf8(std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return;
  size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
}

}  // namespace

NetworkManager& NetworkManager::Instance() {
  auto& slot = InstanceSlot();
  if (!slot) slot = std::make_unique<NetworkManager>();
  return *slot;
}

void NetworkManager::ResetToStart() { InstanceSlot().reset(); }

NetworkManager::NetworkManager() = default;
NetworkManager::~NetworkManager() = default;

int32_t NetworkManager::NextSequence() {
  // 1 .. 2147483646, then 1 again.
  sequenceCounter_ = sequenceCounter_ >= std::numeric_limits<int32_t>::max() - 1 || sequenceCounter_ < 0
                         ? 1
                         : sequenceCounter_ + 1;
  return sequenceCounter_;
}

NetworkManager::QueueWatcher& NetworkManager::QueueWatcherSlot() {
  // Outside the instance: a restart makes the manager anew.
  static QueueWatcher watcher;
  return watcher;
}

void NetworkManager::Enqueue(std::shared_ptr<ServerRequest> message, bool urgent) {
  if (!message) return;
  message->sequence = NextSequence();
  if (const QueueWatcher& watcher = QueueWatcherSlot()) watcher(message->command, 0, {});
  if (!ServerConfig::batching()) message->batchable = false;
  commands_.push_back(std::move(message));
  if (urgent) lastBatchTime_ = 0.0;
}

std::shared_ptr<GenericServerRequest> NetworkManager::SendGeneric(const std::vector<std::string>* baseAddresses,
                                                                  std::string_view path,
                                                                  std::optional<GenericParameters> parameters,
                                                                  std::string signingSuffix,
                                                                  GenericReplyCallback callback, int32_t kind) {
  // An empty base is no address: the path alone is not one to post to.
  std::vector<std::string> addresses;
  if (baseAddresses != nullptr) {
    for (const std::string& base : *baseAddresses) {
      if (!base.empty()) addresses.push_back(JoinAddress(base, path));
    }
  }
  if (addresses.empty()) {
    DebugLog::Warning("signed request " + std::string(path) + " to an endpoint without addresses not sent");
    return nullptr;
  }
  return EnqueueGeneric(std::move(addresses), std::move(parameters), std::move(signingSuffix), std::move(callback),
                        kind);
}

std::shared_ptr<GenericServerRequest> NetworkManager::EnqueueGeneric(std::vector<std::string> addresses,
                                                                     std::optional<GenericParameters> parameters,
                                                                     std::string signingSuffix,
                                                                     GenericReplyCallback callback, int32_t kind) {
  const bool replyCompressed = ((static_cast<uint32_t>(ServerConfig::replyCompressionMask()) >> (kind & 31)) & 1u) != 0;
  DebugLog::AddSecret(signingSuffix);
  auto request = std::make_shared<GenericServerRequest>(NextSequence(), std::move(addresses), std::move(parameters),
                                                        std::move(signingSuffix), std::move(callback),
                                                        replyCompressed);
  if (const QueueWatcher& watcher = QueueWatcherSlot()) {
    watcher(0, kind, request->addresses().empty() ? std::string_view() : std::string_view(request->addresses().front()));
  }
  genericRequests_.push_back(request);
  return request;
}

void NetworkManager::NetworkUpdate() {
  if (!enabled_) return;
  frameTime_ = engine::Time::realtimeSinceStartup();
  switch (state_) {
    case kStateIdle:
      IdleStep();
      break;
    case kStateGeneric:
      PollGenericRequest();
      break;
    case kStateBatch:
      PollBatch();
      break;
    case kStatePicture:
      PollPictureDownload();
      break;
    case kStateImage:
      PollImageDownload();
      break;
    case kStateErrorBox:
      ErrorReportStep();
      break;
    default:
      // 5: the box waits for its button.
      break;
  }
  if (!PicturesExclusive) {
    if (picture_.inFlight) {
      PollPictureDownload();
    } else if (auto next = NextDownload(PictureCache)) {
      StartPictureDownload(*next);
    }
  }
  ReleaseFinishedDirectSenders();
}

void NetworkManager::IdleStep() {
  if (retryIndicatorShown_ && genericRetries_ == 0 && batchRetries_ == 0) {
    HideWaitIndicator();
    retryIndicatorShown_ = false;
  }

  const bool hasGeneric = !genericRequests_.empty();
  const bool hasCommand = !commands_.empty();
  const bool bothEmpty = !hasGeneric && !hasCommand;
  const int32_t g = hasGeneric ? genericRequests_.front()->sequence() : 0;
  const int32_t c = hasCommand ? commands_.front()->sequence : 0;

  // Until the bootstrap names a game address the commands wait in their
  // list; signed requests (the bootstrap among them) go on meanwhile.
  const bool commandsHeld = hasCommand && !BatchSender::HasAddress();
  if (commandsHeld && !commandsHeld_) {
    DebugLog::Warning("commands held until a game address is known");
  }
  commandsHeld_ = commandsHeld;

  // A head command that already went out and came back without its element
  // has had its turn: it waits for the batch interval like any other, and a
  // signed request behind it goes first, so that a server that never answers
  // it is neither flooded with it nor starves the signed requests.
  const bool headUnanswered =
      hasCommand && batchSender_ && batchSender_->UnansweredPosts(commands_.front()->sequence) > 0;
  if (hasGeneric && (!hasCommand || commandsHeld || g < c || headUnanswered)) {
    StartGenericRequest();
  } else if (hasCommand) {
    const double interval = ServerConfig::batchInterval();
    // A command that came back unanswered goes again a batch interval after
    // its last post at the soonest, whatever urgent command or signed
    // request would take it along sooner.
    const bool unansweredHeld = interval > 0.0 && batchSender_ && batchSender_->CarriesUnanswered(commands_) &&
                                frameTime_ - unansweredPostTime_ < interval;
    const bool due =
        !unansweredHeld && ((interval > 0.0 && frameTime_ - lastBatchTime_ >= interval) || interval == 0.0 || hasGeneric);
    if (due && !commandsHeld) StartBatch(hasGeneric ? g : std::numeric_limits<int32_t>::max());
  } else if (PicturesExclusive && NextDownload(PictureCache)) {
    StartPictureDownload(*NextDownload(PictureCache));
  } else if (ImagesExclusive && NextDownload(ImageCache)) {
    StartImageDownload(*NextDownload(ImageCache));
  }

  if (ServerConfig::keepalive() && loggedIn_) {
    const double elapsed = frameTime_ - lastKeepaliveTime_;
    if (elapsed >= kKeepaliveBusyLimit || (elapsed >= ServerConfig::keepaliveInterval() && bothEmpty)) {
      SendKeepalive();
    }
  }
}

void NetworkManager::StartGenericRequest() {
  if (!genericSender_) genericSender_ = std::make_unique<GenericSender>(*this);
  if (genericSender_->Send(genericRequests_.front())) {
    requestStartTime_ = frameTime_;
    state_ = kStateGeneric;
  }
}

void NetworkManager::StartBatch(int32_t limit) {
  if (!batchSender_) batchSender_ = std::make_unique<BatchSender>(*this);
  batchSender_->Reset();
  batchSender_->Collect(commands_, limit);
  if (batchSender_->buildFailed()) {
    Apply(batchSender_->buildFailure());
    batchSender_->Reset();
    HideWaitIndicator();
    ShowBox(TransportEvent::BoxStyle::Notice, kTitleNetworkError, GeneralErrorText());
    state_ = kStateErrorBox;
    reportSent_ = false;
    Clear();
    return;
  }
  if (batchSender_->Send()) {
    requestStartTime_ = lastBatchTime_ = frameTime_;
    state_ = kStateBatch;
  }
}

void NetworkManager::PollGenericRequest() {
  if (!genericSender_ || !genericSender_->HasTransfer()) {
    state_ = kStateIdle;
    return;
  }
  GenericSender& sender = *genericSender_;
  const std::shared_ptr<GenericServerRequest> request = sender.request();
  const bool retryable = request && request->IsRetryable();
  const bool completeOnFailure = request && request->IsCompleteOnFailure();
  const int32_t retryCount = ServerConfig::retryCount();
  const uint64_t serial = clearSerial_;

  if (sender.IsDone()) {
    BeginRead(request ? request->sequence() : 0);
    const ReplyOutcome outcome = sender.ReadReply();
    // The callback may have reset the queue; then its state stands.
    if (clearSerial_ != serial) return;
    Apply(outcome);
    const bool ok = outcome.ok;
    if (ok) {
      // After its callback ran.
      RemoveGeneric(request.get());
    } else if (completeOnFailure) {
      CompleteFailedGeneric(sender);
    }
    if (clearSerial_ != serial) return;
    if (ok) {
      state_ = kStateIdle;
      if (genericRetries_ > 0) ReorderByAddress(sender.url());
      genericRetries_ = 0;
    } else if (completeOnFailure) {
      // Such a call (the keepalive, the device report, the account and chat
      // calls) fails quietly: it has called back and left the list, and is
      // neither retried nor answered with the error box, which is for the
      // command batches and the other signed requests.
      Log("signed request " + std::to_string(failedSequence_) + " failed quietly: code " + std::to_string(errorCode_));
      state_ = kStateIdle;
    } else if (retryable && genericRetries_ < retryCount) {
      Retry(genericRetries_);
    } else {
      FinalFailure(kTitleNetworkError, kTextNetworkError, kStateErrorBox);
    }
    genericSender_->Reset();
    return;
  }

  if (frameTime_ - requestStartTime_ <= ServerConfig::requestTimeout()) return;

  // Timed out.
  errorCode_ = kCodeGenericTransport;
  failedSequence_ = request ? request->sequence() : 0;
  failedCommand_ = 0;
  errorText_ = "request timed out";
  if (completeOnFailure) {
    CompleteFailedGeneric(sender);
    if (clearSerial_ != serial) return;
    Log("signed request " + std::to_string(failedSequence_) + " timed out quietly");
    state_ = kStateIdle;
  } else if (retryable && genericRetries_ < retryCount) {
    Retry(genericRetries_);
  } else {
    FinalFailure(kTitleNetworkError, kTextNetworkError, kStateTimeoutBox);
  }
  genericSender_->Reset();
}

void NetworkManager::PollBatch() {
  if (!batchSender_ || !batchSender_->HasTransfer()) {
    state_ = kStateIdle;
    return;
  }
  BatchSender& sender = *batchSender_;
  const int32_t retryCount = ServerConfig::retryCount();

  if (sender.IsDone()) {
    const uint64_t serial = clearSerial_;
    BeginRead(0);
    const double postedAt = requestStartTime_;
    ReplyOutcome outcome = sender.ReadReply(commands_);
    if (sender.CarriesUnanswered(commands_)) unansweredPostTime_ = postedAt;
    Apply(outcome);
    // A completion reset the queue: its state stands.
    if (clearSerial_ != serial) return;
    const bool ok = outcome.ok;
    const std::string url = sender.url();
    if (ok) {
      sender.Reset();
      state_ = kStateIdle;
      if (batchRetries_ > 0) ReorderByAddress(url);
      batchRetries_ = 0;
      return;
    }
    if (errorCode_ == kCodeBatchTransport && batchRetries_ < retryCount) {
      sender.Reset();
      Retry(batchRetries_);
      return;
    }

    HideWaitIndicator();
    // A refusal of another code in the same reply is final, as it would be
    // alone, whichever side of the refresh code it stood: going on with the
    // refresh would post the refused command again.
    if (const ServerRequest* refusal = OtherThanRefresh(outcome.rejected);
        refusal != nullptr && IsPlayerDataRefreshCode(errorCode_)) {
      errorCode_ = refusal->resultCode;
      failedSequence_ = refusal->sequence;
      failedCommand_ = refusal->command;
    }
    if (IsPlayerDataRefreshCode(errorCode_) && !RefreshRefusesItself(outcome.rejected)) {
      // The queue goes on at once; the command whose code asked for the
      // refresh is settled, the others travel again with the player-data
      // request.
      const std::vector<std::shared_ptr<ServerRequest>> rejected = std::move(outcome.rejected);
      sender.Reset();
      for (const auto& message : rejected) {
        if (!IsPlayerDataRefreshCode(message->resultCode)) continue;
        RemoveCommand(message.get());
        message->Drop(message->resultCode);
      }
      state_ = kStateIdle;
      playerDataRefresh_ = true;
      ShowBox(TransportEvent::BoxStyle::OneButton, kTitleNotice, GetText(kTextPlayerDataRefresh));
      return;
    }
    sender.Reset();

    int32_t title = kTitleNetworkError;
    std::string text;
    switch (errorCode_) {
      case kCodeBatchTransport:
        text = GetText(kTextNetworkError);
        break;
      case 1009012:
        title = kTitleNotice;
        text = GetText(kTextCode1009012);
        break;
      case 1009014:
        title = kTitleNotice;
        text = GetText(kTextCode1009014);
        break;
      case 69000001:
        text = GetText(kTextCode69000001);
        break;
      default:
        text = GeneralErrorText();
        break;
    }
    ShowBox(TransportEvent::BoxStyle::Notice, title, text);
    state_ = kStateErrorBox;
    reportSent_ = false;
    Clear();
    return;
  }

  if (frameTime_ - requestStartTime_ <= ServerConfig::requestTimeout()) return;

  // Timed out: only the transfer is given up; the commands stay queued.
  sender.Reset();
  errorCode_ = kCodeBatchTransport;
  errorText_ = "request timed out";
  if (batchRetries_ < retryCount) {
    Retry(batchRetries_);
  } else {
    HideWaitIndicator();
    FinalFailure(kTitleNetworkError, kTextNetworkError, kStateTimeoutBox);
  }
}

void NetworkManager::ErrorReportStep() {
  if (reportSent_) return;
  if (!errorText_.empty()) {
    auto report = std::make_shared<ErrorReportRequest>();
    std::string text = errorText_;
    CapUtf8(text, kMaxErrorTextBytes);
    report->errorReportText = "cmd " + std::to_string(failedCommand_) + " error " + text;
    SendNow(std::move(report));
    errorText_.clear();
  }
  reportSent_ = true;
}

bool NetworkManager::SendNow(std::shared_ptr<ServerRequest> message) {
  if (!message) return false;
  // Its reply is never read and it waits in no list: with nowhere to post
  // it, it is dropped (an error report before any game address is known).
  if (!BatchSender::HasAddress()) {
    DebugLog::Warning("message sent at once (command " + std::to_string(message->command) +
                      ") dropped: no game address yet");
    return false;
  }
  message->sequence = NextSequence();
  // A sender of its own: one still in flight (a battle report) is never abandoned.
  auto sender = std::make_unique<BatchSender>(*this);
  BatchSender::CommandList single{std::move(message)};
  sender->Collect(single, std::numeric_limits<int32_t>::max());
  if (sender->buildFailed()) SetError(sender->buildFailure().code, sender->buildFailure().text);
  if (!sender->Send()) return false;
  directSenders_.push_back(std::move(sender));
  return true;
}

void NetworkManager::ReleaseFinishedDirectSenders() {
  if (directSenders_.empty()) return;
  std::erase_if(directSenders_, [this](const std::unique_ptr<BatchSender>& sender) {
    if (!sender->IsDone()) return false;
    // The reply is not read; a transfer that failed is worth a line.
    if (!sender->transferError().empty() && !sender->sent().empty()) {
      Log("message sent at once (command " + std::to_string(sender->sent().front()->command) +
          ") failed: " + std::string(sender->transferError()));
    }
    return true;
  });
}

void NetworkManager::Reset() {
  Clear();
  enabled_ = true;
  loggedIn_ = false;
  state_ = kStateIdle;
}

void NetworkManager::Clear() {
  ++clearSerial_;
  // Swapped out first: a failure callback may queue something new.
  CommandList dropped;
  dropped.swap(commands_);
  genericRequests_.clear();
  if (genericSender_) genericSender_->Reset();
  if (batchSender_) {
    batchSender_->Reset();
    batchSender_->ForgetUnanswered();
  }
  genericRetries_ = 0;
  batchRetries_ = 0;
  picture_.transfer.reset();
  picture_.address.reset();
  picture_.inFlight = false;
  // A refused reply leaves code 0, which the messages' hooks would read as
  // success: they are dropped with the unreadable code then.
  const int64_t code = errorCode_ != 0 ? errorCode_ : kCodeUnreadable;
  for (const auto& message : dropped) {
    if (message) message->Drop(code);
  }
}

bool NetworkManager::TakePlayerDataRefresh() { return std::exchange(playerDataRefresh_, false); }

void NetworkManager::Disable() {
  loggedIn_ = false;
  enabled_ = false;
}

void NetworkManager::MarkLoggedIn() {
  ServerCallParams::Instance().Reset();
  loggedIn_ = true;
  if (HasSession()) {
    lastKeepaliveTime_ = engine::Time::realtimeSinceStartup();
    ServerCallParams::Instance().SendKeepalive();
  }
}

void NetworkManager::SendKeepalive() {
  if (!HasSession()) return;
  lastKeepaliveTime_ = frameTime_;
  ServerCallParams::Instance().SendKeepalive();
}

bool NetworkManager::HasSession() const {
  // Only the emptiness is looked at; the token itself goes nowhere.
  return !SessionCredentials::UserId().empty() && !SessionCredentials::SessionToken().empty();
}

void NetworkManager::SetKeepaliveInterval(float seconds) { ServerConfig::SetKeepaliveInterval(seconds); }
float NetworkManager::GetKeepaliveInterval() const { return ServerConfig::keepaliveInterval(); }

void NetworkManager::OnErrorConfirmed() {
  ServerCallParams::RestartFromBoot();
}

void NetworkManager::Retry(int32_t& counter) {
  ++counter;
  state_ = kStateIdle;
  retryIndicatorShown_ = true;
  TransportEvents::ShowRetryMarker();
  Log("network retry " + std::to_string(counter));
}

void NetworkManager::FinalFailure(int32_t titleId, int32_t textId, int32_t newState) {
  ShowBox(TransportEvent::BoxStyle::Notice, titleId, GetText(textId));
  HideWaitIndicator();
  Clear();
  state_ = newState;
  reportSent_ = false;
}

void NetworkManager::ReorderByAddress(const std::string& url) {
  if (IsNumericAddressUrl(url)) {
    ServerConfig::ApplyAddressFirstOrder();
  } else {
    ServerConfig::ApplyNormalOrder();
  }
}

std::string NetworkManager::GeneralErrorText() const {
  return GetText(kTextGeneralError) + "\nseq " + std::to_string(failedSequence_) + " cmd " +
         std::to_string(failedCommand_) + " code " + std::to_string(errorCode_);
}

std::string NetworkManager::GetText(int32_t id) const { return LocalizedStringTable::Instance().GetText(id); }

void NetworkManager::ShowBox(TransportEvent::BoxStyle style, int32_t titleId, const std::string& text) {
  // The client shows it; a tap notice's button restarts the transport.
  TransportEvents::ShowBox(style, GetText(titleId), text);
}

void NetworkManager::HideWaitIndicator() { TransportEvents::HideWaitIndicator(); }

void NetworkManager::Log(std::string_view message) { DebugLog::Trace(message); }

void NetworkManager::SetError(int64_t code, std::string text) {
  errorCode_ = code;
  CapUtf8(text, kMaxErrorTextBytes);
  errorText_ = std::move(text);
}

void NetworkManager::BeginRead(int32_t failedSequence) {
  errorCode_ = 0;
  errorText_.clear();
  errorReason_.clear();
  failedSequence_ = failedSequence;
  failedCommand_ = 0;
}

void NetworkManager::Apply(const ReplyOutcome& outcome) {
  SetError(outcome.code, outcome.text);
  errorReason_ = outcome.reason;
  failedSequence_ = outcome.failedSequence;
  failedCommand_ = outcome.failedCommand;
}

void NetworkManager::CompleteFailedGeneric(GenericSender& sender) {
  // Held across the callback: it may clear the list and the sender.
  const std::shared_ptr<GenericServerRequest> request = sender.request();
  if (!request) return;
  sender.CompleteFailed();
  RemoveGeneric(request.get());
}

void NetworkManager::RemoveCommand(const ServerRequest* message) { BatchSender::Remove(commands_, message); }

void NetworkManager::RemoveGeneric(const GenericServerRequest* request) {
  auto it = std::find_if(genericRequests_.begin(), genericRequests_.end(),
                         [request](const std::shared_ptr<GenericServerRequest>& r) { return r.get() == request; });
  if (it != genericRequests_.end()) genericRequests_.erase(it);
}

bool NetworkManager::IsNumericAddressUrl(std::string_view address) {
  int numeric = 0;
  size_t start = 0;
  while (start <= address.size()) {
    size_t end = address.find_first_of(".:/", start);
    if (end == std::string_view::npos) end = address.size();
    int32_t value = 0;
    if (engine::TryParseInt32(address.substr(start, end - start), value) && value >= 0 && value <= 255) ++numeric;
    start = end + 1;
  }
  return numeric > 3;
}

std::optional<std::string> NetworkManager::Deflate(std::string_view bytes) {
  // zlib counts in 32 bits: a larger body would be cut, not compressed.
  if (bytes.size() > std::numeric_limits<uInt>::max() / 2) return std::nullopt;
  z_stream stream{};
  if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) return std::nullopt;
  std::string out;
  out.resize(deflateBound(&stream, static_cast<uLong>(bytes.size())));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  const size_t written = stream.total_out;
  deflateEnd(&stream);
  if (result != Z_STREAM_END) return std::nullopt;
  out.resize(written);
  return out;
}

NetworkManager::InflateResult NetworkManager::Inflate(std::string_view bytes, uint64_t maxBytes) {
  InflateResult result;
  size_t start = 0;
  while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\n' || bytes[start] == '\r')) ++start;
  const std::string_view data = bytes.substr(start);
  if (data.empty()) {
    result.status = InflateResult::Status::Empty;
    return result;
  }
  if (data.size() > std::numeric_limits<uInt>::max()) {
    result.error = "compressed reply too large";
    return result;
  }

  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) {
    result.error = "inflate could not start";
    return result;
  }
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  char chunk[2000];  // the copy buffer of the stream copy
  int code = Z_OK;
  while (code == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof(chunk);
    code = inflate(&stream, Z_NO_FLUSH);
    if (code != Z_OK && code != Z_STREAM_END) break;
    const size_t produced = sizeof(chunk) - stream.avail_out;
    if (result.bytes.size() + produced > maxBytes) {
      inflateEnd(&stream);
      std::string().swap(result.bytes);
      result.status = InflateResult::Status::TooLarge;
      result.error = "inflated reply past " + std::to_string(maxBytes) + " bytes";
      return result;
    }
    result.bytes.append(chunk, produced);
  }
  const char* message = stream.msg;
  inflateEnd(&stream);
  // Z_BUF_ERROR: the input ended before the stream did. Bytes after the
  // end of the stream are ignored, like the leading white space.
  if (code != Z_STREAM_END) {
    result.bytes.clear();
    result.error = message != nullptr ? message : "stream cut short";
    return result;
  }
  result.status = result.bytes.empty() ? InflateResult::Status::Empty : InflateResult::Status::Ok;
  return result;
}

bool NetworkManager::FailReplySize(ReplyOutcome& failure, std::string text) {
  Log(text);
  return failure.Fail(kCodeUnreadable, std::move(text));
}

bool NetworkManager::CheckReplySize(const engine::WebRequest& transfer, const std::string& url,
                                    ReplyOutcome& failure) {
  if (!transfer.responseTooLarge()) return true;
  return FailReplySize(failure, "reply too large at " + url + ": " + std::to_string(transfer.responseSize()) +
                                    " bytes, limit " + std::to_string(ServerConfig::maxReplyBytes()));
}

bool NetworkManager::ReadReplyText(const engine::WebRequest& transfer, bool compressed, const std::string& url,
                                   std::string& text, ReplyOutcome& failure) {
  if (!compressed) {
    text = transfer.text();
    return true;
  }
  const auto& bytes = transfer.bytes();
  const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  InflateResult inflated = Inflate(raw, ServerConfig::maxReplyBytes());
  if (inflated.status == InflateResult::Status::Empty) {
    return failure.Fail(kCodeInflateEmpty, "compressed reply inflated to nothing: " + url);
  }
  if (inflated.status == InflateResult::Status::TooLarge) {
    return FailReplySize(failure, inflated.error + " at " + url + " (" + std::to_string(raw.size()) +
                                      " compressed bytes)");
  }
  if (inflated.status == InflateResult::Status::Failed) {
    return failure.Fail(kCodeUnreadable, "inflate failed at " + url + ": " + inflated.error +
                                             " bytes=" + DeviceUtil::ToHex(raw.substr(0, kMaxErrorTextBytes / 2)) +
                                             " text=" + engine::Excerpt(transfer.text()));
  }
  // A byte-order mark is dropped as the plain path's text() drops it.
  const size_t start = inflated.bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  text = std::move(inflated.bytes);
  text.erase(0, start);
  return true;
}

// ---- picture and image downloads ----

std::string NetworkManager::PictureDownloadUrl(const std::string& address) {
  // The token goes only to the social login's own host, and only encrypted.
  constexpr std::string_view kScheme = "https://";
  std::string_view rest = address;
  if (rest.size() < kScheme.size() || !engine::OrdinalIgnoreCaseEquals(rest.substr(0, kScheme.size()), kScheme)) {
    return address;
  }
  rest.remove_prefix(kScheme.size());
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // A user-info part would let the host text stand in front of another host.
  if (authority.find('@') != std::string_view::npos || authority.find('\\') != std::string_view::npos) return address;
  const std::string_view host = authority.substr(0, authority.find(':'));
  if (host.empty() || !engine::OrdinalIgnoreCaseEquals(host, PictureHost)) return address;
  const auto token = engine::SocialSdk::currentAccessToken();
  return address + std::string(kPictureTokenSeparator) + (token ? token->tokenString : std::string());
}

bool NetworkManager::StartDownload(Download& download, const std::string& address, std::string url) {
  download.address = address;
  if (download.transfer) return false;
  download.transfer = engine::WebRequest::Get(std::move(url));
  download.startTime = frameTime_;
  return true;
}

void NetworkManager::StartPictureDownload(const std::string& address) {
  if (!StartDownload(picture_, address, PictureDownloadUrl(address))) return;
  if (PicturesExclusive) {
    state_ = kStatePicture;
  } else {
    picture_.inFlight = true;
  }
}

void NetworkManager::StartImageDownload(const std::string& address) {
  if (!StartDownload(image_, address, address)) return;
  if (ImagesExclusive) {
    state_ = kStateImage;
  } else {
    image_.inFlight = true;
  }
}

void NetworkManager::PollDownload(Download& download, const DownloadCache& cache, bool readable, bool exclusive) {
  if (download.address) {
    const std::string address = *download.address;
    if (download.transfer && download.transfer->isDone()) {
      std::shared_ptr<engine::Texture2D> texture;
      const engine::WebRequest& t = *download.transfer;
      if (t.error().empty() && t.responseCode() < 400) {
        texture = std::make_shared<engine::Texture2D>(2, 2);
        const std::vector<uint8_t>& bytes = t.bytes();
        if (texture->LoadImage(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
          if (!readable) texture->Apply(false, true);
        } else {
          texture.reset();  // not an image: delivered as none
        }
      }
      download.transfer.reset();
      download.address.reset();
      if (cache.delivered) cache.delivered(address, std::move(texture));
    } else if (frameTime_ - download.startTime <= kDownloadTimeoutSeconds) {
      return;
    } else {
      download.transfer.reset();  // abandoned
      download.address.reset();
      if (cache.failed) cache.failed(address);
    }
  }
  if (exclusive) {
    state_ = kStateIdle;
  } else {
    download.inFlight = false;
  }
}

void NetworkManager::PollPictureDownload() {
  PollDownload(picture_, PictureCache, false, PicturesExclusive);
}

void NetworkManager::ClearPictureCache() {
  if (PictureCache.clear) PictureCache.clear();
}

void NetworkManager::PollImageDownload() {
  PollDownload(image_, ImageCache, true, ImagesExclusive);
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::NetworkManager, &NetworkManager::ResetToStart);
}  // namespace

}  // namespace game
