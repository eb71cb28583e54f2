// The clan leader's step, after the clan war: the player joins an open
// clan, is made its leader (staged) and signs in again. On the clan
// window's gifts page the free gift is claimed; the expired one's Discard
// is declined, then it is bought for premium (staged), its price box
// declined once. A member's resource request on the squad board is paid
// (resource 1 staged). Another player's application (staged) is taken in
// from the join requests page, and the new member is removed from its
// member card, the removal's box answered yes. The lead goes back to the
// clan's leader. The clan event, in its claim phase, is opened from the
// HUD: its level's claim pressed. The
// player leaves the clan, and the server's wallet is put back.
#include <string>

#include "app/ElementShown.h"
#include "app/JobSummary.h"
#include "app/JobStepPresses.h"
#include "app/JobWindows.h"
#include "app/ListRowTarget.h"
#include "app/MainJob.h"
#include "app/MainJobTourStage.h"
#include "app/ServerSetup.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiLobby.h"
#include "game/models/ClanModel.h"
#include "game/models/PlayerData.h"
#include "game/screens/clan/ClanResourceRequestWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/clan/MetaEventWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

constexpr const char* kStep = "clan leader";
constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;
// The expired demo gift's price, with room to spare.
constexpr int64_t kStagedPremium = 100;
constexpr int64_t kStagedResource = 1000;
constexpr size_t kClaimPart = game::ClanWindow::kGiftClaim;
constexpr size_t kBuyPart = game::ClanWindow::kGiftBuy;
constexpr size_t kDiscardPart = game::ClanWindow::kGiftDiscard;

game::Button2D* RowButton(game::ListView2D* list, int32_t row, size_t part) {
  auto* cell = list != nullptr ? dynamic_cast<game::ListItem2D*>(list->GetItem(row)) : nullptr;
  if (cell == nullptr || part >= cell->parts.size() || !cell->parts[part]) return nullptr;
  return cell->parts[part]->GetComponent<game::Button2D>();
}

}  // namespace

bool MainJob::PlayClanLeader() {
  if (!options_.tour) return true;
  OpenClanStay stay;
  if (!EnterOpenClan(kStep, stay)) return stay.server == nullptr;
  ServerSetup* server = stay.server;
  const std::string& userId = stay.userId;
  game::ServerApi::RequestOwnClan();
  AwaitReplies();
  std::string leader;
  for (const auto& [id, member] : game::ClanModel::Instance().ownClan.members) {
    if (id != userId && member.rank == game::ClanWindow::kLeaderRank) leader = id;
  }
  const std::array<int64_t, 4> wallet = StagePremium(kStagedPremium);
  // Enough of resource 1 for a member's request with the clan's bonus.
  server->ChangeWallet({kStagedResource, 0, 0, 0});
  game::PlayerData::RequestData();
  AwaitReplies();
  JobStepPresses presses(*this, "the clan window");
  std::string& failed = presses.failed;
  const auto fail = [&presses](std::string why) { return presses.Fail(std::move(why)); };
  if (server->ClanOf(userId) == 0 || !server->LeadClan(userId)) fail("the local server made the player no clan's leader");
  // A war once met keeps the war state blocking removals until the next
  // login: the leader signs in again, in the clan, with no war.
  std::string closed;
  if (failed.empty() && !SignInAgain(false, OpenScreenNames(), closed)) fail("the sign-in as the clan's leader did not come home");
  game::ServerApi::RequestOwnClan();
  // The members' short entries (their resource requests among them), as
  // the HUD's refresh asks for them once the player is in a clan.
  game::ServerApi::SendClanMemberData("");
  AwaitReplies();

  game::ClanWindow* window = failed.empty() ? game::WindowManager::Instance().GetOrCreate<game::ClanWindow>() : nullptr;
  if (window != nullptr) window->Open();
  const engine::Ref<game::ClanWindow> clan(window);
  const auto press = [&presses](game::Element2D* control, const std::string& name, const std::function<bool()>& done) {
    return presses.Press(control, name, done);
  };
  std::string& said = presses.said;
  const auto answer = [&presses](const std::string& after, bool yes) { return presses.Answer(after, yes); };
  const auto pageIs = [&](int32_t page) { return [&clan, page] { return clan && clan->currentPage == page; }; };
  const auto gifts = [] { return game::ClanModel::Instance().timedEntries.size(); };
  const auto held = [](int32_t id) {
    for (const game::ClanTimedEntry& gift : game::ClanModel::Instance().timedEntries) {
      if (gift.id == id) return true;
    }
    return false;
  };

  std::string gifted, requested, taken;
  if (clan == nullptr) fail("no clan window");
  // ---- the gifts page ----
  if (failed.empty() && WaitFor([&] { return clan && clan->currentPage == game::ClanWindow::kClanPage && RepliesIn(); },
                                kReplySeconds) &&
      press(clan->tabSlots[3].Get(), "gifts tab", pageIs(game::ClanWindow::kGiftPage))) {
    AwaitReplies();
    game::ListView2D* list = clan->giftList.Get();
    int32_t freeRow = -1, expiredRow = -1;
    for (int32_t row = 0; list != nullptr && row < list->GetItemCount(); ++row) {
      if (ElementShown(RowButton(list, row, kClaimPart)) && freeRow < 0) freeRow = row;
      if (ElementShown(RowButton(list, row, kBuyPart)) && expiredRow < 0) expiredRow = row;
    }
    const size_t before = gifts();
    std::string claimedName, boughtName;
    if (freeRow < 0 || expiredRow < 0) {
      fail("the gifts page listed " + std::to_string(before) + " gift(s), " + (freeRow < 0 ? "none to claim" : "none expired"));
    } else {
      game::Button2D* claim = RowButton(list, freeRow, kClaimPart);
      game::Button2D* buy = RowButton(list, expiredRow, kBuyPart);
      game::Button2D* discard = RowButton(list, expiredRow, kDiscardPart);
      const int32_t freeId = claim->GetData<int32_t>("clan_gift");
      const int32_t boughtId = buy->GetData<int32_t>("clan_gift");
      if (press(discard, "expired gift's Discard", [] { return PopupBox() != nullptr; }) &&
          answer("expired gift's Discard", false) && (held(boughtId) || fail("the declined Discard took the gift away")) &&
          press(claim, "free gift's Claim", [&] { return !held(freeId); })) {
        AwaitReplies();
        DismissStandingBox("the clan window");
        // The list was drawn again without the claimed gift.
        list = clan ? clan->giftList.Get() : nullptr;
        buy = nullptr;
        for (int32_t row = 0; list != nullptr && row < list->GetItemCount() && buy == nullptr; ++row) {
          if (game::Button2D* b = RowButton(list, row, kBuyPart); ElementShown(b) && b->GetData<int32_t>("clan_gift") == boughtId) buy = b;
        }
        if (press(buy, "expired gift's price button", [] { return PopupBox() != nullptr; }) &&
            answer("expired gift's price button", false) && (held(boughtId) || fail("the declined price bought the gift")) &&
            press(buy, "expired gift's price button", [] { return PopupBox() != nullptr; }) &&
            answer("expired gift's price button", true) &&
            (WaitFor([&] { return !held(boughtId) && RepliesIn(); }, kReplySeconds) ||
             fail("the price's yes left the expired gift in the clan model"))) {
          AwaitReplies();
          DismissStandingBox("the clan window");
          gifted = "the gifts page's free gift claimed, the expired one's Discard declined, its price declined once, "
                   "then bought (" + std::to_string(before) + " gifts to " + std::to_string(gifts()) + ")";
        }
      }
    }
  }
  // ---- a member's resource request paid from the squad board ----
  if (failed.empty() && press(clan->tabSlots[game::ClanWindow::kBoardTab - 1].Get(), "squad board tab",
                              pageIs(game::ClanWindow::kSquadBoardPage))) {
    AwaitReplies();
    game::ListView2D* board = clan->squadBoardList.Get();
    // The board lists the members' squads first, then their resource requests.
    game::Button2D* go = board != nullptr && board->GetItemCount() > 0
                             ? RowButton(board, board->GetItemCount() - 1, game::ClanWindow::kBoardButton)
                             : nullptr;
    game::ClanResourceRequestWindow* offer = nullptr;
    const size_t paid = ServerCount(220030);
    if (go == nullptr) {
      fail("the squad board listed no member's resource request");
    } else if (press(go, "request row's Go", [&] { return (offer = OpenWindow<game::ClanResourceRequestWindow>()) != nullptr; }) &&
               (WaitFor([&] {
                  return OpenWindow<game::ClanResourceRequestWindow>() != nullptr && ElementShown(offer->requestList.Get()) &&
                         offer->requestList->GetItemCount() > 0;
                }, kReplySeconds) || fail("the resource request window listed no request")) &&
               (PressAgainUnanswered(RowTarget(offer->requestList->GetItem(0)), "the request's row",
                                     [&] { return ElementShown(offer->payButton.Get()); }) ||
                fail("the request's row showed no pay button")) &&
               press(offer->payButton.Get(), "request's pay button", [&] { return ServerCount(220030) > paid; })) {
      AwaitReplies();
      DismissStandingBox("the clan window");
      requested = "the squad board's request row opened the member's resource request, whose row and pay button "
                  "paid it (220030)";
    }
  }
  // ---- an application taken in, the new member removed ----
  const ServerSetup::Opponent applicant{.userId = "demo-rival-3", .name = "Iron Lantern", .level = 6};
  if (failed.empty()) {
    server->ApplyToClan(applicant, server->ClanOf(userId));
    game::ServerApi::RequestClanApplications();
    AwaitReplies();
    const size_t accepts = ServerCount(220008), kicks = ServerCount(220012);
    game::ListView2D* requests = nullptr;
    const auto member = [&] { return game::ClanModel::Instance().ownClan.members.find(applicant.userId) != nullptr; };
    if (press(clan->tabSlots[0].Get(), "members tab", pageIs(game::ClanWindow::kClanPage)) &&
        press(clan->tabSlots[1].Get(), "join requests tab", pageIs(game::ClanWindow::kJoinRequestsPage)) &&
        (WaitFor([&] {
           requests = clan ? clan->joinRequestList.Get() : nullptr;
           return ElementShown(requests) && requests->GetItemCount() > 0 && RepliesIn();
         }, kReplySeconds) || fail("the join requests page listed no application")) &&
        (PressAgainUnanswered(RowTarget(requests->GetItem(0)), "the application's row",
                              [&] { return clan && ElementShown(clan->joinRequestAcceptButton.Get()); }) ||
         fail("the application's row showed no accept button")) &&
        press(clan->joinRequestAcceptButton.Get(), "application's accept button", [&] { return ServerCount(220008) > accepts; }) &&
        answer("application's accept", true) &&
        (WaitFor([&] { return member() && RepliesIn(); }, kReplySeconds) ||
         fail("the accepted applicant is no member in the clan model"))) {
      // The clan as the server keeps it, the new member's record among it.
      game::ServerApi::RequestOwnClan();
      AwaitReplies();
      // The new member's card from its row of the members page.
      int32_t row = 0;
      for (const auto& [id, m] : game::ClanModel::Instance().ownClan.members) {
        if (id == applicant.userId) break;
        ++row;
      }
      const game::ClanWindow::CardLayout* card = nullptr;
      if (press(clan->tabSlots[0].Get(), "members tab", pageIs(game::ClanWindow::kClanPage)) &&
          (WaitFor([&] { return clan && ElementShown(clan->memberList.Get()) && clan->memberList->GetItemCount() > row; },
                   kReplySeconds) || fail("the members page did not list the new member")) &&
          (PressAgainUnanswered(RowTarget(clan->memberList->GetItem(row)), "the new member's row", [&] {
             for (const auto& layout : clan->cardLayouts) {
               if (ElementShown(layout.root.Get())) card = &layout;
             }
             return card != nullptr;
           }) || fail("the new member's row opened no member card")) &&
          press(card->removalButton.Get(), "card's removal button", [] { return PopupBox() != nullptr; }) &&
          answer("card's removal button", true) &&
          (WaitFor([&] { return ServerCount(220012) > kicks && !member() && RepliesIn(); }, kReplySeconds) ||
           fail("the removal's yes " + std::string(ServerCount(220012) > kicks ? "left the member in the clan model"
                                                                               : "sent no removal (220012)") +
                " (its box said \"" + said + "\")"))) {
        taken = applicant.name + "'s application taken in (220008) and the new member removed from its card (220012)";
      }
    }
    server->ApplyToClan(applicant, 0);
  }
  DismissStandingBox("the clan window");
  if (clan && clan->IsOpen()) clan->Close();
  // ---- the clan event, in its claim phase, from the HUD ----
  std::string evented;
  game::MainHudWindow* hud = failed.empty() ? game::MainHudWindow::GetOpen() : nullptr;
  if (failed.empty() && hud == nullptr) fail("no HUD after the clan window closed");
  if (hud != nullptr) {
    WaitFor([] { return game::MainHudWindow::hudInputReady && RepliesIn(); }, kSettleSeconds * 3);
    game::MetaEventWindow* event = nullptr;
    const size_t claims = ServerCount(460002);
    if (press(hud->metaEventButton.Get(), "HUD's event button", [&] {
          return (event = OpenWindow<game::MetaEventWindow>()) != nullptr && !event->tasks.empty();
        }) &&
        press(event->levelIconButton.Get(), "event's claim", [&] { return ServerCount(460002) > claims; })) {
      AwaitReplies();
      DismissStandingBox("the event window");
      evented = "the HUD's event button opened the clan event on its ranking (its tasks closed in the claim phase), "
                "whose level's claim was taken (460002)";
    }
    DismissStandingBox("the event window");
    CloseIfOpen<game::MetaEventWindow>();
  }
  if (!leader.empty()) server->LeadClan(leader);
  if (stay.joined) LeaveJoinedClan(*server, userId);
  game::ServerApi::RequestOwnClan();
  AwaitReplies();
  PutWalletBack(wallet);
  if (!failed.empty()) return summary_.Fail(kStep, failed);
  summary_.Ok(kStep, "as the leader of a clan: " + gifted + "; " + requested + "; " + taken + "; " + evented + "; the lead handed back and the clan left");
  return GoHome(kStep);
}

}  // namespace app
