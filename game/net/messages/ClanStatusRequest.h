#pragma once
// Base of the clan commands that send one id (or nothing) and whose reply,
// when read, is a status as decimal text. Each command names the key of its
// id and how it reads the status; the nickname, for the commands that send
// it, is the one the caller gives (the signed-in account's).

#include <cstdint>
#include <optional>
#include <string>

#include <string_view>

#include "game/net/ProtocolKeys.h"
#include "game/net/messages/FixedIdSetRequest.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

class ReplyReader;

// The clan remaining-time key of a reply (number or decimal text), optional:
// into `out`, for the clan model, which stamps it with the real time it came.
// False when the value does not read.
bool ReadClanRemainingTime(const JsonObject& from, ReplyReader& r, std::optional<int32_t>& out);

enum class StatusRead {
  None,      // the reply is not read
  Required,  // false without a payload object or without the status
  Optional,  // false without a payload object
};

class ClanStatusRequest : public FixedIdSetRequest {
 public:
  ClanStatusRequest(ServerRequestCallbackPtr callback, int32_t number, std::string_view idKey, StatusRead statusRead,
                    bool sendsNickname = false);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t id = 0;  // the clan id or entry id the command is about
  std::string nickname;  // sent by the commands that send it
  int32_t status = 0;

 protected:
  // Entries a command sends between its id and the nickname.
  virtual void AddParams(ParamWriter&) {}

 private:
  std::string_view idKey_;
  StatusRead statusRead_;
  bool sendsNickname_;
};

// Command 220005: joins the clan of `id`.
class ClanJoinRequest : public ClanStatusRequest {
 public:
  static constexpr int32_t kCommand = 220005;
  explicit ClanJoinRequest(ServerRequestCallbackPtr callback)
      : ClanStatusRequest(std::move(callback), kCommand, ProtocolKeys::kClanId, StatusRead::Required) {}
};

// Command 220007: the clan `id` with the player's nickname; the reply is not read.
class ClanNicknameRequest : public ClanStatusRequest {
 public:
  static constexpr int32_t kCommand = 220007;
  explicit ClanNicknameRequest(ServerRequestCallbackPtr callback)
      : ClanStatusRequest(std::move(callback), kCommand, ProtocolKeys::kClanId, StatusRead::None, true) {}
};

// Command 220008: answers the player entry `id` of the entry list.
class ClanPlayerEntryAnswerRequest : public ClanStatusRequest {
 public:
  static constexpr int32_t kCommand = 220008;
  explicit ClanPlayerEntryAnswerRequest(ServerRequestCallbackPtr callback)
      : ClanStatusRequest(std::move(callback), kCommand, ProtocolKeys::kClanEntryId, StatusRead::Required) {}
};

// Command 220009: drops the player entry `id`; the reply is not read.
class ClanPlayerEntryDropRequest : public ClanStatusRequest {
 public:
  static constexpr int32_t kCommand = 220009;
  explicit ClanPlayerEntryDropRequest(ServerRequestCallbackPtr callback)
      : ClanStatusRequest(std::move(callback), kCommand, ProtocolKeys::kClanEntryId, StatusRead::None) {}
};

// Command 220010: the clan `id` with a text and the player's nickname.
class ClanNamedNoteRequest : public ClanStatusRequest {
 public:
  static constexpr int32_t kCommand = 220010;
  explicit ClanNamedNoteRequest(ServerRequestCallbackPtr callback)
      : ClanNamedNoteRequest(std::move(callback), kCommand, StatusRead::Required) {}

  std::string text;

 protected:
  ClanNamedNoteRequest(ServerRequestCallbackPtr callback, int32_t number, StatusRead statusRead)
      : ClanStatusRequest(std::move(callback), number, ProtocolKeys::kClanId, statusRead, true) {}
  void AddParams(ParamWriter& w) override;
};

// Command 220016: as 220010 (an integer for `id`, the clan's name for
// `text`), with the status optional.
class ClanNamedNoteAltRequest : public ClanNamedNoteRequest {
 public:
  static constexpr int32_t kCommand = 220016;
  explicit ClanNamedNoteAltRequest(ServerRequestCallbackPtr callback)
      : ClanNamedNoteRequest(std::move(callback), kCommand, StatusRead::Optional) {}
};

}  // namespace game
