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

  // The owned-item lists (340001): an element's reward item key and its
  // entry value (the kind, item key, count, amount and reward id keys are
  // the shared ones above).
  static constexpr std::string_view kRewardItemKey = "reward_item_key";
  static constexpr std::string_view kEntryValue = "entry_value";
  // Timed gift chain (240001, 240002) and all-production finish (150010).
  static constexpr std::string_view kGiftStep = "step";
  static constexpr std::string_view kGiftTime2 = "time2";
  static constexpr std::string_view kGiftClanAmount = "clan_amount";
  static constexpr std::string_view kGiftGain1 = "gain1";
  static constexpr std::string_view kGiftGain2 = "gain2";
  static constexpr std::string_view kGiftGain3 = "gain3";
  static constexpr std::string_view kGiftGain4 = "gain4";
  static constexpr std::string_view kProductionNumber = "number";
  // Gift code redemption (290006): the typed code, two further player
  // values (work slots, boost end) and the eight granted amounts.
  static constexpr std::string_view kRedeemCode = "redeem_code";
  static constexpr std::string_view kRedeemResource3 = "redeem_res3";
  static constexpr std::string_view kRedeemValue1 = "redeem_value1";
  static constexpr std::string_view kRedeemValue2 = "redeem_value2";
  static constexpr std::string_view kRedeemGrantPrefix = "grant";
  // ---- player values and premium purchases (families 12, 13) ----
  static constexpr std::string_view kClanWarFlag = "war_flag";
  static constexpr std::string_view kBoardValue = "board_value";
  static constexpr std::string_view kHudNotice = "hud_notice";
  // The number key: an optional integer of a reply (also the lobby's integer).
  static constexpr std::string_view kNumber = "number";
  // The one-element cost list of 130002 and its two entries.
  static constexpr std::string_view kCosts = "costs";
  static constexpr std::string_view kCostKind = "cost_kind";
  static constexpr std::string_view kCostAmount = "cost_amount";
  // The fourth integer and the decimal-text number of a resource purchase.
  static constexpr std::string_view kFourthAmount = "fourth_amount";
  static constexpr std::string_view kPurchaseNumber = "purchase_number";
  static constexpr std::string_view kTradeAmount = "trade_amount";
  static constexpr std::string_view kTradeRate = "trade_rate";
  static constexpr std::string_view kPackValue1 = "pack_value1";
  static constexpr std::string_view kPackValue2 = "pack_value2";
  static constexpr std::string_view kPackValue4 = "pack_value4";
  static constexpr std::string_view kPackName = "pack_name";

  // ---- base layouts, timers and placements (family 14) ----
  // A user id as text where a command names it apart from the id-text key
  // (kPlayerId): placed units, clan members.
  static constexpr std::string_view kUserIdText = "user_id_text";
  static constexpr std::string_view kLayoutValue = "layout_value";
  static constexpr std::string_view kLayoutNumber = "layout_number";
  static constexpr std::string_view kLayoutCurrent = "layout_current";
  static constexpr std::string_view kLayoutSecond = "layout_second";
  static constexpr std::string_view kLayoutSlotValue1 = "layout_slot1";
  static constexpr std::string_view kLayoutSlotValue2 = "layout_slot2";
  static constexpr std::string_view kLayoutMarked = "layout_marked";
  // The placement keys: three lists, and a placement's two position values
  // (its object id goes under kBuildingId).
  static constexpr std::string_view kPlacements1 = "placements1";
  static constexpr std::string_view kPlacements2 = "placements2";
  static constexpr std::string_view kPlacements3 = "placements3";
  static constexpr std::string_view kPositionX = "pos_x";
  static constexpr std::string_view kPositionY = "pos_y";
  static constexpr std::string_view kIdList = "ids";
  static constexpr std::string_view kMode = "mode";
  static constexpr std::string_view kUserNumber = "user_number";
  // The end-time key: an end time in seconds.
  static constexpr std::string_view kEndTime = "end_time";

  // ---- unit production, commanders, counted and timed entries (families 15, 18 to 20) ----
  // The list key: a list parameter or a list of unit counts.
  static constexpr std::string_view kList = "list";
  static constexpr std::string_view kSecondValue = "second_value";
  static constexpr std::string_view kCommanderVariant = "commander_variant";
  static constexpr std::string_view kCommanderValue = "commander_value";
  // The counted entries: the second id key and the fourth value of 190004,
  // the count of an entry record.
  static constexpr std::string_view kEntryIdCopy = "entry_id2";
  static constexpr std::string_view kEntryValue3 = "entry_value3";
  static constexpr std::string_view kEntryCount = "entry_count";
  // The timed-entry keys (their three values go under kValue1..3), and the
  // one kind text the client creates and keeps.
  static constexpr std::string_view kItemId = "item_id";
  static constexpr std::string_view kEntryKind = "entry_kind";
  static constexpr std::string_view kEntry = "entry";
  static constexpr std::string_view kTimedEntryKind = "timed";

  // ---- clan (family 22) ----
  static constexpr std::string_view kClanEmblem = "emblem";
  static constexpr std::string_view kJoinMode = "join_mode";
  static constexpr std::string_view kClanOption1 = "option1";
  static constexpr std::string_view kClanOption2 = "option2";
  static constexpr std::string_view kDescription = "description";
  // The clan remaining-time key.
  static constexpr std::string_view kClanRemainingTime = "clan_remaining";
  static constexpr std::string_view kClanSearch = "search";
  // The nickname key: a player's nickname, or another name text.
  static constexpr std::string_view kNickname = "nickname";
  static constexpr std::string_view kClanEntryId = "clan_entry_id";
  static constexpr std::string_view kPendingEntryId = "pending_id";
  static constexpr std::string_view kClanValue = "clan_value";

  // ---- profiles, packages, store and notices (families 21, 25, 27) ----
  static constexpr std::string_view kProfileValue = "profile_value";
  static constexpr std::string_view kCounter1 = "counter1";
  static constexpr std::string_view kCounter2 = "counter2";
  static constexpr std::string_view kCounter3 = "counter3";
  static constexpr std::string_view kCounter4 = "counter4";
  static constexpr std::string_view kCounter5 = "counter5";
  static constexpr std::string_view kDetail = "detail";
  static constexpr std::string_view kCounter6 = "counter6";
  static constexpr std::string_view kCounter7 = "counter7";
  static constexpr std::string_view kCounter8 = "counter8";
  static constexpr std::string_view kPackage = "package";
  static constexpr std::string_view kState = "state";
  // The start key: a start time in seconds.
  static constexpr std::string_view kStart = "start";
  static constexpr std::string_view kStorePercents[10] = {"percent1", "percent2", "percent3", "percent4",
                                                          "percent5", "percent6", "percent7", "percent8",
                                                          "percent9", "percent10"};
  static constexpr std::string_view kNumberA = "number_a";
  static constexpr std::string_view kNumberB = "number_b";
  static constexpr std::string_view kMark1 = "mark1";
  static constexpr std::string_view kMark2 = "mark2";
  static constexpr std::string_view kExtra1 = "extra1";
  static constexpr std::string_view kExtra2 = "extra2";
  // The notice keys: its id, the title, text, picture and link keys, the
  // active key, and the latest notice's id.
  static constexpr std::string_view kNoticeId = "notice_id";
  static constexpr std::string_view kTitle = "title";
  static constexpr std::string_view kNoticeText = "notice_text";
  static constexpr std::string_view kPicture = "picture";
  static constexpr std::string_view kLink = "link";
  static constexpr std::string_view kActive = "active";
  static constexpr std::string_view kLatestId = "latest_id";

  // ---- clan records: clans, members, player and pending entries ----
  static constexpr std::string_view kClanFirst = "clan_first";
  static constexpr std::string_view kClanExperience = "experience";
  static constexpr std::string_view kClanFurther1 = "clan_further1";
  static constexpr std::string_view kClanFurther2 = "clan_further2";
  static constexpr std::string_view kClanFurther3 = "clan_further3";
  static constexpr std::string_view kClanLast = "clan_last";
  static constexpr std::string_view kMembers = "members";
  static constexpr std::string_view kMemberValues[8] = {"member1", "member2", "member3", "member4",
                                                        "member5", "member6", "member7", "member8"};
  static constexpr std::string_view kMemberFlag = "member_flag";
  static constexpr std::string_view kMemberFlags[5] = {"member_flag1", "member_flag2", "member_flag3", "member_flag4",
                                                       "member_flag5"};
  static constexpr std::string_view kDisplayText = "display_text";
  // The third text of a member record when the reply leaves it out.
  static constexpr std::string_view kNoMemberText = "-";

  // ---- squads: the squad value keys (a first number and six values) ----
  static constexpr std::string_view kSquadFirst = "squad_first";
  static constexpr std::string_view kSquadValues[6] = {"squad_value1", "squad_value2", "squad_value3",
                                                       "squad_value4", "squad_value5", "squad_value6"};
  static constexpr std::string_view kResultKind = "result_kind";
  static constexpr std::string_view kSquadExtra1 = "squad_extra1";
  static constexpr std::string_view kSquadExtra2 = "squad_extra2";
  // ---- timed events, timed reward, codes, clan war, daily offers ----
  // Timed event state (280014, 280015).
  static constexpr std::string_view kRemainingSeconds = "remaining_seconds";
  static constexpr std::string_view kEventRatio = "event_ratio";
  static constexpr std::string_view kEventFlag1 = "event_flag1";
  static constexpr std::string_view kEventFlag2 = "event_flag2";
  static constexpr std::string_view kEventFlag3 = "event_flag3";
  static constexpr std::string_view kEventFlag4 = "event_flag4";
  // Battle-result choice (280019): the first integer; the kind is kKind.
  static constexpr std::string_view kChoiceValue = "choice_value";
  // Timed reward end time (290000, 290001; also the lobby's end time).
  // One-time premium bonus (290003).
  static constexpr std::string_view kBonusId = "bonus_id";
  // Clan war status (320001); the war state is kStatus.
  static constexpr std::string_view kWarFlag = "war_flag";
  static constexpr std::string_view kWarValue3 = "war_value3";
  static constexpr std::string_view kWarValue4 = "war_value4";
  static constexpr std::string_view kWarValue5 = "war_value5";
  static constexpr std::string_view kWarValue6 = "war_value6";
  static constexpr std::string_view kWarValue7 = "war_value7";
  static constexpr std::string_view kWarValue8 = "war_value8";
  static constexpr std::string_view kWarValue9 = "war_value9";
  // Daily-limited offers (330001).
  static constexpr std::string_view kDailyLimit = "daily_limit";
  static constexpr std::string_view kDailyUsed = "daily_used";
  static constexpr std::string_view kDailyThird = "daily_third";

  // ---- buffs, task points, the slot feature, small actions ----
  // Buff counters (350000): the chat model's number, the caller's two values,
  // eight counters; the fourth further counter is also the first statistic
  // of the player statistics (120011).
  static constexpr std::string_view kChatMark = "chat_mark";
  static constexpr std::string_view kBuffSince = "buff_since";
  static constexpr std::string_view kBuffWindow = "buff_window";
  static constexpr std::string_view kBuffCounter1 = "buff_counter1";
  static constexpr std::string_view kBuffCounter2 = "buff_counter2";
  static constexpr std::string_view kBuffCounter3 = "buff_counter3";
  static constexpr std::string_view kBuffCounter4 = "buff_counter4";
  static constexpr std::string_view kBuffCounter5 = "buff_counter5";
  static constexpr std::string_view kBuffCounter6 = "buff_counter6";
  static constexpr std::string_view kFirstStatistic = "stat1";
  static constexpr std::string_view kBuffCounter8 = "buff_counter8";
  // Buff list (350001) and buff use (350002).
  static constexpr std::string_view kFirstNumber = "first_number";
  static constexpr std::string_view kBuffIds = "buff_ids";
  static constexpr std::string_view kBuffSettings = "settings";
  static constexpr std::string_view kSlotList = "slots";
  static constexpr std::string_view kSlot = "slot";
  static constexpr std::string_view kFourthValue = "fourth_value";
  static constexpr std::string_view kRatio = "ratio";
  static constexpr std::string_view kBuffMode = "buff_mode";
  static constexpr std::string_view kBuffList = "buffs";
  static constexpr std::string_view kEffectKind = "effect_kind";
  static constexpr std::string_view kCategory = "category";
  static constexpr std::string_view kCategoryText = "category_text";
  static constexpr std::string_view kCategoryRatio = "category_ratio";
  static constexpr std::string_view kBuildingCount = "building_count";
  static constexpr std::string_view kBuildingType = "building_type";
  static constexpr std::string_view kBuffRewards = "buff_rewards";
  static constexpr std::string_view kBuffStart = "buff_start";
  static constexpr std::string_view kDuration = "duration";
  static constexpr std::string_view kBuffLast = "buff_last";
  static constexpr std::string_view kBuffFifth = "buff_fifth";
  // Point milestones (350003, 350004) and task points (350005).
  static constexpr std::string_view kStep = "step";
  static constexpr std::string_view kPointTotal = "point_total";
  // The slot feature (360006, 360007).
  static constexpr std::string_view kSlotFirst = "slot_first";
  static constexpr std::string_view kSlotSecond = "slot_second";
  static constexpr std::string_view kSlotThird = "slot_third";
  static constexpr std::string_view kSlotFourth = "slot_fourth";
  static constexpr std::string_view kSlotFifth = "slot_fifth";
  static constexpr std::string_view kSlotValues = "slot_values";
  static constexpr std::string_view kSlotResultValues = "slot_result_values";
  static constexpr std::string_view kSlotEntries = "slot_entries";
  static constexpr std::string_view kSlotEntryId = "slot_entry_id";
  static constexpr std::string_view kSlotCount = "slot_count";
  static constexpr std::string_view kSlotCount2 = "slot_count2";
  static constexpr std::string_view kSlotGroup = "slot_group";
  // The entry list text that stands for no entries (360007).
  static constexpr std::string_view kSlotNoEntriesMarker = "empty";
  // Two player counters (360011), building and lane actions (360012, 360013).
  static constexpr std::string_view kPlayerCounter1 = "player_counter1";
  static constexpr std::string_view kPlayerCounter2 = "player_counter2";
  static constexpr std::string_view kDataId = "data_id";
  static constexpr std::string_view kLane = "lane";

  // ---- the feature lobby, clan posts and the inbox ----
  // Lobby summary (410001); the status is kStatus, the end time kEndTime.
  static constexpr std::string_view kLobbyFirst = "lobby_first";
  static constexpr std::string_view kLobbySecond = "lobby_second";
  static constexpr std::string_view kLobbyThird = "lobby_third";
  static constexpr std::string_view kLobbyFourth = "lobby_fourth";
  static constexpr std::string_view kLobbyFlag1 = "lobby_flag1";
  static constexpr std::string_view kLobbyFlag2 = "lobby_flag2";
  // Lobby state (410002): the mode sent, the head, mode and tail values, the lists.
  static constexpr std::string_view kLobbyMode = "lobby_mode";
  static constexpr std::string_view kLobbyHead[11] = {"head1", "head2", "head3", "head4",  "head5", "head6",
                                                      "head7", "head8", "head9", "head10", "head11"};
  static constexpr std::string_view kLobbyModeValue1 = "mode_value1";
  static constexpr std::string_view kLobbyModeValue2 = "mode_value2";
  static constexpr std::string_view kLobbyTail[4] = {"tail1", "tail2", "tail3", "tail4"};
  static constexpr std::string_view kLobbyUnitPicks = "unit_picks";
  static constexpr std::string_view kLobbyCommanderPicks = "commander_picks";
  static constexpr std::string_view kLobbyUnitEntries = "unit_entries";
  static constexpr std::string_view kLobbyCommanderEntries = "commander_entries";
  static constexpr std::string_view kLobbyExtras = "lobby_extras";
  // A lobby extra entry's first and third values (its second is kId).
  static constexpr std::string_view kLobbyExtra1 = "extra1";
  static constexpr std::string_view kLobbyExtra3 = "extra3";
  // Lobby selections (410004, 410005): the kind (kKind) is one of two texts.
  static constexpr std::string_view kLobbyUnitKind = "units";
  static constexpr std::string_view kLobbyCommanderKind = "commanders";
  static constexpr std::string_view kLobbyEntryId = "lobby_entry_id";
  static constexpr std::string_view kLobbySelectText = "select_text";
  static constexpr std::string_view kLobbyNumber = "lobby_number";
  static constexpr std::string_view kLobbyEntries = "lobby_entries";
  static constexpr std::string_view kLobbyPicks = "lobby_picks";
  static constexpr std::string_view kLobbyValue1 = "lobby_value1";
  static constexpr std::string_view kLobbyValue2 = "lobby_value2";
  static constexpr std::string_view kLobbyValue3 = "lobby_value3";
  static constexpr std::string_view kLobbyPickExtra = "pick_extra";
  // Lobby entry details (410008).
  static constexpr std::string_view kDetailText = "detail_text";
  // Lobby offers (410015) and reward claims (410016).
  static constexpr std::string_view kLobbyOffer = "lobby_offer";
  static constexpr std::string_view kSentTime = "sent_time";
  static constexpr std::string_view kOfferRatio = "offer_ratio";
  static constexpr std::string_view kClaimA = "claim_a";
  static constexpr std::string_view kClaimB = "claim_b";
  static constexpr std::string_view kClaimC = "claim_c";
  static constexpr std::string_view kItems = "items";
  // Clan posts (410020, 410021).
  static constexpr std::string_view kPostText = "post_text";
  static constexpr std::string_view kPostValue = "post_value";
  // Inbox (420001 to 420007); the entry id is kId.
  static constexpr std::string_view kInboxKind = "inbox_kind";
  static constexpr std::string_view kReadState = "read_state";
  static constexpr std::string_view kBody = "body";
  static constexpr std::string_view kAttachmentState = "attachment_state";
  static constexpr std::string_view kAttachments = "attachments";
  static constexpr std::string_view kKind7Value = "kind7_value";
  static constexpr std::string_view kKind7Extra = "kind7_extra";
  static constexpr std::string_view kNewCount = "new_count";
  static constexpr std::string_view kSecondCount = "second_count";

  // ---- confirmations, battle log, meta event ----
  // Confirmation state (431001); the kind key is kKind (also the inbox
  // attachment flag), the count kItemCount, the timer kTimerValue, the extra
  // value kExtraValue, the name and note kName and kNote.
  static constexpr std::string_view kConfirmEntries = "confirm_entries";
  static constexpr std::string_view kConfirmNumber = "confirm_number";
  static constexpr std::string_view kConfirmOrder = "confirm_order";
  static constexpr std::string_view kConfirmSummary = "confirm_summary";
  static constexpr std::string_view kConfirmCountdown = "countdown";
  static constexpr std::string_view kConfirmList = "confirm_list";
  static constexpr std::string_view kConfirmCurrent = "confirm_current";
  static constexpr std::string_view kConfirmDetail = "confirm_detail";
  static constexpr std::string_view kConfirmCounter1 = "confirm_counter1";
  static constexpr std::string_view kConfirmCounter2 = "confirm_counter2";
  static constexpr std::string_view kConfirmCounter3 = "confirm_counter3";
  // Revenge battles and battle-log posts (450002, 450003); the opponent is kOpponentId.
  static constexpr std::string_view kRevengeValue = "revenge_value";
  static constexpr std::string_view kLogValue = "log_value";
  static constexpr std::string_view kCounterSum = "counter_sum";
  static constexpr std::string_view kBattleValue = "battle_value";
  static constexpr std::string_view kLogList = "log_list";
  static constexpr std::string_view kLogObject = "log_object";
  // Meta event (460001 to 460003).
  static constexpr std::string_view kMetaCounter1 = "meta_counter1";
  static constexpr std::string_view kMetaCounter2 = "meta_counter2";
  static constexpr std::string_view kMetaCounter3 = "meta_counter3";
  static constexpr std::string_view kMetaCounter4 = "meta_counter4";
  static constexpr std::string_view kMetaEntries = "meta_entries";
  static constexpr std::string_view kMetaEntryId = "meta_entry_id";
  static constexpr std::string_view kMetaLast = "meta_last";
  static constexpr std::string_view kMetaProgress = "meta_progress";
  static constexpr std::string_view kMetaProgressValue = "progress_value";
  static constexpr std::string_view kMetaProgressFlag = "progress_flag";
  static constexpr std::string_view kMetaPlayers = "meta_players";
  static constexpr std::string_view kMetaFurther = "meta_further";
  static constexpr std::string_view kMetaIds = "meta_ids";
  static constexpr std::string_view kMetaText = "meta_text";
  static constexpr std::string_view kMetaValue = "meta_value";

  // The separator between the texts of a member directory entry.
  static constexpr std::string_view kMemberTextSeparator = "|";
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
  // ---- leftovers of the first catalogue: statistics, commander slots,
  // roster, items, friendly battles, squads, chat counters ----
  // The 41 player statistics (120011), in the order the reply is read; the
  // first is the one reported to the achievements. The clan switch and the
  // game flow's value travel beside them.
  static constexpr std::string_view kStatNames[41] = {
      kFirstStatistic, "stat2", "stat3", "stat4", "stat5", "stat6",
      "stat7", "stat8", "stat9", "stat10", "stat11", "stat12",
      "stat13", "stat14", "stat15", "stat16", "stat17", "stat18",
      "stat19", "stat20", "stat21", "stat22", "stat23", "stat24",
      "stat25", "stat26", "stat27", "stat28", "stat29", "stat30",
      "stat31", "stat32", "stat33", "stat34", "stat35", "stat36",
      "stat37", "stat38", "stat39", "stat40", "stat41"};
  static constexpr std::string_view kStatClanSwitch = "clan_switch";
  static constexpr std::string_view kStatFlowValue = "stat_flow_value";
  // Owned items (200003) and a commander's equipped items (200003, 140027,
  // 220017): an item's id is kItemId, its type kId, its state kStatus, its
  // slot kBuildingId; a set's commander kCommanderId.
  static constexpr std::string_view kItemFlag = "item_flag";
  static constexpr std::string_view kItemText = "item_text";
  static constexpr std::string_view kItemSets = "item_sets";
  static constexpr std::string_view kItemList = "item_list";
  // Commander roster (180001): one record per commander; its id is
  // kCommanderId, its status kStatus, its kind kKind, its level kLevel (as in
  // 140027), its variant kCommanderVariant (as in 140027 and 180012).
  static constexpr std::string_view kRosterSkills[3] = {"skill1", "skill2", "skill3"};
  static constexpr std::string_view kRosterSkillTimes[3] = {"skill_time1", "skill_time2", "skill_time3"};
  static constexpr std::string_view kRosterDuration = "roster_duration";
  static constexpr std::string_view kRosterFinish1 = "finish1";
  static constexpr std::string_view kRosterFinish2 = "finish2";
  static constexpr std::string_view kRosterTimeA = "roster_time_a";
  static constexpr std::string_view kRosterIds = "roster_ids";
  static constexpr std::string_view kRosterRanked = "roster_ranked";
  static constexpr std::string_view kRosterFurther = "roster_further";
  static constexpr std::string_view kRosterTimeB = "roster_time_b";
  static constexpr std::string_view kRosterSlotValues[3] = {"slot_value1", "slot_value2", "slot_value3"};
  static constexpr std::string_view kRosterCapped = "roster_capped";
  static constexpr std::string_view kRosterLast = "roster_last";
  // The roster's bonus period (180022): its start kStart, its end kEndTime;
  // the pairs' ids are kBonusId and kCommanderId.
  static constexpr std::string_view kBonusValueC = "bonus_value_c";
  static constexpr std::string_view kBonusList = "bonus_list";
  static constexpr std::string_view kBonusPercent = "percent";
  static constexpr std::string_view kCommanderBonus = "commander_bonus";
  static constexpr std::string_view kCommanderPercent = "commander_percent";
  // A player's squad data (220017): the user id is kUserIdText, the four
  // values kSquadValues[0..3], the donors kMembers (unit kUnitId, id text
  // kPlayerId), a squad entry's commander kCommanderId, its items kItemList,
  // its id text kPlayerId, its name kNickname, a bonus's id kBonusId.
  static constexpr std::string_view kDonorText = "donor_text";
  static constexpr std::string_view kDonorValue = "donor_value";
  static constexpr std::string_view kDonorLast = "donor_last";
  static constexpr std::string_view kSquadEntries = "squad_entries";
  static constexpr std::string_view kSquadEntryText = "entry_text";
  static constexpr std::string_view kSquadEntryOpt1 = "entry_opt1";
  static constexpr std::string_view kSquadEntryOpt2 = "entry_opt2";
  static constexpr std::string_view kSquadEntryValue = "entry_value_req";
  static constexpr std::string_view kSquadFirstValue = "first_value";
  static constexpr std::string_view kSquadEntryExtra = "entry_extra";
  static constexpr std::string_view kSquadFirstValueAgain = "first_value2";
  static constexpr std::string_view kSquadBonuses = "bonuses";
  static constexpr std::string_view kSquadBonusType = "bonus_type";
  static constexpr std::string_view kSquadBonusValues[3] = {"bonus_value1", "bonus_value2", "bonus_value3"};
  static constexpr std::string_view kSquadSlots = "squad_slots";
  static constexpr std::string_view kSquadSlotValues[3] = {"slot1", "slot2", "slot3"};
  // The bonus type texts of kinds 3 and 2; any other text is kind 1.
  static constexpr std::string_view kSquadBonusKind3 = "bonus_kind3";
  static constexpr std::string_view kSquadBonusKind2 = "bonus_kind2";
  // ---- player data start-up: player info (120001), timed states (210005), store bonus (290007) ----
  static constexpr std::string_view kPushToken = "push_token";
  static constexpr std::string_view kClientText1 = "client_text1";
  static constexpr std::string_view kLanguageCode = "language";
  static constexpr std::string_view kLocalTime = "local_time";
  static constexpr std::string_view kClientText2 = "client_text2";
  static constexpr std::string_view kPlayerExperience = "player_experience";
  static constexpr std::string_view kInfo3 = "info3";
  static constexpr std::string_view kWorkerCount = "workers";
  static constexpr std::string_view kInfo6 = "info6";
  static constexpr std::string_view kInfo7 = "info7";
  static constexpr std::string_view kInfo9 = "info9";
  static constexpr std::string_view kInfo10 = "info10";
  static constexpr std::string_view kInfoNumber1 = "info_number1";
  static constexpr std::string_view kInfoNumber2 = "info_number2";
  // The nested value dictionary; its first value is kStatus, its third kCappedPoints.
  static constexpr std::string_view kInfoValues = "values";
  static constexpr std::string_view kFreeFinishLifetime = "finish_lifetime";
  static constexpr std::string_view kFreeFinishLimit = "finish_limit";
  static constexpr std::string_view kInfoValue5 = "value5";
  static constexpr std::string_view kInfoValue6 = "value6";
  static constexpr std::string_view kInfoValue7 = "value7";
  // The six switches are kSwitches with kSwitch1 to kSwitch6.
  static constexpr std::string_view kMarkedIds = "marked_ids";
  static constexpr std::string_view kProfileChoice = "profile_choice";
  static constexpr std::string_view kTutorialOption1 = "tutorial_option1";
  static constexpr std::string_view kTutorialOption2 = "tutorial_option2";
  static constexpr std::string_view kConfirmSwitch = "confirm_switch";
  static constexpr std::string_view kSwitch7 = "switch7";
  static constexpr std::string_view kSwitch8 = "switch8";
  static constexpr std::string_view kSettingValue2 = "setting2";
  static constexpr std::string_view kExchangeMark = "exchange_mark";
  static constexpr std::string_view kSettingValue1 = "setting1";
  static constexpr std::string_view kBaseServerValue = "base_value";
  static constexpr std::string_view kLastChatTime = "last_chat";
  static constexpr std::string_view kClanPercent = "clan_percent";
  static constexpr std::string_view kClanTimer = "clan_timer";
  static constexpr std::string_view kClientText = "client_text";
  static constexpr std::string_view kEffectValue = "effect_value";
  static constexpr std::string_view kRequestKind = "request_kind";
  static constexpr std::string_view kPackageId = "package_id";
  // ---- interface popups and the text entry panel ----
  // 420008: the text popup's target and the typed text; the refusal is kStatus.
  static constexpr std::string_view kTarget = "target";
  static constexpr std::string_view kText = "text";
  // 320005: the registration flag.
  static constexpr std::string_view kRegistrationFlag = "registration";
  // 410019: the prompt goes under kPlayerId, the answer here; the status is kStatus.
  static constexpr std::string_view kAnswer = "answer";
  // ---- confirmation actions, inbox text, buff list, lobby state, effect times, slot entries, items ----
  // 431003/431004: the entry's id is kId, the tab kKind, the result kResult.
  static constexpr std::string_view kConfirmRecordKey = "record_key";
  // The object an action names; 440003 sends the building id under it.
  static constexpr std::string_view kObjectId = kBuildingId;
  static constexpr std::string_view kItemAmount = "item_amount";
  static constexpr std::string_view kItemKind = "item_kind";
  static constexpr std::string_view kText1 = "text1";
  // 350006: the buff entry is both the parameter and the first key of a list element.
  static constexpr std::string_view kBuffEntry = "buff_entry";
  static constexpr std::string_view kBuffBox = "buff_box";
  static constexpr std::string_view kBuffEntries = "buff_entries";
  static constexpr std::string_view kBuffValue1 = "buff_value1";
  static constexpr std::string_view kBuffValue2 = "buff_value2";
  static constexpr std::string_view kBuffValue3 = "buff_value3";
  static constexpr std::string_view kBuffValue4 = "buff_value4";
  static constexpr std::string_view kListState = "list_state";
  // The lobby state (410011) and its lists: offers and entries take the keys
  // of 410002's lists, the stages its extra list (stage number kLobbyExtra1).
  static constexpr std::string_view kLobbyStageNumber = kLobbyExtra1;
  static constexpr std::string_view kLobbyOpen = "lobby_open";
  static constexpr std::string_view kLobbyState1 = "lobby_state1";
  static constexpr std::string_view kLobbyState2 = "lobby_state2";
  static constexpr std::string_view kLobbyState3 = "lobby_state3";
  static constexpr std::string_view kLobbyState4 = "lobby_state4";
  static constexpr std::string_view kLobbyState5 = "lobby_state5";
  static constexpr std::string_view kLobbyState6 = "lobby_state6";
  static constexpr std::string_view kLobbyState7 = "lobby_state7";
  static constexpr std::string_view kLobbyState8 = "lobby_state8";
  static constexpr std::string_view kLobbyState9 = "lobby_state9";
  static constexpr std::string_view kLobbyState10 = "lobby_state10";
  static constexpr std::string_view kLobbyState11 = "lobby_state11";
  // 410011's extra value and 410006/410012's result are one key.
  static constexpr std::string_view kLobbyResult = "lobby_result";
  static constexpr std::string_view kLobbyTroopCounter = "troop_counter";
  static constexpr std::string_view kLobbyCommanderCounter = "commander_counter";
  static constexpr std::string_view kLobbyPoints = "lobby_points";
  // 410003: the kind's counter and the offer list; the price is kPremium.
  static constexpr std::string_view kLobbyKindCounter = "kind_counter";
  static constexpr std::string_view kLobbyOffers = "lobby_offers";
  // 410014: the end times of the item effects of types 50, 51 and 52.
  static constexpr std::string_view kEffectEnd1 = "effect_end1";
  static constexpr std::string_view kEffectEnd2 = "effect_end2";
  static constexpr std::string_view kEffectEnd3 = "effect_end3";
  // Slot entries (360001 to 360004): an entry's id is kSlotEntryId, its
  // unlocked value kStatus, the premium kPremium; the list's price percent:
  static constexpr std::string_view kSlotPricePercent = "price_percent";
  static constexpr std::string_view kSlotPresetA = "preset_a";
  static constexpr std::string_view kSlotPresetB = "preset_b";
  static constexpr std::string_view kSlotLayoutMode = "layout_mode";
  // Timed boosts (360014, 360015): the count is kCount, the id kId.
  static constexpr std::string_view kBoostValue = "boost_value";
  static constexpr std::string_view kBoostTable1 = "boost_table1";
  static constexpr std::string_view kBoostTable2 = "boost_table2";
  // Items and scenes (340002 to 340008): the item key is kItemKey, a count
  // kCount, a reward id kLobbyStageNumber, a kind kKind.
  static constexpr std::string_view kItemUseCount = "use_count";
  static constexpr std::string_view kItemUseExtra = "use_extra";
  static constexpr std::string_view kSceneValue1 = "scene_value1";
  static constexpr std::string_view kSceneValue2 = "scene_value2";
  static constexpr std::string_view kSceneValue3 = "scene_value3";
  static constexpr std::string_view kSceneValue4 = "scene_value4";
  static constexpr std::string_view kSceneValue5 = "scene_value5";
  static constexpr std::string_view kSceneValue6 = "scene_value6";
  static constexpr std::string_view kSceneValue7 = "scene_value7";
  static constexpr std::string_view kSceneValue8 = "scene_value8";
  static constexpr std::string_view kSceneValue9 = "scene_value9";
  static constexpr std::string_view kSceneValue10 = "scene_value10";
  static constexpr std::string_view kSceneItems = "scene_items";
  static constexpr std::string_view kSceneItemMode = "item_mode";
  static constexpr std::string_view kAccountFlag1 = "account_flag1";
  static constexpr std::string_view kAccountFlag2 = "account_flag2";
  static constexpr std::string_view kPairId = "pair_id";
  // The lobby battle (410007 to 410018). The stage number is
  // kLobbyStageNumber, the phase kStatus, the commander id kCommanderId, the
  // commander's lobby value kLobbyValue2, capped points kCappedPoints.
  static constexpr std::string_view kOutcome = "outcome";
  static constexpr std::string_view kLobbyBattleValue1 = "battle_value1";
  static constexpr std::string_view kLobbyBattleValue2 = "battle_value2";
  static constexpr std::string_view kLobbyBattleValue3 = "battle_value3";
  static constexpr std::string_view kCountTableA = "count_table_a";
  static constexpr std::string_view kCommanderValues = "commander_values";
  static constexpr std::string_view kCountTableB = "count_table_b";
  static constexpr std::string_view kOtherIds = "other_ids";
  static constexpr std::string_view kBattleCounter1 = "battle_counter1";
  static constexpr std::string_view kBattleCounter2 = "battle_counter2";
  static constexpr std::string_view kBattleCounter3 = "battle_counter3";
  static constexpr std::string_view kBattleCounter4 = "battle_counter4";
  // The kind texts of a battle report, and in its reply the two parallel
  // lists of kind results (the first under the same key). A result's id is
  // kId, its values kValue1 to kValue3, its extras kParams and kExtra2.
  static constexpr std::string_view kKindTexts = "kind_texts";
  static constexpr std::string_view kKindResultExtras = "kind_extras";
  static constexpr std::string_view kElapsedMillis = "elapsed_ms";
  static constexpr std::string_view kResultValue1 = "result_value1";
  static constexpr std::string_view kResultValue2 = "result_value2";
  static constexpr std::string_view kResultValue3 = "result_value3";
  // Inside it the resource keys kWallet1 to kWallet3.
  static constexpr std::string_view kExtraAmounts = "extra_amounts";
  static constexpr std::string_view kResultIds = "result_ids";
  // Inside it kWallet1 to kWallet3, then these three.
  static constexpr std::string_view kBattleRewards = "battle_rewards";
  static constexpr std::string_view kRewardValue4 = "reward_value4";
  static constexpr std::string_view kRewardValue5 = "reward_value5";
  static constexpr std::string_view kRewardValue6 = "reward_value6";
  static constexpr std::string_view kLobbyAccepted = "accepted";
  static constexpr std::string_view kLobbySlotValue = "slot_value";
  static constexpr std::string_view kLobbyUseKind = "use_kind";
  static constexpr std::string_view kLobbyUseCount = "use_times";
  static constexpr std::string_view kLobbyPointsSpent = "points_spent";
  // A battle factor: its id is kId.
  static constexpr std::string_view kFactor1 = "factor1";
  static constexpr std::string_view kFactor2 = "factor2";
  static constexpr std::string_view kFactor3 = "factor3";
  static constexpr std::string_view kFactor4 = "factor4";

  // ---- Clan war commands (family 32) and the entry board (43) ----
  // The clan war's result value is kResult, its player id kOpponentId, kind
  // kKind, clan id/name/emblem kClanId/kClanName/kClanEmblem, wallet amounts
  // kWallet1..3/kPremium, counter points kCounterPoints, avatar kAvatar, note
  // kNote, level kLevel, battle id kBattleId, report kReportText.
  static constexpr std::string_view kWarSize = "war_size";
  static constexpr std::string_view kWarSearchOption = "search_option";
  static constexpr std::string_view kWarLowerSize = "lower_size";
  static constexpr std::string_view kWarRegisteredCount = "registered_count";
  static constexpr std::string_view kWarOptionChoice = "option_choice";
  static constexpr std::string_view kWarSelectedOption = "selected_option";
  static constexpr std::string_view kWarOfferedOptions = "offered_options";
  static constexpr std::string_view kWarMarkedOptions = "marked_options";
  static constexpr std::string_view kWarRewards = "war_rewards";
  static constexpr std::string_view kWarRewardCapped = "reward_capped";
  static constexpr std::string_view kWarRewardFlag = "reward_flag";
  static constexpr std::string_view kWarOwnSide = "own_side";
  static constexpr std::string_view kWarOpponentSide = "opponent_side";
  static constexpr std::string_view kWarSideValueA = "side_value_a";
  static constexpr std::string_view kWarSideValueB = "side_value_b";
  static constexpr std::string_view kWarSideStars = "side_stars";
  static constexpr std::string_view kWarTieBreak = "tie_break";
  static constexpr std::string_view kWarOwnParticipants = "own_participants";
  static constexpr std::string_view kWarOpponentParticipants = "opponent_participants";
  static constexpr std::string_view kWarMemberId = "member_id";
  static constexpr std::string_view kWarMemberName = "member_name";
  static constexpr std::string_view kWarMarkerNumber = "marker_number";
  static constexpr std::string_view kWarParticipantNumber = "participant_number";
  static constexpr std::string_view kWarMemberValueA = "member_value_a";
  static constexpr std::string_view kWarMemberValueB = "member_value_b";
  static constexpr std::string_view kWarAttacksUsed = "attacks_used";
  static constexpr std::string_view kWarAttack1TextA = "attack1_text_a";
  static constexpr std::string_view kWarAttack1ValueA = "attack1_value_a";
  static constexpr std::string_view kWarAttack1ValueB = "attack1_value_b";
  static constexpr std::string_view kWarAttack1TextB = "attack1_text_b";
  static constexpr std::string_view kWarAttack1ValueC = "attack1_value_c";
  static constexpr std::string_view kWarAttack2TextA = "attack2_text_a";
  static constexpr std::string_view kWarAttack2ValueA = "attack2_value_a";
  static constexpr std::string_view kWarAttack2ValueB = "attack2_value_b";
  static constexpr std::string_view kWarAttack2TextB = "attack2_text_b";
  static constexpr std::string_view kWarAttack2ValueC = "attack2_value_c";
  static constexpr std::string_view kWarDefenceTextA = "defence_text_a";
  static constexpr std::string_view kWarDefenceTextB = "defence_text_b";
  static constexpr std::string_view kWarStarsLost = "stars_lost";
  static constexpr std::string_view kWarDefenceValue = "defence_value";
  static constexpr std::string_view kWarValue = "war_value";
  static constexpr std::string_view kWarOpponentValue1 = "opponent_value1";
  static constexpr std::string_view kWarOpponentValue2 = "opponent_value2";
  static constexpr std::string_view kWarOpponentValue3 = "opponent_value3";
  static constexpr std::string_view kWarOpponentValue4 = "opponent_value4";
  // The battle report's client version (the replay reads it back too).
  static constexpr std::string_view kReportClientVersion = "client_version";
  // The entry board (family 43). Its status is kStatus, time kTime, board
  // value kBoardValue, kind kKind, stage id kId, entry kEntry, name kName,
  // remaining seconds kRemainingSeconds, active kActive, commander id
  // kCommanderId, amount kAmount, post value kPostValue, pairs B kPairsB,
  // avatar kAvatar, second value kSecondValue, user id kUserId, the
  // registration flag kRegistrationFlag; amounts 1 to 3 are kWallet1..3.
  // A prefixed side key is kBoardSidePrefix, the side letter, a suffix.
  static constexpr std::string_view kBoardSidePrefix = "side_";
  static constexpr std::string_view kBoardScoreSuffix = "_score";
  static constexpr std::string_view kBoardNameSuffix = "_name";
  static constexpr std::string_view kBoardTextSuffix = "_text";
  static constexpr std::string_view kBoardSecondScoreSuffix = "_score2";
  static constexpr std::string_view kBoardFirstEntry = "first_entry";
  static constexpr std::string_view kBoardSecondEntry = "second_entry";
  static constexpr std::string_view kBoardStage = "stage";
  static constexpr std::string_view kBoardStageValues = "stage_values";
  static constexpr std::string_view kBoardRowMember = "board_row";
  static constexpr std::string_view kBoardTriples = "triples";
  static constexpr std::string_view kBoardTripleSecond = "triple_second";
  static constexpr std::string_view kBoardSideEntryIds = "side_entry_ids";
  static constexpr std::string_view kBoardSideEntries = "side_entries";
  static constexpr std::string_view kBoardPosts1 = "posts1";
  static constexpr std::string_view kBoardPosts2 = "posts2";
  static constexpr std::string_view kBoardSideTimers = "side_timers";
  static constexpr std::string_view kBoardUser = "user";
  static constexpr std::string_view kBoardRemaining2 = "remaining_seconds2";
  static constexpr std::string_view kBoardElapsed = "elapsed_seconds";
  static constexpr std::string_view kBoardCommanders = "commanders";
  static constexpr std::string_view kBoardGuest = "guest";
  // A post's pairs A travel under the growth 1 key.
  static constexpr std::string_view kGrowth1 = "growth1";
  static constexpr std::string_view kGrowth2 = "growth2";
  static constexpr std::string_view kGrowth3 = "growth3";
  static constexpr std::string_view kGrowth4 = "growth4";
  static constexpr std::string_view kBoardGuestTime = "guest_time";
  static constexpr std::string_view kBoardPostOwner = "post_owner";
  static constexpr std::string_view kBoardPostName = "post_name";
  static constexpr std::string_view kBoardLetter = "letter";
  static constexpr std::string_view kBoardTimerElapsed = "timer_elapsed";
  // The texts the board uses for what the server leaves out: the owner the
  // server sends for a post or member without a player, a side's second text,
  // a post's and a member's name.
  static constexpr std::string_view kBoardNoUser = "nobody";
  static constexpr std::string_view kBoardEmptySideText = "";
  static constexpr std::string_view kBoardUnnamedPost = "?";
  static constexpr std::string_view kBoardUnnamedMember = "?";
  // Board actions: a battle report's ids are kIdList, its commander value
  // kCommanderValue; a member's details hold kBoardDetail1, then kPremium
  // and kCounterPoints (the wallet reply's fourth amount and first extra).
  static constexpr std::string_view kBoardFullMarks = "full_marks";
  static constexpr std::string_view kBoardCondition = "condition";
  static constexpr std::string_view kBoardCounts = "counts";
  static constexpr std::string_view kBoardAmount4 = "amount4";
  static constexpr std::string_view kBoardCommanderIds = "commander_ids";
  static constexpr std::string_view kBoardIdList = "id_list";
  static constexpr std::string_view kBoardFirstList = "first_list";
  static constexpr std::string_view kBoardSecondList = "second_list";
  static constexpr std::string_view kBoardListTextA = "list_text_a";
  static constexpr std::string_view kBoardListTextB = "list_text_b";
  static constexpr std::string_view kBoardListTextC = "list_text_c";
  static constexpr std::string_view kBoardListTextD = "list_text_d";
  static constexpr std::string_view kBoardListValue = "list_value";
  static constexpr std::string_view kBoardChallengeValue = "challenge_value";
  static constexpr std::string_view kBoardOptionA = "option_a";
  static constexpr std::string_view kBoardOptionB = "option_b";
  static constexpr std::string_view kBoardMemberList = "member_list";
  static constexpr std::string_view kBoardMemberLevel = "member_level";
  static constexpr std::string_view kBoardExtraText1 = "extra_text1";
  static constexpr std::string_view kBoardExtraText2 = "extra_text2";
  static constexpr std::string_view kBoardMemberDetails = "member_details";
  static constexpr std::string_view kBoardDetail1 = "detail1";
  // Board state and sides: the switches are kSwitch1, kRegistrationFlag,
  // kSwitch3, kSwitch4; the members kMembers; a member's user kBoardUser,
  // value kPostValue and name kName.
  static constexpr std::string_view kBoardSwitchValue = "switch_value";
  static constexpr std::string_view kBoardSideValue = "side_value";
  static constexpr std::string_view kBoardBonusA = "bonus_a";
  static constexpr std::string_view kBoardBonusB = "bonus_b";
  static constexpr std::string_view kBoardOverrideOn = "override_on";
  static constexpr std::string_view kBoardOverrideValue = "override_value";
  static constexpr std::string_view kBoardNotice = "notice";
  static constexpr std::string_view kBoardSideData = "side_data";
  static constexpr std::string_view kBoardSubState = "sub_state";
  static constexpr std::string_view kBoardSideValues = "side_values";
  static constexpr std::string_view kBoardPairs = "pairs";
  // A member name in a side's pairs that is no id: skipped.
  static constexpr std::string_view kBoardReservedMember = "total";
  // Clan war progress, statistics, lineups and rewards. The level is kLevel,
  // a lineup's commander id kCommanderId, its variant kCommanderVariant,
  // entry value kEntryValue, unit level kUnitLevel; boost count kBoostCount.
  static constexpr std::string_view kWarPhaseTime1 = "phase_time1";
  static constexpr std::string_view kWarPhaseTime2 = "phase_time2";
  static constexpr std::string_view kWarPhaseTime3 = "phase_time3";
  static constexpr std::string_view kWarSideBlock = "side_block";
  static constexpr std::string_view kWarNoticeFlag = "notice_flag";
  static constexpr std::string_view kWarNoticeMember = "notice_member";
  static constexpr std::string_view kWarOpponentSideValueA = "opponent_side_value_a";
  static constexpr std::string_view kWarOpponentSideValueB = "opponent_side_value_b";
  static constexpr std::string_view kWarNewsBlock = "news_block";
  static constexpr std::string_view kWarLatestAttacks = "latest_attacks";
  static constexpr std::string_view kWarAttackerId = "attacker_id";
  static constexpr std::string_view kWarDefenderId = "defender_id";
  static constexpr std::string_view kWarOwnStars = "own_stars";
  static constexpr std::string_view kWarOpponentStars = "opponent_stars";
  static constexpr std::string_view kWarOwnUpdates = "own_updates";
  static constexpr std::string_view kWarOpponentUpdates = "opponent_updates";
  static constexpr std::string_view kWarAchievementBlock = "achievement_block";
  static constexpr std::string_view kWarAchievementValue = "achievement_value";
  static constexpr std::string_view kWarRankBlock = "rank_block";
  static constexpr std::string_view kWarRankValue = "rank_value";
  static constexpr std::string_view kWarMemberList = "war_members";
  static constexpr std::string_view kWarFirstMemberValue = "first_member_value";
  static constexpr std::string_view kWarSecondMemberValue = "second_member_value";
  static constexpr std::string_view kWarLineupValue1 = "lineup_value1";
  static constexpr std::string_view kWarLineupValue2 = "lineup_value2";
  static constexpr std::string_view kWarLineupValue3 = "lineup_value3";
  static constexpr std::string_view kWarLineupValue4 = "lineup_value4";
  static constexpr std::string_view kWarOpponentWarValue = "opponent_war_value";
  static constexpr std::string_view kWarOwnStatistics = "own_statistics";
  static constexpr std::string_view kWarOpponentStatistics = "opponent_statistics";
  // Statistic n is kWarStatisticPrefix followed by n (1 to 10).
  static constexpr std::string_view kWarStatisticPrefix = "statistic";
  static constexpr std::string_view kWarChangeValueA = "change_value_a";
  static constexpr std::string_view kWarChangeValueB = "change_value_b";
  static constexpr std::string_view kWarChangeResult = "change_result";
  static constexpr std::string_view kWarChangeValueC = "change_value_c";
  static constexpr std::string_view kWarEntryText = "entry_text";
  static constexpr std::string_view kWarSkillLevels = "skill_levels";
  static constexpr std::string_view kWarSkillLevel1 = "skill_level1";
  static constexpr std::string_view kWarSkillLevel2 = "skill_level2";
  static constexpr std::string_view kWarSkillLevel3 = "skill_level3";
  static constexpr std::string_view kWarSecondBoostCount = "second_boost_count";
  static constexpr std::string_view kWarRewardPercent = "reward_percent";
  static constexpr std::string_view kWarBoostFlag = "boost_flag";
  static constexpr std::string_view kWarBoostValue = "boost_value";
  static constexpr std::string_view kWarUnitTypeId = kId;  // the id of a value-list element
  static constexpr std::string_view kWarCommanderLevels = "war_commander_levels";

  // ---- squad presets, unit production and levels, commanders, items, battles, home battle, campaign, profile ----
  static constexpr std::string_view kOwnerId = "owner_id";
  static constexpr std::string_view kPresetId = "preset_id";
  static constexpr std::string_view kLayoutSlot = "layout_slot";
  static constexpr std::string_view kPositions = "positions";
  static constexpr std::string_view kQueueSeconds = "queue_seconds";
  // The unit counts of a production queue (150001, 150002, 150004, 150013).
  static constexpr std::string_view kUnitCounts = "unit_counts";
  static constexpr std::string_view kElapsedSeconds = "elapsed";
  // A unit type: the unit level commands and the production orders.
  static constexpr std::string_view kUnitType = "unit_type";
  static constexpr std::string_view kCost1 = "cost1";
  static constexpr std::string_view kCost2 = "cost2";
  static constexpr std::string_view kCost3 = "cost3";
  static constexpr std::string_view kOrders = "orders";
  static constexpr std::string_view kLane1 = "lane1";
  static constexpr std::string_view kLane2 = "lane2";
  static constexpr std::string_view kLane3 = "lane3";
  // A commander record (180023 to 180025) and its value.
  static constexpr std::string_view kRecordId = "record_id";
  static constexpr std::string_view kRecordValue = "record_value";
  // A commander's three skill slots (180005).
  static constexpr std::string_view kSkillSlot1 = "skill_slot1";
  static constexpr std::string_view kSkillSlot2 = "skill_slot2";
  static constexpr std::string_view kSkillSlot3 = "skill_slot3";
  // Skill-use points after a battle (180007).
  static constexpr std::string_view kSlotValue = "slot_value";
  static constexpr std::string_view kUseKind = "use_kind";
  static constexpr std::string_view kUseCount = "use_count";
  static constexpr std::string_view kPoints = "points";
  static constexpr std::string_view kCampaignFlag = "campaign_flag";
  static constexpr std::string_view kCommanderFlag = "commander_flag";
  // The kind texts of a battle report, and in its reply the two parallel
  // lists of kind results (the first under the same key).
  // The home battle mode (family 28); drop ids of kinds 1 to 4 are kIdsA..kIdsD.
  static constexpr std::string_view kAttemptsLeft = "attempts_left";
  static constexpr std::string_view kBestLevel = "best_level";
  static constexpr std::string_view kStartLevel = "start_level";
  static constexpr std::string_view kRefillTime = "refill_time";
  static constexpr std::string_view kGainResource1 = "gain_res1";
  static constexpr std::string_view kGainResource2 = "gain_res2";
  static constexpr std::string_view kCounterGain = "counter_gain";
  static constexpr std::string_view kCappedGain = "capped_gain";
  static constexpr std::string_view kGain4 = "gain_fourth";
  static constexpr std::string_view kWon = "won";
  static constexpr std::string_view kPercent = "percent";
  static constexpr std::string_view kDefeated = "defeated";
  static constexpr std::string_view kWave = "wave";
  static constexpr std::string_view kPrice = "price";
  static constexpr std::string_view kPosition = "position";
  // A further text of a public profile; the login settings' profile choice.
  static constexpr std::string_view kProfileText = "profile_choice";
  static constexpr std::string_view kRankValue1 = "rank_value1";
  static constexpr std::string_view kRewardPremium = "reward_premium";
  static constexpr std::string_view kTargetId = "target_id";
  static constexpr std::string_view kSelectedIds = "selected_ids";
  static constexpr std::string_view kAvailableIds = "available_ids";
  static constexpr std::string_view kSelectionValue = "selection_value";
  // Battle reports of the campaign and of battles against other players.
  static constexpr std::string_view kStars = "stars";
  static constexpr std::string_view kUnitsUsed = "units_used";
  static constexpr std::string_view kCommanderIds = "commander_ids";
  static constexpr std::string_view kSquadCounts = "squad_counts";
  static constexpr std::string_view kSquadIds = "squad_ids";
  static constexpr std::string_view kTallyA1 = "tally_a1";
  static constexpr std::string_view kTallyA2 = "tally_a2";
  static constexpr std::string_view kTallyA3 = "tally_a3";
  static constexpr std::string_view kTallyA4 = "tally_a4";
  static constexpr std::string_view kTallyB1 = "tally_b1";
  static constexpr std::string_view kTallyB2 = "tally_b2";
  static constexpr std::string_view kTallyB3 = "tally_b3";
  static constexpr std::string_view kTallyB4 = "tally_b4";
  static constexpr std::string_view kBattleMillis = "battle_ms";
  // A reply's reward amounts: resources 1 to 3 gained, then further values.
  static constexpr std::string_view kReward = "reward";
  static constexpr std::string_view kGainResource3 = "gain_res3";
  // A nested dictionary of two further values; the second is the sixth reward value's key.
  static constexpr std::string_view kSubValues = "sub_values";
  static constexpr std::string_view kSubValue1 = "sub_value1";
  static constexpr std::string_view kSubValue2 = kRewardValue6;
  // The campaign (family 17).
  static constexpr std::string_view kLocations = "locations";
  static constexpr std::string_view kLocationValue = "location_value";
  static constexpr std::string_view kMissions = "missions";
  static constexpr std::string_view kLocationId = "location_id";
  static constexpr std::string_view kMissionId = "mission_id";
  static constexpr std::string_view kRecordsStatus = "records_status";
  static constexpr std::string_view kRecordsA = "records_a";
  static constexpr std::string_view kRecordsB = "records_b";
  static constexpr std::string_view kRecordsC = "records_c";
  static constexpr std::string_view kOwnRecord = "own_record";
  // Family 21: the timed effect, messages and log entries about past battles,
  // the daily reward.
  static constexpr std::string_view kEffectId = "effect_id";
  static constexpr std::string_view kMessageText = "message_text";
  static constexpr std::string_view kSecondsLeft = "seconds_left";
  static constexpr std::string_view kRewardValue = "reward_value";
  static constexpr std::string_view kRewardUsed = "reward_used";
  static constexpr std::string_view kRewardLimit = "reward_limit";
  static constexpr std::string_view kLogUserId = "log_user_id";
  // The battle command log's client version (210011, 210023).
  static constexpr std::string_view kClientVersion = "client_version";
  static constexpr std::string_view kPlayerName1 = "player_name1";
  static constexpr std::string_view kPlayerName2 = "player_name2";
  // The store's purchase report and timed list (250001, 250010), the notice language (270004).
  static constexpr std::string_view kReceipt = "receipt";
  static constexpr std::string_view kPurchaseTextA = "purchase_a";
  static constexpr std::string_view kPurchaseTextB = "purchase_b";
  static constexpr std::string_view kPurchaseTextC = "purchase_c";
  static constexpr std::string_view kPurchaseMark = "purchase_mark";
  static constexpr std::string_view kStoreText = "store_text";
  static constexpr std::string_view kStoreFlag1 = "store_flag1";
  static constexpr std::string_view kStoreFlag2 = "store_flag2";
  static constexpr std::string_view kPairs = "pairs";
  static constexpr std::string_view kLanguageName = "language_name";
  // Family 12: named values, public profiles, nicknames, push settings.
  static constexpr std::string_view kValueNames = "value_names";
  static constexpr std::string_view kUserIds = "user_ids";
  static constexpr std::string_view kProfileValue2 = "profile_value2";
  static constexpr std::string_view kProfileValue3 = "profile_value3";
  static constexpr std::string_view kProfileValue4 = "profile_value4";
  static constexpr std::string_view kProfileValue5 = "profile_value5";
  static constexpr std::string_view kNewNickname = "new_nickname";
  // A battle against another player (210004, 210011, 210019) and its entry record.
  static constexpr std::string_view kBattleKind = "battle_kind";
  static constexpr std::string_view kRelatedBattleId = "related_battle_id";
  static constexpr std::string_view kCountsById = "counts_by_id";
  static constexpr std::string_view kFlowCounter = "flow_counter";
  static constexpr std::string_view kIdListE = "ids_e";
  static constexpr std::string_view kIdListF = "ids_f";
  static constexpr std::string_view kValuesById = "values_by_id";
  static constexpr std::string_view kPhaseCount = "phase_count";
  static constexpr std::string_view kDestroyedCount = "destroyed_count";
  static constexpr std::string_view kUnitPlacements = "unit_placements";
  static constexpr std::string_view kPhaseClientVersion = "phase_client_version";
  static constexpr std::string_view kResultValueA = "result_value_a";
  static constexpr std::string_view kResultValueB = "result_value_b";
  static constexpr std::string_view kBattleEntry = "battle_entry";
  static constexpr std::string_view kGroupA = "group_a";
  static constexpr std::string_view kGroupB = "group_b";
  static constexpr std::string_view kGroupC = "group_c";
  static constexpr std::string_view kGroupValues = "group_values";
  static constexpr std::string_view kGroupValueId = "group_value_id";
  static constexpr std::string_view kGroupValue1 = "group_value1";
  static constexpr std::string_view kGroupValue2 = "group_value2";
  static constexpr std::string_view kGroupValue3 = "group_value3";
  static constexpr std::string_view kGroupValue4 = "group_value4";
  static constexpr std::string_view kGroupValue5 = "group_value5";
  static constexpr std::string_view kGroupValue6 = "group_value6";
  static constexpr std::string_view kSingleValue = "single_value";
  static constexpr std::string_view kResultBonus = "result_bonus";
  static constexpr std::string_view kMarkedValue = "marked_value";
  static constexpr std::string_view kExtraValue2 = "extra_value2";
  static constexpr std::string_view kPointsChange = "points_change";
  static constexpr std::string_view kBattleTime = "battle_time";
  static constexpr std::string_view kValueList = "value_list";
  // ---- chat (the chat server's parameters and replies) ----
  static constexpr std::string_view kChatChannel = "channel";
  static constexpr std::string_view kChatMessages = "messages";
  static constexpr std::string_view kChatMessageId = "message_id";
  static constexpr std::string_view kChatDirection = "direction";
  static constexpr std::string_view kChatNewer = "newer";  // direction values
  static constexpr std::string_view kChatOlder = "older";
  static constexpr std::string_view kChatNoAnchor = "-1";  // message id of an unanchored fetch
  static constexpr std::string_view kChatTargetUser = "target_user";
  static constexpr std::string_view kChatExtra = "extra";
  static constexpr std::string_view kChatBoardClanId = "board_clan_id";
  static constexpr std::string_view kChatMainLevel = "main_level";
  static constexpr std::string_view kChatHighlight = "highlight";
  static constexpr std::string_view kChatClanRank = "clan_rank";
  static constexpr std::string_view kChatBoardId1 = "board_id1";
  static constexpr std::string_view kChatBoardId2 = "board_id2";
  static constexpr std::string_view kChatReportNumberB = "report_b";
  static constexpr std::string_view kChatReportText = "report_text";
  static constexpr std::string_view kChatReportSender = "report_sender";
  static constexpr std::string_view kChatSecondAvatar = "second_avatar";
  static constexpr std::string_view kChatSecondLevel = "second_level";
  static constexpr std::string_view kChatSecondName = "second_name";
  static constexpr std::string_view kChatFirstName = "first_name";
  static constexpr std::string_view kChatReportFlag = "report_flag";
  static constexpr std::string_view kChatFirstAvatar = "first_avatar";
  static constexpr std::string_view kChatFirstLevel = "first_level";
  static constexpr std::string_view kChatStars = "stars";
  static constexpr std::string_view kChatSecondMainLevel = "second_main_level";
  static constexpr std::string_view kChatFirstMainLevel = "first_main_level";

  // ---- clan war attack results, battle log and lineups ----
  // A lineup's units and commanders go under the battle entry's keys.
  static constexpr std::string_view kWarUnitsUsed = kUnitsUsed;
  static constexpr std::string_view kWarCommanderIds = kCommanderIds;
  static constexpr std::string_view kWarLootBlock = "loot_block";
  static constexpr std::string_view kWarAttackerValue = "attacker_value";
  static constexpr std::string_view kWarCommanderLevelKey = "commander_level_key";
  static constexpr std::string_view kWarCommanderLevelValue = "commander_level_value";
  static constexpr std::string_view kWarSquadLevels = "squad_levels";
  static constexpr std::string_view kWarSquadLevelKey = "squad_level_key";
  static constexpr std::string_view kWarSquadLevelValue = "squad_level_value";
  static constexpr std::string_view kWarRecordText = "record_text";
  // ---- friend battle list (210010) ----
  // The two sides of the reply, each a summary and its entry list (kEntries).
  static constexpr std::string_view kFriendSideA = "side_a";
  static constexpr std::string_view kFriendSideB = "side_b";
  // A side's summary: battles, win percentages and points of its two counts.
  static constexpr std::string_view kSideBattlesA = "battles_a";
  static constexpr std::string_view kSideBattlesB = "battles_b";
  static constexpr std::string_view kSideWinPercentA = "win_percent_a";
  static constexpr std::string_view kSideWinPercentB = "win_percent_b";
  static constexpr std::string_view kSidePointsA = "points_a";
  static constexpr std::string_view kSidePointsB = "points_b";
  // ---- achievements and purchases (the achievement service's calls) ----
  // One achievement's values in a progress post and in the service's replies.
  static constexpr std::string_view kAchievementValues = "achievement_values";

  // ---- account session: login, account requests, identity proof ----
  static constexpr std::string_view kPlatformCode = "platform_code";
  static constexpr std::string_view kDeviceIdentity = "device_identity";
  static constexpr std::string_view kStoredIdentity = "stored_identity";
  // Sent with the login and the link, and read from the login's profile.
  static constexpr std::string_view kLinkedPlatformId = "linked_platform_id";
  static constexpr std::string_view kSpareText = "spare";
  static constexpr std::string_view kOperatingSystem = "os";
  // The login data's account id (not the requests' user id key kUserId).
  static constexpr std::string_view kAccountId = "account_id";
  static constexpr std::string_view kProfile = "profile";
  static constexpr std::string_view kSessionToken = "session_token";
  // The login profile's wait is kWaitSeconds.
  static constexpr std::string_view kWaitReason = "wait_reason";
  static constexpr std::string_view kChatBanSeconds = "chat_ban_seconds";
  static constexpr std::string_view kLinkFlag = "link_flag";
  static constexpr std::string_view kTransferCode = "transfer_code";
  static constexpr std::string_view kSocialUserId = "social_user_id";
  static constexpr std::string_view kSocialAccessToken = "social_access_token";
  static constexpr std::string_view kFriendIds = "friend_ids";
  static constexpr std::string_view kWebUserId = "web_user_id";
  // The lookup's second display value is kSecondValue, the nickname
  // kNickname, the new nickname kNewNickname, the avatar kAvatar.
  // The platform identity proof sent with the link, the lookup and the switch.
  static constexpr std::string_view kProofPublicKeyUrl = "proof_public_key_url";
  static constexpr std::string_view kProofSignature = "proof_signature";
  static constexpr std::string_view kProofSalt = "proof_salt";
  static constexpr std::string_view kProofTimestamp = "proof_timestamp";
  static constexpr std::string_view kProofPlayerId = "proof_player_id";
  static constexpr std::string_view kProofBundleId = "proof_bundle_id";

  // ---- bootstrap requests (endpoints, links, versions) and their replies ----
  static constexpr std::string_view kBootPlatform = "platform";  // also an endpoint entry's platform
  static constexpr std::string_view kBootVersion = "version";    // the client's, or a bundle's
  static constexpr std::string_view kBootOs = "os";
  static constexpr std::string_view kBootOsName = "os_name";
  static constexpr std::string_view kBootHost = "host";
  static constexpr std::string_view kBootAddress = "address";
  static constexpr std::string_view kBootType = "type";
  static constexpr std::string_view kBootSize = "size";
  static constexpr std::string_view kBootSetting = "setting";
  static constexpr std::string_view kBootLinkA = "link_a";
  static constexpr std::string_view kBootLinkB = "link_b";
  static constexpr std::string_view kBootLinkC = "link_c";
  static constexpr std::string_view kBootLinkD = "link_d";
  static constexpr std::string_view kBootLinkE = "link_e";
  static constexpr std::string_view kBootLinkF = "link_f";
  static constexpr std::string_view kBootLinkG = "link_g";
  static constexpr std::string_view kBootCompressionMask = "compress_mask";
  static constexpr std::string_view kBootCompressionSwitch = "compress_switch";
  // The versions reply's entry that names the lowest client version accepted.
  static constexpr std::string_view kBootClientVersionName = "client";

  // ---- account models: the friend service ----
  // A request's own user id (the other player goes under kPlayerId, the
  // records' user-id key); the records' further keys are kNickname, kAvatar,
  // kNote, kLevel, kScore, kClanId, kClanName, kClanBadge, the payload kData
  // and the service text kClientCode.
  static constexpr std::string_view kFriendOwnId = "own_user_id";
  static constexpr std::string_view kFriendExtraText = "extra_text";
  static constexpr std::string_view kFriendListNumber = "list_number";
};


// ---- server API: clan calls ----
// The status texts of the clan replies (create, edit, member actions), shared
// with the server; the first is also the member text a reply leaves out.
struct ClanStatusTexts {
  static constexpr std::string_view kA = ProtocolKeys::kNoMemberText;
  static constexpr std::string_view kB = "pending";
  static constexpr std::string_view kC = "taken";
  static constexpr std::string_view kD = "refused";
  static constexpr std::string_view kE = "not_allowed";
  static constexpr std::string_view kF = "busy";
};

// ---- server API: named values the client asks for (120004) ----
struct NamedValueNames {
  // The player's clan id; the same text as the clan-id parameter key.
  static constexpr std::string_view kClanId = ProtocolKeys::kClanId;
  // The battle statistics flags: the player battles fought and won.
  static constexpr std::string_view kBattlesFought = "battles_fought";
  static constexpr std::string_view kBattlesWon = "battles_won";
};

// ---- server API, store calls: the paid action's id (210016) ----
struct StoreCallKeys {
  static constexpr std::string_view kPaidId = "paid_id";
};

}  // namespace game
