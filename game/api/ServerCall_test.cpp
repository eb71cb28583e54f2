// The declarative call: one callback per declaration whatever the message,
// the guard and the preparation, and the reply's steps in their order.

#include "game/api/ServerCall.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/json/JsonCodec.h"
#include "game/net/messages/state_flow/BuildingTimeBoostRequest.h"

namespace game {
namespace {

using testing::ApiTest;

// The record of steps run, in order. Steps are template arguments and so plain functions that
// cannot capture the fixture; they share this instead.
std::vector<std::string>& Ran() {
  static std::vector<std::string> steps;
  return steps;
}
// The three steps cover the accepted shapes: one takes the message's own class, one its base, and
// one nothing, which Chain calls without an argument.
void First(BuildingTimeBoostRequest& m) { Ran().push_back("first " + std::to_string(m.result)); }
void Second(ServerRequest&) { Ran().push_back("second"); }
void Next() { Ran().push_back("next"); }

bool allowed = true;
bool Allowed() { return allowed; }
int prepared = 0;
void Prepare() { ++prepared; }

// MessageBox takes this table by reference as a template argument, so it needs static storage.
// Result 2 shows text 3224 and result 3 shows 3225, both under title 3221.
constexpr call::ResultBoxes<2> kBoxes = {{{2, 3221, 3224}, {3, 3221, 3225}}};

using Boost = BuildingTimeBoostRequest;
using BoostCall = ServerCall<"TestBoost", Boost, CallTraits{},
                             call::Reply<call::Apply<&First>, call::MessageBox<kBoxes, &Boost::result>,
                                         call::Apply<&Second>, call::Chain<&Next>>>;
using OtherBoostCall = ServerCall<"TestOtherBoost", Boost, CallTraits{}, call::Reply<>>;
using GuardedCall = ServerCall<"TestGuarded", Boost, CallTraits{}, call::Reply<>, &Allowed, &Prepare>;
using SilentCall = ServerCall<"TestSilent", Boost, CallTraits{}>;

// Only a declaration sends and holds a callback slot: a call written by
// hand does not compile.
template <class M>
concept SentByHand = requires(CallbackSlot& slot) {
  // Inside a concept, a call that is not accessible makes the answer false instead of stopping
  // compilation, so the assertion below can test for it.
  ServerApi::detail::Sender::Send<M>(slot, static_cast<void (*)(M&)>(nullptr), CallTraits{}, [](M&) {});
};
static_assert(!SentByHand<Boost>);
static_assert(!std::is_default_constructible_v<CallbackSlot>);

class ServerCallTest : public ApiTest {
 protected:
  void SetUp() override {
    extraTexts_ = {3221, 3224, 3225};
    ApiTest::SetUp();
    Ran().clear();
    allowed = true;
    prepared = 0;
  }
  // Registered by command number, so it answers every declaration that sends this message. The
  // payload is captured by value because the lambda outlives this function.
  void Reply(const char* result) {
    const std::string payload = std::string(R"({"result":")") + result + R"("})";
    server_->SetReply(Boost::kCommand, [payload](const FakeGameServer::Command&) {
      return FakeGameServer::Element(0, JsonCodec::Deserialize(payload));
    });
  }
};

TEST_F(ServerCallTest, EachDeclarationKeepsOneCallbackEvenForTheSameMessage) {
  auto a = BoostCall::Send();
  auto b = BoostCall::Send([](Boost& m) { m.buildingId = 7; });
  auto other = OtherBoostCall::Send();
  ASSERT_TRUE(a && b && other);
  EXPECT_EQ(a->callback, b->callback);
  EXPECT_NE(a->callback, other->callback);
  EXPECT_EQ(b->sequence, a->sequence + 1);
  EXPECT_EQ(b->buildingId, 7);
  // Fire-and-forget: no callback at all.
  EXPECT_FALSE(SilentCall::Send()->callback);
}

TEST_F(ServerCallTest, AGuardThatRefusesSendsNothingAndAPreparationRunsFirst) {
  allowed = false;
  EXPECT_EQ(GuardedCall::Send(), nullptr);
  // The guard is asked before the preparation, so a refused call leaves no side effect behind.
  EXPECT_EQ(prepared, 0);
  EXPECT_TRUE(net().commands().empty());
  allowed = true;
  ASSERT_NE(GuardedCall::Send(), nullptr);
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(net().commands().size(), 1u);
}

TEST_F(ServerCallTest, TheReplyRunsItsStepsInOrderAndTheTableChoosesTheBox) {
  // Result 9 has no line in the table: no box appears, yet the steps after the box must still run.
  const struct {
    const char* result;
    const char* box;
  } cases[] = {{"2", "#3224"}, {"3", "#3225"}, {"9", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    // Steps and boxes pile up across cases, so both are emptied before each one.
    Ran().clear();
    boxes().clear();
    Reply(c.result);
    BoostCall::Send();
    // The call is not urgent, so time has to pass before its batch goes out.
    Advance(0.6f);
    ASSERT_TRUE(Flush());
    // The number after "first" shows that the reply was read into the message before any step ran.
    EXPECT_EQ(Ran(), (std::vector<std::string>{"first " + std::string(c.result), "second", "next"}));
    if (c.box == nullptr) {
      EXPECT_TRUE(boxes().empty());
    } else {
      // Stops the test here if no box came, since back() on an empty list is undefined.
      ASSERT_EQ(boxes().size(), 1u);
      EXPECT_EQ(boxes().back().text, c.box);
      boxes().back().onButton();
    }
  }
}

}  // namespace
}  // namespace game
