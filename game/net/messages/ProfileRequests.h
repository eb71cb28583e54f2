#pragma once
// Family 12's profile and tutorial commands: named values, public profiles,
// the tutorial's steps, nickname changes and the push settings (the last
// three of them sent by nothing in the client but kept for the protocol).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/PublicProfile.h"
#include "game/net/ServerRequest.h"

namespace game {

// 120004: the values of the names asked for, each required under the name
// itself; no names asked refuses every reply.
class NamedValuesRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120004;
  explicit NamedValuesRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::vector<std::string> valueNames;
  std::optional<engine::OrderedMap<std::string, int32_t>> values;
};

// 120006: the profiles of the user ids; elements that are not objects are
// skipped, and a clan id that is not a number gives 0.
class PublicProfilesRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120006;
  explicit PublicProfilesRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::vector<std::string> userIds;
  std::vector<PublicProfile> profiles;
};

// 120007: a tutorial step; the status and the wallet, each optional.
class TutorialStepRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120007;
  explicit TutorialStepRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t step = 0;
  int32_t stepStatus = 0;
  int32_t serverWallet1 = 0;
  int32_t serverWallet2 = 0;
  int32_t serverWallet3 = 0;
  int32_t serverWallet4 = 0;
  // Which of the four amounts the reply carried (resource 1, 2, 3, premium).
  std::array<bool, 4> walletReturned{};
};

// 120009: no parameters; the reply is not read.
class StatsEmptyRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120009;
  explicit StatsEmptyRequest(ServerRequestCallbackPtr callback);
};

// 120010: sets the nickname. The reply is not read.
class NicknameSetRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120010;
  explicit NicknameSetRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  std::string nickname;
};

// 120012: the language and push token. The reply is not read.
class PushSettingsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120012;
  explicit PushSettingsRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  std::string languageCode;
  std::string pushToken;
};

// 120015: changes the nickname; the wallet texts are read only after status 1.
class NicknameChangeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120015;
  explicit NicknameChangeRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::string nickname;
  int32_t status = 0;
  int32_t sentWallet1 = 0;
  int32_t sentWallet2 = 0;
  int32_t sentWallet3 = 0;
  int32_t sentWallet4 = 0;
  std::optional<std::string> replyWallet1;
  std::optional<std::string> replyWallet2;
  std::optional<std::string> replyWallet3;
  std::optional<std::string> replyWallet4;
};

}  // namespace game
