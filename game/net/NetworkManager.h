#pragma once
// The client's single request queue and transport. Command messages wait in
// the command list and go in signed batches to the game endpoint; signed
// parameter requests wait in their own list and go one at a time to their
// service endpoints. Both lists share one sequence counter and leave in that
// order: the oldest waiting item goes first, so a batch never carries a
// command younger than a waiting signed request.
//
// NetworkUpdate is the per-frame step; the running scene's driver runs it
// through the client's network step (ServerApi::NetworkUpdate: the boot
// sequence before its own state machine, the main scene's driver as the
// second step of its frame), which then does what the replies asked of the
// client (TakePlayerDataRefresh, ServerCallParams::TakeFriendListsStale).
// It never blocks: transfers are polled. At most one queue transfer is in
// flight; messages sent at once (SendNow) travel beside it, each on a sender
// of its own, so none abandons another.
//
// States: 0 idle, 1 signed request in flight, 2 batch in flight, 3 and 4
// exclusive picture and image downloads, 5 network error box shown after a
// final time-out, 6 the same after a final failed reply, with one error
// report.
//
// Downloads: player pictures (the picture cache) run beside the queue
// unless PicturesExclusive; remote images (the image cache) occupy the queue
// as state 4 while ImagesExclusive (the default), when no command waits. One
// address at a time per kind; a transfer error or an image that does not
// decode is delivered as none, a download unfinished after 10 s of frame time
// is abandoned and reported to its cache as a failure (the cache tries an
// address once more). Addresses are never logged: picture addresses may carry
// the social login's token.
//
// Failures: transport errors and time-outs are retried over the endpoint's
// addresses up to ServerConfig::retryCount, with the retry indicator shown;
// after a success on a retry every endpoint list is rebuilt by the kind of
// address that worked. Final failures show the network error box, drop both
// lists (each dropped command's failure callback runs, with the failure
// code), and after a failed reply post one error report (command 260001).
// Client codes: 101 signed request transport error (also the code of its
// time-out), 201 batch transport error (also the code of a batch time-out), 301 a compressed reply inflated to
// nothing, 302 a compressed batch body could not be produced, 401 a reply that
// could not be read (a body or an inflated text past ServerConfig's reply
// size, a reply past the value budget, inflate failure, text that is not
// JSON or not a list, an element that names no message of the batch, a
// malformed element or a reader that failed or threw).
//
// Everything runs on the game thread. Times are engine real time (seconds
// since start-up, not scaled by the game speed), kept in double.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/net/GenericServerRequest.h"
#include "game/net/ServerRequest.h"
#include "game/net/TransportEvents.h"

namespace engine {
class Texture2D;
class WebRequest;
}

namespace game {

class BatchSender;
class GenericSender;

// What a sender found in a finished transfer (or in a body it could not
// build): the manager applies it to its error fields and decides from it.
// The senders never write into the manager.
struct ReplyOutcome {
  bool ok = false;  // every element accepted / the reply accepted
  int64_t code = 0;
  std::string text;
  // Why a reply that was read was refused, where `text` quotes the reply.
  std::string reason;
  int32_t failedSequence = 0;
  int32_t failedCommand = 0;
  // Batch messages whose element was read but whose server code they did not
  // handle, in reply order.
  std::vector<std::shared_ptr<ServerRequest>> rejected;

  // A failure: code and text (the failed fields stay).
  bool Fail(int64_t failureCode, std::string failureText) {
    ok = false;
    code = failureCode;
    text = std::move(failureText);
    return false;
  }
};

class NetworkManager {
 public:
  static constexpr int32_t kStateIdle = 0;
  static constexpr int32_t kStateGeneric = 1;
  static constexpr int32_t kStateBatch = 2;
  static constexpr int32_t kStatePicture = 3;
  static constexpr int32_t kStateImage = 4;
  static constexpr int32_t kStateTimeoutBox = 5;
  static constexpr int32_t kStateErrorBox = 6;

  static constexpr int64_t kCodeGenericTransport = 101;
  static constexpr int64_t kCodeBatchTransport = 201;
  static constexpr int64_t kCodeInflateEmpty = 301;
  static constexpr int64_t kCodeNoPayload = 302;
  static constexpr int64_t kCodeUnreadable = 401;

  // A keepalive is due after this long even while the queue is busy.
  static constexpr double kKeepaliveBusyLimit = 120.0;
  // Error texts are cut to this many bytes (they travel in the error report).
  static constexpr size_t kMaxErrorTextBytes = 2048;

  using CommandList = std::deque<std::shared_ptr<ServerRequest>>;
  using GenericList = std::deque<std::shared_ptr<GenericServerRequest>>;

  // ---- picture and image downloads ----
  static constexpr double kDownloadTimeoutSeconds = 10.0;
  // Placed between a picture address and the social login's access token.
  static constexpr std::string_view kPictureTokenSeparator = "?access_token=";
  static inline bool PicturesExclusive = false;
  static inline bool ImagesExclusive = true;
  // A cache whose addresses the manager downloads (player pictures, remote
  // images). Each cache gives itself when it is made, so the transport knows
  // no label: the next address it waits for, where a download goes (null: a
  // transfer error or not an image), where an abandoned one is reported, and
  // how the cache empties. A part left empty does nothing.
  struct DownloadCache {
    std::function<std::optional<std::string>()> next;
    std::function<void(const std::string& address, std::shared_ptr<engine::Texture2D> texture)> delivered;
    std::function<void(const std::string& address)> failed;
    std::function<void()> clear;
  };
  static inline DownloadCache PictureCache;
  static inline DownloadCache ImageCache;
  // Empties the picture cache (a new start-up forgets the pictures).
  static void ClearPictureCache();
  // The social network's picture host, the one host a picture address
  // carries the social login's token to.
  static inline std::string PictureHost = "graph.social.example";
  // The address a picture download gets: the token appended only for an
  // https address of PictureHost; any other address is fetched without it.
  static std::string PictureDownloadUrl(const std::string& address);
  void StartPictureDownload(const std::string& address);
  void StartImageDownload(const std::string& address);
  void PollPictureDownload();
  void PollImageDownload();
  bool pictureInFlight() const { return picture_.inFlight; }
  bool imageInFlight() const { return image_.inFlight; }

  static NetworkManager& Instance();
  // Drops the instance (abandoning its transfers) so the next Instance()
  // starts fresh (tests).
  static void ResetToStart();

  NetworkManager();
  ~NetworkManager();
  NetworkManager(const NetworkManager&) = delete;
  NetworkManager& operator=(const NetworkManager&) = delete;

  // Numbers and queues a command message; nothing for none. Urgent: the next
  // idle step posts a batch whatever the batch interval.
  void Enqueue(std::shared_ptr<ServerRequest> message, bool urgent);
  // Queues a signed request to every base address followed by the path.
  // Kind k takes bit k of the reply-compression mask. Returns none (and queues
  // nothing) when the endpoint has no address list.
  std::shared_ptr<GenericServerRequest> SendGeneric(const std::vector<std::string>* baseAddresses,
                                                    std::string_view path,
                                                    std::optional<GenericParameters> parameters,
                                                    std::string signingSuffix, GenericReplyCallback callback,
                                                    int32_t kind);
  std::shared_ptr<GenericServerRequest> EnqueueGeneric(std::vector<std::string> addresses,
                                                       std::optional<GenericParameters> parameters,
                                                       std::string signingSuffix, GenericReplyCallback callback,
                                                       int32_t kind);

  void NetworkUpdate();

  // Numbers the message and posts it at once, alone, outside the lists, on a
  // sender of its own. Its reply is not read and its callback never runs.
  // True when the post started.
  bool SendNow(std::shared_ptr<ServerRequest> message);

  // Clear, then enabled, not logged in, state 0 (the boot sequence calls it).
  void Reset();
  // Empties both lists (dropping each command with the current error code),
  // forgets the transfers of the two queue senders and both retry counts. The
  // state, the direct senders and the error fields stay.
  void Clear();
  // No traffic until the next Reset; messages enqueued meanwhile wait.
  void Disable();
  bool IsEnabled() const { return enabled_; }
  int32_t GetState() const { return state_; }
  // Clears the call parameters' session state, marks the queue logged in and,
  // with a user id and a session token, sends a keepalive at once.
  void MarkLoggedIn();
  // With a user id and a session token: notes the time and has the call
  // parameters queue the keepalive request.
  void SendKeepalive();
  void SetKeepaliveInterval(float seconds);
  float GetKeepaliveInterval() const;
  // The network error box's button.
  void OnErrorConfirmed();
  // Whether a batch reply asked for the player data again (the server's
  // refresh codes), clearing the mark. The client's frame step takes it right
  // after NetworkUpdate and requests the data, so the request follows the
  // refresh notice in the same frame, as the next message of the queue.
  bool TakePlayerDataRefresh();

  // Split at '.', ':' and '/': numeric when more than three parts read as a
  // whole number from 0 to 255.
  static bool IsNumericAddressUrl(std::string_view address);

  // zlib-wrapped deflate at the default level; none when zlib fails.
  static std::optional<std::string> Deflate(std::string_view bytes);
  struct InflateResult {
    enum class Status { Ok, Empty, Failed, TooLarge } status = Status::Failed;
    std::string bytes;
    std::string error;  // zlib's message when Failed
  };
  // Skips leading spaces, line feeds and carriage returns, then inflates a
  // zlib-wrapped stream. Failed for a broken or cut stream, TooLarge past
  // maxBytes (the network path passes ServerConfig::maxReplyBytes; no bytes
  // are kept), Empty for no input or a stream of nothing.
  static InflateResult Inflate(std::string_view bytes, uint64_t maxBytes);
  // A finished transfer whose body went past ServerConfig::maxReplyBytes:
  // false, with code 401 and the size in `failure` (and in the log).
  static bool CheckReplySize(const engine::WebRequest& transfer, const std::string& url, ReplyOutcome& failure);
  // The reply text of a finished transfer, inflated when the reply is
  // compressed (to at most ServerConfig::maxReplyBytes), a leading UTF-8
  // byte-order mark removed on both paths; false (with the code and text in
  // `failure`) when it cannot be inflated.
  static bool ReadReplyText(const engine::WebRequest& transfer, bool compressed, const std::string& url,
                            std::string& text, ReplyOutcome& failure);
  // A failed read that names the reply's size: the failure's text, also logged.
  static bool FailReplySize(ReplyOutcome& failure, std::string text);

  // ---- read by tests and the senders ----
  int64_t errorCode() const { return errorCode_; }
  const std::string& errorText() const { return errorText_; }
  // Why the last reply read was refused (its address and what was wrong),
  // when errorText quotes that reply; empty otherwise.
  const std::string& errorReason() const { return errorReason_; }
  int32_t failedSequence() const { return failedSequence_; }
  int32_t failedCommand() const { return failedCommand_; }
  int32_t genericRetries() const { return genericRetries_; }
  int32_t batchRetries() const { return batchRetries_; }
  bool loggedIn() const { return loggedIn_; }
  bool reportSent() const { return reportSent_; }
  const CommandList& commands() const { return commands_; }
  const GenericList& genericRequests() const { return genericRequests_; }
  size_t directSenderCount() const { return directSenders_.size(); }
  int32_t sequenceCounter() const { return sequenceCounter_; }
  void SetSequenceCounterForTesting(int32_t value) { sequenceCounter_ = value; }

  // The request-timing switch of the frame-rate meter, which then shows the
  // last and the longest request duration in seconds.
  // Told of each request as it is queued: a command message's command (kind
  // 0, no address), or a signed request's kind and first address (command
  // 0). The main job tells a press's own requests from the timed ones by it.
  using QueueWatcher = std::function<void(int32_t command, int32_t kind, std::string_view address)>;
  static void SetQueueWatcher(QueueWatcher watcher) { QueueWatcherSlot() = std::move(watcher); }

  static inline bool RequestTimingOn = false;
  static inline float LastRequestSeconds = 0.0f;
  static inline float LongestRequestSeconds = 0.0f;

 private:
  int32_t NextSequence();
  static QueueWatcher& QueueWatcherSlot();
  void IdleStep();
  void StartGenericRequest();
  void StartBatch(int32_t limit);
  void PollGenericRequest();
  void PollBatch();
  void ErrorReportStep();
  void ReleaseFinishedDirectSenders();
  void Retry(int32_t& counter);
  void FinalFailure(int32_t titleId, int32_t textId, int32_t newState);
  void ReorderByAddress(const std::string& url);
  std::string GeneralErrorText() const;
  std::string GetText(int32_t id) const;
  void ShowBox(TransportEvent::BoxStyle style, int32_t titleId, const std::string& text);
  void HideWaitIndicator();
  static void Log(std::string_view message);
  bool HasSession() const;

  void SetError(int64_t code, std::string text);
  // The error fields name one read only: cleared before a sender reads, set
  // from its outcome after.
  void BeginRead(int32_t failedSequence);
  void Apply(const ReplyOutcome& outcome);
  void CompleteFailedGeneric(GenericSender& sender);
  void RemoveCommand(const ServerRequest* message);
  void RemoveGeneric(const GenericServerRequest* request);

  struct Download {
    std::optional<std::string> address;
    std::shared_ptr<engine::WebRequest> transfer;
    double startTime = 0.0;
    bool inFlight = false;
  };
  // Starts `url` for `address` unless a transfer runs; true when it started.
  bool StartDownload(Download& download, const std::string& address, std::string url);
  // One poll; the texture decoder and the cache's answers per kind.
  void PollDownload(Download& download, const DownloadCache& cache, bool readable, bool exclusive);

  Download picture_;
  Download image_;
  bool enabled_ = true;
  int32_t state_ = kStateIdle;
  std::unique_ptr<GenericSender> genericSender_;
  GenericList genericRequests_;
  std::unique_ptr<BatchSender> batchSender_;
  CommandList commands_;
  std::vector<std::unique_ptr<BatchSender>> directSenders_;
  double requestStartTime_ = 0.0;
  double lastBatchTime_ = 0.0;
  // When the last batch whose reply left a command unanswered was posted.
  double unansweredPostTime_ = 0.0;
  double lastKeepaliveTime_ = 0.0;
  double frameTime_ = 0.0;
  int32_t sequenceCounter_ = 0;
  int32_t failedSequence_ = 0;
  int32_t failedCommand_ = 0;
  int64_t errorCode_ = 0;
  std::string errorText_;
  std::string errorReason_;
  bool reportSent_ = false;
  bool loggedIn_ = false;
  int32_t genericRetries_ = 0;
  int32_t batchRetries_ = 0;
  bool retryIndicatorShown_ = false;
  bool playerDataRefresh_ = false;
  // Commands wait for a game address (said once per wait).
  bool commandsHeld_ = false;
  // Counts Clear calls, so a step can tell that a callback it ran reset the queue.
  uint64_t clearSerial_ = 0;
};

}  // namespace game
