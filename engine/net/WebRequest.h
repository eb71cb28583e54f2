#pragma once
// One HTTP transfer: a GET, a form POST or a POST of raw bytes. Like the
// classic engine's web transfer, the factories start it at once:
//
//   auto www = WebRequest::Post(url, form);
//   co_await *www;                        // or poll www->isDone() each frame
//   if (www->error().empty()) Use(www->text());
//
// The constructors build an unsent request instead, for setting headers and
// the time-out first; Send() starts it.
//
// Transfers advance on one shared frame pump (registered with FramePumps while
// any request is in flight); each pump step polls the transport once and never
// waits on the network. Results are read on the game thread only.
//
// Results once done:
//   - error(): empty on success. A transport failure (no connection, TLS
//     failure, dropped connection) gives the transport's text; a time-out gives
//     "Request timed out"; Abort gives "Request aborted"; a body past the limit
//     of SetMaxResponseBytes gives "Response too large". Any HTTP status
//     outside 200..299 with no transport failure gives the status and its
//     reason phrase, "404 Not Found" (the server's phrase, or the standard one
//     when the server sent none, or only the number when neither is known):
//     redirects are not followed, so a 3xx is a failure like a 4xx.
//   - responseCode(): HTTP status of the final response, 0 when none arrived.
//   - bytes(), text(), responseHeaders(): what arrived, also for HTTP errors
//     (the server's error page) and partial transfers; no bytes for a body
//     that was too large.
//
// Requests are never logged with their body, form or query string (a signed
// form carries secrets): a failure is logged as method, scheme, host and path.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/WWWForm.h"
#include "engine/net/WebTransport.h"
#include "engine/runtime/Awaitable.h"

namespace engine {

class WebRequest : public Awaitable {
 public:
  static constexpr float kDefaultTimeoutSeconds = 60.0f;

  // Started at once.
  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> Post(std::string url, const WWWForm& form);
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                          std::string contentType);

  // Not started until Send().
  explicit WebRequest(std::string url);                     // GET
  WebRequest(std::string url, const WWWForm& form);          // form POST
  WebRequest(std::string url, std::string body, std::string contentType);  // raw POST
  ~WebRequest() override;  // drops a transfer in flight without waiting
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Before Send(): adds a header, or replaces one of the same name (ASCII case
  // ignored). A name that is not an HTTP token or a value holding CR, LF or NUL
  // is refused (logged with the name only) so nothing can be smuggled into the
  // request. Ignored after Send().
  void SetRequestHeader(std::string_view name, std::string_view value);
  // Seconds from Send() until an unfinished transfer is dropped and done with
  // the time-out error; 0 or less means no limit. May be changed while in flight.
  void SetTimeout(float seconds);
  // Before Send(): a response body longer than this many bytes ends the
  // transfer with "Response too large", and none of it is kept; 0 (the
  // default) means no limit.
  void SetMaxResponseBytes(uint64_t bytes);
  // Starts the transfer on the current transport. Only the first call counts.
  void Send();
  // Drops the transfer without waiting; the request is done with "Request
  // aborted" (an unsent one too), so a coroutine waiting on it resumes.
  // Nothing once done.
  void Abort();

  bool IsReady() const override { return done_; }
  bool isDone() const { return done_; }
  float progress() const { return progress_; }  // download progress 0..1; 1 once done
  const std::string& error() const { return error_; }
  int32_t responseCode() const { return status_; }
  const std::vector<uint8_t>& bytes() const { return body_; }
  std::string text() const;  // bytes as UTF-8 text, a leading UTF-8 byte-order mark removed
  const WebHeaders& responseHeaders() const { return responseHeaders_; }
  // The body passed the SetMaxResponseBytes limit; responseSize() is then the
  // size the server announced or had sent when the transfer was stopped.
  bool responseTooLarge() const { return tooLarge_; }
  uint64_t responseSize() const { return tooLarge_ ? tooLargeSize_ : body_.size(); }
  // First response header of that name (ASCII case ignored); empty when absent.
  std::string GetResponseHeader(std::string_view name) const;
  const std::string& url() const { return request_.url; }

  // Requests sent and not yet done, over every transport.
  static size_t InFlightCount();
  // Between frames: one step of every request in flight, as a frame's pump
  // would take it (a loop that waits for a reply on the wall clock).
  static void PumpInFlight();

  static constexpr std::string_view kTimeoutError = "Request timed out";
  static constexpr std::string_view kAbortError = "Request aborted";
  static constexpr std::string_view kTooLargeError = "Response too large";

 private:
  friend class WebRequestPump;

  // One pump step after the transports were polled; true when it ended.
  bool Advance(std::chrono::steady_clock::time_point now);
  void Finish(WebTransferResponse response);
  void FinishWithError(std::string_view error, bool log);
  void LogFailure() const;

  WebTransferRequest request_;
  std::shared_ptr<WebTransport> transport_;  // the one it started on
  WebTransport::TransferId transferId_ = 0;  // 0 when no transfer is held
  std::chrono::steady_clock::time_point startTime_{};
  float timeoutSeconds_ = kDefaultTimeoutSeconds;
  bool sent_ = false;
  bool done_ = false;
  float progress_ = 0.0f;
  int32_t status_ = 0;
  std::string error_;
  std::vector<uint8_t> body_;
  bool tooLarge_ = false;
  uint64_t tooLargeSize_ = 0;
  WebHeaders responseHeaders_;
};

}  // namespace engine
