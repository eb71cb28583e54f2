#pragma once
// Base of the clan commands that send one id (or nothing) and whose reply,
// when read, is a status as decimal text. Each command names the key of its
// id and how it reads the status; the nickname, for the commands that send
// it, is the one the caller gives (the signed-in account's).

#include <cstdint>
#include <optional>
#include <string>

#include <string_view>

#include "game/net/messages/clan/FixedIdSetRequest.h"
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

}  // namespace game
