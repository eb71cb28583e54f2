#pragma once
// The layer under WebRequest that moves bytes: start a transfer from a plain
// description, advance every transfer a little on Poll, hand back what a
// finished one produced, or drop one. The default transport is libcurl's multi
// interface (CurlWebTransport); tests swap in a ScriptedWebTransport.
//
// A transport is used from the game thread only and never blocks: Start and
// Cancel return at once, and Poll does one non-blocking step. A transfer ends
// only inside Poll, never inside Start, so a request is never done in the frame
// it was sent.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Header fields in the order they were written, names as written.
using WebHeaders = std::vector<std::pair<std::string, std::string>>;

struct WebTransferRequest {
  std::string method;  // "GET" or "POST"
  std::string url;
  WebHeaders headers;  // extra request headers, in order
  std::string body;    // sent as the POST body; unused for GET
  // A response body longer than this ends the transfer as too large (nothing
  // past it is kept); 0 means no limit.
  uint64_t maxBodyBytes = 0;
};

struct WebTransferResponse {
  int32_t status = 0;     // HTTP status of the final response; 0 when none arrived
  std::string reason;     // reason phrase of that status line; may be empty (HTTP/2 has none)
  WebHeaders headers;     // headers of the final response only
  std::vector<uint8_t> body;
  std::string error;      // transport failure (connect, TLS, dropped connection); empty when none
  // The body passed maxBodyBytes: body is then empty and bodySize the bytes
  // the server announced or had sent when the transfer was stopped.
  bool bodyTooLarge = false;
  uint64_t bodySize = 0;
};

class WebTransport {
 public:
  using TransferId = uint64_t;  // never 0

  virtual ~WebTransport() = default;

  virtual TransferId Start(const WebTransferRequest& request) = 0;
  // One non-blocking step of every transfer in flight.
  virtual void Poll() = 0;
  // Download progress of a transfer in flight, 0..1; 0 while the size is unknown.
  virtual float Progress(TransferId id) const = 0;
  // When the transfer has ended: moves its result into *out, forgets it and
  // returns true. Otherwise false.
  virtual bool TakeFinished(TransferId id, WebTransferResponse* out) = 0;
  // Drops a transfer, running or finished and not yet taken. Unknown ids are ignored.
  virtual void Cancel(TransferId id) = 0;

  // The transport new requests start on; created as a CurlWebTransport on
  // first use. A request keeps the transport it started on until it ends.
  static std::shared_ptr<WebTransport> Current();
  // Replaces the current transport (null restores the libcurl default) and
  // returns the previous one.
  static std::shared_ptr<WebTransport> SetCurrent(std::shared_ptr<WebTransport> transport);
};

}  // namespace engine
