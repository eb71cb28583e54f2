// The transport end to end: NetworkManager, BatchSender and GenericSender
// against FakeGameServer over real loopback HTTP.

#include "game/net/NetworkManager.h"

#include <gtest/gtest.h>

#include "engine/crypto/Md5.h"
#include "game/json/JsonCodec.h"
#include "game/net/NetTestFixture.h"

namespace game {
namespace {

using Fault = FakeGameServer::Fault;
using Target = FakeGameServer::Target;

[[maybe_unused]] std::string ParamText(const JsonData& params, std::string_view key) {
  const JsonObject* object = params.If<JsonObject>();
  const JsonData* value = object ? object->find(key) : nullptr;
  return value && value->IsString() ? value->Get<std::string>() : std::string();
}

TEST_F(NetTest, OlderCommandsGoFirstAndASignedRequestCutsTheBatch) {
  server_->ServeSigned("/svc", "svc-suffix", [](const FakeGameServer::Signed&) { return std::string("{\"ok\":1}"); });
  std::string replySeen;
  net().Enqueue(Command(100001), false);
  const std::vector<std::string> base{server_->Url("/")};
  net().SendGeneric(&base, "svc",
                    GenericParameters{{"a", "1"}}, "svc-suffix",
                    [&](GenericServerRequest& r) { replySeen = r.GetReplyText(); }, 4);
  net().Enqueue(Command(100002), false);

  // A waits in front of S: it goes at once, before the batch interval, alone.
  Frame();
  ASSERT_TRUE(Settle());
  Frame();  // S
  ASSERT_TRUE(Settle());
  Frame();
  Frame();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(server_->arrivals(), (std::vector<std::string>{"cmd:100001", "signed:/svc"}));
  EXPECT_EQ(replySeen, "{\"ok\":1}");

  // B waits for the batch interval since A's post.
  Advance(0.5f);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(server_->arrivals(), (std::vector<std::string>{"cmd:100001", "signed:/svc", "cmd:100002"}));
  EXPECT_EQ(completed_.size(), 2u);
}

}  // namespace
}  // namespace game
