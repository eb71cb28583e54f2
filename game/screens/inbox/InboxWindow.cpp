/*
 * Builds and runs an inbox screen whose messages live in InboxModel; of its own it keeps just the
 * selection, the marker flag and references to its elements. Clicks send server calls, and an
 * entry's read or reward state changes only when a reply step set by GiveReplySteps comes back
 * with that entry's id. The RequestInbox reply opens the window, then FillList copies the model's
 * AllMessages into CurrentMessages, makes a cell for each and selects the first. Cells are tied to
 * entries by the id in a hidden label, not by position. ReportClaim has to run before a claim is
 * sent, because the reply reads the hudMarker it computes.
 */
#include "game/api/ServerApi.h"
#include "game/net/messages/inbox/InboxClaimRequest.h"
#include "game/net/messages/inbox/InboxEntryClaimRequest.h"
#include "game/net/messages/inbox/InboxMarkRequest.h"
#include "game/screens/inbox/InboxWindow.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiLobby.h"
#include "game/base/SoundPlayer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/DataItemRow.h"
#include "game/data/rows/ItemType.h"
#include "game/models/DataItem.h"
#include "game/models/InboxModel.h"
#include "game/models/KeyedListRegistry.h"
#include "game/models/SceneRefs.h"
#include "game/screens/rewards/RewardGridWindow.h"
#include "game/screens/inbox/TextEntryWindow.h"
#include "game/screens/inbox/TextDisplayWindow.h"
#include "game/screens/inbox/TextEntryPanel.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 176;
// Shared by the list in BuildPrefab and the root of BuildCellPrefab, so the row pitch and the
// cell's own size stay equal. At 70 high, the 440 high list view shows six full rows and part of a
// seventh.
constexpr engine::Vector2 kCellSize{190.0f, 70.0f};

// Null elements are skipped, so callers can pass whatever the prefab or a cell lookup gave them
// without testing it first.
void SetShown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}

// The cast makes the call land on the plain pointer form above for each element type, and an empty
// reference is skipped there in the same way.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  SetShown(static_cast<Element2D*>(element.Get()), shown);
}

std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// The icon of an attachment's item key: category 2 for building items,
// category 14 for the rest; none for a key without a row.
std::shared_ptr<engine::Texture> RewardIcon(int32_t key) {
  const std::shared_ptr<const DataItemRow> row = GameDataRegistry::Instance().GetRowByKey(std::to_string(key));
  if (!row) return nullptr;
  ResourceLoader& loader = ResourceLoader::Instance();
  return row->itemType == ItemType::BuildingItem ? loader.LoadCategory2Icon(row->iconName)
                                                    : loader.LoadCategory14Icon(row->iconName);
}

// The pictogram of an attachment's kind where its row has no picture: a
// resource's, a currency's, or an item's.
Icon RewardKind(int32_t key) {
  const std::shared_ptr<const DataItemRow> row = GameDataRegistry::Instance().GetRowByKey(std::to_string(key));
  // A key without a row goes through the switch as a value-initialised ItemType, so the function
  // gives an icon even where RewardIcon returns null.
  switch (row ? row->itemType : ItemType{}) {
    case ItemType::RewardPremium: return Icon::Premium;
    case ItemType::RewardResource1: return Icon::Resource1;
    case ItemType::RewardResource2: return Icon::Resource2;
    case ItemType::RewardResource3: return Icon::Resource3;
    case ItemType::RewardCappedPoints: return Icon::CappedPoints;
    case ItemType::RewardCounterPoints: return Icon::CounterPoints;
    default: return Icon::Item;
  }
}

// The entry of that id in a list; null without one.
InboxMessage* FindIn(std::vector<InboxMessage>& list, int32_t entryId) {
  // The result points into the vector itself, so it is good only until that list is refilled or
  // grows; callers look the entry up again by id and do not store the pointer.
  const auto at = std::find_if(list.begin(), list.end(), [entryId](const InboxMessage& m) { return m.MessageId == entryId; });
  return at != list.end() ? &*at : nullptr;
}

// The change made to the entry of that id in both of the model's lists, so
// a refill before the next inbox reply shows it too.
template <class Change>
void ChangeEntry(int32_t entryId, Change change) {
  // FillList copies entries from AllMessages to CurrentMessages, so the two hold separate objects
  // and a change to one does not reach the other. An entry absent from either list is passed over
  // there.
  InboxModel& inbox = InboxModel::Instance();
  if (InboxMessage* m = FindIn(inbox.CurrentMessages, entryId)) change(*m);
  if (InboxMessage* m = FindIn(inbox.AllMessages, entryId)) change(*m);
}

}  // namespace

// Both halves must be consumed to their last character. "99_50" splits at index 2 and gives key 99
// and amount 50; "99_50_1" fails because the amount stops at the second underscore, and "_50",
// "99_" or a number beyond int32 fails too. The key may already be written when the amount fails,
// so callers must not use either output after false.
bool InboxWindow::ParseAttachment(const std::string& text, int32_t& key, int32_t& amount) {
  const size_t split = text.find('_');
  if (split == std::string::npos) return false;
  const char* begin = text.data();
  const char* mid = begin + split;
  const char* end = begin + text.size();
  const auto [keyEnd, keyError] = std::from_chars(begin, mid, key);
  if (keyError != std::errc() || keyEnd != mid) return false;
  const auto [amountEnd, amountError] = std::from_chars(mid + 1, end, amount);
  return amountError == std::errc() && amountEnd == end;
}

// ---- prefab ----

engine::GameObject* InboxWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("Inbox", parent);
  auto* w = b.Window<InboxWindow>();
  b.Modal(w->screen.Get());
  // The list at the left, the chosen entry at the right: within the side
  // menu's content area (560 x 520), which hosts it, as when it opens alone.
  b.Image("Panel", {0, 0}, {560, 520});
  b.Button("Close", {245, 225}, {50, 50}).Text("X").Bind(w->closeButton);
  b.Image("Detail", {100, 30}, {340, 340}).Bind(w->detailFrame);
  b.Label("Title", {100, 175}, {320, 34}).Bind(w->titleLabel);
  b.Label("Text", {100, 75}, {320, 150}).Fit(true).Bind(w->textLabel);
  b.Label("Expiry", {100, -20}, {320, 26}).Bind(w->expiryLabel);
  for (size_t i = 0; i < kRewardSlots; ++i) {
    // Slots are 64 apart and centred on x = 100, the middle of the detail frame: slot 0 sits at
    // 100 - 128 = -28, slot 2 at 100 and slot 4 at 228.
    const float x = 100.0f + 64.0f * (static_cast<float>(i) - 2.0f);
    // The reward's picture, its amount under it.
    auto slot = b.Image("Reward" + std::to_string(i + 1), {x, -78}, {40, 40});
    b.Into(slot);
    b.Label(std::string(kAmountChild), {0, -32}, {60, 20});
    b.Out();
    w->rewardSlots[i] = slot.get();
  }
  // The list clips its cells' hit rectangles to its own.
  b.List("Entries", {-270, 250}, {kCellSize.x, 440},
         {.viewSize = {kCellSize.x, 440.0f}, .cellSize = kCellSize, .cellPrefab = kCellPrefabPath,
          .hitsInView = true}).Bind(w->entryList);
  b.Button("Claim", {100, -175}, {200, 44}).TextKey("inbox_claim").Bind(w->claimButton);
  b.Button("Delete", {0, -228}, {100, 40}).TextKey("inbox_delete").Bind(w->deleteButton);
  b.Button("Reply", {95, -228}, {80, 40}).Text("Reply").Bind(w->replyButton);
  b.Button("Link", {210, -228}, {120, 40}).TextKey("inbox_link").Bind(w->linkButton);
  b.Button("ReceiveAll", {-175, -225}, {190, 50}).TextKey("inbox_receive_all").Bind(w->receiveAllButton);
  b.Image("Extra", {0, 0}, {10, 10}).Bind(w->extraElement);
  return b.root();
}

engine::GameObject* InboxWindow::BuildCellPrefab(engine::Transform* parent) {
  PrefabBuilder b("InboxEntry", parent);
  engine::GameObject* root = b.root();
  auto* cell = b.ListCell<ItemCell2D>(kCellSize);
  // The vector is sized before the elements are placed by their kCell positions. Those positions
  // run from 1 to 5, so position 0 is left unfilled here, and a new element needs kCellElements
  // raised with it.
  cell->elements.resize(kCellElements);
  // A long title takes two lines of the narrow cell.
  cell->elements[kCellTitle] = b.Label("Title", {112, -22}, {124, 40}).Fit(true).get();
  cell->elements[kCellStateIcon] = b.Image("State", {28, -35}, {44, 44}).get();
  cell->elements[kCellDate] = b.Label("Date", {112, -56}, {124, 18}).get();
  cell->elements[kCellHidden] = b.Image("New", {182, -12}, {14, 14}).get();
  // The entry's id, read back by the click; kept out of sight.
  cell->elements[kCellId] = b.Label("Id", {-1000, 0}, {10, 10}).get();
  return root;
}

namespace {
// The window's part of its calls' replies: given when it registers and
// again when it shows, as a window made without its registration shows too.
void GiveReplySteps() {
  // The entry replies act on the entry they were sent for, whatever is
  // selected now; a deletion only when the server took it.
  ServerApi::SetScreenStep("MarkInboxEntryRead", "InboxWindow", [](ServerRequest& message) {
    // The steps take the entry's id from the request and look the window up when the reply
    // arrives, so they hold no window pointer; if there is no window, the reply is simply dropped
    // here.
    const int32_t entryId = static_cast<InboxMarkRequest&>(message).inboxEntryId;
    if (auto* window = WindowManager::Instance().Get<InboxWindow>()) window->OnEntryMarkedRead(entryId);
  });
  ServerApi::SetScreenStep("DeleteInboxEntry", "InboxWindow", [](ServerRequest& message) {
    const auto& reply = static_cast<InboxEntryClaimRequest&>(message);
    if (reply.result != 1) return;
    if (auto* window = WindowManager::Instance().Get<InboxWindow>()) window->OnEntryDeleted(reply.entryId);
  });
  ServerApi::SetScreenStep("ClaimInboxEntry", "InboxWindow", [](ServerRequest& message) {
    const int32_t entryId = static_cast<InboxClaimRequest&>(message).entryId;
    if (auto* window = WindowManager::Instance().Get<InboxWindow>()) window->OnEntryClaimed(entryId);
  });
  // The list's reply opens the window on it (one closed earlier is still
  // registered and opens again).
  ServerApi::SetScreenStep("RequestInbox", "InboxWindow", [](ServerRequest&) {
    InboxWindow* window = WindowManager::Instance().GetOrCreate<InboxWindow>();
    if (window == nullptr) return;
    // Opening has to come before filling: Open runs Refresh, which hides the list and the details,
    // and FillList then shows them again. In the other order a freshly filled window would come up
    // blank.
    if (!window->IsOpen()) window->Open();
    window->FillList();
  });
  // The claim-all reply tells the window, before the player data is asked again.
  ServerApi::SetScreenStep("ClaimAllInbox", "InboxWindow", [](ServerRequest&) {
    if (auto* window = WindowManager::Instance().Get<InboxWindow>()) window->OnAllClaimed();
  });
}
}  // namespace

// The cell prefab is registered under the same path that BuildPrefab gives its list, which is how
// the list finds its cells. TextDisplayWindow is registered along with this window because
// OnLinkClicked asks WindowManager for it.
void InboxWindow::RegisterWindow() {
  GiveReplySteps();
  engine::Prefabs::Register(kCellPrefabPath, &InboxWindow::BuildCellPrefab);
  WindowManager::Instance().AddRow<InboxWindow>(kWindowRow, std::string(kPrefabPath), WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &InboxWindow::BuildPrefab);
  TextDisplayWindow::RegisterWindow();
}

// ---- life cycle ----

void InboxWindow::Show() {
  Screen2DHandler::Show();
  GiveReplySteps();
  using Handler = void (InboxWindow::*)(const UiEvent&);
  const std::pair<engine::Ref<Button2D>*, Handler> wiring[] = {
      {&closeButton, &InboxWindow::OnCloseClicked},   {&claimButton, &InboxWindow::OnClaimClicked},
      {&deleteButton, &InboxWindow::OnDeleteClicked}, {&linkButton, &InboxWindow::OnLinkClicked},
      {&receiveAllButton, &InboxWindow::OnReceiveAllClicked}, {&replyButton, &InboxWindow::OnReplyClicked}};
  for (const auto& [button, handler] : wiring) {
    // An element the prefab did not bind is left unwired, so a layout without one of these buttons
    // still shows.
    if (!*button) continue;
    const UiEventHandler click = UiEventHandler::Bind(this, handler);
    BindClick((*button), click);
  }
  if (entryList) {
    const UiEventHandler click = UiEventHandler::Bind(this, &InboxWindow::OnListClicked);
    BindEvent(entryList, UiEventKind::ItemClicked, click);
  }
}

void InboxWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

// Blanks the window until FillList brings the entries. The link button is hidden separately
// because ShowEmptyState does not touch it.
void InboxWindow::Refresh() {
  InboxModel::Instance().NewCount = 0;
  ShowEmptyState();
  SetShown(linkButton, false);
}

void InboxWindow::Update() {
  const InboxMessage* entry = Selected();
  if (entry == nullptr) {
    SetShown(expiryLabel, false);
    return;
  }
  // In double and clamped: a far expiry near the top of int32 must not wrap
  // into "expired" on the conversion back.
  const double elapsed = static_cast<double>(engine::Time::realtimeSinceStartup()) - entry->ReceivedAt;
  // RemainingSeconds counts from ReceivedAt, so 60 seconds received at 100.0 and read at 130.5
  // leave 29.5, shown as 29. Truncation goes toward zero: half a second past the end gives -0.5,
  // which becomes 0, so the countdown turns negative only one full second after it runs out.
  const double left = std::trunc(static_cast<double>(entry->RemainingSeconds) - elapsed);
  const auto remaining = static_cast<int32_t>(std::clamp(left, double{INT32_MIN}, double{INT32_MAX}));
  if (expiryLabel) {
    expiryLabel->SetVisible(true);
    expiryLabel->SetText(SafeFormat::Format(Text(kExpiryText), DurationFormatter::Format(remaining)));
  }
  // Only a countdown that runs out while shown purges: an entry the reply
  // already gave as expired was purged by the inbox call, and purging it
  // again would loop with a server whose clock runs ahead.
  if (remaining < 0 && entry->RemainingSeconds >= 0) {
    // The selection is dropped before the call so that the next Update finds no entry and returns
    // early; otherwise the purge would be sent again on each update until the reply came.
    selectedId = -1;
    ServerApi::PurgeExpiredInbox();
  }
}

// ---- the list ----

void InboxWindow::FillList() {
  InboxModel& inbox = InboxModel::Instance();
  if (entryList) {
    entryList->Clear();
    entryList->SetVisible(true);
  }
  // The first pass takes the unread entries and the second the others, each keeping the model's
  // order: read 5, unread 7, read 8, unread 9 are appended as 7, 9, 5, 8. Cells are then paired
  // with CurrentMessages by index, so the order made here is the order on screen.
  for (const bool unread : {true, false}) {
    for (const InboxMessage& entry : inbox.AllMessages) {
      if ((entry.MessageValue == kUnreadState) == unread) inbox.CurrentMessages.push_back(entry);
    }
  }
  if (entryList) {
    const std::vector<Element2D*> cells = entryList->AddItems(static_cast<int32_t>(inbox.CurrentMessages.size()));
    for (size_t j = 0; j < cells.size() && j < inbox.CurrentMessages.size(); ++j) {
      auto* cell = dynamic_cast<ItemCell2D*>(cells[j]);
      if (cell == nullptr) continue;
      const InboxMessage& entry = inbox.CurrentMessages[j];
      if (auto* title = cell->GetElementAs<Label2D>(kCellTitle)) title->SetText(entry.MessageTitle);
      if (auto* date = cell->GetElementAs<Label2D>(kCellDate)) {
        date->SetText(GameClock::FromUnixSeconds(entry.MessageExtra, false));
      }
      SetShown(cell->GetElement(kCellHidden), false);
      // This text is the only link from a cell back to its entry: CellOf compares it and
      // ShowEntryOfCell parses it, so it must stay the bare decimal id.
      if (auto* id = cell->GetElementAs<Label2D>(kCellId)) id->SetText(std::to_string(entry.MessageId));
      SetRowIcon(*cell, entry);
    }
  }
  // With entries present the first becomes the selection, set here by id rather than left to the
  // list's click event. With none, the old selectedId matches nothing in the empty list and
  // ShowSelectedEntry falls back to the empty state.
  if (!inbox.CurrentMessages.empty()) {
    if (entryList) entryList->SelectItem(0);
    selectedId = inbox.CurrentMessages[0].MessageId;
    selectedCell = 0;
  }
  ShowSelectedEntry();
}

// The reward state outranks the read state: an unread entry with an unclaimed reward gets icon 1,
// not 0. Only an entry whose reward is neither claimed nor unclaimed is judged by whether it was
// read. The number indexes kStateIcons, so the order of that array and these branches must change
// together.
void InboxWindow::SetRowIcon(ItemCell2D& cell, const InboxMessage& entry) const {
  size_t icon = 3;
  if (entry.RewardValue == kRewardClaimed) {
    icon = 2;
  } else if (entry.RewardValue == kRewardUnclaimed) {
    icon = 1;
  } else if (entry.MessageValue == kUnreadState) {
    icon = 0;
  }
  if (auto* state = cell.GetElementAs<Label2D>(kCellStateIcon)) {
    state->SetTexture(ResourceLoader::Instance().LoadCategory16Icon(kStateIcons[icon]));
  }
}

InboxMessage* InboxWindow::FindCurrent(int32_t entryId) {
  // Negative ids stand for no selection and are turned away before the search, so -1 can never
  // match an entry.
  return entryId < 0 ? nullptr : FindIn(InboxModel::Instance().CurrentMessages, entryId);
}

InboxMessage* InboxWindow::Selected() const { return FindCurrent(selectedId); }

// Searches by the hidden id text and not by index, so it still finds the right cell after
// RemoveItemAt has shifted the rows. Null means the entry has no cell in the list, which callers
// must expect.
ItemCell2D* InboxWindow::CellOf(int32_t entryId) const {
  if (!entryList) return nullptr;
  for (const engine::Ref<Element2D>& item : entryList->GetItemList()) {
    auto* cell = dynamic_cast<ItemCell2D*>(item.Get());
    const auto* id = cell != nullptr ? cell->GetElementAs<Label2D>(kCellId) : nullptr;
    if (id != nullptr && id->GetText() == std::to_string(entryId)) return cell;
  }
  return nullptr;
}

// Hides the list as well as the details, so FillList makes the list visible again. The link and
// receive-all buttons are left as they are.
void InboxWindow::ShowEmptyState() {
  SetShown(claimButton, false);
  SetShown(deleteButton, false);
  SetShown(replyButton, false);
  SetShown(detailFrame, false);
  for (const engine::Ref<Label2D>& slot : rewardSlots) SetShown(slot, false);
  SetShown(expiryLabel, false);
  SetShown(textLabel, false);
  SetShown(titleLabel, false);
  SetShown(entryList, false);
  SetShown(extraElement, false);
}

// Redraws the whole detail side from the model, so it can be called again after any change to the
// selected entry, as OnEntryClaimed does.
void InboxWindow::ShowSelectedEntry() {
  const InboxMessage* entry = Selected();
  if (entry == nullptr) {
    ShowEmptyState();
    return;
  }
  SetShown(deleteButton, true);
  SetShown(replyButton, true);
  // The link button is only ever turned on here, never off; OnListClicked hides it before a newly
  // picked entry is shown, or it would linger from a link entry onto a plain one.
  if (entry->MessageKind == kLinkKind) SetShown(linkButton, true);
  SetShown(detailFrame, true);
  if (titleLabel) {
    titleLabel->SetVisible(true);
    titleLabel->SetText(entry->MessageTitle);
  }
  if (textLabel) {
    textLabel->SetVisible(true);
    textLabel->SetText(entry->MessageBody);
  }
  SetShown(receiveAllButton, !InboxModel::Instance().CurrentMessages.empty());
  for (const engine::Ref<Label2D>& slot : rewardSlots) SetShown(slot, false);
  if (ItemCell2D* cell = CellOf(entry->MessageId)) SetRowIcon(*cell, *entry);
  SetShown(claimButton, entry->RewardValue != kNoReward && entry->RewardValue != kRewardClaimed &&
                            !entry->Attachments.empty());
  // The mark goes again when the entry is shown again before its reply.
  if (entry->MessageValue == kUnreadState) ServerApi::MarkInboxEntryRead(entry->MessageId);
  size_t slot = 0;
  for (const std::string& attachment : entry->Attachments) {
    if (slot >= kRewardSlots) break;
    int32_t key = 0;
    int32_t amount = 0;
    if (!ParseAttachment(attachment, key, amount)) continue;  // malformed: not shown
    // The slot advances only for an attachment that parsed, so malformed text leaves no gap:
    // "61_5", "bad", "99_2" fill slots 0 and 1. After five filled slots the loop stops and further
    // rewards are not drawn.
    Label2D* label = rewardSlots[slot++].Get();
    if (label == nullptr) continue;
    label->SetVisible(true);
    // An amount reads beside what it counts.
    IconSheet::ShowOr(label, RewardIcon(key), RewardKind(key));
    if (engine::Transform* child = label->transform()->Find(std::string(kAmountChild))) {
      if (auto* text = child->GetComponent<Label2D>()) text->SetText(std::to_string(amount));
    }
  }
}

// Reads the list's own selected index and ignores the event, which lets OnEntryDeleted call it
// with a made-up event to refresh the details after a row has gone.
void InboxWindow::OnListClicked(const UiEvent&) {
  SetShown(linkButton, false);
  const int32_t index = entryList ? entryList->GetSelectedIndex() : -1;
  if (index < 0) {
    selectedId = -1;
    ShowEmptyState();
    return;
  }
  selectedCell = index;
  ShowEntryOfCell(index);
}

void InboxWindow::ShowEntryOfCell(int32_t index) {
  auto* cell = entryList ? dynamic_cast<ItemCell2D*>(entryList->GetItem(index)) : nullptr;
  if (cell == nullptr) {
    selectedCell = -1;
    return;
  }
  const auto* idLabel = cell->GetElementAs<Label2D>(kCellId);
  const std::string text = idLabel != nullptr ? idLabel->GetText() : std::string();
  int32_t id = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The id must be a whole number and still name a current entry before the selection moves. Empty
  // or partly numeric text, or an id no longer in the list, leaves selectedId and the details as
  // they were.
  if (error != std::errc() || end != text.data() + text.size() || FindCurrent(id) == nullptr) return;
  selectedId = id;
  ShowSelectedEntry();
}

// ---- claims ----

bool InboxWindow::CanReceiveAll() const {
  const InboxMessage* entry = Selected();
  if (entry == nullptr) return true;
  for (const std::string& attachment : entry->Attachments) {
    int32_t key = 0;
    int32_t amount = 0;
    if (!ParseAttachment(attachment, key, amount)) continue;
    const std::unique_ptr<DataItem> item = DataItem::Create(std::to_string(key));
    if (!item || !item->Row) continue;
    if (!DataItem::CanStore(item->Row->itemType, amount)) return false;
  }
  return true;
}

void InboxWindow::OnClaimClicked(const UiEvent&) {
  const InboxMessage* entry = Selected();
  if (entry == nullptr || entry->RewardValue != kRewardUnclaimed) return;
  if (CanReceiveAll()) {
    Claim();
    return;
  }
  // Going over the limit does not forbid the claim: confirming the box claims anyway. The handler
  // holds a raw pointer to this window, so it depends on the window outliving the box, which its
  // KeepForProcess registration provides for.
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kOverLimitTitleText), Text(kOverLimitText),
                                          UiEventHandler([this](const UiEvent&) { Claim(); }));
}

void InboxWindow::Claim() {
  // The entry is looked up again because Claim may run from the message box some time after the
  // click, and an expiry in Update can have cleared the selection by then.
  const InboxMessage* entry = Selected();
  if (entry == nullptr) return;
  if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) sound->PlayWithSharedLoader(kClaimSound);
  // This must come before the request: it sets hudMarker, which OnEntryClaimed hands to
  // KeyedListRegistry when the reply arrives.
  ReportClaim(false);
  ServerApi::ClaimInboxEntry(entry->MessageId);
}

// Resets and recomputes hudMarker even when no event is sent. For attachments "61_5", "99_50",
// "99_10" the single form reports 50 and the all form 60, with the marker on in both. The single
// form sends nothing when the tracked item is absent; the all form sends its event even with a
// total of 0.
void InboxWindow::ReportClaim(bool all) {
  hudMarker = false;
  int32_t tracked = 0;
  bool found = false;
  // The marker rule and the tracked item's amount over one entry's
  // attachments; the single form stops at the tracked item.
  const auto walk = [&](const InboxMessage& entry) {
    for (const std::string& attachment : entry.Attachments) {
      int32_t key = 0;
      int32_t amount = 0;
      if (!ParseAttachment(attachment, key, amount)) continue;
      if (!hudMarker && std::find(kPlainRewardKeys.begin(), kPlainRewardKeys.end(), key) == kPlainRewardKeys.end()) {
        hudMarker = true;
      }
      if (key == kTrackedRewardKey) {
        found = true;
        if (!all) {
          tracked = amount;
          // Leaving early costs the marker nothing: the tracked key is not among kPlainRewardKeys,
          // so hudMarker is already true at this point.
          return;
        }
        tracked += amount;
      }
    }
  };
  std::string detail;
  if (all) {
    SetShown(linkButton, false);
    for (const InboxMessage& entry : InboxModel::Instance().CurrentMessages) {
      // Entries already claimed or without a reward are left out, so they add neither to the total
      // nor to the marker.
      if (entry.RewardValue == kRewardUnclaimed) walk(entry);
    }
    detail = std::string(kAllClaimDetail);
  } else {
    const InboxMessage* entry = Selected();
    if (entry == nullptr) return;
    walk(*entry);
    if (!found) return;
    detail = std::to_string(entry->MessageId);
  }
  AnalyticsBridge::TrackEvent(kClaimEvent, kClaimLabel, AnalyticsBridge::kCategoryText, tracked, detail);
}

void InboxWindow::OnReceiveAllClicked(const UiEvent&) {
  // Only the first choice carries a handler; the empty second one makes declining send nothing.
  PopupManager::Instance().ShowTwoChoice(Text(kReceiveAllTitleText), Text(kReceiveAllText),
                                         UiEventHandler([this](const UiEvent&) { ReceiveAll(); }), {});
}

void InboxWindow::ReceiveAll() {
  // The report goes first, as in Claim, since OnAllClaimed passes on the hudMarker computed here.
  ReportClaim(true);
  ServerApi::ClaimAllInbox();
}

// ---- the other buttons ----

void InboxWindow::OnDeleteClicked(const UiEvent&) {
  const InboxMessage* entry = Selected();
  if (entry == nullptr) return;
  SetShown(linkButton, false);
  // An entry with an unclaimed reward is refused with a notice and no request is sent. For the
  // others the row stays until OnEntryDeleted gets the server's confirmation.
  if (entry->RewardValue == kRewardUnclaimed) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kUnclaimedDeleteText));
    return;
  }
  ServerApi::DeleteInboxEntry(entry->MessageId);
}

void InboxWindow::OnLinkClicked(const UiEvent&) {
  const InboxMessage* entry = Selected();
  if (entry == nullptr) return;
  if (TextDisplayWindow* window = WindowManager::Instance().GetOrCreate<TextDisplayWindow>()) {
    window->OpenWithText(entry->LinkTextA);
  }
}

void InboxWindow::OnReplyClicked(const UiEvent&) {
  const InboxMessage* entry = Selected();
  if (entry == nullptr) return;
  TextEntryWindow* window = WindowManager::Instance().GetOrCreate<TextEntryWindow>();
  if (window == nullptr) return;
  // The subject before the opening: the panel sends whatever it holds.
  if (window->entryPanel) window->entryPanel->EntrySubject = JsonData(entry->MessageId);
  window->Open();
}

void InboxWindow::OnCloseClicked(const UiEvent&) {
  // Refresh set the model's NewCount to 0 on opening, whatever was left unread, so the counts are
  // asked for again on the way out.
  ServerApi::RequestInboxCounts();
  Close();
}

// ---- the replies ----

void InboxWindow::OnEntryMarkedRead(int32_t entryId) {
  --InboxModel::Instance().NewCount;
  ChangeEntry(entryId, [](InboxMessage& m) { m.MessageValue = kReadState; });
  // The icon is chosen from the model, so the state change has to come first. The entry or its
  // cell may be gone by the time the reply arrives, in which case only the model is updated.
  const InboxMessage* entry = FindCurrent(entryId);
  ItemCell2D* cell = CellOf(entryId);
  if (entry != nullptr && cell != nullptr) SetRowIcon(*cell, *entry);
}

void InboxWindow::OnEntryDeleted(int32_t entryId) {
  if (entryList) {
    const std::vector<engine::Ref<Element2D>>& items = entryList->GetItemList();
    ItemCell2D* cell = CellOf(entryId);
    for (size_t i = 0; cell != nullptr && i < items.size(); ++i) {
      if (items[i].Get() == cell) {
        // Removal changes the very list that items refers to, so the loop has to end at once and
        // must not step on with the old index.
        entryList->RemoveItemAt(static_cast<int32_t>(i));
        break;
      }
    }
  }
  // The entry stays in the model until the next inbox reply; no cell names
  // it any more, so it is never shown again.
  if (selectedId == entryId) selectedId = -1;
  OnListClicked(UiEvent(UiEventKind::ItemClicked, nullptr));
}

void InboxWindow::OnEntryClaimed(int32_t entryId) {
  KeyedListRegistry::Instance().SetHudMarker(hudMarker);
  // Marking the reward as claimed before ShowSelectedEntry is what hides the claim button and
  // gives the selected row its claimed icon in the redraw below.
  ChangeEntry(entryId, [](InboxMessage& m) { m.RewardValue = kRewardClaimed; });
  RewardGridWindow* grid = WindowManager::Instance().GetOrCreate<RewardGridWindow>();
  const InboxMessage* entry = FindCurrent(entryId);
  if (grid != nullptr && entry != nullptr) {
    std::vector<std::string> keys;
    std::array<int32_t, 5> counts{};
    for (const std::string& attachment : entry->Attachments) {
      int32_t key = 0;
      int32_t amount = 0;
      if (!ParseAttachment(attachment, key, amount)) continue;
      // Keys and amounts stay aligned because both advance only for attachments that parsed:
      // "61_5", "bad", "99_50" give keys 61 and 99 with counts 5, 50, 0, 0, 0. The guard keeps a
      // sixth amount from being written past the array, while its key is still added.
      if (keys.size() < counts.size()) counts[keys.size()] = amount;
      keys.push_back(std::to_string(key));
    }
    grid->ShowItemCounts(keys, counts);
  }
  ShowSelectedEntry();
}

// Empties the list and the selection on screen without changing the model's entries. With
// selectedId at -1, Update finds nothing to count down.
void InboxWindow::OnAllClaimed() {
  if (entryList) entryList->Clear();
  selectedId = -1;
  selectedCell = -1;
  ShowEmptyState();
  KeyedListRegistry::Instance().SetHudMarker(hudMarker);
}

}  // namespace game
