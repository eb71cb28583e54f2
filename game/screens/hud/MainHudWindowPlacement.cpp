// Where the HUD's buttons stand on the home screen: a slim bar along the
// top, small buttons in columns at the left and right edges, the big
// actions in the bottom corners, the base free in the middle. Each
// button's badges, pointers and timers are placed from their button's
// place and size, so they go wherever it goes.
#include <initializer_list>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/units/DeviceGenerationOffset.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"

namespace game {
namespace {

// Where a button's companion stands on it: a badge on its top right or
// top left corner, a pointer or timer above it (a second one of the same
// height above that) or below it, a highlight or frame over it.
enum class Beside { Corner, LeftCorner, Above, AboveSecond, Below, Over };

// A button's companion and where it stands on the button.
struct Mark {
  Element2D* element;
  Beside place;
};

// One button's place: the screen edge it follows and its centre in design
// units of the 960 x 640 screen.
struct Place {
  Element2D* button;
  ScreenAnchor anchor;
  engine::Vector2 at;
  std::vector<Mark> marks;
};

bool OnLeftEdge(ScreenAnchor anchor) {
  return anchor == ScreenAnchor::Left || anchor == ScreenAnchor::TopLeft || anchor == ScreenAnchor::BottomLeft;
}

void StandAt(Element2D* element, engine::Vector2 at, ScreenAnchor anchor) {
  if (element == nullptr) return;
  engine::Transform* t = element->transform();
  t->SetLocalPosition({at.x, at.y, t->localPosition().z});
  element->anchor = anchor;
  // On the notched phone what follows the left edge moves in from it.
  engine::GameObject* object = element->gameObject();
  if (OnLeftEdge(anchor) && object->GetComponent<DeviceGenerationOffset>() == nullptr) {
    object->AddComponent<DeviceGenerationOffset>();
  }
}

// The element holding a mark (its parent's), which stands for it.
Element2D* HolderOf(Element2D* mark) {
  engine::Transform* parent = mark != nullptr ? mark->transform()->parent() : nullptr;
  return parent != nullptr ? parent->gameObject()->GetComponent<Element2D>() : nullptr;
}

// Moves a group laid out together by one step, keeping its own arrangement.
void Shift(std::initializer_list<Element2D*> group, engine::Vector2 by, ScreenAnchor anchor) {
  for (Element2D* element : group) {
    if (element == nullptr) continue;
    const engine::Vector3 at = element->transform()->localPosition();
    StandAt(element, {at.x + by.x, at.y + by.y}, anchor);
  }
}

Element2D* Named(MainHudWindow* w, const char* name) {
  engine::Transform* child = w->transform()->Find(name);
  return child != nullptr ? child->GetComponent<Element2D>() : nullptr;
}

void Blank(Element2D* element) {
  if (auto* image = dynamic_cast<Label2D*>(element)) BlankImage::Apply(image);
}

// The columns' slots, from the top bar down; and the bottom's.
constexpr float kOuterX = 440.0f;
constexpr float kInnerX = 352.0f;
constexpr float kColumnTop = 150.0f;
constexpr float kColumnPitch = 64.0f;
constexpr float kRowY = -284.0f;
constexpr float kClanWarX = -218.0f;
constexpr float kCornerY = -278.0f;
constexpr float kCornerPitch = 104.0f;
// The player's corner and the top bar's counters lifted to the top edge;
// the corner, which follows the left edge, clear of it.
constexpr float kTopBarLift = 50.0f;
constexpr float kCornerIn = 24.0f;

constexpr float Slot(int index) { return kColumnTop - kColumnPitch * static_cast<float>(index); }
constexpr float CornerSlot(int index) { return 424.0f - kCornerPitch * static_cast<float>(index); }

// The companion's centre for a button centred at `button`.
engine::Vector2 MarkPosition(engine::Vector2 button, engine::Vector2 buttonSize, engine::Vector2 markSize,
                             Beside place) {
  // A badge stands on the corner, reaching a little past the button's
  // edges so it reads as the button's; a pointer or timer clears the face.
  constexpr float kOut = 2.0f;
  const float halfX = buttonSize.x / 2.0f, halfY = buttonSize.y / 2.0f;
  switch (place) {
    case Beside::Corner:
      return {button.x + halfX - markSize.x / 2.0f + kOut, button.y + halfY - markSize.y / 2.0f + kOut};
    case Beside::LeftCorner:
      return {button.x - halfX + markSize.x / 2.0f - kOut, button.y + halfY - markSize.y / 2.0f + kOut};
    case Beside::Above: return {button.x, button.y + halfY + markSize.y / 2.0f + kOut};
    case Beside::AboveSecond: return {button.x, button.y + halfY + markSize.y * 1.5f + 2.0f * kOut};
    case Beside::Below: return {button.x, button.y - halfY - markSize.y / 2.0f - kOut};
    case Beside::Over: break;
  }
  return button;
}

}  // namespace

engine::Vector2 MainHudWindow::WalletCell(size_t index) {
  constexpr float kRight = 480.0f - kWalletCellWidth / 2.0f - 2.0f;
  constexpr float kLeft = kRight - kWalletCellWidth - 4.0f;
  return {index % 2 == 0 ? kLeft : kRight, index < 2 ? 302.0f : 271.0f};
}

void MainHudWindow::PlaceOnEdges(MainHudWindow* w) {
  const auto L = ScreenAnchor::Left, R = ScreenAnchor::Right;
  const auto BL = ScreenAnchor::BottomLeft, BR = ScreenAnchor::BottomRight;
  const std::vector<Place> places = {
      // The big actions in the bottom corners.
      {w->shopButton.Get(), BL, {-CornerSlot(0), kCornerY},
       {{w->storeBadge.Get(), Beside::LeftCorner}, {w->storeOfferBadge.Get(), Beside::Corner}}},
      {w->catalogueButton.Get(), BL, {-CornerSlot(1), kCornerY},
       {{w->tutorialPointer.Get(), Beside::Above},
        {w->catalogueHighlight.Get(), Beside::Over},
        {w->catalogueCountBadge.Get(), Beside::Corner}}},
      {w->battleButton.Get(), BR, {CornerSlot(0), kCornerY},
       {{w->battleCounterLabel.Get(), Beside::Corner}, {w->battleTimerLabel.Get(), Beside::Above}}},
      {w->campaignButton.Get(), BR, {CornerSlot(1), kCornerY}, {{w->tutorialPointerAlt.Get(), Beside::Above}}},
      {w->productionButton.Get(), BR, {CornerSlot(2), kCornerY},
       {{w->productionIdleButton.Get(), Beside::Above}, {w->productionTimerButton.Get(), Beside::Above}}},
      // The left edge, below the player's corner.
      {w->commanderButton.Get(), L, {-kOuterX, Slot(1)},
       {{w->commanderAnimElement.Get(), Beside::Over}, {w->commanderBadge.Get(), Beside::Corner}}},
      {w->playerRowsButton.Get(), L, {-kOuterX, Slot(2)}, {{w->friendBattleBadge.Get(), Beside::Corner}}},
      {w->itemListButton.Get(), L, {-kOuterX, Slot(3)}, {{w->hudMarker.Get(), Beside::Corner}}},
      {w->rewardInboxButton.Get(), L, {-kOuterX, Slot(4)}, {{w->rewardInboxCountBadge.Get(), Beside::Corner}}},
      {w->inboxButton.Get(), L, {-kOuterX, Slot(5)},
       {{w->inboxFrame.Get(), Beside::Over},
        {w->inboxHighlight.Get(), Beside::Over},
        {w->inboxCountBadge.Get(), Beside::Corner},
        {w->noticeBadge.Get(), Beside::LeftCorner}}},
      {w->metaEventButton.Get(), L, {-kInnerX, Slot(1)}, {}},
      {w->resetNoticeButton.Get(), L, {-kInnerX, Slot(2)}, {}},
      {w->modeSlotButton.Get(), L, {-kInnerX, Slot(3)}, {{w->modeSlotBadge.Get(), Beside::Corner}}},
      {w->giftElement.Get(), L, {-kInnerX, Slot(4)},
       {{w->giftReadyElement.Get(), Beside::Corner}, {w->giftTimerLabel.Get(), Beside::Above}}},
      // The two buff groups share a place: the layout shows one of them.
      {w->standardBuffButton.Get(), L, {-kInnerX, Slot(5)},
       {{w->standardBuffLevelBadge.Get(), Beside::Corner}, {w->standardBuffTimerLabel.Get(), Beside::Below}}},
      {w->wideBuffButton.Get(), L, {-kInnerX, Slot(5)},
       {{w->wideBuffLevelBadge.Get(), Beside::Corner}, {w->wideBuffTimerLabel.Get(), Beside::Below}}},
      // The right edge, from below the wallet.
      {w->modeSlotButtonB.Get(), R, {kOuterX, Slot(-1)}, {}},
      {w->buffShopButton.Get(), R, {kInnerX, Slot(-1)}, {{HolderOf(w->buffActiveMark.Get()), Beside::Corner}}},
      {w->plainPanelButton.Get(), R, {kOuterX, Slot(0)}, {}},
      {w->kind13Button.Get(), R, {kOuterX, Slot(1)}, {}},
      {w->baseMenuButton.Get(), R, {kOuterX, Slot(2)}, {}},
      {w->categoryTrackButton.Get(), R, {kOuterX, Slot(4)}, {}},
      {w->levelRewardButton.Get(), R, {kOuterX, Slot(5)}, {}},
      {w->achievementButton.Get(), R, {kInnerX, Slot(0)}, {{w->achievementBadge.Get(), Beside::Corner}}},
      {w->catalogueTab6Button.Get(), R, {kInnerX, Slot(1)}, {}},
      {w->catalogueTab5Button.Get(), R, {kInnerX, Slot(2)}, {}},
      {w->clanWarEntryButton.Get(), R, {kInnerX, Slot(3)}, {{w->clanWarBadge.Get(), Beside::Corner}}},
      {w->exchangeButton.Get(), R, {kInnerX, Slot(4)}, {{w->exchangeReadyBadge.Get(), Beside::Corner}}},
      {w->startButton.Get(), R, {kInnerX, Slot(5)}, {}},
      // Beside the big actions at the left, clear of a selected building's
      // action bar in the bottom's middle; its timer and phase above it.
      {w->clanWarButton.Get(), BL, {kClanWarX, kRowY},
       {{w->clanWarElement.Get(), Beside::Over},
        {w->clanWarActionMark.Get(), Beside::Corner},
        {w->confirmationBadge.Get(), Beside::LeftCorner},
        {w->clanWarTimerLabel.Get(), Beside::Above},
        {w->clanWarPhaseLabel.Get(), Beside::AboveSecond}}},
  };
  for (const Place& place : places) {
    if (place.button == nullptr) continue;
    StandAt(place.button, place.at, place.anchor);
    for (const Mark& mark : place.marks) {
      if (mark.element == nullptr) continue;
      StandAt(mark.element, MarkPosition(place.at, place.button->size, mark.element->size, mark.place), place.anchor);
    }
  }
  // The side menu's button stands in the group the side menu hides.
  if (Element2D* group = w->mainGroupE.Get(); group != nullptr && w->menuButton) {
    const engine::Vector3 inGroup = w->menuButton->transform()->localPosition();
    StandAt(group, {kOuterX - inGroup.x, Slot(3) - inGroup.y}, R);
  }

  // The top bar: the player's corner at the left, the counters in the
  // middle (the wallet at the right is laid by its cells).
  // The counters keep their distance to the corner on the 960-unit screen.
  const engine::Vector2 corner{kCornerIn, kTopBarLift};
  Shift({w->playerPanel.Get(), w->playerNameLabel.Get(), w->playerAvatarIcon.Get(), w->stepGatedElement.Get(),
         w->playerPanelButton.Get(), w->playerLevelLabel.Get(), w->playerLevelIcon.Get(), w->playerLevelIconAlt.Get(),
         w->experienceBar.Get(), w->ownPlayerPanelExtra.Get(), w->playerAvatar.Get(), w->rankButton.Get(),
         w->rankPointsLabel.Get(), w->rankRewardMark.Get(), w->rankCountdownElement.Get(), w->rankIntroLabel.Get(),
         w->rankCountdownLabel.Get(), w->rankCountdownIdleElement.Get(), w->hudToggleElement.Get(),
         w->refreshHiddenButton.Get(), w->ownBaseButtonA.Get(), Named(w, "OwnBaseButtonAChip"),
         w->ownBaseButtonB.Get(), w->clanNameFrame.Get(), w->clanNameButton.Get()},
        corner, ScreenAnchor::TopLeft);
  for (const engine::Ref<Element2D>& tier : w->panelRankBadgeTiers) Shift({tier.Get()}, corner, ScreenAnchor::TopLeft);
  Shift({w->playerCounterLabel.Get(), w->featureFlagElement.Get(), w->scoreLabel.Get(), w->scoreChangeLabel.Get(),
         w->scoreInfoButton.Get(), w->workSlotCountLabel.Get(), w->workSlotCountEffect.Get(), w->workSlotButton.Get(),
         Named(w, "BuyWorkSlotChip"), w->statusTimerLabel.Get(), w->statusOverElement.Get(), w->statusTimerEffect.Get()},
        corner, ScreenAnchor::Top);
  // The link offer stands in the bottom band beside the left-hand buttons,
  // its title above it clear of the feature notice (in the middle it stood
  // over the base); the notice clears the right-hand columns.
  StandAt(w->linkOfferButton.Get(), {-130.0f, -285.0f}, ScreenAnchor::Bottom);
  StandAt(w->featureNoticeLabel.Get(), {0.0f, -220.0f}, ScreenAnchor::Center);
  // The bands that framed the old rows of buttons would hide the base.
  for (Element2D* band : {w->ownBasePanel.Get(), w->mainGroupA.Get(), w->mainGroupB.Get(), w->mainGroupC.Get(),
                          w->mainGroupD.Get(), w->mainGroupE.Get(), w->mainGroupF.Get()}) {
    Blank(band);
  }
}

}  // namespace game
