/*
 * Builds the workshop window's elements in code, opens and resets the window, switches between its
 * inventory and forge pages, and redraws it when ExchangeModel reports a change. RegisterWindow
 * comes first: it ties the prefab paths to their builders and gives the model its step for opening
 * the window. Opening runs Refresh, which resets the state left from the last use and ends in
 * ShowPage, where one page's groups are shown, the other's hidden and the content rebuilt. Model
 * changes arrive through a listener that Show adds once and OnDestroy removes. The one-time notice
 * runs on three flags that the page switches, the detail panel and CheckNotice share.
 */
#include "game/screens/workshop/WorkshopWindow.h"

#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/PlayerProfile.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/ClientSession.h"
#include "game/core/DeviceUtil.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/WorkshopTables.h"
#include "game/data/ResourceBundle.h"
#include "game/data/ResourceLoader.h"
#include "game/models/ExchangeModel.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/workshop/WorkshopWindowShared.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7391;
constexpr int32_t kMainBuildingValue = 1;  // the profile's value kind of the main building's level
constexpr std::string_view kFirstVisitValue = "1";
// Sets both the number of rows in the two material sets and the number of columns cut from the
// bottom band, so a change here moves both pages together.
constexpr size_t kMaterialRowCount = 9;
// Negative is towards the player: a smaller depth puts a button's touch area before that of the
// cell-wide button behind it.
constexpr float kOnCellButtonDepth = -0.5f;

}  // namespace

namespace workshop {

std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Icon::Item is handed over as the fallback picture, so a name that loads no icon still leaves a
// pictogram on the label.
void SetIcon(Label2D* label, const std::string& iconName) {
  IconSheet::ShowOr(label, ResourceLoader::Instance().LoadCategory14Icon(iconName), Icon::Item);
}

// The registry is keyed by text, so the id goes in as its decimal digits: 42 becomes "42". The
// result can be null, and both callers below answer that with an empty string.
std::shared_ptr<const DataItemRow> KeyedItem(int32_t id) { return GameDataRegistry::Instance().GetRowByKey(std::to_string(id)); }

std::string KeyedIcon(int32_t id) {
  auto row = KeyedItem(id);
  return row ? row->iconName : std::string();
}

std::string KeyedName(int32_t id) {
  auto row = KeyedItem(id);
  return row ? LocalizedStringTable::Instance().GetTextByKey(row->nameKey) : std::string();
}

// The null test lets Show pass its element references straight in, including those the prefab left
// empty. The handler is bound to this one window, not looked up at click time.
void Listen(Element2D* element, WorkshopWindow* window, void (WorkshopWindow::*handler)(const UiEvent&)) {
  if (element == nullptr) return;
  const UiEventHandler bound = UiEventHandler::Bind(window, handler);
  BindClick(element, bound);
}

// Keeps what follows the first separator of a stat; later separators stay in the value. A stat
// that ends in its separator still adds an empty value, while one without a separator adds
// nothing, so the values after it move up one place.
std::vector<std::string> StatValues(const ExchangeEntry& item) {
  std::vector<std::string> values;
  for (const std::string& stat : item.costTexts) {
    const size_t cut = stat.find(ExchangeEntry::kTextSeparator);
    // A stat without its separator carries no value to show.
    if (cut != std::string::npos) values.push_back(stat.substr(cut + 1));
  }
  return values;
}

// The values fill the places of the row's localized text in the order of costTexts. Moving them
// out is fine because the vector is a temporary that lives until the loop ends. An item without a
// row gives an empty text.
std::string Description(const ExchangeEntry& item) {
  auto row = WorkshopTables::GetCraftItemRow(item.entryValue2);
  if (!row) return {};
  std::vector<FormatArg> args;
  for (std::string& value : StatValues(item)) args.emplace_back(std::move(value));
  return SafeFormat::FormatArgs(LocalizedStringTable::Instance().GetTextByKey(row->descriptionKey), args);
}

}  // namespace workshop

using namespace workshop;

namespace {

// The origin is the middle of the screen, so x runs from -568 to 568 and y from -320 to 320. The
// fixed positions in BuildPrefab count on this size.
constexpr engine::Vector2 kWorkshopScreen{1136.0f, 640.0f};
constexpr float kWorkshopMargin = 4.0f;
constexpr float kWorkshopGap = 4.0f;
constexpr float kTopBand = 52.0f;
constexpr float kMaterialBand = 64.0f;

}  // namespace

WorkshopWindow::WorkshopWindow() = default;

// ---- prefabs ----
// Every picture of the workshop shows its kind's pictogram until the
// content's picture is put on it (an item without a row keeps it).

engine::GameObject* WorkshopWindow::BuildMaterialRow(engine::Transform* parent, const std::string& name) {
  // The row has no class of its own, so its parts are not bound to members: they carry the child
  // names from the header and have to be found by them. Renaming a part means changing the
  // constant, not a literal here.
  PrefabBuilder b(name, parent);
  engine::GameObject* root = b.root();
  // BuildPrefab fetches this component to fill materialRowsA and materialRowsB; without it the
  // rows there would be empty references.
  root->AddComponent<Element2D>();
  // The button first, under what it shows: the material's icon with its
  // count right beside it on the button's face (drawn after them, the face
  // hid the icon and left the count a bare number).
  b.Button(std::string(kRowButton), {0, 0}, {120, 44});
  b.Pictogram(std::string(kRowIcon), {-30, 0}, {32, 32}, Icon::Item);
  b.Label(std::string(kRowCount), {16, 0}, {56, 24});
  b.Image(std::string(kRowMarker), {48, 14}, {12, 12});
  b.Pictogram(std::string(kRowRunning), {-50, 14}, {16, 16}, Icon::Clock);
  b.Label(std::string(kRowTime), {0, -24}, {120, 20});
  return root;
}

// Bind stores each element in the matching member of the new window, and later elements are drawn
// over earlier ones, so the order of the calls is also the order of the layers.
engine::GameObject* WorkshopWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("Workshop", parent);
  auto* w = b.Window<WorkshopWindow>();
  b.Modal(w->screen.Get());
  // The window takes the client's screen: a band on top with the caption,
  // the wallet, the shop and the close button; the material rows in
  // a band at the bottom; the pages between.
  b.Image("Panel", {0, 0}, kWorkshopScreen);
  LayoutArea area = LayoutArea::Of(kWorkshopScreen).Inset(kWorkshopMargin);
  LayoutArea top = area.TakeTop(kTopBand, kWorkshopGap);
  // Each TakeRight cuts from what is left, so the calls run from the right edge inwards. With the
  // right edge at 564, close starts at 512, shop at 388, premium at 264 and counter points at 140,
  // which is just where the 280 wide caption centred on 0 ends. A wider box here would run into
  // the caption.
  const LayoutArea close = top.TakeRight(kTopBand, kWorkshopGap);
  const LayoutArea shop = top.TakeRight(120, kWorkshopGap);
  const LayoutArea premium = top.TakeRight(120, kWorkshopGap);
  const LayoutArea counterPoints = top.TakeRight(120, kWorkshopGap);
  b.Button("Close", close.centre, close.size).Text("X").Bind(w->closeButton);
  // Centred on the screen, clear of the page's title on the left.
  b.Label("Caption", {0, top.centre.y}, {280, 30}).Fit().Bind(w->captionLabel);
  b.Label("Blank", {0, top.centre.y}, {200, 20}).Fit().Bind(w->blankLabel);
  // The two currencies the workshop spends, each after its icon.
  b.LeadingIcon(b.Label("CounterPoints", counterPoints.centre, {120, 30}).Fit().Bind(w->counterPointsLabel), Icon::CounterPoints);
  b.LeadingIcon(b.Label("Premium", premium.centre, {120, 30}).Fit().Bind(w->premiumLabel), Icon::Premium);
  b.Button("Shop", shop.centre, {120, 40}).TextKey("workshop_shop").Bind(w->shopButton);
  // The rest of the area is not used after this: the pages below stand at fixed coordinates, so
  // changing the height of a band does not move them.
  const LayoutArea materials = area.TakeBottom(kMaterialBand, kWorkshopGap);
  b.Element<Element2D>("Shared", {0, 0}).Bind(w->sharedGroup);

  // The inventory page.
  b.Label("InventoryTitle", {-400, 280}, {240, 30}).Bind(w->inventoryTitleLabel);
  // Group A becomes the parent of this page's material rows further down, so hiding it hides them
  // too. Groups B and C get no children here; ShowPage switches them along with the page.
  b.Element<Element2D>("InventoryA", {0, 0}).Bind(w->inventoryGroupA);
  b.Element<Element2D>("InventoryB", {0, 0}).Bind(w->inventoryGroupB);
  b.Element<Element2D>("InventoryC", {0, 0}).Bind(w->inventoryGroupC);
  // The cell size must match the one in BuildInventoryCellPrefab. The view holds four cells across
  // (600 of 620) and two down (360).
  b.List("Inventory", {-560, 240}, {},
         {.viewSize = {620, 360}, .cellSize = {150, 180}, .cellPrefab = std::string(kInventoryCellPath),
          .hitsInView = true}).Bind(w->inventoryList);
  // The items held against the inventory's room, after an item's mark.
  b.LeadingIcon(b.Label("InventoryCount", {-250, -140}, {160, 26}).Bind(w->inventoryCountLabel), Icon::Item);
  b.Button("ToForge", {-420, -140}, {160, 44}).TextKey("workshop_forge").Bind(w->toForgeButton);
  // The slots in use against those there are, after their caption.
  b.Label("SlotCountCaption", {150, 240}, {110, 26}).TextKey("workshop_equipped").AlignInBox(2);
  b.Label("SlotCount", {265, 240}, {100, 26}).AlignInBox(0).Bind(w->slotCountLabel);
  for (size_t i = 0; i < kSlotRowCount; ++i) {
    SlotRow& row = w->slotRows[i];
    const engine::Vector2 at{140.0f + 150.0f * static_cast<float>(i % 3), 150.0f - 170.0f * static_cast<float>(i / 3)};
    auto holder = b.Element<Element2D>("Slot" + std::to_string(i + 1), at).Bind(row.holder);
    b.Into(holder);
    // The index is the only name a part has in SlotRow, so these numbers are a contract with the
    // code that fills the slots. Images and buttons are held as Label2D references as well. A new
    // part needs kSlotRowElements raised.
    row.elements[0] = b.Image("Equipped", {0, 0}, {140, 160}).get();
    row.elements[1] = b.Button("EquippedButton", {0, 0}, {140, 160}).get();
    row.elements[2] = b.Pictogram("Icon", {0, 30}, {64, 64}, Icon::Item).get();
    row.elements[3] = b.Label("Description", {0, -30}, {136, 40}).Fit(true).get();
    row.elements[4] = b.Label("Level", {0, -60}, {136, 20}).Fit().get();
    row.elements[5] = b.Image("Purchase", {0, 0}, {140, 160}).get();
    // The unlock's two prices, each on its button after its currency's
    // mark (in front of the button's face, going with it).
    for (auto [index, name, y, icon] : {std::tuple{size_t{6}, "BuyPoints", -20.0f, Icon::CounterPoints},
                                        std::tuple{size_t{7}, "BuyPremium", -60.0f, Icon::Premium}}) {
      Button2D* button = b.Button(name, {0, y}, {120, 36});
      row.elements[index] = button;
      b.Into(button);
      Label2D* mark = b.Pictogram(std::string(name) + "Mark", {-44, 0}, {18, 18}, icon);
      // The pictogram call takes x and y alone, so the position is set once more to add the depth.
      mark->transform()->SetLocalPosition({-44, 0, -0.5f});
      b.Out();
    }
    row.elements[8] = b.Label("PurchaseCaption", {0, 40}, {136, 24}).Fit().get();
    // A slot with nothing equipped shows the add mark.
    row.elements[9] = b.Pictogram("Empty", {0, 0}, {48, 48}, Icon::Add).get();
    b.Out();
  }
  // Covers the inventory list's view exactly: 620 by 360 around -250, 60 spans x -560 to 60 and y
  // 240 to -120. Moving the list means moving this too.
  b.Image("Intro", {-250, 60}, {620, 360}).Bind(w->introPanel);
  b.Button("IntroClose", {40, 220}, {50, 50}).Text("X").Bind(w->introCloseButton);

  // The forge page.
  b.Label("ForgeTitle", {-400, 280}, {240, 30}).Bind(w->forgeTitleLabel);
  b.Element<Element2D>("ForgeA", {0, 0}).Bind(w->forgeGroupA);
  b.Element<Element2D>("ForgeB", {0, 0}).Bind(w->forgeGroupB);
  b.Element<Element2D>("ForgeC", {0, 0}).Bind(w->forgeGroupC);
  b.Button("Back", {-520, 280}, {80, 44}).Text("<").Bind(w->backButton);
  b.Toggle("Tab1", {-460, 230}, {140, 40}).Bind(w->typeTab1);
  b.Toggle("Tab2", {-310, 230}, {140, 40}).Bind(w->typeTab2);
  b.Toggle("Tab3", {-160, 230}, {140, 40}).Bind(w->typeTab3);
  // One recipe to a line, four lines in view (320 / 80). The cell size must match the hitRect set
  // in BuildRecipeRowPrefab.
  b.List("Recipes", {-560, 200}, {},
         {.viewSize = {620, 320}, .cellSize = {620, 80}, .cellPrefab = std::string(kRecipeRowPath),
          .hitsInView = true}).Bind(w->recipeList);

  // The material rows, two sets of the nine materials in one band: the
  // first on the inventory page, the second on the forge page, so a page
  // shows its set alone.
  const std::vector<LayoutArea> cells = materials.Row(static_cast<int>(kMaterialRowCount), kWorkshopGap);
  for (size_t i = 0; i < kMaterialRowCount; ++i) {
    engine::GameObject* a = BuildMaterialRow(w->inventoryGroupA->transform(), "MaterialA" + std::to_string(i + 1));
    // The groups stand at 0, 0, so a cell's centre in the window serves unchanged as the row's
    // local position. Row i of both sets lands on the same spot, which is why the two groups must
    // not be shown together.
    a->transform()->SetLocalPosition({cells[i].centre.x, cells[i].centre.y, 0});
    w->materialRowsA.emplace_back(a->GetComponent<Element2D>());
    engine::GameObject* c = BuildMaterialRow(w->forgeGroupA->transform(), "MaterialB" + std::to_string(i + 1));
    c->transform()->SetLocalPosition({cells[i].centre.x, cells[i].centre.y, 0});
    w->materialRowsB.emplace_back(c->GetComponent<Element2D>());
  }

  // The material panel.
  auto panel = b.Element<Element2D>("MaterialPanel", {300, 0}).Bind(w->materialPanel);
  b.Into(panel);
  b.Image("Backdrop", {0, 0}, {420, 420});
  b.Label("Name", {0, 180}, {300, 30}).Bind(w->materialNameLabel);
  b.Button("Close", {190, 190}, {40, 40}).Text("X").Bind(w->materialPanelCloseButton);
  b.Pictogram(std::string(kPanelIcon), {0, 120}, {64, 64}, Icon::Item);
  b.Label(std::string(kPanelCostA), {-100, 40}, {120, 30});
  b.Image(std::string(kPanelChoiceA), {-100, 0}, {140, 60});
  b.Toggle("RecipeA", {-100, 0}, {140, 60}).Bind(w->recipeAToggle);
  b.Label(std::string(kPanelCostB), {100, 40}, {120, 30});
  b.Image(std::string(kPanelChoiceB), {100, 0}, {140, 60});
  b.Toggle("RecipeB", {100, 0}, {140, 60}).Bind(w->recipeBToggle);
  b.Image(std::string(kPanelNoRecipe), {0, -80}, {300, 40});
  // Confirm and Timer lie on the same spot, so showing both would draw the timer over the produce
  // button.
  auto confirm = b.Element<Element2D>(std::string(kPanelConfirm), {0, -140});
  b.Into(confirm);
  b.Button("Produce", {0, 0}, {200, 50}).Bind(w->produceButton);
  b.Out();
  auto timer = b.Element<Element2D>("Timer", {0, -140}).Bind(w->timerGroup);
  b.Into(timer);
  b.Label(std::string(kTimerTime), {-80, 0}, {140, 30});
  b.Label(std::string(kTimerCost), {80, 30}, {100, 26});
  b.Button("FinishNow", {80, 0}, {140, 40}).Bind(w->finishNowButton);
  b.Out();
  // This closes the panel itself, after the two calls that closed Confirm and Timer. Each Into
  // needs its Out: with one missing, the detail panel below would become a child of the material
  // panel and hide with it.
  b.Out();

  // The detail panel and the completion effect over everything.
  auto detail = b.Element<Element2D>("Detail", {0, 0}).Bind(w->detailPanel);
  b.Into(detail);
  b.Image("Backdrop", {0, 0}, {480, 400});
  b.Label("Caption", {0, 170}, {300, 30}).Bind(w->detailCaptionLabel);
  b.Pictogram("Icon", {0, 90}, {96, 96}, Icon::Item).Bind(w->detailIcon);
  b.Label("Type", {0, 20}, {300, 26}).Bind(w->detailTypeLabel);
  b.Label("Stats", {0, -40}, {420, 80}).Bind(w->detailStatsLabel);
  b.Button("Close", {220, 180}, {40, 40}).Text("X").Bind(w->detailCloseButton);
  b.Button("Ok", {0, -160}, {160, 50}).Bind(w->detailOkButton);
  b.Out();
  auto effect = b.Element<Element2D>("Completion", {0, 0}).Bind(w->completionEffect);
  b.Into(effect);
  b.Pictogram("IconA", {-40, 0}, {96, 96}, Icon::Item).Bind(w->completionIconA);
  b.Pictogram("IconB", {40, 0}, {96, 96}, Icon::Item).Bind(w->completionIconB);
  b.Out();
  return b.root();
}

// Positions count from the cell's top left corner with y going down as negative, so 75, -90 is the
// middle of the 150 by 180 cell. As in the equip slots, the parts are known by index, and the
// vector must have its full size before the first is stored.
engine::GameObject* WorkshopWindow::BuildInventoryCellPrefab(engine::Transform* parent) {
  PrefabBuilder b("WorkshopInventoryCell", parent);
  engine::GameObject* root = b.root();
  auto* cell = b.ListCell<ItemCell2D>({150, 180});
  cell->elements.resize(kInventoryCellElements);
  cell->elements[0] = b.Pictogram("Icon", {75, -60}, {64, 64}, Icon::Item).get();
  cell->elements[1] = b.Button("Button", {75, -90}, {150, 180}).get();
  // The dismantle corner, the add button and the price lie on the cell's
  // own button, which covers the cell: their touches stand in front of it.
  const auto onCellButton = [](Button2D* button) {
    button->colliderDepth = kOnCellButtonDepth;
    return button;
  };
  cell->elements[2] = b.Label("Type", {84, -20}, {96, 20}).Fit().get();
  cell->elements[3] = b.Label("Level", {75, -104}, {140, 20}).Fit().get();
  cell->elements[4] = b.Label("Id", {20, -20}, {30, 16}).get();
  // Spans x 6 to 112, while the dismantle corner starts at 113 (131 less half of 36), so wrapped
  // lines do not run under that button.
  cell->elements[5] = b.Label("Description", {59, -138}, {106, 40}).Fit(true).get();
  // The description wraps beside the dismantle corner.
  cell->elements[6] = b.Image("DismantleBack", {131, -162}, {36, 28}).get();
  Button2D* dismantle = onCellButton(b.Button("Dismantle", {131, -162}, {36, 28}).get());
  cell->elements[7] = dismantle;
  // Its mark shows and hides with it.
  b.Into(dismantle).Pictogram("DismantleMark", {0, 0}, {18, 18}, Icon::Close);
  b.Out();
  cell->elements[8] = b.Pictogram("EquippedMark", {130, -20}, {24, 24}, Icon::Check).get();
  // As large as the cell and made after the item's parts, so while it is shown it lies over them.
  // The add button, its mark and the locked button come later still and stay on top.
  cell->elements[9] = b.Image("Free", {75, -90}, {150, 180}).get();
  cell->elements[10] = onCellButton(b.Button("FreeButton", {75, -90}, {80, 80}).get());
  cell->elements[11] = b.Pictogram("FreePlus", {75, -90}, {40, 40}, Icon::Add).get();
  cell->elements[12] = onCellButton(b.Button("Locked", {75, -90}, {120, 44}).get());
  return root;
}

engine::GameObject* WorkshopWindow::BuildRecipeRowPrefab(engine::Transform* parent) {
  PrefabBuilder b("WorkshopRecipeRow", parent);
  engine::GameObject* root = b.root();
  root->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = root->AddComponent<ItemCell2D>();
  // The touch area is written by hand because this row adds a plain ItemCell2D, where the
  // inventory cell gets its size through ListCell.
  cell->hitRect = {0, 0, 620, 80};
  cell->elements.resize(kRecipeRowElements);
  cell->elements[0] = b.Button("Forge", {540, -40}, {140, 50}).get();
  cell->elements[1] = b.Pictogram("Icon", {40, -40}, {64, 64}, Icon::Item).get();
  cell->elements[2] = b.Label("Blank", {140, -20}, {120, 20}).get();
  cell->elements[3] = b.Label("Value", {180, -50}, {200, 26}).get();
  cell->elements[4] = b.Pictogram("MaterialIcon", {340, -40}, {40, 40}, Icon::Item).get();
  cell->elements[5] = b.Label("Amount", {400, -40}, {60, 26}).get();
  cell->elements[6] = b.Label(std::string(kRecipeIdChild), {600, -10}, {30, 16}).get();
  cell->elements[7] = b.Pictogram("Enough", {460, -40}, {24, 24}, Icon::Check).get();
  return root;
}

void WorkshopWindow::RegisterWindow() {
  // The window is kept after closing, so its members carry over from one opening to the next;
  // Refresh has to reset whatever must not.
  WindowManager::Instance().AddRow<WorkshopWindow>(kWindowRow, std::string(kPrefabPath),
                                                   WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kInventoryCellPath), &WorkshopWindow::BuildInventoryCellPrefab);
  engine::Prefabs::Register(std::string(kRecipeRowPath), &WorkshopWindow::BuildRecipeRowPrefab);
  engine::Prefabs::Register(std::string(kPrefabPath), &WorkshopWindow::BuildPrefab);
  // Lets the model open the window without knowing its class. If the manager returns no window,
  // the step does nothing.
  ExchangeModel::openWindowStep = [] {
    if (WorkshopWindow* window = WindowManager::Instance().GetOrCreate<WorkshopWindow>()) window->Open();
  };
}

// Runs only while the window is open, since the listener in Show tests that first.
void WorkshopWindow::OnExchangeChange(ExchangeModel::Change change) {
  switch (change) {
    case ExchangeModel::Change::Exchanged:
      // The detail panel can be shown before the page changes because ShowPage does not touch it,
      // so it stays up over the rebuilt inventory.
      if (const auto& entry = ExchangeModel::Instance().LastAddedEntry) ShowDetail(*entry);
      ReturnToInventory();
      break;
    case ExchangeModel::Change::Traded:
    case ExchangeModel::Change::LevelPaid:
      ReturnToInventory();
      break;
    case ExchangeModel::Change::Wallet:
      RefreshWalletLabels();
      break;
    case ExchangeModel::Change::JobSkipped:
      OnFinishNowSucceeded();
      break;
    // An item's flag shows in two places, the equip slots and the inventory cells, so both are
    // drawn again. The wallet is left alone.
    case ExchangeModel::Change::EntryFlagged:
      RefreshEquipSlots();
      RebuildInventory();
      break;
    case ExchangeModel::Change::Purchased:
      RebuildInventory();
      RefreshWalletLabels();
      break;
  }
}

// ---- life cycle ----

void WorkshopWindow::OnDestroy() {
  // The listener captures this window, so it must be gone from the model before the window is, or
  // the next change would call into a destroyed object. An id of 0 means no listener is held.
  if (exchangeListener_ != 0) ExchangeModel::RemoveListener(exchangeListener_);
  exchangeListener_ = 0;
  Screen2DHandler::OnDestroy();
}

void WorkshopWindow::Show() {
  Screen2DHandler::Show();
  // Show can run again on the kept window; without this test a second listener would be added and
  // each change handled twice.
  if (exchangeListener_ == 0) {
    exchangeListener_ = ExchangeModel::AddListener([this](ExchangeModel::Change change) {
      // The listener stays registered while the window is closed. Changes skipped then are not
      // lost, as the next opening reads the model afresh.
      if (IsOpen()) OnExchangeChange(change);
    });
  }
  Listen(closeButton.Get(), this, &WorkshopWindow::OnCloseClicked);
  Listen(backButton.Get(), this, &WorkshopWindow::OnBackClicked);
  Listen(detailCloseButton.Get(), this, &WorkshopWindow::OnDetailClosed);
  Listen(detailOkButton.Get(), this, &WorkshopWindow::OnDetailClosed);
  Listen(typeTab2.Get(), this, &WorkshopWindow::OnTabClicked);
  Listen(typeTab1.Get(), this, &WorkshopWindow::OnTabClicked);
  Listen(typeTab3.Get(), this, &WorkshopWindow::OnTabClicked);
  Listen(toForgeButton.Get(), this, &WorkshopWindow::OnToForgeClicked);
  Listen(introCloseButton.Get(), this, &WorkshopWindow::OnIntroClosed);
  Listen(shopButton.Get(), this, &WorkshopWindow::OnShopClicked);
  // The tabs count from 1 and the array from 0, so tab 2 takes kTypeTexts[1].
  SetLabel(typeTab2, Text(kTypeTexts[1]));
  SetLabel(typeTab1, Text(kTypeTexts[0]));
  SetLabel(typeTab3, Text(kTypeTexts[2]));
  SetLabel(inventoryTitleLabel, Text(kInventoryTitleText));
  SetLabel(forgeTitleLabel, Text(kForgeTitleText));
  SetLabel(blankLabel, std::string());
  SetLabel(captionLabel, Text(kCaptionText));
  // The material panel's elements are tested too: a listener on nothing is
  // no listener.
  Listen(recipeAToggle.Get(), this, &WorkshopWindow::OnRecipeAToggled);
  Listen(recipeBToggle.Get(), this, &WorkshopWindow::OnRecipeBToggled);
  Listen(produceButton.Get(), this, &WorkshopWindow::OnProduceClicked);
  Listen(finishNowButton.Get(), this, &WorkshopWindow::OnFinishNowClicked);
  Listen(materialPanelCloseButton.Get(), this, &WorkshopWindow::OnMaterialPanelClosed);
}

void WorkshopWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

void WorkshopWindow::Refresh() {
  ExchangeModel& model = ExchangeModel::Instance();
  // Read at each opening, since the level may have risen since the last one, and the item limit is
  // looked up from it.
  mainBuildingLevel = PlayerProfile::Instance().GetValue(kMainBuildingValue);
  itemLimit = GameDataRegistry::Instance().GetExchangeLevelValue1(mainBuildingLevel);
  SetShown(inventoryGroupA, true);
  SetShown(forgeGroupA, false);
  SetShown(forgeGroupC, false);
  SetShown(detailPanel, false);
  SetShown(introPanel, false);
  SetShown(introCloseButton, false);
  // This must be settled before ShowPage at the end, which keeps the list hidden while the intro
  // is visible. The key is written when the intro is shown, not when it is closed, so leaving the
  // window with the intro still up does not bring it back next time.
  if (!engine::PlayerPrefs::HasKey(std::string(kFirstVisitKey))) {
    engine::PlayerPrefs::SetString(std::string(kFirstVisitKey), std::string(kFirstVisitValue));
    ShowIntro();
  } else {
    // A window closed under its intro would otherwise come back without
    // its list.
    SetShown(inventoryList, true);
  }
  selectedMaterialId = -1;
  SetShown(materialPanel, false);
  materialRowsStale = false;
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->Select(nullptr);
  RefreshWalletLabels();
  materialPanelOpen = false;
  // A window closed while the effect was running could still have it on, so it is switched off
  // before deciding whether to show it.
  SetActiveObject(completionEffect, false);
  // JobValue is the id of the produced material here, and -1 in JobSeconds marks that no time is
  // left to count.
  if (model.JobFinished && model.JobValue > 0 && model.JobSeconds == -1) {
    // The server counted the material already; only the effect is shown.
    SetIcon(completionIconA.Get(), KeyedIcon(model.JobValue));
    SetIcon(completionIconB.Get(), KeyedIcon(model.JobValue));
    SetActiveObject(completionEffect, true);
    // Hides the effect after three seconds; false, because no new data is needed from the server
    // for a material it has counted.
    StartCoroutine(CreateSettleRoutine(kCompletionSeconds, false));
    // Fails the JobValue > 0 test above from now on, so opening the window again does not repeat
    // the effect.
    model.JobValue = -1;
  }
  ShowPage(true);
}

void WorkshopWindow::ShowPage(bool inventory) {
  SetShown(sharedGroup, true);
  if (!inventory) {
    // The scroll position is saved while the list is still shown, before the page's elements are
    // hidden.
    SaveInventoryScroll();
    for (auto* e : {inventoryGroupB.Get(), inventoryGroupC.Get(), inventoryGroupA.Get()}) SetShown(e, false);
    SetShown(inventoryTitleLabel, false);
    SetShown(toForgeButton, false);
    SetShown(inventoryList, false);
    SetShown(inventoryCountLabel, false);
    for (auto* e : {forgeGroupC.Get(), forgeGroupA.Get(), sharedGroup.Get(), forgeGroupB.Get()}) SetShown(e, true);
    SetShown(forgeTitleLabel, true);
    SetShown(backButton, true);
    SetShown(recipeList, true);
    for (auto* tab : {typeTab1.Get(), typeTab2.Get(), typeTab3.Get()}) SetShown(tab, true);
    // The forge page starts on type 1 each time it is entered, whichever tab was chosen before.
    selectedTab = 1;
    UpdateTabToggles(1);
    RebuildRecipeList();
  } else {
    for (auto* e : {inventoryGroupB.Get(), inventoryGroupC.Get(), inventoryGroupA.Get()}) SetShown(e, true);
    SetShown(inventoryTitleLabel, true);
    SetShown(toForgeButton, true);
    SetShown(inventoryCountLabel, true);
    // The list stays under the intro panel while that is up.
    SetShown(inventoryList, !(introPanel && introPanel->IsVisible()));
    for (auto* e : {forgeGroupC.Get(), forgeGroupA.Get(), forgeGroupB.Get()}) SetShown(e, false);
    SetShown(forgeTitleLabel, false);
    SetShown(backButton, false);
    SetShown(recipeList, false);
    for (auto* tab : {typeTab1.Get(), typeTab2.Get(), typeTab3.Get()}) SetShown(tab, false);
    RebuildInventory();
  }
  // Done for either page, because both carry a set of material rows.
  RefreshMaterialRows();
}

void WorkshopWindow::RefreshWalletLabels() {
  MainSceneController::ClampCounterPoints();
  SetLabel(counterPointsLabel, DeviceUtil::FormatCount(PlayerData::GetCounterPoints()));
  SetLabel(premiumLabel, DeviceUtil::FormatCount(MainSceneController::GetWallet().GetPremium()));
}

void WorkshopWindow::ReturnToInventory() {
  // The flags are cleared before the page is shown, not after, so a notice armed while the page is
  // being rebuilt would be kept.
  noticeArmed = false;
  noticeSuppressed = false;
  ShowPage(true);
}

// For an item without a row, the type and the stats become empty and the icon is left as it is.
void WorkshopWindow::ShowDetail(const ExchangeEntry& item) {
  SetShown(detailPanel, true);
  auto row = WorkshopTables::GetCraftItemRow(item.entryValue2);
  if (row) SetIcon(detailIcon.Get(), row->iconName);
  SetLabel(detailTypeLabel, row ? GetTypeName(row->type) : std::string());
  SetLabel(detailCaptionLabel, Text(kDetailCaptionText));
  SetLabel(detailStatsLabel, Description(item));
  SetLabel(detailOkButton, Text(kDetailOkText));
}

void WorkshopWindow::OnCloseClicked(const UiEvent&) { Close(true); }

void WorkshopWindow::CloseWindow() { Close(); }

void WorkshopWindow::OnShopClicked(const UiEvent&) {
  if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) hub->Open(kShopTab);
  // Closes the workshop whether or not the hub could be opened.
  CloseWindow();
}

void WorkshopWindow::OnToForgeClicked(const UiEvent&) { ShowPage(false); }

void WorkshopWindow::OnBackClicked(const UiEvent&) {
  // Set before ShowPage, so going back by hand brings up no notice. It stays on after this;
  // ReturnToInventory clears it.
  noticeSuppressed = true;
  ShowPage(true);
}

void WorkshopWindow::OnIntroClosed(const UiEvent&) {
  SetShown(introPanel, false);
  SetShown(introCloseButton, false);
  SetShown(inventoryList, true);
}

void WorkshopWindow::ShowIntro() {
  SetShown(introPanel, true);
  SetShown(introCloseButton, true);
  SetShown(inventoryList, false);
}

void WorkshopWindow::OnDetailClosed(const UiEvent&) {
  // The panel must be hidden first: CheckNotice returns without doing anything while it is
  // visible.
  SetShown(detailPanel, false);
  CheckNotice();
}

void WorkshopWindow::CheckNotice() {
  // The message needs four things at once: a notice armed, no detail panel in the way, no
  // suppression, and none shown yet in this session. Returning here leaves noticeArmed on, so a
  // notice held back by the detail panel gets its chance when that closes.
  if (!noticeArmed || (detailPanel && detailPanel->IsVisible()) || noticeSuppressed || noticeShown) return;
  noticeArmed = false;
  noticeSuppressed = false;
  noticeShown = true;
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::OneButton, Text(kNoticeTitle), Text(kNoticeText));
}

engine::IEnumerator WorkshopWindow::CreateSettleRoutine(float delay, bool requestData) {
  co_await engine::WaitForSeconds{delay};
  SetActiveObject(completionEffect, false);
  ExchangeModel& model = ExchangeModel::Instance();
  // Cleared before the rows and the panel are drawn again, so they are drawn from a model that no
  // longer reports a finished job.
  model.JobFinished = false;
  // Set when a redraw of the rows was put off; it is made up for now that the effect is gone.
  if (materialRowsStale) {
    materialRowsStale = false;
    RefreshMaterialRows();
  }
  // An open panel is filled again for the same material, so it does not go on showing the state
  // from before the job ended.
  if (materialPanel && materialPanel->IsVisible()) ShowMaterialPanel(selectedMaterialId);
  if (requestData) model.RefreshState();
}

namespace {
// Built at program start, before any window exists. That works because ForgetNoticeShown is static
// and touches nothing but the static flag.
const ClientSession::Part kNoticeSessionPart(SessionPart::WorkshopNotice, &WorkshopWindow::ForgetNoticeShown);
}  // namespace

std::string WorkshopWindow::GetTypeName(int32_t type) {
  // Guards the array index below: type 0 would read before the first text and type 4 past the
  // last.
  if (type < 1 || type > 3) return {};
  return Text(kTypeTexts[type - 1]);
}

}  // namespace game
