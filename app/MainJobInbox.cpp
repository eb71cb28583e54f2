// The services step's inbox: the HUD's inbox button lists the player's
// messages (420001); a tap on the supply message shows its attachments and
// its claim button takes them (420003) into the wallet; the welcome
// message is answered from its Reply's text entry (420008), and its delete
// button takes it off the list (420005); a message staged to expire in a
// moment, shown while its time runs out, is purged (420007); Receive all,
// answered Yes, claims what is left (420004) and empties the list. What the claims paid is taken back on the server
// after, as the rest of the run counts the wallet.
#include <string>

#include "app/ElementShown.h"
#include "app/JobSummary.h"
#include "app/JobWindows.h"
#include "app/ListRowTarget.h"
#include "app/MainJob.h"
#include "app/ServerSetup.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/models/InboxModel.h"
#include "game/models/PlayerData.h"
#include "game/net/messages/inbox/InboxListRequest.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/inbox/InboxWindow.h"
#include "game/screens/inbox/TextEntryPanel.h"
#include "game/screens/inbox/TextEntryWindow.h"
#include "game/screens/rewards/RewardGridWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/screens/inbox/ChoicePopup.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowManager.h"

namespace app {
namespace {

constexpr double kReplySeconds = 30.0;
constexpr double kSettleSeconds = 1.0;
constexpr const char* kStep = "inbox";
// The demo inbox's messages (content/localserver/features_d.json): the
// welcome, without attachments, and the supply drop, with three.
constexpr int32_t kWelcomeId = 9001;
constexpr int32_t kSupplyId = 9002;
// The staged message's time left as it is listed.
constexpr int64_t kExpiringSeconds = 2;
// What the player answers the welcome message.
constexpr const char* kReplyText = "Thank you, headquarters.";

// The list's cell of the message, or null.
game::ItemCell2D* CellOf(const game::InboxWindow& window, int64_t id) {
  game::ListView2D* list = window.entryList.Get();
  if (list == nullptr) return nullptr;
  for (int32_t i = 0; i < list->GetItemCount(); ++i) {
    auto* cell = dynamic_cast<game::ItemCell2D*>(list->GetItem(i));
    const auto* label = cell != nullptr ? cell->GetElementAs<game::Label2D>(game::InboxWindow::kCellId) : nullptr;
    if (label != nullptr && label->GetText() == std::to_string(id)) {
      // Scrolled into the view as a player's finger would.
      list->ScrollToItem(i, false);
      return cell;
    }
  }
  return nullptr;
}

const game::InboxMessage* MessageOf(int64_t id) {
  for (const game::InboxMessage& message : game::InboxModel::Instance().CurrentMessages) {
    if (message.MessageId == id) return &message;
  }
  return nullptr;
}

// The two-choice popup standing in front, or null.
game::ChoicePopup* OpenChoicePopup() {
  game::ChoicePopup* popup = nullptr;
  for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
    if (auto* standing = dynamic_cast<game::ChoicePopup*>(open); standing != nullptr && standing->IsOpen()) {
      popup = standing;
    }
  }
  return popup;
}

}  // namespace

bool MainJob::PressInbox() {
  ServerSetup& server = *serverSetup();
  DismissStandingBox();
  game::MainHudWindow* hud = game::MainHudWindow::GetOpen();
  if (hud == nullptr || !ElementShown(hud->inboxButton.Get())) return summary_.Fail(kStep, "the HUD showed no inbox button");
  const std::array<int64_t, 4> walletBefore = server.Wallet();
  const int64_t staged = server.AddInboxLinkMessage("Field report", "A patrol report that expires at once.",
                                                    kExpiringSeconds);
  game::InboxWindow* window = nullptr;
  const auto listed = [&window] {
    window = OpenWindow<game::InboxWindow>();
    return window != nullptr && window->entryList && window->entryList->GetItemCount() > 0 && RepliesIn();
  };
  std::string failed;
  std::string claimed;
  const auto fail = [&failed](std::string why) {
    if (failed.empty()) failed = std::move(why);
    return false;
  };
  // A message's row tapped until the window shows it selected.
  const auto select = [&](int64_t id, const std::string& name) {
    game::ItemCell2D* cell = window != nullptr ? CellOf(*window, id) : nullptr;
    if (cell == nullptr) return fail("the inbox listed no " + name);
    return PressAgainUnanswered(RowTarget(cell), "the " + name + "'s row",
                                [&] { return OpenWindow<game::InboxWindow>() != nullptr && window->selectedId == id; }) ||
           fail("a tap on the " + name + "'s row did not select it");
  };
  const size_t lists = ServerCount(game::InboxListRequest::kCommand);
  const size_t purges = ServerCount(420007);
  WaitFor([] { return game::MainHudWindow::hudInputReady; }, kReplySeconds);
  if (!PressAgainUnanswered(hud->inboxButton->gameObject(), "the HUD's inbox button", listed)) {
    fail("the HUD's inbox button opened no listed inbox (420001 sent " +
         std::to_string(ServerCount(game::InboxListRequest::kCommand) - lists) + " times)");
  }
  const engine::Ref<game::InboxWindow> held(window);
  // The supply message's claim.
  if (failed.empty() && select(kSupplyId, "supply message")) {
    const size_t sent = ServerCount(420003);
    if (!ElementShown(window->claimButton.Get())) {
      fail("the supply message showed no claim button");
    } else if (!PressAgainUnanswered(window->claimButton->gameObject(), "the claim button",
                                     [&] { return ServerCount(420003) > sent; }) ||
               !WaitFor([] {
                 const game::InboxMessage* m = MessageOf(kSupplyId);
                 return m != nullptr && m->RewardValue == game::InboxWindow::kRewardClaimed && RepliesIn();
               }, kReplySeconds)) {
      fail("the claim button left the supply message unclaimed (420003 sent " +
           std::to_string(ServerCount(420003) - sent) + " times)");
    } else {
      const std::array<int64_t, 4> after = server.Wallet();
      claimed = std::to_string(after[0] - walletBefore[0]) + " / " + std::to_string(after[1] - walletBefore[1]) +
                " / premium " + std::to_string(after[3] - walletBefore[3]);
      if (after == walletBefore) fail("the claimed supply message paid nothing into the wallet");
    }
    // The claim shows what it gave in the reward grid, closed by its button.
    if (auto* grid = OpenWindow<game::RewardGridWindow>(); grid != nullptr && ElementShown(grid->closeButton.Get())) {
      PressAgainUnanswered(grid->closeButton->gameObject(), "the reward grid's close",
                           [] { return OpenWindow<game::RewardGridWindow>() == nullptr; });
    }
    CloseIfOpen<game::RewardGridWindow>();
  }
  // The welcome message answered from its Reply's text entry (420008).
  if (failed.empty() && held && select(kWelcomeId, "welcome message")) {
    const size_t sent = ServerCount(420008);
    game::TextEntryWindow* entry = nullptr;
    const auto entryShown = [&entry] {
      entry = OpenWindow<game::TextEntryWindow>();
      return entry != nullptr && entry->entryPanel && ElementShown(entry->entryPanel->ConfirmButton.Get());
    };
    if (!ElementShown(window->replyButton.Get()) ||
        !PressAgainUnanswered(window->replyButton->gameObject(), "the Reply button", entryShown)) {
      fail("the welcome message's Reply opened no text entry");
    } else {
      if (entry->entryPanel->EntryField) entry->entryPanel->EntryField->SetText(kReplyText);
      if (!PressAgainUnanswered(entry->entryPanel->ConfirmButton->gameObject(), "the text entry's send",
                                [&] { return ServerCount(420008) > sent; }) ||
          !WaitFor([&] { return RepliesIn(); }, kReplySeconds)) {
        fail("the text entry's send sent no reply (420008)");
      }
    }
    CloseIfOpen<game::TextEntryWindow>();
    DismissStandingBox("the inbox");
  }
  // The welcome message deleted.
  if (failed.empty() && held && select(kWelcomeId, "welcome message")) {
    const size_t sent = ServerCount(420005);
    if (!ElementShown(window->deleteButton.Get()) ||
        !PressAgainUnanswered(window->deleteButton->gameObject(), "the delete button",
                              [&] { return ServerCount(420005) > sent; }) ||
        !WaitFor([&] { return held && CellOf(*window, kWelcomeId) == nullptr && RepliesIn(); }, kReplySeconds)) {
      fail("the delete button left the welcome message listed (420005 sent " +
           std::to_string(ServerCount(420005) - sent) + " times)");
    }
  }
  // The staged message, shown while its time runs out, purged.
  // (An opening that found it expired already purged it.)
  if (failed.empty() && held) {
    if (ServerCount(420007) == purges) select(staged, "expiring message");
    PassGameTime([&] { return ServerCount(420007) > purges; }, kReplySeconds);
    AwaitReplies();
    if (ServerCount(420007) == purges) fail("the expiring message's countdown ran out and purged nothing (420007)");
  }
  // Receive all, answered Yes.
  if (failed.empty() && held) {
    const size_t sent = ServerCount(420004);
    game::ChoicePopup* choice = nullptr;
    if (!ElementShown(window->receiveAllButton.Get()) ||
        !PressAgainUnanswered(window->receiveAllButton->gameObject(), "the Receive all button",
                              [&] { return (choice = OpenChoicePopup()) != nullptr; })) {
      fail("the Receive all button asked nothing");
    } else if (WaitFor([] { return false; }, kSettleSeconds); !ElementShown(choice->button1.Get()) ||
               !PressAgainUnanswered(choice->button1->gameObject(), "the Receive all's Yes",
                                     [&] { return ServerCount(420004) > sent; }) ||
               !WaitFor([&] { return held && window->entryList && window->entryList->GetItemCount() == 0 &&
                                     RepliesIn(); }, kReplySeconds)) {
      fail("the Receive all's Yes left " +
           std::to_string(held && window->entryList ? window->entryList->GetItemCount() : -1) +
           " message(s) listed (420004 sent " + std::to_string(ServerCount(420004) - sent) + " times)");
    }
  }
  CloseIfOpen<game::RewardGridWindow>();
  if (held && held->IsOpen()) {
    if (ElementShown(held->closeButton.Get())) TouchElement(held->closeButton->gameObject());
    WaitFor([&] { return !held || !held->IsOpen(); }, kSettleSeconds);
    if (held && held->IsOpen()) held->Close();
  }
  DismissStandingBox();
  // Put back: the wallet as it stood.
  server.RemoveInboxMessage(staged);
  PutWalletBack(walletBefore);
  if (!failed.empty()) return summary_.Fail(kStep, failed);
  summary_.Ok(kStep, "the HUD's inbox button listed the messages; the supply message's claim paid " + claimed +
                         ", the welcome message's Reply sent \"" + std::string(kReplyText) + "\" and its delete took it off the list, the staged message was purged as its "
                         "time ran out, and Receive all's Yes emptied the list (420001, 420003, 420008, 420005, "
                         "420007, 420004)");
  return true;
}

}  // namespace app
