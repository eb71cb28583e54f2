// The rotating shop as its openers open it: where Back returns by the
// opener, the mark a catalogue opening leaves until a Back clears it, the
// list countdown with its margin below ten minutes, the paid refresh, the
// purchases of list and featured offers, the attribute texts, the wheel and
// the resource bar.

#include "game/screens/store/RotatingShopWindow.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "engine/input/InputDriver.h"
#include "engine/media/Camera.h"
#include "game/ui/kit/VeskerUI.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"
#include "game/core/ClientSession.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/io/FileIO.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/media/Texture2D.h"
#include <filesystem>
#include "game/flow/TutorialManager.h"
#include "game/models/PlayerData.h"
#include "game/ui/kit/ListView2D.h"
#include "game/json/JsonCodec.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/models/ItemCollectionModel.h"
#include "game/models/KeyedListRegistry.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/screens/store/TimedListWindow.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using testing::ApiTest;

// An offer has no discount and a count of 1 unless a test says otherwise. Tests store a list offer
// in the model under the same number as its slot; the featured offer takes -1.
ShopOffer MakeOffer(int32_t id, int32_t kind, int32_t price, int32_t slot, int32_t discount = 0, int32_t count = 1) {
  ShopOffer offer;
  offer.Id = id;
  offer.Kind = kind;
  offer.Count = count;
  offer.Price = price;
  offer.Slot = slot;
  offer.Discount = discount;
  return offer;
}


// A window that was never created counts as not shown, so a test can ask about a target that
// nothing has opened yet.
template <class W>
bool IsShown() {
  W* window = WindowManager::Instance().Get<W>();
  return window != nullptr && window->IsOpen();
}

// The base for the shop's tests. A test fills the model first, opens the shop, raises clicks on
// its public buttons and runs frames or exchanges to let time and replies through. The model, the
// registry and the window manager outlive a single step, so whatever a test leaves in them is
// cleared in TearDown.
class RotatingShopWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // Entries not named below stay empty. A test that loads its own table replaces this one as a
    // whole and has to name again the texts it compares.
    std::vector<std::string> texts(3000);
    texts[RotatingShopWindow::kRefreshCountdownText] = "Next offers in {0}";
    texts[RotatingShopWindow::kSecondaryCountdownText] = "Draw offers end in {0}";
    texts[RotatingShopWindow::kPaidRefreshText] = "New offers for {0}?";
    texts[RotatingShopWindow::kShortOfCurrencyText] = "Short";
    texts[RotatingShopWindow::kDialogText] = "Buy {1} for {0}?";
    texts[RotatingShopWindow::kDrawDialogText] = "Spin for {0}?";
    texts[RotatingShopWindow::kDrawName] = "Wheel";
    // The name shown for attribute 2, the id that the descriptors in these tests carry.
    texts[1392] = "Attack";
    // The wheel's notices lie past the first 3000 entries: index 5216 needs a table of 5217.
    texts.resize(RotatingShopWindow::kWheelClosedText + 1);
    texts[RotatingShopWindow::kUnknownPrizeText] = "No such prize";
    ASSERT_TRUE(::game::testing::LoadTextsForTesting(texts));
    ConfirmationRequestModel::Instance().Reset();
    RotatingShopWindow::RegisterWindow();
    // The shop's back and navigation buttons open these windows, so they have to be registered
    // before a test presses one.
    Register<HubScreen>(981);
    Register<BattleModeLauncherWindow>(983);
    Register<UnitDetailWindow>(984);
    // An empty state reply leaves the offers a test put in the model, so a request on the way does
    // not disturb it.
    ScriptReply(431001, JsonData(JsonObject{}));
    // A purchase's result asks for the player data again.
    ScriptReply(130001, JsonData(JsonObject{{"res1", "0"}, {"res2", "0"}, {"res3", "0"}, {"premium", "0"}}));
  }
  void TearDown() override {
    // The icons a test wrote go with it: a later test's windows would find them.
    std::error_code ec;
    // Most tests write no icon bundle. A file that is not there is no error for remove, and the
    // error_code form keeps any other failure from throwing out of TearDown.
    std::filesystem::remove(AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[2]), ec);
    ConfirmationRequestModel::Instance().Reset();
    // A purchase of anything but an item with attributes sets this mark, and the registry is
    // shared by the whole process.
    KeyedListRegistry::Instance().SetHudMarker(false);
    ApiTest::TearDown();
  }
  static RotatingShopWindow* Shop() { return WindowManager::Instance().Get<RotatingShopWindow>(); }
  // Clears the windows that the shop may return to. Called between an opening and a Back, it makes
  // sure that a window shown afterwards was opened by that Back and not left from before. The
  // casts give the list one element type.
  static void CloseAllShown() {
    for (Screen2DHandler* window : {static_cast<Screen2DHandler*>(WindowManager::Instance().Get<HubScreen>()),
                                    static_cast<Screen2DHandler*>(WindowManager::Instance().Get<BattleModeLauncherWindow>()),
                                    static_cast<Screen2DHandler*>(WindowManager::Instance().Get<UnitDetailWindow>())}) {
      if (window != nullptr && window->IsOpen()) window->Close();
    }
  }
  // The text of the notice (a box of type 2) shown now; empty for none.
  std::string NoticeText() {
    // A frame of no length lets the popup manager act on what the last click asked for, without
    // moving the timers that count frame time.
    Frame(0.0f);
    NoticePopup* notice = PopupManager::Instance().GetNotice();
    if (notice == nullptr || !notice->IsOpen()) return std::string();
    return notice->activeLabel() ? notice->activeLabel()->GetText() : std::string();
  }
  // A notice left open would be read again by the next case's NoticeText.
  static void CloseNotice() {
    NoticePopup* notice = PopupManager::Instance().GetNotice();
    if (notice != nullptr && notice->IsOpen()) notice->Close();
  }
  // An empty reference counts as hidden, so a check for hidden does not prove that the element
  // exists.
  static bool Visible(const engine::Ref<Element2D>& e) { return e && e->IsVisible(); }
  // Finds a part of an offer view by its kView name. It gives null for a null view, for a missing
  // child and for a child without the component asked for.
  template <class T>
  static T* ViewChild(Element2D* view, std::string_view name) {
    return view != nullptr ? view->GetChildComponent<T>(name) : nullptr;
  }
  static std::string ViewText(Element2D* view, std::string_view name) {
    auto* label = ViewChild<Label2D>(view, name);
    return label != nullptr ? label->GetText() : "<none>";
  }
  // The window is created once and then reused, so a second call in a test opens the same object
  // with the state it was left in. Fill the model before calling, as opening draws the lists from
  // it.
  RotatingShopWindow* OpenShop() {
    RotatingShopWindow* shop = WindowManager::Instance().GetOrCreate<RotatingShopWindow>();
    if (shop != nullptr) shop->Open();
    return shop;
  }
  // Item 301 (attributes), avatar item 9001, keyed items 7001 (a building
  // item) and 7002, and an icon for each.
  static void WriteCatalogue() {
    ClientSession::ReloadContent();
    // The cells that count here are the id in 0, the item type in 1, the name's key in 3 and the
    // icon's name in 5; the others stay "0".
    std::vector<std::string> building(19, "0");
    building[0] = "7001";
    building[1] = "20";
    building[3] = "k_tower";
    building[5] = "tower_icon";
    // A copy that differs in id, type and icon. Its type 13 also ends the wheel entries that carry
    // item 7002.
    std::vector<std::string> plain = building;
    plain[0] = "7002";
    plain[1] = "13";
    plain[5] = "gold_icon";
    // In the item row the 2 is the grade, which picks the purchase sound, and the 70 is the value
    // that the result dialog shows. The avatar item 9001 has no picture of its own: it points to
    // avatar 3, whose icon is face3.
    const std::vector<PackedTable> tables = {
        TablePacker::Pack(std::string(ResourceNames::kItemTable),
                          {{"301", "0", "0", "2", "70", "0", "k_ring", "ring_icon", "0", "0", "0"}}),
        TablePacker::Pack(std::string(ResourceNames::kAvatarTable), {{"3", "face3", "k3"}}),
        TablePacker::Pack(std::string(ResourceNames::kAvatarItemTable), {{"9001", "3", "k_face"}}),
        TablePacker::Pack(std::string(ResourceNames::kDataItemTable), {building, plain}),
    };
    const std::string data = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    // The bundle's folder may not exist yet in a fresh test directory, and the write below needs
    // it.
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(data).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(data, TablePacker::BuildDataBundle(tables, 1)));
    // One blank pixel serves for every icon, because the tests compare the textures' names and not
    // their contents.
    engine::Texture2D pixel(1, 1);
    engine::AssetBundleWriter icons;
    for (const char* name : {"ring_icon", "face3", "tower_icon", "gold_icon"}) icons.AddTexture(name, pixel.EncodeToPNG());
    icons.AddTexture(std::string(ResourceNames::kDrawIconName), pixel.EncodeToPNG());
    icons.AddTextAsset("1|icons", "");
    icons.SetMainAsset("1|icons");
    const std::string iconPath = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[2]);
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(iconPath, icons.ToBytes()));
  }
  // For openers that are called as plain functions instead of through a button. It carries no
  // sender, so it suits only handlers that do not read one.
  static const UiEvent& Click() {
    static const UiEvent event(UiEventKind::Click, nullptr);
    return event;
  }
};

// The three openers run in turn over the same kept window, so each case also depends on the one
// before it leaving no opening state behind.
TEST_F(RotatingShopWindowTest, BackReturnsToTheOpenerOrNowhereForTheCatalogue) {
  struct Case {
    const char* name;
    // Plain function pointers: the openings capture nothing and reach their windows through the
    // manager.
    void (*open)();
    bool launcher, detail;
  } cases[] = {
      {"the launcher", [] { WindowManager::Instance().GetOrCreate<BattleModeLauncherWindow>()->OpenRotatingShopWindow(Click()); },
       true, false},
      {"the commander window",
       [] {
         // The flag has to be set before Open, in the order that the header asks of an opener.
         ConfirmationRequestModel::Instance().OpenedFromCommanderWindow = true;
         WindowManager::Instance().GetOrCreate<RotatingShopWindow>()->Open();
       },
       false, true},
      {"the catalogue", [] { WindowManager::Instance().GetOrCreate<HubScreen>()->OnConfirmationsClicked(Click()); },
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    RotatingShopWindow* shop = Shop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->IsOpen());
    // The opener may still be open under the shop. Closing it here means that a window found open
    // below was brought back by the click.
    CloseAllShown();
    shop->backButton->Raise(UiEventKind::Click);
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_EQ(IsShown<BattleModeLauncherWindow>(), c.launcher);
    EXPECT_EQ(IsShown<UnitDetailWindow>(), c.detail);
    EXPECT_FALSE(IsShown<HubScreen>());
    // The catalogue's opening sets this mark and the Back has just used it up; the other two cases
    // never had it.
    EXPECT_FALSE(shop->keepClosedOnBack);
    CloseAllShown();
  }
}

// Follows the mark through three ways out: a navigation button leaves it set, the first Back
// clears it and opens nothing, and the second Back returns to the launcher.
TEST_F(RotatingShopWindowTest, ACatalogueOpeningLeftByANavigationButtonKeepsItsMarkUntilABack) {
  WindowManager::Instance().GetOrCreate<HubScreen>()->OnConfirmationsClicked(Click());
  RotatingShopWindow* shop = Shop();
  ASSERT_NE(shop, nullptr);
  shop->catalogueButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(shop->IsOpen());
  EXPECT_TRUE(IsShown<HubScreen>()) << "a navigation button never reopens the opener, it opens its target";
  CloseAllShown();

  // The launcher's own opening does not clear the mark that the catalogue left, so this opening
  // inherits it.
  WindowManager::Instance().GetOrCreate<BattleModeLauncherWindow>()->OpenRotatingShopWindow(Click());
  CloseAllShown();
  ASSERT_TRUE(shop->IsOpen());
  EXPECT_TRUE(shop->keepClosedOnBack);
  shop->backButton2->Raise(UiEventKind::Click);
  EXPECT_FALSE(IsShown<BattleModeLauncherWindow>()) << "the first Back only clears the mark";
  // Opened directly, with no opener setting any state. The Back that follows finds the mark
  // cleared and goes to the launcher, the default target.
  shop->Open();
  shop->backButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(IsShown<BattleModeLauncherWindow>());
}

TEST_F(RotatingShopWindowTest, TheListCountdownAddsFiveSecondsBelowTenMinutes) {
  ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  RotatingShopWindow* shop = WindowManager::Instance().GetOrCreate<RotatingShopWindow>();
  ASSERT_NE(shop, nullptr);
  shop->Open();
  struct Case {
    // The limit itself gets no margin: 600 stays 600, while 599 is below it and shows 599 + 5 =
    // 604.
    int32_t left, shown;
  } cases[] = {{600, 600}, {599, 604}, {3600, 3600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    model.offerCSeconds = 900;
    // Moves the start of the 900 second period so that the wanted time is left. For 599 the stamp
    // lies 301 seconds back; for 3600 it lies 2700 seconds ahead, which stretches the period past
    // its length.
    model.offerCStamp = engine::Time::realtimeSinceStartup() - static_cast<float>(900 - c.left);
    Frame(0.0f);
    EXPECT_EQ(shop->refreshCountdownLabel->GetText(), "Next offers in " + DurationFormatter::Format(c.shown));
  }
  // Run out: one state request, the label at zero; its reply starts the
  // next period.
  ScriptReply(431001, JsonCodec::Deserialize(R"({"confirm_counter2":900})"));
  // Requests are counted from here, so those made by the opening do not enter the sum.
  const size_t before = server_->CommandsOf(431001).size();
  // 1000 seconds of a 900 second period have passed. The label has to stop at zero, neither going
  // negative nor showing the five second margin.
  model.offerCStamp = engine::Time::realtimeSinceStartup() - 1000.0f;
  Frame(0.0f);
  EXPECT_EQ(shop->refreshCountdownLabel->GetText(), "Next offers in " + DurationFormatter::Format(0));
  ASSERT_TRUE(Flush());
  EXPECT_EQ(server_->CommandsOf(431001).size() - before, 1u);
  Frame(0.0f);
  // The reply's confirm_counter2 has become the new period, counted from the moment it arrived.
  EXPECT_EQ(shop->refreshCountdownLabel->GetText(), "Next offers in " + DurationFormatter::Format(900));
}

// Six offers fill the list's view three to a line; each row's parts stand
// inside its cell, and its name, amount, prices and Buy button clear of
// one another (the prices stood on the Buy button: "90 Buy 67").
TEST_F(RotatingShopWindowTest, OffersLieThreeToALineEachReadingInsideItsCell) {
  ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  // Only the first offer has a discount, so the row measured below shows both of its prices.
  for (int32_t slot = 1; slot <= 6; ++slot) model.Offers[slot] = MakeOffer(7001, 5, 90, slot, slot == 1 ? 25 : 0, 3);
  RotatingShopWindow* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->offerList->GetItemCount(), 6);
  // Positions are relative to the list's content, so equal x means the same column and equal y the
  // same line.
  const auto at = [&](int32_t i) { return shop->offerList->GetItem(i)->transform()->localPosition(); };
  EXPECT_NE(at(0).x, at(1).x);
  EXPECT_NE(at(1).x, at(2).x);
  EXPECT_EQ(at(3).x, at(0).x) << "the fourth offer starts the second line";
  EXPECT_NE(at(3).y, at(0).y);
  struct Box {
    float x0, y0, x1, y1;
  };
  Element2D* row = shop->offerList->GetItem(0);
  // Takes the element's position as its centre and reaches half its size to each side. A part 60
  // wide at x 90 covers 60 to 120.
  const auto boxOf = [](const Element2D& e) {
    const engine::Vector3 p = e.transform()->localPosition();
    return Box{p.x - e.size.x / 2, p.y - e.size.y / 2, p.x + e.size.x / 2, p.y + e.size.y / 2};
  };
  // The cell as the check below takes it: its corner at the row's origin, x growing to 180 and y
  // falling to -190. A change to the list's cell size has to be repeated here.
  constexpr float kCellWidth = 180, kCellHeight = 190;
  for (Element2D* part : row->gameObject()->GetComponentsInChildren<Element2D>()) {
    // A nested element's position is relative to its own parent, so only direct children can be
    // compared with the cell. Hidden parts take no room and are left out.
    if (part->transform()->parent() != row->transform() || !part->gameObject()->activeInHierarchy()) continue;
    const Box b = boxOf(*part);
    EXPECT_TRUE(b.x0 >= 0 && b.x1 <= kCellWidth && b.y0 >= -kCellHeight && b.y1 <= 0)
        << part->gameObject()->name() << " [" << b.x0 << " " << b.y0 << " " << b.x1 << " " << b.y1 << "]";
  }
  const std::string_view apart[] = {RotatingShopWindow::kViewName, RotatingShopWindow::kViewCount,
                                    RotatingShopWindow::kViewPrice, RotatingShopWindow::kViewDiscountedPrice,
                                    RotatingShopWindow::kViewBuy};
  // Starting the second index at i + 1 compares each pair once and never a part with itself: ten
  // pairs for the five names.
  for (size_t i = 0; i < std::size(apart); ++i) {
    for (size_t j = i + 1; j < std::size(apart); ++j) {
      const Box a = boxOf(*ViewChild<Element2D>(row, apart[i])), b = boxOf(*ViewChild<Element2D>(row, apart[j]));
      // Two boxes meet when they overlap on both axes. The strict comparison lets edges touch: 0
      // to 60 beside 60 to 120 gives 60 > 60, which is false.
      const bool meet = std::min(a.x1, b.x1) > std::max(a.x0, b.x0) && std::min(a.y1, b.y1) > std::max(a.y0, b.y0);
      EXPECT_FALSE(meet) << apart[i] << " and " << apart[j];
    }
  }
}

TEST_F(RotatingShopWindowTest, APaidRefreshAsksFirstAndSendsItsRequestOnTheFirstButton) {
  ConfirmationRequestModel::Instance().resetPrice = 30;
  // The fourth amount is the premium currency. With 50 held the price of 30 can be paid, and 20 is
  // left at the end.
  SetWallet(0, 0, 0, 50);
  RotatingShopWindow* shop = WindowManager::Instance().GetOrCreate<RotatingShopWindow>();
  ASSERT_NE(shop, nullptr);
  shop->Open();
  EXPECT_EQ(shop->paidRefreshPriceLabel->GetText(), "30");
  ScriptReply(431002, JsonData(JsonObject{}));
  shop->paidRefreshButton->Raise(UiEventKind::Click);
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->IsOpen());
  EXPECT_EQ(box->message().value_or(""), "New offers for 30?");
  // The click only asks. Nothing may be sent until the question is answered.
  EXPECT_TRUE(server_->CommandsOf(431002).empty());
  // The first button is the one that agrees; it sends the request, and the exchange then delivers
  // the reply.
  box->firstButton->Raise(UiEventKind::Click);
  Exchange();
  EXPECT_EQ(server_->CommandsOf(431002).size(), 1u);
  EXPECT_EQ(Wallet()[3], 20);
}

TEST_F(RotatingShopWindowTest, AListOfferAsksItsDiscountedPriceAndChargesItOnlyAfterTheServerSaysYes) {
  ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  // 25 percent off 90 gives 67.5, which the shop cuts to 67. The held amounts 66 and 67 below
  // stand on either side of that price, so rounding up would fail the second case.
  model.Offers[1] = MakeOffer(7001, 5, 90, 1, 25, 3);
  struct Case {
    const char* name;
    int32_t held;
    bool asks;
  } cases[] = {{"one short of 67: the notice, no dialog", 66, false}, {"67 held: the dialog", 67, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData::SetKind22Amount(c.held);
    RotatingShopWindow* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->offerList->GetItemCount(), 1);
    Element2D* row = shop->offerList->GetItem(0);
    EXPECT_EQ(ViewText(row, RotatingShopWindow::kViewPrice), "90");
    EXPECT_EQ(ViewText(row, RotatingShopWindow::kViewDiscountedPrice), "67");
    // The balance is checked at this click, before the dialog, so a player who is short never gets
    // as far as a confirmation.
    ViewChild<Button2D>(row, RotatingShopWindow::kViewBuy)->Raise(UiEventKind::Click);
    EXPECT_EQ(Visible(shop->dialogPanel), c.asks);
    EXPECT_EQ(NoticeText(), c.asks ? "" : "Short");
    CloseNotice();
  }
  // Continues from the second case: its dialog is still open and 67 is held.
  RotatingShopWindow* shop = Shop();
  // Refused: nothing charged, the dialog stays to confirm again.
  ScriptReply(431003, JsonCodec::Deserialize(R"({"result":0})"));
  shop->dialogConfirmButton->Raise(UiEventKind::Click);
  Exchange();
  EXPECT_EQ(PlayerData::GetKind22Amount(), 67);
  EXPECT_TRUE(Visible(shop->dialogPanel));
  ScriptReply(431003, JsonCodec::Deserialize(R"({"result":1})"));
  shop->dialogConfirmButton->Raise(UiEventKind::Click);
  Exchange();
  // The refused attempt and the accepted one each sent a request; the refusal did not block the
  // second confirm.
  ASSERT_EQ(server_->CommandsOf(431003).size(), 2u);
  EXPECT_NE(JsonCodec::Serialize(server_->CommandsOf(431003)[1].params).find("7001"), std::string::npos);
  // The discounted price is charged once, 67 - 67 = 0. Charging the full 90 or charging on the
  // refusal would give another number.
  EXPECT_EQ(PlayerData::GetKind22Amount(), 0);
  EXPECT_EQ(model.Offers[1].Sold, 1);
  EXPECT_TRUE(Visible(shop->dialogOkButton)) << "the dialog shows the result";
  auto* sold = ViewChild<Element2D>(shop->offerList->GetItem(0), RotatingShopWindow::kViewSoldA);
  EXPECT_TRUE(sold != nullptr && sold->IsVisible());
}

// The dialog stands over the offer list, whose hit area spans its view: a
// finger on the dialog's confirmation presses it, not the list.
TEST_F(RotatingShopWindowTest, AFingerOnTheDialogsConfirmationOverTheOfferListBuysTheOffer) {
  // A touch finds its button by position, unlike Raise, so the test needs an interface root with a
  // camera to turn the button's place into a screen point.
  MakeAbilityInterfaceRoot();
  ConfirmationRequestModel::Instance().Offers[1] = MakeOffer(7001, 5, 90, 1, 25, 3);
  PlayerData::SetKind22Amount(100);
  RotatingShopWindow* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ViewChild<Button2D>(shop->offerList->GetItem(0), RotatingShopWindow::kViewBuy)->Raise(UiEventKind::Click);
  ASSERT_TRUE(Visible(shop->dialogPanel));
  ScriptReply(431003, JsonCodec::Deserialize(R"({"result":1})"));
  engine::Camera* camera = VeskerUI::Find()->interfaceCamera.Get();
  const engine::Vector3 at = camera->WorldToScreenPoint(shop->dialogConfirmButton->transform()->position());
  engine::InputDriver::BeginTouch(0, {at.x, at.y});
  // The press and the release need a frame each: the button has to see the finger down before it
  // can see it lifted.
  Frame(0.05f);
  engine::InputDriver::EndTouch(0);
  Frame(0.05f);
  Exchange();
  // One request and a sold offer show that the touch reached the button, although the list's hit
  // area lies at the same point.
  EXPECT_EQ(server_->CommandsOf(431003).size(), 1u);
  EXPECT_EQ(ConfirmationRequestModel::Instance().Offers[1].Sold, 1);
}

// The discount of 20 percent would make the price 40. The dialog asks 50 all the same, and 60 - 50
// leaves 10 where a discounted charge would leave 20.
TEST_F(RotatingShopWindowTest, TheFeaturedOfferIsChargedItsFullPriceWhateverItsDiscount) {
  ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  model.Featured = MakeOffer(45501, ShopOffer::kSpecialKind, 50, -1, 20);
  // The featured panel is tied to this countdown, so the offer is given an hour from now to keep
  // it on show.
  model.offerASeconds = 3600;
  model.offerAStamp = engine::Time::realtimeSinceStartup();
  PlayerData::SetKind22Amount(60);
  RotatingShopWindow* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(Visible(shop->featuredPanel));
  ViewChild<Button2D>(shop->featuredPanel.Get(), RotatingShopWindow::kViewBuy)->Raise(UiEventKind::Click);
  ASSERT_TRUE(Visible(shop->dialogPanel));
  EXPECT_NE(shop->dialogTextLabel->GetText().find("50"), std::string::npos);
  ScriptReply(431004, JsonCodec::Deserialize(R"({"result":1,"item_id":45501,"item_amount":1,"item_kind":18})"));
  shop->dialogConfirmButton->Raise(UiEventKind::Click);
  Exchange();
  EXPECT_EQ(PlayerData::GetKind22Amount(), 10);
  EXPECT_EQ(model.Featured.Sold, 1);
  // The special offer's id brings its own sound in place of the usual purchase sound.
  EXPECT_EQ(Sounds().back(), RotatingShopWindow::kSpecialSound);
}

TEST_F(RotatingShopWindowTest, AttributeTextsShowFractionsAsPercentagesAndSkipMalformedDescriptors) {
  // A type 1 value is multiplied by 100 and kept to one decimal: 0.1234 becomes 12.3%. Type 0
  // shows the number as it stands. Without the value the name is followed by the placeholder.
  // Three fields instead of four, a value that is no number and an empty descriptor each give an
  // empty line.
  struct Case {
    const char* descriptor;
    bool withValue;
    const char* text;
  } cases[] = {
      {"2:0.1234:x:1", true, "Attack: 12.3%"}, {"2:0.125:x:1", true, "Attack: 12.5%"},
      {"2:40:x:0", true, "Attack: 40"},        {"2:40:x:0", false, "Attack ?"},
      {"2:0.1:x", true, ""},                   {"2:abc:x:0", true, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.descriptor);
    EXPECT_EQ(RotatingShopWindow::FormatAttribute(c.descriptor, c.withValue), c.text);
  }
}

// An avatar item's offer is named by the avatar item table, by its id.
TEST_F(RotatingShopWindowTest, AnAvatarOfferIsNamedByItsAvatarItemRow) {
  // The table holds item 9001 only, which leaves the second offer, 9002, without a row.
  const std::vector<PackedTable> tables = {
      TablePacker::Pack(std::string(ResourceNames::kAvatarTable), {{"3", "face3", "k3"}}),
      TablePacker::Pack(std::string(ResourceNames::kAvatarItemTable), {{"9001", "3", "pilot_face"}}),
  };
  const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
  ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
  ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, TablePacker::BuildDataBundle(tables, 1)));
  // The two lists run in parallel: the key at an index names the text at the same index. That is
  // how the row's pilot_face becomes the name shown.
  ASSERT_TRUE(::game::testing::LoadTextsForTesting({"", "Pilot's face"}, {"", "pilot_face"}));
  ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  model.Offers[1] = MakeOffer(9001, ShopOffer::kAvatarItem, 90, 1);
  model.Offers[2] = MakeOffer(9002, ShopOffer::kAvatarItem, 90, 2);  // no such item
  RotatingShopWindow* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->offerList->GetItemCount(), 2);
  // Rows follow the offers' slots, so row 0 is slot 1. The unknown item gives an empty name, yet
  // its row is still drawn as an avatar offer, with the avatar icon's element visible.
  const struct {
    int32_t row;
    const char* name;
  } rows[] = {{0, "Pilot's face"}, {1, ""}};
  for (const auto& r : rows) {
    Element2D* view = shop->offerList->GetItem(r.row);
    EXPECT_EQ(ViewText(view, RotatingShopWindow::kViewName), r.name) << r.row;
    EXPECT_TRUE(ViewChild<Element2D>(view, RotatingShopWindow::kViewAvatarIcon)->IsVisible());
  }
}

// The picture a label shows, by its texture's name; "-" for none.
std::string Picture(const Label2D* label) {
  // Walks from the label to its quad, renderer, material and texture. Any link may be missing when
  // no picture was set, and each missing link ends in "-".
  const Quad2D* quad = label != nullptr ? label->imageQuad.Get() : nullptr;
  engine::Renderer* renderer = quad != nullptr ? quad->GetRenderer() : nullptr;
  const auto material = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
  const auto texture = material != nullptr ? material->mainTexture() : nullptr;
  return texture != nullptr ? texture->name() : "-";
}

// Each kind has its own icon element in the offer view and a matching one in the dialog. All four
// rows are bought in turn through the same dialog, so an icon left over from the row before would
// show up as a wrong picture.
TEST_F(RotatingShopWindowTest, EveryOfferKindShowsItsOwnIconInRowsThePanelAndTheDialog) {
  const ::game::testing::ScopedKitRoot root;  // the kit's shared materials carry the icons
  WriteCatalogue();

  ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  model.Offers[1] = MakeOffer(301, ShopOffer::kAttributeItem, 10, 1);
  model.Offers[2] = MakeOffer(9001, ShopOffer::kAvatarItem, 10, 2);
  // Items 7001 and 7002 share a kind and an icon element but not a picture, so the icon must come
  // from each item's own row.
  model.Offers[3] = MakeOffer(7001, ShopOffer::kSpecialKind, 10, 3);
  model.Offers[4] = MakeOffer(7002, ShopOffer::kSpecialKind, 10, 4);
  model.Featured = MakeOffer(7003, ShopOffer::kSpecialKind, 10, -1);  // no such row
  model.offerASeconds = 3600;
  model.offerAStamp = engine::Time::realtimeSinceStartup();
  // Enough for the price of 10 that each Buy click checks; nothing is confirmed, so nothing is
  // spent.
  PlayerData::SetKind22Amount(100);
  RotatingShopWindow* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->offerList->GetItemCount(), 4);
  // The dialog's label is held by the address of its reference and read only after the click that
  // fills it.
  const struct {
    int32_t row;
    std::string_view child;
    const engine::Ref<Label2D>* dialogIcon;
    const char* picture;
  } rows[] = {
      {0, RotatingShopWindow::kViewItemIcon, &shop->dialogItemIcon, "ring_icon"},
      {1, RotatingShopWindow::kViewAvatarIcon, &shop->dialogAvatarIcon, "face3"},
      {2, RotatingShopWindow::kViewPlainIcon, &shop->dialogIcon, "tower_icon"},
      {3, RotatingShopWindow::kViewPlainIcon, &shop->dialogIcon, "gold_icon"},
  };
  for (const auto& r : rows) {
    Element2D* view = shop->offerList->GetItem(r.row);
    auto* icon = ViewChild<Label2D>(view, r.child);
    ASSERT_NE(icon, nullptr) << r.row;
    EXPECT_TRUE(icon->IsVisible()) << r.row;
    EXPECT_EQ(Picture(icon), r.picture) << r.row;
    ViewChild<Button2D>(view, RotatingShopWindow::kViewBuy)->Raise(UiEventKind::Click);
    ASSERT_TRUE(Visible(shop->dialogPanel)) << r.row;
    EXPECT_TRUE(Visible(*r.dialogIcon)) << r.row;
    EXPECT_EQ(Picture(r.dialogIcon->Get()), r.picture) << r.row << " in the dialog";
    // Cancelling closes the dialog, so that the next visible dialog belongs to the next row.
    shop->dialogCancelButton->Raise(UiEventKind::Click);
  }
  EXPECT_FALSE(ViewChild<Element2D>(shop->featuredPanel.Get(), RotatingShopWindow::kViewPlainIcon)->IsVisible())
      << "the panel shows no icon for an item it cannot find";
  const auto iconAt = [&shop] {
    return ViewChild<Element2D>(shop->featuredPanel.Get(), RotatingShopWindow::kViewPlainIcon)
        ->transform()
        ->localPosition();
  };
  EXPECT_EQ(iconAt().x, RotatingShopWindow::kFeaturedPlainIconAside.x) << "a plain kind's icon stands aside";
  // The panel is one view redrawn for each featured offer, so an offset given to one kind has to
  // be taken back for the next. Here x goes from -30 to -20 without the shop being opened again.
  ConfirmationRequestModel::Instance().Featured.Kind = ShopOffer::kAvatarItem;
  shop->RefreshFeaturedPanel();
  EXPECT_EQ(iconAt().x, RotatingShopWindow::kFeaturedPlainIconHome.x) << "and goes home for another kind";
}

// The lines of an item with attributes, where each shows them: the rows and
// the confirmation of a list offer keep the hidden ones secret, the featured
// panel and its confirmation name the first, the result shows every value.
TEST_F(RotatingShopWindowTest, AnItemsAttributeLinesShowWhatEachPlaceMayTell) {
  const ::game::testing::ScopedKitRoot root;
  WriteCatalogue();
  // This table replaces the one from SetUp, so the attribute's name and the dialog's text are
  // given again beside the text for a hidden attribute.
  std::vector<std::string> texts(RotatingShopWindow::kWheelClosedText + 1);
  texts[RotatingShopWindow::kDialogText] = "Buy {1} for {0}?";
  texts[RotatingShopWindow::kHiddenAttributeText] = "Secret";
  texts[1392] = "Attack";
  ASSERT_TRUE(::game::testing::LoadTextsForTesting(texts));
  ShopOffer item = MakeOffer(301, ShopOffer::kAttributeItem, 10, 1);
  // Three open attributes and two hidden ones give five lines, which leaves the last of the six
  // labels unused.
  item.Attributes = "2:0.125:x:1,2:40:x:0,2:7:x:0";
  item.HiddenAttributes = "2:0.2:x:1,2:3:x:0";
  ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  model.Offers[1] = item;
  model.Featured = item;
  // The same item stands in both places, so any difference between the lines comes from the place
  // and not from the offer.
  model.Featured.Slot = -1;
  model.offerASeconds = 3600;
  model.offerAStamp = engine::Time::realtimeSinceStartup();
  PlayerData::SetKind22Amount(100);
  RotatingShopWindow* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  const std::string p(ItemCollectionModel::kHighlightPrefix), s(ItemCollectionModel::kHighlightSuffix);
  // Collects only visible lines, in label order. A label left visible with old text would
  // therefore appear as an extra line.
  const auto viewLines = [](Element2D* view) {
    std::vector<std::string> out;
    for (std::string_view name : RotatingShopWindow::kViewAttributes) {
      auto* line = ViewChild<Label2D>(view, name);
      if (line != nullptr && line->IsVisible()) out.push_back(line->GetText());
    }
    return out;
  };
  const auto dialogLines = [shop] {
    std::vector<std::string> out;
    for (const auto& line : shop->dialogAttributeLabels) {
      if (Visible(line)) out.push_back(line->GetText());
    }
    return out;
  };
  // Before the purchase even the open attributes show no value, only their name and the
  // placeholder.
  const std::vector<std::string> shownNoValues = {"Attack ?", "Attack ?", "Attack ?"};
  std::vector<std::string> rowLines = shownNoValues;
  // A row keeps the names of both hidden attributes secret and marks each such line with the
  // highlight.
  rowLines.insert(rowLines.end(), {p + "Secret" + s, p + "Secret" + s});
  std::vector<std::string> featuredLines = shownNoValues;
  // The featured offer gives away the name of its first hidden attribute, without the highlight,
  // and keeps only the second one secret.
  featuredLines.insert(featuredLines.end(), {"Attack ?", p + "Secret" + s});
  Element2D* row = shop->offerList->GetItem(0);
  EXPECT_EQ(viewLines(row), rowLines) << "a row";
  EXPECT_FALSE(ViewChild<Label2D>(row, RotatingShopWindow::kViewAttributes[5])->IsVisible());
  // The unused label is emptied as well as hidden, so it holds nothing from an earlier offer.
  EXPECT_EQ(ViewChild<Label2D>(row, RotatingShopWindow::kViewAttributes[5])->GetText(), "");
  EXPECT_EQ(viewLines(shop->featuredPanel.Get()), featuredLines) << "the featured panel";

  ViewChild<Button2D>(shop->featuredPanel.Get(), RotatingShopWindow::kViewBuy)->Raise(UiEventKind::Click);
  EXPECT_EQ(dialogLines(), featuredLines) << "the featured offer's confirmation";
  shop->dialogCancelButton->Raise(UiEventKind::Click);
  // The featured offer's confirmation filled the same labels a moment ago. The list offer must
  // overwrite its fourth line, from the attribute's name back to the secret text.
  ViewChild<Button2D>(row, RotatingShopWindow::kViewBuy)->Raise(UiEventKind::Click);
  EXPECT_EQ(dialogLines(), rowLines) << "a list offer's confirmation";

  ScriptReply(431003, JsonCodec::Deserialize(R"({"result":1})"));
  shop->dialogConfirmButton->Raise(UiEventKind::Click);
  Exchange();
  ASSERT_TRUE(Visible(shop->dialogOkButton));
  // Once bought, every line has its value: 0.125 reads 12.5% and 0.2 reads 20%, with no needless
  // decimal. The two that were hidden keep their highlight.
  EXPECT_EQ(dialogLines(), (std::vector<std::string>{"Attack: 12.5%", "Attack: 40", "Attack: 7",
                                                     p + "Attack: 20%" + s, p + "Attack: 3" + s}))
      << "the result";
  EXPECT_EQ(shop->dialogItemValueLabel->GetText(), "70");
}

// What a list purchase leaves behind by the kind bought: its sound, the
// data asked again (the items for an item with attributes, else the player
// data under the HUD's mark), and an avatar drawn sold from then on.
TEST_F(RotatingShopWindowTest, AListPurchasePlaysItsKindsSoundAndAsksAgainForWhatItChanged) {
  const ::game::testing::ScopedKitRoot root;
  WriteCatalogue();
  // The grade is added to the sound for an item with attributes: 2003 + 2 = 2005. In the special
  // kind only the one special id has its own sound; item 7002 of the same kind plays the plain
  // 2003. Keep the avatar case last, as the check after the loop uses the offer it leaves in the
  // model.
  const struct {
    const char* name;
    int32_t id, kind;
    int32_t sound;
    bool asksItems;
  } cases[] = {
      {"an item of grade 2", 301, ShopOffer::kAttributeItem, RotatingShopWindow::kBoughtSound + 2, true},
      {"the special offer", RotatingShopWindow::kSpecialOfferId, ShopOffer::kSpecialKind,
       RotatingShopWindow::kSpecialSound, false},
      {"another item of that kind", 7002, ShopOffer::kSpecialKind, RotatingShopWindow::kBoughtSound, false},
      {"an avatar item", 9001, ShopOffer::kAvatarItem, RotatingShopWindow::kBoughtSound, false},
  };
  ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShopOffer offer = MakeOffer(c.id, c.kind, 10, 1);
    offer.Attributes = c.kind == ShopOffer::kAttributeItem ? "2:40:x:0" : "";
    // The offers of the case before go first, so that the one under test is row 0.
    model.Offers.clear();
    model.Offers[1] = offer;
    PlayerData::SetKind22Amount(100);
    // The mark is cleared in each pass, because the check at the end must see this purchase set it
    // or leave it alone.
    KeyedListRegistry::Instance().SetHudMarker(false);
    RotatingShopWindow* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ViewChild<Button2D>(shop->offerList->GetItem(0), RotatingShopWindow::kViewBuy)->Raise(UiEventKind::Click);
    ASSERT_TRUE(Visible(shop->dialogPanel));
    // Both counts are taken after the dialog is up, so only what the purchase itself asks for is
    // added to them.
    const size_t items = server_->CommandsOf(200003).size();
    const size_t data = server_->CommandsOf(130001).size();
    ScriptReply(431003, JsonCodec::Deserialize(R"({"result":1})"));
    shop->dialogConfirmButton->Raise(UiEventKind::Click);
    Exchange();
    // The first exchange delivers the purchase's reply, and the request for fresh data made by
    // that reply goes out with the second.
    Exchange();
    ASSERT_FALSE(Sounds().empty());
    EXPECT_EQ(Sounds().back(), c.sound);
    // Exactly one of the two requests is expected: the items after an item with attributes, the
    // player data after any other kind.
    EXPECT_EQ(server_->CommandsOf(200003).size() - items, c.asksItems ? 1u : 0u);
    EXPECT_EQ(server_->CommandsOf(130001).size() - data, c.asksItems ? 0u : 1u);
    EXPECT_EQ(KeyedListRegistry::Instance().HudMarkerShown, !c.asksItems);
    shop->Close();
    Frame(0.0f);
  }
  // The avatar bought is sold in the next list, though the server still lists it unsold.
  model.Offers[1].Sold = 0;
  // The model still holds the avatar item of the last case, now marked unsold again. The row is
  // drawn as sold nevertheless, so the window cannot be relying on that mark alone.
  RotatingShopWindow* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(ViewChild<Element2D>(shop->offerList->GetItem(0), RotatingShopWindow::kViewSoldA)->IsVisible());
  ViewChild<Button2D>(shop->offerList->GetItem(0), RotatingShopWindow::kViewBuy)->Raise(UiEventKind::Click);
  EXPECT_FALSE(Visible(shop->dialogPanel)) << "no buy listener on a sold row";
}

TEST_F(RotatingShopWindowTest, TheDrawShowsItsIconOnItsPanelAndConfirmationAndAPrizeItsOwnInTheResult) {
  const ::game::testing::ScopedKitRoot root;
  WriteCatalogue();
  ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  model.drawPrice = 100;
  // Without a time limit the draw panel stays on show however long the frames below take.
  model.drawCountdownSeconds = ConfirmationRequestModel::kNoCountdown;
  for (int32_t i = 1; i <= RotatingShopWindow::kWheelPositions; ++i) {
    // An entry reads item, amount, slot, kind. The second is "7002_2_902_13", the one that the
    // reply below names by its slot 902.
    model.recentResults.push_back("7002_" + std::to_string(i) + "_" + std::to_string(900 + i) + "_13");
  }
  model.Offers[1] = MakeOffer(7001, ShopOffer::kSpecialKind, 10, 1);
  model.offerASeconds = 3600;
  model.offerAStamp = engine::Time::realtimeSinceStartup();
  PlayerData::SetKind22Amount(500);
  RotatingShopWindow* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(Picture(ViewChild<Label2D>(shop->drawPanel.Get(), RotatingShopWindow::kViewPlainIcon)),
            ResourceNames::kDrawIconName);
  // An offer's confirmation first, so that the draw's cannot keep its icon.
  ViewChild<Button2D>(shop->offerList->GetItem(0), RotatingShopWindow::kViewBuy)->Raise(UiEventKind::Click);
  shop->dialogCancelButton->Raise(UiEventKind::Click);
  ViewChild<Button2D>(shop->drawPanel.Get(), RotatingShopWindow::kViewBuy)->Raise(UiEventKind::Click);
  // The wheel does not open within the click; it needs a frame's time, during which the buy
  // buttons do nothing.
  Frame(0.25f);
  ASSERT_TRUE(Visible(shop->wheelPanel));
  for (size_t i = 0; i < shop->wheelSlotViews.size(); ++i) {
    EXPECT_EQ(Picture(shop->wheelSlotViews[i].Get()), "gold_icon") << "position " << i + 1 << " shows its prize";
    EXPECT_EQ(ViewText(shop->wheelSlotViews[i].Get(), RotatingShopWindow::kSlotCountText), std::to_string(i + 1));
  }
  shop->spinButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(Visible(shop->dialogIcon));
  EXPECT_EQ(Picture(shop->dialogIcon.Get()), ResourceNames::kDrawIconName) << "the draw's confirmation";
  ScriptReply(431004, JsonCodec::Deserialize(R"({"result":1,"building_id":902,"item_id":7002,"item_amount":2,"item_kind":13})"));
  DebugLog::SetEnabled(true);
  // The purchase's analytics can be seen only in the log, so logging is switched on and captured
  // before the confirmation is sent.
  engine::LogCapture capture;
  shop->dialogConfirmButton->Raise(UiEventKind::Click);
  Exchange();
  // A keyed item that is no building goes under the second key.
  for (const char* pair : {"item = -1", "other_item = 7002", "count = 2"}) {
    EXPECT_TRUE(capture.Contains("analytics event shop_wheel_prize property " + std::string(pair))) << pair;
  }
  // Runs the whole spin and the pause after it. The cap of 300 frames, 75 seconds of frame time,
  // ends the test with a failure below if the spin never stops.
  for (int32_t frames = 0; frames < 300 && !Visible(shop->dialogOkButton); ++frames) Frame(0.25f);
  ASSERT_TRUE(Visible(shop->dialogOkButton));
  EXPECT_TRUE(Visible(shop->dialogIcon));
  // The result reuses the icon that showed the draw's own picture in the confirmation, and it has
  // to change to the prize's.
  EXPECT_EQ(Picture(shop->dialogIcon.Get()), "gold_icon");
}

// SetUp takes the player as far as the draw's confirmation: the panel's Buy opens the wheel, and
// the spin button brings up the dialog. A test then calls Spin with a slot to confirm it and
// receive the reply.
class RotatingShopWheelTest : public RotatingShopWindowTest {
 protected:
  void SetUp() override {
    RotatingShopWindowTest::SetUp();
    ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
    // 200 less 10 percent makes the 180 that the dialog asks and the draw charges.
    model.drawPrice = 200;
    model.discountPercent = 10;
    model.drawCountdownSeconds = ConfirmationRequestModel::kNoCountdown;
    // Entry i carries item "3" followed by i, amount i and slot 900 + i. The fifth is
    // "35_5_905_5", the same item, amount and kind that Spin puts in its reply.
    for (int32_t i = 1; i <= RotatingShopWindow::kWheelPositions; ++i) {
      // Position 5 carries slot 905.
      model.recentResults.push_back("3" + std::to_string(i) + "_" + std::to_string(i) + "_" +
                                    std::to_string(900 + i) + "_5");
    }
    PlayerData::SetKind22Amount(500);
    shop_ = OpenShop();
    ASSERT_NE(shop_, nullptr);
    ASSERT_TRUE(Visible(shop_->drawPanel));
    ViewChild<Button2D>(shop_->drawPanel.Get(), RotatingShopWindow::kViewBuy)->Raise(UiEventKind::Click);
    Frame(0.25f);
    ASSERT_TRUE(Visible(shop_->wheelPanel));
    shop_->spinButton->Raise(UiEventKind::Click);
    ASSERT_TRUE(Visible(shop_->dialogPanel));
  }
  // Confirms the open dialog and delivers the draw's reply. The prize is the same for any slot;
  // the slot alone decides whether and where the wheel stops.
  void Spin(int32_t slotId) {
    ScriptReply(431004, JsonCodec::Deserialize(R"({"result":1,"building_id":)" + std::to_string(slotId) +
                                               R"(,"item_id":35,"item_amount":5,"item_kind":5})"));
    shop_->dialogConfirmButton->Raise(UiEventKind::Click);
    Exchange();
  }
  // Gives the one lit position, counted from 1, or 0 when none is lit. Two or more lit give -1, so
  // a marker that was not put out fails the comparison.
  int32_t LitMarker() const {
    int32_t lit = 0;
    for (size_t i = 0; i < shop_->wheelMarkers.size(); ++i) {
      if (Visible(shop_->wheelMarkers[i])) lit = lit == 0 ? static_cast<int32_t>(i) + 1 : -1;
    }
    return lit;
  }
  RotatingShopWindow* shop_ = nullptr;
};

TEST_F(RotatingShopWheelTest, APrizeOnPositionFiveStopsThereInTheEighthRoundAndShowsOneSecondLater) {
  EXPECT_EQ(shop_->dialogTextLabel->GetText(), "Spin for 180?");
  Spin(905);
  // The price is taken when the reply arrives, before the wheel has stopped: 500 - 180 = 320.
  EXPECT_EQ(PlayerData::GetKind22Amount(), 320);
  EXPECT_EQ(shop_->spinTarget, 5);
  int32_t frames = 0;
  // The state counts the rounds. The frame limit keeps a wheel that never reaches the eighth from
  // hanging the test.
  while (shop_->spinState != 8 && frames < 200) {
    Frame(0.25f);
    ++frames;
  }
  ASSERT_EQ(shop_->spinState, 8) << "seven revolutions first";
  std::vector<int32_t> lit;
  // The frame that starts the eighth round may already have lit its first position, which the loop
  // below would miss.
  if (LitMarker() != 0) lit.push_back(LitMarker());
  // A frame of 0.25 seconds is longer than the slowest step in spinDelays, 0.12, so each frame
  // moves the light by one position. The state falls back to 0 when the wheel stops.
  while (shop_->spinState != 0 && frames < 220) {
    Frame(0.25f);
    ++frames;
    lit.push_back(LitMarker());
  }
  EXPECT_EQ(lit, (std::vector<int32_t>{1, 2, 3, 4, 5})) << "the eighth round stops on position 5";
  // Four frames of 0.25 seconds follow the stop. The result must still be absent after the third,
  // at 0.75, and present after the fourth, at 1.0.
  Frame(0.25f);
  EXPECT_EQ(LitMarker(), 5) << "the prize's marker stays lit";
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_FALSE(Visible(shop_->dialogOkButton)) << "0.75 s after the stop";
  Frame(0.25f);
  EXPECT_TRUE(Visible(shop_->dialogOkButton)) << "the prize shows a second later";
  EXPECT_FALSE(Visible(shop_->wheelPanel));
  EXPECT_EQ(shop_->dialogCountLabel->GetText(), "5");
}

TEST_F(RotatingShopWheelTest, ADrawReplyNamingNoPositionChargesNothingAndLetsThePlayerSpinAgain) {
  // The wheel's slots run from 901 to 912, so 777 matches none of them.
  Spin(777);
  EXPECT_EQ(PlayerData::GetKind22Amount(), 500);
  // No round was started, and the balance is still the full 500, although the server answered with
  // result 1.
  EXPECT_EQ(shop_->spinState, 0);
  EXPECT_EQ(NoticeText(), "No such prize");
  EXPECT_TRUE(Visible(shop_->wheelCloseButton));
  CloseNotice();
  shop_->spinButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(Visible(shop_->dialogConfirmButton)) << "the spin asks again";
}

// The draw panel's time and its status line: the draw's name without a
// limit, else both the draw's time left in its own text.
TEST_F(RotatingShopWindowTest, TheDrawPanelShowsItsTimeLeftOnThePanelAndItsStatusLine) {
  std::vector<std::string> texts(3000);
  texts[RotatingShopWindow::kRefreshCountdownText] = "Next offers in {0}";
  texts[RotatingShopWindow::kDrawName] = "Wheel";
  // The featured offer's time text is given different words from the draw's, so a panel that took
  // the wrong one would fail the comparison.
  texts[RotatingShopWindow::kFeaturedTimeText] = "Offer ends in {0}";
  texts[RotatingShopWindow::kDrawTimeText] = "Spins end in {0}";
  ASSERT_TRUE(::game::testing::LoadTextsForTesting(texts));
  ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  const struct {
    const char* name;
    int32_t seconds;
    std::string time, status;
  } cases[] = {{"no limit", ConfirmationRequestModel::kNoCountdown, "", "Wheel"},
               {"an hour left", 3600, "Spins end in " + DurationFormatter::Format(3600),
                "Spins end in " + DurationFormatter::Format(3600)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model.drawCountdownSeconds = c.seconds;
    RotatingShopWindow* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The stamp is set just before the redraw, so the time spent on opening does not eat into the
    // 3600 seconds expected.
    model.drawCountdownStamp = engine::Time::realtimeSinceStartup();
    shop->RefreshDrawPanel();
    ASSERT_TRUE(Visible(shop->drawPanel));
    EXPECT_EQ(ViewChild<Label2D>(shop->drawPanel.Get(), RotatingShopWindow::kViewTime)->GetText(), c.time);
    EXPECT_EQ(shop->drawStatusLabel->GetText(), c.status);
    EXPECT_EQ(ViewText(shop->drawPanel.Get(), RotatingShopWindow::kViewName), "Wheel");
    // The second case opens the shop anew, with nothing on show from the first.
    shop->Close();
    Frame(0.0f);
  }
}

TEST_F(RotatingShopWindowTest, ADrawWhoseTimeRanOutHidesItsPanelAndAsksForTheStateOnce) {
  ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  // Ten seconds are left at the opening, so the panel is seen on show before its time runs out.
  model.drawCountdownSeconds = 10;
  model.drawCountdownStamp = engine::Time::realtimeSinceStartup();
  RotatingShopWindow* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(Visible(shop->drawPanel));
  const size_t before = server_->CommandsOf(431001).size();
  // Well past zero in one step: a frame that never lands on zero still asks.
  model.drawCountdownStamp -= 30.0f;
  // Two frames run before the reply is exchanged: the second must not ask again while the first
  // request is pending. The frame after the exchange checks that the hidden panel does not ask
  // either.
  Frame(0.25f);
  Frame(0.25f);
  Exchange();
  Frame(0.25f);
  EXPECT_FALSE(Visible(shop->drawPanel));
  EXPECT_FALSE(Visible(shop->wheelPanel));
  EXPECT_EQ(server_->CommandsOf(431001).size() - before, 1u);
}

// The secondary countdown shows its time with its mark while it runs; run
// out while shown it asks for the state once and both hide, and hidden it
// asks nothing.
TEST_F(RotatingShopWindowTest, TheSecondaryCountdownShowsWhileItRunsAndAsksOnceWhenItRunsOutShown) {
  ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  // The list's own countdown far away: only the secondary one may ask.
  model.offerCSeconds = 86400;
  // With a day on the list's countdown, each state request counted below comes from the secondary
  // one.
  model.offerCStamp = engine::Time::realtimeSinceStartup();
  model.offerDSeconds = 120;
  model.offerDStamp = engine::Time::realtimeSinceStartup();
  RotatingShopWindow* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  Frame(0.0f);
  ASSERT_TRUE(Visible(shop->secondaryCountdownMark));
  ASSERT_TRUE(Visible(shop->secondaryCountdownLabel));
  EXPECT_EQ(shop->secondaryCountdownLabel->GetText(), "Draw offers end in " + DurationFormatter::Format(120));
  // The reply sets the list's countdown to a day again, so that it cannot run out and add a
  // request of its own.
  ScriptReply(431001, JsonCodec::Deserialize(R"({"confirm_counter2":86400})"));
  const size_t before = server_->CommandsOf(431001).size();
  for (const size_t asked : {1u, 1u}) {  // shown when it ran out, then hidden
    // 500 seconds of a 120 second period have passed. The second pass repeats this with the label
    // already hidden, so the total has to stay at one request.
    model.offerDStamp = engine::Time::realtimeSinceStartup() - 500.0f;
    Frame(0.0f);
    EXPECT_FALSE(Visible(shop->secondaryCountdownLabel));
    EXPECT_FALSE(Visible(shop->secondaryCountdownMark));
    Exchange();
    // This frame shows the window after the reply, when a second request could go out.
    Frame(0.0f);
    EXPECT_EQ(server_->CommandsOf(431001).size() - before, asked);
  }
}

TEST_F(RotatingShopWindowTest, TheResourceBarShowsTheBattleMarkAndItsPanelWaitsOutTutorialStep140) {
  // The step blocks the panel's action only while the tutorial is unfinished, so both are set
  // before the shop opens.
  TutorialManager::Instance().SetDone(false);
  TutorialManager::Instance().SetStep(RotatingShopWindow::kBlockedTutorialStep);
  RotatingShopWindow* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(Visible(shop->battleToggleMark), PlayerData::GetBattleToggle());
  // The first button shows the panel for resource 1, whose action leads to the catalogue.
  shop->infoButtons[0]->Raise(UiEventKind::Click);
  ASSERT_TRUE(Visible(shop->infoPanel.panel));
  shop->infoPanel.panelButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(Visible(shop->infoPanel.panel)) << "the action does nothing at step 140";
  EXPECT_TRUE(shop->IsOpen());
  // The step is still 140; finishing the tutorial is enough to free the action. The same button
  // now closes the shop and opens the catalogue.
  TutorialManager::Instance().SetDone(true);
  shop->infoPanel.panelButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(shop->IsOpen());
  EXPECT_TRUE(IsShown<HubScreen>());
}

}  // namespace
}  // namespace game
