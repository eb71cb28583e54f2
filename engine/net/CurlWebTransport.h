#pragma once
// The default transport: libcurl's multi interface on the game thread. Poll
// calls curl_multi_perform once (no poll or wait), so a frame never waits on
// the network, and no thread of ours exists.
//
// Settings every transfer gets: http and https only (a server-supplied address
// cannot reach file:// or other schemes), certificate and host-name checks on
// for https, redirects not followed, no "Expect: 100-continue" pause before a
// POST body, no signals (the game may run threads of its own). A body limit
// is enforced while the body arrives: nothing past it is kept. A request is
// sent once: where curl would send it again by itself (a reused connection
// that closed before the reply began), the transfer fails with
// kConnectionLost instead.

#include <map>
#include <memory>
#include <string_view>

#include "engine/net/WebTransport.h"

typedef void CURLM;  // libcurl's own opaque typedef, so curl.h stays out of this header

namespace engine {

class CurlWebTransport : public WebTransport {
 public:
  static constexpr std::string_view kConnectionLost = "Connection closed before the reply arrived";

  CurlWebTransport();
  ~CurlWebTransport() override;
  CurlWebTransport(const CurlWebTransport&) = delete;
  CurlWebTransport& operator=(const CurlWebTransport&) = delete;

  TransferId Start(const WebTransferRequest& request) override;
  void Poll() override;
  float Progress(TransferId id) const override;
  bool TakeFinished(TransferId id, WebTransferResponse* out) override;
  void Cancel(TransferId id) override;

  struct Transfer;  // one easy handle and what it has received so far

 private:
  void Release(Transfer& transfer);

  CURLM* multi_ = nullptr;
  std::map<TransferId, std::unique_ptr<Transfer>> transfers_;
  TransferId nextId_ = 1;
};

}  // namespace engine
