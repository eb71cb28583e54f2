#include "game/net/BatchSender.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/crypto/Base64.h"
#include "game/json/JsonCodec.h"
#include "game/core/DeviceUtil.h"
#include "game/net/NetworkManager.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/ServerConfig.h"
#include "game/platform/AccountSession.h"
#include "game/screens/clan/BodySalter.h"

namespace game {

void BatchSender::Collect(CommandList& commands, int32_t limit) {
  sent_.clear();
  bySequence_.clear();
  // A settled message is never sent again. They normally leave the list when
  // their reply is matched; any still there go now, before the head is read.
  std::erase_if(commands, [](const std::shared_ptr<ServerRequest>& m) { return !m || m->settled(); });
  if (!commands.empty()) {
    const std::shared_ptr<ServerRequest>& head = commands.front();
    if (head->batchable) {
      for (const std::shared_ptr<ServerRequest>& message : commands) {
        if (!message->batchable || message->sequence >= limit) break;
        bySequence_.emplace(message->sequence, message);
        sent_.push_back(message);
      }
    } else {
      bySequence_.emplace(head->sequence, head);
      sent_.push_back(head);
    }
  }
  BuildBody();
}

void BatchSender::BuildBody() {
  form_.reset();
  bodyText_.clear();
  buildFailed_ = false;
  if (sent_.empty()) return;

  const NetworkHooks& hooks = manager_.hooks();
  const std::string& userId = AccountSession::Instance().GetUserId();
  JsonList list;
  list.reserve(sent_.size());
  for (const auto& message : sent_) list.push_back(message->ToRequestObject());
  JsonObject body;
  body.reserve(4);
  body.insert_or_assign(std::string(ProtocolKeys::kUserId), JsonData(userId));
  body.insert_or_assign(std::string(ProtocolKeys::kCount), JsonData(static_cast<int64_t>(sent_.size())));
  body.insert_or_assign(std::string(ProtocolKeys::kSession),
                        JsonData(hooks.sessionToken ? hooks.sessionToken() : std::string()));
  body.insert_or_assign(std::string(ProtocolKeys::kData), JsonData(std::move(list)));
  bodyText_ = JsonCodec::Serialize(JsonData(std::move(body)));

  engine::WWWForm form;
  const std::string& suffix = ServerConfig::batchSigningSuffix();
  if (ServerConfig::BatchRequestCompressed()) {
    std::optional<std::string> deflated = NetworkManager::Deflate(bodyText_);
    if (!deflated) {
      // Posting a batch without its payload could only fail on the server;
      // the manager ends it as a final failure with this code instead.
      manager_.SetError(NetworkManager::kCodeNoPayload, "compressed batch body could not be produced");
      buildFailed_ = true;
      return;
    }
    const std::string payload = engine::Base64Encode(BodySalter::Salt(*deflated));
    form.AddField(ProtocolKeys::kFormPayload, payload);
    form.AddField(ProtocolKeys::kFormSignature, DeviceUtil::Md5Hex(payload + suffix));
  } else {
    form.AddField(ProtocolKeys::kFormPayload, bodyText_);
    form.AddField(ProtocolKeys::kFormSignature, DeviceUtil::Md5Hex(bodyText_ + suffix));
  }
  form_ = std::move(form);
}

bool BatchSender::Send() {
  if (transfer_ || !form_) return false;
  url_ = GetUrl();
  transfer_ = std::make_shared<engine::WebRequest>(url_, *form_);
  // The protocol's own time-out, on the engine's clock, decides.
  transfer_->SetTimeout(0.0f);
  transfer_->Send();
  return true;
}

std::string BatchSender::GetUrl() const {
  const ServerConfig::UrlList* urls = ServerConfig::GetGameUrls();
  if (urls == nullptr || urls->empty()) return {};
  size_t index = manager_.batchRetries_ < 0 ? 0 : static_cast<size_t>(manager_.batchRetries_);
  if (index >= urls->size()) index = 0;
  return (*urls)[index];
}

bool BatchSender::ReadReply() {
  NetworkManager& m = manager_;
  m.errorCode_ = 0;
  m.errorText_.clear();
  // The failure fields name this batch only.
  m.failedSequence_ = 0;
  m.failedCommand_ = 0;
  rejected_.clear();
  if (!transfer_) return false;

  if (!transfer_->error().empty()) {
    m.SetError(NetworkManager::kCodeBatchTransport, transfer_->error());
    return false;
  }

  std::string text;
  if (!m.ReadReplyText(*transfer_, ServerConfig::BatchReplyCompressed(), url_, text)) return false;

  JsonData reply;
  try {
    reply = JsonCodec::Deserialize(text);
  } catch (const JsonReadError& e) {
    m.SetError(NetworkManager::kCodeUnreadable, std::string("reply is not JSON: ") + e.what() + " text=" + text);
    return false;
  }
  const JsonList* elements = reply.If<JsonList>();
  if (elements == nullptr) {
    m.SetError(NetworkManager::kCodeUnreadable, "reply is not a list: " + text);
    return false;
  }

  // A completion may reset the manager, and with it this sender: then the
  // rest of the reply has no messages left to settle.
  const uint64_t serial = resetSerial_;
  bool allAccepted = true;
  for (const JsonData& element : *elements) {
    if (resetSerial_ != serial) return false;
    if (!MatchReply(element)) allAccepted = false;
  }
  // For the error report: what the server said.
  if (!allAccepted && m.errorText_.empty()) m.SetError(m.errorCode_, std::move(text));
  return allAccepted;
}

bool BatchSender::MatchReply(const JsonData& element) {
  NetworkManager& m = manager_;
  auto unreadable = [&](int32_t sequence, int32_t command, std::string why) {
    m.failedSequence_ = sequence;
    m.failedCommand_ = command;
    m.SetError(NetworkManager::kCodeUnreadable, std::move(why));
    return false;
  };

  const JsonObject* object = element.If<JsonObject>();
  if (object == nullptr) return unreadable(0, 0, "reply element is not an object");
  const JsonData* sequenceValue = object->find(ProtocolKeys::kSequence);
  if (sequenceValue == nullptr) return unreadable(0, 0, "reply element without a sequence number");
  const int64_t* sequence64 = sequenceValue->If<int64_t>();
  if (sequence64 == nullptr) return unreadable(0, 0, "reply sequence number is not an integer");
  // The low 32 bits, as the counter gave them out.
  const auto sequence = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(*sequence64)));
  // Taken out of the batch: a second element for the same message names no message.
  auto node = bySequence_.extract(sequence);
  if (node.empty()) return unreadable(sequence, 0, "reply names no message of the batch");
  std::shared_ptr<ServerRequest> message = std::move(node.mapped());

  try {
    message->OnReply(*object);
  } catch (const std::exception& e) {
    // A reader fault stays with its own message.
    message->malformed = true;
    m.Log(std::string("reply reader of command ") + std::to_string(message->command) + " threw: " + e.what());
  }

  if (message->answered) {
    m.RemoveCommand(message.get());
    return true;
  }
  if (message->malformed) {
    unreadable(message->sequence, message->command,
               "reply of command " + std::to_string(message->command) + " could not be read");
    message->Drop(NetworkManager::kCodeUnreadable);
    m.RemoveCommand(message.get());
    return false;
  }
  m.failedSequence_ = message->sequence;
  m.failedCommand_ = message->command;
  m.errorCode_ = message->resultCode;
  rejected_.push_back(std::move(message));
  return false;
}

void BatchSender::Reset() {
  ++resetSerial_;
  sent_.clear();
  bySequence_.clear();
  rejected_.clear();
  bodyText_.clear();
  form_.reset();
  transfer_.reset();
  url_.clear();
  buildFailed_ = false;
}

}  // namespace game
