#pragma once
// Wire keys of player values, the clock, premium purchases and the player data start-up.

#include <string_view>

namespace game::ProtocolKeys {

// ---- player values and clock ----
inline constexpr std::string_view kServerTime = "server_time";
inline constexpr std::string_view kResetTime = "reset_time";
inline constexpr std::string_view kKind23Amount = "kind23_amount";
inline constexpr std::string_view kKind22Amount = "kind22_amount";
// A store entry bought with premium currency.
inline constexpr std::string_view kOfferId = "offer_id";

// ---- player values and premium purchases (families 12, 13) ----
inline constexpr std::string_view kClanWarFlag = "war_flag";
inline constexpr std::string_view kBoardValue = "board_value";
inline constexpr std::string_view kHudNotice = "hud_notice";
// The number key: an optional integer of a reply (also the lobby's integer).
inline constexpr std::string_view kNumber = "number";
// The one-element cost list of 130002 and its two entries.
inline constexpr std::string_view kCosts = "costs";
inline constexpr std::string_view kCostKind = "cost_kind";
inline constexpr std::string_view kCostAmount = "cost_amount";
// The fourth integer and the decimal-text number of a resource purchase.
inline constexpr std::string_view kFourthAmount = "fourth_amount";
inline constexpr std::string_view kPurchaseNumber = "purchase_number";
inline constexpr std::string_view kTradeAmount = "trade_amount";
inline constexpr std::string_view kTradeRate = "trade_rate";
inline constexpr std::string_view kPackValue1 = "pack_value1";
inline constexpr std::string_view kPackValue2 = "pack_value2";
inline constexpr std::string_view kPackValue4 = "pack_value4";
inline constexpr std::string_view kPackName = "pack_name";

// ---- player data start-up: player info (120001), timed states (210005), store bonus (290007) ----
inline constexpr std::string_view kPushToken = "push_token";
inline constexpr std::string_view kClientText1 = "client_text1";
inline constexpr std::string_view kLanguageCode = "language";
inline constexpr std::string_view kLocalTime = "local_time";
inline constexpr std::string_view kClientText2 = "client_text2";
inline constexpr std::string_view kPlayerExperience = "player_experience";
inline constexpr std::string_view kInfo3 = "info3";
inline constexpr std::string_view kWorkerCount = "workers";
inline constexpr std::string_view kInfo6 = "info6";
inline constexpr std::string_view kInfo7 = "info7";
inline constexpr std::string_view kInfo9 = "info9";
inline constexpr std::string_view kInfo10 = "info10";
inline constexpr std::string_view kInfoNumber1 = "info_number1";
inline constexpr std::string_view kInfoNumber2 = "info_number2";
// The nested value dictionary; its first value is kStatus, its third kCappedPoints.
inline constexpr std::string_view kInfoValues = "values";
inline constexpr std::string_view kFreeFinishLifetime = "finish_lifetime";
inline constexpr std::string_view kFreeFinishLimit = "finish_limit";
inline constexpr std::string_view kInfoValue5 = "value5";
inline constexpr std::string_view kInfoValue6 = "value6";
inline constexpr std::string_view kInfoValue7 = "value7";
// The six switches are kSwitches with kSwitch1 to kSwitch6.
inline constexpr std::string_view kMarkedIds = "marked_ids";
inline constexpr std::string_view kProfileChoice = "profile_choice";
// The player's current avatar (an avatar table id) in the player info.
inline constexpr std::string_view kPlayerAvatar = "player_avatar";
inline constexpr std::string_view kTutorialOption1 = "tutorial_option1";
inline constexpr std::string_view kTutorialOption2 = "tutorial_option2";
inline constexpr std::string_view kConfirmSwitch = "confirm_switch";
inline constexpr std::string_view kSwitch7 = "switch7";
inline constexpr std::string_view kSwitch8 = "switch8";
inline constexpr std::string_view kSettingValue2 = "setting2";
inline constexpr std::string_view kExchangeMark = "exchange_mark";
inline constexpr std::string_view kSettingValue1 = "setting1";
inline constexpr std::string_view kBaseServerValue = "base_value";
inline constexpr std::string_view kLastChatTime = "last_chat";
inline constexpr std::string_view kClanPercent = "clan_percent";
inline constexpr std::string_view kClanTimer = "clan_timer";
// The player data (130001) beside the timed pass's counters: the pass's
// premium price, its two values and their durations in seconds, and the
// share of the taken amounts the defence report offers back.
inline constexpr std::string_view kPassPrice = "pass_price";
inline constexpr std::string_view kPassValueA = "pass_value_a";
inline constexpr std::string_view kPassValueB = "pass_value_b";
inline constexpr std::string_view kPassSecondsA = "pass_seconds_a";
inline constexpr std::string_view kPassSecondsB = "pass_seconds_b";
inline constexpr std::string_view kReportPercent = "report_percent";
inline constexpr std::string_view kClientText = "client_text";
inline constexpr std::string_view kEffectValue = "effect_value";
inline constexpr std::string_view kRequestKind = "request_kind";
inline constexpr std::string_view kPackageId = "package_id";

}  // namespace game::ProtocolKeys
