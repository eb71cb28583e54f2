// The overview's war map: the 60 numbered slot markers, one side's
// participants drawn on their markers (created once per marker and reused),
// the selection centred in the map's view, and the opponent the player is
// advised to attack during the battle phase.

#include <charconv>
#include <limits>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarState.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/screens/clanwar/MatchStatusWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ScrollView2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr std::string_view kAnchorName = "Anchor";
constexpr std::string_view kButtonName = "Button";
constexpr std::string_view kSlotKey = "slot";
constexpr std::string_view kSideClip = "side_switch";
// The name label: "No.", the list position, ": " and the name.
constexpr std::string_view kNamePrefix = "No.";
constexpr std::string_view kNameMiddle = "";
constexpr std::string_view kNameSeparator = " ";
constexpr int32_t kFullStars = 3;

template <class T>
void SetShown(T* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}

// Returns null both when the path finds no child and when the child lacks the component, so
// callers need a single null check.
template <class T>
T* Child(engine::GameObject* object, std::string_view path) {
  engine::Transform* child = object->transform()->Find(std::string(path));
  return child != nullptr ? child->GetComponent<T>() : nullptr;
}

// Marker names use two digits, so 7 becomes 07 while 12 stays as it is.
std::string TwoDigits(int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The slot number at the end of a participant object's name; nothing when
// the name does not end in one.
std::optional<int32_t> SlotOfName(const std::string& name) {
  const std::string_view prefix = MatchResultWindow::kParticipantPrefix;
  // A name that is only the prefix has no number to read and is refused along with names that
  // start differently.
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  int32_t value = 0;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size();
  const auto [end, error] = std::from_chars(first, last, value);
  // The number must reach the end of the name: the prefix followed by 12 gives 12, while 12b stops
  // before the end and gives nothing. Overflow is reported through the error code.
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

// True only when the first phase has run out and the second still has time left; missing timing
// counts as not running.
bool BattlePhaseRunning() {
  const ClanWarTiming* t = ClanWarState::Instance().GetTiming();
  return t != nullptr && t->phase2Seconds > 0 && t->phase1Seconds <= 0;
}

}  // namespace

// Finds the markers by name in the scene, from 01 up to kSlotCount. A missing marker leaves a gap
// in the map and does not stop the search. Each is stored with its slot number and hidden until
// ShowSide finds a participant for it.
void MatchResultWindow::CollectSlotMarkers() {
  slotMarkers.emplace();
  for (int32_t n = 1; n <= kSlotCount; ++n) {
    engine::GameObject* object = engine::GameObject::Find(std::string(kSlotMarkerPrefix) + TwoDigits(n));
    if (object == nullptr) continue;
    auto* marker = object->GetComponent<Element2D>();
    if (marker == nullptr) continue;
    marker->SetData(kSlotKey, n);
    slotMarkers->insert_or_assign(n, engine::Ref<Element2D>(marker));
    marker->SetVisible(false);
  }
}

// Switches the map to one side: banners and hints first, then the participant data, then the
// markers. Participant objects are built the first time a slot is needed and only refilled
// afterwards, so switching back and forth does not pile up objects under a marker.
void MatchResultWindow::ShowSide(bool ownSide) {
  ownSideShown = ownSide;
  ClanWarModel& model = ClanWarModel::Instance();
  if (ownSide) {
    SetShown(ownBanner.Get(), true);
    SetShown(opposingBanner.Get(), false);
    if (const auto& own = model.GetOwnParticipant()) SelectRow(own->mapPosition);
    SetShown(opposingViewHint.Get(), false);
    SetShown(ownViewHint.Get(), true);
  } else {
    SetShown(ownBanner.Get(), false);
    SetShown(opposingBanner.Get(), true);
    SetShown(opposingViewHint.Get(), true);
    SetShown(ownViewHint.Get(), false);
    if (const auto& first = model.GetFirstOpponent()) SelectRow(first->mapPosition);
  }
  const auto& side = ownSide ? model.GetOwnBySlot() : model.GetOpponentsBySlot();
  // Takes a copy of the side's slots. When the model has no data yet the map becomes empty, and
  // the markers all end up hidden.
  participantsBySlot = side.value_or(ClanWarModel::BySlot{});
  // Must come before the drawing loop, since ShowParticipant compares each user id with
  // suggestedTarget to decide on the target mark.
  if (!ownSide) suggestedTarget = FindSuggestedTarget();
  if (slotMarkers) {
    // Everything is hidden first, so a slot that only the previous side occupied does not stay on
    // the map.
    for (const auto& [n, marker] : *slotMarkers) SetShown(marker.Get(), false);
  }
  for (const auto& [k, p] : participantsBySlot) {
    const engine::Ref<Element2D>* marker = slotMarkers ? slotMarkers->find(k) : nullptr;
    if (marker == nullptr || !*marker) continue;
    (*marker)->SetVisible(true);
    const std::string name = std::string(kParticipantPrefix) + std::to_string(k);
    // The object's name is the key for reuse: slot 5 looks for the prefix followed by 5 under its
    // marker, and when it is there only its contents change.
    engine::Transform* existing = (*marker)->transform()->Find(name);
    if (existing != nullptr) {
      ShowParticipant(existing->gameObject(), p);
      continue;
    }
    const engine::GameObject* prefab = engine::Prefabs::GetTemplate(kParticipantPrefabPath);
    if (prefab == nullptr) continue;
    engine::GameObject* object = engine::Instantiate(prefab, (*marker)->transform());
    if (object == nullptr) continue;
    if (engine::Transform* anchor = (*marker)->transform()->Find(std::string(kAnchorName))) {
      // The anchor marks where the participant goes; once the object has taken its position, the
      // anchor is switched off. A marker without one gets the object at its own origin.
      object->transform()->SetPosition(anchor->position());
      anchor->gameObject()->SetActive(false);
    } else {
      object->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    if (auto* button = Child<Button2D>(object, kButtonName)) {
      // The participant's map position is the row's key, and the slot key stands in when the entry
      // is null. The same value goes on the button and into rowsBySlot, so a click leads back to
      // this row.
      button->SetData(kSlotKey, p ? p->mapPosition : k);
      const UiEventHandler click = UiEventHandler::Bind(this, &MatchResultWindow::OnParticipantClicked);
      BindClick(button, click);
      if (!rowsBySlot) rowsBySlot.emplace();
      rowsBySlot->insert_or_assign(p ? p->mapPosition : k, engine::Ref<Button2D>(button));
    }
    // The name is given only after creation and has two uses later: the next ShowSide finds the
    // object by it, and SelectRow reads the slot number out of it.
    object->SetName(name);
    ShowParticipant(object, p);
  }
  const ClanWarTiming* timing = ClanWarState::Instance().GetTiming();
  // Only the opposing side, with at least one second of the second phase left, goes on to select
  // the suggested target. This waits until after the loop because the first visit creates the rows
  // there.
  if (timing == nullptr || timing->phase2Seconds < 1 || ownSide) return;
  if (!suggestedTarget.empty()) {
    if (const auto target = model.FindParticipant(suggestedTarget)) SelectRow(target->mapPosition);
  }
}

// Selects the slot's row, remembers its object, centres the map on it and redraws it. When the
// slot has no row the method returns before deselecting, so the previous selection stays.
void MatchResultWindow::SelectRow(int32_t slot) {
  if (!rowsBySlot) return;
  const engine::Ref<Button2D>* row = rowsBySlot->find(slot);
  if (row == nullptr || !*row) return;
  DeselectAllRows();
  (*row)->SetSelected(true);
  // The button's parent is the participant object, and that object's parent is the slot marker,
  // whose position the map is centred on.
  engine::Transform* parent = (*row)->transform()->parent();
  selectedObject = parent != nullptr ? parent->gameObject() : nullptr;
  if (!selectedObject) return;
  engine::Transform* marker = selectedObject->transform()->parent();
  if (warMap && marker != nullptr) {
    const engine::Vector3 at = marker->position();
    const engine::Vector2 view = warMap->viewSize;
    const engine::Vector3 offset = warMap->offset();
    // Half the view minus the marker's position is the offset wanted, and taking off the present
    // offset leaves the distance to scroll. With a view 800 wide, a marker at 300 and an offset of
    // 40, that is 400 - 300 - 40 = 60.
    warMap->ScrollBy(view.x * 0.5f - at.x - offset.x, view.y * 0.5f - at.y - offset.y);
  }
  if (const auto number = SlotOfName(selectedObject->name())) {
    if (const auto* participant = participantsBySlot.find(*number)) ShowParticipant(selectedObject.Get(), *participant);
  }
}

// Relies on SelectRow having set selectedObject. The participant is looked up again by the number
// in the object's name, so the card shows the data of the side now on the map.
void MatchResultWindow::OpenSelectedParticipantCard() {
  const auto number = selectedObject ? SlotOfName(selectedObject->name()) : std::nullopt;
  const auto* participant = number ? participantsBySlot.find(*number) : nullptr;
  if (participant == nullptr) return;
  if (auto* card = WindowManager::Instance().GetOrCreate<MatchStatusWindow>()) {
    card->Open();
    card->ShowParticipant(*participant);
  }
}

// Returns the user id of the opponent to advise, or an empty string when the player's own record
// or the opponents are unknown, or when no opponent has a war value of at least 1.
std::string MatchResultWindow::FindSuggestedTarget() {
  const ClanWarModel& model = ClanWarModel::Instance();
  const auto& self = model.GetOwnParticipant();
  if (!self) return {};
  const int32_t own = self->warValue;
  const auto& opponents = model.GetOpponentsBySlot();
  if (!opponents) return {};
  std::vector<std::shared_ptr<ClanWarParticipant>> candidates;
  for (const auto& [slot, p] : *opponents) {
    // First choice are opponents who still have stars to give, meaning fewer than three taken.
    if (p && p->markerStars < kFullStars && p->warValue >= 1) candidates.push_back(p);
  }
  // When every eligible opponent has already given three stars, the star condition is dropped so
  // there is still somebody to suggest.
  if (candidates.empty()) {
    for (const auto& [slot, p] : *opponents) {
      if (p && p->warValue >= 1) candidates.push_back(p);
    }
  }
  // The closest by strength, the earlier on a tie: first among those not
  // stronger than the player, then among the stronger ones.
  const auto closest = [&](bool stronger) -> std::string {
    std::string best;
    int64_t bestGap = std::numeric_limits<int64_t>::max();
    for (const auto& p : candidates) {
      // Each pass looks at one group. With an own value of 50 and opponents at 45, 52 and 40, the
      // first pass skips 52 and picks 45 with a gap of 5, although 52 is nearer. An equal opponent
      // belongs to the first pass, with gap 0.
      if ((own < p->warValue) != stronger) continue;
      // The subtraction is done in 64 bits so that it cannot overflow, and its order keeps the gap
      // from being negative in either group.
      const int64_t gap = stronger ? int64_t{p->warValue} - own : int64_t{own} - p->warValue;
      if (gap < bestGap) {
        bestGap = gap;
        best = p->userId;
      }
    }
    return best;
  };
  std::string chosen = closest(false);
  // An empty id means the first pass found nobody, so a stronger opponent is suggested only when
  // no equal or weaker one exists.
  if (chosen.empty()) chosen = closest(true);
  return chosen;
}

// Fills one participant object and can be called again on the same object, also for a participant
// of the other side, so it sets or clears what an earlier call may have left. A child that is not
// there is skipped.
void MatchResultWindow::ShowParticipant(engine::GameObject* o, const std::shared_ptr<ClanWarParticipant>& p) {
  const ClanWarModel& model = ClanWarModel::Instance();
  // The summaries are refreshed before the null check, so they are updated even when there is
  // nothing to draw.
  ownSummary = model.GetOwnSummary();
  opponentSummary = model.GetOpponentSummary();
  if (o == nullptr || !p) return;
  auto* name = Child<Label2D>(o, "Name");
  auto* ownLevel = Child<Label2D>(o, "OwnLevel");
  auto* opposingLevel = Child<Label2D>(o, "OpposingLevel");
  auto* picture = Child<Label2D>(o, "Picture");
  std::array<Label2D*, 3> ownStars{};
  std::array<Label2D*, 3> opposingStars{};
  std::array<Label2D*, 3> emptyStars{};
  for (size_t i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    ownStars[i] = Child<Label2D>(o, "Stars/OwnStar" + n);
    opposingStars[i] = Child<Label2D>(o, "Stars/OpposingStar" + n);
    emptyStars[i] = Child<Label2D>(o, "Stars/EmptyStar" + n);
  }
  auto* highlight = Child<Label2D>(o, "Highlight");
  if (!highlights) highlights.emplace();
  if (highlight != nullptr) {
    // Registered under the user id at each draw, because the object at a slot can pass to another
    // participant when the side changes. ShowAttackNotice finds it through this map.
    highlights->insert_or_assign(p->userId, engine::Ref<Element2D>(highlight));
    // Both ids must be set before anything is lit, so with no attack notice current a redraw
    // switches the highlight off.
    highlight->SetVisible(!highlightedAttacker.empty() && !highlightedDefender.empty() &&
                          (p->userId == highlightedAttacker || p->userId == highlightedDefender));
  }
  // The level label follows the participant's clan, while the star set further down follows the
  // side on show.
  const bool ownClan = p->clanId == ClanModel::Instance().GetClanId();
  SetShown(ownClan ? ownLevel : opposingLevel, true);
  SetShown(ownClan ? opposingLevel : ownLevel, false);
  if (Label2D* level = ownClan ? ownLevel : opposingLevel) level->SetText(std::to_string(p->level));
  if (name != nullptr) {
    name->SetText(std::string(kNamePrefix) + std::to_string(p->number) + std::string(kNameMiddle) +
                  std::string(kNameSeparator) + p->name);
    name->SetVisible(true);
  }
  if (picture != nullptr) ProfilePictureCache::Instance().ShowPicture(picture, p->avatar);
  // Earned stars of both colours are cleared first; an object that showed three stars for one side
  // would otherwise keep them when refilled for a participant with one.
  for (size_t i = 0; i < 3; ++i) {
    SetShown(ownStars[i], false);
    SetShown(opposingStars[i], false);
  }
  const std::array<Label2D*, 3>& set = ownSideShown ? ownStars : opposingStars;
  // The three positions are split between earned and empty marks: one star shows mark 1 earned
  // with 2 and 3 empty, and two stars show 1 and 2 earned with 3 empty. A count outside 0 to 3
  // leaves the earned stars hidden.
  switch (p->markerStars) {
    case 0:
      for (Label2D* mark : emptyStars) SetShown(mark, false);
      break;
    case 1:
      SetShown(set[0], true);
      SetShown(emptyStars[1], true);
      SetShown(emptyStars[2], true);
      break;
    case 2:
      SetShown(set[0], true);
      SetShown(set[1], true);
      SetShown(ownStars[2], false);
      SetShown(emptyStars[1], false);
      SetShown(emptyStars[2], true);
      break;
    case kFullStars:
      for (Label2D* star : set) SetShown(star, true);
      SetShown(emptyStars[1], false);
      SetShown(emptyStars[2], false);
      break;
    default:
      break;
  }
  if (auto* target = Child<Label2D>(o, "Target")) {
    const auto& self = model.GetOwnParticipant();
    // The mark shows on the suggested opponent only, and only while the player can act on it: the
    // battle phase is running and the player has an attack left.
    target->SetVisible(BattlePhaseRunning() && self && self->attacksUsed < kAttacksPerParticipant &&
                       p->userId == suggestedTarget);
  }
}

// Plays the clip on the banner of the side that ownSideShown names at this moment, so callers run
// it before ShowSide. The done flag stays false until OnSideAnimationFinished sets it.
void MatchResultWindow::StartSideAnimation() {
  sideAnimationDone = false;
  const engine::Ref<Element2D>& banner = ownSideShown ? ownBanner : opposingBanner;
  if (!banner) return;
  if (auto* animation = banner->gameObject()->GetComponent<TimescaleIndependentAnimation>()) {
    animation->Play(std::string(kSideClip));
  }
}

// Closes the card and clears the row highlight, but keeps selectedObject, which still names the
// last participant chosen.
void MatchResultWindow::CloseDetails() {
  CloseParticipantCard();
  DeselectAllRows();
}

}  // namespace game
