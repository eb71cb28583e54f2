// The command registry: every message header's class and the command number
// it states, read from the source tree, so classes added later are covered
// without touching this file. A number belongs to one class; the few numbers
// the protocol gives to more than one class, and the classes that reuse
// another command's reader, are listed below.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/SourceTree.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/keys/CatalogueKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/keys/StoreKeys.h"

namespace game {
namespace {

// Keys the protocol gives one text under two roles.
static_assert(ProtocolKeys::kStatNames[0] == ProtocolKeys::kFirstStatistic,
              "the first player statistic is the buff status's fourth further counter");
static_assert(ProtocolKeys::kProductionNumber == ProtocolKeys::kNumber,
              "the production finish and the lobby replies share the number key");
static_assert(ProtocolKeys::kGiftStep == ProtocolKeys::kStep,
              "the timed service reward and the point milestones share the step key");
static_assert(ProtocolKeys::kLobbyExtra1 == ProtocolKeys::kExtra1,
              "the lobby entry detail is asked for under the extra entry's first value");

constexpr bool StatNamesDistinct() {
  for (size_t i = 0; i < std::size(ProtocolKeys::kStatNames); ++i) {
    const std::string_view a = ProtocolKeys::kStatNames[i];
    if (a == ProtocolKeys::kStatClanSwitch || a == ProtocolKeys::kStatFlowValue) return false;
    for (size_t j = i + 1; j < std::size(ProtocolKeys::kStatNames); ++j) {
      if (a == ProtocolKeys::kStatNames[j]) return false;
    }
  }
  return true;
}
static_assert(StatNamesDistinct(), "one statistics reply holds each name once");

constexpr bool WalletKeysDistinct() {
  const std::string_view keys[] = {ProtocolKeys::kWallet1,  ProtocolKeys::kWallet2,       ProtocolKeys::kWallet3,
                                   ProtocolKeys::kPremium,  ProtocolKeys::kCounterPoints, ProtocolKeys::kCappedPoints};
  for (size_t i = 0; i < std::size(keys); ++i) {
    for (size_t j = i + 1; j < std::size(keys); ++j) {
      if (keys[i] == keys[j]) return false;
    }
  }
  return true;
}
static_assert(WalletKeysDistinct(), "the six wallet texts of a reply are six keys");

struct MessageClass {
  std::string name;
  std::string base;     // the direct base named in the header
  std::string header;   // file name
  int32_t command = 0;  // 0: states none
};

// Every class declared in the message headers, with the command it states.
std::vector<MessageClass> ReadHeaders() {
  static const std::regex declaration(R"(\bclass\s+(\w+)\s*(?:final\s*)?(?::\s*public\s+(\w+)\s*)?\{)");
  static const std::regex command(R"(static constexpr int32_t kCommand = (\d+);)");
  std::vector<MessageClass> out;
  const std::filesystem::path folder = engine::SourceTreePath("game/net/messages");
  for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = file.path().filename().string();
    if (file.path().extension() != ".h" || name.ends_with("_test.h")) continue;
    std::ifstream in(file.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();

    std::vector<std::pair<size_t, MessageClass>> classes;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), declaration); it != std::sregex_iterator();
         ++it) {
      classes.push_back({static_cast<size_t>(it->position()), {(*it)[1], (*it)[2], name, 0}});
    }
    for (auto it = std::sregex_iterator(source.begin(), source.end(), command); it != std::sregex_iterator(); ++it) {
      const size_t at = static_cast<size_t>(it->position());
      auto owner = std::find_if(classes.rbegin(), classes.rend(), [at](const auto& c) { return c.first < at; });
      EXPECT_NE(owner, classes.rend()) << name << ": a command number outside any class";
      if (owner == classes.rend()) continue;
      EXPECT_EQ(owner->second.command, 0) << name << ": " << owner->second.name << " states two numbers";
      owner->second.command = std::stoi((*it)[1]);
    }
    // Every number is stated in the one form this registry reads.
    size_t stated = 0;
    for (size_t at = source.find("kCommand ="); at != std::string::npos; at = source.find("kCommand =", at + 1)) {
      ++stated;
    }
    const auto read = std::distance(std::sregex_iterator(source.begin(), source.end(), command), std::sregex_iterator());
    EXPECT_EQ(stated, static_cast<size_t>(read)) << name << ": a command number stated in another form";
    for (auto& c : classes) out.push_back(std::move(c.second));
  }
  return out;
}

TEST(CommandRegistryTest, EachCommandNumberHasOneClass) {
  // Numbers the protocol gives to several classes, with how many.
  const std::map<int32_t, size_t> shared = {{140002, 3}, {140037, 2}};
  const std::vector<MessageClass> classes = ReadHeaders();
  std::map<int32_t, std::vector<std::string>> byCommand;
  for (const MessageClass& c : classes) {
    if (c.command != 0) byCommand[c.command].push_back(c.name + " (" + c.header + ")");
  }
  ASSERT_GT(byCommand.size(), 100u) << "the headers were not found or not read";
  for (const auto& [number, owners] : byCommand) {
    const auto allowed = shared.find(number);
    const size_t expected = allowed == shared.end() ? 1 : allowed->second;
    std::string names;
    for (const std::string& n : owners) names += " " + n;
    EXPECT_EQ(owners.size(), expected) << "command " << number << ":" << names;
  }
  for (const auto& [number, count] : shared) {
    EXPECT_TRUE(byCommand.contains(number)) << "command " << number;
  }
}

TEST(CommandRegistryTest, SubclassesStateTheirOwnNumberAndReuseTheReadersTheySay) {
  const std::vector<MessageClass> classes = ReadHeaders();
  std::map<std::string, const MessageClass*> byName;
  std::map<int32_t, std::vector<const MessageClass*>> byCommand;
  for (const MessageClass& c : classes) {
    byName[c.name] = &c;
    if (c.command != 0) byCommand[c.command].push_back(&c);
  }
  // A subclass of a command's class that states no number travels under its
  // base's number: a second class of that command by accident.
  for (const MessageClass& c : classes) {
    const auto base = byName.find(c.base);
    if (base == byName.end() || base->second->command == 0) continue;
    EXPECT_NE(c.command, 0) << c.name << " derives from " << c.base << " and states no number of its own";
  }
  // Commands whose class reuses another command's reader: derived and base.
  const std::pair<int32_t, int32_t> reused[] = {
      {150006, 140035}, {210012, 320019}, {450005, 320019}, {140003, 140002}, {140016, 140002},
      {150007, 140036}, {440001, 230002}, {450004, 320015},
  };
  auto derivesFrom = [&](const MessageClass* c, const std::string& base) {
    for (int depth = 0; c != nullptr && depth < 8; ++depth) {
      if (c->base == base) return true;
      const auto next = byName.find(c->base);
      c = next == byName.end() ? nullptr : next->second;
    }
    return false;
  };
  for (const auto& [derived, base] : reused) {
    const auto d = byCommand.find(derived);
    const auto b = byCommand.find(base);
    if (d == byCommand.end() || b == byCommand.end()) continue;  // not built yet
    for (const MessageClass* c : d->second) {
      const bool reuses = std::any_of(b->second.begin(), b->second.end(),
                                      [&](const MessageClass* of) { return derivesFrom(c, of->name); });
      EXPECT_TRUE(reuses) << c->name << " (" << derived << ") reads as command " << base << "'s class does";
    }
  }
}

}  // namespace
}  // namespace game
