// The clan window's lists: the own clan's members, the join requests, the
// received invitations and the clan list, their row prefabs, tab badges and
// the three selection panels.

#include <optional>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/PlayerProfile.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/ResourceLoader.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowBackdrop.h"

namespace game {
namespace {

// The look-alike of "#" that starts no colour run.
constexpr std::string_view kHashLookAlike = "\xEF\xBC\x83";  // U+FF03

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Finds a component on a row's part by index. The result is null if the cell is null or not a
// ListItem2D, the index lies past the parts, the slot is empty or the part has no such component,
// so callers test this one result.
template <class T>
T* Part(Element2D* cell, size_t index) {
  auto* item = dynamic_cast<ListItem2D*>(cell);
  if (item == nullptr || index >= item->parts.size() || !item->parts[index]) return nullptr;
  return item->parts[index]->GetComponent<T>();
}

// A part that is missing or is not a label is silently skipped, which lets the fill methods run
// over a row without checking each part.
void SetPartText(Element2D* cell, size_t part, std::string_view text) {
  if (auto* label = Part<Label2D>(cell, part)) label->SetText(text);
}

void ShowPart(Element2D* cell, size_t part, bool shown) {
  if (auto* element = Part<Element2D>(cell, part)) element->SetVisible(shown);
}

std::string Level(const std::string& format, int32_t level) { return SafeFormat::Format(format, level); }

// The placeholder is used as it stands; a real name is escaped, so that it cannot colour the rest
// of the label.
std::string NameOrPlaceholder(const std::string& name) {
  return name.empty() ? std::string(ClanWindow::kEmptyName) : ClanWindow::EscapeColourTags(name);
}

// How a row's part is drawn.
enum class RowPartKind { kText, kIcon, kButton };

struct RowPart {
  size_t index;  // the part's place in the row's parts
  const char* name;
  RowPartKind kind;
  LayoutArea area;  // in the cell's own units, its top left at 0, 0
  // A figure's pictogram beside it, saying what it counts; an icon's own
  // pictogram, shown until the window gives it a picture (an icon with
  // none draws nothing until it has one).
  std::optional<Icon> icon = std::nullopt;
};

// A row: a list cell of the row size whose parts stand where the layout
// puts them, built in the given order (what is drawn first comes first:
// a row's backdrop before its texts).
engine::GameObject* BuildRow(engine::Transform* parent, std::string name, size_t partCount,
                             const std::vector<RowPart>& layout) {
  PrefabBuilder b(std::move(name), parent);
  auto* cell = b.ListCell<ListItem2D>(ClanWindow::kListRowSize);
  // All slots exist from the start, even those the layout leaves out; these stay empty and Part
  // answers null for them.
  cell->parts.resize(partCount);
  for (const RowPart& part : layout) {
    engine::GameObject* go = nullptr;
    switch (part.kind) {
      case RowPartKind::kText: {
        Label2D* label = b.Label(part.name, part.area.centre, part.area.size).Fit();
        if (part.icon) b.LeadingIcon(label, *part.icon);
        go = label->gameObject();
        break;
      }
      case RowPartKind::kIcon:
        go = part.icon ? b.Pictogram(part.name, part.area.centre, part.area.size, *part.icon)->gameObject()
                       : BlankImage::Apply(b.Image(part.name, part.area.centre, part.area.size).get())->gameObject();
        break;
      case RowPartKind::kButton: go = b.Button(part.name, part.area.centre, part.area.size)->gameObject(); break;
    }
    // Stored by the part's index, not by its turn in the layout, so the drawing order can change
    // without moving what the fill methods look up. The slot is not checked here: index must be
    // below partCount.
    cell->parts[part.index] = engine::Ref<engine::GameObject>(go);
  }
  return b.root();
}

// The row's inner area: the cell less a small margin.
LayoutArea RowArea() {
  const engine::Vector2 size = ClanWindow::kListRowSize;
  // The origin is the cell's top left and y grows upwards, so the centre lies at half the width
  // and minus half the height.
  return LayoutArea::Of(size, {size.x / 2.0f, -size.y / 2.0f}).Inset(6);
}

// Two lines of texts beside a picture: the picture at the left, the lines
// cut into columns of the given widths (the last takes what is left).
std::array<LayoutArea, 2> RowLines(LayoutArea& rest) {
  // Called once the pictures and marks have been cut off the sides, so that the two lines fill
  // just what is between them.
  const std::vector<LayoutArea> lines = rest.Column(2, 4);
  return {lines[0], lines[1]};
}

// Gives one area more than there are widths: {116, 74, 90, 60} yields five, the fifth being the
// remainder of the line. The line comes in by value, so the caller's area is not cut.
std::vector<LayoutArea> Columns(LayoutArea line, std::initializer_list<float> widths, float gap = 6.0f) {
  std::vector<LayoutArea> out;
  for (const float w : widths) out.push_back(line.TakeLeft(w, gap));
  out.push_back(line);
  return out;
}

engine::GameObject* BuildMemberRow(engine::Transform* parent) {
  using K = RowPartKind;
  // The full cell without the margin, for the frames that lie behind the row's whole content.
  const LayoutArea whole = LayoutArea::Of(ClanWindow::kListRowSize,
                                          {ClanWindow::kListRowSize.x / 2.0f, -ClanWindow::kListRowSize.y / 2.0f});
  LayoutArea rest = RowArea();
  // The place (its medal or plain backdrop under it), the picture with the
  // presence light in its corner, two lines of texts, and a strip of marks
  // at the right.
  const LayoutArea place = rest.TakeLeft(30, 6).Anchored({30, 30}, 0, 0);
  const LayoutArea picture = rest.TakeLeft(48, 8).Anchored({48, 48}, 0, 0);
  const LayoutArea status = picture.Anchored({14, 14}, 1, -1);
  LayoutArea marks = rest.TakeRight(40, 6);
  const std::vector<LayoutArea> markRows = marks.Column(3, 2);
  const std::vector<LayoutArea> markTop = markRows[0].Row(2, 2);
  const std::vector<LayoutArea> markMiddle = markRows[1].Row(2, 2);
  const std::vector<LayoutArea> markBottom = markRows[2].Row(2, 2);
  const auto [first, second] = RowLines(rest);
  const std::vector<LayoutArea> top = Columns(first, {116, 74, 90, 60});
  const std::vector<LayoutArea> below = Columns(second, {170, 50, 50, 18});
  // The falling, rising and steady arrows share this one area and the two shift numbers share the
  // next, since FillMemberList shows one arrow, and at most one number, at a time.
  const LayoutArea arrow = below[3];
  const LayoutArea shift = below[4];
  std::vector<RowPart> layout;
  // The frames go in first and so are drawn beneath the other parts. They are buttons as large as
  // the cell, all four on the same spot; FillMemberList leaves one of them visible and selectable.
  for (const auto& [index, name] : {std::pair{ClanWindow::kMemberFrame4, "Frame4"}, {ClanWindow::kMemberFrame1, "Frame1"},
                                    {ClanWindow::kMemberFrame2, "Frame2"}, {ClanWindow::kMemberFrame3, "Frame3"}}) {
    layout.push_back({index, name, K::kButton, whole});
  }
  // Plain backdrop, three medals and place number all stand on the same square: the first three
  // rows show a medal, later ones the backdrop with the number. The backdrop has to precede the
  // number here, or it would be drawn over it.
  layout.insert(layout.end(),
                {{ClanWindow::kMemberPlainBackground, "Plain", K::kIcon, place},
                 {ClanWindow::kMemberMedal1, "Medal1", K::kIcon, place, Icon::Star},
                 {ClanWindow::kMemberMedal2, "Medal2", K::kIcon, place, Icon::Star},
                 {ClanWindow::kMemberMedal3, "Medal3", K::kIcon, place, Icon::Star},
                 {ClanWindow::kMemberPlace, "Place", K::kText, place.Inset(4)},
                 {ClanWindow::kMemberPicture, "Picture", K::kIcon, picture, Icon::Players},
                 {ClanWindow::kMemberStatus, "Status", K::kButton, status},
                 {ClanWindow::kMemberName, "Name", K::kText, top[0]},
                 {ClanWindow::kMemberRankName, "Rank", K::kText, top[1]},
                 {ClanWindow::kMemberLevel, "Level", K::kText, top[2]},
                 {ClanWindow::kMemberPoints, "Points", K::kText, top[3], Icon::Star},
                 {ClanWindow::kMemberChange, "Change", K::kText, top[4]},
                 {ClanWindow::kMemberTime, "Time", K::kText, below[0]},
                 {ClanWindow::kMemberCounter1, "Counter1", K::kText, below[1], Icon::Unit},
                 {ClanWindow::kMemberCounter2, "Counter2", K::kText, below[2], Icon::Players},
                 {ClanWindow::kMemberDownArrow, "DownArrow", K::kIcon, arrow, Icon::Fall},
                 {ClanWindow::kMemberUpArrow, "UpArrow", K::kIcon, arrow, Icon::Rise},
                 {ClanWindow::kMemberUnchanged, "Unchanged", K::kIcon, arrow, Icon::Steady},
                 {ClanWindow::kMemberDownNumber, "DownNumber", K::kText, shift},
                 {ClanWindow::kMemberUpNumber, "UpNumber", K::kText, shift},
                 {ClanWindow::kMemberDetailsIcon, "Details", K::kIcon, markTop[0], Icon::Info},
                 {ClanWindow::kMemberMarker1, "Marker1", K::kIcon, markTop[1]},
                 {ClanWindow::kMemberWarOn, "WarOn", K::kIcon, markMiddle[0], Icon::Check},
                 {ClanWindow::kMemberWarOff, "WarOff", K::kIcon, markMiddle[0]},
                 {ClanWindow::kMemberMarker2, "Marker2", K::kIcon, markMiddle[1]},
                 {ClanWindow::kMemberOptionOn, "OptionOn", K::kIcon, markBottom[0], Icon::Check},
                 {ClanWindow::kMemberOptionOff, "OptionOff", K::kIcon, markBottom[0]}});
  // The user id is the row's key, not something to read: it is kept
  // unshown under the name.
  layout.push_back({ClanWindow::kMemberUserId, "UserId", K::kText, top[0]});
  engine::GameObject* row = BuildRow(parent, "MemberRow", ClanWindow::kMemberPartCount, layout);
  // These changes belong to the prefab, so they are made once here and not on each fill.
  if (auto* item = row->GetComponent<ListItem2D>()) {
    if (auto* id = item->parts[ClanWindow::kMemberUserId]->GetComponent<Label2D>()) {
      // The object is switched off and the label held hidden, but its text can still be read:
      // RefreshMemberStatusColours takes the user id from it to know whose row it has.
      id->gameObject()->SetActive(false);
      id->HoldHidden();
    }
    // Another member's name shows in a mid grey, which reads on no fill
    // lighter than a well: the name stands in one.
    if (auto* name = item->parts[ClanWindow::kMemberName]->GetComponent<Label2D>()) WindowBackdrop::SinkUnder(*name);
  }
  return row;
}
// An applicant's row: the picture at the left, the name on the upper line, the level in 140 units
// of the lower one and the points in the rest of it.
engine::GameObject* BuildRequestRow(engine::Transform* parent) {
  using K = RowPartKind;
  LayoutArea rest = RowArea();
  const LayoutArea picture = rest.TakeLeft(56, 10).Anchored({56, 56}, 0, 0);
  const auto [first, second] = RowLines(rest);
  const std::vector<LayoutArea> below = Columns(second, {140});
  return BuildRow(parent, "RequestRow", ClanWindow::kRequestPartCount,
                  {{ClanWindow::kRequestPicture, "Picture", K::kIcon, picture, Icon::Players},
                   {ClanWindow::kRequestName, "Name", K::kText, first},
                   {ClanWindow::kRequestLevel, "Level", K::kText, below[0]},
                   {ClanWindow::kRequestPoints, "Points", K::kText, below[1], Icon::Star}});
}
engine::GameObject* BuildInvitationRow(engine::Transform* parent) {
  using K = RowPartKind;
  LayoutArea rest = RowArea();
  // The clan's emblem at the left with its name, level and size; the
  // inviter's picture at the right with the inviter's name and level.
  const LayoutArea emblem = rest.TakeLeft(56, 10).Anchored({56, 56}, 0, 0);
  // Both pictures are cut off before the lines are made, so no text column can run under either of
  // them.
  const LayoutArea inviter = rest.TakeRight(56, 10).Anchored({56, 56}, 0, 0);
  const auto [first, second] = RowLines(rest);
  const std::vector<LayoutArea> top = Columns(first, {200, 100});
  const std::vector<LayoutArea> below = Columns(second, {200});
  return BuildRow(parent, "InvitationRow", ClanWindow::kInvitationPartCount,
                  {{ClanWindow::kInvitationEmblem, "Emblem", K::kIcon, emblem, Icon::Players},
                   {ClanWindow::kInvitationClanName, "ClanName", K::kText, top[0]},
                   {ClanWindow::kInvitationClanLevel, "ClanLevel", K::kText, top[1]},
                   {ClanWindow::kInvitationClanNumber, "ClanNumber", K::kText, top[2], Icon::Players},
                   {ClanWindow::kInvitationInviterName, "InviterName", K::kText, below[0]},
                   {ClanWindow::kInvitationInviterLevel, "InviterLevel", K::kText, below[1]},
                   {ClanWindow::kInvitationInviterPicture, "InviterPicture", K::kIcon, inviter, Icon::Players}});
}
// A row of the clan list. Its part indices are the ones FillClanList fills, so a part added here
// needs its own index and room in kClanRowPartCount.
engine::GameObject* BuildClanRow(engine::Transform* parent) {
  using K = RowPartKind;
  LayoutArea rest = RowArea();
  // The emblem, the name over the score, the level over the members, the
  // two requirements, and the join mode's marks at the right.
  const LayoutArea emblem = rest.TakeLeft(56, 10).Anchored({56, 56}, 0, 0);
  LayoutArea marks = rest.TakeRight(24, 6);
  // The two mode marks and the further mark are stacked, each in its own third of the strip,
  // unlike the window header, where the mode marks share one spot.
  const std::vector<LayoutArea> markRows = marks.Column(3, 2);
  const auto [first, second] = RowLines(rest);
  const std::vector<LayoutArea> top = Columns(first, {200, 90});
  const std::vector<LayoutArea> below = Columns(second, {120, 140});
  return BuildRow(parent, "ClanRow", ClanWindow::kClanRowPartCount,
                  {{ClanWindow::kClanRowEmblem, "Emblem", K::kIcon, emblem, Icon::Players},
                   {ClanWindow::kClanRowName, "Name", K::kText, top[0]},
                   {ClanWindow::kClanRowLevel, "Level", K::kText, top[1]},
                   {ClanWindow::kClanRowMembers, "Members", K::kText, top[2], Icon::Players},
                   {ClanWindow::kClanRowScore, "Score", K::kText, below[0], Icon::Star},
                   {ClanWindow::kClanRowMinLevel, "MinLevel", K::kText, below[1], Icon::Lock},
                   {ClanWindow::kClanRowMinScore, "MinScore", K::kText, below[2], Icon::Lock},
                   {ClanWindow::kClanRowMode1, "Mode1", K::kIcon, markRows[0]},
                   {ClanWindow::kClanRowMode2, "Mode2", K::kIcon, markRows[1]},
                   {ClanWindow::kClanRowFurther, "Further", K::kIcon, markRows[2]}});
}

// Throws the old cells away and makes new ones, so a fill has to set whatever differs from the
// prefab. With a count of 0 the list is left empty.
void Refill(ListView2D& list, int32_t count) {
  list.Clear();
  if (count > 0) list.AddItems(count);
}

// Takes x and X besides the hexadecimal digits, so a run such as "#0xFF00" counts as a colour tag
// too.
bool IsColourTagChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == 'x' || c == 'X';
}

}  // namespace

// Registers one build function for each row path. A path already registered is left alone, so
// calling this again for another window changes nothing.
void ClanWindow::BuildListPrefabs() {
  const std::pair<std::string_view, engine::GameObject* (*)(engine::Transform*)> rows[] = {
      {kMemberRowPath, &BuildMemberRow},
      {kRequestRowPath, &BuildRequestRow},
      {kInvitationRowPath, &BuildInvitationRow},
      {kClanRowPath, &BuildClanRow}};
  for (const auto& [path, build] : rows) {
    if (!engine::Prefabs::Contains(std::string(path))) engine::Prefabs::Register(std::string(path), build);
  }
}


// Replaces a "#" only where six tag characters follow it. "#ff0000Bob" gets the look-alike in
// front and keeps its letters, while "#12" and "#1 clan" come through unchanged: one is too short,
// the other has a space among the six.
std::string ClanWindow::EscapeColourTags(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The length test keeps text[i + k] inside the text. For "#ffffff", seven characters long, 0 +
    // 6 < 7 holds; with one character fewer it fails and the "#" stays.
    bool tag = text[i] == '#' && i + 6 < text.size();
    if (tag) {
      for (size_t k = 1; k <= 6; ++k) {
        if (!IsColourTagChar(text[i + k])) {
          tag = false;
          break;
        }
      }
    }
    if (tag) {
      // Just the "#" is replaced. The six characters behind it are copied by the following turns
      // of the loop.
      out += kHashLookAlike;
    } else {
      out += text[i];
    }
  }
  return out;
}

// ---- members ----

void ClanWindow::FillMemberList() {
  ListView2D* list = memberList.Get();
  if (list == nullptr) return;
  // The rows are about to be rebuilt with every presence light off, so an earlier request for the
  // members' status no longer covers them.
  statusRequested = false;
  ClanModel& clan = ClanModel::Instance();
  const auto& members = clan.ownClan.members;
  // One row for each member, in the order of the member table; that order also gives the places
  // and medals below.
  Refill(*list, static_cast<int32_t>(members.size()));
  const std::string& levelFormat = Text(kLevelFormatText);
  const int32_t mainLevel = PlayerProfile::Instance().GetValue(1);
  int32_t i = 0;
  for (const auto& [userId, member] : members) {
    Element2D* cell = list->GetItem(i);
    // The index moves on before the null check, so a missing cell does not shift the members after
    // it onto wrong rows.
    const int32_t position = i++;
    if (cell == nullptr) continue;
    if (auto* picture = Part<Label2D>(cell, kMemberPicture)) {
      ProfilePictureCache::Instance().ShowPicture(picture, member.avatarId);
      IconSheet::ShowWhereBare(picture, Icon::Commanders);
    }
    if (auto* name = Part<Label2D>(cell, kMemberName)) {
      name->SetText(NameOrPlaceholder(member.nickname));
      // The player's own name is green. The others start grey, as if offline, until
      // RefreshMemberStatusColours knows better.
      if (ClanModel::IsOwnUserId(member.userId)) {
        name->SetTextColor(0.0f, 1.0f, 0.0f, 1.0f);
      } else {
        name->SetTextColor(0.5f, 0.5f, 0.5f, 1.0f);
      }
    }
    // The row's key, which later ties presence to this row without relying on the table's order.
    SetPartText(cell, kMemberUserId, member.userId);
    if (auto* status = Part<Button2D>(cell, kMemberStatus)) {
      // A player's mark, lit while online.
      IconSheet::Show(status, Icon::Players);
      // Unlit for everyone at first, the player included; RefreshMemberStatusColours switches it
      // on.
      SetControlEnabled(status, false);
    }
    SetPartText(cell, kMemberTime,
            member.joinTime != 0
                ? SafeFormat::FormatArgs(Text(kLastSeenText), {GameClock::FromUnixSeconds(member.joinTime, false)})
                : Text(kNeverSeenText));
    SetPartText(cell, kMemberRankName, member.GetRankText());
    SetPartText(cell, kMemberCounter2, std::to_string(member.donationTotal));
    SetPartText(cell, kMemberCounter1, std::to_string(member.donationCount));
    ShowPart(cell, kMemberDetailsIcon, member.hasOpenRequest);
    // The level tested is the player's own, not the member's. It holds back the "on" marks alone:
    // under that level a registered member shows neither mark, and one who is not registered still
    // shows the "off" mark.
    const bool warShown = mainLevel >= warIconMainLevel;
    const bool registered = member.GetStatusFlag(1);
    ShowPart(cell, kMemberWarOn, registered && warShown);
    ShowPart(cell, kMemberWarOff, !registered);
    // The second pair shows the member's board flag the same way.
    const bool onBoard = member.GetStatusFlag(kBoardFlag);
    ShowPart(cell, kMemberOptionOn, onBoard && warShown);
    ShowPart(cell, kMemberOptionOff, !onBoard);
    // The marker flags do not come with the member record:
    // pending(ClanMember::GetMarkerFlag).
    ShowPart(cell, kMemberMarker1, false);
    ShowPart(cell, kMemberMarker2, false);
    SetPartText(cell, kMemberPoints, std::to_string(member.score));
    SetPartText(cell, kMemberLevel, Level(levelFormat, member.level));
    // The sign of this number drives the change text, the arrows and the shift numbers. A change
    // of -3 reads "-3" in the text and "3" beside the falling arrow; 3 gets kRiseSign in front and
    // "3" beside the rising arrow; 0 leaves the text blank and shows the steady arrow.
    const int32_t change = member.extraValue;
    SetPartText(cell, kMemberChange,
            change > 0 ? std::string(kRiseSign) + std::to_string(change) : change < 0 ? std::to_string(change) : "");
    // Positions count from 0: 0, 1 and 2 get their medals with the number hidden, while position 3
    // gets the plain backdrop and the number 4.
    ShowPart(cell, kMemberMedal1, position == 0);
    ShowPart(cell, kMemberMedal2, position == 1);
    ShowPart(cell, kMemberMedal3, position == 2);
    ShowPart(cell, kMemberPlainBackground, position > 2);
    SetPartText(cell, kMemberPlace, std::to_string(position + 1));
    ShowPart(cell, kMemberPlace, position > 2);
    ShowPart(cell, kMemberDownNumber, change < 0);
    if (change < 0) SetPartText(cell, kMemberDownNumber, std::to_string(std::abs(change)));
    ShowPart(cell, kMemberDownArrow, change < 0);
    ShowPart(cell, kMemberUpArrow, change >= 1);
    ShowPart(cell, kMemberUpNumber, change >= 1);
    if (change >= 1) SetPartText(cell, kMemberUpNumber, std::to_string(change));
    ShowPart(cell, kMemberUnchanged, change == 0);
    // The same split for the frames, with frame 4 serving all rows from the fourth on.
    const std::pair<size_t, bool> frames[] = {{kMemberFrame4, position > 2},
                                              {kMemberFrame1, position == 0},
                                              {kMemberFrame2, position == 1},
                                              {kMemberFrame3, position == 2}};
    for (const auto& [part, shown] : frames) {
      if (auto* frame = Part<InteractiveElement2D>(cell, part)) {
        frame->SetVisible(shown);
        // Selection follows visibility because the frames overlap: a hidden one left selectable
        // would still compete for the row.
        frame->SetSelectable(shown);
      }
    }
  }
}

// Repaints lights and names from ClanPresence on the rows already there, so the list is not
// rebuilt. Each row is matched by the user id in its hidden label; a row lacking the id, name or
// status part is passed over.
void ClanWindow::RefreshMemberStatusColours() {
  ListView2D* list = memberList.Get();
  if (list == nullptr) return;
  const ClanPresence& presence = ClanPresence::Instance();
  for (int32_t i = 0; i < list->GetItemCount(); ++i) {
    Element2D* cell = list->GetItem(i);
    auto* idLabel = Part<Label2D>(cell, kMemberUserId);
    auto* name = Part<Label2D>(cell, kMemberName);
    auto* status = Part<Button2D>(cell, kMemberStatus);
    if (idLabel == nullptr || name == nullptr || status == nullptr) continue;
    const std::string userId = idLabel->GetText();
    // The player's own light is always on, and the name is not touched, so it keeps the green from
    // FillMemberList. Others turn white when online and back to grey when not.
    if (ClanModel::IsOwnUserId(userId)) {
      SetControlEnabled(status, true);
    } else if (presence.IsOnline(userId)) {
      SetControlEnabled(status, true);
      name->SetTextColor(1.0f, 1.0f, 1.0f, 1.0f);
    } else {
      SetControlEnabled(status, false);
      name->SetTextColor(0.5f, 0.5f, 0.5f, 1.0f);
    }
  }
}

// Updates the open-request icon without rebuilding the list. Rows are matched by position here, so
// the member table must hold the same members as at the last FillMemberList; after a member joins
// or leaves, the list has to be filled again first.
void ClanWindow::RefreshMemberFlags() {
  ListView2D* list = memberList.Get();
  if (list == nullptr) return;
  int32_t i = 0;
  for (const auto& [userId, member] : ClanModel::Instance().ownClan.members) {
    if (Element2D* cell = list->GetItem(i)) ShowPart(cell, kMemberDetailsIcon, member.hasOpenRequest);
    // Counted even when the cell is missing, to keep members and rows in step.
    ++i;
  }
}

// ---- join requests and invitations ----

void ClanWindow::UpdateJoinRequestBadge() {
  // Slot 5 is the badge of the join request tab in slot 1. It appears only if that tab is visible,
  // so the tab has to be shown before this is called. With applicants waiting but the tab hidden,
  // the badge is left as it is; with none it is hidden.
  const int32_t n = ClanModel::Instance().GetApplicantCount();
  Button2D* badge = tabSlots[5].Get();
  if (badge == nullptr) return;
  if (n > 0) {
    if (tabSlots[1] && tabSlots[1]->IsVisible()) {
      badge->SetVisible(true);
      badge->SetText(std::to_string(n));
    }
  } else {
    badge->SetVisible(false);
  }
}

void ClanWindow::FillJoinRequestList() {
  // Comes before the check for the list, so the badge is brought up to date even when there is no
  // list to fill.
  UpdateJoinRequestBadge();
  ListView2D* list = joinRequestList.Get();
  if (list == nullptr) return;
  const auto& applicants = ClanModel::Instance().applicants;
  Refill(*list, static_cast<int32_t>(applicants.size()));
  const std::string& levelFormat = Text(kLevelFormatText);
  int32_t i = 0;
  for (const auto& [id, applicant] : applicants) {
    // The applicant table is walked in its own order, and the index advances even if a cell is
    // missing.
    Element2D* cell = list->GetItem(i++);
    if (cell == nullptr) continue;
    if (auto* picture = Part<Label2D>(cell, kRequestPicture)) {
      ProfilePictureCache::Instance().ShowPicture(picture, applicant.avatarId);
      IconSheet::ShowWhereBare(picture, Icon::Commanders);
    }
    SetPartText(cell, kRequestName, NameOrPlaceholder(applicant.nickname));
    SetPartText(cell, kRequestLevel, Level(levelFormat, applicant.level));
    SetPartText(cell, kRequestPoints, std::to_string(applicant.score));
  }
}

// Slot 6 is the badge of the invitation tab in slot 2. For a player in a clan the tab itself comes
// and goes with the invitations; for one without a clan it is left alone and only the badge
// changes.
void ClanWindow::UpdateInvitationBadge() {
  ClanModel& clan = ClanModel::Instance();
  const size_t n = clan.entryRecords.size();
  if (Button2D* badge = tabSlots[6].Get()) {
    badge->SetVisible(n > 0);
    // The number is written only when it will be seen; a hidden badge keeps its old text.
    if (n > 0) badge->SetText(std::to_string(n));
  }
  if (clan.IsInClan()) SetShown(tabSlots[2].Get(), n > 0);
}

void ClanWindow::FillInvitationList() {
  // Also ahead of the list check, as in FillJoinRequestList; inside a clan this shows or hides the
  // tab as well.
  UpdateInvitationBadge();
  ListView2D* list = invitationList.Get();
  if (list == nullptr) return;
  const auto& invitations = ClanModel::Instance().entryRecords;
  Refill(*list, static_cast<int32_t>(invitations.size()));
  const std::string& levelFormat = Text(kLevelFormatText);
  int32_t i = 0;
  for (const auto& [id, invitation] : invitations) {
    Element2D* cell = list->GetItem(i++);
    if (cell == nullptr) continue;
    if (auto* emblem = Part<Label2D>(cell, kInvitationEmblem)) {
      emblem->SetTexture(ResourceLoader::Instance().LoadPrefixedIcon(std::to_string(invitation.emblemId)));
    }
    SetPartText(cell, kInvitationClanName, EscapeColourTags(invitation.clanName));
    // The record's field names do not tell what they are used for here: first is shown as the
    // clan's level, further3 as its size, text2 as the inviter's name and value as the inviter's
    // level.
    SetPartText(cell, kInvitationClanLevel, Level(levelFormat, invitation.first));
    SetPartText(cell, kInvitationClanNumber, std::to_string(invitation.further3));
    SetPartText(cell, kInvitationInviterName, NameOrPlaceholder(invitation.text2));
    SetPartText(cell, kInvitationInviterLevel, Level(levelFormat, invitation.value));
    if (auto* picture = Part<Label2D>(cell, kInvitationInviterPicture)) {
      // In this record nickname is what the picture cache is asked for, in the place where the
      // other lists pass avatarId; the name on screen comes from text2.
      ProfilePictureCache::Instance().ShowPicture(picture, invitation.nickname);
    }
  }
}

// ---- the clan list and the selection panels ----

void ClanWindow::FillClanList() {
  // Rows follow the order of ClanModel's clanList, so row i stands for clans[i].
  ListView2D* list = clanList.Get();
  if (list == nullptr) return;
  std::vector<ClanInfo>& clans = ClanModel::Instance().clanList;
  Refill(*list, static_cast<int32_t>(clans.size()));
  const std::string& levelFormat = Text(kLevelFormatText);
  for (size_t i = 0; i < clans.size(); ++i) {
    Element2D* cell = list->GetItem(static_cast<int32_t>(i));
    if (cell == nullptr) continue;
    ClanInfo& info = clans[i];
    SetPartText(cell, kClanRowName, EscapeColourTags(info.name));
    if (auto* emblem = Part<Label2D>(cell, kClanRowEmblem)) emblem->SetTexture(info.LoadEmblemIcon());
    // The listed clans show the level, member count and capacity kept in their records. FillHeader
    // asks the own clan through GetLevel, CountMembers and GetMemberCapacity instead.
    SetPartText(cell, kClanRowLevel, Level(levelFormat, info.GetStoredLevel()));
    SetPartText(cell, kClanRowMembers,
            std::to_string(info.memberCount) + std::string(kCountSeparator) + std::to_string(info.memberCapacity));
    SetPartText(cell, kClanRowScore, std::to_string(info.GetScore()));
    // A clan in any other join mode shows neither mark.
    ShowPart(cell, kClanRowMode1, info.joinMode == ClanJoinMode::Open);
    ShowPart(cell, kClanRowMode2, info.joinMode == ClanJoinMode::OnRequest);
    ShowPart(cell, kClanRowFurther, true);
    SetPartText(cell, kClanRowMinLevel,
            Text(kMinLevelText) + std::string(kRequirementSeparator) + std::to_string(info.requiredLevel));
    // Both requirements are shown on every row, including a requirement of 0.
    ShowPart(cell, kClanRowMinLevel, true);
    SetPartText(cell, kClanRowMinScore,
            Text(kMinScoreText) + std::string(kRequirementSeparator) + std::to_string(info.requiredScore));
    ShowPart(cell, kClanRowMinScore, true);
  }
}

// Opens or closes the panel for joining or applying to a clan. It reads selectedClan, so the
// selection must be stored before the panel is opened. The panel is hidden first in either case,
// and detailOpen, which the three panels share, takes the new state.
void ClanWindow::SetJoinPanel(bool open) {
  SetShown(joinPanel.Get(), false);
  detailOpen = open;
  if (!open) return;
  SetShown(joinPanel.Get(), true);
  // An open clan is joined at once and gets the join prompt; every other mode gets the one for
  // applying.
  if (joinPromptLabel) joinPromptLabel->SetText(Text(selectedClan.joinMode == ClanJoinMode::Open ? kJoinPromptText : kApplyPromptText));
  if (joinClanNameLabel) joinClanNameLabel->SetText(EscapeColourTags(selectedClan.name));
}

// Same course as SetJoinPanel, for the applicant in selectedJoinRequestId, which must be set
// beforehand.
void ClanWindow::SetJoinRequestPanel(bool open) {
  SetShown(joinRequestPanel.Get(), false);
  detailOpen = open;
  if (!open) return;
  SetShown(joinRequestPanel.Get(), true);
  if (applicantNameLabel) {
    // If the model no longer knows the applicant, the panel still opens, with a blank name.
    applicantNameLabel->SetText(EscapeColourTags(ClanModel::Instance().GetApplicantName(selectedJoinRequestId).value_or("")));
  }
}

// Same course again for a received invitation. Closing it clears the shared detailOpen, so a
// caller changing panels should close the old one before opening the next.
void ClanWindow::SetInvitationPanel(bool open) {
  SetShown(invitationPanel.Get(), false);
  detailOpen = open;
  if (!open) return;
  SetShown(invitationPanel.Get(), true);
  if (inviterNameLabel) {
    // Looked up by id at the moment of opening; an invitation that is gone by then leaves the name
    // blank.
    inviterNameLabel->SetText(EscapeColourTags(ClanModel::Instance().GetEntryText(selectedInvitationId).value_or("")));
  }
}

}  // namespace game
