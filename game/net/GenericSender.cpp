#include "game/net/GenericSender.h"

#include "engine/text/OutsideText.h"
#include "game/core/DeviceUtil.h"
#include "game/net/NetworkManager.h"
#include "game/core/ServerConfig.h"
#include "game/net/keys/EnvelopeKeys.h"

namespace game {

bool GenericSender::Send(std::shared_ptr<GenericServerRequest> request) {
  if (transfer_ || !request) return false;
  request_ = std::move(request);
  url_ = request_->GetUrl(manager_.genericRetries());
  std::optional<engine::WWWForm> form = request_->BuildForm();
  transfer_ = form ? std::make_shared<engine::WebRequest>(url_, *form) : std::make_shared<engine::WebRequest>(url_);
  // The protocol's own time-out, on the engine's clock, decides.
  transfer_->SetTimeout(0.0f);
  transfer_->SetMaxResponseBytes(ServerConfig::maxReplyBytes());
  transfer_->Send();
  return true;
}

ReplyOutcome GenericSender::ReadReply() {
  ReplyOutcome outcome;
  // A failed signed request names no command; never a stale one of an earlier batch.
  outcome.failedSequence = request_ ? request_->sequence() : 0;
  if (!transfer_ || !request_) return outcome;
  if (!NetworkManager::CheckReplySize(*transfer_, url_, outcome)) return outcome;

  if (!transfer_->error().empty()) {
    outcome.Fail(NetworkManager::kCodeGenericTransport, url_ + " " + transfer_->error());
    return outcome;
  }

  std::string text;
  if (!NetworkManager::ReadReplyText(*transfer_, request_->IsReplyCompressed(), url_, text, outcome)) return outcome;

  const bool accepted =
      !text.empty() && (text.front() == ProtocolKeys::kObjectReplyPrefix || text.front() == ProtocolKeys::kListReplyPrefix);
  if (!accepted) {
    // An error page or plain text: not accepted, no code of its own.
    outcome.Fail(0, engine::Excerpt(text, NetworkManager::kMaxErrorTextBytes));
    return outcome;
  }

  // Held across the callback: it may reset this sender.
  std::shared_ptr<GenericServerRequest> request = request_;
  request->SetReplyText(std::move(text));
  request->InvokeCallback();
  outcome.ok = true;
  return outcome;
}

void GenericSender::CompleteFailed() {
  if (!request_) return;
  std::shared_ptr<GenericServerRequest> request = request_;
  request->InvokeCallback();
}

void GenericSender::Reset() {
  transfer_.reset();
  request_.reset();
  url_.clear();
}

}  // namespace game
