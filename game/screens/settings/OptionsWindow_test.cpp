// The options page's language list: the language in use asks nothing,
// another opens the confirmation with its two texts, a row stores the
// language it shows, and the confirmation's return restores the language
// and its row mark. A player without push permission gets push off. The
// build switches gate the badge, the language list and the gated row; the
// social login shows the invite and disconnect buttons on the first frame
// the network reports it, the invite sends the network's request, and the
// further buttons open their windows.

#include "game/screens/settings/OptionsWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/io/FileIO.h"
#include "engine/object/Transform.h"
#include "engine/platform/SocialSdk.h"
#include "game/core/BuildConfig.h"
#include "game/core/ClientSession.h"
#include "game/core/DeviceUtil.h"
#include "game/platform/AccountSession.h"
#include "game/platform/AccountWebService.h"
#include "game/platform/ClientSettings.h"
#include "game/screens/settings/LinkConsentWindow.h"
#include "game/screens/settings/AccountFormWindow.h"
#include "game/platform/FacebookGameBridge.h"
#include "game/screens/profile/AchievementWindow.h"
#include "game/screens/settings/PagedInfoWindow.h"
#include "game/screens/settings/TextEditWindow.h"
#include "game/screens/social/SocialInviteWindow.h"
#include "game/models/PlayerData.h"
#include "game/screens/settings/LanguageChangeWindow.h"
#include "game/screens/WindowTestFixture_test.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/SceneSwitcher.h"

namespace game {
namespace {

// The parameter interface is here for the aliased suite that runs with TEST_P. Tests written with
// TEST_F have no parameter and must not call GetParam. The session is restarted before and after
// each test so that settings and build switches do not carry over.
class OptionsWindowTest : public testing::WindowTest, public ::testing::WithParamInterface<size_t> {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    WindowTest::SetUp();
    // Gives texts to the two ids that OnLanguageSelected looks up for the confirmation's title and
    // message.
    WriteTexts({{588, "Change language?"}, {589, "The game restarts in the new language."}});
    OptionsWindow::RegisterWindow();
  }
  void TearDown() override {
    // Undoes the 0 that the push permission test stores in this static field.
    PlayerData::pushPermission = 1;
    ClientSession::Restart();
    WindowTest::TearDown();
  }
  // Plays a finger's pick in two steps. The selection must come first, because the handler reads
  // the row from the list and not from the event.
  static void PickRow(OptionsWindow& w, int32_t row) {
    w.languageList->SelectItem(row);
    w.languageList->Raise(UiEventKind::ItemClicked);
  }
  // The row must be one the list really has, since the cell is used without a null test.
  static bool Marked(OptionsWindow& w, int32_t row) {
    auto* cell = dynamic_cast<ItemCell2D*>(w.languageList->GetItem(row));
    return cell->GetElementAs<Toggle2D>(static_cast<int32_t>(OptionsWindow::kRowCheck))->IsOn();
  }
  // A confirmation that was never made and one that has been closed both give null, so the tests
  // can check for "no question asked" in one way.
  static LanguageChangeWindow* Confirmation() {
    auto* change = WindowManager::Instance().Get<LanguageChangeWindow>();
    return change != nullptr && change->IsOpen() ? change : nullptr;
  }
};

// Each shown button takes a finger put on its centre (the spare buttons lay
// under the language list, so a touch meant for them picked a language).
TEST_F(OptionsWindowTest, EveryShownButtonTakesTheTouchOnItsCentre) {
  OptionsWindow* window = OpenWindow<OptionsWindow>();
  ASSERT_NE(window, nullptr);
  // One frame lets Update settle the account button before the enabled buttons are gathered.
  Step();
  // Refresh hides the first spare button and the prefab hides the other two. Unless they are shown
  // here, the loop would skip the very buttons it is meant to check.
  window->spareButton->SetVisible(true);
  for (const engine::Ref<Button2D>& spare : window->spareButtons) spare->SetVisible(true);
  int checked = 0;
  for (Button2D* button : window->gameObject()->GetComponentsInChildren<Button2D>()) {
    if (!button->gameObject()->activeInHierarchy() || !button->IsEnabled()) continue;
    ++checked;
    EXPECT_EQ(PressedAtCentreOf(*button), button) << button->gameObject()->name();
  }
  // Keeps the test from passing on an empty loop; the three spare buttons alone reach this count.
  EXPECT_GE(checked, 3);
  EXPECT_EQ(Confirmation(), nullptr) << "no touch picked a language";
}

// Follows one language change from the pick to the return: the setting moves at once, the
// confirmation remembers the old language, and its revert button restores both the setting and the
// mark.
TEST_F(OptionsWindowTest, OnlyAnotherLanguageAsksAndTheReturnRestoresIt) {
  ClientSettings& settings = ClientSettings::Instance();
  const int32_t inUse = settings.GetLanguageIndex();
  OptionsWindow* window = OpenWindow<OptionsWindow>();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->offered.size(), static_cast<size_t>(window->languageList->GetItemCount()));
  // A language that is not offered would give the row past the end, so this is called only with
  // languages the list holds.
  const auto rowOf = [&](int32_t language) {
    return static_cast<int32_t>(std::find(window->offered.begin(), window->offered.end(), language) -
                                window->offered.begin());
  };
  EXPECT_TRUE(Marked(*window, rowOf(inUse)));

  PickRow(*window, rowOf(inUse));
  EXPECT_EQ(Confirmation(), nullptr) << "the language in use";

  // Always differs from the language in use: 1 becomes 2, and anything else becomes 1.
  const int32_t other = inUse == 1 ? 2 : 1;
  PickRow(*window, rowOf(other));
  // The new language is already in the settings while the question is still open.
  EXPECT_EQ(settings.GetLanguageIndex(), window->offered[static_cast<size_t>(rowOf(other))]);
  LanguageChangeWindow* change = Confirmation();
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->titleLabel->GetText(), "Change language?");
  EXPECT_EQ(change->messageLabel->GetText(), "The game restarts in the new language.");
  EXPECT_EQ(change->previousLanguage, inUse);

  change->revertButton->Raise(UiEventKind::Click);
  EXPECT_EQ(Confirmation(), nullptr);
  EXPECT_EQ(settings.GetLanguageIndex(), inUse);
  EXPECT_TRUE(Marked(*window, rowOf(inUse)));
  EXPECT_FALSE(Marked(*window, rowOf(other)));
}

// The confirmation's restart writes the settings holding the new language
// and starts the game over from its first scene, once however often it is
// tapped.
TEST_F(OptionsWindowTest, TheRestartSavesTheNewLanguageAndSwitchesToTheFirstSceneOnce) {
  ClientSettings& settings = ClientSettings::Instance();
  const int32_t inUse = settings.GetLanguageIndex();
  OptionsWindow* window = OpenWindow<OptionsWindow>();
  ASSERT_NE(window, nullptr);
  const int32_t other = inUse == 1 ? 2 : 1;
  const auto row = std::find(window->offered.begin(), window->offered.end(), other);
  ASSERT_NE(row, window->offered.end());
  // Starts from a scene other than 0, so that the pending scene 0 checked below stands for a real
  // switch.
  SceneSwitcher::Instance().SetCurrentScene(2);
  // The data folder may not stand yet in a run that made no file before.
  ASSERT_TRUE(engine::FileIO::CreateDirectories(DeviceUtil::GetDataPath()));
  const std::string file = DeviceUtil::GetDataPath() + std::string(ClientSettings::kDefaultFileName);
  // Empty when there is no file yet. Comparing the optionals covers both a file that first appears
  // and one whose bytes change.
  const std::optional<std::string> before = engine::FileIO::ReadAllBytes(file);
  PickRow(*window, static_cast<int32_t>(row - window->offered.begin()));
  LanguageChangeWindow* change = Confirmation();
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(engine::FileIO::ReadAllBytes(file), before) << "the pick alone writes nothing";
  change->restartButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(change->IsRestarting());
  EXPECT_EQ(SceneSwitcher::Instance().GetPendingScene(), 0);
  EXPECT_NE(engine::FileIO::ReadAllBytes(file), before) << "the new language is written before the switch";
  const std::optional<std::string> saved = engine::FileIO::ReadAllBytes(file);
  // Puts the old language back after the save, so that a second save would write different bytes.
  // With the language unchanged, an extra save would go unnoticed.
  settings.SetLanguage(inUse);
  change->restartButton->Raise(UiEventKind::Click);
  EXPECT_EQ(engine::FileIO::ReadAllBytes(file), saved) << "a second tap saves nothing more";
}

// A switch acts on the settings at once; the file is written when the page
// closes or hides with a value changed, and only then.
TEST_F(OptionsWindowTest, AChangedSwitchIsWrittenOnceWhenThePageClosesOrHides) {
  ASSERT_TRUE(engine::FileIO::CreateDirectories(DeviceUtil::GetDataPath()));
  const std::string file = DeviceUtil::GetDataPath() + std::string(ClientSettings::kDefaultFileName);
  // From here on, the mere existence of the file tells whether the page has written it.
  engine::FileIO::Delete(file);
  ClientSettings& settings = ClientSettings::Instance();
  OptionsWindow* window = OpenWindow<OptionsWindow>();
  ASSERT_NE(window, nullptr);
  window->Close();
  EXPECT_FALSE(engine::FileIO::ReadAllBytes(file).has_value()) << "nothing changed, nothing written";

  // Each row names a switch, the setting it must move and the way the page goes away, through
  // pointers to members, so one loop covers closing as well as hiding.
  const struct {
    const char* name;
    engine::Ref<TabView2D> OptionsWindow::*tabs;
    bool (ClientSettings::*read)() const;
    bool close;  // else the frame hides the page
  } cases[] = {
      {"music", &OptionsWindow::musicSwitch, &ClientSettings::IsMusicOn, true},
      {"sound", &OptionsWindow::soundSwitch, &ClientSettings::IsSoundOn, false},
      {"push", &OptionsWindow::pushSwitch, &ClientSettings::IsPushEnabled, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The round before ended with the page closed. Opening it again also takes the new snapshot
    // that this round's change is compared with.
    window = OpenWindow<OptionsWindow>();
    ASSERT_NE(window, nullptr);
    TabView2D* tabs = (window->*c.tabs).Get();
    ASSERT_NE(tabs, nullptr);
    const bool was = (settings.*c.read)();
    // The index of the opposite state: a setting that is on needs tab 0, one that is off needs tab
    // 1.
    const int32_t flip = was ? 0 : 1;
    // Touches the tab itself instead of raising Changed by hand, so the path from the tab to the
    // view's event and the handler is tested too.
    tabs->tabs.at(static_cast<size_t>(flip))->OnTouchBegan(0.0f, 0.0f);
    tabs->tabs.at(static_cast<size_t>(flip))->OnTouchEnded(0.0f, 0.0f);
    EXPECT_EQ((settings.*c.read)(), !was) << "the switch acts at once";
    // Read after the touch and before the page goes away. Had the switch itself written the file,
    // the comparison below would find equal bytes and fail.
    const std::optional<std::string> before = engine::FileIO::ReadAllBytes(file);
    if (c.close) {
      window->Close();
    } else {
      window->Activate(false);
      // Shown again, so the second close below starts from an active page.
      window->Activate(true);
    }
    const std::optional<std::string> written = engine::FileIO::ReadAllBytes(file);
    ASSERT_TRUE(written.has_value());
    EXPECT_NE(written, before);
    // With the file gone, any write by the second close would bring it back. That close stays
    // silent because the first save renewed the snapshot.
    engine::FileIO::Delete(file);
    window->Close();
    EXPECT_FALSE(engine::FileIO::ReadAllBytes(file).has_value()) << "a second close writes nothing more";
  }
}

// Languages 7 and 10 share one name text. Numbers outside the known range, here 11 and -1, fall
// back to the text of language 0.
TEST_F(OptionsWindowTest, ALanguageNameFollowsItsIndex) {
  const struct {
    int32_t language, text;
  } cases[] = {{0, 1474}, {7, 1480}, {10, 1480}, {11, 1474}, {-1, 1474}};
  for (const auto& c : cases) EXPECT_EQ(LanguageChangeWindow::LanguageNameText(c.language), c.text) << c.language;
}

TEST_F(OptionsWindowTest, WithoutPushPermissionPushIsSwitchedOffAndItsRowHidden) {
  // Turned on beforehand, so the off state seen after opening can only come from the page.
  ClientSettings::Instance().SetPushEnabled(true);
  PlayerData::pushPermission = 0;
  OptionsWindow* window = OpenWindow<OptionsWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(ClientSettings::Instance().IsPushEnabled());
  EXPECT_FALSE(window->pushRow->IsVisible());
}

// Each set of switches on a session of its own: the page reads them as it is made.
using OptionsSwitchesTest = OptionsWindowTest;
// Must match the number of rows in the test's table, since the suite takes its indices from this
// count; the static_assert in the test holds the two together.
constexpr size_t kSwitchCases = 2;

// Runs once with all four switches off and once with all on, the parameter being the row of the
// table.
TEST_P(OptionsSwitchesTest, TheBuildSwitchesGateTheBadgeTheLanguageListTheGatedRowAndTheDebugButton) {
  const struct {
    bool badge, singleLanguage, row, aids;
  } cases[] = {{false, false, false, false}, {true, true, true, true}};
  static_assert(sizeof(cases) / sizeof(cases[0]) == kSwitchCases);
  const auto& c = cases[GetParam()];
  // Set before the window opens, because Refresh reads the switches at that moment.
  BuildConfig::SocialBadgeSwitch = c.badge;
  BuildConfig::LanguageTenSwitch = c.singleLanguage;
  BuildConfig::OptionsRowSwitch = c.row;
  BuildConfig::DevelopmentAids = c.aids;
  OptionsWindow* window = OpenWindow<OptionsWindow>();
  ASSERT_NE(window, nullptr);
  // An element the page leaves alone keeps the prefab's (shown) state.
  EXPECT_EQ(window->socialBadge->gameObject()->activeSelf(), c.badge);
  EXPECT_EQ(window->languageList->gameObject()->activeSelf(), !c.singleLanguage);
  // With the language switch on, the list is hidden but still filled, here with language 10 alone,
  // since only LanguageTenSwitch is set in this test. The vector comparison also fixes the order
  // of the rows.
  const std::vector<int32_t> offered = c.singleLanguage ? std::vector<int32_t>{10} : std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7};
  EXPECT_EQ(window->offered, offered);
  // This switch works the other way round from the badge's: setting it hides the row.
  EXPECT_EQ(window->switchGatedRow->IsVisible(), !c.row);
  EXPECT_FALSE(window->spareButton->IsVisible());
  EXPECT_EQ(window->debugButton->gameObject()->activeSelf(), c.aids);
}

// Range leaves out its end, so the parameters are 0 and 1.
INSTANTIATE_TEST_SUITE_P(Switches, OptionsSwitchesTest, ::testing::Range(size_t{0}, kSwitchCases));

// Walks through connect, invite and disconnect against the scripted network, and checks which
// buttons show after each step.
TEST_F(OptionsWindowTest, ALoginSeenShowsInviteAndDisconnectAndTheInviteAsksTheNetwork) {
  BuildConfig::SocialBadgeSwitch = true;
  OptionsWindow* window = OpenWindow<OptionsWindow>();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->connectButton->IsVisible());
  EXPECT_FALSE(window->inviteButton->IsVisible());
  FacebookGameBridge::InitSdk();
  Step();
  // Scripted before the click, since the click starts the login that uses this result.
  engine::SocialSdk::ScriptNextLoginSuccess(engine::AccessToken{});
  window->connectButton->Raise(UiEventKind::Click);
  // Still pending right after the click, because the flag is cleared in Update, which runs with
  // the next Step.
  EXPECT_TRUE(window->IsSocialLoginPending());
  Step();
  EXPECT_FALSE(window->IsSocialLoginPending());
  EXPECT_TRUE(window->inviteButton->IsVisible());
  EXPECT_TRUE(window->disconnectButton->IsVisible());
  EXPECT_FALSE(window->connectButton->IsVisible());
  engine::Transform* label = window->socialBadge->transform()->Find(std::string(OptionsWindow::kBadgeLabelChild));
  ASSERT_NE(label, nullptr);
  // The label leaves its prefab position of 0 when Update sees the login, so this also shows that
  // the badge part of that step ran.
  EXPECT_FLOAT_EQ(label->localPosition().x, OptionsWindow::kBadgeLabelX);

  window->inviteButton->Raise(UiEventKind::Click);
  auto* invite = WindowManager::Instance().Get<SocialInviteWindow>();
  ASSERT_NE(invite, nullptr);
  EXPECT_TRUE(invite->IsOpen());
  ASSERT_EQ(engine::SocialSdk::calls().appRequests.size(), 1u);
  EXPECT_EQ(engine::SocialSdk::calls().appRequests[0].data, OptionsWindow::kInviteData);
  // The window holds the filter as the text of a JSON array. The network must receive it as a list
  // with one string.
  const std::vector<std::string> filters = {"app_non_users"};
  EXPECT_EQ(engine::SocialSdk::calls().appRequests[0].filters, filters);

  window->disconnectButton->Raise(UiEventKind::Click);
  // No Step comes between: the disconnect handler redraws the social area itself.
  EXPECT_TRUE(window->connectButton->IsVisible());
  EXPECT_FALSE(window->inviteButton->IsVisible());
}

TEST_F(OptionsWindowTest, TheFurtherButtonsOpenTheirWindows) {
  // The options page does not register these windows, so the test has to do it before it presses
  // their buttons.
  AchievementWindow::RegisterWindow();
  PagedInfoWindow::RegisterWindow();
  OptionsWindow* window = OpenWindow<OptionsWindow>();
  ASSERT_NE(window, nullptr);
  window->windowAButton->Raise(UiEventKind::Click);
  window->windowBButton->Raise(UiEventKind::Click);
  ASSERT_NE(WindowManager::Instance().Get<AchievementWindow>(), nullptr);
  EXPECT_TRUE(WindowManager::Instance().Get<AchievementWindow>()->IsOpen());
  ASSERT_NE(WindowManager::Instance().Get<PagedInfoWindow>(), nullptr);
  EXPECT_TRUE(WindowManager::Instance().Get<PagedInfoWindow>()->IsOpen());
  // The help row's support button: the links and the inquiry.
  LinkConsentWindow::RegisterWindow();
  window->supportButton->Raise(UiEventKind::Click);
  ASSERT_NE(WindowManager::Instance().Get<LinkConsentWindow>(), nullptr);
  EXPECT_TRUE(WindowManager::Instance().Get<LinkConsentWindow>()->IsOpen());
  // The contact button: the notice with the build's contact text.
  TextEditWindow::RegisterWindow();
  // Raised directly, as with the other buttons here. Whether a touch reaches each button is
  // checked by the test of the button centres.
  window->contactButton->Raise(UiEventKind::Click);
  ASSERT_NE(WindowManager::Instance().Get<TextEditWindow>(), nullptr);
  EXPECT_TRUE(WindowManager::Instance().Get<TextEditWindow>()->IsOpen());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The account button waits for the web session and an account free to link
// (link status 0); its touch opens the account form.
using OptionsAccountTest = OptionsWindowTest;

// Runs the page through four account states. Only a web session token together with link status 0
// enables the button; each of the other three cases breaks one of those conditions.
TEST_F(OptionsAccountTest, TheAccountButtonWaitsForTheSessionAndAnAccountFreeToLink) {
  // The account's texts over the options' own, its form and the web service.
  ASSERT_NO_FATAL_FAILURE(WriteTexts({{OptionsWindow::kAccountLinkText, "Link"},
                                      {OptionsWindow::kAccountReadyText, "Ready"},
                                      {OptionsWindow::kAccountWaitText, "Wait"}}));
  AccountFormWindow::RegisterWindow();
  // The page reaches the service through AccountWebService::Instance(), so a component has to
  // exist before the loop sets its token.
  engine::GameObject::Create("web")->AddComponent<AccountWebService>();
  const struct {
    const char* name;
    bool token;
    const char* platformUser;
    const char* boundUser;
    bool enabled;
  } cases[] = {{"a session and an account free to link (status 0)", true, "p1", "", true},
               {"no web session", false, "p1", "", false},
               {"bound to another user (status 2)", true, "p1", "u9", false},
               {"no platform user (status 1)", true, AccountSession::kPlaceholder, "", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AccountSession& session = AccountSession::Instance();
    session.SetPlatformUserId(c.platformUser);
    session.SetBoundUserId(c.boundUser);
    // Set explicitly in every round, because the service lives on through the loop and would
    // otherwise keep the token of the round before.
    AccountWebService::Instance()->SetServiceToken(c.token ? "session" : "");
    OptionsWindow* window = OpenWindow<OptionsWindow>();
    ASSERT_NE(window, nullptr);
    // Opening the page does not touch the account button. Its state comes from Update, so one
    // frame must pass before the checks.
    Step();
    EXPECT_EQ(window->accountButton->IsEnabled(), c.enabled);
    EXPECT_EQ(window->accountStatusLabel->GetText(), c.enabled ? "Ready" : "Wait");
    if (c.enabled) {
      // The new service has no linked identity, so the caption offers to link instead of saying
      // that it is done.
      EXPECT_EQ(window->accountButton->GetText(), "Link");
      EXPECT_EQ(PressedAtCentreOf(*window->accountButton), window->accountButton.Get());
      window->accountButton->Raise(UiEventKind::Click);
      auto* form = WindowManager::Instance().Get<AccountFormWindow>();
      ASSERT_NE(form, nullptr);
      EXPECT_TRUE(form->IsOpen());
      // The form was opened over the options page, so it is closed before the next case opens that
      // page again.
      form->Close();
    }
    window->Close();
    Step();
  }
}

}  // namespace
}  // namespace game
