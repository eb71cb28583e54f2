// The staged step, after the tour: states a fresh demo player never meets,
// staged on the local server and met by the presses a player makes: the
// rank window's information panel over its resource bar and the panel's
// way to where a value is got; a defence report with resources taken and
// rewards, its collect, attackers and shop buttons; a clan member's card
// from the clan window's member list, and the profile it leads to; a
// leader's acceptance of an application refused by the server, and its
// message; a scenery and a rotating-shop offer bought through their
// dialogs; another player's message
// arriving in the open chat, and the player's own sent by its button; a
// session whose bootstrap switched request compression on; the defence
// report while the timed pass runs; the board chat's send on a staged
// board; the store's timed purchases and panels (MainJobPass.cpp); the
// HUD's paid rename and the rotating shop's information buttons and ways
// out (MainJobPresses.cpp); the tutorial resumed at its campaign stage's
// step, whose battle shows the guide's label. Each puts the server's state
// back as it stood.
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>

#include "app/ElementShown.h"
#include "app/JobSummary.h"
#include "app/JobWindows.h"
#include "app/ListRowTarget.h"
#include "app/MainJob.h"
#include "app/MainJobTourBoard.h"
#include "app/ServerSetup.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiCommander.h"
#include "game/base/PlayerDataLoader.h"
#include "game/data/rows/BuildingKind.h"
#include "game/data/MapObjectData.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/models/ChatModel.h"
#include "game/models/ClanModel.h"
#include "game/models/FriendBattleList.h"
#include "game/models/SceneRefs.h"
#include "game/platform/AccountSession.h"
#include "game/core/DurationFormatter.h"
#include "game/core/ServerConfig.h"
#include "game/scene/MainSceneController.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/models/PlayerData.h"
#include "game/models/SlotEntryModel.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"
#include "game/screens/battle_list/DefenseReportWindow.h"
#include "game/screens/battle_list/PlayerRowsWindow.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/profile/PlayerProfileWindow.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/screens/ranking/RankWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/store/RotatingShopWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/TTView2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;

bool Shown(const game::Element2D* element) { return ElementShown(element); }

}  // namespace

bool MainJob::PlayStaged() {
  if (!options_.tour) return true;
  if (serverSetup() == nullptr) {
    summary_.Ok("staged", "left out: no server set-up path");
    return true;
  }
  using SubStep = bool (MainJob::*)();
  static constexpr std::pair<SubStep, const char*> kSubSteps[] = {
      {&MainJob::SeeRankInfoPanel, "rank info"},
      {&MainJob::MeetDefenceReport, "defence report"},
      {&MainJob::OpenMemberCard, "member card"},
      {&MainJob::MeetRefusedClanRequest, "refused clan request"},
      {&MainJob::BuyScenery, "scenery"},
      {&MainJob::BuyRotatingOffer, "rotating shop"},
      {&MainJob::DrawFromRotatingShop, "rotating shop draw"},
      {&MainJob::ReadRotatingShopInformation, "rotating shop information"},
      {&MainJob::RenameFromPlayerCard, "paid rename"},
      {&MainJob::PressProductionOffer, "production offer"},
      {&MainJob::UpgradeFromLevelWindow, "level window"},
      {&MainJob::LevelUpCommander, "commander level"},
      {&MainJob::TrainCommander, "commander training"},
      {&MainJob::MeetChatMessage, "chat message"},
      {&MainJob::ReadAnnouncementTicker, "announcement"},
      {&MainJob::SignInCompressed, "compressed session"},
      {&MainJob::SeeReportWithPassRunning, "pass report"},
      {&MainJob::RestoreDamagedPiece, "restore"},
      {&MainJob::SendBoardChat, "board chat"},
      {&MainJob::BuyPassFromCatalogue, "catalogue pass"},
      {&MainJob::PressVideoPanel, "video panel"},
      {&MainJob::BuyTimedOfferFromStore, "timed offer"},
      {&MainJob::BuyPassFromTimedList, "timed list pass"},
      {&MainJob::MeetTimedStoreEntry, "timed store entry"},
      {&MainJob::PlayTutorialStage, "tutorial stage"},
  };
  if (!GoHome("staged")) return false;
  // A restart the job rides through runs this step again from the sub-step
  // it stopped in: one met twice would buy twice, and spend what the next
  // purchase needs.
  for (; stagedDone_ < std::size(kSubSteps); ++stagedDone_) {
    const auto& [subStep, name] = kSubSteps[stagedDone_];
    if (!(this->*subStep)() || !GoHome(name)) return false;
  }
  return true;
}

// The rank window from the HUD's Rank button; a resource's panel from its
// value on the bar, whose action leads to the catalogue's store tab; the
// counter points' panel, whose action leads to the ladder, or says at which
// level it opens.
bool MainJob::SeeRankInfoPanel() {
  const auto openRank = [this]() -> game::RankWindow* {
    DismissStandingBox();
    game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
    if (hud == nullptr || !hud->rankButton) return nullptr;
    // The HUD's buttons take a touch once its opening let them.
    WaitFor([] { return false; }, kSettleSeconds);
    TouchElement(hud->rankButton->gameObject());
    game::RankWindow* rank = nullptr;
    WaitFor([&rank] { return (rank = OpenWindow<game::RankWindow>()) != nullptr; }, kReplySeconds);
    if (rank != nullptr) AwaitReplies();
    return rank;
  };
  const auto tapValue = [this](game::RankWindow& rank, size_t value) {
    game::Button2D* button = rank.infoButtons[value].Get();
    return button != nullptr && TouchElement(button->gameObject()) &&
           WaitFor([&rank] { return Shown(rank.infoPanel.panel.Get()); }, kSettleSeconds);
  };
  const auto tapAction = [this](game::RankWindow& rank) {
    game::Element2D* action = rank.infoPanel.panelButton.Get();
    return action != nullptr && TouchElement(action->gameObject());
  };

  game::RankWindow* rank = openRank();
  if (rank == nullptr) return summary_.Fail("rank info", "the HUD's Rank button opened no rank window");
  if (!tapValue(*rank, 0)) {
    return summary_.Fail("rank info", "resource 1's value on the bar showed no information panel");
  }
  const std::string title = TextOf(rank->infoPanel.titleLabel);
  const std::string percent = TextOf(rank->infoPanel.percentLabel);
  const bool capacity = Shown(rank->infoPanel.capacityGroup.Get());
  if (!tapAction(*rank)) return summary_.Fail("rank info", "the information panel's action took no touch");
  game::HubScreen* hub = nullptr;
  const bool store = WaitFor([&hub] {
    hub = OpenWindow<game::HubScreen>();
    return hub != nullptr && hub->GetTab() == game::HubScreen::kStoreTab;
  }, kReplySeconds);
  CloseIfOpen<game::HubScreen>();
  if (!store) return summary_.Fail("rank info", "resource 1's panel action opened no catalogue on its store tab");
  if (!capacity) return summary_.Fail("rank info", "resource 1's panel showed no storage capacity");

  rank = openRank();
  if (rank == nullptr) return summary_.Fail("rank info", "the HUD's Rank button opened no rank window the second time");
  if (!tapValue(*rank, 4)) return summary_.Fail("rank info", "the counter points' value showed no information panel");
  const std::string counterTitle = TextOf(rank->infoPanel.titleLabel);
  const bool counterCapacity = Shown(rank->infoPanel.capacityGroup.Get());
  if (!tapAction(*rank)) return summary_.Fail("rank info", "the counter points' panel action took no touch");
  game::PopupManager& popups = game::PopupManager::Instance();
  const bool led = WaitFor(
      [&popups] { return OpenWindow<game::LadderWindow>() != nullptr || popups.GetMessageBox() != nullptr; },
      kReplySeconds);
  game::LadderWindow* ladderWindow = OpenWindow<game::LadderWindow>();
  const bool ladder = ladderWindow != nullptr;
  // The ladder's own close gives the base its camera and HUD back.
  if (ladder) {
    AwaitReplies();
    if (ladderWindow->closeButton) TouchElement(ladderWindow->closeButton->gameObject());
    CloseIfOpen<game::LadderWindow>();
  }
  DismissStandingBox("the rank window");
  CloseIfOpen<game::RankWindow>();
  if (!led) return summary_.Fail("rank info", "the counter points' panel action opened no ladder and said nothing");
  if (counterCapacity) return summary_.Fail("rank info", "the counter points' panel showed a storage capacity");
  summary_.Ok("rank info", "resource 1's value showed \"" + title + "\" at \"" + percent +
                               "\" with its storage capacity, its action the catalogue's store tab; the counter "
                               "points' value showed \"" + counterTitle + "\" without one, its action " +
                               (ladder ? "the ladder window" : "the ladder's lock message"));
  return true;
}

// A report of a defence the player missed: resources taken, points lost and
// rewards, read by the home sequence as a base entered anew reads it. Its
// collect button pays the rewards and tells the server, its attackers
// button leads to the battle list, its shop button to the catalogue's store
// tab; each press on a report opened anew.
bool MainJob::MeetDefenceReport() {
  ServerSetup& server = *serverSetup();
  // One defence, 1200 resource 1 and 340 resource 2 taken, 12 points lost,
  // rewards of 150, 80 and 0.
  const ServerSetup::ReportCounters staged = {1, 1200, 340, 0, -12, 150, 80, 0};
  const ServerSetup::ReportCounters before = server.SetDefenceReport(staged);
  const auto openReport = [this]() -> game::DefenseReportWindow* {
    if (!GoHome("defence report")) return nullptr;
    game::PlayerDataLoader::Instance().RequestFriendBattleValues();
    AwaitReplies();
    game::MapSelectionController* selection = game::SceneRefs::selection.Get();
    if (selection == nullptr || game::FriendBattleList::Instance().GetReportCount() < 1) return nullptr;
    selection->ResetSequence();
    selection->StartSequence();
    game::DefenseReportWindow* report = nullptr;
    WaitFor([&report] { return (report = OpenWindow<game::DefenseReportWindow>()) != nullptr; }, kReplySeconds);
    if (report != nullptr) WaitFor([] { return false; }, kSettleSeconds);
    return report;
  };
  std::string taken, points, collected;
  const auto collect = [&](game::DefenseReportWindow& report) {
    taken = "\"" + TextOf(report.takenLabels[0]) + "\" and \"" + TextOf(report.takenLabels[1]) + "\"";
    points = TextOf(report.pointsLossLabel);
    game::Button2D* button = report.collectButton.Get();
    if (!Shown(button)) return std::string("the report showed no collect button");
    const game::ResourceBundle wallet = game::MainSceneController::GetWallet();
    const size_t sent = ServerCount(210024);
    TouchElement(button->gameObject());
    if (!WaitFor([sent, this] { return ServerCount(210024) > sent; }, kReplySeconds)) {
      return std::string("the report's collect button sent no collect request");
    }
    const game::ResourceBundle& after = game::MainSceneController::GetWallet();
    collected = std::to_string(after.GetResource1() - wallet.GetResource1()) + " and " +
                std::to_string(after.GetResource2() - wallet.GetResource2());
    return std::string();
  };
  const auto leadsTo = [&]<class W>(game::Button2D* button, int32_t tab, const char* what) {
    if (!Shown(button)) return std::string("the report showed no ") + what + " button";
    TouchElement(button->gameObject());
    const bool opened = WaitFor([tab] {
      const W* window = OpenWindow<W>();
      if constexpr (std::is_same_v<W, game::HubScreen>) return window != nullptr && window->GetTab() == tab;
      return window != nullptr;
    }, kReplySeconds);
    AwaitReplies();
    CloseIfOpen<W>();
    return opened ? std::string() : std::string("the report's ") + what + " button opened nothing";
  };
  struct Press {
    const char* button;
    std::function<std::string(game::DefenseReportWindow&)> press;
  };
  const Press presses[] = {
      {"collect", collect},
      {"attackers",
       [&](game::DefenseReportWindow& r) {
         return leadsTo.operator()<game::PlayerRowsWindow>(r.attackersButton.Get(), 0, "attackers");
       }},
      {"shop",
       [&](game::DefenseReportWindow& r) {
         return leadsTo.operator()<game::HubScreen>(r.timerOutShopButton.Get(), game::HubScreen::kStoreTab, "shop");
       }},
  };
  std::string failed;
  for (const Press& press : presses) {
    game::DefenseReportWindow* report = openReport();
    failed = report == nullptr ? std::string("the home sequence opened no report of the staged defence for its ") +
                                     press.button + " button"
                               : press.press(*report);
    CloseIfOpen<game::DefenseReportWindow>();
    if (!failed.empty()) break;
  }
  server.SetDefenceReport(before);
  game::PlayerDataLoader::Instance().RequestFriendBattleValues();
  AwaitReplies();
  if (!failed.empty()) return summary_.Fail("defence report", failed);
  summary_.Ok("defence report", "the staged defence took " + taken + " and " + points +
                                    " points; its collect button paid " + collected +
                                    " and sent the collect, its attackers button opened the battle list, its shop "
                                    "button the catalogue's store tab");
  return true;
}

// The clan window of a player in a clan with others: another member's row
// opens the member card, whose profile button opens that player's profile.
bool MainJob::OpenMemberCard() {
  ServerSetup& server = *serverSetup();
  DismissStandingBox();
  const std::string userId = game::AccountSession::Instance().GetUserId();
  const bool joined = server.JoinOpenClan(userId);
  const auto leave = [&] {
    if (!joined) return;
    server.LeaveClan(userId);
    game::ClanModel::Instance().LeaveClanLocally();
  };
  if (server.ClanOf(userId) == 0) return summary_.Fail("member card", "the local server gave the player no clan");
  game::ServerApi::RequestOwnClan();
  AwaitReplies();
  game::ClanWindow* clan = game::WindowManager::Instance().GetOrCreate<game::ClanWindow>();
  if (clan == nullptr) {
    leave();
    return summary_.Fail("member card", "no clan window");
  }
  clan->Open();
  // Another member's row in the loaded list.
  int32_t row = -1;
  std::string name;
  const bool listed = WaitFor([&] {
    const game::ListView2D* list = clan->memberList.Get();
    if (!clan->IsOpen() || list == nullptr || !Shown(list)) return false;
    int32_t index = 0;
    for (const auto& [id, member] : game::ClanModel::Instance().ownClan.members) {
      if (id != userId && index < list->GetItemCount()) {
        row = index;
        name = member.nickname;
        return true;
      }
      ++index;
    }
    return false;
  }, kReplySeconds);
  game::Element2D* cell = listed ? clan->memberList->GetItem(row) : nullptr;
  const auto cardShown = [clan] {
    for (const auto& layout : clan->cardLayouts) {
      if (Shown(layout.root.Get())) return &layout;
    }
    return static_cast<const game::ClanWindow::CardLayout*>(nullptr);
  };
  // The window settles (its opening, a reply's redraw) before the finger
  // lands. A late reply that rebuilds the list as the finger lands (its
  // wait indicator going) takes the touch: a player touches the row again.
  bool opened = false;
  for (int touch = 0; touch < 3 && cell != nullptr && !opened; ++touch) {
    if (touch > 0) AwaitReplies();
    WaitFor([] { return false; }, kSettleSeconds);
    cell = clan->IsOpen() && clan->memberList ? clan->memberList->GetItem(row) : nullptr;
    engine::GameObject* frame = RowTarget(cell);
    opened = frame != nullptr && TouchElement(frame) &&
             WaitFor([&cardShown] { return cardShown() != nullptr; }, kSettleSeconds);
  }
  const game::ClanWindow::CardLayout* card = opened ? cardShown() : nullptr;
  const std::string cardName = card != nullptr ? TextOf(card->nameLabel) : std::string();
  game::Button2D* profileButton = card != nullptr ? card->furtherButtons[0].Get() : nullptr;
  const bool profile = profileButton != nullptr && TouchElement(profileButton->gameObject()) &&
                       WaitFor([] { return OpenWindow<game::PlayerProfileWindow>() != nullptr; }, kReplySeconds);
  AwaitReplies();
  CloseIfOpen<game::PlayerProfileWindow>();
  if (clan->IsOpen()) clan->Close();
  leave();
  AwaitReplies();
  if (!listed) return summary_.Fail("member card", "the clan window listed no other member");
  if (card == nullptr) return summary_.Fail("member card", "the touch on " + name + "'s row opened no member card");
  if (cardName.find(name) == std::string::npos) {
    return summary_.Fail("member card", "the card of " + name + " read \"" + cardName + "\"");
  }
  if (!profile) return summary_.Fail("member card", "the card's profile button opened no profile window");
  summary_.Ok("member card", "the touch on " + name + "'s row in the clan's member list opened the card named \"" +
                                 cardName + "\"; its profile button opened the player's profile");
  return true;
}

// A leader's clan window with another player's application on its join
// requests page: while the player looks at it the clan's former leader
// takes the lead back, so the accept the player presses is refused by the
// server, and the window says so.
bool MainJob::MeetRefusedClanRequest() {
  ServerSetup& server = *serverSetup();
  DismissStandingBox();
  // The player starts from the base with nothing over the HUD: a window
  // left by an earlier step (the battle hub) would take the refusal's box.
  CloseIfOpen<game::BattleHubWindow>();
  WaitFor([] { return false; }, kSettleSeconds);
  const std::string userId = game::AccountSession::Instance().GetUserId();
  const bool joined = server.JoinOpenClan(userId);
  const int32_t clanId = server.ClanOf(userId);
  if (clanId == 0) return summary_.Fail("refused clan request", "the local server gave the player no clan");
  game::ServerApi::RequestOwnClan();
  AwaitReplies();
  std::string leader;
  for (const auto& [id, member] : game::ClanModel::Instance().ownClan.members) {
    if (id != userId && member.rank == game::ClanWindow::kLeaderRank) leader = id;
  }
  const ServerSetup::Opponent applicant{.userId = "demo-rival-1", .name = "Iron Warden", .level = 7};
  const auto putBack = [&] {
    server.ApplyToClan(applicant, 0);
    if (!leader.empty()) server.LeadClan(leader);
    if (joined) {
      server.LeaveClan(userId);
      game::ClanModel::Instance().LeaveClanLocally();
    }
    AwaitReplies();
  };
  if (leader.empty() || !server.LeadClan(userId)) {
    putBack();
    return summary_.Fail("refused clan request", "the player's clan had no leader to take the lead from");
  }
  server.ApplyToClan(applicant, clanId);
  game::ServerApi::RequestOwnClan();
  game::ServerApi::RequestClanApplications();
  AwaitReplies();
  game::ClanWindow* clan = game::WindowManager::Instance().GetOrCreate<game::ClanWindow>();
  if (clan == nullptr) {
    putBack();
    return summary_.Fail("refused clan request", "no clan window");
  }
  clan->Open();
  const engine::Ref<game::ClanWindow> held(clan);
  std::string failed, said;
  // What the window and the model stood at, for a failure line.
  const auto standing = [&] {
    const game::ClanModel& model = game::ClanModel::Instance();
    const game::MessageBoxPopup* box = game::PopupManager::Instance().GetMessageBox();
    return std::string(" (the window on page ") + (held ? std::to_string(clan->GetPage()) : std::string("none")) +
           ", " + std::to_string(model.applicants.size()) + " application(s) in the clan model, " +
           std::to_string(model.ownClan.CountMembers()) + " of " + std::to_string(model.ownClan.GetMemberCapacity()) +
           " members, the model " + (model.waitingForReply ? "waiting for a reply" : "waiting for nothing") +
           (box != nullptr && box->messageLabel ? ", a box saying \"" + box->messageLabel->GetText() + "\"" : "") +
           "; in the run the server met " + std::to_string(ServerCount(220006)) + " requests for the applications, " +
           std::to_string(ServerCount(220011)) + " for the own clan)";
  };
  // The second tab of a player in a clan: its join requests.
  game::Button2D* tab = nullptr;
  const bool tabShown =
      WaitFor([&] { return held && clan->IsOpen() && Shown(tab = clan->tabSlots[1].Get()); }, kReplySeconds);
  // The window settles (its opening's reload, a reply's redraw) before the
  // finger lands: a player waits for its wait to go. The clan's requests
  // share one reply slot, so a reload still out would take the accept's.
  if (tabShown) AwaitReplies();
  if (!tabShown) {
    failed = "the clan window showed no join requests tab";
  } else if (!PressAgainUnanswered(tab->gameObject(), "the join requests tab",
                                   [&] { return held && clan->GetPage() == game::ClanWindow::kJoinRequestsPage; }) ||
             !WaitFor([&] {
               const game::ListView2D* list = clan->joinRequestList.Get();
               return Shown(list) && list->GetItemCount() > 0;
             }, kReplySeconds)) {
    failed = "the join requests tab listed no application" + standing();
  } else if (engine::GameObject* row = RowTarget(clan->joinRequestList->GetItem(0));
             row == nullptr || !PressAgainUnanswered(row, "the application's row", [&] {
               return held && Shown(clan->joinRequestAcceptButton.Get());
             })) {
    failed = "the application's row showed no accept button" + standing();
  } else {
    // Meanwhile the former leader takes the lead back.
    const bool leadBack = server.LeadClan(leader);
    AwaitReplies();
    const size_t sent = ServerCount(220008);
    // The press closes the applicant's panel and waits for the answer.
    PressAgainUnanswered(clan->joinRequestAcceptButton->gameObject(), "the accept button", [&] {
      return !held || !Shown(clan->joinRequestAcceptButton.Get()) || game::ClanModel::Instance().waitingForReply;
    });
    game::MessageBoxPopup* box = nullptr;
    const bool answered = WaitFor([&] { return (box = game::PopupManager::Instance().GetMessageBox()) != nullptr; },
                                  kReplySeconds);
    if (ServerCount(220008) <= sent) {
      failed = "the accept button sent no acceptance" + standing();
    } else if (!answered) {
      const game::ClanModel& model = game::ClanModel::Instance();
      failed = std::string("the refused acceptance showed no message (the lead ") +
               (leadBack ? "went back" : "did not go back") + "; the clan model " +
               (model.waitingForReply ? "still waits" : "waits for nothing") + ", its last code " +
               std::to_string(model.lastResultCode) + ")";
    } else {
      said = box->messageLabel ? box->messageLabel->GetText() : std::string();
      if (said.empty()) failed = "the refusal's message box said nothing";
    }
    DismissStandingBox("the clan window");
  }
  if (held && clan->IsOpen()) clan->Close();
  putBack();
  if (!failed.empty()) return summary_.Fail("refused clan request", failed);
  summary_.Ok("refused clan request", applicant.name + "'s application, accepted after the former leader took the "
                                          "lead back, was refused by the server; the clan window said \"" +
                                          said + "\"");
  return true;
}

// A reply posted again puts the wait indicator up between the finger's down
// and up, and the indicator takes the click: while the control still stands
// and its press showed nothing, the player touches it again.
bool MainJob::PressAgainUnanswered(engine::GameObject* control, const std::string& name,
                                   const std::function<bool()>& pressed) {
  const engine::Ref<engine::GameObject> held(control);
  return TouchAgainUnanswered(name, [&] {
    if (!held || !held->activeInHierarchy()) return false;
    TouchElement(held.Get());
    return true;
  }, pressed);
}

bool MainJob::TouchAgainUnanswered(const std::string& name, const std::function<bool()>& touch,
                                   const std::function<bool()>& pressed) {
  constexpr int kMostTouches = 3;
  // A press may hide its control and put the wait indicator up until its
  // reply is in (a clan card's promote), and a lost reply is posted again
  // seconds later: the player waits for the replies before judging the
  // press, so a press that went out is neither missed nor made twice. No
  // reply comes past the network error box.
  const auto answered = [&] {
    if (WaitFor(pressed, kSettleSeconds)) return true;
    WaitFor([&] { return pressed() || RepliesIn() || NetworkStopped(); }, kReplySeconds);
    return WaitFor(pressed, kSettleSeconds);
  };
  std::string stood;
  for (int n = 0; n < kMostTouches && !NetworkStopped(); ++n) {
    if (n > 0) summary_.Progress(name + " showed nothing of its press" + stood + ": touched again");
    if (!touch()) return answered();
    stood = game::PopupManager::Instance().IsWaitIndicatorShown() ? " (the wait indicator stood as the finger lifted)"
                                                                    : "";
    if (answered()) return true;
  }
  return pressed();
}

// The layout editor's scenery row: a scenery the player does not own yet,
// its price asked in a dialog, bought by its confirmation (360002) and
// owned from then on.
bool MainJob::BuyScenery() {
  DismissStandingBox();
  // The editor opens on the layout slots' reply, as the HUD's mode slot button asks for it.
  game::ServerApi::RequestLayoutSlotStates(true);
  game::BaseLayoutWindow* editor = nullptr;
  if (!WaitFor([&editor] { return (editor = OpenWindow<game::BaseLayoutWindow>()) != nullptr; }, kReplySeconds)) {
    return summary_.Fail("scenery", "the layout slots' reply opened no layout editor");
  }
  AwaitReplies();
  const engine::Ref<game::BaseLayoutWindow> held(editor);
  const game::SlotEntryModel& entries = game::SlotEntryModel::Instance();
  // The slot view with its scenery row shows once the editor's camera has
  // zoomed in and the scenery list's reply filled the row.
  int32_t scenery = 0;
  WaitFor([&] {
    for (int32_t n = 1; held && n <= game::BaseLayoutWindow::kSceneryCount && scenery == 0; ++n) {
      const game::SlotEntry* entry = entries.GetEntry(n);
      if (entry != nullptr && !entry->unlocked && Shown(editor->sceneryButtons[static_cast<size_t>(n - 1)].Get())) {
        scenery = n;
      }
    }
    return scenery != 0;
  }, kReplySeconds);
  if (scenery != 0) WaitFor([] { return false; }, kSettleSeconds);
  std::string failed, asked;
  if (scenery == 0) {
    failed = "the editor's scenery row offered no scenery to buy";
  } else {
    TouchElement(editor->sceneryButtons[static_cast<size_t>(scenery - 1)]->gameObject());
    game::MessageBoxPopup* box = nullptr;
    const bool dialog = WaitFor([&box] { return (box = game::PopupManager::Instance().GetMessageBox()) != nullptr; },
                                kSettleSeconds);
    asked = dialog && box->messageLabel ? box->messageLabel->GetText() : std::string();
    const size_t sent = ServerCount(360002);
    if (!dialog || !box->firstButton) {
      failed = "the scenery's touch asked for no purchase";
    } else if (!TouchElement(box->firstButton->gameObject()) ||
               !WaitFor([&] {
                 const game::SlotEntry* entry = entries.GetEntry(scenery);
                 return ServerCount(360002) > sent && entry != nullptr && entry->unlocked;
               }, kReplySeconds)) {
      failed = "the purchase dialog's confirmation bought no scenery";
    }
    DismissStandingBox("the layout editor");
  }
  if (held && editor->IsOpen() && editor->closeButton) TouchElement(editor->closeButton->gameObject());
  if (held && editor->IsOpen()) editor->Close();
  AwaitReplies();
  if (!failed.empty()) return summary_.Fail("scenery", failed);
  summary_.Ok("scenery", "scenery " + std::to_string(scenery) + " of the layout editor's row asked \"" + asked +
                             "\"; its confirmation bought it (360002) and the player owns it");
  return true;
}

game::RotatingShopWindow* MainJob::OpenRotatingShop(const char* step) {
  ServerSetup& server = *serverSetup();
  DismissStandingBox();
  constexpr int64_t kShopCurrency = 500;
  server.StageShopCurrency(kShopCurrency);
  // The player's data read again, as a sign-in reads it.
  game::PlayerData::RequestData();
  AwaitReplies();
  server.StageShopCurrency(std::nullopt);
  if (game::PlayerData::GetKind22Amount() < 1) {
    summary_.Fail(step, "the player's data gave no shop currency");
    return nullptr;
  }
  game::HubScreen* hub = game::WindowManager::Instance().GetOrCreate<game::HubScreen>();
  if (hub == nullptr) {
    summary_.Fail(step, "no catalogue");
    return nullptr;
  }
  // The catalogue opened here asks for the shop's offers as the HUD's
  // catalogue button does: after a restart the offers a step before asked
  // for are gone with the model they filled.
  game::ServerApi::RequestEntryBoardOnce(false);
  AwaitReplies();
  hub->Open(1);
  game::Button2D* opener = nullptr;
  const bool hubShown = WaitFor([&] { return hub->IsOpen() && Shown(opener = hub->topButtonC.Get()); }, kReplySeconds);
  if (hubShown) AwaitReplies();
  if (!hubShown || !Shown(opener = hub->topButtonC.Get()) || !TouchElement(opener->gameObject())) {
    CloseIfOpen<game::HubScreen>();
    summary_.Fail(step, "the catalogue showed no rotating shop button");
    return nullptr;
  }
  // The shop's own requests answered first: their replies fill its rows
  // anew, and a player reads the rows once the wait is gone.
  WaitFor([] { return OpenWindow<game::RotatingShopWindow>() != nullptr; }, kReplySeconds);
  AwaitReplies();
  game::RotatingShopWindow* shop = OpenWindow<game::RotatingShopWindow>();
  if (shop == nullptr) {
    CloseIfOpen<game::HubScreen>();
    summary_.Fail(step, "the catalogue's rotating shop button opened no rotating shop");
  }
  return shop;
}

// The rotating shop from the catalogue's button, with shop currency the
// player's data gives: an offer's buy button asks in the shop's dialog,
// whose Cancel takes it down with nothing bought; asked again, its
// confirmation buys it (431003) and marks it sold.
bool MainJob::BuyRotatingOffer() {
  if (OpenRotatingShop("rotating shop") == nullptr) return false;
  game::RotatingShopWindow* shop = nullptr;
  game::Button2D* buy = nullptr;
  int32_t slot = 0;
  const auto& offers = game::ConfirmationRequestModel::Instance().Offers;
  // The first offer not sold, with its buy button shown.
  const bool listed = WaitFor([&] {
    shop = OpenWindow<game::RotatingShopWindow>();
    if (shop == nullptr || !shop->offerList) return false;
    for (int32_t i = 0; i < shop->offerList->GetItemCount(); ++i) {
      game::Element2D* row = shop->offerList->GetItem(i);
      if (row == nullptr) continue;
      for (game::Button2D* button : row->gameObject()->GetComponentsInChildren<game::Button2D>()) {
        if (button->name() != game::RotatingShopWindow::kViewBuy || !Shown(button)) continue;
        const auto offer = offers.find(button->GetData<int32_t>(game::RotatingShopWindow::kSlotKey));
        if (offer != offers.end() && offer->second.Sold != 1) {
          buy = button;
          slot = offer->first;
          return true;
        }
      }
    }
    return false;
  }, kReplySeconds);
  std::string failed, asked;
  if (!listed) {
    int32_t sold = 0;
    for (const auto& [id, offer] : offers) sold += offer.Sold == 1 ? 1 : 0;
    failed = "the rotating shop listed no offer to buy (" +
             (shop == nullptr ? std::string("the shop not open")
                              : std::to_string(shop->offerList ? shop->offerList->GetItemCount() : 0) + " rows") +
             ", " + std::to_string(offers.size()) + " offers, " + std::to_string(sold) + " of them sold, replies " +
             (RepliesIn() ? "in" : "still out") + ")";
  } else {
    const engine::Ref<game::RotatingShopWindow> held(shop);
    const size_t sent = ServerCount(431003);
    const auto dialogShown = [&] { return held && Shown(shop->dialogPanel.Get()); };
    const auto sold = [&] {
      const auto offer = offers.find(slot);
      return offer != offers.end() && offer->second.Sold == 1;
    };
    // The buy button's dialog, first declined by its Cancel: down, nothing
    // sent, the offer still for sale.
    bool landed = TouchElement(buy->gameObject());
    if (landed && WaitFor(dialogShown, kSettleSeconds)) {
      if (!shop->dialogCancelButton || !TouchElement(shop->dialogCancelButton->gameObject()) ||
          !WaitFor([&] { return held && !Shown(shop->dialogPanel.Get()); }, kSettleSeconds)) {
        failed = "the purchase dialog's Cancel did not take it down";
      } else {
        WaitFor([] { return false; }, kSettleSeconds);
        if (ServerCount(431003) != sent || sold()) failed = "the purchase dialog's Cancel bought the offer";
      }
      landed = failed.empty() && held && TouchElement(buy->gameObject());
    }
    if (failed.empty() && (!landed || !WaitFor(dialogShown, kSettleSeconds))) {
      game::MessageBoxPopup* box = game::PopupManager::Instance().GetMessageBox();
      failed = std::string("the offer's buy button opened no purchase dialog (") +
               (landed ? "the finger pressed it" : "the finger did not land on it") + ", shop currency " +
               std::to_string(game::PlayerData::GetKind22Amount()) +
               (box != nullptr && box->messageLabel ? ", a box said \"" + box->messageLabel->GetText() + "\"" : "") +
               (held ? "" : ", the shop closed") + ")";
    } else if (failed.empty()) {
      asked = TextOf(shop->dialogTextLabel);
      if (!shop->dialogConfirmButton || !TouchElement(shop->dialogConfirmButton->gameObject()) ||
          !WaitFor([&] { return ServerCount(431003) > sent && sold(); }, kReplySeconds)) {
        failed = "the dialog's confirmation bought no offer (" + std::to_string(ServerCount(431003) - sent) +
                 " purchase request(s) reached the server)";
      }
    }
    AwaitReplies();
    DismissStandingBox("the rotating shop");
  }
  CloseIfOpen<game::RotatingShopWindow>();
  CloseIfOpen<game::HubScreen>();
  AwaitReplies();
  if (!failed.empty()) return summary_.Fail("rotating shop", failed);
  summary_.Ok("rotating shop", "with shop currency from the player's data, offer " + std::to_string(slot) +
                                   "'s buy button asked \"" + asked +
                                   "\"; the dialog's Cancel took it down with nothing bought, and the "
                                   "confirmation bought it (431003) and marked it sold");
  return true;
}

// The rotating shop's other purchases, with shop currency from the
// player's data and the paid refresh's premium given (staged): the draw
// panel's Buy opens the wheel, whose X takes it down; opened again, its spin
// asks the draw's price in the purchase dialog, whose confirmation draws
// (431004); the wheel stops on the prize, shown in the dialog whose OK
// takes it down. The featured offer's Buy asks
// its price and the confirmation buys it (431004). The paid refresh asks
// for its premium in a box whose No sends and pays nothing; asked again,
// the box's confirmation pays it (431002); the offers
// come anew with the shop's next state.
bool MainJob::DrawFromRotatingShop() {
  constexpr const char* kStep = "rotating shop draw";
  ServerSetup& server = *serverSetup();
  game::RotatingShopWindow* opened = OpenRotatingShop(kStep);
  if (opened == nullptr) return false;
  const engine::Ref<game::RotatingShopWindow> shop(opened);
  const game::ConfirmationRequestModel& model = game::ConfirmationRequestModel::Instance();
  const auto buyOf = [](const engine::Ref<game::Element2D>& panel) -> game::Button2D* {
    if (!panel) return nullptr;
    for (game::Button2D* button : panel->gameObject()->GetComponentsInChildren<game::Button2D>()) {
      if (button->name() == game::RotatingShopWindow::kViewBuy && Shown(button)) return button;
    }
    return nullptr;
  };
  std::string failed;
  // The purchase dialog up, its confirmation pressed and `command` sent,
  // then `done`; false with `failed` said.
  const auto confirm = [&](const std::string& what, int32_t command, const std::function<bool()>& done,
                           std::string& asked) {
    if (!WaitFor([&shop] { return shop && Shown(shop->dialogPanel.Get()); }, kSettleSeconds)) {
      failed = what + " opened no purchase dialog (shop currency " +
               std::to_string(game::PlayerData::GetKind22Amount()) + ")";
      return false;
    }
    WaitFor([] { return false; }, kSettleSeconds);
    asked = shop ? TextOf(shop->dialogTextLabel) : std::string();
    const size_t sent = ServerCount(command);
    if (!shop || !shop->dialogConfirmButton || !TouchElement(shop->dialogConfirmButton->gameObject())) {
      failed = what + "'s dialog took no touch on its confirmation";
      return false;
    }
    if (!WaitFor([&] { return ServerCount(command) > sent && done(); }, kReplySeconds)) {
      failed = what + "'s confirmation " + (ServerCount(command) > sent ? "was answered with no effect" : "sent no " +
                                             std::to_string(command));
      return false;
    }
    AwaitReplies();
    return true;
  };
  std::string drawAsked, featuredAsked, refreshAsked;
  int32_t drawPaid = 0;
  // The draw and its wheel: opened and closed by its X, opened again and
  // spun; the prize shows in the dialog, whose OK takes it down.
  const auto openWheel = [&] {
    game::Button2D* drawBuy = shop ? buyOf(shop->drawPanel) : nullptr;
    return drawBuy != nullptr && TouchElement(drawBuy->gameObject()) &&
           WaitFor([&shop] { return shop && Shown(shop->wheelPanel.Get()) && shop->spinButton &&
                                    shop->spinButton->IsEnabled(); }, kSettleSeconds);
  };
  const int32_t currencyBefore = game::PlayerData::GetKind22Amount();
  std::string prize;
  if (!openWheel()) {
    failed = "the draw panel's Buy opened no wheel";
  } else if (!shop || !shop->wheelCloseButton || !TouchElement(shop->wheelCloseButton->gameObject()) ||
             !WaitFor([&shop] { return shop && !Shown(shop->wheelPanel.Get()); }, kSettleSeconds)) {
    failed = "the wheel's X did not take it down";
  } else if (!openWheel()) {
    failed = "the draw panel's Buy opened no wheel the second time";
  } else if (!shop || !TouchElement(shop->spinButton->gameObject())) {
    failed = "the wheel's spin took no touch";
  } else if (confirm("the wheel's spin", 431004, [currencyBefore] { return game::PlayerData::GetKind22Amount() < currencyBefore; },
                     drawAsked)) {
    drawPaid = currencyBefore - game::PlayerData::GetKind22Amount();
    // The wheel turns its revolutions, stops on the prize and shows it.
    if (!WaitFor([&shop] { return shop && Shown(shop->dialogOkButton.Get()); }, kReplySeconds)) {
      failed = "the wheel showed no prize after the draw";
    } else {
      WaitFor([] { return false; }, kSettleSeconds);
      prize = shop ? TextOf(shop->dialogCountLabel) : std::string();
      if (!shop || !TouchElement(shop->dialogOkButton->gameObject()) ||
          !WaitFor([&shop] { return shop && !Shown(shop->dialogPanel.Get()); }, kSettleSeconds)) {
        failed = "the prize's OK did not take the dialog down";
      }
    }
  }
  DismissStandingBox("the rotating shop");
  // The featured offer.
  if (failed.empty()) {
    game::Button2D* featuredBuy = shop ? buyOf(shop->featuredPanel) : nullptr;
    if (featuredBuy == nullptr || !TouchElement(featuredBuy->gameObject())) {
      failed = "the featured offer's Buy took no touch";
    } else {
      confirm("the featured offer's Buy", 431004, [&model] { return model.Featured.Sold == 1; }, featuredAsked);
    }
    DismissStandingBox("the rotating shop");
  }
  // The paid refresh, its premium given.
  const int32_t refreshPrice = model.resetPrice;
  int32_t refreshPaid = 0;
  bool given = false;
  if (failed.empty()) {
    server.GivePremium(refreshPrice);
    given = true;
    game::PlayerData::RequestData();
    AwaitReplies();
    const int32_t premiumBefore = game::MainSceneController::GetWallet().GetPremium();
    const size_t sent = ServerCount(431002);
    game::MessageBoxPopup* box = nullptr;
    const auto ask = [&] {
      return shop && shop->paidRefreshButton && TouchElement(shop->paidRefreshButton->gameObject()) &&
             WaitFor([&box] { return (box = game::PopupManager::Instance().GetMessageBox()) != nullptr && box->IsOpen(); },
                     kSettleSeconds);
    };
    // The box's No, and a moment for what it might send.
    const auto declined = [&] {
      game::Button2D* no = box->secondButton.Get();
      const auto gone = [] {
        const game::MessageBoxPopup* open = game::PopupManager::Instance().GetMessageBox();
        return open == nullptr || !open->IsOpen();
      };
      if (no == nullptr || !TouchElement(no->gameObject()) || !WaitFor(gone, kSettleSeconds)) return false;
      WaitFor([] { return false; }, kSettleSeconds);
      return true;
    };
    // Its box's No first: down, nothing sent, nothing paid.
    if (!ask()) {
      failed = "the paid refresh asked for no premium";
    } else if (!declined()) {
      failed = "the paid refresh's box stayed after its No";
    } else if (ServerCount(431002) != sent || game::MainSceneController::GetWallet().GetPremium() != premiumBefore) {
      failed = "the paid refresh's No refreshed (" + std::to_string(ServerCount(431002) - sent) + " request(s) 431002)";
    } else if (!ask()) {
      failed = "the paid refresh asked for no premium after its No";
    } else {
      WaitFor([] { return false; }, kSettleSeconds);
      refreshAsked = box->messageLabel ? box->messageLabel->GetText() : std::string();
      game::Button2D* yes = box->firstButton.Get();
      if (yes == nullptr || !TouchElement(yes->gameObject()) ||
          !WaitFor([&] { return ServerCount(431002) > sent; }, kReplySeconds)) {
        failed = "the paid refresh's box sent no refresh (431002)";
      } else {
        AwaitReplies();
        given = false;
        refreshPaid = premiumBefore - game::MainSceneController::GetWallet().GetPremium();
      }
    }
    DismissStandingBox("the rotating shop");
  }
  if (given) {
    server.GivePremium(-refreshPrice);
    game::PlayerData::RequestData();
  }
  CloseIfOpen<game::RotatingShopWindow>();
  CloseIfOpen<game::HubScreen>();
  AwaitReplies();
  if (!failed.empty()) return summary_.Fail(kStep, failed);
  if (refreshPaid != refreshPrice) {
    return summary_.Fail(kStep, "the paid refresh paid " + std::to_string(refreshPaid) + " premium, not its " +
                                    std::to_string(refreshPrice));
  }
  summary_.Ok(kStep, "the draw panel's Buy opened the wheel, taken down by its X; opened again, its spin asked \"" +
                         drawAsked + "\", the confirmation drew (431004) for " + std::to_string(drawPaid) +
                         " shop currency and the wheel stopped on its prize (" + prize + "), whose OK took it down; the featured"
                         " offer's Buy asked \"" + featuredAsked + "\" and its confirmation bought it (431004); the paid"
                         " refresh asked \"" + refreshAsked + "\", its box's No sent nothing and its Yes paid " + std::to_string(refreshPaid) +
                         " premium (given for it) for the refresh (431002)");
  return true;
}

// The side menu's chat from the HUD's menu button: another player's message
// arrives in the open room, and the player's own text goes out by the send
// button and comes back in the room's list.
bool MainJob::MeetChatMessage() {
  ServerSetup& server = *serverSetup();
  DismissStandingBox();
  WaitFor([] { return false; }, kSettleSeconds);
  game::ChatWindow* chat = OpenChatFromHud("chat message");
  if (chat == nullptr) return false;
  const auto closeMenu = [] { CloseIfOpen<game::ModeFrameWindow>(); };
  const std::string roomKey = chat->roomKey;
  const auto listed = [&roomKey](const std::string& text) {
    const auto& lists = game::ChatModel::Instance().firstFamilyLists;
    const auto room = lists.find(roomKey);
    if (room == lists.end()) return false;
    for (const auto& message : room->second) {
      if (message && message->text.value_or("") == text) return true;
    }
    return false;
  };
  const ServerSetup::Opponent sender{.userId = "demo-rival-2", .name = "Sable Fox", .level = 5};
  const std::string arriving = "Sable Fox here: who trades a siege tip for a wall tip?";
  const int64_t id = server.AddChatMessage(roomKey, sender, arriving);
  // The open chat polls its room on its own.
  const bool arrived = id != 0 && WaitFor([&] { return listed(arriving); }, kReplySeconds);
  const std::string own = "Thanks for the tips, everyone!";
  bool sent = false;
  const engine::Ref<game::ChatWindow> held(chat);
  if (arrived && held && chat->textField && chat->sendButton) {
    chat->textField->SetText(own);
    sent = TouchElement(chat->sendButton->gameObject()) && WaitFor([&] { return listed(own); }, kReplySeconds);
  }
  closeMenu();
  if (id == 0) return summary_.Fail("chat message", "the local server took no message of another player");
  if (!arrived) return summary_.Fail("chat message", sender.name + "'s message did not arrive in the open chat");
  if (!sent) return summary_.Fail("chat message", "the send button's text did not come back in the room's list");
  summary_.Ok("chat message", sender.name + "'s message arrived in the open chat's room \"" + roomKey +
                                  "\" by its poll; the player's text went out by the send button and came back "
                                  "in the room's list");
  return true;
}

// A server announcement: the HUD's poll (350000, then 120016) brings it,
// the notice box shows it, its button puts the ticker up, whose label
// scrolls the text across the HUD; once the server takes it down, the next
// poll takes the ticker down too.
bool MainJob::ReadAnnouncementTicker() {
  ServerSetup& server = *serverSetup();
  DismissStandingBox();
  const std::string text = "Double rewards all weekend: build, train and win!";
  server.StageAnnouncement(text);
  // The HUD polls every 300 frames (10 s at 30 frames a second).
  constexpr double kPollSeconds = 25.0;
  game::MessageBoxPopup* box = nullptr;
  const bool boxed = WaitFor([&] {
    box = game::PopupManager::Instance().GetMessageBox();
    return box != nullptr && box->IsOpen() && box->messageLabel && box->messageLabel->GetText() == text;
  }, kPollSeconds);
  std::string failed;
  float from = 0.0f, to = 0.0f;
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  const engine::Ref<game::MainHudWindow> held(hud);
  if (!boxed) {
    failed = "the announcement's notice box did not show over the HUD";
  } else if (game::Button2D* ok = box->singleButton.Get(); ok == nullptr || !TouchElement(ok->gameObject())) {
    failed = "the notice box's button took no touch";
  } else if (!WaitFor([&] { return held && Shown(hud->tickerPanel.Get()) && TextOf(hud->tickerLabel) == text; },
                      kSettleSeconds * 3)) {
    failed = "the notice box's button put no ticker up with the announcement";
  } else {
    from = hud->tickerLabel->GetLocalPosition().x;
    WaitFor([] { return false; }, kSettleSeconds);
    Screenshot("ticker");
    to = held && hud->tickerLabel ? hud->tickerLabel->GetLocalPosition().x : from;
    if (!(to < from)) failed = "the ticker's label stood still";
  }
  server.StageAnnouncement("");
  const bool down = WaitFor([&] { return !game::PlayerData::announcementOn; }, kPollSeconds) &&
                    WaitFor([&] { return !held || !Shown(hud->tickerPanel.Get()); }, kSettleSeconds);
  DismissStandingBox();
  if (!failed.empty()) return summary_.Fail("announcement", failed);
  if (!down) return summary_.Fail("announcement", "the ticker stayed up after the server took the announcement down");
  summary_.Ok("announcement", "the server's announcement showed in the notice box; its button put the HUD's ticker "
                              "up, scrolling \"" + text + "\" (" + std::to_string(static_cast<int>(from - to)) +
                              " units in a second), and the next poll without it took the ticker down");
  return true;
}

// A sign-in whose bootstrap switches the batches' request compression on:
// the game starts over from its boot, reads the switch, and plays the
// session with compressed batches, which the server reads. The switch is
// unstaged at once, so the next sign-in goes plain again.
bool MainJob::SignInCompressed() {
  ServerSetup& server = *serverSetup();
  DismissStandingBox();
  const std::set<std::string> openBefore = OpenScreenNames();
  const bool plainBefore = !game::ServerConfig::BatchRequestCompressed();
  server.StageRequestCompression(true);
  std::string closed;
  const bool home = SignInAgain(false, openBefore, closed);
  server.StageRequestCompression(false);
  if (!home) return summary_.Fail("compressed session", "the sign-in did not come home" + restartStall_);
  if (!game::ServerConfig::BatchRequestCompressed()) {
    return summary_.Fail("compressed session", "the bootstrap's switch left the batches uncompressed");
  }
  // A batch of this session, read by the server and answered.
  const size_t sent = ServerCount(210014);
  game::PlayerDataLoader::Instance().RequestFriendBattleValues();
  AwaitReplies();
  if (ServerCount(210014) <= sent) {
    return summary_.Fail("compressed session", "no compressed batch reached the server");
  }
  summary_.Ok("compressed session", std::string(plainBefore ? "from plain batches, " : "") +
                                        "a sign-in whose bootstrap switched request compression on came home on "
                                        "compressed batches, and the server read this session's batch of 210014" +
                                        (closed.empty() ? std::string() : "; the login opened " + closed +
                                                                              ", closed by code"));
  return true;
}

// The defence report of a player whose timed pass runs, as the player's
// data read anew gives it: the report's own panels, not the timer-out
// panel with its shop; the pass ended again, the timer-out panel.
bool MainJob::SeeReportWithPassRunning() {
  ServerSetup& server = *serverSetup();
  constexpr int64_t kPassSeconds = 3 * 86400;
  const ServerSetup::ReportCounters before = server.SetDefenceReport({1, 300, 0, 0, -4, 0, 0, 0});
  const int64_t passBefore = server.SetPassSecondsLeft(kPassSeconds);
  // What the report shows, opened by the home sequence after the player's
  // data and the report's record were read again.
  struct Panels {
    bool opened = false, timerOut = false, shop = false, own = false;
    int32_t secondsLeft = 0;
    std::string percent, amounts;  // the timer-out panel's texts
  };
  const auto look = [this]() {
    Panels seen;
    game::PlayerData::RequestData();
    game::PlayerDataLoader::Instance().RequestFriendBattleValues();
    AwaitReplies();
    seen.secondsLeft = game::PlayerData::BoostSecondsLeft(engine::Time::realtimeSinceStartup());
    game::MapSelectionController* selection = game::SceneRefs::selection.Get();
    if (selection == nullptr || game::FriendBattleList::Instance().GetReportCount() < 1) return seen;
    selection->ResetSequence();
    selection->StartSequence();
    game::DefenseReportWindow* report = nullptr;
    if (!WaitFor([&report] { return (report = OpenWindow<game::DefenseReportWindow>()) != nullptr; }, kReplySeconds)) {
      return seen;
    }
    WaitFor([] { return false; }, kSettleSeconds);
    seen.opened = true;
    seen.timerOut = Shown(report->timerOutPanel.Get());
    seen.shop = Shown(report->timerOutShopButton.Get());
    seen.own = Shown(report->nothingToRestore.Get()) || Shown(report->restoreSection.Get());
    if (report->timerOutPercentLabel) seen.percent = report->timerOutPercentLabel->GetText();
    if (report->timerOutAmountsLabel) seen.amounts = report->timerOutAmountsLabel->GetText();
    CloseIfOpen<game::DefenseReportWindow>();
    return seen;
  };
  const Panels running = GoHome("pass report") ? look() : Panels{};
  server.SetPassSecondsLeft(0);
  const Panels ended = GoHome("pass report") ? look() : Panels{};
  server.SetPassSecondsLeft(passBefore);
  server.SetDefenceReport(before);
  game::PlayerData::RequestData();
  game::PlayerDataLoader::Instance().RequestFriendBattleValues();
  AwaitReplies();
  if (!running.opened || !ended.opened) return summary_.Fail("pass report", "the home sequence opened no staged report");
  if (running.secondsLeft < 1 || running.timerOut || !running.own) {
    return summary_.Fail("pass report", "with the pass running (" + std::to_string(running.secondsLeft) +
                                            " s left in the player's data) the report showed " +
                                            (running.timerOut ? "its timer-out panel" : "none of its own panels"));
  }
  if (!ended.timerOut || !ended.shop) {
    return summary_.Fail("pass report", "with the pass ended the report showed no timer-out panel with its shop");
  }
  // The share the player data gives, of the 300 gold the staged defence took.
  const int32_t share = game::PlayerData::reportPercentage;
  const std::string recovered = std::to_string(300 * share / 100);
  if (share < 1 || ended.percent.find(std::to_string(share)) == std::string::npos ||
      ended.amounts.find(recovered) == std::string::npos) {
    return summary_.Fail("pass report", "the timer-out panel read \"" + ended.percent + "\" and \"" + ended.amounts +
                                            "\", not the player data's share of " + std::to_string(share) + "%");
  }
  summary_.Ok("pass report", "with the timed pass running (" + game::DurationFormatter::Format(running.secondsLeft) +
                                 " left, from the player's data) the defence report showed its own panels, not the "
                                 "timer-out panel; the pass ended, it showed the timer-out panel and its shop button, "
                                 "reading \"" + ended.percent + "\" and \"" + ended.amounts +
                                 "\" (the player data's share, " + std::to_string(share) + "%)");
  return true;
}

// A defence that damaged a paid-line piece of the player's base: the marks
// reply lists it, the report opened by the home sequence lists it to
// restore, and its restore button pays the cost, tells the server (210018)
// and clears the piece's damage.
bool MainJob::RestoreDamagedPiece() {
  ServerSetup& server = *serverSetup();
  const std::string userId = game::AccountSession::Instance().GetUserId();
  std::shared_ptr<game::MapObjectData> piece;
  for (const auto& [id, record] : game::PlayerDataLoader::Instance().ownPlacements) {
    if (record && record->kind == game::BuildingKind::PaidLine && record->level > 0 && !record->pending) {
      piece = record;
      break;
    }
  }
  if (piece == nullptr) return summary_.Fail("restore", "the player's base holds no paid-line piece");
  const ServerSetup::ReportCounters before = server.SetDefenceReport({1, 200, 0, 0, -3, 0, 0, 0});
  server.StageMarks(userId, {piece->id});
  game::PlayerDataLoader::Instance().RequestOwnMarks();
  game::PlayerDataLoader::Instance().RequestFriendBattleValues();
  AwaitReplies();
  const auto unstage = [&] {
    server.StageMarks(userId, {});
    server.SetDefenceReport(before);
    game::PlayerDataLoader::Instance().RequestFriendBattleValues();
    AwaitReplies();
  };
  if (!piece->pending) {
    unstage();
    return summary_.Fail("restore", "the marks reply left piece " + std::to_string(piece->id) + " undamaged");
  }
  game::MapSelectionController* selection = game::SceneRefs::selection.Get();
  game::DefenseReportWindow* report = nullptr;
  if (selection != nullptr) {
    selection->ResetSequence();
    selection->StartSequence();
    WaitFor([&report] { return (report = OpenWindow<game::DefenseReportWindow>()) != nullptr; }, kReplySeconds);
  }
  if (report == nullptr) {
    piece->pending = false;
    unstage();
    return summary_.Fail("restore", "the home sequence opened no report of the staged defence");
  }
  WaitFor([] { return false; }, kSettleSeconds);
  const size_t listed = report->toRestore.size();
  const int32_t cost = report->restoreCost;
  game::Button2D* button = Shown(report->restoreButton.Get()) ? report->restoreButton.Get()
                           : Shown(report->timerOutRestoreButton.Get()) ? report->timerOutRestoreButton.Get()
                                                                          : nullptr;
  const int32_t walletBefore = game::MainSceneController::GetWallet().GetResource1();
  const size_t sent = ServerCount(210018);
  const bool touched = button != nullptr && TouchElement(button->gameObject());
  const bool told = touched && WaitFor([sent, this] { return ServerCount(210018) > sent; }, kReplySeconds);
  AwaitReplies();
  const int32_t paid = walletBefore - game::MainSceneController::GetWallet().GetResource1();
  CloseIfOpen<game::DefenseReportWindow>();
  const bool cleared = !piece->pending;
  // The server repaired it too: the marks asked again, as the next home
  // sequence asks, no longer list it.
  bool markedAgain = false;
  if (cleared && told) {
    game::PlayerDataLoader::Instance().RequestOwnMarks();
    AwaitReplies();
    markedAgain = piece->pending;
  }
  piece->pending = false;
  unstage();
  if (listed != 1) {
    return summary_.Fail("restore", "the report listed " + std::to_string(listed) + " pieces to restore, not the damaged one");
  }
  if (button == nullptr) return summary_.Fail("restore", "the report showed no restore button");
  if (!told) return summary_.Fail("restore", "the report's restore button sent no restore (210018)");
  if (!cleared) return summary_.Fail("restore", "the restore left the piece damaged");
  if (markedAgain) return summary_.Fail("restore", "the marks reply after the restore marked the piece damaged again");
  summary_.Ok("restore", "the marks reply marked paid-line piece " + std::to_string(piece->id) +
                             " damaged; the defence report listed it to restore for " + std::to_string(cost) +
                             ", its restore button paid " + std::to_string(paid) +
                             ", sent the restore (210018) and the piece stands restored; the marks asked again "
                             "list it no more");
  return true;
}

// The board chat on a board staged in its battle phase, opened by the HUD's
// war button and the launcher's tile: its chat tab by touch, the player's
// text sent by the send button, answered by the server and shown in the
// board's chat.
bool MainJob::SendBoardChat() {
  TourBoard board(*this);
  std::string why;
  game::EntryBoardWindow* window = board.OpenStaged(why);
  if (window == nullptr) {
    board.ComeHome();
    return summary_.Fail("board chat", "no staged board opened: " + why);
  }
  const engine::Ref<game::EntryBoardWindow> held(window);
  game::InteractiveElement2D* tab = nullptr;
  if (game::TabView2D* tabs = window->mainTabs.Get()) {
    const size_t index = static_cast<size_t>(game::EntryBoardWindow::kChatTab);
    if (index < tabs->tabs.size()) tab = tabs->tabs[index].Get();
  }
  const auto inputShown = [&held] {
    return held && held->chatInputField && ElementShown(held->chatInputField.Get()) && held->chatSendButton &&
           ElementShown(held->chatSendButton.Get());
  };
  if (tab == nullptr || !TouchElement(tab->gameObject()) || !WaitFor(inputShown, kReplySeconds)) {
    return summary_.Fail("board chat", "the board's chat tab showed no text field and send button");
  }
  AwaitReplies();
  const std::string own = "Hold the ridge, I take the mill!";
  const bool boardA = window->chatChannelIndex == 1;
  const auto shown = [&held, &own] {
    if (!held || !held->chatView) return false;
    for (game::Label2D* label : held->chatView->gameObject()->GetComponentsInChildren<game::Label2D>()) {
      if (label->GetText().find(own) != std::string::npos) return true;
    }
    return false;
  };
  const auto listed = [boardA, &own] {
    game::ChatModel& model = game::ChatModel::Instance();
    for (const auto& message : boardA ? model.GetBoardAMessages() : model.GetBoardBMessages()) {
      // The server's copy carries its id; the send's own echo has none.
      if (message && message->text.value_or("") == own && !message->id.value_or("").empty()) return true;
    }
    return false;
  };
  window->chatInputField->SetText(own);
  const bool touched = TouchElement(window->chatSendButton->gameObject());
  const bool answered = touched && WaitFor([&held] { return !held || !held->chatSendLock; }, kReplySeconds);
  const bool arrived = answered && WaitFor([&] { return listed() && shown(); }, kReplySeconds);
  const bool home = board.ComeHome();
  board.End();
  if (!home) return summary_.Fail("board chat", "the board closed, the home base did not stand again");
  if (!touched) return summary_.Fail("board chat", "the touch on the board chat's send button did not land on it");
  if (!answered) return summary_.Fail("board chat", "the board chat's send got no answer");
  if (!arrived) {
    return summary_.Fail("board chat", std::string("the sent text ") + (listed() ? "was not shown" : "did not come back") +
                                           " in the board's chat");
  }
  summary_.Ok("board chat", std::string("on the staged board, its chat tab's send button sent the player's text to ") +
                                (boardA ? "the first" : "the second") +
                                " board channel; the server took it and the board's chat shows it");
  return true;
}

}  // namespace app
