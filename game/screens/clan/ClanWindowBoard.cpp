// The clan window's board (page 10): what the other members ask for, their
// squads first, then their resource requests, one row each with the
// member's picture, name, level and rank, and one button.

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/NumberText.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiLobby.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitCountEntry.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/screens/clan/ClanResourceRequestWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

// As wide as the window's frame inside its margins: a row reaches no
// further than the window it stands in.
constexpr engine::Vector2 kRowSize = {540, 80};
// The row's button carries its member's user id under this key: BindSquadBoardRow writes it and
// RowUserId reads it back on a click, so both must use the same one.
constexpr std::string_view kRowKey = "board_user";
// Kinds 1..3 of a request: the markup around the kind's text and amount.
constexpr std::array<std::string_view, 3> kKindOpen = {"[c=#ffd23c]", "[c=#7ad0ff]", "[c=#9cff7a]"};
constexpr std::string_view kKindClose = "[/c]";

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Guards the code - 1 index into kKindOpen. A request can arrive with a kind outside 1..3, and
// such a kind must take the plain path instead of reading past the array.
bool IsRequestKind(RequestedResource kind) {
  return Code(kind) >= 1 && Code(kind) <= static_cast<int32_t>(kKindOpen.size());
}

// The parts are looked up by position through the kBoard... indexes, so the order of these
// emplace_back calls is part of the contract with BindSquadBoardRow. A new part put in the middle
// shifts the ones after it.
engine::GameObject* BuildBoardRow(engine::Transform* parent) {
  PrefabBuilder b("BoardRow", parent);
  auto* cell = b.ListCell<ListItem2D>(kRowSize);
  cell->parts.emplace_back(b.Image("Picture", {36, -40}, {64, 64})->gameObject());
  cell->parts.emplace_back(b.Label("Name", {150, -24}, {150, 30})->gameObject());
  cell->parts.emplace_back(b.Label("Level", {150, -56}, {150, 26})->gameObject());
  cell->parts.emplace_back(b.Image("Hidden", {240, -40}, {30, 30})->gameObject());
  // The request or squad line above, the member's rank under it.
  cell->parts.emplace_back(b.Label("Text", {370, -24}, {220, 30})->gameObject());
  cell->parts.emplace_back(b.Label("Rank", {370, -56}, {220, 26})->gameObject());
  // Positions are centres measured from the row's left edge: the button spans 480 to 536 and so
  // ends inside the 540-wide row, and the text column before it spans 260 to 480.
  cell->parts.emplace_back(b.Button("Go", {508, -40}, {56, 50}).TextKey("clan_board_go")->gameObject());
  return b.root();
}

}  // namespace

void ClanWindow::BuildSquadBoard(PrefabBuilder& b, ClanWindow* w) {
  // The list below names its cell prefab by this path, so the prefab is registered first. The
  // check keeps a second window from registering it again.
  if (!engine::Prefabs::Contains(kBoardRowPath)) engine::Prefabs::Register(std::string(kBoardRowPath), &BuildBoardRow);
  // Four rows of 80 make a view 320 high; further rows are reached by scrolling. Starting at x
  // -270 centres the 540-wide list.
  b.List("Board", {-kRowSize.x / 2, 120}, {kRowSize.x, kRowSize.y * 4},
         {.viewSize = {kRowSize.x, kRowSize.y * 4}, .cellSize = kRowSize, .cellPrefab = std::string(kBoardRowPath)})
      .Bind(w->squadBoardList);
}

std::string ClanWindow::GetEntryKindLabel(RequestedResource kind) {
  // A kind outside 1..3 gets the first kind's text with no colour, so kinds 0 and 4 read the same
  // as each other.
  if (!IsRequestKind(kind)) return Text(kRequestKindFirstText);
  const int32_t code = Code(kind);
  // Colour and text both advance with the kind: kind 2 takes kKindOpen[1] and the text one after
  // kRequestKindFirstText. The kinds' texts must therefore stay consecutive in the string table.
  return std::string(kKindOpen[static_cast<size_t>(code - 1)]) + Text(kRequestKindFirstText + code - 1) +
         std::string(kKindClose);
}

void ClanWindow::RefreshSquadBoard() { FillSquadBoard(); }

// Collects the rows from the clan model first and touches the list after that, so the cell count
// is known before cells are added. It can run repeatedly, since the list is cleared and every row
// is bound anew.
void ClanWindow::FillSquadBoard() {
  SetShown(inClanSection.Get(), true);
  // Pages are numbered from 1 and stored from 0, so page 10 is pages[9].
  SetShown(pages[kSquadBoardPage - 1].Get(), true);
  ListView2D* list = squadBoardList.Get();
  if (list == nullptr) return;
  ClanModel& clan = ClanModel::Instance();
  // A row needs the member's record, and a request its five fields: entries
  // without them take no cell.
  struct Row {
    // Points into the clan model's own records. It is used before this function returns and must
    // not be kept beyond that.
    const ClanMember* member;
    std::string text;
    int32_t source;
  };
  std::vector<Row> rows;
  for (const auto& [owner, squad] : clan.memberSquads) {
    const ClanMember* member = clan.FindMember(owner);
    if (member == nullptr) continue;
    // The row text can carry colour markup, so a nickname holding tags of its own is escaped
    // before it is put in.
    const std::string name = EscapeColourTags(member->nickname);
    const int32_t wanted = squad.squadValue;
    std::string text;
    // A squad value of zero or below names no unit, so the row falls back to a text that takes
    // just the member's name.
    if (wanted <= 0) {
      text = SafeFormat::Format(Text(kSquadWantsNothingText), name);
    } else {
      // This entry is a temporary, made to turn the unit's type into a display name; the wanted
      // value itself supplies the other name.
      UnitCountEntry unit;
      unit.unitId = TroopTypeOf(wanted);
      text = SafeFormat::Format3(Text(kSquadWantsText), name, unit.GetDisplayName(),
                                ProgressRecordManager::GetUnitName(wanted));
    }
    rows.push_back({member, std::move(text), kSquadRowSource});
  }
  for (const auto& [userId, entry] : clan.GetMemberDirectory()) {
    const auto request = ClanResourceRequestWindow::ParseRequest(entry);
    // Entries that don't parse are dropped here. For example, "u5|1|3" lacks the last two fields
    // and yields nothing.
    if (!request) continue;
    const ClanMember* member = clan.FindMember(request->requester);
    if (member == nullptr) continue;
    // For kind 0 this wraps round to a huge number. That does no harm, because k is used as an
    // index only after IsRequestKind has accepted the kind.
    const size_t k = static_cast<size_t>(Code(request->kind) - 1);
    // The amount gets the same colour as its kind's label. An unknown kind leaves the amount
    // empty, so the row still appears but names no quantity.
    const std::string amount = IsRequestKind(request->kind)
                                   ? std::string(kKindOpen[k]) + request->amountText + std::string(kKindClose)
                                   : std::string();
    rows.push_back({member,
                    SafeFormat::Format3(Text(kRequestRowText), EscapeColourTags(request->name), amount,
                                       GetEntryKindLabel(request->kind)),
                    kRequestRowSource});
  }
  // Without the clear, a second fill would add its rows below the old ones.
  list->Clear();
  if (!rows.empty()) list->AddItems(static_cast<int32_t>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const ClanMember& m = *rows[i].member;
    BindSquadBoardRow(list->GetItem(static_cast<int32_t>(i)), m.avatarId, EscapeColourTags(m.nickname),
                      std::to_string(m.level), m.GetRankText(), m.userId, rows[i].text, rows[i].source);
  }
}

void ClanWindow::BindSquadBoardRow(Element2D* cell, const std::string& picture, const std::string& name,
                                   const std::string& level, const std::string& rankName, const std::string& userId,
                                   const std::string& rowText, int32_t source) {
  if (cell == nullptr) return;
  if (auto* label = CellPart<Label2D>(cell, kBoardPicture)) ProfilePictureCache::Instance().ShowPicture(label, picture);
  if (auto* label = CellPart<Label2D>(cell, kBoardName)) label->SetText(name);
  if (auto* label = CellPart<Label2D>(cell, kBoardLevel)) label->SetText(SafeFormat::Format(Text(kLevelFormatText), level));
  if (auto* hidden = CellPart<Element2D>(cell, kBoardHidden)) hidden->SetVisible(false);
  if (auto* label = CellPart<Label2D>(cell, kBoardText)) label->SetText(rowText);
  if (auto* label = CellPart<Label2D>(cell, kBoardRank)) label->SetText(rankName);
  auto* button = CellPart<Button2D>(cell, kBoardButton);
  if (button == nullptr) return;
  const UiEventHandler squadAction = UiEventHandler::Bind(this, &ClanWindow::OnSquadBoardMemberClick);
  const UiEventHandler requestAction = UiEventHandler::Bind(this, &ClanWindow::OnSquadBoardEntryClick);
  // A cell may already have been bound by an earlier fill, perhaps as the other sort of row. Both
  // possible listeners are removed before one is added, so a click runs one action however often
  // the board is filled.
  button->RemoveListener(UiEventKind::Click, squadAction);
  button->RemoveListener(UiEventKind::Click, requestAction);
  button->SetSelectable(false);
  // The click finds its member by this id and not by the row's position, so it doesn't depend on
  // the order of the rows.
  button->SetData(kRowKey, userId);
  button->AddListener(UiEventKind::Click, source == kSquadRowSource ? squadAction : requestAction);
}

namespace {
// Gives an empty string when the sender isn't a Button2D, which the request action below ignores.
std::string RowUserId(const UiEvent& event) {
  const auto* button = event.GetSenderAs<Button2D>();
  return button != nullptr ? button->GetData<std::string>(kRowKey) : std::string();
}
}  // namespace

void ClanWindow::OnSquadBoardMemberClick(const UiEvent& event) { OnSquadBoardMemberClicked(RowUserId(event)); }
void ClanWindow::OnSquadBoardEntryClick(const UiEvent& event) { OnSquadBoardEntryClicked(RowUserId(event)); }

void ClanWindow::OnSquadBoardMemberClicked(const std::string& userId) {
  ClanModel& clan = ClanModel::Instance();
  const ClanMember* member = clan.FindMember(userId);
  if (member == nullptr) return;
  // A copy, not a pointer: the window keeps this member selected independently of the model's
  // record. It is set before the clan page is requested, as is the wish to reopen the card.
  selectedMember = *member;
  hasSelectedMember = true;
  memberCardReopen = true;
  RequestClanPageWaited();
}

void ClanWindow::OnSquadBoardEntryClicked(const std::string& userId) {
  // Nothing opens at once; the reply to this call opens the request window for the row's member.
  if (!userId.empty()) ServerApi::SendClanMemberData(userId);
}

void ClanWindow::OnOpenSquadBoard() {
  SetShown(donationSecond.Get(), false);
  SetShown(secondTopElement.Get(), true);
  for (size_t slot : {0u, 1u, 2u}) SetShown(tabSlots[slot].Get(), true);
  if (donationMade) {
    // Cleared before sending, so that opening the board again without a new donation doesn't
    // report the page as seen a second time.
    donationMade = false;
    ServerApi::SendClanPageSeen();
  }
  memberCardReopen = false;
  SetShown(firstTopInner.Get(), true);
  SetPage(kSquadBoardPage);
  // Asked for last, when the page has already been switched to the board.
  ServerApi::RequestClanSquads(true);
}

}  // namespace game
