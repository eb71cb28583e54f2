// The services step, last with the tour: the server commands behind the
// controls a player without a clan presses in the clan window, each press
// checked by its request on the server and its reply in the clan model:
// a clan founded from the landing page's form, renamed and saved on its
// settings page and closed by its last member's Leave; an open clan of the
// search list joined, an application turned down and its former leader
// promoted, demoted and handed the lead back by the player as its leader
// (staged), and left; an application
// to a clan that takes them; a clan leader's invitation (staged) declined,
// then accepted and left.
// The player ends in no clan, as it began, its application withdrawn.
#include <algorithm>
#include <array>
#include <string>

#include "app/ElementShown.h"
#include "app/JobSummary.h"
#include "app/JobWindows.h"
#include "app/ListRowTarget.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "engine/object/GameObject.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/object/Ref.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarState.h"
#include "game/models/PlayerData.h"
#include "game/platform/AccountSession.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/TouchKeyboardService.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;
constexpr const char* kStep = "clan membership";
// The founded clan's name, as the player types it.
constexpr const char* kFoundedName = "Job Founders";
// The name its leader renames it to.
constexpr const char* kRenamedName = "Job Keepers";
// The search list's rows of the demo's clans (content/localserver/clans.json):
// the first is joined by anyone, the second takes applications.
constexpr int kOpenClanRow = 0;
constexpr int kOnRequestClanRow = 1;
// The demo clan whose leader invites the player.
constexpr int32_t kInvitingClan = 101;

std::string BoxText() {
  const game::MessageBoxPopup* box = PopupBox();
  return box != nullptr && box->messageLabel ? box->messageLabel->GetText() : std::string();
}

bool InClan() { return game::ClanModel::Instance().IsInClan(); }

}  // namespace

std::array<int64_t, 4> MainJob::StagePremium(int64_t premium) {
  ServerSetup& server = *serverSetup();
  const std::array<int64_t, 4> before = server.Wallet();
  if (premium != 0) server.GivePremium(premium);
  game::PlayerData::RequestData();
  AwaitReplies();
  return before;
}

void MainJob::PutWalletBack(const std::array<int64_t, 4>& before) {
  ServerSetup& server = *serverSetup();
  const std::array<int64_t, 4> after = server.Wallet();
  server.ChangeWallet({before[0] - after[0], before[1] - after[1], before[2] - after[2], before[3] - after[3]});
  game::PlayerData::RequestData();
  AwaitReplies();
}

bool MainJob::PlayServices() {
  if (!options_.tour) return true;
  if (serverSetup() == nullptr) {
    summary_.Ok("services", "left out: no server set-up path");
    return true;
  }
  if (!GoHome("services")) return false;
  return PlayClanMembership() && PressInbox() && PressWorkshop() && PressPaidActions() && PressLayoutSlots();
}

bool MainJob::PlayClanMembership() {
  ServerSetup& server = *serverSetup();
  DismissStandingBox();
  CloseIfOpen<game::BattleHubWindow>();
  const std::string userId = game::AccountSession::Instance().GetUserId();
  if (server.ClanOf(userId) != 0 || InClan()) {
    summary_.Ok(kStep, "left out: the player is in a clan, whose window shows no founding form");
    return true;
  }
  // The local server runs one clan war for whichever clan the player is
  // in: the war the tour staged ends, so that the founded clan has none.
  server.EndWar();
  game::ClanWindow* window = game::WindowManager::Instance().GetOrCreate<game::ClanWindow>();
  if (window == nullptr) return summary_.Fail(kStep, "no clan window");
  window->Open();
  const engine::Ref<game::ClanWindow> clan(window);
  std::string failed;
  std::string said;
  std::string ranked;
  std::string invited;
  const auto fail = [&failed](std::string why) {
    if (failed.empty()) failed = std::move(why);
    return false;
  };
  // A press on a control of the window that must show (`done`).
  const auto press = [&](const engine::Ref<game::Button2D>& button, const std::string& name,
                         const std::function<bool()>& done) {
    if (!clan || !ElementShown(button.Get())) return fail("the clan window showed no " + name);
    if (!PressAgainUnanswered(button->gameObject(), name, done)) return fail("the " + name + " showed nothing");
    return true;
  };
  // A reply's box read and answered with its one button (or the first of two).
  const auto answerBox = [&](const std::string& after, bool yes) {
    if (!WaitFor([] { return PopupBox() != nullptr; }, kReplySeconds)) return fail(after + " showed no box");
    said = BoxText();
    game::MessageBoxPopup* box = PopupBox();
    game::Button2D* button = yes && ElementShown(box->firstButton.Get()) ? box->firstButton.Get()
                                                                         : box->singleButton.Get();
    if (!ElementShown(button)) button = box->firstButton.Get();
    if (!ElementShown(button) || !TouchElement(button->gameObject()) ||
        !WaitFor([] { return PopupBox() == nullptr; }, kSettleSeconds * 3)) {
      DismissStandingBox("the clan window");
      return fail("the box after " + after + " (\"" + said + "\") took no touch");
    }
    return true;
  };
  const auto pageIs = [&](int32_t page) { return [&clan, page] { return clan && clan->currentPage == page; }; };
  // Leaving the clan the player is in, by the Leave button and its box's Yes.
  const auto leave = [&](int32_t command, const std::string& what) {
    // The war state the player's earlier clan left goes once the war poll
    // is answered (the Leave refuses while a war runs), and the leave's
    // permission comes with the clan's reload, as the window's next opening
    // asks for it: the founder's own record, made by the client, has none.
    game::ServerApi::RequestClanWarStatus();
    game::ServerApi::RequestOwnClan();
    AwaitReplies();
    const size_t sent = ServerCount(command);
    const game::ClanMember& own = game::ClanModel::Instance().ownMember;
    const game::ClanWarState& war = game::ClanWarState::Instance();
    const std::string stood = std::string(" (the war ") + (war.IsFlagSet() ? "searching" : "not searching") +
                              (war.IsLastPhase() ? ", in its last phase" : "") + "; the player's flags " +
                              std::to_string(own.GetStatusFlag(2)) + std::to_string(own.GetStatusFlag(5)) +
                              std::to_string(own.GetStatusFlag(6)) + ", rank " + std::to_string(own.rank) + ")";
    if (!press(clan ? clan->tabSlots[0] : engine::Ref<game::Button2D>(), "members tab",
               pageIs(game::ClanWindow::kClanPage)) ||
        !press(clan->leaveButton, "Leave button" + stood, [] { return PopupBox() != nullptr; }) ||
        !answerBox("the Leave button", true)) {
      return false;
    }
    if (!WaitFor([&] { return ServerCount(command) > sent && !InClan(); }, kReplySeconds)) {
      return fail(what + " " + (ServerCount(command) > sent ? "left the clan model in the clan"
                                                            : "sent no leave (" + std::to_string(command) + ")"));
    }
    AwaitReplies();
    DismissStandingBox("the clan window");
    return server.ClanOf(userId) == 0 || fail(what + " left the player in the server's clan");
  };
  // The search page's row of a clan tapped, and its join panel's button.
  const auto joinRow = [&](int row, int32_t command) {
    AwaitReplies();
    if (!press(clan->tabSlots[1], "search tab", pageIs(game::ClanWindow::kSearchPage))) return false;
    game::ListView2D* list = nullptr;
    if (!WaitFor([&] {
          list = clan ? clan->clanList.Get() : nullptr;
          return ElementShown(list) && list->GetItemCount() > row;
        }, kReplySeconds)) {
      return fail("the search page listed no clan in its row " + std::to_string(row + 1));
    }
    AwaitReplies();
    game::Element2D* cell = list->GetItem(row);
    if (cell == nullptr || !PressAgainUnanswered(RowTarget(cell), "the clan's row",
                                                 [&] { return clan && ElementShown(clan->joinButton.Get()); })) {
      return fail("the search list's row " + std::to_string(row + 1) + " showed no join panel");
    }
    const size_t sent = ServerCount(command);
    if (!press(clan->joinButton, "join panel's button", [&] { return ServerCount(command) > sent; })) return false;
    AwaitReplies();
    return true;
  };
  // As the joined clan's leader (the lead taken on the server), an
  // application turned down; the former leader's card promoted and demoted,
  // then the lead handed back to it by the card's lead button.
  const auto ranks = [&]() {
    std::string leader;
    for (const auto& [id, member] : game::ClanModel::Instance().ownClan.members) {
      if (id != userId && member.rank == game::ClanWindow::kLeaderRank) leader = id;
    }
    if (leader.empty() || !server.LeadClan(userId)) return fail("the joined clan had no leader to take the lead from");
    game::ServerApi::RequestOwnClan();
    AwaitReplies();
    const auto rankOf = [](const std::string& id) {
      const game::ClanMember* member = game::ClanModel::Instance().ownClan.members.find(id);
      return member != nullptr ? member->rank : 0;
    };
    // The card of the former leader, a plain member now, by a touch on its row.
    std::string target = leader;
    const auto card = [&]() -> const game::ClanWindow::CardLayout* {
      if (!press(clan->tabSlots[0], "members tab", pageIs(game::ClanWindow::kClanPage))) return nullptr;
      AwaitReplies();
      int32_t row = 0;
      std::string found;
      for (const auto& [id, member] : game::ClanModel::Instance().ownClan.members) {
        if (id == target) {
          found = id;
          break;
        }
        ++row;
      }
      const game::ListView2D* list = clan->memberList.Get();
      if (found.empty() || !ElementShown(list) || row >= list->GetItemCount()) return nullptr;
      target = found;
      const game::ClanWindow::CardLayout* shown = nullptr;
      PressAgainUnanswered(RowTarget(list->GetItem(row)), "the member's row", [&] {
        for (const auto& layout : clan->cardLayouts) {
          if (ElementShown(layout.root.Get())) shown = &layout;
        }
        return shown != nullptr;
      });
      return shown;
    };
    // Another player's application (staged), turned down from the join
    // requests page.
    const ServerSetup::Opponent applicant{.userId = "demo-rival-2", .name = "Stone Warden", .level = 5};
    server.ApplyToClan(applicant, server.ClanOf(userId));
    game::ServerApi::RequestClanApplications();
    AwaitReplies();
    const size_t rejections = ServerCount(220009);
    game::ListView2D* requests = nullptr;
    bool done = true;
    // The members page drawn again, from the gifts page, shows the leader's
    // tabs.
    if (!press(clan->tabSlots[3], "gifts tab", pageIs(game::ClanWindow::kGiftPage)) ||
        !press(clan->tabSlots[0], "members tab", pageIs(game::ClanWindow::kClanPage)) ||
        !press(clan->tabSlots[1], "join requests tab", pageIs(game::ClanWindow::kJoinRequestsPage)) ||
        !WaitFor([&] {
          requests = clan ? clan->joinRequestList.Get() : nullptr;
          return ElementShown(requests) && requests->GetItemCount() > 0 && RepliesIn();
        }, kReplySeconds)) {
      done = fail("the join requests page listed no application");
    } else if (!PressAgainUnanswered(RowTarget(requests->GetItem(0)), "the application's row",
                                    [&] { return clan && ElementShown(clan->joinRequestRejectButton.Get()); })) {
      done = fail("the application's row showed no reject button");
    } else if (!press(clan->joinRequestRejectButton, "application's reject button",
                      [&] { return ServerCount(220009) > rejections; }) ||
               !WaitFor([] { return game::ClanModel::Instance().GetApplicantCount() == 0 && RepliesIn(); },
                        kReplySeconds)) {
      done = fail("the reject button left " + std::to_string(game::ClanModel::Instance().GetApplicantCount()) +
                  " application(s) in the clan model");
    } else if (const game::ClanWindow::CardLayout* promoting = card(); promoting == nullptr) {
      done = fail("the leader's touch on a member's row opened no member card");
    } else if (!press(promoting->promoteButton, "card's promote button",
                      [&] { return rankOf(target) == game::ClanWindow::kOfficerRank; })) {
      done = fail("the card's promote button left the member at rank " + std::to_string(rankOf(target)));
    } else if (const game::ClanWindow::CardLayout* demoting = card(); demoting == nullptr) {
      done = fail("the promoted member's row opened no member card");
    } else if (!press(demoting->demoteButton, "card's demote button", [&] { return rankOf(target) == 3; })) {
      done = fail("the card's demote button left the member at rank " + std::to_string(rankOf(target)));
    } else if (const game::ClanWindow::CardLayout* handing = card(); handing == nullptr) {
      done = fail("the demoted member's row opened no member card");
    } else if (!press(handing->transferButton, "card's lead button", [] { return PopupBox() != nullptr; }) ||
               !answerBox("the card's lead button", true)) {
      done = false;
    } else if (!WaitFor([&] { return rankOf(target) == game::ClanWindow::kLeaderRank; }, kReplySeconds)) {
      done = fail("the handover's Yes " + std::string(ServerCount(220015) > 0 ? "left the member at rank " +
                                                                                  std::to_string(rankOf(target))
                                                                            : "sent no handover (220015)"));
    }
    AwaitReplies();
    server.ApplyToClan(applicant, 0);
    // The handover gave the lead back; a failed press leaves it to the set-up.
    if (!done) server.LeadClan(leader);
    game::ServerApi::RequestOwnClan();
    AwaitReplies();
    if (done) {
      const game::ClanMember* member = game::ClanModel::Instance().ownClan.members.find(target);
      ranked = applicant.name + "'s application turned down; " +
               (member != nullptr ? member->nickname : target) + " promoted (" + std::to_string(ServerCount(220013)) +
               "), demoted (" + std::to_string(ServerCount(220014)) + ") and handed the lead back (" +
               std::to_string(ServerCount(220015)) + ")";
    }
    return done;
  };

  // A clan leader's invitation (staged) on the invitations page: its row's
  // panel declines it; invited again, the panel's accept joins the clan.
  const auto invitation = [&](bool accept) {
    const int32_t inviting = kInvitingClan;
    if (!server.InviteToClan(userId, inviting)) return fail("the local server sent the player no invitation");
    AwaitReplies();
    const int32_t command = accept ? 220023 : 220024;
    const size_t sent = ServerCount(command);
    if (!press(clan->tabSlots[2], "invitations tab", pageIs(game::ClanWindow::kInvitationsPage))) return false;
    game::ListView2D* list = nullptr;
    if (!WaitFor([&] {
          list = clan ? clan->invitationList.Get() : nullptr;
          return ElementShown(list) && list->GetItemCount() > 0 && RepliesIn();
        }, kReplySeconds)) {
      return fail("the invitations page listed no invitation");
    }
    game::Button2D* button = nullptr;
    if (!PressAgainUnanswered(RowTarget(list->GetItem(0)), "the invitation's row", [&] {
          button = clan ? (accept ? clan->invitationAcceptButton : clan->invitationDeclineButton).Get() : nullptr;
          return ElementShown(button);
        })) {
      return fail("the invitation's row showed no panel");
    }
    if (!press(accept ? clan->invitationAcceptButton : clan->invitationDeclineButton,
               accept ? "invitation's accept button" : "invitation's decline button",
               [&] { return ServerCount(command) > sent; })) {
      return false;
    }
    AwaitReplies();
    if (!accept) return clan->invitationList->GetItemCount() == 0 || fail("the declined invitation stayed listed");
    if (!answerBox("the invitation's accept", false)) return false;
    if (!WaitFor(InClan, kReplySeconds) || server.ClanOf(userId) != inviting) {
      return fail("the accepted invitation (\"" + said + "\") left the player outside the clan");
    }
    invited = said;
    return leave(220002, "the invited member's Leave");
  };

  // On the settings page, renamed by its leader through the rename panel's
  // keyboard and its price box's Yes; the premium it asks given, and what
  // is left of the gift taken back.
  const auto rename = [&] {
    const int32_t price = game::ClanWindow::RenamePrice();
    const int32_t premium = game::MainSceneController::GetWallet().GetPremium();
    const int64_t given = premium < price ? price - premium : 0;
    if (given > 0) {
      server.GivePremium(given);
      game::PlayerData::RequestData();
      AwaitReplies();
    }
    game::TouchKeyboardService& keys = game::TouchKeyboardService::Instance();
    const auto keyboard = [&]() -> engine::TouchScreenKeyboard* {
      engine::TouchScreenKeyboard* up = keys.keyboard();
      return clan && keys.GetCurrentField() == clan->renameField.Get() && up != nullptr && up->active() ? up : nullptr;
    };
    const size_t sent = ServerCount(410021);
    if (press(clan->renameButton, "rename button", [&] { return keyboard() != nullptr; })) {
      keyboard()->TypeForTesting(kRenamedName);
      WaitFor([] { return false; }, kSettleSeconds);
      if (engine::TouchScreenKeyboard* up = keyboard()) up->SubmitForTesting();
      if (answerBox("the typed name's Done", true) &&
          !WaitFor([&] {
            return ServerCount(410021) > sent && game::ClanModel::Instance().ownClan.name == kRenamedName;
          }, kReplySeconds)) {
        fail("the rename's Yes " + std::string(ServerCount(410021) > sent ? "left the clan's name \"" +
                                                                                game::ClanModel::Instance().ownClan.name + "\""
                                                                          : "sent no rename (410021)"));
      }
    }
    AwaitReplies();
    if (given > 0) {
      const int32_t spent = premium + static_cast<int32_t>(given) - game::MainSceneController::GetWallet().GetPremium();
      server.GivePremium(-std::max<int64_t>(0, given - spent));
      game::PlayerData::RequestData();
      AwaitReplies();
    }
    return failed.empty();
  };

  std::string founded, edited, joined, applied;
  // Founded from the landing page's form.
  if (WaitFor(pageIs(game::ClanWindow::kLandingPage), kReplySeconds) || fail("the clan window showed no landing page")) {
    AwaitReplies();
    const size_t sent = ServerCount(220001);
    if (press(clan->landingButton, "landing page's button", pageIs(game::ClanWindow::kCreatePage))) {
      if (clan->nameField) clan->nameField->SetText(kFoundedName);
      if (press(clan->submitButton, "form's submit button", [&] { return ServerCount(220001) > sent; }) &&
          answerBox("the founding's reply", false)) {
        if (!InClan() || game::ClanModel::Instance().ownClan.name != kFoundedName) {
          fail("the founding's reply (\"" + said + "\") left the clan model without the clan");
        } else {
          founded = said;
        }
      }
    }
  }
  // Its settings page saved as it stands.
  if (failed.empty()) {
    AwaitReplies();
    const size_t sent = ServerCount(220003);
    if (press(clan->editClanButton, "Settings button", pageIs(game::ClanWindow::kEditPage)) && rename() &&
        (clan->currentPage == game::ClanWindow::kEditPage ||
         press(clan->editClanButton, "Settings button", pageIs(game::ClanWindow::kEditPage))) &&
        press(clan->submitButton, "settings' submit button", [&] { return ServerCount(220003) > sent; })) {
      AwaitReplies();
      if (!WaitFor(pageIs(game::ClanWindow::kClanPage), kReplySeconds)) {
        DismissStandingBox("the clan window");
        fail("the saved settings left the window on page " + std::to_string(clan ? clan->currentPage : -1));
      } else {
        edited = "saved";
      }
    }
  }
  // Closed by its last member; then an open clan joined and left.
  if (failed.empty() && leave(220016, "the founder's Leave")) {
    if (joinRow(kOpenClanRow, 220005)) {
      DismissStandingBox("the clan window");
      if (!WaitFor(InClan, kReplySeconds) || server.ClanOf(userId) == 0) {
        fail("the open clan's join left the player outside it");
      } else {
        joined = game::ClanModel::Instance().ownClan.name;
        if (ranks()) leave(220002, "the member's Leave");
      }
    }
  }
  // An application to the clan that takes them.
  if (failed.empty() && WaitFor([] { return !game::ClanModel::Instance().joinCooldownRequested; }, kReplySeconds) &&
      joinRow(kOnRequestClanRow, 220007)) {
    if (answerBox("the application's reply", false)) applied = said;
    if (InClan()) fail("the application put the player in the clan");
  }
  if (failed.empty()) {
    WaitFor([] { return !game::ClanModel::Instance().joinCooldownRequested; }, kReplySeconds);
    if (invitation(false)) {
      WaitFor([] { return !game::ClanModel::Instance().joinCooldownRequested; }, kReplySeconds);
      invitation(true);
    }
  }
  if (clan && clan->IsOpen()) clan->Close();
  DismissStandingBox();
  // Put back: no clan, no application out.
  server.ApplyToClan(ServerSetup::Opponent{.userId = userId, .name = {}, .level = 1}, 0);
  if (server.ClanOf(userId) != 0) server.LeaveClan(userId);
  if (InClan()) game::ClanModel::Instance().LeaveClanLocally();
  AwaitReplies();
  if (!failed.empty()) return summary_.Fail(kStep, failed);
  summary_.Ok(kStep, "the landing form founded \"" + std::string(kFoundedName) + "\" (\"" + founded +
                         "\"), its settings page renamed it \"" + kRenamedName + "\" and " + edited + " it, its last member's Leave closed it; \"" + joined +
                         "\" joined from the search list, " + ranked +
                         " from a member's card as its leader, and left; the application said \"" + applied +
                         "\"; a leader's invitation declined, another accepted (\"" + invited + "\") and left");
  return true;
}

}  // namespace app
