/*
 * Carries an HTTP request from construction to its final state without blocking. Send starts a
 * transfer on the current transport and lists the request with a shared pump; each pump step polls
 * the transports, then calls Advance so that each request collects its result or times out. A
 * nonzero transferId_ marks a transfer the transport still holds, and the paths that end it set
 * the id back to 0. Finish and FinishWithError set done_ and let go of the transport.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/runtime/FramePump.h"

namespace engine {

// Advances every request in flight once per frame. It registers itself with
// FramePumps when the first request is sent and leaves on the first step that
// finds nothing in flight; a request that is aborted or destroyed only leaves
// the list, so no teardown path reaches into FramePumps.
class WebRequestPump final : public FramePump {
 public:
  // Never destroyed: a request held by a static may outlive any other static.
  static WebRequestPump& Instance() {
    static WebRequestPump* pump = new WebRequestPump;
    return *pump;
  }

  void Add(WebRequest* request) {
    // The list holds plain pointers and owns nothing, so a request must be removed before it is
    // destroyed.
    inFlight_.push_back(request);
    if (!registered_) {
      FramePumps::Add(this);
      registered_ = true;
    }
  }

  void Remove(WebRequest* request) {
    inFlight_.erase(std::remove(inFlight_.begin(), inFlight_.end(), request), inFlight_.end());
  }

  size_t InFlight() const { return inFlight_.size(); }

  void Pump() override {
    // Each transport steps once, however many requests it carries.
    std::vector<WebTransport*> transports;
    for (WebRequest* request : inFlight_) {
      // Set for each listed request: Send stores it before Add, and it is released only as the
      // request leaves the list.
      WebTransport* transport = request->transport_.get();
      if (std::find(transports.begin(), transports.end(), transport) == transports.end()) {
        transports.push_back(transport);
      }
    }
    // Polling comes before any Advance, so a transfer that ends in this step is collected in the
    // same step.
    for (WebTransport* transport : transports) transport->Poll();

    const auto now = std::chrono::steady_clock::now();
    for (size_t i = 0; i < inFlight_.size();) {
      if (inFlight_[i]->Advance(now)) {
        // The next request slides into slot i, so i must not move on here.
        inFlight_.erase(inFlight_.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    if (inFlight_.empty() && registered_) {
      registered_ = false;
      FramePumps::Remove(this);
    }
  }

 private:
  std::vector<WebRequest*> inFlight_;
  bool registered_ = false;
};

namespace {

// Folds only A to Z ('A' is 65, 65 + 32 = 97 is 'a'), so the result does not depend on the locale;
// other bytes must match exactly.
bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

// Accepts the characters HTTP allows in a header name. A space, a colon or a line break is
// refused, as is an empty name.
bool IsHeaderToken(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    if (!ok) return false;
  }
  return true;
}

// A CR or LF would end the header line and start another, and a NUL would cut the value short in a
// C string. The explicit length 3 keeps the NUL in the search set.
bool IsSafeHeaderValue(std::string_view value) {
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Fallback for replies that bring no reason phrase, as HTTP/2 ones do. An unlisted code gives an
// empty view, and the error text is then the number alone.
std::string_view StandardReason(int32_t status) {
  switch (status) {
    case 300: return "Multiple Choices";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return {};
  }
}

// Scheme, host (with port) and path: no user name, password, query or
// fragment, which may carry secrets.
std::string AddressForLog(std::string_view url) {
  std::string_view scheme;
  std::string_view rest = url;
  if (size_t end = url.find("://"); end != std::string_view::npos) {
    scheme = url.substr(0, end);
    rest = url.substr(end + 3);
  }
  rest = rest.substr(0, rest.find_first_of("?#"));
  const size_t pathStart = rest.find('/');
  std::string_view authority = rest.substr(0, pathStart);
  const std::string_view path = pathStart == std::string_view::npos ? "" : rest.substr(pathStart);
  // The last '@' counts: in "u:p@q@host" a password containing '@' is removed whole.
  if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string out;
  if (!scheme.empty()) {
    out += scheme;
    out += "://";
  }
  out += authority;
  out += path;
  return out;
}

}  // namespace

// The pump does not keep the request alive, so the caller must hold the returned pointer; dropping
// the last one cancels the transfer.
std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  auto request = std::make_shared<WebRequest>(std::move(url));
  request->Send();
  return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WWWForm& form) {
  auto request = std::make_shared<WebRequest>(std::move(url), form);
  request->Send();
  return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body,
                                             std::string contentType) {
  auto request =
      std::make_shared<WebRequest>(std::move(url), std::move(body), std::move(contentType));
  request->Send();
  return request;
}

WebRequest::WebRequest(std::string url) {
  request_.method = "GET";
  request_.url = std::move(url);
}

WebRequest::WebRequest(std::string url, const WWWForm& form) {
  request_.method = "POST";
  request_.url = std::move(url);
  // The encoded body is copied, so fields added to the form later do not reach this request.
  request_.body = form.data();
  for (const auto& [name, value] : form.headers()) SetRequestHeader(name, value);
}

WebRequest::WebRequest(std::string url, std::string body, std::string contentType) {
  request_.method = "POST";
  request_.url = std::move(url);
  request_.body = std::move(body);
  // An empty type leaves the header out altogether instead of sending it blank.
  if (!contentType.empty()) SetRequestHeader("Content-Type", contentType);
}

WebRequest::~WebRequest() {
  // A nonzero id implies that transport_ is set and the pump still lists this object; without
  // Remove its next step would use a dangling pointer.
  if (transferId_ != 0) {
    transport_->Cancel(transferId_);
    WebRequestPump::Instance().Remove(this);
  }
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
  if (sent_ || done_) return;
  if (!IsHeaderToken(name) || !IsSafeHeaderValue(value)) {
    // The name only: a value may be a credential.
    Debug::LogWarning("WebRequest: refused request header '" + std::string(name) + "'");
    return;
  }
  // A name already present, in whatever case, gets the new value but keeps its first spelling and
  // position, so no header is sent twice.
  for (auto& [existing, existingValue] : request_.headers) {
    if (EqualsAsciiNoCase(existing, name)) {
      existingValue = std::string(value);
      return;
    }
  }
  request_.headers.emplace_back(std::string(name), std::string(value));
}

// Unlike the other settings this one also works in flight: Advance reads it on each step and
// measures from Send, so a value already exceeded ends the request at the next step.
void WebRequest::SetTimeout(float seconds) { timeoutSeconds_ = seconds; }

void WebRequest::SetMaxResponseBytes(uint64_t bytes) {
  // Finish compares the body with this same number, so it must stay what the transport was given.
  if (sent_ || done_) return;
  request_.maxBodyBytes = bytes;
}

void WebRequest::Send() {
  if (sent_ || done_) return;
  sent_ = true;
  // Kept until the request ends, because the id has a meaning only for the transport that issued
  // it and another may become current meanwhile.
  transport_ = WebTransport::Current();
  startTime_ = std::chrono::steady_clock::now();
  transferId_ = transport_->Start(request_);
  WebRequestPump::Instance().Add(this);
}

// Also ends a request that was never sent. One already done keeps its result, and nothing is
// logged because the caller asked for the end.
void WebRequest::Abort() {
  if (done_) return;
  if (transferId_ != 0) {
    transport_->Cancel(transferId_);
    transferId_ = 0;
    WebRequestPump::Instance().Remove(this);
  }
  sent_ = true;  // an aborted request is never sent later
  FinishWithError(kAbortError, false);
}

size_t WebRequest::InFlightCount() { return WebRequestPump::Instance().InFlight(); }

// Steps all listed requests, not a chosen one, and does nothing when the list is empty.
void WebRequest::PumpInFlight() {
  if (WebRequestPump::Instance().InFlight() > 0) WebRequestPump::Instance().Pump();
}

// Returns true once the request has ended, which tells the pump to drop it. The result is looked
// for before the clock is checked, so a reply collected in the step where the deadline passes
// still counts.
bool WebRequest::Advance(std::chrono::steady_clock::time_point now) {
  WebTransferResponse response;
  if (transport_->TakeFinished(transferId_, &response)) {
    transferId_ = 0;
    Finish(std::move(response));
    return true;
  }
  // NaN or <= 0: no limit.
  if (timeoutSeconds_ > 0.0f &&
      now - startTime_ >= std::chrono::duration<double>(static_cast<double>(timeoutSeconds_))) {
    // Must precede FinishWithError, which releases transport_.
    transport_->Cancel(transferId_);
    transferId_ = 0;
    FinishWithError(kTimeoutError, true);
    return true;
  }
  progress_ = transport_->Progress(transferId_);
  return false;
}

// Status, headers and body are stored before any check, so a transport error leaves whatever had
// arrived readable. The size check comes first and takes precedence over an error text.
void WebRequest::Finish(WebTransferResponse response) {
  status_ = response.status;
  responseHeaders_ = std::move(response.headers);
  body_ = std::move(response.body);
  const uint64_t limit = request_.maxBodyBytes;
  if (response.bodyTooLarge || (limit != 0 && body_.size() > limit)) {
    // A transport that does not stop the body itself is held to the limit here.
    tooLarge_ = true;
    // The transport may have dropped the body already, so its own count is used; otherwise the
    // size is read before the swap below empties body_. The swap also frees the memory, which
    // clear would not.
    tooLargeSize_ = response.bodyTooLarge ? response.bodySize : body_.size();
    std::vector<uint8_t>().swap(body_);
    FinishWithError(kTooLargeError, true);
    return;
  }
  if (!response.error.empty()) {
    FinishWithError(response.error, true);
    return;
  }
  // A status outside 200 to 299 sets an error such as "404 Not Found", but the body stays
  // available and nothing is logged.
  if (status_ < 200 || status_ >= 300) {
    std::string_view reason = response.reason.empty() ? StandardReason(status_) : response.reason;
    error_ = std::to_string(status_);
    if (!reason.empty()) {
      error_ += ' ';
      error_ += reason;
    }
  }
  done_ = true;
  progress_ = 1.0f;
  transport_.reset();
}

void WebRequest::FinishWithError(std::string_view error, bool log) {
  error_ = std::string(error);
  done_ = true;
  progress_ = 1.0f;
  // A finished request that someone still holds does not keep its transport alive.
  transport_.reset();
  if (log) LogFailure();
}

void WebRequest::LogFailure() const {
  std::string line = "WebRequest " + request_.method + " " + AddressForLog(request_.url) + " failed: " + error_;
  if (tooLarge_) {
    // With a limit of 100 and 150 bytes counted, the line ends in " (150 bytes, limit 100)".
    line += " (" + std::to_string(tooLargeSize_) + " bytes, limit " + std::to_string(request_.maxBodyBytes) + ")";
  }
  Debug::LogWarning(line);
}

std::string WebRequest::text() const {
  size_t start = 0;
  // Skips a UTF-8 byte order mark, so EF BB BF 68 69 reads as "hi". The size test comes first
  // because a shorter body has no third byte to look at.
  if (body_.size() >= 3 && body_[0] == 0xEF && body_[1] == 0xBB && body_[2] == 0xBF) start = 3;
  return std::string(body_.begin() + static_cast<std::ptrdiff_t>(start), body_.end());
}

// The first match wins when a header is repeated. A missing header and one with an empty value
// both give an empty string.
std::string WebRequest::GetResponseHeader(std::string_view name) const {
  for (const auto& [key, value] : responseHeaders_) {
    if (EqualsAsciiNoCase(key, name)) return value;
  }
  return {};
}

}  // namespace engine
