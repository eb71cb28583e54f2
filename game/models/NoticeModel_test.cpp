// The notice model against the fake game server: the latest id, the badge
// against the last seen id of the settings, and the notice's texts.

#include "game/models/NoticeModel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/FileIO.h"
#include "game/net/keys/StoreKeys.h"
#include "game/platform/ClientSettings.h"
#include "game/core/DeviceUtil.h"
#include "game/api/NetTestFixture_test.h"

namespace game {
namespace {

// The model is a singleton that outlives a single test, so it is cleared both before and after
// each one.
class NoticeModelTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    model().Reset();
    // Reset leaves a pending request pending, so the flag is cleared by hand; otherwise
    // RequestLatestId would return without sending.
    model().requestPending = false;
  }
  void TearDown() override {
    model().Reset();
    model().requestPending = false;
    NetTest::TearDown();
  }
  static NoticeModel& model() { return NoticeModel::Instance(); }
  // The id is captured by value, because the server builds its reply later, when the argument is
  // gone.
  void ReplyLatest(const std::string& id) {
    server_->SetReply(270002, [id](const FakeGameServer::Command&) {
      return FakeGameServer::Element(0, JsonObject{{std::string(ProtocolKeys::kLatestId), id}});
    });
  }
  // Lets the queued request go out and its reply be handled, so the checks that follow see the
  // handler's result. A failed assertion here leaves only this helper, not the calling test.
  void Exchange() {
    Advance(1.0f);
    ASSERT_TRUE(Flush());
  }
};

TEST_F(NoticeModelTest, TheLatestIdIsNewsOnlyWhenItDiffersFromTheLastSeen) {
  const struct {
    const char* name;
    int32_t lastSeen;
    const char* latest;
    bool hasNew, unseen;
  } cases[] = {
      {"the id seen last is no news, even on the first poll", 7, "7", false, false},
      {"another id", 7, "8", true, true},
      {"a first notice", 0, "3", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets the id back to 0, so SetLatestId starts from this case's last seen id. Without it the
    // third case would compare 3 with the 8 kept from the second, not with the settings' 0.
    model().Reset();
    ClientSettings::Instance().SetLastSeenNoticeId(c.lastSeen);
    ReplyLatest(c.latest);
    model().RequestLatestId();
    EXPECT_TRUE(model().requestPending);
    Exchange();
    EXPECT_FALSE(model().requestPending);
    EXPECT_EQ(model().hasNew, c.hasNew);
    EXPECT_EQ(model().HasUnseenNotice(), c.unseen);
  }
}

// Both calls come before the exchange, so requestPending is still true at the second one and it
// returns early.
TEST_F(NoticeModelTest, ASecondRequestWhileTheFirstIsOnItsWaySendsNothing) {
  ReplyLatest("5");
  model().RequestLatestId();
  model().RequestLatestId();
  Exchange();
  EXPECT_EQ(server_->CommandsOf(270002).size(), 1u);
  model().RequestLatestId();  // answered: it may ask again
  Exchange();
  EXPECT_EQ(server_->CommandsOf(270002).size(), 2u);
}

TEST_F(NoticeModelTest, ADroppedRequestDoesNotBlockTheNextOne) {
  model().RequestLatestId();
  // Keeps back() from being called on an empty list.
  ASSERT_FALSE(net().commands().empty());
  // Ends the request without a reply, so the flag has to be cleared by the failure callback and
  // not by OnRequestedLatestId.
  net().commands().back()->Drop(101);
  EXPECT_FALSE(model().requestPending);
}

// The badge compares 0, the id before any reply, with the stored 4. Only SetLatestId takes over
// the settings' id, and no reply has called it yet.
TEST_F(NoticeModelTest, BeforeAnyReplyASeenIdLeavesTheBadgeOn) {
  ClientSettings::Instance().SetLastSeenNoticeId(4);
  EXPECT_EQ(model().GetNoticeId(), 0);
  EXPECT_TRUE(model().HasUnseenNotice());
}

TEST_F(NoticeModelTest, ANewIdClearsTheTextsAndTheNoticeFillsThemAgain) {
  server_->SetReply(270003, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{std::string(ProtocolKeys::kNoticeId), "9"},
                                                 {std::string(ProtocolKeys::kTitle), "Title"},
                                                 {std::string(ProtocolKeys::kNoticeText), "Body"},
                                                 {std::string(ProtocolKeys::kLink), "https://example.test/n"},
                                                 {std::string(ProtocolKeys::kPicture), "pic"}});
  });
  EXPECT_TRUE(model().IsTitleEmpty());
  model().RequestNotice();
  // Sending alone does not load anything; OnNotice sets the flag when the reply is handled.
  EXPECT_FALSE(model().loaded);
  Exchange();
  EXPECT_TRUE(model().loaded);
  EXPECT_EQ(model().GetNoticeId(), 9);
  EXPECT_EQ(model().GetTitle(), "Title");
  EXPECT_EQ(model().GetBody(), "Body");
  EXPECT_EQ(model().GetLink(), "https://example.test/n");
  EXPECT_EQ(model().GetExtra(), "pic");

  // The known id is now 9, so SetLatestId compares 10 with that and does not consult the settings.
  // The difference clears the four texts.
  ReplyLatest("10");
  model().RequestLatestId();
  Exchange();
  EXPECT_TRUE(model().hasNew);
  EXPECT_TRUE(model().IsTitleEmpty()) << "the window asks for the new notice";
  EXPECT_TRUE(model().GetBody().empty());
  EXPECT_TRUE(model().GetLink().empty());
  EXPECT_TRUE(model().GetExtra().empty());
}

TEST_F(NoticeModelTest, MarkingSeenWritesTheSettingsOnlyWhenTheIdChanges) {
  const std::string file = DeviceUtil::GetDataPath() + std::string(ClientSettings::kDefaultFileName);
  ClientSettings::Instance().SetLastSeenNoticeId(6);
  model().noticeId = 6;
  // Deleted first, so a file found afterwards can only come from MarkSeen.
  engine::FileIO::Delete(file);
  model().MarkSeen();
  EXPECT_FALSE(engine::FileIO::ReadAllBytes(file).has_value()) << "unchanged: no write";
  // 12 differs from the stored 6, so this time MarkSeen stores the id and writes the file.
  model().noticeId = 12;
  model().MarkSeen();
  EXPECT_TRUE(engine::FileIO::ReadAllBytes(file).has_value());
  EXPECT_EQ(ClientSettings::Instance().GetLastSeenNoticeId(), 12);
  EXPECT_FALSE(model().HasUnseenNotice());
  // Removes the written file, so that later tests do not find it.
  engine::FileIO::Delete(file);
}

}  // namespace
}  // namespace game
