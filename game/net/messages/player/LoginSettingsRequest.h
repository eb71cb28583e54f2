#pragma once
// Command 120001: tells the server the player's nickname, avatar, push token,
// language, advertising identifier and local time; the reply brings the
// player's core values and a block of feature settings. The reader only
// fills the fields below (every value a decimal text, so one that does not
// parse fails the whole reply); the player data's handler applies them, so
// a reply that does not read changes nothing.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class LoginSettingsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120001;
  // The defaults of the optional values the reply may leave out.
  static constexpr int32_t kDefaultA = 0;
  static constexpr int32_t kDefaultB = 1;
  static constexpr int32_t kDefaultC = 0;
  static constexpr int32_t kDefaultD = 0;

  explicit LoginSettingsRequest(ServerRequestCallbackPtr callback);

  // nickname, avatar, push token, client text 1, language code, advertising
  // id, local time (the local clock's seconds, 32 bits), client text 2.
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  // ---- parameters ----
  std::string nickname;
  std::string avatarId;
  std::string pushToken;
  std::string fixedText1;
  std::string languageCode;
  std::string advertisingId;
  std::string fixedText2;

  // ---- reply: the ten texts and nine numbers of the player record ----
  int32_t experience = 0;    // required
  int32_t playerValue2 = 0;  // required: the score
  int32_t playerValue3 = kDefaultD;
  int32_t playerValue4 = 0;  // required: the worker count
  int32_t counterPoints = kDefaultA;
  int32_t playerValue6 = kDefaultA;
  int32_t playerValue7 = kDefaultB;
  int32_t cappedPoints = kDefaultC;
  int32_t playerValue9 = kDefaultB;
  int32_t playerValue10 = kDefaultD;
  int32_t playerValue11 = 0;
  int32_t playerValue12 = 0;
  // From the nested value dictionary: free-finish active, its lifetime, a
  // value, the free-finish limit and three more.
  std::array<int32_t, 7> blockValues{};

  // ---- reply: the feature settings ----
  std::vector<int32_t> markedIds;
  int32_t profileChoice = 1;  // 1 when the reply has none
  std::optional<int32_t> avatar;  // the player's current avatar, when given
  std::optional<std::array<bool, 6>> featureSwitches;  // each true for 1
  std::optional<int32_t> tutorialOption1;
  std::optional<int32_t> tutorialOption2;
  std::optional<int32_t> confirmSwitch;
  std::optional<int32_t> switch7;
  std::optional<int32_t> switch8;
  std::optional<int32_t> settingValue2;
  std::optional<int32_t> exchangeMark;
  std::optional<int32_t> settingValue1;
  std::optional<int32_t> baseServerValue;
  std::optional<int32_t> lastChatTime;  // server Unix seconds
  std::optional<int32_t> clanPercent;
  std::optional<int32_t> clanTimer;
};

}  // namespace game
