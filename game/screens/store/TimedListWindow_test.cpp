// The timed store window opened by the store-offer reply against the test
// server: the offer page and the pass page, the countdowns, the detail
// panels, both purchases with the premium given back when they fail, the
// resource panel and the shortcuts to the rotating shop and the catalogue.

#include "game/screens/store/TimedListWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/io/FileIO.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiStore.h"
#include "game/api/ServerApiTimed.h"
#include "game/models/TimedList.h"
#include "game/core/ClientSession.h"
#include "game/core/DeviceUtil.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/flow/TutorialManager.h"
#include "game/json/JsonCodec.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/screens/store/RotatingShopWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;
using Fault = FakeGameServer::Fault;

// Item keys of the fixture's table and their description keys.
constexpr int32_t kPremiumItem = 901;  // type 12: the amount goes into its description
constexpr int32_t kBundleItem = 902;   // type 19: its description stays as it is
constexpr int32_t kBadFormatItem = 903;  // type 13 with a description that is no valid format

// The texts by id with their keys (a key table beside the texts).
bool LoadKeyedTexts(const std::vector<std::string>& texts, const std::vector<std::string>& keys) {
  // The two tables go under the test's own data root, so the lookups below read them and not texts
  // shipped with the game.
  const std::string root = engine::Application::dataRoot() + "/Resources";
  const std::string folder = root + "/" + std::string(LocalizedStringTable::kResourceFolder);
  // The tables are parallel: entry n of the key file names entry n of the text file, so both
  // vectors must keep the same length and order. A failed directory or write gives false, which
  // SetUp turns into a failed assertion.
  if (!engine::FileIO::CreateDirectories(folder) ||
      !engine::FileIO::WriteAllBytes(folder + "lang_keys.bytes", ::game::testing::EncodeStringTable(keys)) ||
      !engine::FileIO::WriteAllBytes(folder + "lang_en.bytes", ::game::testing::EncodeStringTable(texts))) {
    return false;
  }
  // The order matters: the new root has to be in place before the content is reloaded, and the
  // language index has to be chosen before LoadLanguage reads that language's file. The result of
  // that load is the result of the whole helper.
  engine::Resources::SetRoot(root);
  ClientSession::ReloadContent();
  LocalizedStringTable::Instance().SetLanguageIndex(0);
  return LocalizedStringTable::Instance().LoadLanguage();
}

// Builds a small world for the window: an item table with three rewards, the texts they refer to,
// scripted replies and a wallet. Tests open the window through OpenWithOffer, as a server reply
// would, press its buttons through Raise and read the labels back with Shown and Visible. Player
// data and the confirmation model are shared by the whole process, so ResetState runs on both
// sides of each test.
class TimedListWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // Runs before the tables and the wallet are set up, so a test never starts with a pass or a
    // countdown that an earlier one left behind.
    ResetState();
    // The tables of an earlier test may be loaded already.
    const auto item = [](int32_t key, int32_t type, const std::string& textKey) {
      // One row of the item table, its columns in order: key, type, an empty column, name key,
      // description key, icon. For 901 the text columns hold "gems_name" and "gems_text", which
      // the keyed texts below must define.
      return std::vector<std::string>{std::to_string(key), std::to_string(type), "", textKey + "_name",
                                      textKey + "_text", "icon_" + textKey};
    };
    std::vector<PackedTable> tables = {
        TablePacker::Pack(std::string(ResourceNames::kDataItemTable),
                          {item(kPremiumItem, 12, "gems"), item(kBundleItem, 19, "bundle"),
                           item(kBadFormatItem, 13, "bad")}),
        TablePacker::Pack("game_constants", DemoTable("game_constants")),
    };
    // The bundle is written to the path the manager itself gives for its first built-in bundle, so
    // the item lookups find this table without any download.
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, TablePacker::BuildDataBundle(tables, 1)));

    // The texts are addressed by id with no bounds check, so the size has to stay above the
    // highest id used, which is 4405 among the literal ones. Ids without a text stay empty
    // strings.
    std::vector<std::string> texts(4500);
    std::vector<std::string> keys(texts.size());
    const auto text = [&](int32_t id, std::string value) { texts[static_cast<size_t>(id)] = std::move(value); };
    text(TimedListWindow::kEntryCountdownText, "Requests end in {0}");
    text(TimedListWindow::kOfferTitleText, "Special offer");
    text(TimedListWindow::kOfferCountdownText, "Ends in {0}");
    text(TimedListWindow::kDiscountText, "{0}% off");
    text(TimedListWindow::kPassTitleText, "Seven-day pass");
    text(TimedListWindow::kPassDayText, "Day {0}");
    text(TimedListWindow::kOfferConfirmText, "Buy for {0}?");
    text(3400, "Bought");
    text(3402, "Not bought");
    text(3396, "Pass on");
    // Fills the same index in both vectors, which is what ties a key to its text: index 4401 holds
    // "gems_text" and "{0} gems for you", so item 901 finds its description through the key in its
    // row.
    const auto keyed = [&](size_t index, std::string key, std::string value) {
      keys[index] = std::move(key);
      texts[index] = std::move(value);
    };
    keyed(4400, "gems_name", "Gems");
    keyed(4401, "gems_text", "{0} gems for you");
    keyed(4402, "bundle_name", "Bundle");
    keyed(4403, "bundle_text", "A bundle of {0}");
    keyed(4404, "bad_name", "Bad");
    // The brace is never closed, so this description cannot be formatted; the offer panel test
    // uses it to reach the fallback.
    keyed(4405, "bad_text", "Supplies {1");
    ASSERT_TRUE(LoadKeyedTexts(texts, keys));

    TutorialManager::Instance().SetDone(true);
    // The windows have to be registered before a reply or a shortcut asks the window manager for
    // them.
    TimedListWindow::RegisterWindow();
    RotatingShopWindow::RegisterWindow();
    Register<HubScreen>(981);
    Register<BattleModeLauncherWindow>(983);
    // The store asks for its timers (250008) as soon as it opens, so a reply must be waiting. The
    // empty object leaves the store badge off until a test scripts another one.
    ScriptReply(250008, Json("{}"));
    ScriptReply(340001, JsonData(JsonList{}));
    ScriptReply(130001, Json(R"({"res1":"1","res2":"2","res3":"3","premium":"4"})"));
    // The fourth amount is the premium, read back as Wallet()[3]. Tests that buy something count
    // from these 200 or set their own wallet first.
    SetWallet(1500, 6000, 0, 200);
  }
  void TearDown() override {
    ResetState();
    ApiTest::TearDown();
  }
  static void ResetState() {
    ConfirmationRequestModel::Instance().Reset();
    // The rotating shop's countdown and the draw's countdown are separate values in the same
    // model; both start from zero here.
    ConfirmationRequestModel::Instance().drawCountdownSeconds = 0;
    PlayerData::boostValue = 0;
    PlayerData::boostSeconds = 0;
    PlayerData::boostStamp = 0.0f;
    PlayerData::specialPurchasePrice = 0;
    PlayerData::specialPurchaseValueA = 0;
    PlayerData::specialPurchaseValueB = 0;
    PlayerData::specialPurchaseSecondsA = 0;
    PlayerData::specialPurchaseSecondsB = 0;
  }
  static JsonData Json(const std::string& text) { return JsonCodec::Deserialize(text); }
  // Counts what the server has received since the test began, so a command still queued in the
  // client is not included.
  size_t Count(int32_t command) { return server_->CommandsOf(command).size(); }
  static std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }
  // The message box on screen, the option box among them; null for none.
  static MessageBoxPopup* OpenBox() {
    // The cast also accepts classes derived from the message box. Boxes in the list that are no
    // longer open are passed over, and the first open one is returned.
    for (Screen2DHandler* handler : Screen2DHandler::GetOpenList()) {
      auto* box = dynamic_cast<MessageBoxPopup*>(handler);
      if (box != nullptr && box->IsOpen()) return box;
    }
    return nullptr;
  }
  // An empty string stands for no box as well as for a box without a message, so comparing with ""
  // checks that nothing is being said to the player.
  static std::string BoxText() {
    MessageBoxPopup* box = OpenBox();
    return box != nullptr ? box->message().value_or("") : std::string();
  }
  // Presses the option button as the player would, so the handler the window attached to the box
  // runs. A failed assertion leaves only this helper; the calling test goes on.
  static void ConfirmBox() {
    MessageBoxPopup* box = OpenBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->optionButton);
    box->optionButton->Raise(UiEventKind::Click);
  }
  // Boxes can be stacked, so this closes them one by one until none is open. It ends only because
  // a closed box no longer counts as open in OpenBox.
  static void CloseBox() {
    while (MessageBoxPopup* box = OpenBox()) box->Close();
  }
  // A missing label and an invisible one both read "<hidden>", so one comparison checks the text
  // and the visibility together.
  static std::string Shown(const engine::Ref<Label2D>& label) {
    return label && label->IsVisible() ? label->GetText() : std::string("<hidden>");
  }
  // A missing element counts as not visible. EXPECT_FALSE therefore also holds for an element that
  // was never bound, while EXPECT_TRUE proves that it exists.
  static bool Visible(const engine::Ref<Element2D>& element) { return element && element->IsVisible(); }

  // The offer reply: rewards as [key, amount], the percent off, the regular
  // and the charged price, the seconds left and the sold-out state.
  static std::string OfferReply(const std::string& pairs, int32_t percent, int32_t regular, int32_t price,
                                int32_t seconds = 3600, int32_t state = 0) {
    // The rewards go in as raw JSON and must be a complete array. OfferReply("[]", 0, 0, 0) gives
    // state 0, 3600 seconds left, three zero values and an empty "pairs".
    return R"({"state":)" + std::to_string(state) + R"(,"seconds_left":)" + std::to_string(seconds) +
           R"(,"value1":)" + std::to_string(percent) + R"(,"value2":)" + std::to_string(regular) +
           R"(,"value3":)" + std::to_string(price) + R"(,"pairs":)" + pairs + "}";
  }
  // The window as the store-offer reply opens it.
  TimedListWindow* OpenWithOffer(const std::string& reply) {
    // The reply is scripted before the request goes out. The first exchange delivers it and opens
    // the window; the second answers what the window asked for while opening. Null comes back when
    // no window opened, so callers assert on the result before using it.
    ScriptReply(250010, Json(reply));
    ServerApi::RequestStoreEntries(false);
    Exchange();
    Exchange();
    TimedListWindow* window = WindowManager::Instance().Get<TimedListWindow>();
    return window != nullptr && window->IsOpen() ? window : nullptr;
  }
  static const std::string kOneGem;
};

// Fifty of item 901, the reward whose description takes the amount.
const std::string TimedListWindowTest::kOneGem = R"([{"first":901,"second":50}])";

// ---- the main page ----

TEST_F(TimedListWindowTest, TheOfferPageShowsItsRewardsPricesAndCountdown) {
  // The reply sends 25 percent in every case, but the discount shows only when the two prices
  // differ. The last case shows that the percentage is taken from the reply and not worked out: 90
  // down to 60 would be 33 percent, yet the label says "25% off".
  struct Case {
    const char* name;
    std::string pairs;
    int32_t regular, price;
    size_t layout;  // 0: none
    std::string discount;
  } cases[] = {
      {"one reward at full price", kOneGem, 100, 100, 1, "<hidden>"},
      {"two rewards discounted", R"([{"first":901,"second":5},{"first":902,"second":1}])", 100, 75, 2, "25% off"},
      {"three rewards", R"([{"first":901,"second":5},{"first":902,"second":1},{"first":903,"second":2}])", 90, 90, 3,
       "<hidden>"},
      {"four rewards show no layout", R"([{"first":901},{"first":901},{"first":901},{"first":901}])", 90, 60, 0,
       "25% off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimedListWindow* window = OpenWithOffer(OfferReply(c.pairs, 25, c.regular, c.price));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Shown(window->titleLabel), "Special offer");
    EXPECT_FALSE(window->passIcon->IsVisible());
    // Group n - 1 is the layout for n rewards, so exactly one is visible for one to three rewards.
    // Four rewards match none of them, which the table writes as layout 0.
    for (size_t n = 1; n <= 3; ++n) EXPECT_EQ(Visible(window->rewardGroups[n - 1]), n == c.layout) << n;
    EXPECT_EQ(Shown(window->regularPriceLabel), std::to_string(c.regular));
    // The regular price is always shown; the second price appears only when it differs, so an
    // offer at full price does not print the same number twice.
    EXPECT_EQ(Shown(window->discountPriceLabel), c.regular == c.price ? "<hidden>" : std::to_string(c.price));
    EXPECT_EQ(Visible(window->discountMark), c.regular != c.price);
    EXPECT_EQ(Shown(window->discountPercentLabel), c.discount);
    // A search from the end limited to position 0 is a prefix test. The time behind the prefix
    // depends on the clock, so it is not compared.
    EXPECT_EQ(Shown(window->countdownLabel).rfind("Ends in ", 0), 0u);
    if (c.layout == 1) {
      EXPECT_EQ(window->reward1of1.amount->GetText(), "50");
    }
    // Closed so that the next case opens the window again from its own reply.
    window->Close();
  }
}

// Ten seconds are left and twenty pass, so the countdown would stand at minus ten if it were not
// held at zero.
TEST_F(TimedListWindowTest, TheOfferCountdownRunsDownToZeroAndTheBuyButtonThenDoesNothing) {
  TimedListWindow* window = OpenWithOffer(OfferReply(kOneGem, 0, 100, 100, 10));
  ASSERT_NE(window, nullptr);
  const std::string start = Shown(window->countdownLabel);
  Advance(20.0f);
  EXPECT_NE(Shown(window->countdownLabel), start);
  // The expected text is formatted from zero seconds with the window's own formatter, so the check
  // does not depend on how a duration is written.
  EXPECT_EQ(Shown(window->countdownLabel), SafeFormat::Format(Text(3403), DurationFormatter::Format(0)));
  EXPECT_TRUE(Visible(window->rewardGroups[0])) << "the page stays on the offer";
  window->detailButton->Raise(UiEventKind::Click);
  ASSERT_TRUE(Visible(window->offerPanel));
  window->offerBuyButton->Raise(UiEventKind::Click);
  // The detail panel still opens on an expired offer, but its buy button must not bring up the
  // purchase box.
  EXPECT_EQ(BoxText(), "");
}

TEST_F(TimedListWindowTest, WithoutAnOfferOnSaleThePageShowsThePassAndItsDay) {
  // The pass takes its price from the player data and not from the offer reply, so the label shows
  // 120 although the reply says 100.
  PlayerData::specialPurchasePrice = 120;
  struct Case {
    const char* name;
    int32_t passState, remaining;
    bool buyShown;
    std::string day;
  } cases[] = {
      {"a pass for sale", 0, 0, true, "<hidden>"},
      {"three days and a second left: day 4", 1, 3 * 86400 + 1, false, "Day 4"},
      {"seven days left: day 1", 1, 7 * 86400, false, "Day 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData::boostValue = c.passState;
    PlayerData::boostSeconds = c.remaining;
    // The time left is counted from this stamp, so setting it to the current time makes the full
    // value of boostSeconds remain when the window opens.
    PlayerData::boostStamp = engine::Time::realtimeSinceStartup();
    // State 1 marks the offer as sold out. The window then shows the pass although the reply still
    // carries a reward and an hour of time.
    TimedListWindow* window = OpenWithOffer(OfferReply(kOneGem, 0, 100, 100, 3600, 1));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Shown(window->titleLabel), "Seven-day pass");
    EXPECT_TRUE(window->passIcon->IsVisible());
    for (const auto& group : window->rewardGroups) EXPECT_FALSE(Visible(group));
    EXPECT_EQ(Visible(window->passBuyGroup), c.buyShown);
    EXPECT_EQ(Shown(window->passPriceLabel), "120");
    // On the pass page the countdown label carries the day of a running pass and is hidden while
    // there is none.
    EXPECT_EQ(Shown(window->countdownLabel), c.day);
    window->Close();
  }
  // The day counts up as the time left falls: one second left belongs to day 7, a full day and one
  // second to day 6.
  EXPECT_EQ(TimedListWindow::PassDay(1), 7);
  EXPECT_EQ(TimedListWindow::PassDay(86400 + 1), 6);
}

TEST_F(TimedListWindowTest, TheRotatingShopCountdownAddsFiveSecondsBelowTenMinutesAndAsksOnceAtZero) {
  ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  TimedListWindow* window = OpenWithOffer(OfferReply(kOneGem, 0, 100, 100));
  ASSERT_NE(window, nullptr);
  // Five seconds are added strictly below 600: 599 is shown as 604, while 600 and 7200 stay as
  // they are.
  struct Case {
    int32_t left;
    int32_t shown;
  } cases[] = {{600, 600}, {599, 604}, {7200, 7200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    // The countdown was received 30 seconds ago with 30 seconds more than the case needs, so the
    // label is right only if the elapsed time is subtracted: 629 - 30 = 599.
    model.offerCSeconds = c.left + 30;
    model.offerCStamp = engine::Time::realtimeSinceStartup() - 30.0f;
    // The draw's own countdown says nothing of the list's refresh.
    model.drawCountdownSeconds = 86400;
    model.drawCountdownStamp = engine::Time::realtimeSinceStartup();
    // Called directly, so the label is redrawn for these values without running a frame.
    window->UpdateEntryCountdown();
    EXPECT_EQ(window->entryCountdownLabel->GetText(),
              SafeFormat::Format(Text(2555), DurationFormatter::Format(c.shown)));
  }
  // Run out: one 431001 while it is unanswered, however many frames pass.
  server_->InjectFault(Fault::Http500, 1, FakeGameServer::Target::Batch);
  // Counts the 431001 commands in the client's own queue, where a second request would show up
  // even though the server has answered none.
  const auto queued = [this] {
    size_t n = 0;
    for (const auto& message : net().commands()) n += message->command == 431001 ? 1 : 0;
    return n;
  };
  const size_t before = queued();
  // Five seconds received twenty seconds ago: the countdown ran out fifteen seconds before the
  // first frame.
  model.offerCSeconds = 5;
  model.offerCStamp = engine::Time::realtimeSinceStartup() - 20.0f;
  for (int i = 0; i < 4; ++i) Frame(0.25f);
  // Once the time is up, the refreshing text takes the place of the duration in the same sentence.
  EXPECT_EQ(window->entryCountdownLabel->GetText(),
            SafeFormat::Format(Text(2555), std::string(TimedListWindow::kEntryRefreshingText)));
  EXPECT_EQ(queued() - before, 1u);
}

// ---- the detail panels ----

TEST_F(TimedListWindowTest, TheOfferPanelNamesItsRewardsWithTheAmountWhereTheTypeTakesIt) {
  TimedListWindow* window =
      OpenWithOffer(OfferReply(R"([{"first":901,"second":5},{"first":902,"second":1},{"first":903,"second":2}])", 20,
                               100, 80));
  ASSERT_NE(window, nullptr);
  window->detailButton->Raise(UiEventKind::Click);
  ASSERT_TRUE(Visible(window->offerPanel));
  // Three rewards use the third group, whose rows are offersOf3 in the order of the reply.
  EXPECT_TRUE(Visible(window->offerGroups[2]));
  EXPECT_FALSE(Visible(window->offerGroups[0]));
  EXPECT_EQ(window->offersOf3[0].name->GetText(), "Gems");
  EXPECT_EQ(window->offersOf3[0].description->GetText(), "5 gems for you");
  EXPECT_EQ(window->offersOf3[1].description->GetText(), "A bundle of {0}") << "type 19 is shown unchanged";
  // The expected text comes from the same formatter, so this ties the window to SafeFormat and not
  // to one particular way of showing a broken format.
  EXPECT_EQ(window->offersOf3[2].description->GetText(),
            SafeFormat::Format("Supplies {1", std::string("2")))
      << "a broken format is shown safely";
  EXPECT_EQ(window->offerRegularPriceLabel->GetText(), "100");
  EXPECT_EQ(Shown(window->offerDiscountPriceLabel), "80");
  EXPECT_EQ(Shown(window->offerDiscountPercentLabel), "20% off");
  window->offerPanelCloseButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(Visible(window->offerPanel));
}

TEST_F(TimedListWindowTest, ThePassPanelOffersItsBuyButtonOnlyWhileThePassCanBeBought) {
  PlayerData::specialPurchasePrice = 120;
  PlayerData::specialPurchaseValueA = 10;
  // 7200 seconds are shown as 2.0 hours in the panel's first hours line.
  PlayerData::specialPurchaseSecondsA = 7200;
  struct Case {
    const char* name;
    int32_t passState, remaining;
    bool enabled;
  } cases[] = {
      {"none owned", 0, -1, true},
      {"two days left", 1, 2 * 86400, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData::boostValue = c.passState;
    PlayerData::boostSeconds = c.remaining;
    PlayerData::boostStamp = engine::Time::realtimeSinceStartup();
    // State 0 with time left is not enough for an offer: without rewards the window shows the
    // pass, so the detail button opens the pass panel.
    TimedListWindow* window = OpenWithOffer(OfferReply("[]", 0, 0, 0));
    ASSERT_NE(window, nullptr);
    window->detailButton->Raise(UiEventKind::Click);
    ASSERT_TRUE(Visible(window->passPanel));
    // Opening the panel stores the price that the purchase will use, taken from the player data.
    EXPECT_EQ(window->pendingPassPrice, 120);
    EXPECT_EQ(window->passBuyButton->IsEnabled(), c.enabled);
    EXPECT_EQ(window->passPanelPriceLabel->GetText(), "120");
    EXPECT_EQ(window->passHoursALabel->GetText(),
              SafeFormat::Format(Text(TimedListWindow::kPassHoursAText), 2.0f));
    window->passPanelCloseButton->Raise(UiEventKind::Click);
    EXPECT_FALSE(Visible(window->passPanel));
    window->Close();
    CloseBox();
  }
}

// ---- purchases ----

struct OfferPurchaseCase {
  const char* name;
  const char* reply;  // null: the request is lost
  // The wallet starts at 200 and the offer costs 80, so a purchase that stands leaves 120 and one
  // that is undone leaves 200.
  int32_t premiumAfter;
  bool soldOut;
};
// Status 1 is the only reply that keeps the purchase. Status 0 and a request that never gets
// through must end in the same state: the premium is back and the offer is still for sale.
const OfferPurchaseCase kOfferPurchaseCases[] = {
    {"bought", R"({"status":1})", 120, true},
    {"refused", R"({"status":0})", 200, false},
    {"lost", nullptr, 200, false},
};

// Each case on a session of its own: one purchase's timed list never
// reaches the next.
class TimedListOfferPurchaseTest : public TimedListWindowTest,
                                   public ::testing::WithParamInterface<OfferPurchaseCase> {};

// Follows the premium through both stages: it is taken as soon as the box is confirmed, then kept
// or returned when the outcome is known.
TEST_P(TimedListOfferPurchaseTest, BuyingTheOfferSpendsFirstAndARefusalOrALostRequestGivesThePremiumBack) {
  const OfferPurchaseCase& c = GetParam();
  // The player data a purchase reloads brings the server's premium.
  ScriptReply(130001, Json(R"({"res1":"1500","res2":"6000","res3":"0","premium":"120"})"));
  SCOPED_TRACE(c.name);
  SetWallet(1500, 6000, 0, 200);
  TimedListWindow* window = OpenWithOffer(OfferReply(kOneGem, 20, 100, 80));
  ASSERT_NE(window, nullptr);
  window->detailButton->Raise(UiEventKind::Click);
  // The click only opens the box with the charged price. Nothing is spent until the option button
  // is pressed.
  window->offerBuyButton->Raise(UiEventKind::Click);
  EXPECT_EQ(BoxText(), "Buy for 80?");
  if (c.reply != nullptr) {
    ScriptReply(250011, Json(c.reply));
  } else {
    // Four batches in a row fail, and the test then runs on until the error box appears. Only at
    // that point is the request given up and the premium returned.
    server_->InjectFault(Fault::Http500, 4, FakeGameServer::Target::Batch);
  }
  ConfirmBox();
  EXPECT_FALSE(Visible(window->offerPanel));
  // Checked before any exchange: 200 - 80 = 120 has left the wallet while the server knows nothing
  // of the purchase yet.
  EXPECT_EQ(Wallet()[3], 120) << "spent before the reply";
  EXPECT_EQ(window->premiumLabel->GetText(), "120");
  if (c.reply != nullptr) {
    Exchange();
    EXPECT_FALSE(server_->CommandsOf(250011).empty());
  } else {
    Advance(0.5f);
    ASSERT_TRUE(RunUntilErrorBox());
  }
  EXPECT_EQ(Wallet()[3], c.premiumAfter);
  EXPECT_EQ(window->premiumLabel->GetText(), std::to_string(c.premiumAfter));
  // The claimed mark follows the reply and not the click, so a refused or lost purchase leaves the
  // offer on sale.
  EXPECT_EQ(TimedList::Instance().offerClaimed, c.soldOut);
  if (c.soldOut) {
    // A claimed offer is no longer on sale, so the open window changes to the pass page.
    EXPECT_EQ(Shown(window->titleLabel), "Seven-day pass");
  }
  CloseBox();
  window->Close();
}

INSTANTIATE_TEST_SUITE_P(Replies, TimedListOfferPurchaseTest, ::testing::ValuesIn(kOfferPurchaseCases));

TEST_F(TimedListWindowTest, BuyingThePassSendsItAndALostRequestGivesThePremiumBack) {
  PlayerData::specialPurchasePrice = 150;
  PlayerData::boostSeconds = -1;
  // The answered round comes first and leaves a pass behind, so each round sets the boost value
  // back to 0 and refills the wallet.
  for (const bool lost : {false, true}) {
    SCOPED_TRACE(lost ? "lost" : "answered");
    PlayerData::boostValue = 0;
    SetWallet(1500, 6000, 0, 200);
    TimedListWindow* window = OpenWithOffer(OfferReply("[]", 0, 0, 0));
    ASSERT_NE(window, nullptr);
    window->detailButton->Raise(UiEventKind::Click);
    window->passBuyButton->Raise(UiEventKind::Click);
    // Calls the handler that confirms the purchase directly instead of pressing the option button
    // of a box.
    window->ConfirmBuyPass(UiEvent(UiEventKind::Click, nullptr));
    // 200 - 150 = 50 is spent, and the panel closed, before the request is answered.
    EXPECT_EQ(Wallet()[3], 50);
    EXPECT_FALSE(Visible(window->passPanel));
    if (lost) {
      server_->InjectFault(Fault::Http500, 4, FakeGameServer::Target::Batch);
      Advance(0.5f);
      ASSERT_TRUE(RunUntilErrorBox());
      EXPECT_EQ(Wallet()[3], 200);
      EXPECT_EQ(PlayerData::boostValue, 0);
    } else {
      // The first counter becomes the boost value, which marks the pass as owned. The second is
      // the time left: 604800 seconds are seven days, so the page shows "Day 1".
      ScriptReply(360011, Json(R"({"player_counter1":"1","player_counter2":"604800"})"));
      Exchange();
      EXPECT_EQ(Wallet()[3], 50);
      EXPECT_EQ(PlayerData::boostValue, 1);
      EXPECT_EQ(BoxText(), "Pass on");
      EXPECT_EQ(Shown(window->countdownLabel), "Day 1");
      // An owned pass buys nothing more.
      window->ConfirmBuyPass(UiEvent(UiEventKind::Click, nullptr));
      EXPECT_EQ(Wallet()[3], 50);
    }
    CloseBox();
    window->Close();
  }
}

TEST_F(TimedListWindowTest, NotEnoughPremiumStopsTheOfferPurchaseBeforeItsBox) {
  SetWallet(1500, 6000, 0, 10);
  TimedListWindow* window = OpenWithOffer(OfferReply(kOneGem, 0, 100, 100));
  ASSERT_NE(window, nullptr);
  window->detailButton->Raise(UiEventKind::Click);
  window->offerBuyButton->Raise(UiEventKind::Click);
  // Only the purchase box is ruled out here; the window may show another message about the missing
  // premium.
  EXPECT_NE(BoxText(), "Buy for 100?");
  EXPECT_EQ(Wallet()[3], 10);
  EXPECT_EQ(Count(250011), 0u);
}

// ---- the resource bar ----

TEST_F(TimedListWindowTest, TheResourcePanelShowsTheFillAgainstTheReference) {
  TimedListWindow* window = OpenWithOffer(OfferReply(kOneGem, 0, 100, 100));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->resource2Label->GetText(), DeviceUtil::FormatCount(6000));
  struct Case {
    int32_t amount, reference;
    const char* percent;
  } cases[] = {{1500, 6000, "(25%)"}, {6000, 6000, "(100%)"}, {1500, 0, "(0%)"}};
  // The percentage is the amount against the capacity: 1500 of 6000 is 25%. A capacity of 0 must
  // give "(0%)" and not divide by zero.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    SetWallet(1500, c.amount, 0, 200);
    PlayerData::SetCapacity2(c.reference);
    // The second info button belongs to the second resource, the one whose amount and capacity
    // each case sets.
    window->infoButtons[1]->Raise(UiEventKind::Click);
    ASSERT_TRUE(Visible(window->infoPanel.panel));
    EXPECT_EQ(window->infoPanel.percentLabel->GetText(), c.percent);
    // The panel closes with a click on itself; it has no close button of its own in this test.
    window->infoPanel.panel->Raise(UiEventKind::Click);
    EXPECT_FALSE(Visible(window->infoPanel.panel));
  }
}

// ---- shortcuts ----

TEST_F(TimedListWindowTest, TheShortcutsCloseTheStoreAndOpenTheirWindowMarkedForTheWayBack) {
  TimedListWindow* window = OpenWithOffer(OfferReply(kOneGem, 0, 100, 100));
  ASSERT_NE(window, nullptr);
  // The store closes first and the catalogue opens with its store flag set, which records where
  // the player came from.
  window->catalogueButtons[2]->Raise(UiEventKind::Click);
  EXPECT_FALSE(window->IsOpen());
  HubScreen* hub = WindowManager::Instance().Get<HubScreen>();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->IsOpen());
  EXPECT_TRUE(hub->storeFlag);
  hub->Close();

  // The shortcut closed the store, so the old pointer is not used again and the window is opened
  // by a new reply.
  window = OpenWithOffer(OfferReply(kOneGem, 0, 100, 100));
  ASSERT_NE(window, nullptr);
  window->rotatingShopButton->Raise(UiEventKind::Click);
  RotatingShopWindow* shop = WindowManager::Instance().Get<RotatingShopWindow>();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->IsOpen());
  EXPECT_TRUE(shop->openedFromTimedStore);
  EXPECT_TRUE(Visible(shop->timedStoreHeader));
  EXPECT_FALSE(Visible(shop->defaultHeader));
  // Back from a shop the store opened opens nothing and clears the mark.
  shop->backButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(shop->IsOpen());
  EXPECT_FALSE(shop->keepClosedOnBack);
  // The launcher was registered in SetUp, so a null here means that the back button did not open
  // it.
  EXPECT_EQ(WindowManager::Instance().Get<BattleModeLauncherWindow>(), nullptr);
  EXPECT_EQ(WindowManager::Instance().Get<TimedListWindow>(), nullptr);
}

TEST_F(TimedListWindowTest, TheStoreTimerReplySwitchesTheBadge) {
  TimedListWindow* window = OpenWithOffer(OfferReply(kOneGem, 0, 100, 100));
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(Visible(window->storeBadge));
  // Replaces the empty timers reply from SetUp, which is why the badge was hidden a moment before.
  // The percentage in this one switches it on in the open window.
  ScriptReply(250008, Json(R"({"percent1":"10"})"));
  ServerApi::RequestStoreTimers();
  Exchange();
  EXPECT_TRUE(Visible(window->storeBadge));
}

// The store's back restores the board's last view only while the board is
// open; a board window kept closed is left as it is.
TEST_F(TimedListWindowTest, BackRestoresTheBoardsViewOnlyWhileTheBoardIsOpen) {
  EntryBoardWindow::RegisterWindow();
  // Creates the board without opening it, which gives the state this test needs: a board that
  // exists but is closed.
  EntryBoardWindow* board = WindowManager::Instance().GetOrCreate<EntryBoardWindow>();
  ASSERT_NE(board, nullptr);
  ASSERT_FALSE(board->IsOpen());
  // Set by hand as if a view were waiting to be restored. If the store's back button acted on the
  // closed board, the mark would not survive the click.
  board->restorePending = true;
  TimedListWindow* window = OpenWithOffer(OfferReply(kOneGem, 0, 100, 100));
  ASSERT_NE(window, nullptr);
  window->backButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(window->IsOpen());
  EXPECT_TRUE(board->restorePending) << "a closed board shows no view";
}

}  // namespace
}  // namespace game
