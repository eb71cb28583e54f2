// The entry board window's chat tab: the two board channels of ChatModel in
// a table of message rows (the sender's name in the colour of the side the
// sender's clan is), the poll of the shown channel, the send with its flood
// limit, and the sender card with the block list, which it shares with the
// chat window.

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/core/BuildConfig.h"
#include "game/core/DurationFormatter.h"
#include "game/core/EnumCode.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/PlayerLevelRow.h"
#include "game/models/PlayerStateModel.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/platform/AccountSession.h"
#include "game/models/ChatMessageKind.h"
#include "game/models/ChatModel.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/TTView2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/TouchKeyboardService.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

// Shorthand for the row builder. BuildChatRow tests the button and the body label for null before
// it touches them.
template <class T>
T* Part(Element2D* cell, size_t index) {
  return ChatWindow::CellPart<T>(cell, index);
}

void SetPartText(Element2D* cell, size_t index, const std::string& text) {
  EntryBoardWindow::SetCellText(cell, index, text);
}

void ShowPart(Element2D* cell, size_t index, bool shown) { EntryBoardWindow::ShowCell(cell, index, shown); }

// Names the four replies that can bring rows for board A: a full list, newer rows, older rows and
// the player's own send. ApplyChatUpdate uses this and IsBoardB to decide whether there is
// anything to append.
bool IsBoardA(int32_t code) {
  return code == EntryBoardWindow::kChatAFull || code == EntryBoardWindow::kChatANewer ||
         code == EntryBoardWindow::kChatAOlder || code == EntryBoardWindow::kChatASent;
}

bool IsBoardB(int32_t code) {
  return code == EntryBoardWindow::kChatBFull || code == EntryBoardWindow::kChatBNewer ||
         code == EntryBoardWindow::kChatBOlder || code == EntryBoardWindow::kChatBSent;
}

// Gates the poll in StepChat and the input field in SelectChatChannel. In other phases the stored
// messages are still listed, but nothing is polled here and the input stays hidden.
bool InTimedPhase() {
  const BoardState state = PlayerStateModel::Instance().state;
  return state == BoardState::Battle || state == BoardState::Sides;
}

// Cuts blanks, tabs and line breaks at both ends and keeps those inside: "  hi there \n" becomes
// "hi there". A text of nothing but blanks comes back empty, which SendChat then refuses.
std::string Trimmed(std::string text) {
  const auto notSpace = [](unsigned char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r'; };
  text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
  // The reverse search stops on the last character to keep, and base() points one past it, so the
  // erase takes just the tail.
  text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
  return text;
}

}  // namespace

// Puts the poll, the idle count and the send lock back to their starting state and drops the
// model's pending reply together with the rows, so an old result code is not applied to the
// emptied table.
void EntryBoardWindow::ResetChat() {
  chatPollCountdown = 0.0f;
  chatQuietCount = 0;
  chatBusyFlag = false;
  chatSendLock = false;
  ChatModel& model = ChatModel::Instance();
  model.ClearNewMessages();
  model.ClearStatus();
  if (chatView) chatView->Clear();
}

// Selecting the channel again rebuilds the rows from the model, so messages that came in while
// another tab was shown appear.
void EntryBoardWindow::ShowChatTab() {
  SwitchTab(kChatTab);
  SelectChatChannel(chatChannelIndex);
}

// Rebuilds the table for one channel from what ChatModel already holds, without waiting for a
// request. Index 1 is board A; any other index is board B.
void EntryBoardWindow::SelectChatChannel(int32_t index) {
  if (chatExtraObject) chatExtraObject->SetActive(false);
  if (chatExtraElement) chatExtraElement->SetVisible(false);
  if (TabView2D* tabs = chatChannelTabs.Get()) {
    // The flag makes OnChatChannelTab ignore an event that comes from this selection. Without it
    // such an event would lead back into this method.
    selectingTab_ = true;
    tabs->SelectTab(index);
    selectingTab_ = false;
  }
  // Must be set before the rows are built, since BuildChatRow reads it to choose between the two
  // ways of colouring a name.
  chatChannelIndex = index;
  if (chatView) chatView->SetVisible(true);
  if (chatInputObject) chatInputObject->SetActive(InTimedPhase());
  // At zero, the next StepChat takes the countdown below zero, for example to -0.016, and may poll
  // at once instead of waiting out the interval.
  chatPollCountdown = 0.0f;
  ChatModel& model = ChatModel::Instance();
  const ChatMessageList messages =
      model.FilterBlocked(index == 1 ? model.GetBoardAMessages() : model.GetBoardBMessages());
  TTView2D* view = chatView.Get();
  if (view == nullptr) return;
  view->Clear();
  for (const auto& message : messages) {
    // The cell exists before its height is known. A cell that gets no height is never handed to
    // the table and has to be destroyed here, or it would be left over.
    Element2D* cell = view->CreateEntry(0);
    const int32_t height = BuildChatRow(cell, message.get());
    if (height > 0) {
      view->AddEntry(cell, height);
    } else if (cell != nullptr) {
      engine::Object::Destroy(cell->gameObject());
    }
  }
  view->LayoutFromBottom();
}

// Fills one cell and returns the height the table must reserve for it. Zero means that no row was
// built; the caller still owns the cell and must destroy it. Text is escaped before colour tags
// are put round it, because escaping afterwards would break the tags as well.
int32_t EntryBoardWindow::BuildChatRow(Element2D* cell, ChatMessage* message) {
  if (!chatView || cell == nullptr || message == nullptr) return 0;
  // Other players' names and texts are shown as typed, never as markup.
  std::string name = ChatWindow::EscapeMarkup(message->senderName.value_or(""));
  if (chatChannelIndex == 1) {
    if (message->highlighted) name = std::string(kChatHighlightOpen) + name + std::string(kChatMarkupClose);
  } else {
    const PlayerStateModel& board = PlayerStateModel::Instance();
    const std::string clan = message->clanName.value_or("");
    // The first slot whose descriptor equals the clan gives the colour: with slots X and Y, a
    // sender of clan Y gets side 1. Without a match the side stays 0. kSideColours needs an entry
    // for each slot index.
    size_t side = 0;
    for (size_t i = 0; i < board.slotDescriptors.size(); ++i) {
      if (board.slotDescriptors[i] == clan) {
        side = i;
        break;
      }
    }
    name = std::string(kSideColours[side]) + name + std::string(kChatMarkupClose);
  }
  SetPartText(cell, ChatWindow::kRowName, name);
  if (auto* button = Part<Button2D>(cell, ChatWindow::kRowNameButton)) {
    const UiEventHandler tapped = UiEventHandler::Bind(this, &EntryBoardWindow::OnSenderName);
    BindClick(button, tapped);
    // OnSenderName reads this name back to find the message, so the object must keep the id and
    // nothing else.
    button->gameObject()->SetName(message->id.value_or(""));
  }
  if (message->senderAvatar && !message->senderAvatar->empty()) {
    ProfilePictureCache::Instance().ShowPicture(Part<Label2D>(cell, ChatWindow::kRowPicture), *message->senderAvatar);
  }
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  std::string level = SafeFormat::Format(texts.GetText(ChatWindow::kLevelTextId), message->senderLevel);
  // A level without a data row shows just its number, with neither separator nor title.
  if (const auto row = GameDataRegistry::Instance().GetPlayerLevelRow(message->senderLevel)) {
    level += std::string(kChatLevelSeparator) + row->GetTitle();
  }
  // Hidden first and shown again for a highlighted message, so the part's state never depends on
  // how the cell came out of CreateEntry.
  ShowPart(cell, ChatWindow::kRowSpare, false);
  if (message->highlighted) {
    level = std::string(kChatLevelHighlightOpen) + level + std::string(kChatMarkupClose);
    ShowPart(cell, ChatWindow::kRowSpare, true);
  }
  SetPartText(cell, ChatWindow::kRowLevel, level);
  float textHeight = 0.0f;
  if (auto* body = Part<Label2D>(cell, ChatWindow::kRowBody)) {
    body->SetText(ChatWindow::EscapeMarkup(message->text.value_or("")));
    // Measured after the text is set, because the row height below follows from this message's own
    // text.
    textHeight = body->GetTextSize().y;
  }
  SetPartText(cell, ChatWindow::kRowAge,
              SafeFormat::Format(texts.GetText(kChatAgeText),
                                 DurationFormatter::Format(GameClock::SecondsSince(
                                     GameClock::SecondsToMilliseconds(message->time)))));
  ShowPart(cell, ChatWindow::kRowId, true);
  SetPartText(cell, ChatWindow::kRowId, message->senderId.value_or(""));
  // The fraction is cut off before the margin is added: a text 37.8 high counts as 37 plus
  // kChatRowMargin. Short texts still get kChatMinRowHeight.
  return std::max(kChatMinRowHeight, static_cast<int32_t>(textHeight) + kChatRowMargin);
}

// Runs the poll and the pickup of replies. Away from the chat tab or outside the timed phases both
// stand still, and the countdown keeps its value.
void EntryBoardWindow::StepChat(float deltaTime) {
  if (mainTabIndex != kChatTab || !InTimedPhase()) return;
  ChatModel& model = ChatModel::Instance();
  const int32_t busy = model.GetStatus();
  chatPollCountdown -= deltaTime;
  // A reply code that has not been taken yet blocks the next poll, so a new request does not start
  // before ApplyChatUpdate has dealt with the old result.
  if (busy == 0 && chatPollCountdown < 0.0f && model.GetLastRequestCode() == 0) {
    if (chatChannelIndex == 1) {
      model.FetchBoardA(true);
    } else {
      model.FetchBoardB(true);
    }
    chatPollCountdown = ChatWindow::PollInterval;
  }
  // The test reads the count before raising it, so from zero the seventh idle step passes: 0 to 5
  // fail, 6 succeeds. While the model is busy the count is not raised.
  if (busy == 0 && chatQuietCount++ >= 6) {
    chatQuietCount = 0;
    ApplyChatUpdate();
  }
}

void EntryBoardWindow::ApplyChatUpdate() {
  ChatModel& model = ChatModel::Instance();
  // Asked again because StepChat read its status before the fetch it may have made in the same
  // step.
  if (model.GetStatus() != 0) return;
  const int32_t code = model.GetLastRequestCode();
  if (code == 0) return;
  if (IsBoardA(code) || IsBoardB(code)) {
    AppendChatMessages(code);
    // Dropped after one batch: the allowance to show own messages covers the first board reply
    // after a send, not later polls.
    chatShowOwnAppends = false;
  }
  // A send's result is in once its code is taken, whatever it was.
  if (code == kChatASent || code == kChatBSent || code == ChatModel::kNothingAdded) OnChatSent();
  // Cleared last, since AppendChatMessages reads the new messages from the model. Clearing also
  // lets the next poll pass its test for an untaken code.
  model.ClearNewMessages();
  chatPollCountdown = ChatWindow::PollInterval;
}

// Merges one reply into the table by its code: a full list replaces the rows, older rows go in at
// the top, and the rest are appended at the bottom.
void EntryBoardWindow::AppendChatMessages(int32_t code) {
  TTView2D* view = chatView.Get();
  if (view == nullptr) return;
  const bool insert = code == kChatAOlder || code == kChatBOlder;
  // In a batch of newer rows the player's own messages are left out unless a send has just allowed
  // them. Full, older and sent batches show them regardless.
  const bool skipOwn = (code == kChatANewer || code == kChatBNewer) && !chatShowOwnAppends;
  if (code == kChatAFull || code == kChatBFull) view->Clear();
  ChatModel& model = ChatModel::Instance();
  const ChatMessageList messages = model.FilterBlocked(model.GetNewMessages());
  if (messages.empty()) return;
  const std::string& own = AccountSession::Instance().GetUserId();
  for (const auto& message : messages) {
    if (skipOwn && message->senderId.value_or("") == own) continue;
    Element2D* cell = view->CreateEntry(0);
    const int32_t height = BuildChatRow(cell, message.get());
    // Both table calls report whether they took the cell. A refused cell, like one without a
    // height, is destroyed on the next line.
    const bool placed = height > 0 && (insert ? view->InsertAtTop(cell, height) : view->AppendAnimated(cell, height));
    if (!placed && cell != nullptr) engine::Object::Destroy(cell->gameObject());
  }
  if (insert) view->RecalculateHeight();
  chatBusyFlag = false;
  if (Element2D* scroll = chatScroll.Get()) {
    scroll->SetVisible(true);
    view->Relayout();
    view->UpdateScrollBar();
  }
}

// Undoes what SendChat locked. It runs for a send that added nothing too, or the button would stay
// disabled after such a reply.
void EntryBoardWindow::OnChatSent() {
  chatSendLock = false;
  if (chatSendButton) ChatWindow::SetButtonEnabled(chatSendButton.Get(), true);
}

void EntryBoardWindow::OnSendChat(const UiEvent&) { SendChat(); }

void EntryBoardWindow::SendChat() {
  if (senderCard) senderCard->HideBlockList();
  // The lock allows one send at a time: it is set below and taken off by OnChatSent once the
  // reply's code is picked up, or by ResetChat.
  if (TouchKeyboardService::Instance().IsOpen() || chatSendLock || !chatInputField) return;
  const std::string text = Trimmed(chatInputField->GetText());
  if (text.empty()) return;
  if (RunChatCommand(text)) return;
  // Asked last, so that blank texts, commands and tries during a running send never reach the
  // flood limit. A refused text stays in the input field.
  if (!chatSendTimes.Admit(engine::Time::time())) return;
  ChatModel& model = ChatModel::Instance();
  if (chatChannelIndex == 1) {
    model.SendBoardAMessage(text);
  } else {
    model.SendBoardBMessage(text);
  }
  chatSendLock = true;
  // Lets the next board reply show the player's own message even if it arrives as a batch of newer
  // rows.
  chatShowOwnAppends = true;
  chatInputField->SetText(std::string());
  if (chatSendButton) ChatWindow::SetButtonEnabled(chatSendButton.Get(), false);
}

// Returns true when the text was a command and must not be sent. With the development aids off it
// returns false at once, and the same words go out as an ordinary message.
bool EntryBoardWindow::RunChatCommand(const std::string& text) {
  if (!BuildConfig::DevelopmentAids) return false;
  PlayerStateModel& board = PlayerStateModel::Instance();
  if (text == kChatCommandWord) {
    // The prefix alone does not count as a command; at least one character has to follow it.
    board.commandFlag = true;
  } else if (text.size() > kChatCommandPrefix.size() && text.starts_with(kChatCommandPrefix)) {
    int32_t count = 0;
    const char* first = text.data() + kChatCommandPrefix.size();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, count);
    // The whole rest must be a number that fits: "12" gives 12, while "12x" or a number too large
    // for the type gives 0.
    board.sceneOpponentCount = error == std::errc() && end == last ? count : 0;
  } else {
    return false;
  }
  chatInputField->SetText(std::string());
  return true;
}

void EntryBoardWindow::OnSenderName(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<Element2D>();
  if (sender == nullptr || !senderCard) return;
  // The name button's object carries the message id.
  const std::string id = sender->gameObject()->name();
  ChatModel& model = ChatModel::Instance();
  // The id is looked up in the channel on show, the one the row was built from. A message the
  // model no longer holds opens no card, and neither does a system message.
  const std::shared_ptr<ChatMessage> message =
      chatChannelIndex == 1 ? model.FindBoardAMessage(id) : model.FindBoardBMessage(id);
  if (message == nullptr || message->kind == ChatMessageKind::System) return;
  senderCard->ShowProfileCard(*message);
}

void EntryBoardWindow::OnMainTab(const UiEvent&) {
  // Tab changes made by code while the flag is up are ignored; just the player's own choice should
  // switch the content.
  if (selectingTab_ || !mainTabs) return;
  switch (mainTabs->GetSelectedIndex()) {
    case kChatTab: ShowChatTab(); break;
    case kLogTab: ShowLogTab(); break;
    default: ShowCommanderList(); break;
  }
}

void EntryBoardWindow::OnChatChannelTab(const UiEvent&) {
  if (selectingTab_ || !chatChannelTabs) return;
  SelectChatChannel(chatChannelTabs->GetSelectedIndex());
}

}  // namespace game
