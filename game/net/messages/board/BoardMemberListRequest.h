#pragma once
// Command 430019: the board's member list, each member with its side.

#include <cstdint>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

struct BoardMemberRecord {
  int32_t userId = 0;
  std::string name;
  std::string avatar;
  int32_t level = 0;
  std::string extraText1;
  std::string extraText2;
  int32_t value = 0;
  int32_t secondValue = 0;
  int32_t nested1 = 0;
  int32_t nested2 = 0;
  int32_t nested3 = 0;
  int32_t side = 0;  // side index
};

class BoardMemberListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 430019;

  explicit BoardMemberListRequest(ServerRequestCallbackPtr callback);

  // An object; every key of a member is optional.
  bool ReadReply(const JsonData* payload) override;

  int32_t status = 0;
  int32_t viewKind = 0;  // the view the member window opens with (caller; not sent)
  std::vector<BoardMemberRecord> members;
};

}  // namespace game
