// The lobby window's prefab and its two list rows.

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/Toggle2D.h"

namespace game {
namespace {

// In front of the scrolling lists, which stand at -20.
constexpr float kAboveListsZ = -25.0f;
// The left column under the resource bar, its gap between places and a
// line of text.
constexpr float kColumnWidth = 440.0f;
constexpr float kColumnHeight = 540.0f;
constexpr float kColumnX = -250.0f;
constexpr float kColumnY = -50.0f;
constexpr float kColumnGap = 4.0f;
constexpr float kLine = 26.0f;
constexpr float kIconBand = 44.0f;

ItemCell2D* Cell(PrefabBuilder& b, float width, float height) { return b.ListCell<ItemCell2D>({width, height}); }

}  // namespace

engine::GameObject* LadderWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("Ladder", parent);
  auto* w = b.Window<LadderWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {1000, 640});
  b.Button("Close", {460, 290}, {60, 60}).Text("X").Bind(w->closeButton);
  b.Button("Back", {-460, 290}, {60, 60}).Text("<").Bind(w->backButton);
  // The resource bar along the top.
  b.Element<Element2D>("BattleToggle", {-440, 240}, {24, 24}).Bind(w->battleToggleMark);
  constexpr Icon kWalletIcons[] = {Icon::Resource1, Icon::Resource2, Icon::Resource3, Icon::CappedPoints,
                                   Icon::CounterPoints};
  const char* counters[] = {"Resource1", "Resource2", "Resource3", "CappedPoints", "CounterPoints"};
  engine::Ref<Label2D>* counterLabels[] = {&w->resource1Label, &w->resource2Label, &w->resource3Label,
                                           &w->cappedPointsLabel, &w->counterPointsLabel};
  for (size_t i = 0; i < 5; ++i) {
    const float x = -380.0f + 120.0f * static_cast<float>(i);
    b.Button(std::string(counters[i]) + "Counter", {x, 240}, {110, 36}).Bind(w->counterButtons[i]);
    b.LeadingIcon(b.Label(std::string(counters[i]) + "Amount", {x, 240}, {100, 30}).Bind(*counterLabels[i]),
                  kWalletIcons[i]);
  }
  b.Button("PremiumCounter", {240, 240}, {110, 36}).Bind(w->premiumButtons[0]);
  b.LeadingIcon(b.Label("PremiumAmount", {240, 240}, {100, 30}).Bind(w->premiumLabel), Icon::Premium);
  b.Button("PremiumPlus", {310, 240}, {36, 36}).Text("+").Bind(w->premiumButtons[1]);
  b.Button("PremiumInfo", {240, 180}, {260, 80}).Text("Premium currency").Bind(w->premiumInfoBox);
  // The left column, top to bottom: the status (best and start stage, the
  // base health to keep), the entries and the time to the next one, the way
  // in (the start while an entry is left, else the purchase, each group
  // holding its button and price, so one shows at a time), the reward
  // legend over its icons and the base health again; the battle table's
  // button below.
  LayoutArea column = LayoutArea::Of({kColumnWidth, kColumnHeight}, {kColumnX, kColumnY});
  const LayoutArea status = column.TakeTop(120, kColumnGap);
  b.Image("Status", status.centre, status.size).Bind(w->statusGroup);
  LayoutArea statusLines = status.Inset(4);
  const LayoutArea score = statusLines.TakeTop(kLine);
  const LayoutArea points = statusLines.TakeTop(kLine);
  b.Label("Score", score.centre, score.size).Fit().Bind(w->scoreLabel);
  b.Label("Points", points.centre, points.size).Fit().Bind(w->pointsLabel);
  b.Label("Percent", statusLines.centre, statusLines.size).Fit(true).Bind(w->percentLabel);
  const LayoutArea attempts = column.TakeTop(40, kColumnGap);
  // The attempts left after a sword; the entry and its refill paid in the
  // premium currency, after its mark.
  b.LeadingIcon(b.Label("Attempts", attempts.centre, {120, 40}).Font(13).Fit().Bind(w->attemptsLabel), Icon::Unit);
  const LayoutArea refill = column.TakeTop(40, kColumnGap);
  b.Image("Refill", refill.centre, {300, 40}).Bind(w->refillGroup);
  b.Label("RefillTime", refill.centre, {280, 30}).Fit().Bind(w->refillTimeLabel);
  const LayoutArea wayIn = column.TakeTop(110, kColumnGap);
  LayoutArea group = LayoutArea::Of({300, 110});
  const LayoutArea button = group.TakeTop(70, 4);
  b.Image("StartGroup", wayIn.centre, {300, 110}).Bind(w->startGroup);
  b.Into(w->startGroup.Get());
  b.Button("Start", button.centre, {220, 64}).Text("Start").Bind(w->startButton);
  b.LeadingIcon(b.Label("EntryCost", group.centre, {120, group.size.y}).Fit().Bind(w->entryCostLabel), Icon::Premium);
  b.Out();
  b.Image("BuyGroup", wayIn.centre, {300, 110}).Bind(w->buyGroup);
  b.Into(w->buyGroup.Get());
  b.Button("Buy", button.centre, {220, 64}).Text("Buy").Bind(w->buyButton);
  b.LeadingIcon(b.Label("RefillPrice", group.centre, {120, group.size.y}).Fit().Bind(w->refillPriceLabel), Icon::Premium);
  b.Out();
  const LayoutArea battleTable = column.TakeBottom(48, kColumnGap);
  b.Button("BattleTable", battleTable.centre, {200, 48}).Text("Battles").Bind(w->battleTableButton);
  // The battle list keeps no rows here; beside the button, clear of texts.
  b.List("Battles", battleTable.Anchored({1, 1}, -1, 0).centre, {1, 1}, {.cellPrefab = {}, .initialCount = 1})
      .Bind(w->battleList);
  const LayoutArea percentAgain = column.TakeBottom(2 * kLine, kColumnGap);
  b.Label("PercentAgain", percentAgain.centre, percentAgain.size).Fit(true).Bind(w->secondPercentLabel);
  const LayoutArea icons = column.TakeBottom(kIconBand, kColumnGap);
  const std::vector<LayoutArea> iconCells = icons.Row(static_cast<int>(w->legendIcons.size()), kColumnGap);
  for (size_t i = 0; i < w->legendIcons.size(); ++i) {
    b.Image("LegendIcon" + std::to_string(i + 1), iconCells[i].centre, {32, 32}).Bind(w->legendIcons[i]);
  }
  const LayoutArea legend = column.TakeBottom(2 * kLine, kColumnGap);
  b.Label("Legend", legend.centre, legend.size).Fit(true).Bind(w->legendLabel);
  // The ranking and the season, one tab each.
  b.Toggle("ListTab", {120, 190}, {180, 48}).Text("Ranking").Bind(w->listTab);
  b.Toggle("RewardTab", {320, 190}, {180, 48}).Text("Season").Bind(w->rewardTab);
  b.Label("Loading", {220, 0}, {300, 40}).Text("...").Bind(w->loadingElement);
  b.List("Players", {-20, 160}, {},
         {.viewSize = {480, 420}, .cellSize = {480, 70}, .cellPrefab = std::string(kRowPrefabPath),
          .hitsInView = true}).Bind(w->playerList);
  auto rewards = b.Element<Element2D>("RewardPanel", {220, 0}).Bind(w->rewardPanel);
  b.Into(rewards);
  b.List("PositionRewards", {-240, 160}, {},
         {.viewSize = {480, 260}, .cellSize = {480, 40}, .cellPrefab = std::string(kRewardRowPrefabPath),
          .hitsInView = true}).Bind(w->positionRewardList);
  auto running = b.Element<Element2D>("SeasonRunning", {0, -150}).Bind(w->seasonRunningGroup);
  b.Into(running);
  b.Label("TimeLeft", {0, 0}, {300, 30}).Bind(w->timeLeftLabel);
  b.Out();
  auto result = b.Element<Element2D>("SeasonResult", {0, -150}).Bind(w->resultGroup);
  b.Into(result);
  b.Label("ResultText", {0, 30}, {400, 30}).Bind(w->resultTextLabel);
  b.Label("RewardAmount", {-80, -20}, {120, 30}).Bind(w->rewardAmountLabel);
  auto claim = b.Element<Element2D>("Claim", {80, -20}).Bind(w->claimElement);
  b.Into(claim);
  b.Button("ClaimButton", {0, 0}, {160, 48}).Text("Claim").Bind(w->claimButton);
  b.Out();
  b.Out();
  b.Out();
  // The card of a tapped player.
  auto card = b.Element<Element2D>("Card", {220, 0}).Bind(w->cardPanel);
  b.Into(card);
  b.Image("CardBack", {0, 0}, {460, 360});
  b.Button("CardClose", {200, 150}, {48, 48}).Text("X").Bind(w->cardCloseButton);
  b.Label("CardName", {0, 130}, {360, 30}).Bind(w->cardNameLabel);
  b.Label("CardLevel", {-150, 70}, {120, 60}).Bind(w->cardLevelLabel);
  b.Label("CardPlayerLevel", {60, 70}, {240, 40}).Bind(w->cardPlayerLevelLabel);
  b.Label("CardClan", {60, 20}, {240, 40}).Bind(w->cardClanLabel);
  auto clan = b.Element<Element2D>("ClanRow", {60, -30});
  b.Into(clan);
  b.Button("Clan", {0, 0}, {160, 44}).Text("Clan").Bind(w->clanButton);
  b.Image(std::string(kClanCompanionName), {90, 0}, {24, 24});
  b.Out();
  auto rank = b.Element<Element2D>("Rank", {0, -90}).Bind(w->rankGroup);
  b.Into(rank);
  b.Label("RankName", {60, 0}, {240, 30}).Bind(w->rankNameLabel);
  for (size_t i = 0; i < w->rankInsignia.size(); ++i) {
    b.Image("Insignia" + std::to_string(i + 1), {-120, 0}, {48, 48}).Bind(w->rankInsignia[i]);
  }
  b.Out();
  b.Button("Visit", {0, -150}, {160, 48}).Text("Visit").Bind(w->visitButton);
  b.Out();
  // Above the rest, the lists included (a scrolling list stands at -20):
  // the reward popup, the hint, the info panel.
  auto above = b.Element<Element2D>("AboveLists", {0, 0});
  above->transform()->SetLocalPosition({0.0f, 0.0f, kAboveListsZ});
  b.Into(above);
  auto popup = b.Element<Element2D>("RewardPopup", {0, 0}).Bind(w->rewardPopup);
  b.Into(popup);
  b.Image("RewardPopupBack", {0, 0}, {320, 160});
  b.Label("RewardPopupAmount", {0, 0}, {200, 40}).Font(13).Bind(w->rewardPopupAmountLabel);
  b.Out();
  auto hint = b.Element<Element2D>("FirstVisitHint", {220, 0}).Bind(w->firstVisitHint);
  b.Into(hint);
  b.Button("HintDismiss", {0, 0}, {480, 420}).Text("Climb the stages to rise in the ranking").Bind(w->hintButton);
  b.Out();
  w->resourceInfo.AddTo(b, false);
  // Inside the panel, shown with it: the element that runs its action.
  b.Into(w->resourceInfo.panel.Get());
  auto action = b.Button("InfoAction", {0, -100}, {200, 48}).Text("Go");
  action.Bind(w->resourceInfoAction);
  action->colliderDepth = ResourceInfoPanel::kButtonColliderDepth;
  b.Out();
  b.Button("InfoClose", {0, -120}, {48, 48}).Text("X").Hidden().Bind(w->infoCloseButton);
  b.Out();
  return b.root();
}

engine::GameObject* LadderWindow::BuildRowPrefab(engine::Transform* parent) {
  PrefabBuilder b("LadderRow", parent);
  ItemCell2D* cell = Cell(b, 480, 70);
  cell->elements.resize(kRowElements);
  cell->elements[kRowPosition] = b.LeadingIcon(b.Label("Position", {20, -35}, {40, 30}), Icon::Rank);
  cell->elements[kRowName] = b.Label("Name", {150, -20}, {180, 30}).get();
  cell->elements[kRowPicture] = b.Image("Picture", {70, -35}, {56, 56}).get();
  cell->elements[kRowLevel] = b.Label("Level", {150, -50}, {180, 24}).get();
  // The best stage, the share of players behind, the enemies defeated.
  cell->elements[kRowNumberA] = b.LeadingIcon(b.Label("NumberA", {300, -35}, {70, 30}), Icon::Campaign);
  b.LeadingIcon(b.Label(std::string(kNumberCName), {370, -35}, {60, 30}), Icon::Players);
  cell->elements[kRowNumberB] = b.LeadingIcon(b.Label("NumberB", {440, -35}, {60, 30}), Icon::Unit);
  return b.root();
}

engine::GameObject* LadderWindow::BuildRewardRowPrefab(engine::Transform* parent) {
  PrefabBuilder b("LadderRewardRow", parent);
  ItemCell2D* cell = Cell(b, 480, 40);
  cell->elements.resize(3);
  cell->elements[0] = b.Image("Icon", {300, -20}, {28, 28}).get();
  cell->elements[kRewardRowReward] = b.Label("Reward", {380, -20}, {120, 30}).get();
  cell->elements[kRewardRowPosition] = b.Label("Position", {80, -20}, {160, 30}).get();
  return b.root();
}

}  // namespace game
