#include "game/net/GenericSender.h"

#include "game/core/DeviceUtil.h"
#include "game/net/NetworkManager.h"
#include "game/net/ProtocolKeys.h"

namespace game {

bool GenericSender::Send(std::shared_ptr<GenericServerRequest> request) {
  if (transfer_ || !request) return false;
  request_ = std::move(request);
  url_ = request_->GetUrl(manager_.genericRetries_);
  std::optional<engine::WWWForm> form = request_->BuildForm();
  transfer_ = form ? std::make_shared<engine::WebRequest>(url_, *form) : std::make_shared<engine::WebRequest>(url_);
  // The protocol's own time-out, on the engine's clock, decides.
  transfer_->SetTimeout(0.0f);
  transfer_->Send();
  return true;
}

bool GenericSender::ReadReply() {
  NetworkManager& m = manager_;
  m.errorCode_ = 0;
  m.errorText_.clear();
  // A failed signed request names no command; never a stale one of an earlier batch.
  m.failedSequence_ = request_ ? request_->sequence() : 0;
  m.failedCommand_ = 0;
  if (!transfer_ || !request_) return false;

  if (!transfer_->error().empty()) {
    m.SetError(NetworkManager::kCodeGenericTransport, url_ + " " + transfer_->error());
    return false;
  }

  std::string text;
  if (!m.ReadReplyText(*transfer_, request_->IsReplyCompressed(), url_, text)) return false;

  const bool accepted =
      !text.empty() && (text.front() == ProtocolKeys::kObjectReplyPrefix || text.front() == ProtocolKeys::kListReplyPrefix);
  if (!accepted) {
    // An error page or plain text: not accepted, no code of its own.
    m.SetError(m.errorCode_, std::move(text));
    return false;
  }

  // Held across the callback: it may clear the list.
  std::shared_ptr<GenericServerRequest> request = request_;
  request->SetReplyText(std::move(text));
  request->InvokeCallback();
  m.RemoveGeneric(request.get());
  return true;
}

void GenericSender::CompleteFailed() {
  if (!request_) return;
  std::shared_ptr<GenericServerRequest> request = request_;
  request->InvokeCallback();
  manager_.RemoveGeneric(request.get());
}

void GenericSender::Reset() {
  transfer_.reset();
  request_.reset();
  url_.clear();
}

}  // namespace game
