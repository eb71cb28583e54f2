#include "game/platform/AccountCheckSequence.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/crypto/Base64.h"
#include "game/core/DebugLog.h"
#include "game/net/keys/AccountKeys.h"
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

TEST_F(AccountCheckTest, AFreePlayerIsLinkedOnceWithItsProofAndTheCheckCompletes) {
  StartCheck();
  ASSERT_TRUE(TickUntil([&] { return !completions_.empty(); }));
  EXPECT_EQ(completions_, std::vector<std::string>{AccountSession::AcceptedTextA});
  EXPECT_EQ(Links(), 1u);
  EXPECT_EQ(Box(), nullptr) << "nothing to report";
  EXPECT_EQ(Session().GetLinkedPlatformId(), "42");
  EXPECT_EQ(Session().GetLinkStatus(), 1);
  // The link carried the platform's proof for the player, asked of the native bridge once.
  const auto params = Params(RequestsTo(ServerConfig::kPlatformLinkPath)[0]);
  EXPECT_EQ(params.at(std::string(ProtocolKeys::kProofPlayerId)), "42");
  EXPECT_EQ(params.at(std::string(ProtocolKeys::kProofSignature)),
            engine::Base64Encode(std::string_view("\xde\xad\xbe\xef\x01", 5)));
  EXPECT_EQ(engine::SocialPlatform::signatureCalls(), 1);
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

TEST_F(AccountCheckTest, WithoutAProofWithinTenSecondsTheLinkFails) {
  engine::Object::DestroyImmediate(engine::GameObject::Find(native::kBridgeObject));
  std::vector<std::string> results;
  ASSERT_TRUE(Session().BeginLinkPlatform(Record(results)));
  TickFor(10.5f);
  EXPECT_EQ(results, std::vector<std::string>{AccountSession::FailureText});
  EXPECT_TRUE(RequestsTo(ServerConfig::kPlatformLinkPath).empty());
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
