// The chat's message rows and the links they carry: shared replays, clan
// challenges to accept or watch, and the clan members' request actions.

#include <charconv>
#include <string>
#include <system_error>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/io/PlayerPrefs.h"
#include "game/api/ServerApiBattle.h"
#include "game/api/ServerApiLobby.h"
#include "game/models/ClanModel.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/DurationFormatter.h"
#include "game/core/EnumCode.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/PlayerLevelRow.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/platform/AccountSession.h"
#include "game/models/ChatMessageKind.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/EventDispatcher.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/TTView2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

namespace {

// Fills reusable list cells from chat messages and answers the taps made on them. FillMessageRow
// hands battle reports to FillChallengeRow and shared-battle system texts to FillLinks. While
// filling, the ids a later tap will need are stored in the cell itself, as label texts, object
// names or string data. A click handler receives just the event, so it reads those values back,
// checks them, and then calls the server or opens another window. Because a cell may still show
// its previous message, optional parts are hidden before the ones this message needs are shown, so
// the order of steps within a fill matters.
constexpr int32_t kClan = Code(ChatWindow::ChatChannel::Clan);
constexpr int32_t kGatedRoom = Code(ChatWindow::ChatChannel::GatedRoom);
// Values of a message's systemType. 7 and 13 can give a clan row an action button in
// FillMessageRow; 9, 11 and 12 carry a three-part text that FillLinks rewrites.
constexpr int32_t kSystemClanRequest = 7;
constexpr int32_t kSystemSharedReplay = 9;
constexpr int32_t kSystemSharedResult = 11;
constexpr int32_t kSystemSharedDefence = 12;
constexpr int32_t kSystemMemberData = 13;
constexpr std::string_view kProgressSeparator = "/";

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// A part that CellPart does not return is skipped, so callers can switch parts without checking
// the layout first.
void ShowPart(Element2D* cell, size_t index, bool shown) {
  if (auto* element = ChatWindow::CellPart<Element2D>(cell, index)) element->SetVisible(shown);
}
void SetPartText(Element2D* cell, size_t index, const std::string& text) {
  if (auto* label = ChatWindow::CellPart<Label2D>(cell, index)) label->SetText(text);
}
// Labels double as storage for ids, and this reads them back. A missing label gives an empty
// string, which ParseDigits then refuses.
std::string PartText(Element2D* cell, size_t index) {
  auto* label = ChatWindow::CellPart<Label2D>(cell, index);
  return label != nullptr ? label->GetText() : std::string();
}
// The first child element of a part: the action button's companion, the
// highlight holder's mark.
Element2D* ChildOf(Element2D* cell, size_t index) {
  auto* part = ChatWindow::CellPart<Element2D>(cell, index);
  // GetChild(0) is reached only when there is at least one child; a part without children gives
  // null and ShowChild does nothing.
  if (part == nullptr || part->transform()->childCount() == 0) return nullptr;
  return part->transform()->GetChild(0)->gameObject()->GetComponent<Element2D>();
}
void ShowChild(Element2D* cell, size_t index, bool shown) {
  if (Element2D* child = ChildOf(cell, index)) child->SetVisible(shown);
}
// The message row that holds a tapped element: the nearest parent with all
// of a row's parts.
Element2D* RowOf(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<Element2D>();
  if (sender == nullptr) return nullptr;
  for (engine::Transform* t = sender->transform(); t != nullptr; t = t->parent()) {
    auto* cell = t->gameObject()->GetComponent<ListItem2D>();
    // The size test passes over smaller list items nested between the tapped element and the row,
    // since their part indices would not match the kRow constants.
    if (cell != nullptr && cell->parts.size() >= ChatWindow::kRowPartCount) return cell;
  }
  return nullptr;
}
// Gives an empty string when the sender is not an EventDispatcher. The link handlers then fail
// their own checks: splitting it yields one piece where two are needed, and ParseChallengeLink
// returns none.
std::string DataOf(const UiEvent& event, std::string_view key) {
  const auto* element = event.GetSenderAs<EventDispatcher>();
  return element != nullptr ? element->GetData<std::string>(key) : std::string();
}

// Keeps empty pieces, so the piece count is always one more than the number of separators found:
// "5_" gives "5" and "", and an empty text gives one empty piece. Callers rely on that count to
// reject malformed links. The separator must not be empty, or the search position would never
// advance.
std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
    const size_t at = text.find(separator, from);
    if (at == std::string_view::npos) {
      parts.emplace_back(text.substr(from));
      return parts;
    }
    parts.emplace_back(text.substr(from, at - from));
    from = at + separator.size();
  }
}
// Changes the first occurrence only and leaves the text alone when the marker is absent, so
// several markers can be tried in turn on the same text.
void ReplaceFirst(std::string& text, std::string_view marker, std::string_view with) {
  const size_t at = text.find(marker);
  if (at != std::string::npos) text.replace(at, marker.size(), with);
}

// A run of decimal digits within the type; none for an empty run, a sign or
// any other character, or a value past the type.
template <class Int>
std::optional<Int> ParseDigits(std::string_view run) {
  if (run.empty()) return std::nullopt;
  // from_chars would accept a leading minus for a signed type, so "-5" has to be turned away here,
  // before the conversion.
  for (const char c : run) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  Int value = 0;
  const auto [end, error] = std::from_chars(run.data(), run.data() + run.size(), value);
  // Overflow is reported through the error code: "2147483648" has only digits but does not fit
  // int32_t, so it gives none instead of a wrong number.
  if (error != std::errc() || end != run.data() + run.size()) return std::nullopt;
  return value;
}

void ShowNotice(int32_t textId) {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(textId));
}

// The message time is turned from seconds into milliseconds before the elapsed time is taken, and
// the formatted duration is then placed in the localized age text.
std::string AgeText(int32_t time) {
  return SafeFormat::Format(Text(ChatWindow::kAgeTextId),
                            DurationFormatter::Format(GameClock::SecondsSince(GameClock::SecondsToMilliseconds(time))));
}
std::string LevelText(int32_t level) { return SafeFormat::Format(Text(ChatWindow::kLevelTextId), level); }
// Adds markup around the text without escaping it, so player names must go through EscapeMarkup
// before they come here. Escaping afterwards would also double any '[' in the tags themselves.
std::string Highlighted(bool on, std::string_view open, const std::string& text) {
  return on ? std::string(open) + text + std::string(ChatWindow::kHighlightClose) : text;
}

// A message without a sender id is compared as an empty string.
bool IsOwn(const ChatMessage& message) {
  return message.senderId.value_or("") == AccountSession::Instance().GetUserId();
}

// Leaving a row link for another screen: the menu frame closes, the match
// window forgets its pending action.
bool CloseModeFrame() {
  auto* frame = WindowManager::Instance().Get<ModeFrameWindow>();
  if (frame == nullptr) return false;
  frame->Close();
  return true;
}
void ClearMatchResultPending() {
  if (auto* result = WindowManager::Instance().Get<MatchResultWindow>()) result->ClearPendingFlag();
}

}  // namespace

// Doubles each '[' so that typed text is not taken for markup: "[b]hi" becomes "[[b]hi". The
// closing bracket stays as it is. Apply it once per text, as a second pass would double the
// brackets again.
std::string ChatWindow::EscapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    out.push_back(c);
    if (c == '[') out.push_back('[');
  }
  return out;
}

// These parts are looked up on the row, not on the kRowOpenChallenge group, so they are switched
// separately from it. Ordinary rows and finished challenges turn them off, open challenges turn
// them on.
void ChatWindow::ShowOpenChallengeParts(Element2D* cell, bool shown) {
  for (size_t part : {kRowChallengerPicture, kRowFixedPicture, kRowChallengerName, kRowChallengerLevel, kRowOpenAge,
                      kRowOpenCaption}) {
    ShowPart(cell, part, shown);
  }
}

// Puts the row in its state without a member action: group, progress and the button's child
// hidden, the id label shown. The kRowAction part itself is not touched here; FillMessageRow hides
// it at the start of a fill.
void ChatWindow::NoActionState(Element2D* cell) {
  ShowPart(cell, kRowActionGroup, false);
  ShowPart(cell, kRowId, true);
  ShowPart(cell, kRowProgress, false);
  ShowChild(cell, kRowAction, false);
}

// Returns the row's height for the list, or 0 when there is no cell or message and nothing was
// filled. Hiding comes first, then the common texts, then the clan action, and the links last,
// because FillLinks overwrites the body and id labels and shows a replay button that is hidden
// just before.
int32_t ChatWindow::FillMessageRow(Element2D* cell, const ChatMessage* message) {
  if (cell == nullptr || message == nullptr) return 0;
  // A recycled row's action button shows (and takes the finger) only where
  // this message has an action.
  ShowPart(cell, kRowAction, false);
  // The parameter is a raw pointer, so the shared pointer to the same object is looked up by
  // address and kept in renderedClanMessages. This happens before the battle report branch, so
  // challenge rows in the clan channel are recorded too.
  if (currentChannel == kClan) {
    for (const auto& held : ChatModel::Instance().GetClanMessages()) {
      if (held.get() == message) {
        renderedClanMessages.push_back(held);
        break;
      }
    }
  }
  // Battle reports use a different layout and a fixed height, so none of the sender, body or
  // action code below runs for them.
  if (message->kind == ChatMessageKind::BattleReport) return FillChallengeRow(cell, *message);
  ShowOpenChallengeParts(cell, false);

  const bool system = message->kind == ChatMessageKind::System;
  const bool clanSystem = system && currentChannel == kClan;
  SetPartText(cell, kRowName, EscapeMarkup(message->senderName.value_or("")));
  // A sender without a name shows no blank name button.
  ShowPart(cell, kRowNameButton, !message->senderName.value_or("").empty());
  if (auto* name = ChatWindow::CellPart<Button2D>(cell, kRowNameButton)) {
    const UiEventHandler tapped = UiEventHandler::Bind(this, &ChatWindow::OnNameTapped);
    BindClick(name, tapped);
    // The object's name carries the message id. OnNameTapped reads it back to find the message
    // again in the model.
    name->gameObject()->SetName(message->id.value_or(""));
  }
  if (message->senderAvatar && !message->senderAvatar->empty()) {
    ProfilePictureCache::Instance().ShowPicture(ChatWindow::CellPart<Label2D>(cell, kRowPicture), *message->senderAvatar);
  }
  std::string level = LevelText(message->senderLevel);
  // The title is added only if the registry has a row for this level; otherwise the plain level
  // text stands.
  if (const auto row = GameDataRegistry::Instance().GetPlayerLevelRow(message->senderLevel)) {
    level += std::string(kLevelTitleSeparator) + row->GetTitle();
  }
  SetPartText(cell, kRowLevel, level);
  // Clan system messages speak for the clan, so its emblem, name and level replace the sender's
  // values written above. This block has to stay after them.
  if (clanSystem) {
    const ClanInfo& clan = ClanModel::Instance().ownClan;
    if (auto* picture = ChatWindow::CellPart<Label2D>(cell, kRowPicture)) picture->SetTexture(clan.LoadEmblemIcon());
    SetPartText(cell, kRowName, EscapeMarkup(clan.name));
    SetPartText(cell, kRowLevel, LevelText(clan.GetLevel()));
  }
  // A sender or a clan with no picture of its own shows the players' pictogram.
  IconSheet::ShowWhereBare(ChatWindow::CellPart<Label2D>(cell, kRowPicture), Icon::Players);
  // The mark is hidden first because the cell may have held a highlighted message before; it comes
  // back only for highlighted messages with systemType 0.
  ShowChild(cell, kRowHighlight, false);
  if (message->highlighted && message->systemType == 0) {
    ShowChild(cell, kRowHighlight, true);
    if (auto* name = ChatWindow::CellPart<Label2D>(cell, kRowName)) {
      name->SetColor(nameColour[0], nameColour[1], nameColour[2], nameColour[3]);
    }
    if (auto* levelLabel = ChatWindow::CellPart<Label2D>(cell, kRowLevel)) {
      levelLabel->SetColor(levelColour[0], levelColour[1], levelColour[2], levelColour[3]);
    }
  }
  // System texts are the model's own, built from the string table; a
  // player's text is shown as typed.
  const std::string bodyText = system ? message->text.value_or("") : EscapeMarkup(message->text.value_or(""));
  auto* body = ChatWindow::CellPart<Label2D>(cell, kRowBody);
  float textHeight = 0.0f;
  if (body != nullptr) {
    body->SetText(bodyText);
    // The size is read after the text is set, since it decides the row height returned at the end.
    textHeight = body->GetTextSize().y;
  }
  SetPartText(cell, kRowAge, AgeText(message->time));
  if (clanSystem) {
    ShowPart(cell, kRowId, true);
    // The sender's id is kept in this label as data: SendMemberData and OpenClanMemberDetail read
    // it from the row when tapped, and HideLeaverActions checks it against the member list.
    SetPartText(cell, kRowId, message->senderId.value_or(""));
  }

  const std::string sender = message->senderId.value_or("");
  ClanModel& clan = ClanModel::Instance();
  bool acted = false;
  // Nobody gets an action on their own request. For others the button depends on the clan model at
  // the time of filling, not on the message alone, so an old message whose request is gone shows
  // no button.
  if (clanSystem && !IsOwn(*message)) {
    if (message->systemType == kSystemMemberData && clan.memberRequests.contains(sender)) {
      ShowPart(cell, kRowActionGroup, true);
      ShowPart(cell, kRowProgress, false);
      ShowPart(cell, kRowAction, true);
      ShowChild(cell, kRowAction, true);
      if (auto* action = ChatWindow::CellPart<Button2D>(cell, kRowAction)) {
        // Old click listeners must go first: the button may still hold the handler of the cell's
        // previous message, and both would run on one tap.
        action->RemoveAllListeners(UiEventKind::Click);
        action->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &ChatWindow::SendMemberData));
      }
      acted = true;
    } else if (message->systemType == kSystemClanRequest && clan.memberSquads.contains(sender) &&
               clan.ownClan.members.contains(sender)) {
      const Squad& squad = *clan.memberSquads.find(sender);
      ShowPart(cell, kRowActionGroup, true);
      ShowPart(cell, kRowProgress, true);
      // Shows used against total space: 30 used of 50 reads "30/50".
      SetPartText(cell, kRowProgress,
                  std::to_string(squad.unitSpaceUsed) + std::string(kProgressSeparator) +
                      std::to_string(squad.unitSpaceCapacity));
      ShowPart(cell, kRowAction, true);
      ShowChild(cell, kRowAction, true);
      if (auto* action = ChatWindow::CellPart<Button2D>(cell, kRowAction)) {
        action->RemoveAllListeners(UiEventKind::Click);
        action->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &ChatWindow::OpenClanMemberDetail));
      }
      acted = true;
    }
  }
  // Resets the action parts when neither branch above applied, so that a reused cell does not keep
  // an earlier message's progress or button mark.
  if (!acted) NoActionState(cell);
  ShowPart(cell, kRowSpare, false);
  ShowPart(cell, kRowReplay, false);
  ShowPart(cell, kRowOpenChallenge, false);
  ShowPart(cell, kRowFinishedChallenge, false);
  ShowPart(cell, kRowAccept, false);
  // The fraction of the text height is dropped before the margin is added, so a height of 40.6
  // counts as 40. Short texts get kMinRowHeight.
  const int32_t height = std::max(kMinRowHeight, static_cast<int32_t>(textHeight) + kRowTextMargin);
  if (system && (currentChannel == kClan || currentChannel == kGatedRoom)) FillLinks(cell, *message, body);
  return height;
}

// Works only on system types 9, 11 and 12 whose text splits into exactly three parts. Anything
// else returns early and leaves the row as FillMessageRow made it, with the unsplit text in the
// body.
void ChatWindow::FillLinks(Element2D* cell, const ChatMessage& message, Label2D* body) {
  const int32_t type = message.systemType;
  if (type != kSystemSharedReplay && type != kSystemSharedResult && type != kSystemSharedDefence) return;
  const std::vector<std::string> parts = Split(message.text.value_or(""), kLinkSeparator);
  if (parts.size() != 3) return;
  const std::string& t0 = parts[0];
  const std::string& t1 = parts[1];
  // Copied, unlike the first two parts, because the result markers in it are replaced further
  // down.
  std::string t2 = parts[2];
  // Captures the first two parts by reference and takes the last as an argument, so the body can
  // be written again after the markers in it were replaced.
  const auto setBody = [&](int32_t textId, const std::string& last) {
    if (body != nullptr) body->SetText(SafeFormat::Format3(Text(textId), t0, t1, last));
  };
  if (type == kSystemSharedReplay || type == kSystemSharedResult) {
    setBody(kSharedReplayTextId, t2);
    auto* replay = ChatWindow::CellPart<Button2D>(cell, kRowReplay);
    ShowPart(cell, kRowReplay, true);
    if (replay != nullptr) {
      // A replay can be watched only when the client version stored with the message equals the
      // running one; otherwise the button stays visible but disabled.
      if (message.systemNumber2 == BattleCommandLog::GetClientVersion()) {
        replay->Enable();
        // The id label now holds the battle id in place of the sender's id, which moves to
        // kRowSecondId. WatchReplay reads both labels in these roles, so the two writes must match
        // it.
        SetPartText(cell, kRowId, std::to_string(message.systemNumber1));
        SetPartText(cell, kRowSecondId, message.senderId.value_or(""));
        replay->RemoveAllListeners(UiEventKind::Click);
        replay->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &ChatWindow::WatchReplay));
      } else {
        replay->Disable();
      }
    }
    // The sender gets no replay button on their own shared battle.
    if (IsOwn(message)) ShowPart(cell, kRowReplay, false);
  }
  if (type == kSystemSharedResult) {
    // The result marker is removed, and the outcome marker present in the text is swapped for its
    // localized wording; a marker that is absent changes nothing.
    ReplaceFirst(t2, kResultMarker, "");
    ReplaceFirst(t2, kLostMarker, Text(kLostMarkTextId));
    ReplaceFirst(t2, kWonMarker, Text(kWonMarkTextId));
    setBody(kSharedResultTextId, t2);
    ShowPart(cell, kRowReplay, false);
  } else if (type == kSystemSharedDefence) {
    ReplaceFirst(t2, kResultMarker, "");
    ReplaceFirst(t2, kBrokenMarker, Text(kBrokenMarkTextId));
    ReplaceFirst(t2, kDefendedMarker, Text(kDefendedMarkTextId));
    setBody(kSharedDefenceTextId, t2);
    ShowPart(cell, kRowReplay, false);
  }
}

// Fills one of two layouts, chosen by reportFlag: nonzero means a finished challenge with score
// and replay, zero an open one with an accept button. Both are hidden first, so a reused cell
// never shows the two together. The second side of the message is the challenger, the first side
// the opponent.
int32_t ChatWindow::FillChallengeRow(Element2D* cell, const ChatMessage& message) {
  if (auto* name = ChatWindow::CellPart<Element2D>(cell, kRowNameButton)) name->gameObject()->SetName(message.id.value_or(""));
  ShowPart(cell, kRowHighlight, false);
  ShowPart(cell, kRowOpenChallenge, false);
  ShowPart(cell, kRowFinishedChallenge, false);
  ShowPart(cell, kRowReplay, false);
  ShowPart(cell, kRowAccept, false);
  NoActionState(cell);
  ShowOpenChallengeParts(cell, false);
  ProfilePictureCache& pictures = ProfilePictureCache::Instance();
  // Escaped once here, then used in either layout and in the open challenge's caption.
  const std::string challenger = EscapeMarkup(message.secondSideName.value_or(""));
  const bool challengerLit = message.secondSideHighLevel;
  if (message.reportFlag != 0) {
    auto* group = ChatWindow::CellPart<Element2D>(cell, kRowFinishedChallenge);
    for (int32_t star = 1; star <= 3; ++star) {
      // The three star parts must have consecutive indices from kFinishedStar1. With stars at 2,
      // the first and second are shown and the third is hidden.
      ShowPart(group, kFinishedStar1 + static_cast<size_t>(star - 1), star <= message.stars);
    }
    SetPartText(group, kFinishedAge, AgeText(message.time));
    const bool opponentLit = message.highlighted;
    SetPartText(group, kFinishedOpponentName,
                Highlighted(opponentLit, kHighlightOpen, EscapeMarkup(message.firstSideName.value_or(""))));
    SetPartText(group, kFinishedOpponentLevel,
                Highlighted(opponentLit, kHighlightLevelOpen, LevelText(message.firstSideLevel)));
    pictures.ShowPicture(ChatWindow::CellPart<Label2D>(group, kFinishedOpponentPicture), message.firstSideAvatar.value_or(""));
    pictures.ShowPicture(ChatWindow::CellPart<Label2D>(group, kFinishedChallengerPicture), message.secondSideAvatar.value_or(""));
    SetPartText(group, kFinishedChallengerName, Highlighted(challengerLit, kHighlightOpen, challenger));
    SetPartText(group, kFinishedChallengerLevel,
                Highlighted(challengerLit, kHighlightLevelOpen, LevelText(message.secondSideLevel)));
    SetPartText(group, kFinishedScore,
                SafeFormat::Format(Text(kChallengeScoreTextId), message.score) + std::string(kScoreSuffix));
    if (group != nullptr) group->SetVisible(true);
    if (auto* replay = ChatWindow::CellPart<Button2D>(group, kFinishedReplay)) {
      // Joins report number and score, so 81 and 2 become "81_2". WatchChallengeReplay splits at
      // the underscore and expects this order.
      replay->SetData(kChallengeReplayKey,
                      std::to_string(message.reportNumberA) + "_" + std::to_string(message.score));
      replay->RemoveAllListeners(UiEventKind::Click);
      replay->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &ChatWindow::WatchChallengeReplay));
    }
    return kChallengeRowHeight;
  }
  auto* group = ChatWindow::CellPart<Element2D>(cell, kRowOpenChallenge);
  if (group != nullptr) group->SetVisible(true);
  ShowOpenChallengeParts(cell, true);
  SetPartText(cell, kRowChallengerName, Highlighted(challengerLit, kHighlightOpen, challenger));
  SetPartText(cell, kRowChallengerLevel,
              Highlighted(challengerLit, kHighlightLevelOpen, LevelText(message.secondSideLevel)));
  SetPartText(group, kOpenCaption, std::string(kOpenCaptionText));
  SetPartText(group, kOpenText, EscapeMarkup(message.reportText.value_or("")));
  pictures.ShowPicture(ChatWindow::CellPart<Label2D>(cell, kRowChallengerPicture), message.secondSideAvatar.value_or(""));
  pictures.ShowPicture(ChatWindow::CellPart<Label2D>(cell, kRowFixedPicture), std::string(kFixedPicture));
  SetPartText(cell, kRowOpenAge, AgeText(message.time));
  SetPartText(cell, kRowOpenCaption, SafeFormat::FormatArgs(Text(kChallengeCaptionTextId), {FormatArg(challenger)}));
  // The link stored below has four fields joined by underscores, in the order ParseChallengeLink
  // reads them. Sender number 12, reportNumberB 3, message id "45" and reportNumberA 6 give
  // "12_3_45_6". Changing the order or the count means changing the parser as well.
  if (auto* accept = ChatWindow::CellPart<Button2D>(cell, kRowAccept)) {
    accept->SetVisible(true);
    // The message id rides as the text it came as.
    accept->SetData(kChallengeLinkKey, std::to_string(message.reportSenderNumber) + "_" +
                                           std::to_string(message.reportNumberB) + "_" + message.id.value_or("") +
                                           "_" + std::to_string(message.reportNumberA));
    accept->RemoveAllListeners(UiEventKind::Click);
    accept->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &ChatWindow::AcceptChallenge));
  }
  return kChallengeRowHeight;
}

// ---- links ----

void ChatWindow::WatchReplay(const UiEvent& event) {
  Element2D* row = RowOf(event);
  if (row == nullptr) return;
  // The battle id comes from another player's message.
  const std::optional<int64_t> battleId = ParseDigits<int64_t>(PartText(row, kRowId));
  if (!battleId) return;
  const std::string playerId = PartText(row, kRowSecondId);
  CloseModeFrame();
  ClearMatchResultPending();
  // The battle id travels through BattleCommandLog, as BeginReplayByUser is given only the player
  // id. It therefore has to be set before the call.
  BattleCommandLog::Instance().RequestedBattleId = *battleId;
  if (auto* wait = WindowManager::Instance().GetOrCreate<ServerWaitWindow>()) {
    wait->Open();
    wait->BeginReplayByUser(true, playerId);
  }
}

// Does the same as WatchReplay, but takes its ids from the sender's string data, written as battle
// id, underscore, player id. A player id that itself contains an underscore makes three pieces and
// the tap is ignored.
void ChatWindow::WatchReplayFromData(const UiEvent& event) {
  const std::vector<std::string> parts = Split(DataOf(event, kReplayLinkKey), "_");
  if (parts.size() != 2) return;
  const std::optional<int64_t> battleId = ParseDigits<int64_t>(parts[0]);
  if (!battleId) return;
  CloseModeFrame();
  ClearMatchResultPending();
  BattleCommandLog::Instance().RequestedBattleId = *battleId;
  if (auto* wait = WindowManager::Instance().GetOrCreate<ServerWaitWindow>()) {
    wait->Open();
    wait->BeginReplayByUser(true, parts[1]);
  }
}

void ChatWindow::WatchChallengeReplay(const UiEvent& event) {
  const std::vector<std::string> parts = Split(DataOf(event, kChallengeReplayKey), "_");
  if (parts.size() != 2) return;
  const std::optional<int32_t> challengeId = ParseDigits<int32_t>(parts[0]);
  const std::optional<int32_t> score = ParseDigits<int32_t>(parts[1]);
  // Both numbers must parse before anything is closed, so a bad link has no visible effect.
  if (!challengeId || !score) return;
  CloseModeFrame();
  ClearMatchResultPending();
  if (auto* wait = WindowManager::Instance().GetOrCreate<ServerWaitWindow>()) {
    wait->Open();
    // The score is put in the preferences before the replay begins, because BeginReplayById
    // receives only the challenge id.
    engine::PlayerPrefs::SetInt(std::string(kChallengeScorePreference), *score);
    wait->BeginReplayById(true, *challengeId);
  }
}

void ChatWindow::OpenClanMemberDetail(const UiEvent& event) {
  Element2D* row = RowOf(event);
  if (row == nullptr) return;
  // The id is taken from the row before the frame is closed, so nothing below depends on the row
  // any more.
  const std::string userId = PartText(row, kRowId);
  const bool frameWasOpen = CloseModeFrame();
  ClanWindow* window = WindowManager::Instance().GetOrCreate<ClanWindow>();
  // Membership is checked again at the tap, since the sender may have left the clan after the row
  // was filled. The menu frame has already been closed by then, even when this returns.
  if (window == nullptr || !frameWasOpen || !ClanModel::Instance().ownClan.members.contains(userId)) return;
  ClanModel::Instance().viewedUserId = userId;
  OpenClanWindowOnMember(*window, userId);
  ClearMatchResultPending();
}

// Opens the window in either case; with an unknown member it opens without a selection. For a
// known one, the selection and pending card are set before Open and the focus is prepared after
// it.
void ChatWindow::OpenClanWindowOnMember(ClanWindow& window, const std::string& userId) {
  const ClanMember* member = ClanModel::Instance().FindMember(userId);
  if (member == nullptr) {
    window.Open();
    return;
  }
  window.selectedMember = *member;
  window.hasSelectedMember = true;
  window.SetPendingMemberCard(userId);
  window.Open();
  window.PrepareMemberFocus();
}

void ChatWindow::SendMemberData(const UiEvent& event) {
  Element2D* row = RowOf(event);
  if (row == nullptr) return;
  // Sends the id that FillMessageRow stored in the row, then closes the menu frame. The id has to
  // be read before the frame goes.
  ServerApi::SendClanMemberData(PartText(row, kRowId));
  CloseModeFrame();
}

void ChatWindow::OnNameTapped(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<Element2D>();
  if (sender == nullptr) return;
  const std::string id = sender->gameObject()->name();
  // The room list and the block list are hidden on any such tap, even when no message is found or
  // no profile card follows.
  if (roomListPanel) roomListPanel->SetVisible(false);
  if (card) card->HideBlockList();
  ChatModel& model = ChatModel::Instance();
  std::shared_ptr<ChatMessage> message;
  // The message is looked up by id in the store of the current channel; a channel not named here
  // leaves it null. The last argument tells the gated room apart from channel 0, as both use
  // roomKey.
  if (currentChannel == 0) {
    message = model.FindChannelMessage(roomKey, id, false);
  } else if (currentChannel == kGatedRoom) {
    message = model.FindChannelMessage(roomKey, id, true);
  } else if (currentChannel == kClan) {
    message = model.FindClanMessage(id);
  }
  // System messages open no profile card, although their rows have a name button too.
  if (message == nullptr || message->kind == ChatMessageKind::System || !card) return;
  card->ShowProfileCard(*message);
}

// Updates the rows in the table without filling them again: where the id label names nobody in the
// clan, the action parts are hidden. Other rows keep their state, and outside the clan channel
// nothing happens.
void ChatWindow::HideLeaverActions() {
  if (currentChannel != kClan || !messageTable) return;
  const auto& members = ClanModel::Instance().ownClan.members;
  for (int32_t i = 0; i < messageTable->GetEntryCount(); ++i) {
    Element2D* cell = messageTable->GetEntry(i);
    if (cell != nullptr && !members.contains(PartText(cell, kRowId))) NoActionState(cell);
  }
}

// ---- the challenge link ----

std::optional<ChatWindow::ChallengeLink> ChatWindow::ParseChallengeLink(std::string_view text) {
  int32_t values[4] = {};
  size_t from = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t underscore = text.find('_', from);
    const bool last = i == 3;
    // Three separators exactly: the last run runs to the end.
    if (last != (underscore == std::string_view::npos)) return std::nullopt;
    const std::string_view run = text.substr(from, last ? std::string_view::npos : underscore - from);
    const std::optional<int32_t> value = ParseDigits<int32_t>(run);
    if (!value) return std::nullopt;
    values[i] = *value;
    // After the last run underscore is npos and this wraps to 0, which is harmless because the
    // loop ends there.
    from = underscore + 1;
  }
  if (values[0] <= 0) return std::nullopt;
  return ChallengeLink{values[0], values[1], values[2], values[3]};
}

void ChatWindow::AcceptChallenge(const UiEvent& event) { AcceptChallengeLink(DataOf(event, kChallengeLinkKey)); }

void ChatWindow::AcceptChallengeLink(std::string_view text) {
  const std::optional<ChallengeLink> link = ParseChallengeLink(text);
  if (!link) {
    ShowNotice(kBadLinkTextId);
    return;
  }
  // Compared after parsing and printing the number again, so leading zeros make no difference:
  // "007" is compared as "7".
  if (std::to_string(link->challengerId) == AccountSession::Instance().GetUserId()) {
    ShowNotice(kOwnChallengeTextId);
    return;
  }
  ServerApi::AcceptChallenge(link->challengerId, link->stage, link->messageId, link->challengeId);
}

}  // namespace game
