// The clan window's founding and settings form through its buttons: the
// emblem picker, the page entries and their requirement limits, founding
// with its name checks, and renaming the own clan.

#include "game/screens/clan/ClanWindowFixture_test.h"

#include <algorithm>

#include "game/ui/kit/OverlappingControls_test.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/TouchKeyboardService.h"

namespace game {
namespace {

using namespace game::testing;

// These numbers pick a request out of the traffic: Sent counts the requests with that number,
// Params returns what one carried, and ScriptReply sets the answer it will get.
constexpr int32_t kFoundCommand = 220001;
constexpr int32_t kRenameCommand = 410021;

// A touch on a toggle, as the kit's root delivers it.
void TapToggle(Toggle2D* toggle) {
  ASSERT_NE(toggle, nullptr);
  toggle->OnTouchBegan(0.0f, 0.0f);
  toggle->OnTouchEnded(0.0f, 0.0f);
}

// The class hands itself to ClanWindowPart as the template argument, and the friend line lets that
// base reach the protected members here.
class ClanFormTest : public BuildingWindowsTest, protected ClanWindowPart<ClanFormTest> {
  friend class ClanWindowPart<ClanFormTest>;

 protected:
  using ClanWindowPart::OpenThroughBar, ClanWindowPart::Settle, ClanWindowPart::Box;
  void SetUp() override { SetUpClanWindow(); }
  void TearDown() override { TearDownClanWindow(); }
  // Reaches the create page by the landing page's button, as a player would, and not by SetPage.
  // The result is null both when the window did not open and when the tap led to another page, so
  // callers assert on it before going on.
  ClanWindow* OpenOnCreatePage() {
    ClanWindow* w = OpenThroughBar();
    if (w == nullptr) return nullptr;
    Settle();
    Tap(w->landingButton.Get());
    return w->GetPage() == ClanWindow::kCreatePage ? w : nullptr;
  }
  std::string BoxText() {
    MessageBoxPopup* box = Box();
    return box != nullptr ? box->message().value_or("") : std::string();
  }
};

// No other control of the create page lies over a stepper: a finger on one
// reaches it, not the description field or a join toggle beside it.
TEST_F(ClanFormTest, NoOtherControlOfTheCreatePageCoversAStepper) {
  ClanWindow* w = OpenOnCreatePage();
  ASSERT_NE(w, nullptr);
  // An inactive stepper ends the test at once, while an overlap is only recorded with ADD_FAILURE,
  // so one run names every control that lies over any of the four steppers.
  for (const engine::Ref<Button2D>& stepper : w->stepperButtons) {
    ASSERT_TRUE(stepper && stepper->gameObject()->activeInHierarchy());
    for (const std::string& other : testing::ControlsOverlapping(*stepper, *w->transform())) {
      ADD_FAILURE() << stepper->gameObject()->name() << " lies under " << other;
    }
  }
}

TEST_F(ClanFormTest, ThePickerOffersFortyEmblemsAndKeepsTheChoiceAcrossVisits) {
  ClanWindow* w = OpenOnCreatePage();
  ASSERT_NE(w, nullptr);
  Tap(w->emblemButton.Get());
  ASSERT_TRUE(Visible(w->emblemPickerPanel));
  EXPECT_FALSE(Visible(w->emblemGroup));
  EXPECT_EQ(w->emblemPicker->GetItemCount(), ClanWindow::kEmblemCount);
  EXPECT_EQ(w->emblemPicker->GetSelectedIndex(), 0) << "the current emblem, and the picker stays open";
  EXPECT_TRUE(Visible(w->emblemPickerPanel));
  // List positions count from 0 and emblems from 1, so position 6 stores emblem 7. A choice made
  // here closes the picker, while the preselected position 0 above left it open.
  w->emblemPicker->SelectItem(6);
  EXPECT_EQ(w->emblemDraft, 7);
  EXPECT_FALSE(Visible(w->emblemPickerPanel));

  // A second visit resets the join settings, not the emblem.
  TapToggle(w->requestJoinToggle.Get());
  // The steppers are ordered level up, level down, score up, score down. Raising level and score
  // here, after changing the join mode, moves all three drafts off their defaults; otherwise the
  // checks after the second visit would pass without any reset.
  Tap(w->stepperButtons[0].Get());
  Tap(w->stepperButtons[2].Get());
  w->SetPage(ClanWindow::kLandingPage);
  Tap(w->landingButton.Get());
  EXPECT_EQ(w->emblemDraft, 7);
  EXPECT_EQ(w->joinModeDraft, ClanJoinMode::Open);
  EXPECT_TRUE(w->openJoinToggle->IsOn());
  EXPECT_FALSE(w->requestJoinToggle->IsOn());
  EXPECT_EQ(w->minLevelDraft, 1);
  EXPECT_EQ(w->minScoreDraft, 0);
  EXPECT_FALSE(Enabled(w->stepperButtons[1])) << "level 1 cannot go down";
  EXPECT_FALSE(Enabled(w->stepperButtons[3])) << "score 0 cannot go down";
  Tap(w->emblemButton.Get());
  EXPECT_EQ(w->emblemPicker->GetSelectedIndex(), 6);
}

TEST_F(ClanFormTest, TheSettingsPageGreysAStepperOnlyAtItsLimit) {
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  Settle();
  ClanModel& clan = ClanModel::Instance();
  // Each row gives the clan's stored settings and then which steppers must be usable. In the
  // first, level 1 can only rise and score 10000 can only fall; the second has the opposite ends,
  // level 150 and score 0.
  const struct {
    ClanJoinMode mode;
    int32_t level, score;
    bool levelUp, levelDown, scoreUp, scoreDown;
    bool firstToggle;
  } cases[] = {
      {ClanJoinMode::Open, 1, 10000, true, false, false, true, true},
      {ClanJoinMode::OnRequest, 150, 0, false, true, true, false, false},
      {ClanJoinMode{7}, 151, 10001, true, true, true, true, false},  // outside the limits: both usable
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    clan.ownClan.SetJoinSettings(c.mode, c.level, c.score);
    // The detour over the landing page makes each case a new entry into the edit page, which has
    // to take up the settings just written to the model.
    w->SetPage(ClanWindow::kLandingPage);
    w->SetPage(ClanWindow::kEditPage);
    EXPECT_EQ(Enabled(w->stepperButtons[0]), c.levelUp);
    EXPECT_EQ(Enabled(w->stepperButtons[1]), c.levelDown);
    EXPECT_EQ(Enabled(w->stepperButtons[2]), c.scoreUp);
    EXPECT_EQ(Enabled(w->stepperButtons[3]), c.scoreDown);
    EXPECT_EQ(w->openJoinToggle->IsOn(), c.firstToggle);
    // Exactly one toggle is lit in each case. The mode value 7 matches neither toggle by name and
    // is expected to light the request toggle, as every mode other than Open does in this table.
    EXPECT_EQ(w->requestJoinToggle->IsOn(), !c.firstToggle);
    EXPECT_FALSE(Visible(w->nameField)) << "the name cannot change here";
    EXPECT_TRUE(Visible(w->clanNameLabel));
  }
  // 149 up to 150 stays there, the button greyed and no longer repeating.
  clan.ownClan.SetJoinSettings(ClanJoinMode::Open, 149, 0);
  w->SetPage(ClanWindow::kLandingPage);
  w->SetPage(ClanWindow::kEditPage);
  // Set by hand to stand for a button that is being held down. The step that reaches 150 has to
  // clear it again.
  w->stepperRepeat[0] = true;
  Tap(w->stepperButtons[0].Get());
  EXPECT_EQ(w->minLevelDraft, 150);
  EXPECT_EQ(TextOf(w->minLevelLabel), "150");
  EXPECT_FALSE(Enabled(w->stepperButtons[0]));
  EXPECT_FALSE(w->stepperRepeat[0]);
  Tap(w->stepperButtons[0].Get());
  EXPECT_EQ(w->minLevelDraft, 150);
}

TEST_F(ClanFormTest, FoundingChecksTheNameThenMakesThePlayerTheLeader) {
  ClanWindow* w = OpenOnCreatePage();
  ASSERT_NE(w, nullptr);
  // A blank name and a bare "[clan]" get the same notice. "seventeen chars!!" has 17 characters,
  // and "a [clan]seventeen chars" still has 17 once the tag is taken out, so both get the notice
  // for length.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"   ", "t4361"}, {"seventeen chars!!", "t4362"}, {"[clan]", "t4361"}, {"a [clan]seventeen chars", "t4362"}};
  for (const auto& [typed, text] : refused) {
    SCOPED_TRACE(typed);
    w->nameField->SetText(typed);
    Tap(w->submitButton.Get());
    EXPECT_EQ(TakeNotice(), text);
  }
  // Settling first gives a request that slipped through time to be counted, so the zero below
  // means that none of the four names was sent.
  Settle();
  EXPECT_EQ(Sent(kFoundCommand), 0u);

  w->nameField->SetText("  Wolves ");
  w->descriptionField->SetText(" we hunt ");
  // One step lifts the required level from 1 to 2, the value expected in the model after founding.
  Tap(w->stepperButtons[0].Get());
  Tap(w->submitButton.Get());
  Settle();
  ASSERT_EQ(Sent(kFoundCommand), 1u);
  const std::string params = Params(kFoundCommand);
  // The quotes are part of the search text, so a name sent with its surrounding spaces would not
  // match.
  EXPECT_NE(params.find("\"Wolves\""), std::string::npos) << params;
  EXPECT_NE(params.find("\" we hunt \""), std::string::npos) << "the description goes as typed";
  ClanModel& clan = ClanModel::Instance();
  // Nothing in this test writes the membership, id, page or rank by hand; these checks read what
  // stands once the founding request has settled.
  EXPECT_TRUE(clan.IsInClan());
  EXPECT_EQ(clan.GetClanId(), 77);
  EXPECT_EQ(w->GetPage(), ClanWindow::kClanPage);
  EXPECT_EQ(clan.ownMember.rank, ClanWindow::kLeaderRank);
  EXPECT_EQ(clan.ownClan.requiredLevel, 2);
  EXPECT_EQ(w->memberList->GetItemCount(), 1);
}

TEST_F(ClanFormTest, RenamingRefusesTheSameNameAndConfirmsANewOneOnce) {
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  Settle();
  ClanModel& clan = ClanModel::Instance();
  // The membership is written straight into the model, without founding a clan first. The name
  // matters too: the refusal of an unchanged name compares against it.
  clan.SetClanId(7);
  clan.inClan = true;
  clan.ownClan.name = "Wolves";
  w->SetPage(ClanWindow::kEditPage);
  w->BeginRenameInput();
  ASSERT_TRUE(Visible(w->renamePanel));
  // " Wolves " counts as unchanged because the comparison ignores the spaces around it. The empty
  // and the overlong name get the same notices as in founding.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {" Wolves ", "t2328"}, {"", "t4361"}, {"seventeen chars!!", "t4362"}};
  for (const auto& [typed, text] : refused) {
    SCOPED_TRACE(typed);
    w->renameField->SetText(typed);
    w->OnRenameSubmitted();
    EXPECT_EQ(TakeNotice(), text);
  }
  w->renameField->SetText("Hawks");
  w->OnRenameSubmitted();
  MessageBoxPopup* confirm = Box();
  ASSERT_NE(confirm, nullptr);
  w->OnRenameSubmitted();
  EXPECT_EQ(Box(), confirm) << "one confirmation while it is open";
  // A name the server finds taken: the keyboard opens again for another.
  ScriptReply(kRenameCommand, JsonCodec::Deserialize(R"({"status":"-3"})"));
  // This tap sends the request, so the reply had to be scripted before it.
  Tap(confirm->firstButton.Get());
  Settle();
  // Five submissions came before this, three refused and two with a valid name, yet only the
  // confirmed one may reach the server.
  EXPECT_EQ(Sent(kRenameCommand), 1u);
  EXPECT_NE(Params(kRenameCommand).find("Hawks"), std::string::npos);
  EXPECT_EQ(TakeNotice(), "t4351");
  // After the refusal the pending name is dropped and the model keeps the old one.
  EXPECT_TRUE(w->pendingClanName.empty());
  EXPECT_EQ(clan.ownClan.name, "Wolves");
  EXPECT_TRUE(TouchKeyboardService::Instance().IsOpen());
}

// A rename costs the constants' price: the window shows it, a wallet short
// of it opens no rename, and the server's yes takes it from the wallet.
TEST_F(ClanFormTest, ARenameCostsTheConstantsPriceWhichTheServersYesTakes) {
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  Settle();
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  ASSERT_NE(constants, nullptr);
  const int32_t price = constants->ClanRenamePrice;
  // A price of at least 1 keeps the wallet of price - 1 below from going negative.
  ASSERT_GT(price, 0);
  EXPECT_EQ(w->renamePriceLabel->GetText(), std::to_string(price));
  ClanModel& clan = ClanModel::Instance();
  clan.SetClanId(7);
  clan.inClan = true;
  clan.ownClan.name = "Wolves";
  w->SetPage(ClanWindow::kEditPage);
  // The fourth amount is the premium currency, the same one the wallet listener reads as
  // amounts[3].
  SetWallet(0, 0, 0, price - 1);
  Tap(w->renameButton.Get());
  EXPECT_FALSE(Visible(w->renamePanel)) << "one short of the price";
  // A box left open by the refused tap would later be taken for the rename confirmation, as Box()
  // is asked again below.
  if (MessageBoxPopup* box = Box()) box->Close();
  // The surplus of 7 marks the result: with a price of 500 the wallet holds 507, and taking the
  // price leaves 7, the value looked for at the end.
  SetWallet(0, 0, 0, price + 7);
  Tap(w->renameButton.Get());
  ASSERT_TRUE(Visible(w->renamePanel));
  w->renameField->SetText("Hawks");
  w->OnRenameSubmitted();
  MessageBoxPopup* confirm = Box();
  ASSERT_NE(confirm, nullptr);
  ScriptReply(kRenameCommand, JsonCodec::Deserialize(R"({"status":"1"})"));
  // The player data asked again afterwards answers with the fake server's
  // own wallet: what the rename's reply took shows in the wallet's changes.
  std::vector<int32_t> premiums;
  // The listener writes into a local vector by reference, so it has to be removed before the test
  // returns. No ASSERT stands between adding and removing it, since that could leave early.
  const int64_t listener = MainSceneController::AddWalletListener(
      [&premiums](const WalletAmounts& amounts) { premiums.push_back(amounts[3]); });
  Tap(confirm->firstButton.Get());
  Settle();
  MainSceneController::RemoveWalletListener(listener);
  EXPECT_EQ(clan.ownClan.name, "Hawks");
  EXPECT_NE(std::find(premiums.begin(), premiums.end(), 7), premiums.end()) << "the price taken";
}

}  // namespace
}  // namespace game
