// The table rows of the slot entry, daily reward and timed boost calls, the
// exchange lists, the timed offer, the meta event and track entries, and
// the avatar and start-up check calls.

#include "game/api/ApiTestFixture_test.h"
#include "game/api/CallTable_test.h"
#include "game/api/ServerApi.h"
#include "game/base/BuildingCalls.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiTimed.h"
#include "game/base/Building.h"

namespace game::testing {
namespace {

// For calls that are urgent but do not wait. Traits not named keep their defaults, and a row
// without any traits, such as the two exchange list calls, expects the defaults throughout.
constexpr CallTraits kUrgent{.urgent = true};
// For calls that are both urgent and waiting. The two traits are independent:
// ActivatePremiumBoost, RequestLinkedEntry and FinishUnitLevelFree wait without being urgent and
// spell that out in their own rows. RequestTimedList and RequestStoreEntries share command 250010
// and differ in the waiting trait, so the command number alone does not tell which traits a call
// should have.
constexpr CallTraits kUrgentWaiting{.urgent = true, .waiting = true};

// The fixture's building of the shown base, for the call that takes one.
struct Base : ApiTest {
  using ApiTest::AddBuilding;
};

// Each row ties a call, made with fixed arguments, to its expected command, traits and parameters.
// The parameters are JSON text, so the quoting matters: slot_entry_id is the number 4, while
// type_id is the string "8". The arguments are chosen to be recognisable there: LayoutPage::War
// appears as layout_mode 2, and of ClaimTrackEntry(12, 3) only the 12 is sent. Rows that expect no
// particular parameters leave params out. Designated initialisers must follow the order in which
// the row type declares its members, so a new row keeps name, command, traits, send, params.
const CallRows kRows("timed", {
    // ---- slot entries, daily reward, timed boost ----
    {.name = "RequestSlotEntries",
     .command = 360001,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestSlotEntries(); },
     .params = R"({"user_id":"user-1"})"},
    {.name = "UnlockSlotEntry",
     .command = 360002,
     .traits = kUrgent,
     .send = [] { ServerApi::UnlockSlotEntry(4); },
     .params = R"({"slot_entry_id":4})"},
    {.name = "RequestSlotCounters",
     .command = 360003,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestSlotCounters(); },
     .params = R"({"user_id":"user-1"})"},
    {.name = "SelectSlotEntry",
     .command = 360004,
     .traits = kUrgent,
     .send = [] { ServerApi::SelectSlotEntry(LayoutPage::War, 7); },
     .params = R"({"layout_mode":2,"slot_entry_id":7})"},
    {.name = "RequestDailyRewards",
     .command = 360006,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::RequestDailyRewards(); }},
    {.name = "ClaimDailyRewardDay",
     .command = 360008,
     .traits = kUrgent,
     .send = [] { ServerApi::ClaimDailyRewardDay(3); },
     .params = R"({"data":3})"},
    {.name = "ClaimOwnedItemReward",
     .command = 360009,
     .traits = kUrgent,
     .send = [] { ServerApi::ClaimOwnedItemReward(1, 42); },
     .params = R"({"record_kind":1,"data":42})"},
    {.name = "ActivatePremiumBoost",
     .command = 360011,
     .traits = {.waiting = true},
     .send = [] { ServerApi::ActivatePremiumBoost(); }},
    {.name = "RequestLinkedEntry",
     .command = 360012,
     .traits = {.waiting = true},
     .send = [] { ServerApi::RequestLinkedEntry(*Base::AddBuilding(31, 9, 2)); },
     .params = R"({"data_id":31})"},
    {.name = "FinishUnitLevelFree",
     .command = 360013,
     .traits = {.waiting = true},
     .send = [] { ServerApi::FinishUnitLevelFree(TroopType{8}); },
     .params = R"({"type_id":"8","lane":"2"})"},

    // ---- exchange lists ----
    {.name = "RequestExchangeLists", .command = 370004, .send = [] { ServerApi::RequestExchangeLists(); }},
    {.name = "RequestPlayerExchangeLists",
     .command = 370005,
     .send = [] { ServerApi::RequestPlayerExchangeLists("rival-9"); },
     .params = R"({"user_id":"rival-9"})"},

    // ---- the timed offer ----
    {.name = "RequestTimedList", .command = 250010, .traits = kUrgent, .send = [] { ServerApi::RequestTimedList(); }},
    {.name = "RequestStoreEntries",
     .command = 250010,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::RequestStoreEntries(true); }},
    {.name = "ClaimTimedList",
     .command = 250011,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::ClaimTimedList(true); }},

    // ---- the meta event and track entries ----
    {.name = "RequestMetaEvent",
     .command = 460001,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::RequestMetaEvent(); }},
    {.name = "SendMetaEventChoice",
     .command = 460003,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::SendMetaEventChoice(5); },
     .params = R"({"meta_entry_id":5})"},
    {.name = "ClaimMetaEventReward",
     .command = 460002,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::ClaimMetaEventReward(); }},
    {.name = "ClaimTrackEntry",
     .command = 350005,
     .traits = kUrgentWaiting,
     .send = [] { ServerApi::ClaimTrackEntry(12, 3); },
     .params = R"({"id":12})"},

    // ---- avatar and start-up check ----
    {.name = "SetAvatar",
     .command = 120017,
     .traits = kUrgent,
     .send = [] { ServerApi::SetAvatar(6); },
     .params = R"({"entry_id":6})"},
    {.name = "RequestStartupCheck",
     .command = 120018,
     .traits = kUrgent,
     .send = [] { ServerApi::RequestStartupCheck([](int32_t) {}); }},
    {.name = "ConfirmStartupCheck",
     .command = 120019,
     .traits = kUrgent,
     .send = [] { ServerApi::ConfirmStartupCheck([] {}); }},
});

}  // namespace
}  // namespace game::testing
