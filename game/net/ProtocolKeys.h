#pragma once
  // The key texts of the wire protocol, shared by the client and the test
  // server. Every key is lowercase ASCII letters, digits and '_' only, so the
  // ordinal order used to sort signed parameters is also the order any other
  // collation would give (no '-' or mixed case that culture-aware sorting treats
  // differently).
//
  // Command batch (a form post to the game endpoint):
  //   form fields, in order:  data=<body or compressed body>  sign=<md5 hex>
  //   body:   {"uid":"...","count":N,"session":"...","data":[<command>...]}
  //   command: {"seq":17,"cmd":"130001","params":{...}}
  //   reply:  [{"seq":17,"code":0,"data":<payload>}, ...]
//
  // Compressed batch body (when the request-compression mask has the batch bit):
  // the body's UTF-8 bytes are deflated into a zlib-wrapped stream (RFC 1950:
  // two-byte header, deflate data, Adler-32 trailer), salted (BodySalter), then
  // written as standard padded Base64; the signature covers the Base64 text.
  // Compressed replies (reply-compression mask) are the same zlib-wrapped stream
  // as raw bytes, without salt or Base64.
//
  // Signed parameter request (a form post to a service endpoint):
  //   one field per parameter in ascending ordinal key order, then sign=<md5 hex>
  //   of "k1=v1&k2=v2...&kn=vn" followed by the caller's signing suffix (the
  //   suffix alone when the parameter set is empty); no parameters at all makes
  //   the request a plain GET without a signature. A reply is accepted only when
  //   it starts with '{' or '['.

#include <string_view>

namespace game {

// Constants only; a struct so the names read ProtocolKeys::kSequence.
struct ProtocolKeys {
  // ---- batch envelope ----
  static constexpr std::string_view kUserId = "uid";
  static constexpr std::string_view kCount = "count";
  static constexpr std::string_view kSession = "session";
  // The command list of a request body and the payload of a reply element.
  static constexpr std::string_view kData = "data";
  // Sequence number of a command object and of a reply element.
  static constexpr std::string_view kSequence = "seq";
  static constexpr std::string_view kCommand = "cmd";
  static constexpr std::string_view kParams = "params";
  static constexpr std::string_view kCode = "code";

  // ---- form fields ----
  static constexpr std::string_view kFormPayload = "data";
  static constexpr std::string_view kFormSignature = "sign";

  // ---- signed parameter requests ----
  static constexpr char kKeyValueSeparator = '=';
  static constexpr char kPairSeparator = '&';
  static constexpr char kObjectReplyPrefix = '{';
  static constexpr char kListReplyPrefix = '[';

  // ---- parameter and reply roles shared by many commands ----
  // The four wallet amounts (resource 1, 2, 3, premium).
  static constexpr std::string_view kWallet1 = "res1";
  static constexpr std::string_view kWallet2 = "res2";
  static constexpr std::string_view kWallet3 = "res3";
  static constexpr std::string_view kPremium = "premium";
  static constexpr std::string_view kCounterPoints = "counter_points";
  static constexpr std::string_view kCappedPoints = "capped_points";
  // A kind or mode; also the report type of the error report.
  static constexpr std::string_view kKind = "kind";
  // The text of an error report.
  static constexpr std::string_view kReportText = "report";

  // ---- player values and clock ----
  static constexpr std::string_view kServerTime = "server_time";
  static constexpr std::string_view kResetTime = "reset_time";
  static constexpr std::string_view kKind23Amount = "kind23_amount";
  static constexpr std::string_view kKind22Amount = "kind22_amount";
  // A store entry bought with premium currency.
  static constexpr std::string_view kOfferId = "offer_id";

  // ---- buildings and objects of the base ----
  static constexpr std::string_view kBuildingId = "building_id";
  static constexpr std::string_view kTypeId = "type_id";
  static constexpr std::string_view kGridX = "grid_x";
  static constexpr std::string_view kGridY = "grid_y";
  // The further value of an instant finish; also a record's extra number.
  static constexpr std::string_view kExtraValue = "extra_value";
  static constexpr std::string_view kLastCollectTime = "last_collect_time";
  static constexpr std::string_view kCollectTime = "collect_time";
  static constexpr std::string_view kTimerValue = "timer_value";
  static constexpr std::string_view kRowValue = "row_value";
  static constexpr std::string_view kMoves = "moves";
  static constexpr std::string_view kBuildingIds = "building_ids";
  static constexpr std::string_view kPlaceIndex = "index";
  static constexpr std::string_view kPlaceFlag = "flag";
  // Id/value pairs of a list reply.
  static constexpr std::string_view kId = "id";
  static constexpr std::string_view kValue = "value";
  // The two slot assignments of a slot swap and their echo.
  static constexpr std::string_view kSlotA = "slot_a";
  static constexpr std::string_view kValueA = "value_a";
  static constexpr std::string_view kSlotB = "slot_b";
  static constexpr std::string_view kValueB = "value_b";
  static constexpr std::string_view kSlotId = "slot_id";
  static constexpr std::string_view kCommanderId = "commander_id";
  // A small result number a reply may carry.
  static constexpr std::string_view kResult = "result";
  // The boosts of running building work the player has left.
  static constexpr std::string_view kBoostCount = "boost_count";

  // ---- entries and their units ----
  // A player's own user id as a parameter (the batch's uid is the envelope's).
  static constexpr std::string_view kPlayerId = "user_id";
  static constexpr std::string_view kEntryId = "entry_id";
  static constexpr std::string_view kEntryKey = "entry_key";
  static constexpr std::string_view kUsedSpace = "used_space";
  static constexpr std::string_view kCapacity = "capacity";
  static constexpr std::string_view kArmyCapacity = "army_capacity";
  static constexpr std::string_view kEntries = "entries";
  static constexpr std::string_view kUnits = "units";
  static constexpr std::string_view kUnitId = "unit_id";
  static constexpr std::string_view kUnitCount = "unit_count";
  static constexpr std::string_view kUnitLevel = "unit_level";
  static constexpr std::string_view kRaisedCounts = "raised";
  static constexpr std::string_view kLoweredCounts = "lowered";
  // Numbered values of a record or a command.
  static constexpr std::string_view kValue1 = "value1";
  static constexpr std::string_view kValue2 = "value2";
  static constexpr std::string_view kValue3 = "value3";

  // ---- opponent search and the opponent's base ----
  static constexpr std::string_view kWaitSeconds = "wait_seconds";
  // The other player's user id: the searched or found opponent.
  static constexpr std::string_view kOpponentId = "opponent_id";
  static constexpr std::string_view kBattleId = "battle_id";
  static constexpr std::string_view kName = "name";
  static constexpr std::string_view kAvatar = "avatar";
  static constexpr std::string_view kNote = "note";
  static constexpr std::string_view kLevel = "level";
  static constexpr std::string_view kFlowValue = "flow_value";
  static constexpr std::string_view kClanName = "clan_name";
  static constexpr std::string_view kClanBadge = "clan_badge";
  static constexpr std::string_view kRecordValue1 = "record1";
  static constexpr std::string_view kRecordValue2 = "record2";
  static constexpr std::string_view kRecordValue3 = "record3";
  static constexpr std::string_view kRecordValue4 = "record4";
  static constexpr std::string_view kRecordValue5 = "record5";
  static constexpr std::string_view kOpponentType = "opponent_type";
  static constexpr std::string_view kOpponentVariant = "opponent_variant";
  static constexpr std::string_view kOpponentValue = "opponent_value";
  static constexpr std::string_view kKindRecords = "kind_records";
  // The kind text of a kind record; also the resource kind of a stock record.
  static constexpr std::string_view kRecordKind = "record_kind";
  static constexpr std::string_view kPairsA = "pairs_a";
  static constexpr std::string_view kPairsB = "pairs_b";
  static constexpr std::string_view kFirst = "first";
  static constexpr std::string_view kSecond = "second";
  static constexpr std::string_view kIdsA = "ids_a";
  static constexpr std::string_view kIdsB = "ids_b";
  static constexpr std::string_view kIdsC = "ids_c";
  static constexpr std::string_view kIdsD = "ids_d";
  static constexpr std::string_view kStockRecords = "stock_records";
  static constexpr std::string_view kAmount = "amount";
  static constexpr std::string_view kSecondAmount = "second_amount";
  static constexpr std::string_view kBaseExtra = "base_extra";

  // The three texts of a kind record's kind (kinds 1, 2 and 3).
  static constexpr std::string_view kRecordKindText1 = "kind1";
  static constexpr std::string_view kRecordKindText2 = "kind2";
  static constexpr std::string_view kRecordKindText3 = "kind3";

  // ---- session keepalive and device reports (signed parameter requests) ----
  static constexpr std::string_view kClientCode = "client";
  static constexpr std::string_view kSessionChanged = "session_changed";
  static constexpr std::string_view kSceneState = "scene_state";
  static constexpr std::string_view kConstant = "constant";
  static constexpr std::string_view kClientNumber = "client_number";
  static constexpr std::string_view kUserList = "users";
  static constexpr std::string_view kDeviceId = "device_id";
  static constexpr std::string_view kDeviceName = "device_name";
  static constexpr std::string_view kAdvertisingId = "ad_id";

  // ---- owned items ----
  static constexpr std::string_view kItemKey = "item_key";
  static constexpr std::string_view kItemCount = "item_count";

  // The two texts that stand for true and false in parameters and replies.
  static constexpr std::string_view kYesText = "yes";
  static constexpr std::string_view kNoText = "no";

  // ---- client models: rank, visitor cycle, obstacle clearing, rankings ----
  // Rank status (300001).
  static constexpr std::string_view kRankDisplay = "rank_display";
  static constexpr std::string_view kRankPoints = "rank_points";
  static constexpr std::string_view kRankShownPoints = "rank_shown_points";
  static constexpr std::string_view kRankSeasonLeft = "rank_season_left";
  static constexpr std::string_view kRankPeriodEnd = "rank_period_end";
  static constexpr std::string_view kTimedPassEnd = "timed_pass_end";
  // Visitor status (230001).
  static constexpr std::string_view kFlowValue1 = "flow_value1";
  static constexpr std::string_view kFlowValue2 = "flow_value2";
  static constexpr std::string_view kTotalCount = "total_count";
  static constexpr std::string_view kUsedCount = "used_count";
  // Visitor rewards (230002, 440001) and dismissal (230003).
  static constexpr std::string_view kStatus = "status";
  static constexpr std::string_view kRewardList = "rewards";
  static constexpr std::string_view kRewardId = "reward_id";
  static constexpr std::string_view kRewardCount = "reward_count";
  static constexpr std::string_view kRewardGrade = "reward_grade";
  static constexpr std::string_view kTime = "time";
  static constexpr std::string_view kFlowWallet = "wallet";
  // Obstacle clearing (140017, 140018): the further player value.
  static constexpr std::string_view kFifthAmount = "fifth_amount";
  // Rankings (310001, 310002).
  static constexpr std::string_view kRanking = "ranking";
  // Ranking reply header (310001) and claim reply (310002).
  static constexpr std::string_view kRankVariant = "variant";
  static constexpr std::string_view kRefreshTime = "refresh_time";
  static constexpr std::string_view kOwnClanPosition2 = "own_clan_pos2";
  static constexpr std::string_view kOwnPlayerPosition2 = "own_player_pos2";
  static constexpr std::string_view kOwnClanPosition1 = "own_clan_pos1";
  static constexpr std::string_view kOwnPlayerPosition1 = "own_player_pos1";
  static constexpr std::string_view kOwnPlayerPosition3 = "own_player_pos3";
  static constexpr std::string_view kRewardAState = "reward_a_state";
  static constexpr std::string_view kRewardState = "reward_state";
  static constexpr std::string_view kRewardAId = "reward_a_id";
  static constexpr std::string_view kRewardOtherId = "reward_other_id";
  static constexpr std::string_view kSeasonStart = "season_start";
  static constexpr std::string_view kSeasonEnd = "season_end";
  static constexpr std::string_view kSwitches = "switches";
  static constexpr std::string_view kSwitch1 = "switch1";
  static constexpr std::string_view kSwitch2 = "switch2";
  static constexpr std::string_view kSwitch3 = "switch3";
  static constexpr std::string_view kSwitch4 = "switch4";
  static constexpr std::string_view kSwitch5 = "switch5";
  static constexpr std::string_view kSwitch6 = "switch6";
  // Ranking lists and their rows; a clan row's clan keys are a player row's.
  static constexpr std::string_view kClanList1 = "clans1";
  static constexpr std::string_view kClanList2 = "clans2";
  static constexpr std::string_view kPlayerList1 = "players1";
  static constexpr std::string_view kPlayerList2 = "players2";
  static constexpr std::string_view kPlayerList3 = "players3";
  static constexpr std::string_view kClanId = "clan_id";
  static constexpr std::string_view kFigure1 = "figure1";
  static constexpr std::string_view kFigure2 = "figure2";
  static constexpr std::string_view kFigure3 = "figure3";
  static constexpr std::string_view kFigure4 = "figure4";
  static constexpr std::string_view kScore = "score";
  static constexpr std::string_view kSharedValue2 = "shared2";
  static constexpr std::string_view kText2 = "text2";
  static constexpr std::string_view kText3 = "text3";
  static constexpr std::string_view kFigure = "figure";
  static constexpr std::string_view kFigureB = "figure_b";
  // The clan id a ranking list holds in place of a clan that is gone.
  static constexpr std::string_view kPlaceholderClanId = "none";
  // Bonus values (370004, 370005): three source lists, the exchange's
  // catalogue types 1 to 3; each source an id, a second value and effects.
  // The source id is kEntryId, the effect value kValue.
  static constexpr std::string_view kBonusList1 = "equipment";
  static constexpr std::string_view kBonusList2 = "relics";
  static constexpr std::string_view kBonusList3 = "charms";
  static constexpr std::string_view kBonusSecondValue = "entry_value";
  static constexpr std::string_view kBonusEffects = "effects";
  static constexpr std::string_view kEffectType = "effect_type";
  // The exchange (family 37). The tier is kLevel, the purchase count
  // kExchangePurchases; an entry's id kId and its kind kKind; a result
  // kStatus; a trade's row id kId.
  static constexpr std::string_view kExchangePurchases = "purchases";
  static constexpr std::string_view kExchangeEntries = "entries";
  static constexpr std::string_view kExchangeValue2 = "value2";
  static constexpr std::string_view kExchangeValue3 = "value3";
  static constexpr std::string_view kExchangeValue4 = "value4";
  static constexpr std::string_view kExchangeActive = "active";
  static constexpr std::string_view kExchangeCosts = "costs";
  static constexpr std::string_view kExchangeCostId = "cost_id";
  static constexpr std::string_view kExchangeCostAmount = "cost_amount";
  static constexpr std::string_view kExchangeMaterials = "materials";
  static constexpr std::string_view kExchangeJob = "job";
  static constexpr std::string_view kExchangeJobValue = "job_value";
  static constexpr std::string_view kExchangeJobMaterial = "job_material";
  static constexpr std::string_view kExchangeJobSeconds = "job_seconds";
  static constexpr std::string_view kExchangeMaterialKey = "material_key";
  static constexpr std::string_view kExchangeTradeValue = "trade_value";
  static constexpr std::string_view kExchangePremiumBalance = "premium_balance";
  // A section the server sends in place of an empty one.
  static constexpr std::string_view kExchangeEmptyMarker = "none";
};

}  // namespace game
