/*
 * Covers how address lists are built, reordered and skipped, and how the environment selector
 * picks a bootstrap list. The settings are class-wide, so what one step stores is still there for
 * the next.
 */
#include "game/core/ServerConfig.h"

#include <gtest/gtest.h>

#include "game/core/BuildConfig.h"
#include "game/core/ClientSession.h"

namespace game {
namespace {

class ServerConfigTest : public ::testing::Test {
 protected:
  // ServerConfig registers its reset as a part of the client session, which each test holds for
  // its whole run.
  ClientSession session_;
};

using List = ServerConfig::UrlList;

TEST_F(ServerConfigTest, EndpointListsFollowTheOrderAndSkipEmptyAddresses) {
  EXPECT_EQ(ServerConfig::MakeEndpointList("h", "n"), (List{"h", "n"}));
  EXPECT_EQ(ServerConfig::MakeEndpointList("", "n"), (List{"n"}));
  EXPECT_EQ(ServerConfig::MakeEndpointList("h", ""), (List{"h"}));
  EXPECT_TRUE(ServerConfig::MakeEndpointList("", "").empty());

  // Stored before the first list is read; afterwards the addresses would not reach the lists
  // without an order operation.
  ServerConfig::SetEndpointAddresses(Endpoint::Game, "https://game.example/", "https://10.0.0.1/");
  ServerConfig::SetEndpointAddresses(Endpoint::Chat, "https://chat.example/", "");
  // Built on first use, host name first.
  EXPECT_EQ(*ServerConfig::GetGameUrls(), (List{"https://game.example/", "https://10.0.0.1/"}));
  EXPECT_EQ(*ServerConfig::GetChatUrls(), (List{"https://chat.example/"}));
  EXPECT_EQ(ServerConfig::GetSessionUrls(), nullptr);  // both empty: no list

  // Rebuilds all lists: the game list swaps its two entries, while the chat list has one address
  // and reads the same in either order.
  ServerConfig::ApplyAddressFirstOrder();
  EXPECT_EQ(*ServerConfig::GetGameUrls(), (List{"https://10.0.0.1/", "https://game.example/"}));
  EXPECT_EQ(*ServerConfig::GetChatUrls(), (List{"https://chat.example/"}));
  ServerConfig::ApplyNormalOrder();
  EXPECT_EQ(ServerConfig::GetGameUrls()->front(), "https://game.example/");
}

TEST_F(ServerConfigTest, BootstrapListBySelector) {
  BuildConfig::serverEnvironment = 4;
  ASSERT_NE(ServerConfig::GetBootstrapUrls(), nullptr);
  EXPECT_EQ(ServerConfig::GetBootstrapUrls()->size(), 3u);
  BuildConfig::serverEnvironment = 2;
  const List two = *ServerConfig::GetBootstrapUrls();
  BuildConfig::serverEnvironment = 3;
  // Selectors 2 and 3 have separate entries with equal content, so the lists are compared by
  // value.
  EXPECT_EQ(*ServerConfig::GetBootstrapUrls(), two);
  EXPECT_EQ(two.size(), 1u);
  // 5 is the first selector past the five lists and -1 the first below them; both give null.
  BuildConfig::serverEnvironment = 5;
  EXPECT_EQ(ServerConfig::GetBootstrapUrls(), nullptr);
  BuildConfig::serverEnvironment = -1;
  EXPECT_EQ(ServerConfig::GetBootstrapUrls(), nullptr);
}

}  // namespace
}  // namespace game
