// The entry board window's log tab (the board's event records by kind, with
// their entry, names and age) and commander tab (every commander with its
// lock, growth bonuses and the entry it holds, and the buttons that assign a
// free one to the open entry).

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/math/Convert.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiCalls.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/EntrySetRow.h"
#include "game/data/rows/ItemRow.h"
#include "game/models/CommanderGrowthModel.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/platform/AccountSession.h"
#include "game/models/ChatModel.h"
#include "game/screens/chat/ChatWindow.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/TTView2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// The icon of each log kind 1..11, in the category-18 folder.
constexpr std::string_view kLogIconPrefix = "board_log_";
// The highest kind that has an icon. A new kind also needs its case in LogTextsOf and in the
// switch of FillLogList, or its row shows neither title nor body.
constexpr int32_t kLogKinds = 11;

// Gives null when the cell has no such part of type T, which is why each caller tests the result
// before using it.
template <class T>
T* Part(Element2D* cell, size_t index) {
  return ChatWindow::CellPart<T>(cell, index);
}

void SetPartText(Element2D* cell, size_t index, const std::string& text) {
  EntryBoardWindow::SetCellText(cell, index, text);
}

void ShowPart(Element2D* cell, size_t index, bool shown) { EntryBoardWindow::ShowCell(cell, index, shown); }

// Replaces the click handlers instead of adding one, so filling the same cell twice still leaves a
// single call per click.
void Rewire(Element2D* cell, size_t index, const UiEventHandler& handler) {
  if (auto* button = Part<Button2D>(cell, index)) {
    button->RemoveAllListeners(UiEventKind::Click);
    button->AddListener(UiEventKind::Click, handler);
  }
}

// The value is stored under its deduced type. The click handlers here read ids back with
// GetData<int32_t>, so callers pass int32_t and cast where needed, as with the row index.
template <class V>
void SetPartData(Element2D* cell, size_t index, std::string_view key, V value) {
  if (auto* element = Part<Element2D>(cell, index)) element->SetData(key, value);
}

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// An id that is not on the board gives an empty name, so a log record can outlive its entry.
std::string EntryName(int32_t entryId) {
  const BoardEntry* entry = PlayerStateModel::Instance().FindEntry(entryId);
  return entry != nullptr ? LocalizedStringTable::Instance().GetTextByKey(entry->name) : std::string();
}

// Integer division drops the remainder: a value of 1250 shows as 12 and 99 as 0, each followed by
// the suffix.
std::string GrowthLine(int32_t textId, int32_t value) {
  return SafeFormat::Format(Text(textId), std::to_string(value / 100) + std::string(EntryBoardWindow::kGrowthSuffix));
}

}  // namespace

// Picks the text ids for one log kind. The last id is the detailed form, and 0 means the kind has
// none; those are the kinds whose body in FillLogList never tests for detail. Kinds 4 and 9 share
// texts, so their arguments must stay in the same order there. An unknown kind gives an empty set.
EntryBoardWindow::LogTexts EntryBoardWindow::LogTextsOf(int32_t kind) {
  switch (kind) {
    case 1: return {2591, 2592, 2593};
    case 2: return {2596, 2597, 0};
    case 3: return {2598, 2599, 2600};
    case 4: return {2603, 2604, 2605};
    case 5: return {2608, 2609, 2610};
    case 6: return {2603, 2606, 2607};
    case 7: return {3255, 3259, 3260};
    case 8: return {3258, 2608, 0};
    case 9: return {2603, 2604, 0};
    case 10: return {2594, 2595, 0};
    case 11: return {2601, 2602, 0};
    default: return {};
  }
}

// Puts the newest record first. The comparison has to stay strict, because the sort requires that
// equal times are not ordered before each other; the stable sort then keeps their incoming order.
bool EntryBoardWindow::LogBefore(const BoardListEntry& a, const BoardListEntry& b) { return a.amount > b.amount; }

// Shows the panel of one tab and hides the other two, then moves the tab strip to match. It loads
// no content; ShowLogTab and ShowCommanderList call it and look after their own lists.
void EntryBoardWindow::SwitchTab(int32_t tab) {
  if (chatPanel) chatPanel->SetActive(tab == kChatTab);
  if (logPanel) logPanel->SetActive(tab == kLogTab);
  if (commanderPanelList) commanderPanelList->SetActive(tab == kCommanderTab);
  mainTabIndex = tab;
  if (TabView2D* tabs = mainTabs.Get()) {
    // The flag is up just for the SelectTab call, so code reacting to a selection can tell this
    // one from a player's touch.
    selectingTab_ = true;
    tabs->SelectTab(tab);
    selectingTab_ = false;
  }
}

// A part that is missing or is not a label is passed over silently.
void EntryBoardWindow::SetCellText(Element2D* cell, size_t index, const std::string& text) {
  if (auto* label = ChatWindow::CellPart<Label2D>(cell, index)) label->SetText(text);
}

void EntryBoardWindow::ShowCell(Element2D* cell, size_t index, bool shown) {
  if (auto* element = ChatWindow::CellPart<Element2D>(cell, index)) element->SetVisible(shown);
}

// Empties the list and asks the server for the records. The rows do not come from here: the list
// stays empty until FillLogList runs, for example through ShowLogList.
void EntryBoardWindow::ShowLogTab() {
  if (logExtraObject) logExtraObject->SetActive(false);
  SwitchTab(kLogTab);
  if (logList) logList->Clear();
  ServerApi::RequestBoardLists();
}

void EntryBoardWindow::OnLogFilterTab(const UiEvent&) {
  if (!logFilterTabs) return;
  // Tabs count from 0 and filters from 1, so the first tab gives filter 1. An index of -1 would
  // give 0, which ShowLogList rejects.
  ShowLogList(logFilterTabs->GetSelectedIndex() + 1);
}

void EntryBoardWindow::ShowLogList(int32_t filter) {
  // The title table sets the valid range, and it is indexed with filter - 1. A number outside it
  // leaves the current list and title untouched.
  if (filter < 1 || filter > static_cast<int32_t>(std::size(kLogTitleTexts))) return;
  logFilter = filter;
  FillLogList(filter);
  if (infoPanel) infoPanel->SetActive(false);
  if (logTitleLabel) logTitleLabel->SetText(Text(kLogTitleTexts[filter - 1]));
}

// Rebuilds the log from the board's records. Filter 1 takes logA, 2 takes logB and 3 takes logA
// without the player's own records, in the order in which BuildTabPanels lays out the filter tabs.
// Any other number gives an empty list.
void EntryBoardWindow::FillLogList(int32_t filter) {
  ListView2D* list = logList.Get();
  if (list == nullptr) return;
  list->Clear();
  const PlayerStateModel& board = PlayerStateModel::Instance();
  // A copy, so sorting it does not reorder the board's own lists.
  std::vector<BoardListEntry> records;
  if (filter == 1) {
    records = board.logA;
  } else if (filter == 2) {
    records = board.logB;
  } else if (filter == 3) {
    const std::string& self = AccountSession::Instance().GetUserId();
    for (const BoardListEntry& record : board.logA) {
      if (record.textB != self) records.push_back(record);
    }
  }
  std::stable_sort(records.begin(), records.end(), &EntryBoardWindow::LogBefore);
  const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(records.size()));
  // Record times are compared with the server's clock, not the device's: a record at 940 read at
  // 1000 is 60 seconds old.
  const int32_t now = GameClock::ServerNowByRealtime();
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  // Both sizes are checked, so a list that returns fewer cells than asked for is not overrun.
  for (size_t i = 0; i < cells.size() && i < records.size(); ++i) {
    Element2D* cell = cells[i];
    const BoardListEntry& record = records[i];
    // A record reads: amount = its time, textA/textC = the first and the
    // second name, textB = the user id, value = its table row.
    const LogTexts ids = LogTextsOf(record.kind);
    const std::string entry = EntryName(record.entryId);
    const std::string& first = record.textA;
    const std::string& second = record.textC;
    // The detailed text needs the second name. Without it the kind falls back to its short body,
    // which does not mention one.
    const bool detailed = ids.detailed != 0 && !second.empty();
    std::string body;
    switch (record.kind) {
      case 1: case 3: case 5: case 6: case 7:
        body = detailed ? SafeFormat::Format2(Text(ids.detailed), second, entry) : SafeFormat::Format(Text(ids.body), entry);
        break;
      case 2: body = SafeFormat::Format2(Text(ids.body), first, entry); break;
      case 4:
        // The two forms of this kind take their names in different orders: first name, entry,
        // second name in the detailed one, but entry and then first name in the short one.
        body = detailed ? SafeFormat::Format3(Text(ids.detailed), first, entry, second)
                        : SafeFormat::Format2(Text(ids.body), entry, first);
        break;
      case 8: body = Text(ids.body); break;
      case 9: case 11: body = SafeFormat::Format2(Text(ids.body), entry, first); break;
      case 10: {
        // This kind names an item, not an entry. If the item has no table row, the text is still
        // shown with an empty name.
        const auto row = GameDataRegistry::Instance().GetItemRow(record.value);
        body = SafeFormat::Format(Text(ids.body), row != nullptr ? texts.GetTextByKey(row->nameKey) : std::string());
        break;
      }
      default: break;
    }
    if (auto* icon = Part<Label2D>(cell, kLogIcon)) {
      // Kind 7 loads board_log_7. For a kind outside 1 to 11 the texture is set to null, so no
      // icon name is built that does not belong to a known kind.
      const bool known = record.kind >= 1 && record.kind <= kLogKinds;
      icon->SetTexture(known ? ResourceLoader::Instance().LoadCategory18Icon(std::string(kLogIconPrefix) +
                                                                             std::to_string(record.kind))
                             : nullptr);
    }
    SetPartText(cell, kLogAge, SafeFormat::Format(Text(kLogAgeText), DurationFormatter::Format(now - record.amount)));
    SetPartText(cell, kLogBody, body);
    SetPartText(cell, kLogTitle, ids.title != 0 ? Text(ids.title) : std::string());
    Rewire(cell, kLogButton, UiEventHandler::Bind(this, &EntryBoardWindow::OnLogRowClicked));
    // The handler receives just the event, so the entry id travels on the button that sends it.
    SetPartData(cell, kLogButton, kEntryIdKey, record.entryId);
  }
}

// Reads the entry id that FillLogList left on the button. A record whose entry is not on the board
// does nothing; otherwise the entry is selected and focused, without opening its detail.
void EntryBoardWindow::OnLogRowClicked(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<EventDispatcher>();
  if (sender == nullptr) return;
  const int32_t entryId = sender->GetData<int32_t>(kEntryIdKey);
  if (PlayerStateModel::Instance().FindEntry(entryId) == nullptr) return;
  SelectEntry(entryId);
  FocusEntry(entryId);
}

// Fills one row per commander from three inputs: its lock state, the entry it is assigned to, and
// whether an entry is waiting for a commander. Parts are shown or hidden explicitly in each case,
// and later blocks override earlier ones, so their order matters.
void EntryBoardWindow::ShowCommanderList() {
  if (detailRoot) detailRoot->SetActive(false);
  SwitchTab(kCommanderTab);
  ListView2D* list = commanderList.Get();
  if (list == nullptr) return;
  const auto records = ProgressRecordManager::Instance().GetAllRecords();
  list->SetVisible(true);
  list->Clear();
  const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(records.size()));
  PlayerStateModel& board = PlayerStateModel::Instance();
  // A value above 0 in either of these means an entry is waiting for a commander. That puts the
  // list into choosing mode, where free commanders get an assign button and the links to held
  // entries are off.
  const int32_t chosen = board.commitEntryId;
  const int32_t own = board.singleEntryId;
  CommanderGrowthModel& growth = CommanderGrowthModel::Instance();
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  for (size_t i = 0; i < cells.size() && i < records.size(); ++i) {
    Element2D* cell = cells[i];
    ProgressRecord& record = *records[i];
    const int32_t c = record.commanderId;
    SetPartText(cell, kCmdName, record.GetName());
    if (auto* picture = Part<Label2D>(cell, kCmdPicture)) picture->SetTexture(record.LoadVariantImage());
    const int32_t s = record.UpdateState();
    const bool locked = s == ProgressRecord::kStateLocked;
    if (locked) {
      ShowPart(cell, kCmdGrowthA, false);
      ShowPart(cell, kCmdGrowthB, false);
      ShowPart(cell, kCmdUnlock, true);
      ShowPart(cell, kCmdLock, true);
      ShowPart(cell, kCmdFrame, false);
      ShowPart(cell, kCmdRank, false);
      // A locked commander is opened in the unit detail window.
      Rewire(cell, kCmdUnlock, UiEventHandler::Bind(this, &EntryBoardWindow::OnCommanderRowClicked));
      SetPartData(cell, kCmdUnlock, kCommanderIdKey, c);
    } else {
      ShowPart(cell, kCmdUnlock, false);
      ShowPart(cell, kCmdLock, false);
      ShowPart(cell, kCmdFrame, false);
      ShowPart(cell, kCmdRank, true);
      if (auto* rank = Part<Label2D>(cell, kCmdRank)) {
        rank->SetTexture(ResourceLoader::Instance().LoadNumberedIcon(record.GetCounterB()));
      }
      ShowPart(cell, kCmdGrowthA, true);
      ShowPart(cell, kCmdGrowthB, true);
      // The bonus is read back from the growth model by commander id, so the record's current
      // counters have to be loaded before the call below.
      growth.Load({{c, record.GetCounterA(), record.GetCounterB()}});
      const GrowthBonus bonus = growth.GetGrowthBonus(c);
      SetPartText(cell, kCmdGrowthA, GrowthLine(kGrowthLineAText, bonus.first));
      SetPartText(cell, kCmdGrowthB, GrowthLine(kGrowthLineBText, bonus.second));
    }
    // Ids below 1 mean the commander holds no entry.
    const int32_t a = record.GetAssignedEntry();
    if (a < 1) {
      ShowPart(cell, kCmdFrame, false);
      // The free label shares its place in the row with the unlock button and overlaps the assign
      // button. It is therefore hidden for a locked commander and in choosing mode.
      ShowPart(cell, kCmdFree, record.UpdateState() != ProgressRecord::kStateLocked && chosen < 1 && own < 1 &&
                                   !battleHandOver);
      ShowPart(cell, kCmdEntryName, false);
      ShowPart(cell, kCmdTime, false);
      ShowPart(cell, kCmdArea, false);
    } else {
      ShowPart(cell, kCmdFree, false);
      // Overrides the hidden frame set in the lock block above, so the frame marks commanders that
      // hold an entry.
      ShowPart(cell, kCmdFrame, true);
      ShowPart(cell, kCmdEntryName, true);
      SetPartText(cell, kCmdEntryName, EntryName(a));
      ShowPart(cell, kCmdTime, true);
      // The remaining time as it stands at this fill; the loop writes it once and does not count
      // it down.
      SetPartText(cell, kCmdTime,
                  DurationFormatter::FormatMinutes(engine::SaturateToInt32(board.GetEntryHoldSecondsLeft(a))));
      ShowPart(cell, kCmdArea, true);
      const auto area = board.FindGroupOfEntry(a);
      SetPartText(cell, kCmdArea, area != nullptr ? texts.GetTextByKey(area->text) : std::string());
    }
    ShowPart(cell, kCmdAssign, false);
    ShowPart(cell, kCmdAssignB, false);
    // Cleared for each row, also when nothing is attached below, so a button that once led to an
    // entry does not keep its old target.
    if (auto* entryButton = Part<Button2D>(cell, kCmdEntryButton)) entryButton->RemoveAllListeners(UiEventKind::Click);
    // The link is left off in choosing mode, since following it would open the detail of a
    // different entry in the middle of the choice.
    if (a > 0 && chosen < 1 && own < 1 && !battleHandOver) {
      Rewire(cell, kCmdEntryButton, UiEventHandler::Bind(this, &EntryBoardWindow::OnAssignedEntryClicked));
      SetPartData(cell, kCmdEntryButton, kEntryIdKey, a);
    }
    // Both assign buttons carry the commander and its row; only the first
    // is shown.
    const bool free = a < 1 && !locked;
    if (free && (chosen > 0 || own > 0)) {
      ShowPart(cell, kCmdAssign, true);
      // If both ids are set, commitEntryId wins and the garrison handler is used.
      const UiEventHandler assign = chosen > 0 ? UiEventHandler::Bind(this, &EntryBoardWindow::OnGarrisonCommanderRow)
                                               : UiEventHandler::Bind(this, &EntryBoardWindow::OnLeaderCommanderRow);
      for (size_t part : {static_cast<size_t>(kCmdAssign), static_cast<size_t>(kCmdAssignB)}) {
        Rewire(cell, part, assign);
        SetPartData(cell, part, kCommanderIdKey, c);
        SetPartData(cell, part, kRowIndexKey, static_cast<int32_t>(i));
      }
    }
    // These four parts have a fixed state: the backdrop is on and the three one-pixel spares are
    // off.
    ShowPart(cell, kCmdShown, true);
    ShowPart(cell, kCmdHiddenA, false);
    ShowPart(cell, kCmdHiddenB, false);
    ShowPart(cell, kCmdHiddenC, false);
  }
}

// Reached from the unlock button of a locked row, which carries the commander id. The list is
// hidden and restorePending set before the detail window is fetched; the window is then opened
// first and moved to the commander second.
void EntryBoardWindow::OnCommanderRowClicked(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<EventDispatcher>();
  if (sender == nullptr) return;
  const int32_t commanderId = sender->GetData<int32_t>(kCommanderIdKey);
  if (commanderPanelList) commanderPanelList->SetActive(false);
  restorePending = true;
  UnitDetailWindow* detail = WindowManager::Instance().GetOrCreate<UnitDetailWindow>();
  if (detail == nullptr) return;
  detail->Open();
  detail->SelectCommander(commanderId);
}

// Goes one step further than a click in the log: after selecting and focusing the entry it also
// opens the entry's detail.
void EntryBoardWindow::OnAssignedEntryClicked(const UiEvent& event) {
  const auto* sender = event.GetSenderAs<EventDispatcher>();
  if (sender == nullptr) return;
  const int32_t entryId = sender->GetData<int32_t>(kEntryIdKey);
  if (PlayerStateModel::Instance().FindEntry(entryId) == nullptr) return;
  SelectEntry(entryId);
  FocusEntry(entryId);
  ShowEntryDetail(entryId);
}

}  // namespace game

namespace game {
namespace {

// Serves both as the registration key and as the list's cellPrefab in BuildTabPanels, so the row
// is found by exactly this string.
constexpr const char* kLogRowPrefab = "UI/Windows/EntryBoardLogRow";
constexpr const char* kCommanderRowPrefab = "UI/Windows/EntryBoardCommanderRow";
// Shared by the row builders and by both lists' cell and view sizes, so a row and its list stay
// equally wide. Positions inside a row are measured from its top left corner with y going down
// into the negative, which puts the centre at (210, -40).
constexpr engine::Vector2 kRowSize{420.0f, 80.0f};
// The chat table is as wide as the chat row.
constexpr float kChatWidth = 640.0f;
// The step from one main tab to the next. AddTabs draws each button 8 narrower, so a 140 step
// holds a 132 wide button.
constexpr float kMainTabWidth = 140.0f;
// How far the tab panels' elements reach above the panel: the channel and
// filter tabs' top edge.
constexpr float kPanelContentTop = 242.0f;

// Builds the log row, with its open button covering the whole cell. FillLogList finds the parts by
// position, so the order button, icon, age, body, title must agree with the kLog indices.
engine::GameObject* BuildLogRow(engine::Transform* parent) {
  PrefabBuilder b("EntryBoardLogRow", parent);
  auto* cell = b.root()->AddComponent<ListItem2D>();
  cell->hitRect = {0, 0, kRowSize.x, kRowSize.y};
  cell->parts = {b.Button("Open", {210, -40}, {kRowSize.x, kRowSize.y}).get()->gameObject(),
                 b.Image("Icon", {30, -40}, {48, 48}).get()->gameObject(),
                 b.Label("Age", {360, -15}, {110, 22}).get()->gameObject(),
                 b.Label("Body", {230, -55}, {340, 26}).get()->gameObject(),
                 b.Label("Title", {230, -20}, {240, 26}).get()->gameObject()};
  return b.root();
}

engine::GameObject* BuildCommanderRow(engine::Transform* parent) {
  PrefabBuilder b("EntryBoardCommanderRow", parent);
  // Its touch area behind its buttons.
  auto* cell = b.ListCell<ListItem2D>(kRowSize);
  // Parts are placed by index, so the order of the calls below sets no index. A new kCmd index
  // needs a call of its own, or its slot stays empty.
  std::vector<engine::Ref<engine::GameObject>> parts(EntryBoardWindow::kCmdPartCount);
  // Writes without a bounds check; the index has to be below kCmdPartCount.
  const auto put = [&parts](size_t index, Element2D* element) { parts[index] = element->gameObject(); };
  put(EntryBoardWindow::kCmdName, b.Label("Name", {140, -15}, {160, 24}).get());
  put(EntryBoardWindow::kCmdEntryName, b.Label("EntryName", {300, -15}, {160, 22}).get());
  put(EntryBoardWindow::kCmdPicture, b.Image("Picture", {35, -40}, {60, 60}).get());
  put(EntryBoardWindow::kCmdFree, b.Label("Free", {330, -40}, {100, 22}).TextKey("board_commander_free").get());
  put(EntryBoardWindow::kCmdUnlock, b.Button("Unlock", {330, -40}, {110, 44}).TextKey("board_commander_unlock").get());
  put(EntryBoardWindow::kCmdLock, b.Image("Lock", {35, -40}, {30, 30}).get());
  put(EntryBoardWindow::kCmdFrame, b.Image("Frame", {35, -40}, {66, 66}).get());
  put(EntryBoardWindow::kCmdRank, b.Image("Rank", {80, -20}, {28, 28}).get());
  put(EntryBoardWindow::kCmdEntryButton, b.Button("Entry", {300, -40}, {160, 40}).get());
  put(EntryBoardWindow::kCmdShown, b.Image("Backdrop", {210, -40}, {kRowSize.x, kRowSize.y}).get());
  put(EntryBoardWindow::kCmdHiddenA, b.Image("SpareA", {0, 0}, {1, 1}).get());
  put(EntryBoardWindow::kCmdAssign, b.Button("Assign", {370, -40}, {90, 44}).TextKey("board_commander_assign").get());
  put(EntryBoardWindow::kCmdAssignB, b.Button("AssignB", {370, -40}, {90, 44}).get());
  put(EntryBoardWindow::kCmdHiddenB, b.Image("SpareB", {0, 0}, {1, 1}).get());
  put(EntryBoardWindow::kCmdHiddenC, b.Image("SpareC", {0, 0}, {1, 1}).get());
  put(EntryBoardWindow::kCmdTime, b.Label("Time", {300, -62}, {120, 20}).get());
  put(EntryBoardWindow::kCmdArea, b.Label("Area", {190, -62}, {120, 20}).get());
  put(EntryBoardWindow::kCmdGrowthA, b.Label("GrowthA", {140, -42}, {140, 20}).get());
  put(EntryBoardWindow::kCmdGrowthB, b.Label("GrowthB", {140, -62}, {140, 20}).get());
  // The assign buttons stand in front of the entry button they overlap.
  for (size_t index : {EntryBoardWindow::kCmdAssign, EntryBoardWindow::kCmdAssignB}) {
    // The entry button spans x 220 to 380 and the assign buttons 325 to 415, so they share 325 to
    // 380. Only z is changed here; x and y are kept.
    engine::Transform* at = parts[index]->transform();
    const engine::Vector3 place = at->localPosition();
    at->SetLocalPosition({place.x, place.y, -1.0f});
  }
  // The vector is moved out here, so anything that still looks up a part by index has to come
  // before this line.
  cell->parts = std::move(parts);
  return b.root();
}

// Adds one button per key to a tab view. The first is centred on the view's own origin and the
// others follow at steps of width: 0, 140 and 280 for three tabs of 140. The order of the keys
// becomes the tab index, so for the main tabs it must agree with the constants SwitchTab passes to
// SelectTab.
void AddTabs(PrefabBuilder& b, TabView2D& view, std::initializer_list<const char*> keys, float width) {
  b.Into(&view);
  float x = 0.0f;
  for (const char* key : keys) {
    engine::Ref<Button2D> tab;
    b.Button(std::string("Tab_") + key, {x, 0}, {width - 8.0f, 44}).TextKey(key).Bind(tab);
    view.tabs.emplace_back(tab.Get());
    x += width;
  }
  // Closes the Into above; without it, whatever the caller builds next would land inside the tab
  // view.
  b.Out();
}

}  // namespace

// Builds the bottom band, the three tab panels and the side panel, and binds their widgets to the
// window. The window's mainTabs must already exist, because it is used without a test. The log and
// commander panels start inactive, which leaves chat as the panel in view.
void EntryBoardWindow::BuildTabPanels(PrefabBuilder& b, EntryBoardWindow* w) {
  // Has to come before the chat view is set up, because that fetches the chat row's template by
  // its path further down.
  ChatWindow::RegisterRowPrefab();
  // The check keeps a second build of the window from registering the same path again.
  if (!engine::Prefabs::Contains(kLogRowPrefab)) engine::Prefabs::Register(kLogRowPrefab, &BuildLogRow);
  if (!engine::Prefabs::Contains(kCommanderRowPrefab)) engine::Prefabs::Register(kCommanderRowPrefab, &BuildCommanderRow);
  // Along the bottom: the production buttons, then the main tabs; the tab
  // panels fill the body between the bands at the top and this one.
  LayoutArea body = LayoutArea::Of(kBoardWindowSize).Inset(kBoardInset);
  body.TakeTop(kTitleBandHeight + 4.0f + kSideTotalsHeight, 4);
  LayoutArea bottom = body.TakeBottom(56, 4);
  // Four buttons of 80 with three gaps of 8 need 344; Row then cuts that strip back into the four
  // cells.
  const std::vector<LayoutArea> production = bottom.TakeLeft(4 * 80 + 3 * 8, 12).Row(4, 8);
  const std::vector<LayoutArea> mainTabCells = bottom.TakeLeft(3 * kMainTabWidth).Row(3);
  // The tab view sits on the centre of the first cell because AddTabs centres its first button
  // there. Steps of 140 then land on the centres of the other two cells.
  w->mainTabs->transform()->SetLocalPosition({mainTabCells[0].centre.x, mainTabCells[0].centre.y, 0.0f});
  AddTabs(b, *w->mainTabs, {"board_tab_chat", "board_tab_log", "board_tab_commanders"}, kMainTabWidth);
  // The panels' elements reach kPanelContentTop above the panel's origin.
  const float panelY = body.Top() - kPanelContentTop;
  // The panels' filter tabs start at the body's left edge, their extra just
  // after the last tab.
  constexpr float kPanelX = -230.0f;
  constexpr float kFilterTabWidth = 140.0f;
  // The left edge plus half a tab gives the first tab's centre, and taking off kPanelX turns it
  // into the panel's own coordinates. With a left edge of -400 that is -400 + 70 + 230 = -100.
  const float firstTabX = body.Left() + kFilterTabWidth / 2.0f - kPanelX;
  // Finds the centre of a 40 wide widget behind the last tab. For 2 tabs it is firstTabX + 210 +
  // 24: the second tab's cell ends at 210, and the widget starts 4 after it.
  const auto afterTabs = [&](int count) {
    return firstTabX + (static_cast<float>(count) - 0.5f) * kFilterTabWidth + 24.0f;
  };

  engine::Ref<Element2D> chat;
  b.Element<Element2D>("ChatPanel", {kPanelX, panelY}).Bind(chat);
  w->chatPanel = chat->gameObject();
  b.Into(chat.Get());
  b.Element<TabView2D>("ChatChannels", {firstTabX, 220}, {280, 44}).Bind(w->chatChannelTabs);
  AddTabs(b, *w->chatChannelTabs, {"board_chat_channel_sides", "board_chat_channel_all"}, kFilterTabWidth);
  engine::Ref<Element2D> extra;
  b.Image("ChatExtra", {afterTabs(2), 220}, {40, 40}).Bind(extra);
  w->chatExtraObject = extra->gameObject();
  b.Element<TTView2D>("ChatView", {-210, 190}, {kChatWidth, 300}).Bind(w->chatView);
  TTView2D& view = *w->chatView;
  view.viewSize = {kChatWidth, 300};
  view.maxEntries = ChatWindow::kMaxRows;
  view.templates.emplace_back(engine::Prefabs::GetTemplate(std::string(ChatWindow::kRowPrefabPath)));
  b.Image("ChatScroll", {220, 40}, {12, 300}).Bind(w->chatScroll);
  engine::Ref<Element2D> input;
  b.Element<Element2D>("ChatInput", {0, -150}).Bind(input);
  w->chatInputObject = input->gameObject();
  b.Into(input.Get());
  b.TextField("ChatText", {-60, 0}, {320, 44}).Bind(w->chatInputField);
  // Typing stops at the limit the chat model sets for one message, so the field and the sender use
  // the same number.
  w->chatInputField->maxLength = static_cast<int32_t>(ChatModel::kMaxSendUnits);
  b.Button("ChatSend", {160, 0}, {100, 44}).TextKey("chat_send").Bind(w->chatSendButton);
  b.Out();
  // The block list's button beside the send button, inside the board.
  w->senderCard = ChatSenderCard::Build(b, {274.0f, -150.0f});
  b.Out();

  engine::Ref<Element2D> log;
  b.Element<Element2D>("LogPanel", {kPanelX, panelY}).Bind(log);
  // Shown by its tab only: the window's opening passes it by.
  log->HoldHidden();
  w->logPanel = log->gameObject();
  b.Into(log.Get());
  b.Element<TabView2D>("LogFilters", {firstTabX, 220}, {420, 44}).Bind(w->logFilterTabs);
  AddTabs(b, *w->logFilterTabs, {"board_log_all", "board_log_side", "board_log_others"}, kFilterTabWidth);
  engine::Ref<Element2D> logExtra;
  b.Image("LogExtra", {afterTabs(3), 220}, {40, 40}).Bind(logExtra);
  w->logExtraObject = logExtra->gameObject();
  // The 300 wide title begins 40 past the centre of the 40 wide extra, which leaves a gap of 20
  // between them.
  b.Label("LogTitle", {afterTabs(3) + 190.0f, 220}, {300, 40}).Bind(w->logTitleLabel);
  b.List("Log", {-210, 150}, {kRowSize.x, 300},
         {.viewSize = {kRowSize.x, 300}, .cellSize = kRowSize, .cellPrefab = kLogRowPrefab}).Bind(w->logList);
  b.Out();
  // Switched off last, once its contents are built and bound; SwitchTab turns it on.
  w->logPanel->SetActive(false);

  // The side panel, open or closed, with a news marker on each, and the
  // production buttons.
  engine::Ref<Element2D> panelOpen;
  b.Element<Element2D>("SidePanelOpen", {-420, 0}).Bind(panelOpen);
  w->sidePanelOpen = panelOpen->gameObject();
  b.Into(panelOpen.Get());
  b.Button("SidePanelClose", {0, 250}, {56, 56}).Text("<").Bind(w->sidePanelCloseButton);
  engine::Ref<Element2D> marker;
  b.Image("NewsOpen", {30, 270}, {20, 20}).Bind(marker);
  // The object has to be stored now, since the same marker reference is bound again to the closed
  // panel's image below.
  w->newsMarkerOpen = marker->gameObject();
  b.Out();
  // The side panel starts closed: the open version is off, while the closed one with its ">"
  // button stays on.
  w->sidePanelOpen->SetActive(false);
  engine::Ref<Element2D> panelClosed;
  b.Element<Element2D>("SidePanelClosed", {-420, 0}).Bind(panelClosed);
  w->sidePanelClosed = panelClosed->gameObject();
  b.Into(panelClosed.Get());
  b.Button("SidePanelOpenButton", {0, 250}, {56, 56}).Text(">").Bind(w->sidePanelButton);
  b.Image("NewsClosed", {30, 270}, {20, 20}).Bind(marker);
  w->newsMarkerClosed = marker->gameObject();
  w->newsMarkerClosed->SetActive(false);
  b.Out();
  b.Button("Production", production[0].centre, production[0].size)
      .TextKey("board_production")
      .Fit()
      .Bind(w->productionButton);
  b.Button("ResetNotice", production[1].centre, production[1].size)
      .TextKey("board_reset_notice")
      .Fit()
      .Bind(w->resetNoticeButton);
  b.Button("FillArmy", production[2].centre, production[2].size).TextKey("board_fill_army").Fit().Bind(w->fillArmyButton);
  // Points at the same object as fillArmyButton, so it can be set only after the Bind above.
  w->fillArmyElement = w->fillArmyButton.Get();
  b.Button("SkipProduction", production[3].centre, production[3].size)
      .TextKey("board_skip_production")
      .Fit()
      .Bind(w->skipButton);
  // The skip's marks at its top right corner.
  const LayoutArea skipMark = production[3].Anchored({24, 24}, 1, 1, -8);
  // This mark and the next have the same place and size, so showing both at once would draw one
  // over the other.
  b.Image("SkipDone", skipMark.centre, skipMark.size).Bind(w->skipElementA);
  b.Image("SkipOffer", skipMark.centre, skipMark.size).Bind(w->skipElementB);

  engine::Ref<Element2D> commanders;
  // The x here repeats the value of kPanelX as a literal; moving the panels sideways means
  // changing both.
  b.Element<Element2D>("CommanderPanel", {-230, panelY}).Bind(commanders);
  commanders->HoldHidden();
  w->commanderPanelList = commanders->gameObject();
  b.Into(commanders.Get());
  // Uses the same place and size as the log list, so the rows do not jump when the player changes
  // tabs. The row prefab has to be registered by then, which happens at the top of this method.
  b.List("Commanders", {-210, 150}, {kRowSize.x, 300},
         {.viewSize = {kRowSize.x, 300}, .cellSize = kRowSize, .cellPrefab = kCommanderRowPrefab}).Bind(w->commanderList);
  b.Out();
  w->commanderPanelList->SetActive(false);
}

}  // namespace game
