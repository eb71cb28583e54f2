// The clan window's members' board reached from the donation page, and the
// own squad panel reached from the own member row.

#include "game/screens/clan/ClanWindowFixture_test.h"

#include "game/models/SquadSet.h"
#include "game/screens/clan/ClanResourceRequestWindow.h"
#include "game/ui/kit/PressableElement2D.h"

namespace game {
namespace {

using namespace game::testing;

constexpr int32_t kDirectoryCommand = 220029;
constexpr int32_t kShareCommand = 410020;

class ClanBoardTest : public BuildingWindowsTest, protected ClanWindowPart<ClanBoardTest> {
  friend class ClanWindowPart<ClanBoardTest>;

 protected:
  using ClanWindowPart::OpenThroughBar, ClanWindowPart::Settle, ClanWindowPart::Box;
  void TearDown() override { TearDownClanWindow(); }
  void SetUp() override {
    SetUpClanWindow();
    std::vector<std::string> texts(5000);
    texts[8] = "L{0}";
    texts[61] = "Member";
    texts[1260] = "{0} needs units";
    texts[3282] = "{0} asks {1} {2}";
    texts[4217] = "gold";
    texts[4218] = "food";
    texts[4219] = "oil";
    texts[1302] = "Lv";
    ASSERT_TRUE(LoadTextsForTesting(texts));
  }
  // In clan 7 with members u2..u4 (u2 and u3 with squads), and four
  // request texts of which one is short and one names a stranger.
  ClanWindow* OpenInClan() {
    ClanWindow* w = OpenThroughBar();
    if (w == nullptr) return nullptr;
    Settle();
    ClanModel& clan = ClanModel::Instance();
    clan.SetClanId(7);
    clan.inClan = true;
    for (const char* id : {"u2", "u3", "u4"}) {
      ClanMember member;
      member.userId = id;
      member.nickname = std::string("N") + id;
      member.level = 9;
      clan.ownClan.members.insert_or_assign(id, member);
    }
    // The squads reply the board button asks for.
    ScriptReply(kSquadsCommand, JsonCodec::Deserialize(R"([
        {"user_id":"u2","squad_first":"1","squad_value2":"20","squad_value4":"2"},
        {"user_id":"u3","squad_first":"1","squad_value2":"20","squad_value4":"2"}])"));
    clan.ClearMemberDirectory();
    clan.AddMemberDirectoryEntry("u2", "u2|1|50|Nu2|p");
    clan.AddMemberDirectoryEntry("u3", "u3|4|7|Nu3|p");
    clan.AddMemberDirectoryEntry("u4", "u4|2|9|Nu4|p");
    clan.AddMemberDirectoryEntry("u5", "u5|1|3");
    clan.AddMemberDirectoryEntry("u9", "u9|1|3|Stranger|p");
    return w;
  }
};

TEST_F(ClanBoardTest, TheBoardButtonEndsTheDonationSessionOnceAndListsSquadsThenRequests) {
  ClanWindow* w = OpenInClan();
  ASSERT_NE(w, nullptr);
  w->SetPage(ClanWindow::kDonationPage);
  w->donationMade = true;
  Tap(w->squadBoardButton.Get());
  Settle();
  EXPECT_EQ(w->GetPage(), ClanWindow::kSquadBoardPage);
  EXPECT_EQ(Sent(kPageSeenCommand), 1u);

  ListView2D& board = *w->squadBoardList;
  // Two squads, then three requests: the short one and the stranger's take no cell.
  ASSERT_EQ(board.GetItemCount(), 5);
  const struct {
    int32_t row;
    const char* text;
    const char* name;
  } rows[] = {{0, "Nu2 needs units", "Nu2"},
              {1, "Nu3 needs units", "Nu3"},
              {2, "Nu2 asks [c=#ffd23c]50[/c] [c=#ffd23c]gold[/c]", "Nu2"},
              {3, "Nu3 asks  gold", "Nu3"},
              {4, "Nu4 asks [c=#7ad0ff]9[/c] [c=#7ad0ff]food[/c]", "Nu4"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(CellPart<Label2D>(board, r.row, ClanWindow::kBoardText)->GetText(), r.text);
    EXPECT_EQ(CellPart<Label2D>(board, r.row, ClanWindow::kBoardName)->GetText(), r.name);
    EXPECT_EQ(CellPart<Label2D>(board, r.row, ClanWindow::kBoardLevel)->GetText(), "L9");
    EXPECT_EQ(CellPart<Label2D>(board, r.row, ClanWindow::kBoardRank)->GetText(), "Member");
    EXPECT_FALSE(CellPart<Element2D>(board, r.row, ClanWindow::kBoardHidden)->IsVisible());
    // Each part stands inside the window's 560-unit frame.
    for (size_t part = ClanWindow::kBoardPicture; part <= ClanWindow::kBoardButton; ++part) {
      const Element2D* e = CellPart<Element2D>(board, r.row, part);
      for (const float side : {-0.5f, 0.5f}) {
        const float x = w->transform()->InverseTransformPoint(e->transform()->TransformPoint({e->size.x * side, 0, 0})).x;
        EXPECT_LE(std::abs(x), 280.0f) << "part " << part;
      }
    }
  }

  // A second fill leaves each row button one listener; a request row sends its member.
  w->RefreshSquadBoard();
  Button2D* request = CellPart<Button2D>(board, 4, ClanWindow::kBoardButton);
  EXPECT_EQ(request->GetListenerCount(UiEventKind::Click), 1);
  ClanResourceRequestWindow::RegisterWindow();
  ScriptReply(kDirectoryCommand, JsonCodec::Deserialize(R"({"status":1,"number":10,"members":[]})"));
  Tap(request);
  Settle();
  ASSERT_EQ(Sent(kDirectoryCommand), 1u);
  auto* offer = WindowManager::Instance().Get<ClanResourceRequestWindow>();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->IsOpen());
  EXPECT_EQ(offer->entryKey, "u4") << "the reply opens the request of the row's member";
  offer->Close();
  Frame(0.25f);

  // A squad row selects its member and asks for the clan page, which opens the donations.
  const size_t squadsBefore = Sent(kSquadsCommand);
  Tap(CellPart<Button2D>(board, 1, ClanWindow::kBoardButton));
  Settle();
  EXPECT_EQ(Sent(kSquadsCommand), squadsBefore + 1);
  EXPECT_EQ(w->selectedMember.userId, "u3");
  EXPECT_EQ(w->GetPage(), ClanWindow::kDonationPage);
}

TEST_F(ClanBoardTest, TheKindLabelMarksKindsOneToThreeAndFallsBackPlain) {
  const struct {
    int32_t kind;
    const char* label;
  } cases[] = {{1, "[c=#ffd23c]gold[/c]"}, {2, "[c=#7ad0ff]food[/c]"}, {3, "[c=#9cff7a]oil[/c]"}, {4, "gold"}, {0, "gold"}};
  for (const auto& c : cases) EXPECT_EQ(ClanWindow::GetEntryKindLabel(RequestedResource{c.kind}), c.label) << c.kind;
}

TEST_F(ClanBoardTest, TheOwnRowOpensTheSquadPanelWhoseRowsAndSlotShareTheSquadByTag) {
  ClanWindow* w = OpenInClan();
  ASSERT_NE(w, nullptr);
  ClanModel& clan = ClanModel::Instance();
  ClanMember self;
  self.userId = Own();
  clan.ownMember = self;
  clan.ownClan.members.insert_or_assign(Own(), self);
  w->SetPage(ClanWindow::kClanPage);
  Squad& own = SquadSet::Instance().ownSquad;
  const auto fillOwnSquad = [&own] {
    own.unitSpaceCapacity = 30;
    own.units.clear();
    own.units.emplace_back().Init(TroopType{2}, "", 3, 4, "k2");
    own.units.emplace_back().Init(TroopType{5}, "", 1, 2, "k5");
    own.commanders.clear();
    for (int32_t id : {7, 8}) {
      SquadCommander commander(id);
      commander.state = ProgressRecord::kStateBusy;
      commander.serverKey = "c" + std::to_string(id);
      own.commanders.push_back(commander);
    }
  };
  fillOwnSquad();

  // The own member's row.
  int32_t ownRow = 0;
  for (const auto& [id, member] : clan.ownClan.members) {
    if (id == Own()) break;
    ++ownRow;
  }
  w->memberList->SelectItem(ownRow);
  w->memberList->Raise(UiEventKind::ItemClicked);
  ASSERT_TRUE(Visible(w->squadPanel));
  EXPECT_EQ(TextOf(w->squadRows[0].count), "3");
  EXPECT_EQ(TextOf(w->squadRows[0].note), "Lv4");
  EXPECT_EQ(TextOf(w->squadRows[1].count), "1");
  for (size_t i = 2; i < w->squadRows.size(); ++i) EXPECT_FALSE(Visible(w->squadRows[i].button)) << i;
  EXPECT_FALSE(Visible(w->squadRowState)) << "the last row holds no total";
  EXPECT_TRUE(Visible(w->squadOccupiedGroup));
  EXPECT_FALSE(Visible(w->squadEmptyGroup));
  EXPECT_EQ(TextOf(w->squadSlotStatus), ClanWindow::kSlotTakenStatus);
  const int32_t space = own.units[0].GetSpace() * 3 + own.units[1].GetSpace();
  EXPECT_EQ(TextOf(w->squadSpaceLabel), std::to_string(space) + "/30");

  // The squad save reply fills it again; listeners stay single.
  w->FillSquadPanel();
  EXPECT_EQ(w->squadRows[1].button->GetListenerCount(UiEventKind::Click), 1);
  EXPECT_EQ(w->squadSlotButton->GetListenerCount(UiEventKind::Click), 1);

  const struct {
    Button2D* button;
    const char* key;
    const char* kind;
  } shares[] = {{w->squadRows[1].button.Get(), "k5", "units"}, {w->squadSlotButton.Get(), "c7", "commanders"}};
  for (const auto& s : shares) {
    SCOPED_TRACE(s.key);
    fillOwnSquad();
    w->FillSquadPanel();
    Advance(1.0f);
    Tap(s.button);
    Settle();
    ASSERT_FALSE(server_->CommandsOf(kShareCommand).empty());
    EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(kShareCommand).back().params),
              std::string(R"({"post_text":")") + s.key + R"(","post_value":")" + s.kind + R"("})");
    // The share's reply asks for the own squad again, whose reply refills the panel.
    EXPECT_FALSE(Visible(w->squadRows[0].button));
    EXPECT_TRUE(Visible(w->squadEmptyGroup));
  }
}

// The request board's count on the tab bar opens the board as its tab does;
// both war-section buttons enter the clan war (outside a war: its room,
// 320004); the member-focus mark takes no finger.
TEST_F(ClanBoardTest, TheBoardCountOpensTheBoardAndTheWarSectionEntersTheWar) {
  ClanWindow* w = OpenInClan();
  ASSERT_NE(w, nullptr);
  Tap(w->tabSetA[ClanWindow::kBoardCountSlot].Get());
  Settle();
  EXPECT_EQ(w->GetPage(), ClanWindow::kSquadBoardPage);
  for (size_t i = 0; i < w->warSectionButtons.size(); ++i) {
    SCOPED_TRACE(i);
    Settle();
    const size_t before = Sent(320004);
    Tap(w->warSectionButtons[i].Get());
    Settle();
    EXPECT_EQ(Sent(320004), before + 1);
  }
  EXPECT_EQ(dynamic_cast<PressableElement2D*>(w->memberFocusButton.Get()), nullptr);
}

}  // namespace
}  // namespace game
