/*
 * Lists the player's buffs beside the detail of one of them. Opening blanks the detail and sends a
 * request; the reply step then calls RefreshFromServer, which prunes the shared BuffModel, copies
 * what is left into the sorted `buffs`, and has FillList make one cell per copy and select the
 * first. ShowDetail and Tick don't read those copies: they look buffs up in the model by id, so a
 * buff that goes must leave both stores. Taps change selectedId and redraw the detail, while
 * Update refreshes the countdowns every few frames once `filled` is set.
 */
#include "game/screens/buffs/BuffListWindow.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/api/ServerApiStore.h"
#include "game/base/SoundPlayer.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/platform/DownloadedImageCache.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/commanders/RosterDataRequest.h"
#include "game/platform/AnalyticsListener.h"
#include "game/platform/ClientSettings.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/buffs/BuffDetailWindow.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using D = BuffDetailWindow;  // the buff texts and rules both windows share

constexpr int32_t kWindowRow = 7773;
constexpr engine::Vector2 kCellSize{300.0f, 70.0f};
// Compared with a buff's type, not its category. This type opens the hub directly; the go button's
// other types ask for the roster first.
constexpr int32_t kHubLinkType = 33;
constexpr int32_t kCommanderLinkTypes[2] = {34, 35};
// Compared with a buff's category. Such a buff shows no bar, progress text or claim button.
constexpr int32_t kTimedKind = 3;

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Skips an empty reference, so callers may pass elements that were never bound.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// Negative once the time has passed. The difference is clamped while still 64 bits wide, as a
// plain narrowing could turn a far date into a wrong sign: 3,000,000,000 s ahead gives
// 2,147,483,647.
int32_t SecondsLeft(int64_t until) {
  return static_cast<int32_t>(std::clamp<int64_t>(until - GameClock::NowSeconds(), INT32_MIN, INT32_MAX));
}

// An empty name means the kind has no icon; FillList then sets a null texture instead of asking
// the loader.
std::string_view KindIcon(int32_t kind) {
  switch (kind) {
    case D::kProgressKind:
    case D::kNamedProgressKind: return BuffListWindow::kProgressIcon;
    case D::kValueKind:
    case D::kLinkKind: return BuffListWindow::kValueIcon;
    case kTimedKind: return BuffListWindow::kTimedIcon;
    default: return {};
  }
}

// Target reached and reward not yet taken: 5 of 5 with flag2 unset. flag2 is the mark for which
// ShowDetail writes the claimed text.
bool Complete(const BuffModel::TimedBuff& b) { return b.value2 == b.percent && !b.flag2; }

}  // namespace

// Builds the element tree and ties each element to the window's field for it. The handlers use
// those fields and don't search by name, except for a reward slot's count, which is looked up as a
// child.
engine::GameObject* BuffListWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("BuffList", parent);
  auto* w = b.Window<BuffListWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {960, 600});
  b.Button("Close", {440, 260}, {60, 60}).Text("X").Bind(w->closeButton);
  b.Button("Claim", {250, -240}, {180, 60}).Bind(w->claimButton);
  // Shares the claim button's place. ShowDetail shows this one for link buffs and the other for
  // tracked kinds, which exclude links, so the two don't appear together.
  b.Button("Go", {250, -240}, {180, 60}).Bind(w->goButton);
  b.Label("Name", {160, 220}, {480, 36}).Bind(w->nameLabel);
  b.Label("Description", {160, 150}, {480, 80}).Bind(w->descriptionLabel);
  b.Label("Caption", {160, -40}, {480, 30}).TextKey(std::string(kCaptionKey)).Bind(w->captionLabel);
  auto list = b.List("Buffs", {-460, 250}, {kCellSize.x, 500},
                     {.viewSize = {kCellSize.x, 500.0f}, .cellSize = kCellSize,
                      .cellPrefab = std::string(kCellPrefabPath), .hitsInView = true});
  w->buffList = list.get();
  b.Label("TimeLeft", {160, 90}, {300, 30}).Bind(w->timeLabel);
  // The buff's points, after the star they are counted in (as its detail shows them).
  b.LeadingIcon(b.Label("Progress", {160, 40}, {120, 30}).Bind(w->progressLabel), Icon::Star);
  auto bar = b.Bar("Bar", {160, 10}, {400, 20});
  w->progressBar = bar.get();
  // Slots sit 90 apart, at x 40, 130, 220 and 310. Each count label is made between Into and Out,
  // which puts it under its slot, where ShowDetail looks for kCountChild.
  for (size_t i = 0; i < kRewardSlots; ++i) {
    auto slot = b.Image("Reward" + std::to_string(i + 1), {40.0f + 90.0f * static_cast<float>(i), -110}, {70, 70});
    b.Into(slot);
    b.Label(std::string(kCountChild), {0, -40}, {70, 20});
    b.Out();
    w->rewardSlots[i] = slot.get();
  }
  // Lies on the same row as the reward slots, so ShowDetail hides all the slots whenever it shows
  // this picture.
  b.Image("Special", {160, -110}, {120, 120}).Bind(w->specialPicture);
  b.Label("ClaimNotice", {160, 0}, {400, 40}).TextKey("buff_claimed_notice").Bind(w->claimNotice);
  b.Image("Extra", {0, 0}, {10, 10}).Bind(w->hiddenElement);
  b.Image("Picture", {160, 40}, {280, 120}).Bind(w->buffPicture);
  return b.root();
}

// Makes one row of the list. FillList and Tick reach its parts by index through `elements`, so the
// indexes used here and there must agree.
engine::GameObject* BuffListWindow::BuildCellPrefab(engine::Transform* parent) {
  PrefabBuilder b("BuffListCell", parent);
  engine::GameObject* root = b.root();
  auto* cell = b.ListCell<ItemCell2D>(kCellSize);
  // Centred at half the cell's size (300 / 2, 70 / 2) and as large as the cell, so a tap anywhere
  // on the row lands on it. It must stay a direct child of the cell, since OnCellClicked takes its
  // parent for the cell.
  b.Toggle(std::string(kSelectMarkChild), {150, -35}, {kCellSize.x, kCellSize.y});
  // Sized before the parts are stored by index. Indexes 0 and 4 get no element.
  cell->elements.resize(kCellParts);
  cell->elements[kCellName] = b.Label("Name", {170, -20}, {200, 26}).get();
  cell->elements[kCellIcon] = b.Image("Icon", {35, -35}, {50, 50}).get();
  cell->elements[kCellTime] = b.Label("Time", {170, -50}, {200, 22}).get();
  // The buff's id, read back by the click and the tick; kept out of sight.
  cell->elements[kCellId] = b.Label("Id", {-1000, 0}, {10, 10}).get();
  return root;
}

namespace {
// The window's part of its calls' replies: given when it registers and
// again when it shows, as a window made without its registration shows too.
void GiveReplySteps() {
  // The track's reply rebuilds the open list.
  ServerApi::SetScreenStep("RequestRewardTrack", "BuffListWindow", [](ServerRequest&) {
    // Looks the window up when the reply comes, since by then it may be closed or may not exist;
    // the reply then changes no cells.
    if (auto* list = WindowManager::Instance().Get<BuffListWindow>(); list != nullptr && list->IsOpen()) {
      list->RefreshFromServer();
    }
  });
}
}  // namespace

// Registers the cell under the same path that BuildPrefab gives the list. As the window is kept
// for the process, its fields, such as selectedId and `filled`, carry over from one opening to the
// next.
void BuffListWindow::RegisterWindow() {
  GiveReplySteps();
  engine::Prefabs::Register(std::string(kCellPrefabPath), &BuffListWindow::BuildCellPrefab);
  WindowManager::Instance().AddRow<BuffListWindow>(kWindowRow, std::string(kPrefabPath),
                                                   WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &BuffListWindow::BuildPrefab);
}

// Hands over to the detail window's rule, so both windows sort alike. It must stay a strict weak
// ordering, as std::stable_sort requires.
bool BuffListWindow::BuffOrder(const BuffModel::TimedBuff& a, const BuffModel::TimedBuff& b) {
  return D::BuffOrder(a, b);
}

// Accepts null, so the result of a failed cast can be passed straight in.
Toggle2D* BuffListWindow::SelectMark(ItemCell2D* cell) {
  return cell != nullptr ? cell->GetChildComponent<Toggle2D>(kSelectMarkChild) : nullptr;
}

// Parses the id that FillList wrote into the hidden label. std::from_chars leaves its target
// untouched when it finds no number, so such a text gives -1, as do a null cell and a missing
// label.
int32_t BuffListWindow::CellId(ItemCell2D* cell) {
  const auto* label = cell != nullptr ? cell->GetElementAs<Label2D>(kCellId) : nullptr;
  if (label == nullptr) return -1;
  const std::string text = label->GetText();
  int32_t id = -1;
  std::from_chars(text.data(), text.data() + text.size(), id);
  return id;
}

// Null when nothing is selected or the buff has left the model. The pointer leads into the model's
// map, so it must not be used after that entry is erased.
const BuffModel::TimedBuff* BuffListWindow::Selected() const {
  const auto& held = BuffModel::Instance().buffs;
  const auto it = held.find(selectedId);
  return it != held.end() ? &it->second : nullptr;
}

// ---- life cycle ----

void BuffListWindow::Show() {
  GiveReplySteps();
  Screen2DHandler::Show();
  // Binds the fixed buttons only; the toggles in the rows get their listeners in FillList, as the
  // rows are made.
  BindClick(closeButton.Get(), this, &BuffListWindow::OnCloseClicked);
  BindClick(claimButton.Get(), this, &BuffListWindow::OnClaimClicked);
  BindClick(goButton.Get(), this, &BuffListWindow::OnOpenClicked);
}

void BuffListWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

// Leaves claimNotice alone on purpose of order: after the last buff is claimed, FillList comes
// here while the notice is still to be seen for its 3 s.
void BuffListWindow::HideDetail() {
  SetShown(specialPicture, false);
  SetShown(goButton, false);
  SetShown(claimButton, false);
  for (const auto& slot : rewardSlots) SetShown(slot, false);
  SetShown(timeLabel, false);
  SetShown(progressLabel, false);
  SetShown(progressBar, false);
  SetShown(captionLabel, false);
  SetShown(descriptionLabel, false);
  SetShown(nameLabel, false);
}

// Blanks the detail until the reply comes. Cells left from an earlier opening stay until FillList
// replaces them.
void BuffListWindow::Refresh() {
  // Close stops the coroutine that would have hidden the notice, so one left showing is hidden
  // here at the next opening.
  SetShown(claimNotice, false);
  HideDetail();
  SetShown(hiddenElement, false);
  SetShown(buffPicture, false);
  ServerApi::RequestRewardTrack();
  BuffModel::Instance().pendingCount = 0;
}

void BuffListWindow::RefreshFromServer() {
  BuffModel& model = BuffModel::Instance();
  if (model.buffs.empty()) return;
  const int64_t now = GameClock::NowSeconds();
  // Prunes the model itself, so that Selected and Tick agree with the list. Dropped are claimed
  // complete buffs, those not yet begun and those past displayEnd. A buff past endTime but not
  // past displayEnd stays, since its reward can still be claimed.
  std::erase_if(model.buffs, [now](const auto& entry) {
    const BuffModel::TimedBuff& b = entry.second;
    return (b.value2 == b.percent && b.flag2) || now < b.startTime || b.displayEnd < now;
  });
  buffs.clear();
  for (const auto& [id, buff] : model.buffs) buffs.push_back(buff);
  // Stable: buffs equal by the order keep the model's id order.
  std::stable_sort(buffs.begin(), buffs.end(), &BuffListWindow::BuffOrder);
  FillList();
}

// Rebuilds the rows from `buffs`, after a reply and after a claim, and puts the selection back on
// the first row.
void BuffListWindow::FillList() {
  if (buffs.empty()) {
    if (buffList) buffList->Clear();
    HideDetail();
    return;
  }
  // Holds Update off until ShowDetail has drawn a selected buff and sets this again.
  filled = false;
  if (!buffList) return;
  buffList->Clear();
  const std::vector<Element2D*> cells = buffList->AddItems(static_cast<int32_t>(buffs.size()));
  ResourceLoader& loader = ResourceLoader::Instance();
  // Bounded by both sizes, so a row is filled only where there is a cell and a buff for it.
  for (size_t i = 0; i < cells.size() && i < buffs.size(); ++i) {
    auto* cell = dynamic_cast<ItemCell2D*>(cells[i]);
    if (cell == nullptr) continue;
    const BuffModel::TimedBuff& b = buffs[i];
    cell->Enable();
    cell->SetElementVisible(kCellName, true);
    if (auto* name = cell->GetElementAs<Label2D>(kCellName)) name->SetText(D::NameOf(b));
    cell->SetElementVisible(kCellIcon, true);
    if (auto* icon = cell->GetElementAs<Label2D>(kCellIcon)) {
      const std::string_view iconName = KindIcon(b.category);
      icon->SetTexture(iconName.empty() ? nullptr : loader.LoadCategory21Icon(iconName));
    }
    cell->SetElementVisible(kCellTime, true);
    if (auto* time = cell->GetElementAs<Label2D>(kCellTime)) time->SetText(DurationFormatter::Format(SecondsLeft(b.endTime)));
    if (Toggle2D* mark = SelectMark(cell)) {
      // Cleared before adding, so one tap calls OnCellClicked once even on a cell that already had
      // a listener.
      mark->RemoveAllListeners(UiEventKind::Click);
      mark->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &BuffListWindow::OnCellClicked));
      // Row 0 starts marked, matching the selectedId set below.
      mark->SetOn(i == 0);
    }
    // The row's only link to its buff: OnCellClicked and Tick find the buff by this text, not by
    // the row's position.
    if (auto* id = cell->GetElementAs<Label2D>(kCellId)) id->SetText(std::to_string(b.id));
    if (i == 0) selectedId = b.id;
  }
  ShowDetail();
}

// Draws the selected buff from the model. Since the previous selection may have been of another
// kind, parts that don't apply are hidden again, not left as they were.
void BuffListWindow::ShowDetail() {
  const BuffModel::TimedBuff* selected = Selected();
  if (selected == nullptr) return;
  const BuffModel::TimedBuff& b = *selected;
  SetShown(descriptionLabel, true);
  SetShown(buffPicture, false);
  if (b.category == D::kLinkKind && buffPicture) {
    buffPicture->SetVisible(true);
    DownloadedImageCache::Instance().ShowImage(buffPicture.Get(), b.categoryText);
  }
  if (descriptionLabel) descriptionLabel->SetText(D::DescribeBuff(b));
  if (nameLabel) {
    nameLabel->SetVisible(true);
    nameLabel->SetText(D::NameOf(b));
  }
  SetShown(captionLabel, true);
  if (captionLabel) captionLabel->SetText(LocalizedStringTable::Instance().GetTextByKey(kCaptionKey));
  if (progressLabel) progressLabel->SetText(std::to_string(b.value2) + std::string(D::kSeparator) + std::to_string(b.percent));
  // A target of 0 gives an empty bar.
  if (progressBar) progressBar->SetValue(b.percent != 0 ? static_cast<float>(b.value2) / static_cast<float>(b.percent) : 0.0f);
  SetShown(timeLabel, true);
  if (timeLabel) timeLabel->SetText(DurationFormatter::Format(SecondsLeft(b.endTime)));
  // Decided by exclusion, so a kind for which KindIcon has no icon still gets the bar, the
  // progress text and the claim button.
  const bool tracked = b.category != D::kValueKind && b.category != kTimedKind && b.category != D::kLinkKind;
  SetShown(progressBar, tracked);
  SetShown(progressLabel, tracked);
  SetShown(captionLabel, tracked);
  SetShown(claimButton, tracked);
  SetShown(goButton, b.category == D::kLinkKind);
  if (b.category == D::kLinkKind && goButton) {
    if (b.type == kHubLinkType) goButton->SetText(Text(D::kHubLinkText));
    if (b.type == kCommanderLinkTypes[0]) goButton->SetText(Text(D::kCommanderLinkTexts[0]));
    if (b.type == kCommanderLinkTypes[1]) goButton->SetText(Text(D::kCommanderLinkTexts[1]));
  }
  if (b.active && claimButton) {
    // First sets the button by progress alone; the time checks below then adjust it. On an exact
    // boundary, such as now equal to endTime, none of them applies and this result stands.
    if (b.flag2) {
      claimButton->SetText(Text(D::kClaimedText));
      D::SetButtonEnabled(claimButton.Get(), false);
    } else if (b.value2 == b.percent) {
      claimButton->SetText(Text(D::kClaimText));
      D::SetButtonEnabled(claimButton.Get(), true);
    } else {
      claimButton->SetText(Text(D::kNotReadyText));
      D::SetButtonEnabled(claimButton.Get(), false);
    }
    const int64_t now = GameClock::NowSeconds();
    if (b.startTime < now && now < b.endTime) {
      if (Complete(b)) {
        claimButton->SetText(Text(D::kClaimText));
        D::SetButtonEnabled(claimButton.Get(), true);
      }
    } else if (b.endTime < now && now < b.displayEnd) {
      if (Complete(b)) {
        if (descriptionLabel) {
          descriptionLabel->SetText(
              SafeFormat::Format(Text(D::kDeadlineText), DurationFormatter::Format(SecondsLeft(b.displayEnd))));
        }
        D::SetButtonEnabled(claimButton.Get(), true);
      }
    } else if (b.displayEnd < now) {
      D::SetButtonEnabled(claimButton.Get(), false);
    }
  }
  if (!b.pairs.empty()) {
    GameDataRegistry& data = GameDataRegistry::Instance();
    ResourceLoader& loader = ResourceLoader::Instance();
    bool special = false;
    // Visits all four slots even when there are fewer rewards: with two rewards, the last two
    // passes only hide slots left from the previous selection.
    for (size_t i = 0; i < kRewardSlots && !special; ++i) {
      SetShown(rewardSlots[i], false);
      if (i >= b.pairs.size()) continue;
      // Splits at the first underscore: "7_2" is the item with key "7" and the amount "2", shown
      // after the count prefix.
      const size_t split = b.pairs[i].find('_');
      if (split == std::string::npos) continue;  // a malformed reward text shows no slot
      const auto row = data.GetRowByKey(b.pairs[i].substr(0, split));
      if (!row) continue;
      // A special item takes the whole row: its name replaces the caption, its picture is shown,
      // slots already filled are hidden again and later rewards are not read.
      if (row->itemType == D::kSpecialItemType) {
        special = true;
        if (captionLabel) captionLabel->SetText(LocalizedStringTable::Instance().GetTextByKey(row->nameKey));
        if (specialPicture) {
          specialPicture->SetVisible(true);
          specialPicture->SetTexture(loader.FindIconInAnyFolder(row->iconName));
        }
        for (const auto& slot : rewardSlots) SetShown(slot, false);
        break;
      }
      if (Label2D* slot = rewardSlots[i].Get()) {
        slot->SetVisible(true);
        slot->SetTexture(loader.LoadCategory14Icon(row->iconName));
        if (auto* count = slot->GetChildComponent<Label2D>(kCountChild)) {
          count->SetText(std::string(D::kCountPrefix) + b.pairs[i].substr(split + 1));
        }
      }
      SetShown(captionLabel, false);
    }
    // Clears the picture that an earlier selection may have left.
    if (!special) SetShown(specialPicture, false);
  } else {
    for (const auto& slot : rewardSlots) SetShown(slot, false);
    SetShown(specialPicture, false);
  }
  // From here on Update may tick.
  filled = true;
}

// Runs Tick on every 22nd counted frame; frames while `filled` is unset are not counted.
void BuffListWindow::Update() {
  if (!filled) return;
  if (++frameCounter % kTickFrames != 0) return;
  Tick();
}

// Rewrites texts and the claim button's state in place. It neither removes expired buffs nor sorts
// again; that waits for the next reply.
void BuffListWindow::Tick() {
  const auto& held = BuffModel::Instance().buffs;
  if (buffList) {
    for (const engine::Ref<Element2D>& ref : buffList->GetItemList()) {
      auto* cell = dynamic_cast<ItemCell2D*>(ref.Get());
      // A null cell gives id -1, so the lookup also keeps `cell` from being used when null, as
      // long as no buff has that id.
      const auto it = held.find(CellId(cell));
      if (it == held.end()) continue;
      if (auto* time = cell->GetElementAs<Label2D>(kCellTime)) {
        time->SetText(DurationFormatter::Format(SecondsLeft(it->second.endTime)));
      }
    }
  }
  const BuffModel::TimedBuff* b = Selected();
  if (b == nullptr) return;
  if (timeLabel) timeLabel->SetText(DurationFormatter::Format(SecondsLeft(b->endTime)));
  // The deadline matters only to a reward still to be claimed, so other buffs stop here. The rest
  // follows ShowDetail's time checks, for a limit that passes while the window is open.
  if (!Complete(*b)) return;
  const int64_t now = GameClock::NowSeconds();
  if (b->endTime < now && now < b->displayEnd && descriptionLabel) {
    descriptionLabel->SetText(SafeFormat::Format(Text(D::kDeadlineText), DurationFormatter::Format(SecondsLeft(b->displayEnd))));
  } else if (b->displayEnd < now && claimButton) {
    claimButton->SetText(Text(D::kClaimText));
    D::SetButtonEnabled(claimButton.Get(), false);
  }
}

// The sender is the row's toggle; the cell is its parent. A failed cast ends at the id check,
// since CellId gives -1 for null.
void BuffListWindow::OnCellClicked(const UiEvent& event) {
  auto* mark = event.GetSenderAs<Element2D>();
  if (mark == nullptr) return;
  auto* cell = dynamic_cast<ItemCell2D*>(mark->transform()->parent() != nullptr
                                             ? mark->transform()->parent()->GetComponent<ItemCell2D>()
                                             : nullptr);
  const int32_t id = CellId(cell);
  if (id < 0) return;
  selectedId = id;
  ShowDetail();
  if (!buffList) return;
  // Makes the toggles act as a group by switching off the marks of all other rows.
  for (const engine::Ref<Element2D>& ref : buffList->GetItemList()) {
    auto* other = dynamic_cast<ItemCell2D*>(ref.Get());
    if (other == nullptr || other == cell) continue;
    if (Toggle2D* otherMark = SelectMark(other)) otherMark->SetOn(false);
  }
}

// Removes the buff at once, without waiting for the server's reply.
void BuffListWindow::OnClaimClicked(const UiEvent&) {
  const BuffModel::TimedBuff* selected = Selected();
  if (selected == nullptr) return;
  // A copy, because the erase below destroys the entry `selected` points to while the id is still
  // in use.
  const BuffModel::TimedBuff b = *selected;
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(D::kClaimSound);
  ServerApi::ClaimBuffEntry(b.category, b.type, b.percent, b.refId, b.id);
  if (claimButton) D::SetButtonEnabled(claimButton.Get(), false);
  SetShown(claimNotice, true);
  StartCoroutine(HideNoticeLater(3.0f));
  // Both stores must lose the buff: FillList draws from `buffs`, and the model would bring it back
  // at the next rebuild.
  std::erase_if(buffs, [&b](const BuffModel::TimedBuff& x) { return x.id == b.id; });
  BuffModel::Instance().buffs.erase(b.id);
  // Selects the first buff left and sets the claim button for it, undoing the disabling above if
  // that one is complete too.
  FillList();
}

// Close may stop this before the wait ends; Refresh then does the hiding.
engine::IEnumerator BuffListWindow::HideNoticeLater(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  SetShown(claimNotice, false);
}

void BuffListWindow::OnOpenClicked(const UiEvent&) {
  const BuffModel::TimedBuff* selected = Selected();
  if (selected == nullptr) return;
  if (selected->type == kHubLinkType) {
    if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) hub->Open();
    Close();
    return;
  }
  // Shown before the request goes out, so each way the reply can end must hide it: OnRosterReply
  // does so, and the callback does when the window is gone.
  PopupManager::Instance().ShowWaitIndicator();
  // The callback holds a Ref, not `this`, so it can tell that the window went away before the
  // reply.
  engine::Ref<BuffListWindow> self(this);
  auto request = std::make_shared<RosterDataRequest>(
      std::make_shared<const ServerRequestCallback>([self](ServerRequest& reply) {
        if (BuffListWindow* window = self.Get()) {
          window->OnRosterReply(reply);
        } else {
          PopupManager::Instance().HideWaitIndicator();
        }
      }));
  NetworkManager::Instance().Enqueue(request, true);
}

// Hides the indicator before the early returns, so none of them leaves it up.
void BuffListWindow::OnRosterReply(ServerRequest& reply) {
  PopupManager::Instance().HideWaitIndicator();
  auto* roster = dynamic_cast<RosterDataRequest*>(&reply);
  if (roster == nullptr) return;
  // Built before the unit window opens, so that it opens on the new records.
  ProgressRecordManager::Instance().BuildRecords(roster->records);
  // While input is locked the records are kept, but no window opens and this one stays.
  if (ClientSettings::Instance().IsInputLocked()) return;
  if (auto* detail = WindowManager::Instance().GetOrCreate<UnitDetailWindow>()) detail->Open();
  ProgressRecordManager::Instance().unlockHappened = false;
  AnalyticsListener::RecordMilestone(kCommanderScope);
  Close();
}

void BuffListWindow::OnCloseClicked(const UiEvent&) { Close(); }

void BuffListWindow::Close() {
  // Ends a pending HideNoticeLater, so it can't act on a later opening's notice.
  StopAllCoroutines();
  Screen2DHandler::Close();
}

}  // namespace game
