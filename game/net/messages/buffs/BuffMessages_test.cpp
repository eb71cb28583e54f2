// The buff, task point and slot feature commands: what each posts and how each
// reads its reply into the message, end to end through the network manager
// and case by case on the reader.

#include <gtest/gtest.h>

#include "game/net/messages/buffs/BuffStatusRequest.h"
#include "game/net/messages/buffs/BuffUseRequest.h"
#include "game/net/messages/buffs/BuildingActionRequest.h"
#include "game/net/messages/CatalogueFlow_test.h"
#include "game/net/messages/MessageTestSupport_test.h"
#include "game/net/messages/buffs/MilestoneChestClaimRequest.h"
#include "game/net/messages/buffs/MilestoneChestOpenRequest.h"
#include "game/net/messages/buffs/SlotEntryResultRequest.h"
#include "game/net/messages/buffs/SlotFeatureStateRequest.h"
#include "game/net/messages/buffs/TaskPointsClaimRequest.h"
#include "game/net/messages/buffs/TimedBuffListRequest.h"
#include "game/net/messages/buffs/TwoCountersRequest.h"
#include "game/net/messages/buffs/UnitLaneActionRequest.h"

namespace game {
namespace {

using BuffMessagesTest = CatalogueFlowTest;

// Sends eleven commands together, then checks three things in turn: that each was answered, what
// was posted, and what each message holds after its reply.
TEST_F(BuffMessagesTest, EveryCommandTravelsAndReadsItsFixtureReply) {
  auto status = std::make_shared<BuffStatusRequest>(nullptr);
  // The chat mark is 2^53 + 1, which a double cannot hold. It comes back unchanged in the posted
  // text only if it travels as a whole number.
  status->chatMark = 9007199254740993, status->since = -4, status->windowValue = 2;
  auto list = std::make_shared<TimedBuffListRequest>(nullptr);
  auto use = std::make_shared<BuffUseRequest>(nullptr);
  // Five different numbers, so two parameters that changed places would show in the posted text.
  use->category = 3, use->effectKind = 49, use->value = 10, use->buildingType = 7, use->fifth = 5;
  auto claim = std::make_shared<MilestoneChestClaimRequest>(nullptr);
  claim->step = 2;
  auto open = std::make_shared<MilestoneChestOpenRequest>(nullptr);
  open->step = 3;
  auto task = std::make_shared<TaskPointsClaimRequest>(nullptr);
  // The row is set as well but must not be sent; the posted text checked further down has the id
  // alone.
  task->taskId = 41, task->taskRow = 6;
  auto slots = std::make_shared<SlotFeatureStateRequest>(nullptr);
  auto result = std::make_shared<SlotEntryResultRequest>(nullptr);
  auto counters = std::make_shared<TwoCountersRequest>(nullptr);
  auto building = std::make_shared<BuildingActionRequest>(nullptr);
  building->dataId = 1201;
  auto lane = std::make_shared<UnitLaneActionRequest>(nullptr);
  lane->unitType = 14, lane->lane = 2;

  // The replies mix plain and quoted numbers on purpose of the check: both forms must read as the
  // same number. SendAll returns the posted parameters by command number.
  const auto posted = SendAll({
      {status, R"({"buff_counter1":"-3","buff_counter2":"2","stat1":7})"},
      {list, R"({"first_number":"4","buff_ids":[1,"2"],
                 "settings":{"slots":[{"slot":1,"value":"2","second_value":3,"fourth_value":4,"buff_ids":5}],
                             "ratio":"12.5","buff_mode":"2"},
                 "buffs":[{"building_id":"71","effect_kind":"71","category":"1","value":"10","buff_start":"100",
                           "duration":"50","active":"1"},
                          {"building_id":"71","effect_kind":"2","category":"1","value":"99"}]})"},
      {use, R"([{"reward_id":1001,"amount":"3"},{"reward_id":"20","amount":1}])"},
      {claim, R"({"rewards":[{"reward_id":5,"amount":2}]})"},
      {open, R"({"rewards":[{"reward_id":"gem","amount":"4","reward_count":"2"},"skip"]})"},
      {task, R"({"point_total":"60"})"},
      {slots, R"({"slot_first":1,"slot_second":2,"slot_fifth":5,"slot_third":3,"slot_fourth":4,"slot_values":[7,"8"],
                  "slot_entries":[{"slot_entry_id":11,"slot_count":1,"kind":2},{"slot_entry_id":12,"slot_count":3,"kind":4}]})"},
      {result, R"({"slot_second":9,"slot_fourth":1,"result":2,"slot_result_values":[5,0,0],
                   "slot_entries":[{"slot_group":1,"slot_entry_id":1,"slot_count":1,"slot_count2":2,"kind":3},
                                   {"slot_group":2,"slot_entry_id":2,"slot_count":1,"slot_count2":2,"kind":3},
                                   {"slot_group":3,"slot_entry_id":3,"slot_count":1,"slot_count2":2,"kind":3}]})"},
      {counters, R"({"player_counter1":"3","player_counter2":4})"},
      {building, "null"},
      {lane, R"("anything")"},
  });
  // The last two commands are answered with null and with a bare text, so they must succeed
  // without an object in the reply. The command number is printed to tell which message failed.
  for (const auto* m : std::initializer_list<const ServerRequest*>{status.get(), list.get(), use.get(), claim.get(),
                                                                   open.get(), task.get(), slots.get(), result.get(),
                                                                   counters.get(), building.get(), lane.get()}) {
    EXPECT_TRUE(m->answered) << m->command;
  }
  // Comparing the dumped text pins the order of the members and whether a number is quoted, not
  // just the values.
  EXPECT_EQ(posted.at(350000).dump(), R"({"chat_mark":9007199254740993,"buff_since":-4,"buff_window":2})");
  // A command without parameters posts an empty object.
  EXPECT_EQ(posted.at(350001), OrderedJson::object());
  EXPECT_EQ(posted.at(350002).dump(), R"({"category":3,"effect_kind":49,"value":10,"building_type":7,"buff_fifth":5})");
  EXPECT_EQ(posted.at(350003).dump(), R"({"step":2})");
  EXPECT_EQ(posted.at(350004).dump(), R"({"step":3})");
  EXPECT_EQ(posted.at(350005).dump(), R"({"id":41})");
  EXPECT_EQ(posted.at(360012).dump(), R"({"data_id":1201})");
  // This command sends its two numbers as text, unlike the building action before it, which sends
  // a plain number.
  EXPECT_EQ(posted.at(360013).dump(), R"({"type_id":"14","lane":"2"})");

  EXPECT_EQ(status->counter1, -3);
  EXPECT_EQ(status->counter2, 2);
  // The later counters share one array, and its fourth place comes from the member named stat1.
  EXPECT_EQ(status->further[3], 7);

  EXPECT_EQ(list->firstNumber, 4);
  EXPECT_EQ(list->buffIds, (std::vector<int32_t>{1, 2}));
  ASSERT_EQ(list->tasks.size(), 1u);
  // The fifth value of a slot comes from its buff_ids member, a single number here, while the
  // member of the same name at the top of the reply is a list.
  EXPECT_EQ(list->tasks[0].values[4], 5);
  // The ratio member of the settings lands in countdownSeconds, and buff_mode in premiumMode.
  EXPECT_EQ(list->countdownSeconds, 12.5f);
  EXPECT_EQ(list->premiumMode, 2);
  // Both buffs of the id are read; the model keeps the first.
  ASSERT_EQ(list->buffs.size(), 2u);
  const TimedBuffEntry& buff = list->buffs[0];
  EXPECT_EQ(buff.id, 71);
  EXPECT_EQ(buff.percent, 10);
  // The end is worked out from the reply: start 100 plus duration 50 gives 150.
  EXPECT_EQ(buff.endTime, 150);
  EXPECT_TRUE(buff.active);
  // This reply is a bare list with no object around it, and each of its two elements quotes a
  // different one of its numbers.
  ASSERT_EQ(use->rewards.size(), 2u);
  EXPECT_EQ(use->rewards[0].id, 1001);
  EXPECT_EQ(use->rewards[0].count, 3);
  EXPECT_EQ(use->rewards[1].id, 20);
  EXPECT_EQ(use->rewards[1].count, 1);
  EXPECT_EQ(list->buffs[1].percent, 99);

  ASSERT_EQ(claim->rewards.size(), 1u);
  // The reward key is kept as text, so the number 5 in the reply becomes "5".
  EXPECT_EQ(claim->rewards[0].Key, "5");
  // The list also holds the text "skip", which is passed over without failing the reply, so one
  // reward is left.
  ASSERT_EQ(open->rewards.size(), 1u);
  EXPECT_EQ(open->rewards[0].Count, 4);
  // Kind is filled from reward_count, while Count above comes from amount.
  EXPECT_EQ(open->rewards[0].Kind, 2);
  EXPECT_EQ(task->pointTotal, 60);

  EXPECT_EQ(slots->fifth, 5);
  ASSERT_EQ(slots->entries.size(), 2u);
  // Values and entries are two lists joined by position: the second entry takes the second value,
  // "8".
  EXPECT_EQ(slots->entries[1].value, 8);
  // This id is held by the class, not the message, so it outlives the request; it is the id of the
  // last entry read.
  EXPECT_EQ(SlotFeatureStateRequest::lastEntryId, 12);
  EXPECT_EQ(result->firstZeroIndex, 2);
  EXPECT_EQ(result->group, 3);
  EXPECT_EQ(result->entries.size(), 3u);
  EXPECT_EQ(counters->counter2, 4);
}

TEST(BuffMessagesReplyTest, FlatReplies) {
  // Lists the fields in the order of the rows below. The array further holds buff_counter4, 5 and
  // 6, then stat1, then buff_counter8, so a reordered row would be compared with the wrong field.
  auto statusFields = Fields<BuffStatusRequest>([](BuffStatusRequest& m) {
    return std::vector<std::string>{Str(m.counter1),   Str(m.counter2),   Str(m.counter3),   Str(m.further[0]),
                                    Str(m.further[1]), Str(m.further[2]), Str(m.further[3]), Str(m.further[4])};
  });
  // The same eight members are used with and without a chat mark. With it the second counter reads
  // as 6; without it the same "6" must leave 0, and even a null third counter does no harm.
  const FlatReplyCase cases[] = {
      {"buff counters with a chat number",
       Make<BuffStatusRequest>([](auto& m) { m.chatMark = 1; }),
       statusFields,
       {{"buff_counter1", false, R"("5")", "5", "5"},
        {"buff_counter2", false, R"("6")", "6", "6"},
        {"buff_counter3", false, R"("7")", "7"},
        {"buff_counter4", false, "8", "8", "null"},
        {"buff_counter5", false, R"("9")", "9", R"("x")"},
        {"buff_counter6", false, "10", "10"},
        {"stat1", false, "11", "11", "1.5"},
        {"buff_counter8", false, "12", "12"}}},
      // Without the chat number the second and third counters are not read.
      {"buff counters without a chat number",
       Make<BuffStatusRequest>(),
       statusFields,
       {{"buff_counter1", false, R"("5")", "5"},
        {"buff_counter2", false, R"("6")", "0"},
        {"buff_counter3", false, "null", "0"},
        {"buff_counter4", false, "8", "8"},
        {"buff_counter5", false, R"("9")", "9"},
        {"buff_counter6", false, "10", "10"},
        {"stat1", false, "11", "11"},
        {"buff_counter8", false, "12", "12"}}},
      {"two counters",
       Make<TwoCountersRequest>(),
       Fields<TwoCountersRequest>([](TwoCountersRequest& m) {
         return std::vector<std::string>{Str(m.counter1), Str(m.counter2)};
       }),
       {{"player_counter1", true, "1", "1", "null"}, {"player_counter2", true, R"("2")", "2", R"("")"}}},
  };
  for (const FlatReplyCase& c : cases) {
    CheckFlatReply(c);
    // Each command in this table must also refuse a payload that is no object, so a command that
    // accepts one does not belong here.
    CheckRefusesNonObject(c);
  }
}

// A reader that stops on a required or untested key leaves the model with
// what it read before; a payload of the wrong shape reads as each command says.
TEST(BuffMessagesReplyTest, ListReadersStopWhereTheReplyGoesWrong) {
  // A refused reply may still leave entries behind, so the outcome and the count are separate
  // columns. When the second buff is no object, the reply is refused but one buff stays; when the
  // first buff's own reward is bad, none does. With one slot value for two entries, the first
  // entry is kept and the second fails.
  const struct {
    const char* name;
    // A factory rather than a message, so each row starts from a fresh one and nothing is carried
    // over from the row before.
    MessageFactory make;
    const char* payload;
    bool answered;
    size_t entries;  // entries of the message, or the model's reward texts
  } cases[] = {
      {"buff list: not an object", Make<TimedBuffListRequest>(), "[]", false, 0},
      {"buff list: ids not a list", Make<TimedBuffListRequest>(), R"({"buff_ids":"1"})", false, 0},
      {"buff list: settings not an object", Make<TimedBuffListRequest>(), R"({"settings":[]})", false, 0},
      {"buff list: settings without the ratio", Make<TimedBuffListRequest>(), R"({"settings":{"buff_mode":1}})", false,
       0},
      {"buff list: a list that is not one reads as none", Make<TimedBuffListRequest>(), R"({"buffs":{}})", true, 0},
      {"buff list: the second buff is not an object", Make<TimedBuffListRequest>(),
       R"({"buffs":[{"building_id":"1"},2]})", false, 1},
      {"buff list: a buff value that is no decimal text", Make<TimedBuffListRequest>(),
       R"({"buffs":[{"building_id":"1"},{"building_id":2}]})", false, 1},
      {"buff list: a reward without its amount", Make<TimedBuffListRequest>(),
       R"({"buffs":[{"building_id":"1","buff_rewards":[{"reward_id":1}]}]})", false, 0},
      {"slots: no value list", Make<SlotFeatureStateRequest>(),
       R"({"slot_first":1,"slot_second":2,"slot_fifth":5,"slot_third":3,"slot_fourth":4})", false, 0},
      {"slots: no entry list", Make<SlotFeatureStateRequest>(),
       R"({"slot_first":1,"slot_second":2,"slot_fifth":5,"slot_third":3,"slot_fourth":4,"slot_values":[]})", true, 0},
      {"slots: fewer values than entries", Make<SlotFeatureStateRequest>(),
       R"({"slot_first":1,"slot_second":2,"slot_fifth":5,"slot_third":3,"slot_fourth":4,"slot_values":[1],
           "slot_entries":[{"slot_entry_id":1,"slot_count":1,"kind":1},{"slot_entry_id":2,"slot_count":1,"kind":1}]})",
       false, 1},
      {"slot result: the no-entries marker", Make<SlotEntryResultRequest>(),
       R"({"slot_second":1,"slot_fourth":1,"result":1,"slot_result_values":[],"slot_entries":"empty"})", true, 0},
      {"slot result: no result", Make<SlotEntryResultRequest>(), R"({"slot_second":1,"slot_fourth":1})", false, 0},
      {"chest: not an object reads as nothing", Make<MilestoneChestOpenRequest>(), "[1]", true, 0},
      {"chest: a null reward id", Make<MilestoneChestOpenRequest>(), R"({"rewards":[{"reward_id":null}]})", false, 0},
      {"task points: not an object reads as nothing", Make<TaskPointsClaimRequest>(), "null", true, 0},
      {"task points: no total", Make<TaskPointsClaimRequest>(), "{}", false, 0},
      {"buff use: not a list", Make<BuffUseRequest>(), "{}", false, 0},
      {"buff use: an element that is not an object", Make<BuffUseRequest>(), R"([{"reward_id":1,"amount":1},"x"])",
       false, 1},
  };
  for (const auto& c : cases) {
    // All rows share the same checks, so the row's name is what tells them apart in a failure.
    SCOPED_TRACE(c.name);
    auto m = c.make();
    Answer(*m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m->answered, c.answered);
    // Stays 0 for a type without a cast below, as with the task points rows, which expect 0. A new
    // type with a list needs its own cast here, or its entries go uncounted.
    size_t entries = 0;
    if (auto* s = dynamic_cast<TimedBuffListRequest*>(m.get())) entries = s->buffs.size();
    if (auto* s = dynamic_cast<SlotFeatureStateRequest*>(m.get())) entries = s->entries.size();
    if (auto* s = dynamic_cast<SlotEntryResultRequest*>(m.get())) entries = s->entries.size();
    if (auto* s = dynamic_cast<MilestoneChestOpenRequest*>(m.get())) entries = s->rewards.size();
    if (auto* s = dynamic_cast<BuffUseRequest*>(m.get())) entries = s->rewards.size();
    EXPECT_EQ(entries, c.entries);
  }
}

// The category and type of a buff decide which values it keeps.
TEST(BuffMessagesReplyTest, ABuffKeepsTheValuesOfItsCategoryAndType) {
  // Each row is one buff and the four numbers it must keep. In category 3, type 5 keeps nothing,
  // while type 49 keeps the value 9 but not the second value 4. Category 1 with type 11 keeps all
  // four: 9, 4, the building type 30 as refId and the commander id 8 as value3. The building count
  // 2 in the category 6 rows shows up in none of the columns.
  const struct {
    const char* buff;
    int32_t percent, value2, refId, value3;
  } cases[] = {
      {R"({"category":"3","effect_kind":"5","value":"9","second_value":"4"})", 0, 0, 0, 0},
      {R"({"category":"3","effect_kind":"49","value":"9","second_value":"4"})", 9, 0, 0, 0},
      {R"({"category":"1","effect_kind":"11","value":"9","second_value":"4","building_type":"30","commander_id":"8"})",
       9, 4, 30, 8},
      // Category 6 reads the building type, which a type that names no row clears again.
      {R"({"category":"6","effect_kind":"7","building_count":"2","building_type":"30","value":"1"})", 1, 0, 0, 0},
      {R"({"category":"6","effect_kind":"2","building_count":"2","building_type":"30","value":"1"})", 1, 0, 30, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buff);
    TimedBuffListRequest m(nullptr);
    // The row holds only the buff itself, so it is wrapped into a reply with a list of one.
    Answer(m, OrderedJson::parse(std::string(R"({"buffs":[)") + c.buff + "]}"));
    ASSERT_TRUE(m.answered);
    // Stops the test here if the buff is missing, because the next line indexes the list.
    ASSERT_EQ(m.buffs.size(), 1u);
    const TimedBuffEntry& b = m.buffs[0];
    EXPECT_EQ(b.percent, c.percent);
    EXPECT_EQ(b.value2, c.value2);
    EXPECT_EQ(b.refId, c.refId);
    EXPECT_EQ(b.value3, c.value3);
  }
}

}  // namespace
}  // namespace game
