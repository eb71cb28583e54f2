/*
 * Pairs queued replies with started transfers and ends each one after a set number of polls. Start
 * and Enqueue both attempt the pairing, so either may come first. TakeFinished and Cancel forget
 * the transfer, while its record in sent_ stays for the test to inspect.
 */
#include "engine/net/ScriptedWebTransport.h"

#include <algorithm>

namespace engine {

void ScriptedWebTransport::Enqueue(ScriptedWebReply reply) {
  queue_.push_back(std::move(reply));
  AssignReplies();
}

size_t ScriptedWebTransport::inFlight() const {
  return static_cast<size_t>(std::count_if(sent_.begin(), sent_.end(), [](const Sent& s) {
    return !s.cancelled && !s.finished;
  }));
}

// Oldest waiting transfer gets the oldest queued reply.
void ScriptedWebTransport::AssignReplies() {
  for (auto& [id, transfer] : transfers_) {
    if (queue_.empty()) return;
    if (transfer.hasReply) continue;
    transfer.reply = std::move(queue_.front());
    queue_.erase(queue_.begin());
    transfer.hasReply = true;
  }
}

WebTransport::TransferId ScriptedWebTransport::Start(const WebTransferRequest& request) {
  const TransferId id = nextId_++;
  sent_.push_back({request, false, false});
  // An index, not a pointer: later push_backs may move the elements of sent_.
  transfers_[id].sentIndex = sent_.size() - 1;
  AssignReplies();
  return id;
}

void ScriptedWebTransport::Poll() {
  for (auto& [id, transfer] : transfers_) {
    if (!transfer.hasReply || transfer.finished) continue;
    // An afterPolls of 0 or less still takes one poll. With 3, Progress reads 0, 1/3, 2/3, then 1.
    if (++transfer.polls >= std::max(1, transfer.reply.afterPolls)) {
      transfer.finished = true;
      sent_[transfer.sentIndex].finished = true;
    }
  }
}

float ScriptedWebTransport::Progress(TransferId id) const {
  auto it = transfers_.find(id);
  if (it == transfers_.end() || !it->second.hasReply) return 0.0f;
  const Transfer& t = it->second;
  if (t.finished) return 1.0f;
  return static_cast<float>(t.polls) / static_cast<float>(std::max(1, t.reply.afterPolls));
}

bool ScriptedWebTransport::TakeFinished(TransferId id, WebTransferResponse* out) {
  auto it = transfers_.find(id);
  if (it == transfers_.end() || !it->second.finished) return false;
  ScriptedWebReply& reply = it->second.reply;
  out->status = reply.status;
  out->reason = std::move(reply.reason);
  out->headers = std::move(reply.headers);
  // The bodyTooLarge flag is not set here; WebRequest::Finish compares the body with the limit
  // itself.
  out->body.assign(reply.body.begin(), reply.body.end());
  out->error = std::move(reply.error);
  transfers_.erase(it);
  return true;
}

void ScriptedWebTransport::Cancel(TransferId id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  // A transfer that finished but was never taken stays recorded as finished, not cancelled.
  if (!it->second.finished) sent_[it->second.sentIndex].cancelled = true;
  transfers_.erase(it);
}

}  // namespace engine
