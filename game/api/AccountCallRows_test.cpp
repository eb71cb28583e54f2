// The table rows of the account calls: statistics, tutorial and social
// calls, the base layout slots, squad presets, layout copies and percents,
// item reports and account calls, player values, the nickname and the daily
// usage.

#include <memory>
#include <string>
#include <vector>

#include "game/api/CallTable_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiAccount.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/BuildingCalls.h"
#include "game/platform/ClientSettings.h"
#include "game/models/DataItem.h"
#include "game/core/PlayerSummary.h"
#include "game/flow/GameFlowController.h"
#include "game/models/FriendListService.h"
#include "game/models/ModeSlotModel.h"
#include "game/models/UnitEntry.h"
#include "game/net/messages/base/LayoutPlacement.h"
#include "game/core/BuildConfig.h"
#include "game/models/PlayerWallet.h"

namespace game::testing {
namespace {

// Shared by the rows whose one trait is urgency. A row that needs a second trait spells out its
// whole initializer, as LoadLayoutSlot does with urgent and waiting, because a braced initializer
// cannot extend this constant.
constexpr CallTraits kUrgent{.urgent = true};

// Stands in for the player picking a friend. RequestProfileBattleStats, RequestAttackValue and
// SendBattleMessage take no user id; they read it from the friend list's selection, so their
// expected parameters carry "friend-7" where the player's own statistics calls carry "user-1".
// Without this setup those rows would have no known id to compare with.
void SelectFriend() {
  PlayerSummary friendPlayer;
  friendPlayer.userId = "friend-7";
  FriendListService::Instance().SetSelectedPlayer(friendPlayer);
}

// Setup for the item report rows. The flag is a process-wide static that another row or test may
// have changed, so a row that expects its command to go out sets the flag itself instead of
// relying on the default.
void AllowItemReports() { BuildConfig::SuppressItemReports = false; }
// The refusing state of the guarded rows, paired with AllowItemReports: the same send runs against
// both values of the flag. It outlives the row that sets it, which is why the api fixture's
// TearDown puts the flag back to false.
void SuppressItemReports() { BuildConfig::SuppressItemReports = true; }

// Builds one slot entry from plain numbers. Entry(11, 4, 7) is expected on the wire as
// {"building_id":11,"pos_x":4,"pos_y":7}: the cell's two coordinates are flattened into separate
// keys instead of being sent as a nested object.
LayoutSlotEntry Entry(int32_t buildingId, int32_t x, int32_t y) {
  LayoutSlotEntry entry;
  entry.buildingId = buildingId;
  entry.cell = {x, y};
  return entry;
}

// Builds a preset unit; the plain number goes through TroopTypeOf because the entry holds a typed
// id. The count is set but is not expected in the request: Unit(3, 5) appears in SaveSquadPreset's
// parameters as {"unit_id":"3"}, with the id as a string.
UnitEntry Unit(int32_t unitId, int32_t count) {
  UnitEntry unit;
  unit.unitId = TroopTypeOf(unitId);
  unit.count = count;
  return unit;
}

// Two entries instead of one, so the expected lists also fix the order in which they are written.
// The list has static storage, which lets the capture-free send lambdas below name it directly.
const std::vector<LayoutSlotEntry> kEntries{Entry(11, 4, 7), Entry(12, 9, 2)};
// One placement serves three rows whose requests spell it differently. SaveSlotLayout and
// ActivateLayoutSlot write its cell as pos_x and pos_y, CopyBaseLayout as grid_x and grid_y, so a
// serializer shared by mistake between these calls would fail one of the rows.
const std::vector<LayoutPlacement> kPlacements{{.objectId = 21, .x = 1, .y = 2}};

// A row pairs a call with its command number and the parameters expected from fixed arguments.
// State that a call reads from a model instead of an argument belongs in .setup, such as the
// wallet of 1000 from which UnlockLayoutSlot pays 200, or language 0, expected as "en" in one row
// and "English" in another. The JSON types are part of the expectation: SwapSlotAssignments sends
// its numbers as strings, while ReportPlacement sends real numbers. Command 120011 appears in
// three rows, told apart by name and by the user id they ask for.
const CallRows kRows("account", {
    // ---- statistics, tutorial and social ----
    {.name = "RequestCampaignProgress", .command = 170001, .send = [] { ServerApi::RequestCampaignProgress(); }},
    {.name = "RequestBattleStats",
     .command = 120011,
     .send = [] { ServerApi::RequestBattleStats(); },
     .params = R"({"user_id":"user-1"})"},
    {.name = "RefreshBattleStats",
     .command = 120011,
     .send = [] { ServerApi::RefreshBattleStats(); },
     .params = R"({"user_id":"user-1"})"},
    {.name = "RequestProfileBattleStats",
     .command = 120011,
     .send = [] { ServerApi::RequestProfileBattleStats(); },
     .params = R"({"user_id":"friend-7"})",
     .setup = SelectFriend},
    {.name = "ReportTutorialStep",
     .command = 120007,
     .traits = kUrgent,
     .send = [] { ServerApi::ReportTutorialStep(12); },
     .params = R"({"step":12})"},
    {.name = "SendClientValue",
     .command = 120010,
     .traits = kUrgent,
     .send = [] { ServerApi::SendClientValue(5000000000); },
     .params = R"({"nickname":"5000000000"})"},
    {.name = "SendLanguage",
     .command = 120012,
     .send = [] { ServerApi::SendLanguage("ref-1"); },
     .params = R"({"language":"en","push_token":"ref-1"})",
     .setup = [] { ClientSettings::Instance().SetLanguage(0); }},
    {.name = "SendFeedback",
     .command = 260001,
     .send = [] { ServerApi::SendFeedback("slow at night"); },
     .params = R"({"report":"slow at night","kind":"yes"})"},
    {.name = "RequestFriendBattles", .command = 210010, .send = [] { ServerApi::RequestFriendBattles(); }},
    {.name = "RequestFriendBattleStates", .command = 210015, .send = [] { ServerApi::RequestFriendBattleStates(); }},
    {.name = "RequestAttackValue",
     .command = 210006,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestAttackValue(); },
     .params = R"({"user_id":"friend-7"})",
     .setup = SelectFriend},
    {.name = "SendBattleMessage",
     .command = 210017,
     .send = [] { ServerApi::SendBattleMessage("well played"); },
     .params = R"({"opponent_id":"friend-7","battle_id":5000000001,"message_text":"well played"})",
     .setup =
         [] {
           // The message request draws on two sources: the opponent's id comes from the selected
           // friend and the battle's id from the flow controller's opponent. Both have to be in
           // place before the send.
           SelectFriend();
           // The id is above the 32-bit range (4294967295 at most, unsigned), so a narrowing to 32
           // bits anywhere between the controller and the JSON would change the number and fail
           // the row.
           GameFlowController::Instance().OpponentForTesting().battleId = 5000000001;
         }},
    {.name = "SendClientState", .command = 170006, .send = [] { ServerApi::SendClientState(); }},
    {.name = "RequestFriendGameData",
     .command = 120006,
     .send =
         [] {
           // The list is local to this lambda and is passed by pointer, so the row depends on the
           // call reading the ids before it returns. A request that kept the pointer until it was
           // sent would read a destroyed vector.
           std::vector<PlayerSummary> candidates(2);
           // Two different ids show that the whole list is sent and that "a-1" stays ahead of
           // "b-2" in user_ids.
           candidates[0].userId = "a-1";
           candidates[1].userId = "b-2";
           ServerApi::RequestFriendGameData(&candidates);
         },
     .params = R"({"user_ids":["a-1","b-2"]})"},

    // ---- base layout slots ----
    {.name = "LoadLayoutSlot",
     .command = 140031,
     .traits = {.urgent = true, .waiting = true},
     .send = [] { ServerApi::LoadLayoutSlot(3, 2); },
     .params = R"({"layout_number":3})"},
    {.name = "SaveBaseLayoutToSlot",
     .command = 140047,
     .traits = kUrgent,
     .send = [] { ServerApi::SaveBaseLayoutToSlot(2, kEntries); },
     .params = R"({"layout_number":2,"placements1":[{"building_id":11,"pos_x":4,"pos_y":7},
                                                    {"building_id":12,"pos_x":9,"pos_y":2}]})"},
    {.name = "SaveSlotLayout",
     .command = 140048,
     .traits = kUrgent,
     .send = [] { ServerApi::SaveSlotLayout(4, kEntries, kPlacements, {}); },
     .params = R"({"layout_number":4,"placements1":[{"building_id":11,"pos_x":4,"pos_y":7},
                                                    {"building_id":12,"pos_x":9,"pos_y":2}],
                   "placements2":[{"building_id":21,"pos_x":1,"pos_y":2}],"placements3":[]})"},
    {.name = "ActivateLayoutSlot",
     .command = 140049,
     .traits = kUrgent,
     .send = [] { ServerApi::ActivateLayoutSlot(5, &kPlacements); },
     .params = R"({"mode":1,"layout_number":5,"placements3":[{"building_id":21,"pos_x":1,"pos_y":2}]})"},
    {.name = "UnlockLayoutSlot",
     .command = 140032,
     .traits = kUrgent,
     .send = [] { ServerApi::UnlockLayoutSlot(3, 200); },
     .params = R"({"layout_number":3,"premium":200})",
     .setup = [] { PlayerWallet::ReplaceAmounts({0, 0, 0, 1000}); }},
    {.name = "RequestLayoutSlotStates",
     .command = 140033,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestLayoutSlotStates(true); }},

    // ---- squad presets, layout copy and percents ----
    {.name = "RequestSquadPresets",
     .command = 140041,
     .send = [] { ServerApi::RequestSquadPresets(); },
     .params = R"({"owner_id":"user-1","kind":0})"},
    {.name = "SaveSquadPreset",
     .command = 140042,
     .send = [] { ServerApi::SaveSquadPreset(9, {Unit(3, 5), Unit(4, 1)}); },
     .params = R"({"user_id":"user-1","preset_id":9,"units":[{"unit_id":"3"},{"unit_id":"4"}]})"},
    {.name = "ReportBattleEntity",
     .command = 140043,
     .send = [] { ServerApi::ReportBattleEntity(77, "friend-7"); },
     .params = R"({"user_id":"friend-7","preset_id":77})"},
    {.name = "CopyBaseLayout",
     .command = 140044,
     .send = [] { ServerApi::CopyBaseLayout(1, 2, &kPlacements); },
     .params = R"({"mode":"1","layout_slot":"2","positions":[{"building_id":21,"grid_x":1,"grid_y":2}]})"},
    {.name = "RequestCostPercent", .command = 140045, .send = [] { ServerApi::RequestCostPercent(); }},
    {.name = "RequestFlowAmountPercent", .command = 230004, .send = [] { ServerApi::RequestFlowAmountPercent(); }},

    // ---- item reports and account ----
    {.name = "ReportItemUse",
     .command = 340002,
     .guarded = true,
     .send =
         [] {
           // The item needs no more than its key here: "bag" becomes item_key and the second
           // argument, 3, becomes use_count. The user id in the expected parameters is not passed
           // by the row; it is the signed-in player's.
           DataItem item;
           item.SetKey("bag");
           ServerApi::ReportItemUse(item, 3);
         },
     .params = R"({"user_id":"user-1","item_key":"bag","use_count":3})",
     .setup = AllowItemReports,
     .refuse = SuppressItemReports},
    {.name = "OpenRewardItem",
     .command = 340004,
     .traits = {.waiting = true},
     .send = [] { ServerApi::OpenRewardItem("chest"); },
     .params = R"({"item_key":"chest","user_id":"user-1"})",
     .setup = AllowItemReports},
    {.name = "ReportItemCount",
     .command = 340005,
     .send = [] { ServerApi::ReportItemCount("gem", 4); },
     .params = R"({"user_id":"user-1","item_key":"gem","item_count":"4"})"},
    {.name = "ReportGrantedItem",
     .command = 340006,
     .guarded = true,
     .send = [] { ServerApi::ReportGrantedItem("reward-3"); },
     .params = R"({"user_id":"user-1","extra1":"reward-3"})",
     .setup = AllowItemReports,
     .refuse = SuppressItemReports},
    {.name = "ReportPlacement",
     .command = 340008,
     .guarded = true,
     .send = [] { ServerApi::ReportPlacement(5, 2); },
     .params = R"({"user_id":"user-1","pair_id":5,"kind":2})",
     .setup = AllowItemReports,
     .refuse = SuppressItemReports},
    {.name = "ReportCounterPointsPurchase",
     .command = 130007,
     .traits = {.wallet = WalletRecord::All},
     .send = [] { ServerApi::ReportCounterPointsPurchase("points-2"); },
     .params = R"({"offer_id":"points-2"})"},
    {.name = "RequestChannelNotice",
     .command = 270004,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestChannelNotice(2); },
     .params = R"({"language_name":"English","kind":2})",
     .setup = [] { ClientSettings::Instance().SetLanguage(0); }},
    {.name = "SwapSlotAssignments",
     .command = 140002,
     .send = [] { ServerApi::SwapSlotAssignments(1, 20, 10, 2); },
     .params = R"({"slot_a":"1","value_b":"20","value_a":"10","slot_b":"2"})"},
    {.name = "SelectCategoryTrack",
     .command = 310001,
     .send = [] { ServerApi::SelectCategoryTrack(RankingCategory::Third); },
     .params = R"({"ranking":"3"})"},
    {.name = "SetCategoryTrackMode",
     .command = 310002,
     .send = [] { ServerApi::SetCategoryTrackMode(6); },
     .params = R"({"ranking":"6"})"},

    // ---- player values, nickname and daily usage ----
    {.name = "RequestClanWarAvailability", .command = 120013, .send = [] { ServerApi::RequestClanWarAvailability(); }},
    {.name = "RequestBoardValue", .command = 120014, .traits = kUrgent, .send = [] { ServerApi::RequestBoardValue(1); }},
    {.name = "ChangeNickname",
     .command = 120015,
     .traits = {.urgent = true, .wallet = WalletRecord::All},
     .send = [] { ServerApi::ChangeNickname("Rook"); },
     .params = R"({"new_nickname":"Rook"})"},
    {.name = "UseItemOnTarget",
     .command = 200004,
     .traits = {.urgent = true, .waiting = true},
     .send = [] { ServerApi::UseItemOnTarget(7, 8, 2); },
     .params = R"({"commander_id":7,"value":8,"kind":2})"},
    {.name = "CollectFriendBattleRewards", .command = 210024, .send = [] { ServerApi::CollectFriendBattleRewards(); }},
    {.name = "UseDailyAction", .command = 330002, .traits = kUrgent, .send = [] { ServerApi::UseDailyAction(); }},
    {.name = "ReportAccountLink",
     .command = 340007,
     .traits = kUrgent,
     .send = [] { ServerApi::ReportAccountLink(true, false); },
     .params = R"({"account_flag1":true,"account_flag2":false})"},
    {.name = "RequestDailyUsage", .command = 330001, .traits = kUrgent, .send = [] { ServerApi::RequestDailyUsage(); }},
    {.name = "RequestFreeUse",
     .command = 440002,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestFreeUse(); },
     .params = R"({"premium":"0"})"},
});

}  // namespace
}  // namespace game::testing
