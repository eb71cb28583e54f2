// The transport's address and compression helpers, on the server
// configuration's fixture (the endpoint lists and the reply size cap).

#include "game/net/NetworkManager.h"

#include <gtest/gtest.h>

#include "game/core/BuildConfig.h"
#include "game/core/ClientSession.h"
#include "game/core/ServerConfig.h"

namespace game {
namespace {

class ServerConfigTest : public ::testing::Test {
 protected:
  ClientSession session_;
};

TEST_F(ServerConfigTest, NumericAddressesAreToldFromHostNames) {
  const std::pair<const char*, bool> cases[] = {
      {"https://203.0.113.9:8443/game", true},  // scheme, four numbers and a port
      {"http://127.0.0.1/", true},
      {"https://game.vesker.example:8080/api/1", false},
      {"https://a.b.c/1/2/3", false},  // three numbers are not enough
      {"https://1.2.3/", false},
      {"https://300.2.3.4/", false},  // 300 does not count
      {"", false},
  };
  for (const auto& [address, numeric] : cases) {
    EXPECT_EQ(NetworkManager::IsNumericAddressUrl(address), numeric) << address;
  }
}

TEST_F(ServerConfigTest, InflateSkipsLeadingWhiteSpaceAndRefusesCutStreams) {
  const std::string body = R"([{"seq":1,"code":0,"data":{}}])";
  const std::optional<std::string> deflated = NetworkManager::Deflate(body);
  ASSERT_TRUE(deflated);
  EXPECT_EQ((*deflated)[0], '\x78');  // zlib-wrapped

  const uint64_t cap = ServerConfig::maxReplyBytes();
  auto inflated = NetworkManager::Inflate(" \r\n" + *deflated, cap);
  EXPECT_EQ(inflated.status, NetworkManager::InflateResult::Status::Ok);
  EXPECT_EQ(inflated.bytes, body);

  inflated = NetworkManager::Inflate(deflated->substr(0, deflated->size() / 2), cap);
  EXPECT_EQ(inflated.status, NetworkManager::InflateResult::Status::Failed);
  EXPECT_FALSE(inflated.error.empty());
  EXPECT_EQ(NetworkManager::Inflate("not zlib", cap).status, NetworkManager::InflateResult::Status::Failed);
  EXPECT_EQ(NetworkManager::Inflate(" \n", cap).status, NetworkManager::InflateResult::Status::Empty);
  EXPECT_EQ(NetworkManager::Inflate(*NetworkManager::Deflate(""), cap).status,
            NetworkManager::InflateResult::Status::Empty);
  // The cap counts inflated bytes: exactly the body fits, one byte less does not.
  EXPECT_EQ(NetworkManager::Inflate(*deflated, body.size()).status, NetworkManager::InflateResult::Status::Ok);
  inflated = NetworkManager::Inflate(*deflated, body.size() - 1);
  EXPECT_EQ(inflated.status, NetworkManager::InflateResult::Status::TooLarge);
  EXPECT_TRUE(inflated.bytes.empty());
}

}  // namespace
}  // namespace game
