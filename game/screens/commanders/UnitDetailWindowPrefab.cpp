// The unit detail window's prefab and its window row.

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/media/Camera.h"
#include "engine/object/LayerMask.h"
#include "game/base/presentation/ModelPresenter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Element3D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/ScrollView2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// Builds the unit detail window and its four list cells in code and registers them under their
// paths. RegisterWindow adds the window's row and hands over BuildPrefab, which registers the
// cells and then runs one Add function per section over a single PrefabBuilder. Those functions
// bind what they make to the window's fields, through which its methods reach the elements later.
// The builder's Into and Out set the parent of what follows, so they have to balance; only the
// detail view stays open across functions, until BuildPrefab closes it. Sections that fill an
// element have to come after the one that binds it.
constexpr int32_t kWindowRow = 7560;
// Each cell path is used twice, as the key the cell is registered under and as the cellPrefab its
// list names. Both uses take the constant, so a changed path stays the same on both sides.
constexpr std::string_view kCommanderCellPath = "UI/Windows/UnitDetail/CommanderCell";
constexpr std::string_view kRankCellPath = "UI/Windows/UnitDetail/RankCell";
// Sets the cell's own area and the grid of its list. The list shows three columns and four rows,
// so its view is 1080 by 480 and follows when this size changes.
constexpr engine::Vector2 kCommanderCellSize{360, 120};
// The preview's drag target stands in front of the preview; its action
// button in front of the target.
constexpr float kPreviewTargetZ = -2.0f;
// The lower z is the nearer one: at -5 the button lies before the target at -2 and gets its tap
// first.
constexpr float kPreviewActionZ = -5.0f;
constexpr engine::Vector2 kRankCellSize{200, 60};
// Positions run from 0 to 32. The cell is sized once and then written by index, so a part added at
// the end needs this number raised first.
constexpr size_t kCommanderCellParts = 33;
constexpr std::string_view kItemCellPath = "UI/Windows/UnitDetail/ItemCell";
constexpr engine::Vector2 kItemCellSize{400, 120};
// The client's screen in design units: the window spans it.
constexpr engine::Vector2 kScreenSize{1136, 640};
// Tabs are counted from 0 in the code but named and captioned from 1, so four grades use the text
// keys ending in 1 to 4.
constexpr size_t kItemGrades = 4;
constexpr std::string_view kVariantCellPath = "UI/Windows/UnitDetail/VariantCell";
constexpr engine::Vector2 kVariantCellSize{240, 360};
// A list of any direction but vertical runs sideways.
constexpr int32_t kHorizontalList = 0;

// A commander row: 33 parts by position (the list's reading of them is in
// the window's list code); the portrait and the two tappable parts are
// buttons, the offer marker carries its animation.
engine::GameObject* BuildCommanderCell(engine::Transform* parent) {
  PrefabBuilder b("CommanderCell", parent);
  auto* cell = b.ListCell<ListItem2D>(kCommanderCellSize);
  // The parts are written by index and out of order, so all the places have to exist before the
  // first write; an index past the vector's end would be undefined behaviour.
  cell->parts.resize(kCommanderCellParts);
  // Positions are centres, measured from the cell's top left corner with y falling downwards. The
  // name at x 205 and 170 wide thus covers 120 to 290, clear of the portrait, which ends at 110.
  const auto label = [&](size_t at, const char* name, engine::Vector2 position, engine::Vector2 size) {
    cell->parts[at] = b.Label(name, position, size).Fit()->gameObject();
  };
  const auto image = [&](size_t at, const char* name, engine::Vector2 position, engine::Vector2 size) {
    cell->parts[at] = b.Image(name, position, size)->gameObject();
  };
  // The portrait on the left with its corner marks; the name, the level
  // and the upgrade in three bands beside it, clear of the portrait.
  label(0, "Name", {205, -22}, {170, 28});
  label(1, "Level", {180, -54}, {120, 24});
  cell->parts[2] = b.Button("Portrait", {60, -60}, {100, 100})->gameObject();
  // The unlock hint names a stage: two lines of its field, under the level.
  cell->parts[3] = b.Label("Unlock", {235, -88}, {230, 44}).Fit(true)->gameObject();
  // Tiny images hold the positions that have no visible part of their own. With them all 33
  // entries have an object, and the parts after them keep the indices the list's code reads.
  for (size_t at : {4u, 5u, 6u, 18u, 22u, 29u, 30u, 31u}) image(at, ("Spare" + std::to_string(at)).c_str(), {0, 0}, {1, 1});
  image(7, "UpgradeGroup", {300, -92}, {100, 36});
  // The skip button and its cost go with the group, hidden while no
  // upgrade runs.
  b.Into(cell->parts[7]->GetComponent<Element2D>());
  // Inside the group positions count from the group's centre, so {0, 0} at 100 by 36 fills it
  // exactly. The cost label sits 20 to the right, on top of the button.
  cell->parts[8] = b.Button("Skip", {0, 0}, {100, 36})->gameObject();
  label(9, "SkipCost", {20, 0}, {56, 24});
  b.Out();
  label(10, "UpgradeTime", {180, -92}, {120, 24});
  image(11, "GradeReady", {20, -20}, {24, 24});
  // The button and the points label at 13 share a centre but are siblings, not parent and child.
  // Hiding one leaves the other showing, so both have to be switched together.
  cell->parts[12] = b.Button("GradeCost", {325, -22}, {56, 28})->gameObject();
  // The rank-up's points after the rank's mark.
  cell->parts[13] = b.LeadingIcon(b.Label("GradeCostLabel", {325, -22}, {56, 24}).Fit(), Icon::Rank)->gameObject();
  // This mark and the one at 16 form a row, with an unrelated part between them in the numbering.
  // At 16 wide and centred on 128 and 148, they leave 4 units between them.
  image(14, "Grade2", {128, -111}, {16, 16});
  image(15, "TeaserA", {235, -54}, {230, 28});
  image(16, "Grade3", {148, -111}, {16, 16});
  // Under the unlock text's whole field, which it backs.
  image(17, "TeaserB", {235, -88}, {230, 44});
  image(19, "SquadMarkA", {20, -100}, {20, 20});
  label(20, "Holder", {235, -92}, {230, 24});
  image(21, "SquadMarkB", {100, -20}, {20, 20});
  image(23, "BusyMark", {100, -100}, {20, 20});
  label(24, "BusyTime", {300, -54}, {100, 24});
  image(25, "LockA", {60, -60}, {40, 40});
  image(26, "Frame", {180, -60}, {360, 120});
  image(27, "LockB", {20, -20}, {24, 24});
  image(28, "TeaserC", {180, -60}, {360, 120});
  image(32, "Offer", {340, -20}, {24, 24});
  // The corner marks in their pictograms: a grade ready, a lock, an offer.
  for (const auto& [at, mark] : {std::pair{size_t{11}, Icon::Rise}, std::pair{size_t{27}, Icon::Lock},
                                 std::pair{size_t{32}, Icon::Offers}}) {
    // The pictogram goes on the part's Label2D, so these three positions have to be made by a
    // builder call that gives their object that component, as b.Image is used here.
    IconSheet::Show(cell->parts[at]->GetComponent<Label2D>(), mark);
  }
  cell->parts[32]->AddComponent<TimescaleIndependentAnimation>();
  return b.root();
}

// A rank list cell: the rank's icon, its name, its level text, the look
// that shows the selection, the tap area and the lock of a rank not reached.
engine::GameObject* BuildRankCell(engine::Transform* parent) {
  // Unlike the commander row, this cell does not come from b.ListCell, so its depth, its list item
  // and its touch area are set by hand in the next lines.
  PrefabBuilder b("RankCell", parent);
  b.root()->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = b.root()->AddComponent<ListItem2D>();
  // The touch area has to match the cell size the list is given, or taps near an edge would go to
  // no cell or to the neighbour.
  cell->hitRect = {0, 0, kRankCellSize.x, kRankCellSize.y};
  // The order of this list is the position the list's code reads: 0 icon, 1 name, 2 level, 3 look,
  // 4 tap area, 5 lock. A part put in between would shift all the later ones. Braced lists are
  // evaluated from left to right, so the children are created in this order too.
  cell->parts = {b.Image("Icon", {24, -30}, {40, 40})->gameObject(), b.Label("Name", {110, -18}, {140, 24})->gameObject(),
                 b.Label("Level", {110, -44}, {140, 20})->gameObject(),
                 b.Button("Look", {100, -30}, {200, 60})->gameObject(), b.Button("Tap", {100, -30}, {200, 60})->gameObject(),
                 b.Image("Lock", {180, -30}, {24, 24})->gameObject()};
  return b.root();
}

// An item list cell: twelve parts by position (worn marker, icon, weight,
// six stat lines, holder, name, new marker) and four children by name.
engine::GameObject* BuildItemCell(engine::Transform* parent) {
  PrefabBuilder b("ItemCell", parent);
  b.root()->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = b.root()->AddComponent<ListItem2D>();
  cell->hitRect = {0, 0, kItemCellSize.x, kItemCellSize.y};
  // Covers the whole 400 by 120 cell. It is found by its child name and takes no position among
  // the parts, so the first push_back below is still position 0.
  b.Button(std::string(UnitDetailWindow::kItemMainButtonChild), {200, -60}, {400, 120});
  cell->parts.push_back(b.Image("WornMark", {20, -20}, {24, 24})->gameObject());
  cell->parts.push_back(b.Image("Icon", {50, -60}, {80, 80})->gameObject());
  cell->parts.push_back(b.Label("Weight", {80, -96}, {30, 20})->gameObject());
  for (int i = 0; i < 6; ++i) {
    cell->parts.push_back(b.Label("Stat" + std::to_string(i), {190, -30.0f - 14.0f * static_cast<float>(i)}, {160, 14})->gameObject());
  }
  cell->parts.push_back(b.Label("Holder", {190, -108}, {160, 16})->gameObject());
  cell->parts.push_back(b.Label("Name", {190, -14}, {200, 20})->gameObject());
  cell->parts.push_back(b.Image("NewMark", {380, -14}, {20, 20})->gameObject());
  // The children made by name take their names from the window's constants. Code that looks them
  // up has to use the same constants, since no field or part position leads to them.
  b.Image(std::string(UnitDetailWindow::kSameItemChild), {20, -100}, {20, 20});
  b.Image(std::string(UnitDetailWindow::kEquipIndicatorChild), {330, -60}, {40, 40});
  auto dismantle = b.Button(std::string(UnitDetailWindow::kDismantleButtonChild), {370, -100}, {50, 30});
  dismantle.TextKey("unit_detail_dismantle");
  // In front of the cell's main button, which covers the whole cell.
  dismantle->colliderDepth = -0.5f;
  return b.root();
}

// A variant cell: thirteen parts by position (name, lock, buy, preview
// toggle, picture, id, badge, use, and the four offer parts with the
// animated highlight), a spare child and the in-use label beside the id.
engine::GameObject* BuildVariantCell(engine::Transform* parent) {
  PrefabBuilder b("VariantCell", parent);
  b.root()->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = b.root()->AddComponent<ListItem2D>();
  cell->hitRect = {0, 0, kVariantCellSize.x, kVariantCellSize.y};
  // Positions again follow the list order, from the name at 0 to the highlight at 12. Buy at 2,
  // use at 7 and the in-use label made below share one spot in the cell, so showing one of them
  // means hiding the other two.
  cell->parts = {b.Label("Name", {120, -20}, {220, 30})->gameObject(),
                 b.Image("Lock", {200, -60}, {30, 30})->gameObject(),
                 b.Button("Buy", {120, -320}, {160, 44})->gameObject(),
                 b.Toggle("Preview", {120, -270}, {160, 36}).TextKey("unit_detail_variant_preview")->gameObject(),
                 b.Image("Picture", {120, -150}, {200, 180})->gameObject(),
                 b.Label("Id", {30, -340}, {40, 16})->gameObject(),
                 b.Image("Badge", {40, -60}, {36, 36})->gameObject(),
                 b.Button("Use", {120, -320}, {160, 44}).TextKey("unit_detail_variant_use")->gameObject(),
                 b.Label("OfferCaption", {120, -230}, {200, 24})->gameObject(),
                 b.Image("OfferDecoration", {120, -230}, {220, 30})->gameObject(),
                 b.Label("OfferPrice", {180, -290}, {80, 24})->gameObject(),
                 b.Label("OfferPercent", {60, -290}, {100, 24})->gameObject(),
                 b.Image("OfferHighlight", {120, -180}, {240, 360})->gameObject()};
  // Position 12 is the highlight, the last entry of the list above; a part added before it would
  // have to move this index as well.
  cell->parts[12]->AddComponent<TimescaleIndependentAnimation>();
  b.Image(std::string(UnitDetailWindow::kVariantSpareChild), {0, 0}, {1, 1});
  b.Label(std::string(UnitDetailWindow::kVariantInUseChild), {120, -320}, {160, 30});
  return b.root();
}

// The lists' cells, registered once per process.
void RegisterCellPrefabs() {
  // BuildPrefab calls this for each window it builds, so every path is tested first and a second
  // build registers nothing again.
  if (!engine::Prefabs::Contains(kCommanderCellPath)) engine::Prefabs::Register(std::string(kCommanderCellPath), &BuildCommanderCell);
  if (!engine::Prefabs::Contains(kRankCellPath)) engine::Prefabs::Register(std::string(kRankCellPath), &BuildRankCell);
  if (!engine::Prefabs::Contains(kVariantCellPath)) engine::Prefabs::Register(std::string(kVariantCellPath), &BuildVariantCell);
  if (!engine::Prefabs::Contains(kItemCellPath)) engine::Prefabs::Register(std::string(kItemCellPath), &BuildItemCell);
}

// The camera object is created straight under the window's root, not through the builder's current
// parent, so it does not depend on which element is open at that moment.
void AddLayoutCamera(PrefabBuilder& b, UnitDetailWindow* w) {
  engine::GameObject* camera = engine::GameObject::Create("LayoutCamera", b.root()->transform());
  w->layoutCamera = camera->AddComponent<engine::Camera>();
  w->layoutCamera->SetOrthographic(true);
  // It keeps the window's band by screen height; the interface camera draws
  // the window, so this one draws no layer and clears nothing (else, lower
  // in depth, it would take the lists' clip cameras and the window's frame
  // would be drawn over their rows).
  w->layoutCamera->SetCullingMask(0);
  w->layoutCamera->SetClearFlags(engine::CameraClearFlags::Nothing);
}

void AddWalletRow(PrefabBuilder& b, UnitDetailWindow* w) {
  // The wallet row: five counters that open the resource panel, and the premium.
  constexpr Icon kWalletIcons[] = {Icon::Resource1, Icon::Resource2, Icon::Resource3, Icon::CappedPoints,
                                   Icon::CounterPoints};
  // This array, the icons above and the label slots below are read with one index: entry i of each
  // belongs to counter button i. The loop runs over the window's counterButtons, so all three need
  // an entry for each button.
  const char* counterNames[] = {"Resource1", "Resource2", "Resource3", "CappedPoints", "CounterPoints"};
  const size_t counterLabels[] = {UnitDetailWindow::kResource1, UnitDetailWindow::kResource2, UnitDetailWindow::kResource3,
                                  UnitDetailWindow::kCapped, UnitDetailWindow::kCounter};
  // Along the screen's top edge, right to left: the close, the catalogue,
  // the battle toggle and the premium; the counters share the rest.
  LayoutArea wallet = LayoutArea::Of(kScreenSize).Inset(6).TakeTop(56);
  // Each TakeRight cuts its piece from what the calls before it left. The order of the calls is
  // therefore the order on the screen, and the counters get only the width that remains after the
  // fourth.
  const LayoutArea close = wallet.TakeRight(56, 8);
  const LayoutArea catalogue = wallet.TakeRight(100, 8);
  const LayoutArea toggle = wallet.TakeRight(24, 8);
  const LayoutArea premium = wallet.TakeRight(160, 8);
  const std::vector<LayoutArea> counters = wallet.Row(static_cast<int>(w->counterButtons.size()), 10);
  for (size_t i = 0; i < w->counterButtons.size(); ++i) {
    // Keeps the width of the counter's share but sets the height to 44, so the buttons are lower
    // than the 56 of the row they are taken from.
    const LayoutArea counter = counters[i].Anchored({counters[i].size.x, 44}, 0, 0);
    b.Button(counterNames[i], counter.centre, counter.size).Bind(w->counterButtons[i]);
    // The amount goes inside the button, so it moves and hides with it, and {0, 0} now means the
    // button's centre. Its width stays 10 below the button's, which leaves 5 on either side.
    b.Into(w->counterButtons[i].Get());
    b.LeadingIcon(b.Label("Amount", {0, 0}, {counter.size.x - 10, 36}).Fit().Bind(w->walletLabels[counterLabels[i]]),
                  kWalletIcons[i]);
    b.Out();
  }
  // The premium amount is a bare label: unlike the five counters it has no button around it and
  // takes no tap here. It fills its own slot of walletLabels, which the loop above does not touch.
  b.LeadingIcon(b.Label("Premium", premium.centre, {premium.size.x, 36}).Fit().Bind(w->walletLabels[UnitDetailWindow::kPremium]),
                Icon::Premium);
  b.Image("BattleToggle", toggle.centre, {24, 24}).Bind(w->battleToggleMark);
  b.Button("Close", close.centre, close.size).Text("X").Bind(w->closeButton);
  b.Button("Catalogue", catalogue.centre, {catalogue.size.x, 44})
      .TextKey("unit_detail_catalogue")
      .Fit()
      .Bind(w->catalogueButton);
}

void AddPreview(PrefabBuilder& b, UnitDetailWindow* w) {
  // The preview: the model's view with its camera, the backdrop, and the
  // target a drag has to begin on.
  b.Element<Element3D>("Preview", {-380, 0}, {360, 420}).Bind(w->PreviewView);
  {
    // The preview view is bound just above because the camera, the backdrop and the touch target
    // are all created under its transform; before the bind there would be nothing to hang them on.
    engine::GameObject* previewCamera = engine::GameObject::Create("PreviewCamera", w->PreviewView->transform());
    w->PreviewView->previewCamera = previewCamera->AddComponent<engine::Camera>();
    w->PreviewView->previewCamera->SetOrthographic(true);
    // It draws the preview's model alone; seeing every layer, it would take
    // the lists' clip cameras before the interface camera draws the window.
    w->PreviewView->previewCamera->SetCullingMask(
        engine::LayerMask::GetMask({std::string(ModelPresenter::kModelLayerName)}));
    w->PreviewBackdrop = engine::GameObject::Create("Backdrop", w->PreviewView->transform());
    engine::GameObject* target = engine::GameObject::Create("TouchTarget", w->PreviewView->transform());
    target->transform()->SetLocalPosition({0, 0, kPreviewTargetZ});
    // Tag and layer are taken from the window's constants, so that code searching for the target
    // by either of them uses the same names as the prefab.
    target->SetTag(std::string(UnitDetailWindow::kPreviewTag));
    target->SetLayer(engine::LayerMask::NameToLayer(std::string(UnitDetailWindow::kPreviewLayer)));
    // The box has the 360 by 420 of the preview element, so a drag can begin anywhere on it. When
    // the preview is resized, this size has to follow by hand.
    target->AddComponent<engine::BoxCollider>()->SetSize({360, 420, 1});
    w->PreviewTouchTarget = target;
  }
}

void AddListView(PrefabBuilder& b, UnitDetailWindow* w) {
  // The list view.
  b.Element<Element2D>("ListView", {0, -20}, {1200, 600}).Bind(w->ListView);
  // What follows belongs to the list view, so hiding that one element, as ShowDetailView does,
  // takes the list, its captions and its buttons off together.
  b.Into(w->ListView.Get());
  b.Label("CaptionA", {-400, 260}, {300, 30}).Bind(w->captionLabels[0]);
  b.Label("TitlePictureA", {0, 260}, {300, 40}).Bind(w->languagePictures[0]);
  // The view size is stated twice, for the element and for the list's options. Both are built from
  // the cell size, 1080 by 480 for twelve cells at once, and have to be changed together.
  b.List("Commanders", {-560, 230}, {kCommanderCellSize.x * 3, kCommanderCellSize.y * 4},
         {.viewSize = {kCommanderCellSize.x * 3, kCommanderCellSize.y * 4}, .cellSize = kCommanderCellSize,
          .cellPrefab = std::string(kCommanderCellPath)})
      .Bind(w->CommanderList);
  b.Button("Open", {420, -260}, {200, 56}).TextKey("unit_detail_open").Bind(w->openButton);
  // The commanders' carried items, all of them.
  b.Button("AllEntries", {180, -260}, {200, 56}).TextKey("unit_detail_all_entries").Bind(w->allEntriesButton);
  b.Image("ListPointer", {-380, 180}, {48, 48}).Hidden().Bind(w->listPointer);
  b.Out();
}

// The detail view's own controls and its five empty pages.
void AddDetailViewFrame(PrefabBuilder& b, UnitDetailWindow* w) {
  // The detail view and its five pages.
  b.Element<Element2D>("DetailView", {0, -20}, {1200, 600}).Bind(w->DetailView[0]);
  // This Into has no Out in this function. The page functions that follow open and close their own
  // page roots inside the detail view, and BuildPrefab calls the last Out after the items page.
  b.Into(w->DetailView[0].Get());
  b.Button("Back", {-560, 260}, {80, 48}).TextKey("unit_detail_back").Bind(w->backButton);
  b.Button("Previous", {-600, 0}, {48, 96}).Text("<").Bind(w->previousArrow);
  b.Button("Next", {600, 0}, {48, 96}).Text(">").Bind(w->nextArrow);
  b.Label("CaptionB", {-200, 260}, {300, 30}).Bind(w->captionLabels[1]);
  b.Label("TitlePictureB", {100, 260}, {300, 40}).Bind(w->languagePictures[1]);
  b.Image("DetailPointer", {0, 0}, {48, 48}).Hidden().Bind(w->detailPointer);
  // Tabs are 130 wide at steps of 140: tab 0 is centred on -100, tab 1 on 40, tab 2 on 180. The
  // index also forms the text key, so moving a tab moves its caption with it.
  for (size_t i = 0; i < w->pageTabButtons.size(); ++i) {
    const float x = -100.0f + 140.0f * static_cast<float>(i);
    b.Button("Tab" + std::to_string(i), {x, 210}, {130, 44})
        .TextKey("unit_detail_tab_" + std::to_string(i))
        .Bind(w->pageTabButtons[i]);
  }
  // The markers begin at the third tab, hence the i + 2: marker 0 lies at x 240, near the right
  // edge of tab 2, which is centred on 180 and ends at 245. RefreshPageMarkers switches them by
  // index.
  for (size_t i = 0; i < w->tabMarkers.size(); ++i) {
    b.Image("Marker" + std::to_string(i), {-40.0f + 140.0f * static_cast<float>(i + 2), 230}, {20, 20})
        .Bind(w->tabMarkers[i]);
  }
  // Has the position and size numbers of the preview, inside the detail view. ShowDetailPage shows
  // it for each page and hides it again on the item page.
  b.Image("Side", {-380, 0}, {360, 420}).Bind(w->detailSideElement);
  // The preview's action belongs to the detail view (on the list it would
  // lie under the list's cells), in front of the preview's drag target.
  b.Button("PreviewAction", {-220, -160}, {60, 60}).Text(">").Bind(w->previewActionButton);
  // The builder takes only x and y, so the position is read back and written again with the nearer
  // z; x and y stay as the builder placed them.
  const engine::Vector3 action = w->previewActionButton->transform()->localPosition();
  w->previewActionButton->transform()->SetLocalPosition({action.x, action.y, kPreviewActionZ});
  // All page roots fill the same rectangle and would cover each other, so one at a time should
  // show; ShowDetailPage sees to that by comparing each page's mode with PageMode.
  for (size_t i = 0; i < w->pageRoots.size(); ++i) {
    b.Element<Element2D>("Page" + std::to_string(i), {180, -60}, {760, 460}).Bind(w->pageRoots[i]);
  }
}

void AddOverviewPage(PrefabBuilder& b, UnitDetailWindow* w) {
  // Page 0: the overview.
  b.Into(w->pageRoots[0].Get());
  // The parts that follow are siblings of this panel under page 0, as no Into opens it. Moving or
  // hiding the panel alone therefore leaves them where they are.
  b.Image("Overview", {0, 0}, {740, 440}).Bind(w->OverviewPanel);
  b.Image("CommanderA", {-200, 100}, {300, 200}).Bind(w->commanderParts[0]);
  b.Image("CommanderB", {200, 100}, {300, 200}).Bind(w->commanderParts[1]);
  b.Image("Teaser", {0, 0}, {600, 300}).Hidden().Bind(w->teaserPanel);
  b.Image("StatusA", {0, -160}, {300, 40}).Bind(w->statusElementA);
  b.Image("StatusB", {0, -200}, {300, 40}).Bind(w->statusElementB);
  // The two halves are 200 wide and centred on -100 and 100, so they meet in the middle and read
  // as one row of 400. HideUpgradeRow takes both off; their contents are added further below.
  b.Image("UpgradeRowA", {-100, -160}, {200, 40}).Bind(w->upgradeRow[0]);
  b.Image("UpgradeRowB", {100, -160}, {200, 40}).Bind(w->upgradeRow[1]);
  b.Image("BusyRow", {0, -120}, {400, 40}).Bind(w->busyRow);
  b.Label("BusyRowName", {0, -120}, {380, 30}).Bind(w->busyRowNameLabel);
  b.Image("RankBadge", {300, 180}, {60, 60}).Bind(w->rankBadge);
  // The icon and the level go inside the badge, so ShowRankBadge has to hide only the badge itself
  // to take both away.
  b.Into(w->rankBadge.Get());
  b.Image("Icon", {0, 6}, {48, 48}).Bind(w->rankBadgeIcon);
  b.Label("Level", {0, -26}, {80, 20}).Bind(w->rankBadgeLabel);
  b.Out();
  b.Button("Info", {340, 200}, {40, 40}).Text("i").Bind(w->infoButton);
  b.Label("Name", {-200, 200}, {300, 30}).Bind(w->nameLabel);
  // Names start at 2 while the array starts at 0: gradeMarks[0] is GradeMark2 at x -330 and
  // gradeMarks[1] is GradeMark3 at -306. The commander row names its two marks the same way.
  for (size_t i = 0; i < w->gradeMarks.size(); ++i) {
    b.Image("GradeMark" + std::to_string(i + 2), {-330.0f + 24.0f * static_cast<float>(i), 170}, {20, 20})
        .Bind(w->gradeMarks[i]);
  }
  b.Label("Level", {-200, 170}, {200, 24}).Bind(w->levelLabel);
  // Each row is 26 below the one before: row 0 at y 130, row 3 at 52, row 6 at -26. Element names
  // count from 1, so statRows[0] holds Value1, ExtraA1, ExtraB1 and Bonus1.
  for (size_t i = 0; i < w->statRows.size(); ++i) {
    UnitDetailWindow::StatRow& row = w->statRows[i];
    const float y = 130.0f - 26.0f * static_cast<float>(i);
    b.Label("Value" + std::to_string(i + 1), {60, y}, {100, 24}).Bind(row.value);
    b.Label("ExtraA" + std::to_string(i + 1), {120, y}, {60, 24}).Bind(row.extra[0]);
    b.Label("ExtraB" + std::to_string(i + 1), {180, y}, {60, 24}).Bind(row.extra[1]);
    b.Label("Bonus" + std::to_string(i + 1), {240, y}, {80, 24}).Bind(row.bonus);
    // Row 3 is given no bar, so its bar field stays empty and code that walks the rows has to test
    // it before use.
    if (i != 3) b.Bar("Bar" + std::to_string(i + 1), {320, y}, {100, 10}).Bind(row.bar);
  }
  // The variant statistic: its caption with the value, bar and gain.
  b.Element<Element2D>("VariantIcon", {-340, -150}, {24, 24}).Bind(w->variantIconPart);
  // The icon is a child of the bound element, which carries no picture itself; switching
  // variantIconPart switches the icon.
  b.Into(w->variantIconPart.Get());
  b.Image("Icon", {0, 0}, {24, 24});
  b.Out();
  b.Label("VariantCaption", {-210, -150}, {220, 24}).Bind(w->variantCaptionLabel);
  b.Label("VariantValue", {-60, -150}, {70, 24}).Bind(w->variantValueLabel);
  b.Bar("VariantBar", {30, -150}, {90, 10}).Bind(w->variantBar);
  b.Label("VariantIncrease", {120, -150}, {70, 24}).Bind(w->variantIncreaseLabel);
  b.Image("Experience", {-200, -110}, {300, 30}).Bind(w->experienceGroup);
  // The amount and the bar belong to this group, so a single call on the group hides the whole
  // experience display. The bar lies 14 below the text's centre.
  b.Into(w->experienceGroup.Get());
  b.Label("Amount", {0, 0}, {280, 24}).Bind(w->experienceLabel);
  b.Bar("Bar", {0, -14}, {280, 8}).Bind(w->experienceBar);
  b.Out();
  // The status area.
  b.Into(w->upgradeRow[0].Get());
  // The time label fills the first half of the upgrade row made above, so it shows only while that
  // half does.
  b.Label("UpgradeTime", {0, 0}, {180, 30}).Bind(w->upgradeTimeLabel);
  b.Out();
  b.Into(w->upgradeRow[1].Get());
  b.Button("Skip", {0, 0}, {180, 40}).Bind(w->skipButton);
  // The cost goes inside the skip button, which itself stands in the second half of the row. That
  // is why two Outs follow: the first returns to the row's half, the second to the page.
  b.Into(w->skipButton.Get());
  b.Label("Cost", {20, 0}, {100, 30}).Bind(w->skipCostLabel);
  b.Out();
  b.Out();
  b.Label("BusyTime", {160, -120}, {120, 30}).Bind(w->busyTimeLabel);
  b.Image("IdleRow", {0, -120}, {400, 40}).Bind(w->idleRow);
  b.Image("Squad", {0, -240}, {400, 40}).Bind(w->squadPart);
  b.Into(w->squadPart.Get());
  b.Label("Holder", {-100, 0}, {200, 30}).Bind(w->squadHolderLabel);
  b.Label("Number", {100, 0}, {200, 30}).Bind(w->squadNumberLabel);
  b.Out();
  b.Button("Grade", {-120, -200}, {200, 50}).TextKey("unit_detail_grade").Bind(w->gradeButton);
  // More than a picture: RefreshActionArea reads whether this hint is visible and disables the
  // grade button when it is. The level lock hint below works the same way for the level button.
  b.Image("GradeLock", {-30, -190}, {24, 24}).Bind(w->gradeLockHint);
  b.Image("GradeCap", {-120, -170}, {200, 20}).Bind(w->gradeCapHint);
  b.Button("LevelUp", {120, -200}, {200, 50}).TextKey("unit_detail_level_up").Bind(w->levelButton);
  b.Image("LevelLock", {210, -190}, {24, 24}).Bind(w->levelLockHint);
  // Has the level button's centre but is 240 wide against the button's 200, so while it shows it
  // covers the button completely.
  b.Image("LevelCap", {120, -200}, {240, 50}).Bind(w->levelCapPart);
  b.Into(w->levelCapPart.Get());
  b.Label("Text", {0, 0}, {240, 50}).Bind(w->levelCapLabel);
  b.Out();
  b.Label("Unlock", {0, -160}, {500, 30}).Bind(w->unlockLabel);
  b.Image("Prices", {0, -200}, {500, 50}).Bind(w->priceGroup);
  // The two prices, the discount texts and the discount mark all live in this group. The buttons
  // are centred on -120 and 120 and 200 wide, which leaves 40 between them; the discount parts are
  // placed around the left one.
  b.Into(w->priceGroup.Get());
  b.Button("PremiumPrice", {-120, 0}, {200, 50}).Bind(w->premiumPriceButton);
  b.Into(w->premiumPriceButton.Get());
  b.Label("Amount", {0, 0}, {180, 30}).Bind(w->premiumPriceLabel);
  b.Out();
  b.Button("PointPrice", {120, 0}, {200, 50}).Bind(w->pointPriceButton);
  b.Into(w->pointPriceButton.Get());
  b.Label("Amount", {0, 0}, {180, 30}).Bind(w->pointPriceLabel);
  b.Out();
  b.Label("Discount", {-120, 40}, {200, 24}).Bind(w->discountLabel);
  b.Label("DiscountedPrice", {-120, -30}, {200, 24}).Bind(w->discountedPriceLabel);
  b.Image("DiscountMark", {-220, 20}, {30, 30}).Bind(w->discountPart);
  b.Out();
  // This pair and the next element stand on the same line, y -60, for opposite states of the
  // commander, so either the two or the one should show.
  b.Image("UnlockedA", {-200, -60}, {300, 20}).Bind(w->unlockedOnlyParts[0]);
  b.Image("UnlockedB", {200, -60}, {300, 20}).Bind(w->unlockedOnlyParts[1]);
  b.Image("LockedOnly", {0, -60}, {600, 20}).Bind(w->lockedOnlyPart);
  // RefreshActionArea enables this part again after it has disabled the overview for a locked
  // commander.
  b.Image("LockedPart", {0, -30}, {600, 20}).Bind(w->LockedPart);
  b.Out();
}

void AddSkillsPage(PrefabBuilder& b, UnitDetailWindow* w) {
  // Page 1: the skills.
  b.Into(w->pageRoots[1].Get());
  b.Label("CaptionC", {0, 200}, {300, 30}).Bind(w->captionLabels[2]);
  b.Label("GrantedSkills", {0, 160}, {400, 30}).Bind(w->grantedSkillsLabel);
  // The index gives both the place and the text key: sub tab 0 is at x -300, sub tab 1 at -190.
  // ShowDetailView opens on entry 0, so the first one has to be the page to start with.
  for (size_t i = 0; i < w->subTabs.size(); ++i) {
    b.Button("SubTab" + std::to_string(i), {-300.0f + 110.0f * static_cast<float>(i), 190}, {100, 30})
        .TextKey("unit_detail_sub_tab_" + std::to_string(i))
        .Bind(w->subTabs[i]);
  }
  // This panel and the description panel below fill the same rectangle. The description starts
  // hidden, so the skills are what shows first.
  b.Image("SkillPanel", {0, -20}, {740, 380}).Bind(w->skillPanel);
  b.Into(w->skillPanel.Get());
  // Each slot has its own container, 100 wide at steps of 110. Button, icon, level and lock are
  // siblings inside it, so hiding the button alone would leave the other three standing, while
  // hiding the container takes all.
  for (size_t i = 0; i < w->skillSlots.size(); ++i) {
    UnitDetailWindow::SkillSlot& slot = w->skillSlots[i];
    const float x = -300.0f + 110.0f * static_cast<float>(i);
    b.Element<Element2D>("Slot" + std::to_string(i), {x, 140}, {100, 100}).Bind(slot.container);
    b.Into(slot.container.Get());
    b.Button("Button", {0, 0}, {100, 100}).Bind(slot.button);
    b.Image("Icon", {0, 0}, {80, 80}).Bind(slot.icon);
    b.Label("Level", {0, -40}, {100, 20}).Bind(slot.level);
    b.Image("Lock", {30, 30}, {24, 24}).Bind(slot.lockMarker);
    b.Out();
  }
  b.Label("SkillTitle", {160, 170}, {400, 30}).Bind(w->skillTitleLabel);
  b.Label("SkillDescription", {160, 130}, {400, 60}).Bind(w->skillDescriptionLabel);
  b.Image("SkillExtra", {160, 100}, {400, 20}).Bind(w->skillExtraElement);
  {
    // The element is made without a size, so the visible area and the touch area are set by hand.
    // Both are 410 by 165; if they differed, the place that takes the drag would not be the place
    // that shows the rows.
    auto scroll = b.Element<ScrollView2D>("SkillRows", {-40, 80});
    scroll->viewSize = {410, 165};
    scroll->hitRect = {0, 0, 410, 165};
    scroll.Bind(w->skillDetailScroll);
  }
  b.Into(w->skillDetailScroll.Get());
  for (size_t i = 0; i < w->skillStatRows.size(); ++i) {
    UnitDetailWindow::SkillStatRow& row = w->skillStatRows[i];
    // The heights come from the window's table and are not computed from i, so the table needs an
    // entry for each row of skillStatRows.
    b.Element<Element2D>("Row" + std::to_string(i), {0, UnitDetailWindow::kSkillStatRowY[i]}, {410, 36}).Bind(row.root);
    b.Into(row.root.Get());
    b.Label("Name", {60, 0}, {120, 24}).Bind(row.name);
    b.Label("Value", {170, 0}, {80, 24}).Bind(row.value);
    b.Image("Spare", {220, 0}, {10, 10}).Bind(row.spare);
    b.Label("Increase", {260, 0}, {60, 24}).Bind(row.increase);
    // The two bars stack without overlapping: this one, 10 high, covers y -5 to 5, and the
    // increase, 6 high and centred on -8, covers -11 to -5.
    b.Bar("ValueBar", {340, 0}, {120, 10}).Bind(row.valueBar);
    b.Bar("IncreaseBar", {340, -8}, {120, 6}).Bind(row.increaseBar);
    b.Out();
  }
  b.Out();
  // A child of the skill panel, so it goes with the panel; RefreshActionArea also hides it by
  // itself for a locked commander.
  b.Button("SkillUpgrade", {0, -160}, {200, 50}).TextKey("unit_detail_skill_upgrade").Bind(w->skillUpgradeButton);
  b.Button("SkillEntries", {250, -160}, {180, 50}).TextKey("unit_detail_skill_entries").Bind(w->skillEntriesButton);
  b.Out();
  b.Image("DescriptionPanel", {0, -20}, {740, 380}).Hidden().Bind(w->descriptionPanel);
  b.Into(w->descriptionPanel.Get());
  {
    auto scroll = b.Element<ScrollView2D>("DescriptionScroll", {-300, 160});
    scroll->viewSize = {600, 470};
    scroll->hitRect = {0, 0, 600, 470};
    scroll.Bind(w->descriptionScroll);
  }
  b.Into(w->descriptionScroll.Get());
  // The label lies in the scroll view and not directly on the panel, so a description longer than
  // the view can be scrolled into sight. RefreshActionArea sets its text.
  b.Label("Description", {300, -40}, {600, 80}).Overflow(1, 600).Bind(w->descriptionLabel);
  // The three Outs leave the scroll view, the description panel and the page in turn. One too few
  // would put the rank page inside the skills page.
  b.Out();
  b.Out();
  b.Out();
}

void AddRankPage(PrefabBuilder& b, UnitDetailWindow* w) {
  // Page 2: the rank page.
  b.Into(w->pageRoots[2].Get());
  b.Label("CaptionD", {0, 200}, {300, 30}).Bind(w->captionLabels[3]);
  // One column of six ranks, so the view is 200 by 360; further ranks are reached by scrolling.
  b.List("Ranks", {-360, 180}, {kRankCellSize.x, kRankCellSize.y * 6},
         {.viewSize = {kRankCellSize.x, kRankCellSize.y * 6}, .cellSize = kRankCellSize,
          .cellPrefab = std::string(kRankCellPath)})
      .Bind(w->rankList);
  // Training and rank-up lie on exactly the same place, so only one of the two should show at a
  // time.
  b.Button("Training", {200, -200}, {200, 50}).TextKey("unit_detail_training").Bind(w->trainingButton);
  b.Button("RankUp", {200, -200}, {200, 50}).TextKey("unit_detail_rank_up").Bind(w->rankUpButton);
  b.Label("Progress", {200, 120}, {200, 30}).Bind(w->rankProgressLabel);
  b.Bar("ProgressBar", {200, 96}, {240, 12}).Bind(w->rankProgressBar);
  // Both bonuses take a caption, a total and two bars, at y 60 for the first and 0 for the second,
  // with the bars 24 lower. The total's bar and the part's bar share one rectangle and therefore
  // read as one bar with two fills.
  for (size_t i = 0; i < 2; ++i) {
    const float y = 60.0f - 60.0f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    b.Label("BonusCaption" + n, {200, y}, {240, 24}).Bind(w->rankBonusCaptionLabels[i]);
    b.Label("BonusTotal" + n, {340, y}, {80, 24}).Bind(w->rankBonusTotalLabels[i]);
    b.Bar("BonusTotalBar" + n, {200, y - 24}, {240, 10}).Bind(w->rankBonusTotalBars[i]);
    b.Bar("BonusPartBar" + n, {200, y - 24}, {240, 10}).Bind(w->rankBonusPartBars[i]);
  }
  // While this panel is visible, OnPageTabClick ignores the page tabs, so it has to be hidden
  // again before the page can change. It is a child of the rank page and goes with it.
  b.Image("TrainingPanel", {0, 0}, {600, 400}).Bind(w->trainingPanel);
  b.Into(w->trainingPanel.Get());
  b.Button("Close", {280, 180}, {48, 48}).Text("X").Bind(w->trainingCloseButton);
  b.Label("Needed", {0, 120}, {300, 30}).Bind(w->trainingNeededLabel);
  for (size_t i = 0; i < 2; ++i) {
    const float y = 60.0f - 50.0f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    b.Label("BonusCaption" + n, {-150, y}, {240, 30}).Bind(w->trainingBonusCaptionLabels[i]);
    b.Label("BonusNow" + n, {60, y}, {100, 30}).Bind(w->trainingBonusNowLabels[i]);
    b.Label("BonusGain" + n, {170, y}, {100, 30}).Bind(w->trainingBonusGainLabels[i]);
  }
  b.Button("TrainResource", {-130, -150}, {220, 56}).TextKey("unit_detail_train").Bind(w->trainingResourceButton);
  // The amount is placed inside the button, 50 right of its centre, so it is hidden and moved
  // along with it. The premium button below does the same with its price.
  b.Into(w->trainingResourceButton.Get());
  b.Label("Amount", {50, 0}, {100, 30}).Bind(w->trainingNeededLabelB);
  b.Out();
  b.Button("TrainPremium", {130, -150}, {220, 56}).TextKey("unit_detail_train_now").Bind(w->trainingPremiumButton);
  b.Into(w->trainingPremiumButton.Get());
  b.Label("Price", {50, 0}, {100, 30}).Bind(w->trainingPremiumLabel);
  b.Out();
  b.Out();
  b.Out();
}

void AddItemsPage(PrefabBuilder& b, UnitDetailWindow* w) {
  // Page 3: the items.
  b.Into(w->pageRoots[3].Get());
  b.Label("CaptionE", {0, 200}, {300, 30}).Bind(w->captionLabels[4]);
  b.Element<TabView2D>("Grades", {-200, 160}, {480, 40}).Bind(w->gradeTabs);
  b.Into(w->gradeTabs.Get());
  for (size_t i = 0; i < kItemGrades; ++i) {
    // The window has no field for a single grade tab, so a local reference only carries the button
    // over to the tab view's list. The order of adding is the order of grades: entry 0 is grade 1.
    engine::Ref<Button2D> tab;
    b.Button("Grade" + std::to_string(i + 1), {-180.0f + 120.0f * static_cast<float>(i), 0}, {110, 36})
        .TextKey("unit_detail_item_grade_" + std::to_string(i + 1))
        .Bind(tab);
    w->gradeTabs->tabs.emplace_back(tab.Get());
  }
  b.Out();
  // One column with three items in sight, 400 by 360. ShowPageGuide turns off dragging on this
  // list and on the rank list, as the guide lies over both.
  b.List("Items", {-200, -40}, {kItemCellSize.x, kItemCellSize.y * 3},
         {.viewSize = {kItemCellSize.x, kItemCellSize.y * 3}, .cellSize = kItemCellSize,
          .cellPrefab = std::string(kItemCellPath)})
      .Bind(w->itemList);
  b.Label("Count", {-200, 130}, {200, 24}).Bind(w->itemCountLabel);
  b.Image("ItemsFurther", {-200, -230}, {400, 10}).Bind(w->itemListFurther);
  for (size_t i = 0; i < w->itemSlotCells.size(); ++i) {
    // Five slots to a row: slot 2 gets x 280 and y 100, slot 7 the same x and y 10. There are only
    // two heights, so an eleventh slot would land on slot 5.
    const float x = 100.0f + 90.0f * static_cast<float>(i % 5);
    const float y = i < 5 ? 100.0f : 10.0f;
    b.Element<ListItem2D>("Slot" + std::to_string(i), {x, y}, {80, 80}).Bind(w->itemSlotCells[i]);
    // The slot is filled as a ListItem2D, whose parts the element type of itemSlotCells does not
    // offer. The cast finds one because the line above has just created it with that type.
    auto* slot = dynamic_cast<ListItem2D*>(w->itemSlotCells[i].Get());
    b.Into(slot);
    // Positions for code that fills a slot: 0 icon, 1 weight, 2 the spare child, 3 marker, 4 the
    // remove button. The button covers the full 80 by 80, so a tap anywhere on the slot reaches
    // it.
    slot->parts = {b.Image("Icon", {0, 0}, {64, 64})->gameObject(), b.Label("Weight", {24, -28}, {30, 20})->gameObject(),
                   b.Image(std::string(UnitDetailWindow::kItemSlotSpareChild), {0, 40}, {20, 20})->gameObject(),
                   b.Image("Marker", {0, 0}, {80, 80})->gameObject(), b.Button("Remove", {0, 0}, {80, 80})->gameObject()};
    b.Out();
  }
  // The empty notice and the worn part below occupy the same rectangle, so showing the one means
  // hiding the other.
  b.Image("NothingWorn", {280, 60}, {400, 30}).Bind(w->nothingWornPart);
  b.Image("Worn", {280, 60}, {400, 30}).Bind(w->wornPart);
  // Effect rows are 26 high at steps of 28, which leaves 2 between them: row 0 is at y -40, row 1
  // at -68. Name, base, bonus and bar are children of the row's root and hide with it.
  for (size_t i = 0; i < w->effectCells.size(); ++i) {
    UnitDetailWindow::EffectCell& cell = w->effectCells[i];
    const float y = -40.0f - 28.0f * static_cast<float>(i);
    b.Image("Effect" + std::to_string(i), {280, y}, {400, 26}).Bind(cell.root);
    b.Into(cell.root.Get());
    b.Label("Name", {-130, 0}, {140, 24}).Bind(cell.name);
    b.Label("Base", {0, 0}, {80, 24}).Bind(cell.baseValue);
    b.Label("Bonus", {80, 0}, {80, 24}).Bind(cell.bonus);
    b.Bar("Bar", {160, 0}, {60, 10}).Bind(cell.bar);
    b.Image("Spare", {190, 0}, {10, 10}).Bind(cell.spare);
    b.Out();
  }
  b.Label("GrantedSkills", {280, -215}, {400, 24}).Bind(w->grantedSkillsLabel);
  b.Label("CapacityText", {100, 160}, {100, 24}).Bind(w->capacityLabel);
  b.Label("RankCurrencyText", {400, 160}, {100, 24}).Bind(w->itemRankCurrencyLabel);
  // Gauge fields are 20 wide at steps of 22. Each has a lock picture as a child with the same
  // constant name, which has to be looked up within its own field, as the name alone does not tell
  // them apart.
  for (size_t i = 0; i < w->capacityGauge.size(); ++i) {
    b.Image("Gauge" + std::to_string(i), {160.0f + 22.0f * static_cast<float>(i), 160}, {20, 16}).Bind(w->capacityGauge[i]);
    b.Into(w->capacityGauge[i].Get());
    b.Image(std::string(UnitDetailWindow::kGaugeLockChild), {0, 0}, {12, 12});
    b.Out();
  }
  b.Button("CapacityInfo", {100, 190}, {100, 28}).TextKey("unit_detail_capacity").Bind(w->capacityOpenButton);
  b.Button("RankCurrencyInfo", {400, 190}, {100, 28}).TextKey("unit_detail_rank_currency").Bind(w->rankCurrencyOpenButton);
  // The rank currency's panel opens under its button, on the page the
  // button stands on.
  b.Image("RankCurrency", {240, 95}, {220, 110}).Bind(w->rankCurrencyPanel);
  b.Into(w->rankCurrencyPanel.Get());
  b.Label("Amount", {-10, 25}, {170, 30}).Bind(w->rankCurrencyLabel);
  // Of the store shortcuts this is entry 2 and lies in the currency panel; entries 0 and 1 are
  // made at the end of the page. All three thus exist only once this function has run through.
  b.Button("Store2", {0, -25}, {180, 40}).TextKey("unit_detail_store").Bind(w->storeShortcuts[2]);
  b.Button("Close", {90, 35}, {30, 30}).Text("X").Bind(w->rankCurrencyCloseButton);
  b.Out();
  b.Image("CapacityPanel", {0, 0}, {400, 200}).Bind(w->capacityPanel);
  b.Into(w->capacityPanel.Get());
  b.Label("Used", {-80, 40}, {120, 30}).Bind(w->capacityUsedLabel);
  b.Label("Total", {80, 40}, {120, 30}).Bind(w->capacityTotalLabel);
  b.Button("ToRank", {0, -50}, {200, 44}).TextKey("unit_detail_to_rank_page").Bind(w->rankPageButton);
  b.Button("Close", {180, 80}, {40, 40}).Text("X").Bind(w->capacityCloseButton);
  b.Out();
  b.Image("Dismantled", {0, 0}, {300, 80}).Bind(w->dismantleNotice);
  b.Into(w->dismantleNotice.Get());
  // The notice's label is bound to no field. It is reached through the notice by its constant
  // name, so it has to stay a child of the notice.
  b.Label(std::string(UnitDetailWindow::kDismantleNoticeChild), {0, 0}, {280, 30});
  b.Out();
  for (size_t i = 0; i < 2; ++i) {
    b.Button("Store" + std::to_string(i), {-200.0f + 200.0f * static_cast<float>(i), -250}, {180, 40})
        .TextKey("unit_detail_store")
        .Bind(w->storeShortcuts[i]);
  }
  b.Button("CatalogueShortcut", {300, -250}, {180, 40}).TextKey("unit_detail_catalogue").Bind(w->catalogueShortcutButton);
  b.Out();
}

// The second detail view: the variants' page.
void AddVariantView(PrefabBuilder& b, UnitDetailWindow* w) {
  // No Into follows, so the variant page below is a sibling of this root and not its child.
  // Showing or hiding the root leaves the page's own visibility as it was.
  b.Element<Element2D>("DetailViewB", {0, -20}, {1200, 600}).Bind(w->DetailView[1]);
  b.Image("Variants", {180, -60}, {760, 460}).Bind(w->VariantPage);
  b.Into(w->VariantPage.Get());
  b.Label("Title", {0, 200}, {500, 30}).Bind(w->VariantTitleLabel);
  // Three variants stand side by side, 720 by 360, and the list runs sideways. Its height is
  // exactly one cell, so there is no second row.
  b.List("VariantList", {-360, 170}, {kVariantCellSize.x * 3, kVariantCellSize.y},
         {.viewSize = {kVariantCellSize.x * 3, kVariantCellSize.y}, .cellSize = kVariantCellSize,
          .cellPrefab = std::string(kVariantCellPath), .direction = kHorizontalList})
      .Bind(w->VariantList);
  b.Button("Close", {350, 200}, {48, 48}).Text("X").Bind(w->variantCloseButton);
  b.Out();
  BlankImage::Apply(b.Image("OpenDetails", {420, -260}, {200, 56}).Bind(w->openDetailsButton));
}

void AddLevelUpPanel(PrefabBuilder& b, UnitDetailWindow* w) {
  // Panels and effects this window only shows and hides.
  b.Image("LevelUp", {0, 0}, {700, 460}).Bind(w->levelUpPanel);
  b.Into(w->levelUpPanel.Get());
  b.Button("LevelUpClose", {330, 210}, {48, 48}).Text("X").Bind(w->levelUpCloseButton);
  b.Label("Title", {0, 190}, {500, 30}).Bind(w->levelUpTitleLabel);
  // The price has two labels in one array: entry 0 lies above the resource button at the bottom,
  // entry 1 near the top of the panel. Code that sets the price has to address both.
  b.Label("Price", {-120, -140}, {160, 30}).Bind(w->levelUpPriceLabels[0]);
  b.Label("PriceNeeded", {-120, 120}, {160, 30}).Bind(w->levelUpPriceLabels[1]);
  b.Label("StatB", {-100, 80}, {160, 30}).Bind(w->levelUpStatBLabel);
  b.Label("StatBGain", {80, 80}, {120, 30}).Bind(w->levelUpStatBGain);
  b.Label("StatA", {-100, 40}, {160, 30}).Bind(w->levelUpStatALabel);
  b.Label("StatAGain", {80, 40}, {120, 30}).Bind(w->levelUpStatAGain);
  b.Label("Variant", {-100, 8}, {160, 28}).Bind(w->levelUpVariantLabel);
  b.Label("VariantGain", {80, 8}, {120, 28}).Bind(w->levelUpVariantGain);
  b.Image("NewSkill", {0, -40}, {400, 60}).Bind(w->levelUpNewSkillPart);
  // Icon and name sit inside the new skill's part, so a level without a new skill needs only that
  // part hidden.
  b.Into(w->levelUpNewSkillPart.Get());
  b.Image("Icon", {-150, 0}, {48, 48}).Bind(w->levelUpNewSkillIcon);
  b.Label("Name", {40, 0}, {300, 30}).Bind(w->levelUpNewSkillName);
  b.Out();
  b.Button("PayResource", {-120, -190}, {200, 50}).TextKey("unit_detail_level_resource").Bind(w->levelUpResourceButton);
  b.Button("PayPremium", {120, -190}, {200, 50}).TextKey("unit_detail_level_premium").Bind(w->levelUpPremiumButton);
  b.Into(w->levelUpPremiumButton.Get());
  b.Label("Price", {40, 0}, {100, 30}).Bind(w->levelUpPremiumLabel);
  b.Out();
  b.Out();
}

void AddSkillUpgradePanel(PrefabBuilder& b, UnitDetailWindow* w) {
  b.Image("SkillUpgrade", {0, 0}, {700, 460}).Bind(w->skillUpgradePanel);
  b.Into(w->skillUpgradePanel.Get());
  b.Button("SkillUpgradeClose", {330, 210}, {48, 48}).Text("X").Bind(w->skillUpgradeCloseButtons[0]);
  // The second close button spans the whole 700 by 460 panel, so a tap beside the controls closes
  // it too. Anything on the panel that takes a tap of its own has to lie in front of it.
  b.Button("SkillUpgradeBack", {0, 0}, {700, 460}).Bind(w->skillUpgradeCloseButtons[1]);
  b.Label("Caption", {0, 180}, {500, 30}).Bind(w->skillCaptionLabel);
  b.Image("Icon", {0, 100}, {96, 96}).Bind(w->skillUpgradeIcon);
  // Requirement rows are 20 high at steps of 24, the first at y 40 and the second at 16. Icon and
  // texts are separate fields of the row with no common root, so an unused row needs all three
  // hidden.
  for (size_t i = 0; i < w->requirementRows.size(); ++i) {
    UnitDetailWindow::RequirementRow& row = w->requirementRows[i];
    const float y = 40.0f - 24.0f * static_cast<float>(i);
    b.Image("RequirementIcon" + std::to_string(i), {-200, y}, {20, 20}).Bind(row.icon);
    b.Label("RequirementA" + std::to_string(i), {-80, y}, {200, 20}).Bind(row.first);
    b.Label("RequirementB" + std::to_string(i), {120, y}, {200, 20}).Bind(row.second);
  }
  b.Image("Further", {0, -130}, {300, 20}).Bind(w->skillFurtherElement);
  const char* groups[] = {"PointsGroup", "PremiumGroup"};
  const char* buttons[] = {"PayPoints", "PayPremium"};
  const char* keys[] = {"unit_detail_pay_points", "unit_detail_pay_premium"};
  // The price labels are two separate window fields, so pointers put them in the order of the
  // arrays above: index 0 is the payment by points, index 1 the one by premium. All of them need
  // an entry for each payment group.
  engine::Ref<Label2D>* prices[] = {&w->skillPointsPriceLabel, &w->skillPremiumPriceLabel};
  for (size_t i = 0; i < w->paymentGroups.size(); ++i) {
    b.Element<Element2D>(groups[i], {-120.0f + 240.0f * static_cast<float>(i), -190}, {220, 60}).Bind(w->paymentGroups[i]);
    // The builder sets no depth, so the position is written again with z -1. Without it the pay
    // buttons would lie level with the panel-wide close button, and a tap on a price could close
    // the panel. The x formula repeats the line above and has to change with it.
    w->paymentGroups[i]->transform()->SetLocalPosition({-120.0f + 240.0f * static_cast<float>(i), -190, -1});
    b.Into(w->paymentGroups[i].Get());
    b.Button(buttons[i], {0, 0}, {200, 50}).TextKey(keys[i]).Bind(w->skillPaymentButtons[i]);
    b.Into(w->skillPaymentButtons[i].Get());
    b.Label("Price", {40, 0}, {100, 30}).Bind(*prices[i]);
    b.Out();
    b.Out();
  }
  b.Out();
}

void AddInfoPanel(PrefabBuilder& b, UnitDetailWindow* w) {
  b.Image("InfoPanel", {0, 0}, {600, 360}).Hidden().Bind(w->infoPanel);
  b.Into(w->infoPanel.Get());
  b.Label("Line", {0, 0}, {560, 200}).Bind(w->infoLineLabel);
  b.Button("InfoClose", {280, 160}, {48, 48}).Text("X").Bind(w->infoCloseButton);
  b.Out();
}

// The effects that play over the window after an upgrade.
void AddEffects(PrefabBuilder& b, UnitDetailWindow* w) {
  // None of the five effects is built hidden, so the window has to take them off before it shows.
  // Each is one bound group with its pictures inside; the first four hold a smaller and a larger
  // copy on the same centre.
  b.Image("SkillUpgradeEffect", {0, 0}, {300, 300}).Bind(w->skillUpgradeEffect);
  b.Into(w->skillUpgradeEffect.Get());
  b.Image("IconA", {0, 0}, {96, 96}).Bind(w->skillEffectIcons[0]);
  b.Image("IconB", {0, 0}, {128, 128}).Bind(w->skillEffectIcons[1]);
  b.Out();
  b.Image("LevelUpEffect", {0, 0}, {300, 300}).Bind(w->levelUpEffect);
  b.Into(w->levelUpEffect.Get());
  b.Image("PortraitA", {0, 0}, {120, 120}).Bind(w->levelUpEffectPortraits[0]);
  b.Image("PortraitB", {0, 0}, {160, 160}).Bind(w->levelUpEffectPortraits[1]);
  b.Out();
  b.Image("RankUpEffect", {0, 0}, {300, 300}).Bind(w->rankUpEffect);
  b.Into(w->rankUpEffect.Get());
  b.Image("BadgeA", {0, 0}, {96, 96}).Bind(w->rankUpEffectBadges[0]);
  b.Image("BadgeB", {0, 0}, {128, 128}).Bind(w->rankUpEffectBadges[1]);
  b.Out();
  b.Image("TrainingEffect", {0, 0}, {300, 300}).Bind(w->trainingEffect);
  b.Into(w->trainingEffect.Get());
  b.Image("BadgeA", {0, 0}, {96, 96}).Bind(w->trainingEffectBadges[0]);
  b.Image("BadgeB", {0, 0}, {128, 128}).Bind(w->trainingEffectBadges[1]);
  b.Out();
  // Holds a single picture, unlike the four effects above, so its icon is one field and not an
  // array.
  b.Image("GradeEffect", {0, 0}, {300, 300}).Bind(w->GradeEffect);
  b.Into(w->GradeEffect.Get());
  b.Image("Icon", {0, 0}, {120, 120}).Bind(w->gradeEffectIcon);
  b.Out();
}

void AddBanner(PrefabBuilder& b, UnitDetailWindow* w) {
  b.Button("Banner", {0, 200}, {800, 120}).Bind(w->banner);
  // The moving picture and the tap hint are children of the banner button, so the banner hides as
  // a whole while the hint can still be switched alone.
  b.Into(w->banner.Get());
  b.Image("Motion", {0, 0}, {800, 120}).Bind(w->bannerAnimation);
  w->bannerAnimation->gameObject()->AddComponent<TimescaleIndependentAnimation>();
  b.Image("TapHint", {300, -40}, {60, 30}).Bind(w->bannerTapPart);
  b.Out();
}

// The title pictures and spare elements the window only hides.
void AddSpareParts(PrefabBuilder& b, UnitDetailWindow* w) {
  // Entries 0 and 1 of languagePictures were made in the list view and the detail view. With these
  // two the array is complete, so code that hides all four needs the three sections built.
  b.Label("TitlePictureC", {0, 200}, {300, 40}).Bind(w->languagePictures[2]);
  b.Label("TitlePictureD", {0, -200}, {300, 40}).Bind(w->languagePictures[3]);
  for (size_t i = 0; i < w->otherHiddenElements.size(); ++i) {
    b.Image("Spare" + std::to_string(i), {0, 0}, {1, 1}).Bind(w->otherHiddenElements[i]);
  }
}

void AddGuideOverlay(PrefabBuilder& b, UnitDetailWindow* w) {
  b.Label("Guide", {0, 0}, {1280, 720}).Bind(w->guidePicture);
  // Over the page it explains, the rank and item lists' cells too: its
  // close takes the tap meant for what lies under it.
  PrefabBuilder::OverCells(*w->guidePicture);
  b.Into(w->guidePicture.Get());
  // The close button is as large as the guide, so a tap anywhere on it closes it and does not
  // reach the page below.
  b.Button("GuideClose", {0, 0}, {1280, 720}).Bind(w->guideCloseButton);
  b.Out();
  // The overlay is the guide picture's own object, so switching it on or off takes the picture and
  // its close button with it. It starts inactive, and ShowPageGuide is what activates it.
  w->GuideOverlay = w->guidePicture->gameObject();
  w->GuideOverlay->SetActive(false);
}

}  // namespace

engine::GameObject* UnitDetailWindow::BuildPrefab(engine::Transform* parent) {
  // Comes before the lists are built, since each of them names its cell only by path.
  RegisterCellPrefabs();
  PrefabBuilder b("UnitDetail", parent);
  auto* w = b.Window<UnitDetailWindow>();
  b.Modal(w->screen.Get());
  // The frame is larger than the 1136 by 640 design screen: at 1280 by 720 it reaches 72 past it
  // on the left and right and 40 above and below. The guide uses the same size.
  b.Image("Frame", {0, 0}, {1280, 720});
  AddLayoutCamera(b, w);

  AddWalletRow(b, w);

  AddPreview(b, w);

  AddListView(b, w);

  // Has to come before the four page functions, because it binds the page roots they open, and it
  // leaves the detail view open as the builder's parent.
  AddDetailViewFrame(b, w);
  AddOverviewPage(b, w);
  AddSkillsPage(b, w);
  AddRankPage(b, w);
  AddItemsPage(b, w);
  // Closes the Into made in AddDetailViewFrame. If it came later, the variant view and the panels
  // below would become children of the detail view and vanish whenever that view is hidden.
  b.Out();  // the detail view
  AddVariantView(b, w);

  AddLevelUpPanel(b, w);
  AddSkillUpgradePanel(b, w);
  AddInfoPanel(b, w);
  AddEffects(b, w);
  AddBanner(b, w);
  AddSpareParts(b, w);
  w->resourceInfo.AddTo(b, true);
  // The guide is added after the other sections, as it has to cover the pages, panels and lists
  // they create.
  AddGuideOverlay(b, w);
  return b.root();
}

void UnitDetailWindow::RegisterWindow() {
  GiveReplySteps();
  // The row and the registration below name the same kPrefabPath: the row says which prefab the
  // window uses, and the registration says which function builds it. Nothing is built here, as
  // only the function's address is handed over.
  WindowManager::Instance().AddRow<UnitDetailWindow>(kWindowRow, std::string(kPrefabPath),
                                                     WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &UnitDetailWindow::BuildPrefab);
}

}  // namespace game
