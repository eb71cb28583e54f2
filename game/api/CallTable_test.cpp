// Every call against its row in the table of calls: the command, the traits
// and the guard it is declared with, the parameters it sends (read back with
// an independent JSON parser), its callback shared by two runs, and a guard
// that refuses sending nothing at all. A declaration without a row, or a row
// without a declaration, fails.

#include "game/api/CallTable_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerCall.h"
#include "game/json/JsonCodec.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/ProtocolKeys.h"

namespace game::testing {

std::vector<CallRowGroup>& CallRowGroups() {
  static std::vector<CallRowGroup> groups;
  return groups;
}

namespace {

using Json = nlohmann::ordered_json;

struct TableCase {
  const char* group;
  const CallRow* row;
};

std::vector<TableCase> Cases(bool guardedOnly) {
  std::vector<TableCase> cases;
  for (const CallRowGroup& group : CallRowGroups()) {
    for (const CallRow& row : group.rows) {
      if (!guardedOnly || row.guarded) cases.push_back({group.group, &row});
    }
  }
  return cases;
}

// A model's call is named Class.Operation; a test name takes no dot.
std::string CaseName(const ::testing::TestParamInfo<TableCase>& info) {
  std::string name = std::string(info.param.group) + "_" + info.param.row->name;
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
}

// The declarations of the pattern's own tests are named Test...: they stand
// for no call of the game.
bool IsGameCall(const call::Listing& listing) { return std::string_view(listing.name).rfind("Test", 0) != 0; }

const call::Listing* FindListing(const char* name) {
  const call::Listing* found = nullptr;
  for (const call::Listing& listing : call::Catalogue()) {
    if (std::string_view(listing.name) == name) found = &listing;
  }
  return found;
}

// The last queued command of that number, or null.
std::shared_ptr<ServerRequest> LastOf(int32_t command) {
  const auto& queued = NetworkManager::Instance().commands();
  for (auto it = queued.rbegin(); it != queued.rend(); ++it) {
    if ((*it)->command == command) return *it;
  }
  return nullptr;
}

class CallTableTest : public ApiTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(CallTableTest, SendsItsCommandWithItsTraitsAndParameters) {
  const CallRow& row = *GetParam().row;
  const call::Listing* listing = FindListing(row.name);
  ASSERT_NE(listing, nullptr) << "no declaration is named " << row.name;
  EXPECT_EQ(listing->command, row.command);
  EXPECT_EQ(listing->traits.urgent, row.traits.urgent);
  EXPECT_EQ(listing->traits.waiting, row.traits.waiting);
  EXPECT_EQ(listing->traits.wallet, row.traits.wallet);
  EXPECT_EQ(listing->guarded, row.guarded);

  if (row.setup) row.setup();
  row.send();
  std::shared_ptr<ServerRequest> first = LastOf(row.command);
  ASSERT_NE(first, nullptr) << "the builder queued no " << row.command;
  const Json request = Json::parse(JsonCodec::Serialize(first->ToRequestObject()));
  const std::string paramsKey(ProtocolKeys::kParams);
  EXPECT_EQ(request.contains(paramsKey) ? request.at(paramsKey) : Json(),
            row.params ? Json::parse(row.params) : Json());
  EXPECT_EQ(WaitShown(), row.traits.waiting);
  if (listing->replies) {
    EXPECT_TRUE(first->callback);
    EXPECT_EQ(first->callback, listing->slot().get());
  } else {
    EXPECT_FALSE(first->callback);
  }
  if (row.single) return;

  if (row.setup) row.setup();
  row.send();
  std::shared_ptr<ServerRequest> second = LastOf(row.command);
  ASSERT_NE(second, first) << "the second run queued nothing";
  EXPECT_EQ(second->callback, first->callback);
}

INSTANTIATE_TEST_SUITE_P(Calls, CallTableTest, ::testing::ValuesIn(Cases(false)), CaseName);

class GuardedCallTest : public CallTableTest {};

TEST_P(GuardedCallTest, ARefusingGuardSendsNothingShowsNothingAndMakesNoCallback) {
  const CallRow& row = *GetParam().row;
  const call::Listing* listing = FindListing(row.name);
  ASSERT_NE(listing, nullptr) << "no declaration is named " << row.name;
  ASSERT_TRUE(row.refuse) << "a guarded row says how its guard refuses";
  if (row.setup) row.setup();
  row.refuse();
  const size_t queued = NetworkManager::Instance().commands().size();
  row.send();
  EXPECT_EQ(NetworkManager::Instance().commands().size(), queued);
  EXPECT_EQ(LastOf(row.command), nullptr);
  EXPECT_FALSE(WaitShown());
  EXPECT_FALSE(listing->slot().get());
}

INSTANTIATE_TEST_SUITE_P(Calls, GuardedCallTest, ::testing::ValuesIn(Cases(true)), CaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GuardedCallTest);

TEST(CallTable, EveryDeclarationHasOneRowAndEveryRowADeclaration) {
  std::map<std::string, int> declared;
  for (const call::Listing& listing : call::Catalogue()) {
    if (IsGameCall(listing)) ++declared[listing.name];
  }
  std::map<std::string, int> rows;
  for (const CallRowGroup& group : CallRowGroups()) {
    for (const CallRow& row : group.rows) ++rows[row.name];
  }
  for (const auto& [name, count] : declared) {
    EXPECT_EQ(count, 1) << "declarations named " << name;
    EXPECT_TRUE(rows.count(name)) << "no row for the declared call " << name;
  }
  for (const auto& [name, count] : rows) {
    EXPECT_EQ(count, 1) << "rows named " << name;
    EXPECT_TRUE(declared.count(name)) << "no declaration for the row " << name;
  }
}

}  // namespace
}  // namespace game::testing
