/*
 * Binds a participant row and keeps it filled. Bind must come first: it finds the children by
 * name, empties both bars and hooks the click. FillParticipant then stores the shared participant
 * and writes its picture, name and bar fills; the click listener tests that same pointer. Children
 * that are not found are skipped.
 */
#include "game/screens/clanwar/MemberRowBinder.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"
#include "game/ui/kit/ProgressBar2D.h"

namespace game {
namespace {

// A maximum of 0 gives an empty bar instead of a division by zero. The casts keep the fraction, so
// 3 of 4 gives 0.75 rather than 0.
float Fraction(int32_t used, int32_t max) {
  return max == 0 ? 0.0f : static_cast<float>(used) / static_cast<float>(max);
}

}  // namespace

void MemberRowBinder::Bind(engine::Component* holder) {
  MatchFlowRowBinder::Bind(holder);
  pictureLabel = FindChild<Label2D>(kPictureChild);
  nameLabel = FindChild<Label2D>(kNameChild);
  unitsBar = FindChild<ProgressBar2D>(kUnitsBarChild);
  commandersBar = FindChild<ProgressBar2D>(kCommandersBarChild);
  if (unitsBar) unitsBar->SetValue(0.0f);
  if (commandersBar) commandersBar->SetValue(0.0f);
  rowButton = FindChild<Toggle2D>(kButtonChild);
  if (Toggle2D* button = rowButton.Get()) {
    std::weak_ptr<bool> alive = alive_;
    button->AddListener(UiEventKind::Click, [this, alive](const UiEvent&) {
      // The button may hold this listener longer than the row lives, so the weak token is tested
      // before any member is read.
      if (alive.expired() || !participant || !clickCallback) return;
      clickCallback(*this);
    });
  }
  for (std::string_view name : {kHiddenChildA, kHiddenChildB}) {
    if (auto* hidden = FindChild<Element2D>(name)) hidden->SetVisible(false);
  }
}

void MemberRowBinder::FillParticipant(std::shared_ptr<ClanWarParticipant> p) {
  participant = std::move(p);
  if (!participant) return;
  if (pictureLabel) ProfilePictureCache::Instance().ShowPicture(pictureLabel.Get(), participant->avatar);
  if (nameLabel) nameLabel->SetText(participant->name);
  // The war base's lineup values: units used and their maximum, commanders
  // used and theirs.
  if (unitsBar) unitsBar->SetValue(Fraction(participant->lineupValue1, participant->lineupValue2));
  if (commandersBar) commandersBar->SetValue(Fraction(participant->lineupValue3, participant->lineupValue4));
}

}  // namespace game
