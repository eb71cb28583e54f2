// The table rows of the store's calls: purchases and wallet-settled calls,
// unit production and storage, the store bonus and timed rewards, the timed
// bonus and its reward track.

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "game/api/CallTable_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiStore.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/BuildingCalls.h"
#include "game/models/UnitProductionModel.h"
#include "game/core/BuildConfig.h"

namespace game::testing {
namespace {

// The arguments of the guarded calls: the rows set them, a refusing guard
// finds them empty.
struct GuardedArgs {
  // The amounts for BuyMissingAmounts. The setup copies in 10, 20, 30 and 5, and the refusing case
  // fills in four zeros, which leaves nothing to buy.
  int32_t missing[4] = {};
  // The second argument of BuyStoreOffer. A value of 2 goes out as pack_value2, while 0 is what
  // the call's guard turns down.
  int32_t offerSecond = 0;
  // The list for SubmitIdList: 3 and 4 are sent in that order, and an empty list is the refused
  // case.
  std::vector<int32_t> ids;
};
// The rows' lambdas capture nothing, so they share their arguments through this one object, which
// is created on first use. Its values stay in place after a row has run, so a guarded row has to
// set its own fields in setup and cannot count on finding zeros.
GuardedArgs& args() {
  static GuardedArgs a;
  return a;
}

// Puts an idle level 1 building into the base for the rows that refer to one by id. Only id, type
// and kind differ between rows; the remaining fields are fixed, and some of them show up in the
// expected parameters, so changing them here means changing those texts too.
Building* AddBuilding(int32_t id, int32_t typeId, BuildingKind kind) {
  auto record = std::make_shared<MapObjectData>();
  record->id = id;
  // The PlaceBuilding row expects this number twice, as type_id and as index, both 30.
  record->typeId = typeId;
  // The kind steers the finish rows: a Resource building leads to command 140035 and a Production
  // building to 150006. PlaceBuilding sends it as a number, with None as 0.
  record->kind = kind;
  record->level = 1;
  // Expected by the PlaceBuilding row as grid_x 4 and grid_y 7.
  record->cell = {4, 7};
  record->footprint = {3, 3};
  record->state = Building::kStateIdle;
  // Creating the object through BaseView is what lets FindBuildingById find it. The PlaceBuilding
  // row dereferences that result at once, so its setup has to run before its send.
  return BaseView::Instance().CreateBuildingObject(record);
}

// Shorthand for the calls that expect the whole wallet record and leave the other traits at their
// defaults. A row that needs more writes its traits out, as BuyMissingAmounts does to add the
// wait, and SubmitPaidAction names WithoutThird instead.
constexpr CallTraits kWallet{.wallet = WalletRecord::All};

// In each row, send makes the call, while command, traits and params say what it should produce. A
// setup prepares state that send reads; in a guarded row, refuse creates the state in which the
// call must be turned down. The lambdas are only stored here and run later, so building this table
// touches no model. Numbers may repeat, as 250008 does for three calls, so the name tells rows
// apart. Parameters can differ from the arguments: RequestResourceGrant is given 2000000 and sends
// 1000000. The value 5000000000 exceeds 32 bits and must arrive whole.
const CallRows kRows("store", {
    // ---- purchases and wallet-settled calls ----
    {.name = "BuyWorkSlot",
     .command = 120005,
     .traits = kWallet,
     .send = [] { ServerApi::BuyWorkSlot(3); },
     .params = R"({"value":3})"},
    {.name = "BuyMissingAmounts",
     .command = 130004,
     .traits = {.waiting = true, .wallet = WalletRecord::All},
     .guarded = true,
     .send =
         [] {
           // Read when the call is made, not when the table is built, so the same lambda serves
           // the accepted case with 10, 20, 30 and 5 and the refused one with zeros.
           const int32_t* a = args().missing;
           // The empty braces fill the fourth parameter with its empty value. The amount 5 is
           // therefore passed fifth, although it goes out as fourth_amount.
           ServerApi::BuyMissingAmounts(a[0], a[1], a[2], {}, a[3]);
         },
     .params = R"({"res1":10,"res2":20,"res3":30,"fourth_amount":5,"purchase_number":"0"})",
     .setup = [] { std::copy_n(std::array<int32_t, 4>{10, 20, 30, 5}.begin(), 4, args().missing); },
     .refuse = [] { std::fill_n(args().missing, 4, 0); }},
    {.name = "RequestResourceGrant",
     .command = 130005,
     .traits = {.urgent = true},
     .guarded = true,
     .send = [] { ServerApi::RequestResourceGrant(2000000); },
     .params = R"({"trade_amount":1000000,"trade_rate":1000})",
     .setup = [] { BuildConfig::ResourceGrantSwitch = true; },
     .refuse = [] { BuildConfig::ResourceGrantSwitch = false; }},
    {.name = "RequestPremiumRefresh",
     .command = 130006,
     .traits = {.urgent = true},
     .send = [] { ServerApi::RequestPremiumRefresh(7); },
     .params = R"({"value":7})"},
    {.name = "BuyStoreOffer",
     .command = 130008,
     .traits = kWallet,
     .guarded = true,
     .send = [] { ServerApi::BuyStoreOffer(1, args().offerSecond, 3, 4, "pack"); },
     .params = R"({"pack_value1":1,"pack_value2":2,"purchase_number":3,"pack_value4":4,"pack_name":"pack"})",
     .setup = [] { args().offerSecond = 2; },
     .refuse = [] { args().offerSecond = 0; }},
    {.name = "PlaceBuilding",
     .command = 140028,
     .traits = kWallet,
     .send = [] { ServerApi::PlaceBuilding(*BaseView::Instance().FindBuildingById(5), true); },
     .params = R"({"building_id":5,"type_id":30,"kind":0,"index":30,"grid_x":4,"grid_y":7,"flag":1})",
     .setup = [] { AddBuilding(5, 30, BuildingKind::None); }},
    {.name = "BuyTimedBoost",
     .command = 210013,
     .traits = kWallet,
     .send = [] { ServerApi::BuyTimedBoost(4); },
     .params = R"({"effect_id":4})"},
    {.name = "SubmitPaidAction",
     .command = 210016,
     .traits = {.wallet = WalletRecord::WithoutThird},
     .send = [] { ServerApi::SubmitPaidAction(20, 5000000000); },
     .params = R"({"premium":20,"units_used":{},"paid_id":5000000000})"},
    {.name = "SubmitIdList",
     .command = 210018,
     .traits = kWallet,
     .guarded = true,
     .send = [] { ServerApi::SubmitIdList(args().ids); },
     .params = R"({"ids":[3,4]})",
     .setup = [] { args().ids = {3, 4}; },
     .refuse = [] { args().ids.clear(); }},
    {.name = "ClaimDailyReward",
     .command = 240002,
     .traits = {.urgent = true, .waiting = true},
     .send = [] { ServerApi::ClaimDailyReward(); },
     .params = R"({"step":"1"})"},
    {.name = "RequestPremiumClaimEntries",
     .command = 280001,
     .traits = {.urgent = true},
     .send = [] { ServerApi::RequestPremiumClaimEntries(); }},
    {.name = "RequestPremiumClaimState",
     .command = 280016,
     .traits = {.urgent = true},
     .send = [] { ServerApi::RequestPremiumClaimState(); }},
    {.name = "ClaimPremium",
     .command = 280017,
     .traits = {.urgent = true},
     .send = [] { ServerApi::ClaimPremium(); }},

    // ---- unit production and storage ----
    {.name = "RequestStorageAmounts", .command = 150008, .send = [] { ServerApi::RequestStorageAmounts(); }},
    // The message sends the production model's costs and orders (none here).
    {.name = "RequestProductionState",
     .command = 150009,
     .send = [] { ServerApi::RequestProductionState(); },
     // The model's cost and orders as they stand, the orders in the order they were placed.
     .params = R"({"cost1":"10","cost2":"20","cost3":"30","orders":[{"unit_type":4,"unit_count":2},{"unit_type":12,"unit_count":1}]})",
     .setup =
         [] {
           // RequestProductionState takes no arguments and reads this singleton, so costs and
           // orders have to be in place before send runs.
           UnitProductionModel& model = UnitProductionModel::Instance();
           // Only the first three costs are expected in the message, as text. The 99 differs from
           // all of them, so it would stand out if it were sent.
           model.costBundle.SetAll(10, 20, 30, 99);
           // Key 8 goes in before key 3, and the message must list unit type 4 before 12. Sorting
           // by key would reverse the two, so this pins the order of placement. The keys
           // themselves are not sent, only unit type and count.
           model.productionOrders.insert_or_assign(8, UnitProductionOrder{TroopType{4}, 2});
           // An order already stored under the same key is replaced, so running the setup twice
           // still leaves two orders and not four.
           model.productionOrders.insert_or_assign(3, UnitProductionOrder{TroopType{12}, 1});
         }},
    {.name = "FinishAllProductionNow",
     .command = 150010,
     .send = [] { ServerApi::FinishAllProductionNow(30, {{1, 2}}); },
     .params = R"({"premium":"30","units":[{"unit_id":1,"unit_count":2}]})"},
    {.name = "RequestResetNotice",
     .command = 150011,
     .traits = {.waiting = true},
     .send = [] { ServerApi::RequestResetNotice(); }},
    {.name = "UnlockProductionQueue", .command = 150012, .send = [] { ServerApi::UnlockProductionQueue(); }},
    {.name = "SaveProductionQueue",
     .command = 150013,
     .send = [] { ServerApi::SaveProductionQueue(2, {{TroopTypeOf(5), 3}, {TroopTypeOf(7), 1}}); },
     .params = R"({"value":2,"unit_counts":[{"5":3},{"7":1}]})"},
    // The finish factory: a building of kind 3 goes as 140035, any other as
    // 150006; the two builders send mode 1 and mode 2.
    {.name = "CreateFinishMessage",
     .command = 140035,
     .send = [] { ServerApi::FinishWithPremium(9, 30); },
     .params = R"({"building_id":"9","premium":"30","mode":"1"})",
     .setup = [] { AddBuilding(9, 12, BuildingKind::Resource); }},
    {.name = "CreateProductionFinishMessage",
     .command = 150006,
     .send = [] { ServerApi::FinishAllWithPremium(8, 40); },
     .params = R"({"building_id":"8","premium":"40","mode":"2"})",
     .setup = [] { AddBuilding(8, 13, BuildingKind::Production); }},
    {.name = "GrantUnits",
     .command = 150005,
     .traits = {.urgent = true},
     .send = [] { ServerApi::GrantUnits(1, 6); },
     .params = R"({"1":"6"})"},

    // ---- store bonus and timed rewards ----
    {.name = "RequestStoreBonuses",
     .command = 250008,
     .traits = {.urgent = true},
     .send = [] { ServerApi::RequestStoreBonuses(); }},
    {.name = "RequestStoreTimers",
     .command = 250008,
     .traits = {.urgent = true},
     .send = [] { ServerApi::RequestStoreTimers(); }},
    {.name = "RefreshStoreBonusModel",
     .command = 250008,
     .traits = {.urgent = true},
     .send = [] { ServerApi::RefreshStoreBonusModel(); }},
    {.name = "RequestStoreBonusStatus",
     .command = 290007,
     .traits = {.urgent = true},
     .send = [] { ServerApi::RequestStoreBonusStatus(); },
     .params = R"({"request_kind":1})"},
    {.name = "ClaimStoreBonus",
     .command = 290008,
     .traits = {.urgent = true},
     .send = [] { ServerApi::ClaimStoreBonus(); }},
    {.name = "RequestTimedReward",
     .command = 290000,
     .traits = {.urgent = true},
     .send = [] { ServerApi::RequestTimedReward(); }},
    {.name = "ClaimTimedReward",
     .command = 290002,
     .traits = {.urgent = true},
     .send = [] { ServerApi::ClaimTimedReward(); }},
    {.name = "ClaimOneTimeReward",
     .command = 290003,
     .traits = {.urgent = true},
     .send = [] { ServerApi::ClaimOneTimeReward(1); },
     .params = R"({"bonus_id":1})"},
    // The popup shows the wait indicator before the call; the call covers
    // it as well, so that a dropped command hides it.
    {.name = "RedeemCouponCode",
     .command = 290006,
     .traits = {.waiting = true},
     .send = [] { ServerApi::RedeemCouponCode("CODE"); },
     .params = R"({"redeem_code":"CODE"})"},

    // ---- timed bonus and reward track ----
    {.name = "RequestRewardTrack",
     .command = 350001,
     .traits = {.urgent = true, .waiting = true},
     .send = [] { ServerApi::RequestRewardTrack(); }},
    {.name = "RequestBuffList", .command = 350001, .send = [] { ServerApi::RequestBuffList(); }},
    {.name = "BuyTrackItem",
     .command = 350006,
     .traits = {.urgent = true, .waiting = true},
     .send = [] { ServerApi::BuyTrackItem(5, 2); },
     .params = R"({"buff_entry":5})"},
    {.name = "ClaimBuffEntry",
     .command = 350002,
     .traits = {.urgent = true},
     .send = [] { ServerApi::ClaimBuffEntry(1, 2, 3, 4, 5); },
     .params = R"({"category":1,"effect_kind":2,"value":3,"building_type":4,"buff_fifth":5})"},
    {.name = "RequestBuffState",
     .command = 350000,
     .traits = {.urgent = true},
     .send = [] { ServerApi::RequestBuffState(5000000000, 2); },
     .params = R"({"chat_mark":0,"buff_since":5000000000,"buff_window":2})"},
    {.name = "RequestAnnouncement",
     .command = 120016,
     .traits = {.urgent = true},
     .send = [] { ServerApi::RequestAnnouncement(); }},
    {.name = "ClaimTrackTier",
     .command = 350004,
     .traits = {.urgent = true, .waiting = true},
     .send = [] { ServerApi::ClaimTrackTier(2); },
     .params = R"({"step":2})"},
    {.name = "ConfirmTrackTier",
     .command = 350003,
     .traits = {.urgent = true},
     .send = [] { ServerApi::ConfirmTrackTier(3); },
     .params = R"({"step":3})"},
});

}  // namespace
}  // namespace game::testing
