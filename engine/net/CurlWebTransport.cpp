#include "engine/net/CurlWebTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string_view>

namespace engine {

struct CurlWebTransport::Transfer {
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::string body;  // CURLOPT_POSTFIELDS points into it: kept until the handle is released
  WebTransferResponse response;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  bool inMulti = false;
  bool failedAtStart = false;  // reported by the next Poll, never by Start
  bool finished = false;
  uint64_t maxBodyBytes = 0;  // 0: no limit
  // Times the request was about to go out: more than once means curl meant
  // to send it again on a fresh connection.
  int32_t sends = 0;
};

namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

// Called just before the request goes out, on each connection curl sends it
// on. A reused connection that dies before any byte of the reply arrived is
// taken by curl as a stale one, and the request sent again on a new
// connection; but the server may have read it and acted on it already. The
// transfer fails instead, as any dropped connection does: the caller knows
// whether its request may be posted again, curl does not.
int OnBeforeSend(void* user, char*, char*, int, int) {
  auto* transfer = static_cast<CurlWebTransport::Transfer*>(user);
  return ++transfer->sends > 1 ? CURL_PREREQFUNC_ABORT : CURL_PREREQFUNC_OK;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<CurlWebTransport::Transfer*>(user);
  const size_t n = size * count;
  std::vector<uint8_t>& body = transfer->response.body;
  if (transfer->maxBodyBytes != 0 && body.size() + n > transfer->maxBodyBytes) {
    // Past the limit: what arrived is dropped and the transfer stops (a
    // short count makes curl end it with a write error).
    transfer->response.bodyTooLarge = true;
    transfer->response.bodySize = body.size() + n;
    std::vector<uint8_t>().swap(body);
    return 0;
  }
  body.insert(body.end(), data, data + n);
  return n;
}

// Called once per header line, status lines included. A response may be
// preceded by interim ones (100 Continue); only the last one's headers count.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<CurlWebTransport::Transfer*>(user);
  const size_t n = size * count;
  std::string_view line(data, n);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  WebTransferResponse& response = transfer->response;
  if (line.starts_with("HTTP/")) {
    response.headers.clear();
    response.reason.clear();
    // "HTTP/1.1 404 Not Found": the reason is everything after the code.
    size_t codeStart = line.find(' ');
    if (codeStart != std::string_view::npos) {
      size_t reasonStart = line.find(' ', codeStart + 1);
      if (reasonStart != std::string_view::npos) response.reason = Trim(line.substr(reasonStart + 1));
    }
  } else if (line.empty()) {
    // End of a header block.
  } else if ((line.front() == ' ' || line.front() == '\t') && !response.headers.empty()) {
    // Obsolete line folding: the line continues the previous value.
    std::string& value = response.headers.back().second;
    value += ' ';
    value += Trim(line);
  } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
    response.headers.emplace_back(std::string(line.substr(0, colon)),
                                  std::string(Trim(line.substr(colon + 1))));
  }
  return n;
}

bool Configure(CURL* easy, CurlWebTransport::Transfer& transfer, const WebTransferRequest& request,
               std::string* error) {
  auto set = [&](CURLcode code) {
    if (code != CURLE_OK && error->empty()) error->assign(curl_easy_strerror(code));
    return code == CURLE_OK;
  };
  bool ok = set(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer));
  ok = ok && set(curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer));
  ok = ok && set(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
  ok = ok && set(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
  ok = ok && set(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L));
  ok = ok && set(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L));
  ok = ok && set(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L));
  ok = ok && set(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody));
  ok = ok && set(curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer));
  ok = ok && set(curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader));
  ok = ok && set(curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer));
  ok = ok && set(curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()));
  ok = ok && set(curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, OnBeforeSend));
  ok = ok && set(curl_easy_setopt(easy, CURLOPT_PREREQDATA, &transfer));
  if (request.maxBodyBytes != 0) {
    // A body announced as larger is refused before any of it arrives; the
    // body callback stops one that grows past it.
    transfer.maxBodyBytes = request.maxBodyBytes;
    ok = ok && set(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min<uint64_t>(
                                                                         request.maxBodyBytes, INT64_MAX))));
  }
  if (!ok) return false;

  bool hasContentType = false;
  for (const auto& [name, value] : request.headers) {
    // "Name;" is curl's way to send a header with an empty value.
    std::string line = name + (value.empty() ? ";" : ": " + value);
    curl_slist* next = curl_slist_append(transfer.headerList, line.c_str());
    if (!next) return set(CURLE_OUT_OF_MEMORY);
    transfer.headerList = next;
    if (curl_strequal(name.c_str(), "Content-Type")) hasContentType = true;
  }

  if (request.method == "POST") {
    transfer.body = request.body;
    ok = set(curl_easy_setopt(easy, CURLOPT_POST, 1L));
    ok = ok && set(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                    static_cast<curl_off_t>(transfer.body.size())));
    ok = ok && set(curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.data()));
    if (!ok) return false;
    // curl would add a form Content-Type of its own and pause for
    // "100 Continue" on large bodies; the request says exactly what to send.
    for (const char* line : {hasContentType ? nullptr : "Content-Type:", "Expect:"}) {
      if (!line) continue;
      curl_slist* next = curl_slist_append(transfer.headerList, line);
      if (!next) return set(CURLE_OUT_OF_MEMORY);
      transfer.headerList = next;
    }
  } else if (request.method != "GET") {
    error->assign("Unsupported request method");
    return false;
  }
  return set(curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList));
}

}  // namespace

CurlWebTransport::CurlWebTransport() {
  InitCurlOnce();
  multi_ = curl_multi_init();
}

CurlWebTransport::~CurlWebTransport() {
  for (auto& [id, transfer] : transfers_) Release(*transfer);
  transfers_.clear();
  if (multi_) curl_multi_cleanup(multi_);
}

void CurlWebTransport::Release(Transfer& transfer) {
  if (transfer.easy) {
    if (transfer.inMulti) curl_multi_remove_handle(multi_, transfer.easy);
    curl_easy_cleanup(transfer.easy);
  }
  curl_slist_free_all(transfer.headerList);
  transfer.easy = nullptr;
  transfer.headerList = nullptr;
  transfer.inMulti = false;
  transfer.body.clear();
  transfer.body.shrink_to_fit();
}

WebTransport::TransferId CurlWebTransport::Start(const WebTransferRequest& request) {
  const TransferId id = nextId_++;
  auto transfer = std::make_unique<Transfer>();
  Transfer& t = *transfer;
  transfers_.emplace(id, std::move(transfer));

  std::string error;
  t.easy = multi_ ? curl_easy_init() : nullptr;
  if (!t.easy) {
    error = "Could not create a transfer";
  } else if (Configure(t.easy, t, request, &error)) {
    if (CURLMcode code = curl_multi_add_handle(multi_, t.easy); code == CURLM_OK) {
      t.inMulti = true;
      return id;
    } else {
      error = curl_multi_strerror(code);
    }
  }
  Release(t);
  t.response.error = error.empty() ? "Could not start the transfer" : error;
  t.failedAtStart = true;
  return id;
}

void CurlWebTransport::Poll() {
  if (multi_) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      // The message dies with the handle: read it before releasing.
      CURL* easy = message->easy_handle;
      const CURLcode result = message->data.result;
      char* user = nullptr;
      curl_easy_getinfo(easy, CURLINFO_PRIVATE, &user);
      auto* transfer = reinterpret_cast<Transfer*>(user);
      if (!transfer) continue;
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      transfer->response.status = static_cast<int32_t>(std::clamp(status, 0L, 999L));
      if (result == CURLE_FILESIZE_EXCEEDED) {
        curl_off_t announced = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        transfer->response.bodyTooLarge = true;
        transfer->response.bodySize = announced > 0 ? static_cast<uint64_t>(announced) : transfer->maxBodyBytes + 1;
        std::vector<uint8_t>().swap(transfer->response.body);
      } else if (transfer->response.bodyTooLarge) {
        // Stopped by the body callback: not a transport failure of its own.
      } else if (result == CURLE_ABORTED_BY_CALLBACK && transfer->sends > 1) {
        transfer->response.error = std::string(kConnectionLost);
      } else if (result != CURLE_OK) {
        transfer->response.error =
            transfer->errorBuffer[0] != '\0' ? transfer->errorBuffer : curl_easy_strerror(result);
      }
      Release(*transfer);
      transfer->finished = true;
    }
  }
  for (auto& [id, transfer] : transfers_) {
    if (transfer->failedAtStart) transfer->finished = true;
  }
}

float CurlWebTransport::Progress(TransferId id) const {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return 0.0f;
  const Transfer& t = *it->second;
  if (t.finished) return 1.0f;
  if (!t.easy) return 0.0f;
  curl_off_t expected = -1;
  if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected) != CURLE_OK ||
      expected <= 0) {
    return 0.0f;
  }
  const double ratio = static_cast<double>(t.response.body.size()) / static_cast<double>(expected);
  return static_cast<float>(std::clamp(ratio, 0.0, 1.0));
}

bool CurlWebTransport::TakeFinished(TransferId id, WebTransferResponse* out) {
  auto it = transfers_.find(id);
  if (it == transfers_.end() || !it->second->finished) return false;
  *out = std::move(it->second->response);
  transfers_.erase(it);
  return true;
}

void CurlWebTransport::Cancel(TransferId id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  Release(*it->second);
  transfers_.erase(it);
}

}  // namespace engine
