// The local server's time-skip discount: its buff as the client's reader
// takes it, the discounted price while it lasts, rounded as the client
// rounds it, and the whole price outside it and without one.

#include "tools/localserver/LocalBuffs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/io/FileIO.h"
#include "game/json/JsonCodec.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/messages/buffs/TimedBuffListRequest.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

// Takes the data part out of a reply element, since the client's reader expects the payload
// without its envelope. An element without one gives an empty JsonData.
game::JsonData Payload(const game::JsonData& element) {
  const game::JsonObject* object = element.If<game::JsonObject>();
  const game::JsonData* data = object != nullptr ? object->find(game::ProtocolKeys::kData) : nullptr;
  return data != nullptr ? *data : game::JsonData();
}

// A data folder holding only the buff file.
std::string FolderWith(const std::string& buffs) {
  // The process id keeps parallel test processes apart. Tests within one process share the folder
  // and overwrite the file, which works because LocalBuffs reads it once, in its constructor.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("local_buffs_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(engine::FileIO::WriteAllText((folder / LocalBuffs::kFile).string(), buffs));
  return folder.string();
}

TEST(LocalBuffsTest, TheDiscountLastsItsSecondsAndPricesAsTheClientDoes) {
  LocalBuffs buffs(FolderWith(R"({"discount": {"percent": 20, "seconds": 100}})"));
  game::FakeGameServer server;
  int64_t now = 5000;
  // Supplies the clock. Without it the list reply below would fix the start at 0 instead of 5000.
  buffs.Serve(server, [&now] { return now; });
  auto message = std::make_shared<game::TimedBuffListRequest>(nullptr);
  const game::JsonData payload = Payload(buffs.BuffListReply());
  ASSERT_TRUE(message->ReadReply(&payload));
  ASSERT_EQ(message->buffs.size(), 1u);
  EXPECT_EQ(message->buffs[0].type, LocalBuffs::kDiscountType);
  EXPECT_EQ(message->buffs[0].percent, 20);
  EXPECT_TRUE(message->buffs[0].active);
  EXPECT_EQ(message->buffs[0].startTime, 5000);
  EXPECT_EQ(message->buffs[0].endTime, 5100);
  const struct {
    int64_t at, amount, price;
  } cases[] = {
      {5000, 100, 80}, {5000, 62, 49}, {5000, 1, 1}, {5099, 100, 80}, {5100, 100, 100},
  };
  // The reply above has already fixed the start at 5000. An amount of 1 falls to 0.8, truncates to
  // 0 and is raised to 1; 5100 is the first second at full price.
  for (const auto& c : cases) EXPECT_EQ(buffs.ApplyDiscount(c.amount, c.at), c.price) << c.at << " " << c.amount;
}

TEST(LocalBuffsTest, WithoutADiscountThePriceStandsAndNoBuffIsListed) {
  LocalBuffs buffs(FolderWith("{}"));
  // No Serve call is needed here: with percent_ at 0 the list reply never reads the clock.
  EXPECT_EQ(buffs.ApplyDiscount(62, 0), 62);
  auto message = std::make_shared<game::TimedBuffListRequest>(nullptr);
  const game::JsonData payload = Payload(buffs.BuffListReply());
  ASSERT_TRUE(message->ReadReply(&payload));
  EXPECT_TRUE(message->buffs.empty());
}

}  // namespace
}  // namespace localserver
