// The purchases step (MainJob::PlayPurchases, with --tour): the
// options page's social Connect and Disconnect, the account window's
// transfer code asked for and a foreign one refused, a
// gift code typed into its popup, first one the server does not know, then
// the demo's, and a premium pack bought from the HUD's store bonus panel
// through the device's store, whose receipt the server verifies. The
// headless device store (engine::Purchasing) sells the package table's
// two premium packs from the start (SetUpDeviceStore).
// What the server paid is taken back after.

#include <array>
#include <string>

#include "app/ElementShown.h"
#include "app/JobSummary.h"
#include "app/JobWindows.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Purchasing.h"
#include "engine/platform/SocialSdk.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/PlayerWallet.h"
#include "game/net/messages/rewards/CodeRedeemRequest.h"
#include "game/net/messages/store/PurchaseReportRequest.h"
#include "game/platform/AccountSession.h"
#include "game/platform/AchievementService.h"
#include "game/platform/PurchaseListener.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/profile/AchievementWindow.h"
#include "game/screens/rewards/GiftCodePopup.h"
#include "game/screens/settings/AccountLinkWindow.h"
#include "game/screens/settings/OptionsWindow.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/screens/store/UnlinkedPurchasePopup.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/TouchKeyboardService.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

// The step names head the lines that summary_ records through Ok and Fail. kPurchaseStep also goes
// to GoHome, so a failed way home counts against the purchase.
constexpr const char* kSocialStep = "social connect";
constexpr const char* kTransferStep = "transfer code";
constexpr const char* kCodeStep = "gift code";
// A transfer code no account gave out.
constexpr const char* kForeignTransferCode = "C999999";
constexpr const char* kPurchaseStep = "purchase";
// The longest wait for an answer that has to come from the server. kSettleSeconds is the unit for
// waits on the screen, scaled where used: half of it after typing, three times for a window or
// keyboard to change.
constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;
// The demo's gift code (content/localserver/features_f.json) and one no
// server knows.
constexpr const char* kDemoCode = "WELCOME2027";
constexpr const char* kUnknownCode = "NOSUCHCODE";
// The package the store bonus runs on: the starter pack, a store product.
constexpr int32_t kStarterPack = 1;
// One day in the bonus's seconds, so that it cannot run out while the step plays.
// BuyFromStoreBonus stages it again with 0 when it is done.
constexpr int32_t kBonusSeconds = 86400;

// The keyboard while it is up on `field`.
engine::TouchScreenKeyboard* FieldKeyboard(const game::TextField2D* field) {
  // Null stands for several cases at once: no field, a keyboard serving another field, no
  // keyboard, or one that is no longer active. That lets the callers wait on this one result both
  // for the keyboard to come up and for it to go down.
  game::TouchKeyboardService& keyboard = game::TouchKeyboardService::Instance();
  if (field == nullptr || keyboard.GetCurrentField() != field) return nullptr;
  engine::TouchScreenKeyboard* up = keyboard.keyboard();
  return up != nullptr && up->active() ? up : nullptr;
}

engine::TouchScreenKeyboard* CodeKeyboard(const game::GiftCodePopup& popup) {
  return FieldKeyboard(popup.codeField.Get());
}

}  // namespace

void MainJob::SetUpDeviceStore() {
  // The device's store sells what the package table lists for sale, at
  // the table's prices.
  engine::Purchasing::ScriptStoreProduct("premium.pack1", {"$0.99", "0.99", "USD", "Starter pack", "100 gems"});
  // Each price is given twice, as the text to show and as a plain number with its currency, so a
  // change has to touch both: "$4.99" goes with "4.99" and "USD".
  engine::Purchasing::ScriptStoreProduct("premium.pack2", {"$4.99", "4.99", "USD", "Small pack", "550 gems"});
  game::PurchaseListener::Create();
}

// Does nothing and counts as passed without the tour option or without a server setup. Otherwise
// it gives the result of the four parts run in order, after returning to the home screen.
bool MainJob::PlayPurchases() {
  FlowStep("the purchases");
  if (!options_.tour || serverSetup() == nullptr) return true;
  if (!GoHome(kPurchaseStep)) return false;
  DismissStandingBox();
  // Taken before any part runs, because the achievement, the gift code and the purchase can each
  // change the wallet. The returns above come before the snapshot, so they have nothing to
  // restore.
  const std::array<int64_t, 4> walletBefore = serverSetup()->Wallet();
  // The chain stops at the first part that fails, and the later parts are then not played. The
  // result is kept in a variable so that the wallet is put back after a failure too.
  const bool ok = PressSocialConnect() && PressTransferCodes() && RedeemGiftCodes() && BuyFromStoreBonus();
  PutWalletBack(walletBefore);
  return ok;
}

// Replaces a field's text the way a player would: tap, type, submit. It succeeds only when the
// keyboard has gone down and the field holds exactly `text`, so a field that trims or reshapes
// what is typed makes it return false.
bool MainJob::TypeIntoField(game::TextField2D* field, const std::string& text) {
  if (field == nullptr) return false;
  // The waits below let the game run on, and the field may be gone when they return. This is why
  // `held` is tested again after them.
  const engine::Ref<game::TextField2D> held(field);
  // A field left switched on by its last entry takes a tap as its end.
  for (int tap = 0; tap < 2 && held && FieldKeyboard(held.Get()) == nullptr; ++tap) {
    if (!TouchElement(held->gameObject())) return false;
    // The result is not needed, as the loop's own condition looks for the keyboard again. If the
    // first tap brings none within a second, the second tap follows; after that the test below
    // gives up.
    WaitFor([&] { return held && FieldKeyboard(held.Get()) != nullptr; }, kSettleSeconds);
  }
  if (!held || FieldKeyboard(held.Get()) == nullptr) return false;
  // What the field held is erased first.
  FieldKeyboard(held.Get())->SetText({});
  FieldKeyboard(held.Get())->TypeForTesting(text);
  // A condition that cannot come true makes WaitFor run its full time, so this is a plain pause,
  // here half a second. The same form serves as a pause in the rest of the step.
  WaitFor([] { return false; }, kSettleSeconds / 2);
  // The keyboard is looked up again after the pause, since it may have gone down in the meantime.
  // The wait below judges the outcome either way.
  if (engine::TouchScreenKeyboard* keyboard = FieldKeyboard(held.Get())) keyboard->SubmitForTesting();
  return WaitFor([&] { return held && FieldKeyboard(held.Get()) == nullptr && held->GetText() == text; },
                 kSettleSeconds * 3);
}

// Goes from the HUD's menu to the settings tab, logs in and out there, has ClaimAchievement play
// the achievements window from the same page, and closes the menu. Failures before the menu is up
// go straight to summary_; later ones go through `fail`, which also closes the menu.
bool MainJob::PressSocialConnect() {
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr || !hud->menuButton) return summary_.Fail(kSocialStep, "the HUD shows no menu button");
  // A timeout here is no failure in itself. The wait only spares the first press from landing
  // before the HUD takes input, and the press below decides.
  WaitFor([] { return game::MainHudWindow::hudInputReady; }, kSettleSeconds * 3);
  if (!PressAgainUnanswered(hud->menuButton->gameObject(), "the HUD's menu button",
                            [] { return OpenWindow<game::ModeFrameWindow>() != nullptr; })) {
    return summary_.Fail(kSocialStep, "the HUD's menu button opened no menu");
  }
  AwaitReplies();
  game::ModeFrameWindow* menu = OpenWindow<game::ModeFrameWindow>();
  const engine::Ref<game::ModeFrameWindow> held(menu);
  // Closes the menu before recording the reason, so that a failed part does not leave its window
  // standing over the HUD.
  const auto fail = [&](const std::string& why) {
    if (held && held->IsOpen()) held->Close();
    return summary_.Fail(kSocialStep, why);
  };
  // Looks the page up anew on each call and gives null unless it is an options page that is open.
  // That makes it both the way to reach the buttons and the test that the settings tab has been
  // shown.
  const auto options = [&]() -> game::OptionsWindow* {
    auto* page = held ? dynamic_cast<game::OptionsWindow*>(held->optionsPageWindow.Get()) : nullptr;
    return page != nullptr && page->IsOpen() ? page : nullptr;
  };
  const int32_t settingsTab = static_cast<int32_t>(game::ModeFrameWindow::Mode::Settings);
  // The strip's tab index is the mode's number.
  game::InteractiveElement2D* tab = nullptr;
  // With a strip too short for the mode's number, `tab` stays null. That fails below, unless the
  // options page is already open and no tab has to be pressed.
  if (menu != nullptr && menu->tabView && static_cast<size_t>(settingsTab) < menu->tabView->tabs.size()) {
    tab = menu->tabView->tabs[static_cast<size_t>(settingsTab)].Get();
  }
  if (options() == nullptr &&
      (tab == nullptr || !PressAgainUnanswered(tab->gameObject(), "the menu's settings tab", [&] { return options() != nullptr; }))) {
    return fail("the menu's settings tab showed no options page");
  }
  WaitFor([] { return false; }, kSettleSeconds);
  // The social service's dialog accepted, as only a scripted answer does
  // headless.
  engine::AccessToken user;
  // The answer has to be scripted before Connect is pressed, since that press is what starts the
  // login. Success is then read from the page itself, where the Disconnect button must appear.
  user.tokenString = "demo-social-session";
  user.userId = "demo-social-player";
  engine::SocialSdk::ScriptNextLoginSuccess(user);
  if (!ElementShown(options()->connectButton) ||
      !PressAgainUnanswered(options()->connectButton->gameObject(), "the options page's Connect",
                            [&] { return options() && ElementShown(options()->disconnectButton); })) {
    return fail("the options page's Connect logged nothing in");
  }
  // Read while still logged in, before Disconnect changes the page. It only words the summary: a
  // page without Invite does not fail the step.
  const bool invite = ElementShown(options()->inviteButton);
  if (!PressAgainUnanswered(options()->disconnectButton->gameObject(), "the options page's Disconnect",
                            [&] { return options() && ElementShown(options()->connectButton); })) {
    return fail("the options page's Disconnect logged nothing out");
  }
  // Carries text both ways: the reason when ClaimAchievement returns false, and the part of the
  // summary that tells of the claim when it returns true.
  std::string claimed;
  if (!ClaimAchievement(options()->windowAButton.Get(), claimed)) return fail(claimed);
  if (held && held->IsOpen() &&
      !PressAgainUnanswered(held->closeButton->gameObject(), "the menu's close", [&] { return !held || !held->IsOpen(); })) {
    return fail("the menu's close left it open");
  }
  summary_.Ok(kSocialStep, std::string("the menu's settings tab showed the options page, whose Connect logged in to "
                                       "the social service (the Disconnect and ") +
                               (invite ? "Invite" : "no Invite") +
                               " shown) and whose Disconnect logged out (Connect shown again); " + claimed +
                               "; the menu's close took it down");
  return true;
}

// Claims the first achievement on offer, checks the payment at the server, then presses a claimed
// row's mark and reads the notice it brings. Every return sets `said`, to the reason for a failure
// or to the account of what happened, and the caller records it.
bool MainJob::ClaimAchievement(game::Button2D* opener, std::string& said) {
  if (opener == nullptr ||
      !PressAgainUnanswered(opener->gameObject(), "the options page's Achievements",
                            [] { return OpenWindow<game::AchievementWindow>() != nullptr; })) {
    said = "the options page's Achievements opened no achievements window";
    return false;
  }
  AwaitReplies();
  const engine::Ref<game::AchievementWindow> held(OpenWindow<game::AchievementWindow>());
  // A row's part, shown.
  const auto part = [&](int32_t row, size_t index) -> game::Button2D* {
    // Gives null when the window or list is gone, the row has no list item, the index lies beyond
    // its parts, or the part holds no button that is shown. A hidden button counts as absent,
    // which is how rowWith tells a row that can be claimed from one already claimed.
    auto* cell = held && held->achievementList ? dynamic_cast<game::ListItem2D*>(held->achievementList->GetItem(row)) : nullptr;
    if (cell == nullptr || index >= cell->parts.size() || !cell->parts[index]) return nullptr;
    auto* button = cell->parts[index]->GetComponent<game::Button2D>();
    return ElementShown(button) ? button : nullptr;
  };
  const auto rowWith = [&](size_t index) {
    // The first row from the top whose part is shown, or -1 when there is none. Callers must test
    // for a negative row before they pass it to `part` and use the button.
    for (int32_t row = 0; held && held->achievementList && row < held->achievementList->GetItemCount(); ++row) {
      if (part(row, index) != nullptr) return row;
    }
    return -1;
  };
  // Returns false each time, so a failing path can close the window, set the reason and leave in a
  // single return.
  const auto close = [&](std::string why) {
    if (held && held->IsOpen()) held->Close();
    said = std::move(why);
    return false;
  };
  // The reached achievement's claim, paid by the server.
  const int32_t claimable = rowWith(game::AchievementWindow::kClaimButton);
  if (claimable < 0) return close("the achievements window listed nothing to claim");
  // The button's index serves as the achievement's id, the key for its record below. It is read
  // before the press because the Claim button may no longer be shown once the claim is through.
  const int32_t id = part(claimable, game::AchievementWindow::kClaimButton)->index;
  // Slot 3 of the server's wallet is the premium balance. The claim has to show in two places: the
  // client's record turns to Claimed, and then, with the replies in, this balance has risen. With
  // 500 before and 520 after, `paid` is 20; an unchanged balance fails the claim.
  const int64_t premiumBefore = serverSetup()->Wallet()[3];
  const auto claimedNow = [&] {
    const game::AchievementProgress* record = game::AchievementService::Instance().GetRecords().find(id);
    return record != nullptr && record->state == game::AchievementState::Claimed;
  };
  if (!PressAgainUnanswered(part(claimable, game::AchievementWindow::kClaimButton)->gameObject(),
                            "the achievement's Claim", claimedNow) ||
      !WaitFor([&] { return RepliesIn() && serverSetup()->Wallet()[3] > premiumBefore; }, kReplySeconds)) {
    return close("achievement " + std::to_string(id) + "'s Claim was paid nothing");
  }
  const int64_t paid = serverSetup()->Wallet()[3] - premiumBefore;
  // Its row now says it was claimed, in a notice.
  WaitFor([] { return false; }, kSettleSeconds);
  // The list is scanned afresh for a row showing the claimed mark, as the earlier row number was
  // found by the Claim button. A result of -1 fails in the test below before any part is used.
  const int32_t done = rowWith(game::AchievementWindow::kClaimedButton);
  // The info popup is a notice that goes by itself.
  const auto shownNotice = []() -> game::NoticePopup* {
    for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
      if (auto* shown = dynamic_cast<game::NoticePopup*>(open); shown != nullptr && shown->IsOpen()) return shown;
    }
    return nullptr;
  };
  std::string told;
  const auto notice = [&] {
    // The text is copied while the notice is up, because the notice goes by itself and the summary
    // needs its words later. A notice without text leaves `told` empty and so does not count as an
    // answer.
    if (const game::NoticePopup* shown = shownNotice()) told = shown->text().value_or(std::string());
    return !told.empty();
  };
  if (done < 0 || !PressAgainUnanswered(part(done, game::AchievementWindow::kClaimedButton)->gameObject(),
                                        "the claimed achievement's mark", notice)) {
    return close("the claimed achievement's mark told nothing");
  }
  // Gives the notice its whole life and one second more to go, so that it is off the screen before
  // the window's close is pressed.
  WaitFor([&] { return shownNotice() == nullptr; }, game::NoticePopup::kLifeSeconds + 1.0);
  if (held && held->closeButton &&
      !PressAgainUnanswered(held->closeButton->gameObject(), "the achievements window's close",
                            [&] { return !held || !held->IsOpen(); })) {
    return close("the achievements window's close left it open");
  }
  said = "its Achievements listed achievement " + std::to_string(id) + ", whose Claim the server paid " +
         std::to_string(paid) + " premium, and the claimed row's mark told \"" + told + "\"";
  return true;
}

// Walks the account window from the linked account's page to the code page, back, on to the code
// entry, to its refusal and out. It needs an account that is already linked: without that page the
// first wait fails and names the page shown instead.
bool MainJob::PressTransferCodes() {
  game::AccountLinkWindow* window = OpenAccountWindow();
  if (window == nullptr) return summary_.Fail(kTransferStep, "the player card's account button opened no account window");
  const engine::Ref<game::AccountLinkWindow> held(window);
  const auto fail = [&](const std::string& why) {
    if (held && held->IsOpen()) held->Close();
    return summary_.Fail(kTransferStep, why);
  };
  // Used as a pause until the account session has finished its current work, once before the code
  // is submitted and once before the window is closed. A timeout is not a failure; the press that
  // follows decides.
  const auto idle = [] {
    return game::AccountSession::Instance().GetCurrentState() == game::AccountSession::kIdle;
  };
  const auto shows = [&](const engine::Ref<game::Element2D>& page) { return held && ElementShown(page); };
  if (!WaitFor([&] { return shows(held->page3Panel); }, kSettleSeconds * 3)) {
    return fail("the account window showed no linked account's page (page " + std::to_string(held->CurrentPage()) + ")");
  }
  // A code to take the account to another device, shown with its countdown.
  std::string code;
  // The panel alone is not enough, since its label may still be empty when it appears. The
  // condition therefore reads the label into `code` on each try, and the text of the successful
  // try is what remains for the summary.
  if (!PressAgainUnanswered(held->requestCodeButton->gameObject(), "the account window's Request code", [&] {
        return shows(held->codePanel) && !(code = TextOf(held->codeLabel)).empty();
      })) {
    return fail("the account window's Request code showed no code");
  }
  // The countdown is read a second and a half after the code appeared, and before Back leaves the
  // page that shows it.
  WaitFor([] { return false; }, kSettleSeconds * 1.5);
  const std::string countdown = TextOf(held->countdownLabel);
  if (!PressAgainUnanswered(held->backButton->gameObject(), "the code page's Back",
                            [&] { return shows(held->page3Panel); })) {
    return fail("the code page's Back led nowhere");
  }
  // A code no account gave, typed and submitted: refused, the account kept.
  if (!PressAgainUnanswered(held->enterCodeButton->gameObject(), "the account window's Enter code",
                            [&] { return shows(held->codeEntryPanel); })) {
    return fail("the account window's Enter code showed no code entry");
  }
  if (!TypeIntoField(held->codeField.Get(), kForeignTransferCode)) return fail("the code entry's field took no code");
  WaitFor(idle, kReplySeconds);
  if (!PressAgainUnanswered(held->submitCodeButton->gameObject(), "the code entry's Submit",
                            [&] { return shows(held->errorPanel); })) {
    return fail("the code entry's Submit of an unknown code showed no refusal");
  }
  // Copied now because the window is closed before the summary is written.
  const std::string refusal = TextOf(held->errorLabel);
  WaitFor(idle, kReplySeconds);
  if (!PressAgainUnanswered(held->closeButton->gameObject(), "the account window's close",
                            [&] { return !held || !held->IsOpen(); })) {
    return fail("the account window's close left it open");
  }
  // The code is the account's secret: the line gives its length.
  summary_.Ok(kTransferStep, "the account window's Request code showed a code of " + std::to_string(code.size()) +
                                 " signs counting down from " + countdown + " s, its Back led to the linked page, Enter code's "
                                 "entry took \"" + kForeignTransferCode + "\", whose Submit was refused (\"" + refusal +
                                 "\"), and the close took the window down");
  return true;
}

// Tries a blank field, an unknown code and the demo's code in that order on one popup. `type`
// fills the field and leaves the keyboard down; `submit` follows it and needs the Submit button to
// be enabled.
bool MainJob::RedeemGiftCodes() {
  // No control of the game opens the popup: it is opened as the tour does.
  game::GiftCodePopup* popup = game::WindowManager::Instance().GetOrCreate<game::GiftCodePopup>();
  if (popup == nullptr) return summary_.Fail(kCodeStep, "the gift code popup did not build");
  popup->Open();
  const engine::Ref<game::GiftCodePopup> held(popup);
  const auto fail = [&](const std::string& why) {
    if (held && held->IsOpen()) held->Close();
    return summary_.Fail(kCodeStep, why);
  };
  // The field tapped, the code typed on its keyboard and its Done pressed;
  // the field tapped again (which makes Submit available for what it holds)
  // and its keyboard put away at once.
  const auto type = [&](const std::string& code) {
    if (!held || !TypeIntoField(held->codeField.Get(), code) || !TouchElement(held->codeField->gameObject())) {
      return false;
    }
    // If the extra tap brings up no keyboard within a second, there is nothing to put away and the
    // wait below is met at once.
    if (WaitFor([&] { return CodeKeyboard(*held) != nullptr; }, kSettleSeconds)) CodeKeyboard(*held)->SubmitForTesting();
    return WaitFor([&] { return CodeKeyboard(*held) == nullptr; }, kSettleSeconds * 3);
  };
  // Submit pressed until the server has the code, and its answer shown.
  const auto submit = [&](const std::function<bool()>& answered) {
    // Counted before the press, so only a request sent by this Submit is an answer: with 1
    // received so far, the press is answered at 2. The popup's own response is looked at only
    // after that, once the replies are in.
    const size_t sent = ServerCount(game::CodeRedeemRequest::kCommand);
    return held && held->submitButton && held->submitButton->IsEnabled() &&
           PressAgainUnanswered(held->submitButton->gameObject(), "the gift code's Submit",
                                [&] { return ServerCount(game::CodeRedeemRequest::kCommand) > sent; }) &&
           WaitFor([&] { return RepliesIn() && answered(); }, kReplySeconds);
  };

  // A blank field first: its tap takes Submit away.
  if (!TouchElement(popup->codeField->gameObject()) ||
      !WaitFor([&] { return CodeKeyboard(*held) != nullptr; }, kSettleSeconds * 3)) {
    return fail("the gift code popup's field opened no keyboard");
  }
  // Read while the keyboard is still up on the blank field, but judged only after the keyboard has
  // been put away, so that a failure does not leave it standing.
  const bool blankRefused = held->submitButton && !held->submitButton->IsEnabled();
  CodeKeyboard(*held)->SubmitForTesting();
  WaitFor([&] { return CodeKeyboard(*held) == nullptr; }, kSettleSeconds * 3);
  if (!blankRefused) return fail("the gift code popup's Submit stayed available for a blank code");

  if (!type(kUnknownCode)) return fail("the gift code popup's field took no typed code");
  if (!submit([&] { return ElementShown(held->errorLabel); })) {
    return fail("the gift code popup's Submit of an unknown code showed no refusal");
  }
  const std::string refusal = TextOf(held->errorLabel);
  // Taken after the refused code and before the good one, so the difference is what the demo's
  // code alone brought. This is the client's wallet, not the server's, so it also shows that the
  // payment reached the game.
  const int64_t premiumBefore = game::PlayerWallet::GetWallet().GetPremium();
  if (!type(kDemoCode)) return fail("the gift code popup's field took no second code");
  if (!submit([&] { return ElementShown(held->resultPanel); })) {
    return fail("the gift code popup's Submit of the demo code showed no rewards");
  }
  const int64_t premiumGiven = game::PlayerWallet::GetWallet().GetPremium() - premiumBefore;
  // Counted before OK is pressed and the popup is closed, while the popup still shows them.
  const size_t rewards = held->rewards().size();
  if (!PressAgainUnanswered(held->okButton->gameObject(), "the gift code's OK",
                            [&] { return !ElementShown(held->resultPanel); })) {
    return fail("the gift code popup's OK left its rewards up");
  }
  held->Close();
  summary_.Ok(kCodeStep, "a blank code's field took the popup's Submit away; \"" + std::string(kUnknownCode) +
                             "\" was refused (\"" + refusal + "\"), \"" + kDemoCode + "\" showed " +
                             std::to_string(rewards) + " rewards and paid " + std::to_string(premiumGiven) +
                             " premium (290006), and OK took the rewards down");
  return true;
}

// Stages a running store bonus, then buys from its panel. An unlinked account ends early, and
// passes, once its question has closed with nothing bought; otherwise one purchase goes through
// and a second is declined. Every way out calls putBack, so the bonus does not stay on the server.
bool MainJob::BuyFromStoreBonus() {
  ServerSetup& server = *serverSetup();
  // Staging changes the server only. The status request that follows lets the client learn of the
  // bonus, and the replies must be in before the HUD can be expected to show its label.
  server.StageStoreBonus(kStarterPack, kBonusSeconds);
  game::ServerApi::RequestStoreBonusStatus();
  AwaitReplies();
  const auto putBack = [&] {
    server.StageStoreBonus(kStarterPack, 0);
    game::ServerApi::RequestStoreBonusStatus();
    AwaitReplies();
  };
  const auto fail = [&](const std::string& why) {
    putBack();
    return summary_.Fail(kPurchaseStep, why);
  };
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  WaitFor([] { return game::MainHudWindow::hudInputReady; }, kSettleSeconds * 3);
  // Fetches the HUD afresh on each use instead of relying on the pointer taken above, since the
  // waits and presses in between let the game run on.
  const auto hudNow = [] { return game::MainHudWindow::GetOpen(); };
  if (hud == nullptr || !WaitFor([&] { return hudNow() && ElementShown(hudNow()->storeBonusButtonLabel); }, kSettleSeconds * 3)) {
    return fail("the HUD showed no store bonus while it ran");
  }
  if (!PressAgainUnanswered(hudNow()->storeBonusButtonLabel->gameObject(), "the store bonus's label",
                            [&] { return hudNow() && ElementShown(hudNow()->storeBonusPanel); })) {
    return fail("the HUD's store bonus label opened no panel");
  }
  // The bonus's text, when the server gives one.
  const std::string price = TextOf(hudNow()->storeBonusPriceLabel);
  const std::string shown = price.empty() ? std::string() : " (\"" + price + "\")";
  // Both baselines are taken before Buy is pressed. The balance gives the amount paid, and the
  // report count tells this purchase's report from earlier ones.
  const int64_t premiumBefore = server.Wallet()[3];
  const size_t reports = ServerCount(game::PurchaseReportRequest::kCommand);
  // The box is known by its exact title, as failureBox below knows its own by its exact message. A
  // change to either text in the game has to be made here too, or the step waits in vain.
  const auto thanks = [] {
    game::MessageBoxPopup* box = PopupBox();
    return box != nullptr && TextOf(box->titleLabel) == "Purchase" ? box : nullptr;
  };
  // Two answers count: the question put to an unlinked account, or a purchase begun at the
  // device's store. Which of them came decides the branch below.
  if (!PressAgainUnanswered(hudNow()->storeBonusHintButton->gameObject(), "the store bonus's Buy", [&] {
        return OpenWindow<game::UnlinkedPurchasePopup>() != nullptr || !engine::Purchasing::calls().purchases.empty();
      })) {
    return fail("the store bonus's Buy started no purchase");
  }
  // A player whose account is not linked is asked first; from the HUD its
  // "Buy anyway" buys through the catalogue, which is not open: it closes
  // the question with nothing bought.
  if (game::UnlinkedPurchasePopup* unlinked = OpenWindow<game::UnlinkedPurchasePopup>()) {
    if (!PressAgainUnanswered(unlinked->continueButton->gameObject(), "the unlinked purchase's Buy anyway",
                              [] { return OpenWindow<game::UnlinkedPurchasePopup>() == nullptr; })) {
      return fail("the unlinked purchase's Buy anyway left its question up");
    }
    // A purchase could start a little after the question closes, so a second passes before the
    // store's list is checked to be still empty.
    WaitFor([] { return false; }, kSettleSeconds);
    if (!engine::Purchasing::calls().purchases.empty()) {
      return fail("the unlinked purchase's Buy anyway bought without the catalogue");
    }
    putBack();
    summary_.Ok(kPurchaseStep, "the HUD's store bonus label showed its panel" + shown +
                                   ", whose Buy asked the unlinked account first; its \"Buy anyway\" closed the "
                                   "question with nothing bought, the catalogue being closed");
    return true;
  }
  // With no question up, the newest entry in the store's list is the product this Buy asked for.
  const std::string product = engine::Purchasing::calls().purchases.back();
  // Three things must hold together: a new report has reached the server, its replies are in, and
  // the thanks box is up. Only then is the server's balance worth comparing with the one from
  // before.
  if (!WaitFor([&] { return ServerCount(game::PurchaseReportRequest::kCommand) > reports && RepliesIn() && thanks(); },
               kReplySeconds)) {
    return fail("the purchase of " + product + " brought no thanks (" +
                std::to_string(ServerCount(game::PurchaseReportRequest::kCommand) - reports) + " reports)");
  }
  const int64_t paid = server.Wallet()[3] - premiumBefore;
  const std::string said = TextOf(thanks()->messageLabel);
  // Tells whether the store still holds a purchase waiting to be finished. It goes into the
  // summary as "closed" or "left open" and does not decide the result.
  const bool closed = engine::Purchasing::pendingPurchases().empty();
  if (game::MessageBoxPopup* box = thanks(); box == nullptr || !box->singleButton ||
      !PressAgainUnanswered(box->singleButton->gameObject(), "the thanks box's OK", [&] { return thanks() == nullptr; })) {
    return fail("the purchase's thanks box took no touch on its OK");
  }
  // Bought again, the payment declined at the device's store: the HUD's
  // wait ends with the failure's box, and the server hears nothing.
  engine::Purchasing::ScriptNextPurchaseFailure(engine::PurchaseFailureReason::PaymentDeclined);
  // A fresh baseline, since the count already includes the first purchase's report.
  const size_t reportsBefore = ServerCount(game::PurchaseReportRequest::kCommand);
  const auto failureBox = [] {
    game::MessageBoxPopup* box = PopupBox();
    return box != nullptr && TextOf(box->messageLabel) == "The purchase could not be completed." ? box : nullptr;
  };
  if (!WaitFor([&] { return hudNow() && ElementShown(hudNow()->storeBonusButtonLabel); }, kSettleSeconds * 3) ||
      !PressAgainUnanswered(hudNow()->storeBonusButtonLabel->gameObject(), "the store bonus's label",
                            [&] { return hudNow() && ElementShown(hudNow()->storeBonusPanel); })) {
    return fail("the HUD's store bonus label opened no panel after the purchase");
  }
  // The list already holds the first purchase, so a test for empty, as used for the first Buy,
  // would pass at once. Growth is asked for instead: from 1 entry to 2, the declined try being
  // listed as well.
  const size_t tries = engine::Purchasing::calls().purchases.size();
  if (!PressAgainUnanswered(hudNow()->storeBonusHintButton->gameObject(), "the store bonus's Buy",
                            [&] { return engine::Purchasing::calls().purchases.size() > tries; }) ||
      !WaitFor([&] { return failureBox() != nullptr; }, kReplySeconds)) {
    return fail("a declined payment showed no failure box");
  }
  // Compared once the failure box is up and before it is dismissed. A report sent in spite of the
  // decline changes the summary's last words, not the step's result.
  const bool unreported = ServerCount(game::PurchaseReportRequest::kCommand) == reportsBefore;
  if (!PressAgainUnanswered(failureBox()->singleButton->gameObject(), "the failure box's OK",
                            [&] { return failureBox() == nullptr; })) {
    return fail("the purchase's failure box took no touch on its OK");
  }
  putBack();
  summary_.Ok(kPurchaseStep, "the HUD's store bonus label showed its panel" + shown + ", whose Buy bought " +
                                 product + " at the device's store" +
                                 "; the receipt verified by the server (250001) paid " + std::to_string(paid) +
                                 " premium, the store's purchase " + (closed ? "closed" : "left open") +
                                 ", and the thanks box (\"" + said + "\") went by its OK; bought again with the "
                                 "payment declined, the failure's box went by its OK" +
                                 (unreported ? ", nothing reported" : ", yet a report went out"));
  return true;
}

}  // namespace app
