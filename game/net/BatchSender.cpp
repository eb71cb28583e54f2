#include "game/net/BatchSender.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/crypto/Base64.h"
#include "engine/text/OutsideText.h"
#include "game/json/JsonCodec.h"
#include "game/core/DebugLog.h"
#include "game/core/DeviceUtil.h"
#include "game/net/NetworkManager.h"
#include "game/core/ServerConfig.h"
#include "game/core/SessionCredentials.h"
#include "game/net/BodySalter.h"
#include "game/net/keys/EnvelopeKeys.h"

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
  buildFailure_ = ReplyOutcome{};
  if (sent_.empty()) return;

  const std::string& userId = SessionCredentials::UserId();
  JsonList list;
  list.reserve(sent_.size());
  for (const auto& message : sent_) list.push_back(message->ToRequestObject());
  JsonObject body;
  body.reserve(4);
  body.insert_or_assign(std::string(ProtocolKeys::kUserId), JsonData(userId));
  body.insert_or_assign(std::string(ProtocolKeys::kCount), JsonData(static_cast<int64_t>(sent_.size())));
  body.insert_or_assign(std::string(ProtocolKeys::kSession),
                        JsonData(SessionCredentials::SessionToken()));
  body.insert_or_assign(std::string(ProtocolKeys::kData), JsonData(std::move(list)));
  bodyText_ = JsonCodec::Serialize(JsonData(std::move(body)));

  engine::WWWForm form;
  const std::string& suffix = ServerConfig::batchSigningSuffix();
  if (ServerConfig::BatchRequestCompressed()) {
    std::optional<std::string> deflated = NetworkManager::Deflate(bodyText_);
    if (!deflated) {
      // Posting a batch without its payload could only fail on the server;
      // the manager ends it as a final failure with this code instead.
      buildFailure_.Fail(NetworkManager::kCodeNoPayload, "compressed batch body could not be produced");
      buildFailure_.failedSequence = sent_.front()->sequence;
      buildFailure_.failedCommand = sent_.front()->command;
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
  if (url_.empty()) return false;
  transfer_ = std::make_shared<engine::WebRequest>(url_, *form_);
  // The protocol's own time-out, on the engine's clock, decides.
  transfer_->SetTimeout(0.0f);
  transfer_->SetMaxResponseBytes(ServerConfig::maxReplyBytes());
  transfer_->Send();
  return true;
}

std::string BatchSender::GetUrl() const {
  const ServerConfig::UrlList* urls = ServerConfig::GetGameUrls();
  if (urls == nullptr || urls->empty()) return {};
  const int32_t retries = manager_.batchRetries();
  size_t index = retries < 0 ? 0 : static_cast<size_t>(retries);
  if (index >= urls->size()) index = 0;
  if (!(*urls)[index].empty()) return (*urls)[index];
  for (const std::string& url : *urls) {
    if (!url.empty()) return url;
  }
  return {};
}

bool BatchSender::HasAddress() {
  const ServerConfig::UrlList* urls = ServerConfig::GetGameUrls();
  if (urls == nullptr) return false;
  return std::any_of(urls->begin(), urls->end(), [](const std::string& url) { return !url.empty(); });
}

ReplyOutcome BatchSender::ReadReply(CommandList& commands) {
  ReplyOutcome outcome;
  if (!transfer_) return outcome;
  if (!NetworkManager::CheckReplySize(*transfer_, url_, outcome)) return outcome;

  if (!transfer_->error().empty()) {
    outcome.Fail(NetworkManager::kCodeBatchTransport, url_ + " " + transfer_->error());
    return outcome;
  }

  std::string text;
  if (!NetworkManager::ReadReplyText(*transfer_, ServerConfig::BatchReplyCompressed(), url_, text, outcome)) {
    return outcome;
  }

  JsonData reply;
  try {
    reply = JsonCodec::Deserialize(text, ServerConfig::ReplyReadOptions());
  } catch (const JsonReadError& e) {
    if (e.kind() == JsonReadError::Kind::Budget) {
      NetworkManager::FailReplySize(outcome, std::string("reply past the read budget at ") + url_ + ": " + e.what() +
                                                 ", " + std::to_string(text.size()) + " bytes");
    } else {
      // Read but not accepted: no code of its own, the reply's text.
      outcome.reason = "reply from " + url_ + " is not JSON: " + e.what();
      outcome.Fail(0, ReportedReply(text, outcome.reason));
    }
    return outcome;
  }
  const JsonList* elements = reply.If<JsonList>();
  if (elements == nullptr) {
    outcome.reason = "reply from " + url_ + " is not a list";
    outcome.Fail(0, ReportedReply(text, outcome.reason));
    return outcome;
  }

  // A completion may reset the manager, and with it this sender: then the
  // rest of the reply has no messages left to settle.
  const uint64_t serial = resetSerial_;
  bool allAccepted = true;
  for (const JsonData& element : *elements) {
    if (resetSerial_ != serial) return outcome;
    if (!MatchReply(element, commands, outcome)) allAccepted = false;
  }
  // What is left of the batch had no element: it travels again, within the
  // retry budget, so that a server that never answers one command ends it
  // instead of being sent it for ever.
  for (const std::shared_ptr<ServerRequest>& message : sent_) {
    if (message->settled()) {
      unanswered_.erase(message->sequence);
      continue;
    }
    if (!bySequence_.contains(message->sequence)) continue;
    const int32_t posts = ++unanswered_[message->sequence];
    if (posts <= ServerConfig::retryCount()) continue;
    DebugLog::Warning("command " + std::to_string(message->command) + " unanswered after " + std::to_string(posts) +
                      " posts: given up");
    unanswered_.erase(message->sequence);
    Remove(commands, message.get());
    message->Drop(NetworkManager::kCodeBatchTransport);
    if (resetSerial_ != serial) return outcome;
  }
  // For the error report: what the server said, the whole reply (a
  // server's bytes are quoted, never passed on raw); why it was refused
  // goes to the log.
  if (!allAccepted) {
    outcome.reason = outcome.text;
    outcome.text = ReportedReply(text, outcome.reason);
  }
  outcome.ok = allAccepted;
  return outcome;
}

bool BatchSender::MatchReply(const JsonData& element, CommandList& commands, ReplyOutcome& outcome) {
  // A reply read but not accepted has no code of its own (0); the error
  // report carries the reply's text.
  auto unreadable = [&](int32_t sequence, int32_t command, std::string why) {
    outcome.failedSequence = sequence;
    outcome.failedCommand = command;
    return outcome.Fail(0, std::move(why));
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
    DebugLog::Trace(std::string("reply reader of command ") + std::to_string(message->command) + " threw: " + e.what());
  }

  if (message->answered) {
    Remove(commands, message.get());
    return true;
  }
  if (message->malformed) {
    unreadable(message->sequence, message->command,
               "reply of command " + std::to_string(message->command) + " refused: " + engine::Excerpt(JsonCodec::Serialize(element)));
    // Its own hooks see a failure code: 0 would read as success to them.
    message->Drop(NetworkManager::kCodeUnreadable);
    Remove(commands, message.get());
    return false;
  }
  outcome.failedSequence = message->sequence;
  outcome.failedCommand = message->command;
  outcome.code = message->resultCode;
  outcome.rejected.push_back(std::move(message));
  return false;
}

std::string BatchSender::ReportedReply(const std::string& text, const std::string& why) {
  if (!why.empty()) DebugLog::Warning(why);
  // An empty reply has nothing to quote: the reason stands in for it.
  return text.empty() ? why : engine::Excerpt(text, NetworkManager::kMaxErrorTextBytes);
}

void BatchSender::Remove(CommandList& commands, const ServerRequest* message) {
  auto it = std::find_if(commands.begin(), commands.end(),
                         [message](const std::shared_ptr<ServerRequest>& m) { return m.get() == message; });
  if (it != commands.end()) commands.erase(it);
}

void BatchSender::Reset() {
  ++resetSerial_;
  sent_.clear();
  bySequence_.clear();
  bodyText_.clear();
  form_.reset();
  transfer_.reset();
  url_.clear();
  buildFailure_ = ReplyOutcome{};
}

}  // namespace game
