#include "game/platform/AccountCheckSequence.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/crypto/Base64.h"
#include "game/core/DebugLog.h"
#include "game/net/keys/AccountKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/platform/AccountTestFixture_test.h"
#include "game/ui/windows/MessageBoxPopup.h"

namespace game {
namespace {

class AccountCheckTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    WriteCheckTexts();
    AddBridge();
    proof_ = SignInPlayer42();
    accounts_->ExpectProof("42", proof_);
    AccountSession& session = NewSession();
    session.SetUserId("u1");
    accounts_->AddAccount(session.GetDeviceIdentity(), {"u1", "Me", "", "", "tok-u1", "", "0", "0"});
    accounts_->AddAccount("elsewhere", {"u9", "Rival", "Lv 30", "", "tok-u9", "42", "0", "0"});
    SceneSwitcher::Instance().SetCurrentScene(2);
  }

  // Texts 1725 to 1727 as the conflict messages use them.
  void WriteCheckTexts() {
    std::vector<std::string> texts(kTextCount);
    texts[1725] = "bound to {0} ({1})";
    texts[1726] = "switch now?";
    texts[1727] = "linked to another player";
    const std::string folder(LocalizedStringTable::kResourceFolder);
    WriteResource(folder + "lang_keys.bytes", testing::EncodeStringTable(std::vector<std::string>(kTextCount)));
    WriteResource(folder + "lang_en.bytes", testing::EncodeStringTable(texts));
    ClientSession::ReloadContent();
    engine::Resources::UnloadUnusedAssets();  // the tables the fixture loaded go
    LocalizedStringTable::Instance().SetLanguageIndex(0);
    ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());
  }

  void StartCheck() {
    AccountCheckSequence::Start([this](const std::string& result) { completions_.push_back(result); });
  }
  // The message box up (or still opening: these frames take no time).
  static MessageBoxPopup* Box() { return PopupManager::Instance().GetMessageBox(); }
  static std::string BoxText() { return Box() && Box()->message() ? *Box()->message() : std::string(); }
  static void Press(bool first) {
    MessageBoxPopup* box = Box();
    ASSERT_NE(box, nullptr);
    Button2D* button = first ? box->firstButton.Get() : box->secondButton.Get();
    ASSERT_NE(button, nullptr);
    button->Raise(UiEventKind::Click);
  }
  size_t Links() const { return RequestsTo(ServerConfig::kPlatformLinkPath).size(); }

  engine::IdentitySignature proof_;
  std::vector<std::string> completions_;
};

TEST_F(AccountCheckTest, AFreePlayerIsLinkedOnceAndTheCheckCompletes) {
  StartCheck();
  ASSERT_TRUE(TickUntil([&] { return !completions_.empty(); }));
  EXPECT_EQ(completions_, std::vector<std::string>{AccountSession::AcceptedTextA});
  EXPECT_EQ(Links(), 1u);
  EXPECT_EQ(Box(), nullptr) << "nothing to report";
  EXPECT_EQ(Session().GetLinkedPlatformId(), "42");
  EXPECT_EQ(Session().GetLinkStatus(), 1);
  // The link carries its four values and nothing else: no identity proof
  // is asked of the platform for it.
  const auto params = Params(RequestsTo(ServerConfig::kPlatformLinkPath)[0]);
  EXPECT_EQ(params.size(), 4u);
  EXPECT_EQ(params.at(std::string(ProtocolKeys::kPlatformCode)), AccountSession::AcceptedTextB);
  EXPECT_EQ(params.at(std::string(ProtocolKeys::kLinkedPlatformId)), "42");
  EXPECT_EQ(params.at(std::string(ProtocolKeys::kUserId)), "u1");
  EXPECT_EQ(params.at(std::string(ProtocolKeys::kSpareText)), AccountSession::AcceptedTextA);
  EXPECT_EQ(engine::SocialPlatform::signatureCalls(), 0);
  Idle(20);
  EXPECT_EQ(Links(), 1u) << "linked once";
}

TEST_F(AccountCheckTest, ABoundPlayerIsLookedUpOnceInTheMainSceneAndKeepCompletes) {
  accounts_->BindPlatformPlayer("42", "u9");
  SceneSwitcher::Instance().SetCurrentScene(0);
  StartCheck();
  // The link learns the binding; outside the main scene the conflict waits.
  ASSERT_TRUE(TickUntil([&] { return Session().GetBoundUserId() == "u9"; }));
  Idle();
  EXPECT_EQ(Links(), 1u) << "no lookup outside the main scene";
  EXPECT_EQ(Box(), nullptr);

  SceneSwitcher::Instance().SetCurrentScene(2);
  ASSERT_TRUE(TickUntil([&] { return Box() != nullptr; }));
  EXPECT_EQ(BoxText(), "bound to Rival (Lv 30)");
  EXPECT_EQ(Links(), 2u) << "the link and one lookup";
  Idle(20);
  EXPECT_EQ(Links(), 2u);
  EXPECT_TRUE(completions_.empty());

  Press(false);  // keep
  EXPECT_EQ(completions_, std::vector<std::string>{AccountSession::AcceptedTextA});
  EXPECT_EQ(restarts_, 0);
}

TEST_F(AccountCheckTest, ASwitchWhileTheMachineIsBusyRestartsNothing) {
  accounts_->BindPlatformPlayer("42", "u9");
  StartCheck();
  ASSERT_TRUE(TickUntil([&] { return Box() != nullptr; }));
  Press(true);  // switch?
  ASSERT_EQ(BoxText(), "switch now?");
  std::vector<std::string> busy;
  ASSERT_TRUE(Session().BeginGetTransferCode(Record(busy)));
  size_t switches = RequestsTo(ServerConfig::kSwitchAccountPath).size();
  Press(true);  // switch
  Idle(20);
  EXPECT_EQ(RequestsTo(ServerConfig::kSwitchAccountPath).size(), switches);
  EXPECT_EQ(restarts_, 0);
  EXPECT_EQ(SceneSwitcher::Instance().GetCurrentScene(), 2);
}

TEST_F(AccountCheckTest, TheSwitchNeedsTheProofOfTheBoundPlayer) {
  struct Case {
    const char* name;
    bool proofMatches;
  };
  for (const Case& c : {Case{"another signature", false}, Case{"the platform's proof", true}}) {
    SCOPED_TRACE(c.name);
    engine::IdentitySignature expected = proof_;
    if (!c.proofMatches) expected.signature = {0x01, 0x02};
    accounts_->ExpectProof("42", expected);
    accounts_->BindPlatformPlayer("42", "u9");
    // The lookup and link with a wrong proof are refused too: the test
    // tells the session whom the player is bound to, as a refused link
    // leaves that unknown.
    Session().SetBoundUserId("u9");
    Session().SetLinkedPlatformId("77");
    const int restartsBefore = restarts_;
    completions_.clear();
    AccountConflictStep step;
    step.Begin();
    Session().SetOtherAccountValue("-");
    step.ShowConflict(0);
    Press(true);
    Press(true);
    const size_t before = RequestsTo(ServerConfig::kSwitchAccountPath).size();
    ASSERT_TRUE(TickUntil([&] { return RequestsTo(ServerConfig::kSwitchAccountPath).size() > before; }));
    Idle(30);
    const std::string device = Session().GetDeviceIdentity();
    if (c.proofMatches) {
      EXPECT_EQ(restarts_, restartsBefore + 1) << "the game starts over at the boot scene";
      EXPECT_EQ(SceneSwitcher::Instance().GetCurrentScene(), 0);
      EXPECT_EQ(accounts_->AccountOf(device), "u9");
    } else {
      EXPECT_EQ(restarts_, restartsBefore);
      EXPECT_EQ(accounts_->AccountOf(device), "u1") << "the account stays";
      EXPECT_EQ(step.status, 0);
    }
  }
}

// A server that refuses every link is asked again after pauses that double
// from the batch interval (0.5, 1, 2, 4 s ...) up to a cap, not on every
// idle frame; once it lets the link through the check completes. A refusal
// it gives as final is not asked again, and the check goes on to its
// conflict step.
TEST_F(AccountCheckTest, ARefusedLinkIsAskedAgainAfterDoublingPausesAndAFinalOneNever) {
  accounts_->RefuseLinks("busy");
  StartCheck();
  std::vector<double> postTimes;
  double clock = 0.0;
  while (clock < 20.0) {
    Tick(0.05f);
    clock += 0.05;
    // A reply takes real time: zero-length frames until it is in.
    ASSERT_TRUE(TickUntil([&] { return Session().IsIdle(); }));
    while (postTimes.size() < Links()) postTimes.push_back(clock);
  }
  ASSERT_GE(postTimes.size(), 4u);
  for (size_t i = 2; i < postTimes.size(); ++i) {
    const double before = postTimes[i - 1] - postTimes[i - 2];
    const double gap = postTimes[i] - postTimes[i - 1];
    EXPECT_NEAR(gap, 2.0 * before, 0.2) << i;
  }
  EXPECT_NEAR(postTimes[1] - postTimes[0], 0.5, 0.15);
  EXPECT_LE(postTimes.size(), 7u) << "0.5 + 1 + 2 + 4 + 8 s fit in 20 s";
  EXPECT_TRUE(completions_.empty());
  accounts_->RefuseLinks(std::nullopt);
  for (int i = 0; i < 200 && completions_.empty(); ++i) {
    Tick(0.25f);
    ASSERT_TRUE(TickUntil([&] { return Session().IsIdle(); }));
  }
  EXPECT_EQ(completions_, std::vector<std::string>{AccountSession::AcceptedTextA});
  EXPECT_EQ(Session().GetLinkStatus(), 1);

  // For good: an account the server does not know.
  AccountSession& session = NewSession();
  session.SetUserId("u404");
  StartCheck();
  const size_t before = Links();
  for (int i = 0; i < 120; ++i) {
    Tick(0.25f);
    ASSERT_TRUE(TickUntil([&] { return Session().IsIdle(); }));
  }
  EXPECT_EQ(Links(), before + 1);
  EXPECT_TRUE(Session().LinkRefusedFinally());
  EXPECT_EQ(AccountCheckSequence::Current()->index(), 1u) << "the conflict step runs";
}

TEST_F(AccountCheckTest, NoLogLineOfAWholeRunShowsATokenOrASignature) {
  DebugLog::SetEnabled(true);
  AccountSession& session = NewSession();
  accounts_->AddAccount(session.GetDeviceIdentity(), {"u1", "Me", "", "", "tok-u1-secret", "", "0", "0"});
  accounts_->BindPlatformPlayer("42", "u9");
  std::vector<std::string> results;
  session.BeginLogin(Record(results));
  ASSERT_TRUE(TickUntil([&] { return !results.empty(); }));
  StartCheck();
  ASSERT_TRUE(TickUntil([&] { return Box() != nullptr; }));
  Press(true);
  Press(true);
  ASSERT_TRUE(TickUntil([&] { return restarts_ > 0; }));

  EXPECT_FALSE(log().Contains("tok-u1-secret"));
  EXPECT_FALSE(log().Contains(engine::Base64Encode(std::string_view("\xde\xad\xbe\xef\x01", 5))));
  EXPECT_FALSE(log().Contains(engine::Base64Encode(std::string_view("\x0a\x0b", 2))));
  EXPECT_FALSE(log().Contains(session.GetDeviceIdentity()));
  EXPECT_FALSE(log().Contains(kAccountSuffix));
}

}  // namespace
}  // namespace game
