/*
 * Creates floating texts and labels under the manager's own object and tracks both through
 * references that can outlive their objects, so dead entries are pruned as new ones arrive. A
 * floating text runs from a static request through a coroutine to its animation's end, which
 * destroys it. A label stays until DestroyLabel or DestroyAllLabels removes it. The static calls
 * reach the manager through SceneRefs, while the visibility flag is static and applies to
 * whichever manager creates the next label.
 */
#include "game/base/WorldLabelManager.h"

#include <algorithm>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/Building.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/ResourceBundle.h"
#include "game/base/ResourceBuilding.h"
#include "game/models/KeyedListRegistry.h"
#include "game/models/SceneRefs.h"
#include "game/models/SceneFlags.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UILabel3D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

// The request is recorded before the kind and its prefab are checked, so requestedTexts also holds
// requests that never show anything.
void WorldLabelManager::ShowFloatingText(int32_t kind, std::string text, float x, float y, float z, float delay) {
  WorldLabelManager* manager = SceneRefs::worldLabels.Get();
  if (manager == nullptr) return;
  FloatingTextRequest request{kind, std::move(text), x, y, z, delay};
  // This stores a copy, because the request itself is moved into the coroutine below.
  manager->requestedTexts_.push_back(request);
  if (kind < 1 || kind > 13) return;
  if (!engine::Prefabs::Contains(std::string(kFloatingTextPrefabPrefix) + std::to_string(kind))) return;
  manager->StartCoroutine(manager->FloatingTextRoutine(std::move(request)));
}

// Takes the request by value: the coroutine may resume after the caller has returned, so it must
// own the text. Without a positive delay it does not wait at all.
engine::IEnumerator WorldLabelManager::FloatingTextRoutine(FloatingTextRequest request) {
  if (request.delay > 0.0f) co_await engine::WaitForSeconds{request.delay};
  const std::string path = std::string(kFloatingTextPrefabPrefix) + std::to_string(request.kind);
  engine::GameObject* text = engine::Prefabs::Build(path, transform(), true, [](engine::GameObject&) {});
  if (text == nullptr) co_return;
  if (auto* follow = text->GetComponent<UILabel3D>()) {
    follow->SetCamera(SceneRefs::mainCamera.Get());
    follow->SetFixedPosition(request.x, request.y, request.z);
  }
  // The text element sits under the object; its animation's end takes the
  // object away.
  for (int i = 0; i < text->transform()->childCount(); ++i) {
    // Only the first direct child with a Label2D gets the text and the listener, so one animation
    // end is reported per text. FinishFloatingText counts on this depth when it takes the sender's
    // parent.
    auto* label = text->transform()->GetChild(i)->gameObject()->GetComponent<Label2D>();
    if (label == nullptr) continue;
    label->SetText(request.text);
    label->AddListener(UiEventKind::AnimationEnd, UiEventHandler::Bind(this, &WorldLabelManager::FinishFloatingText));
    break;
  }
  // References to objects destroyed in other ways are dropped here, so the list does not grow with
  // them.
  std::erase_if(floatingTexts_, [](const engine::Ref<engine::GameObject>& t) { return !t; });
  floatingTexts_.emplace_back(text);
  ++shownTextCount_;
  // Moved last, as the loop above still reads the text.
  lastShownText_ = std::move(request);
}

// Skips references whose object is gone and leaves the list as it is, so the result may be shorter
// than the list.
std::vector<engine::GameObject*> WorldLabelManager::floatingTexts() const {
  std::vector<engine::GameObject*> live;
  for (const auto& text : floatingTexts_) {
    if (text) live.push_back(text.Get());
  }
  return live;
}

// The sender is the text element, and its parent is the object the routine built. The entry leaves
// the list before the object is destroyed.
void WorldLabelManager::FinishFloatingText(const UiEvent& event) {
  auto* element = event.GetSenderAs<engine::Component>();
  if (element == nullptr) return;
  engine::Transform* parent = element->transform()->parent();
  if (parent == nullptr) return;
  engine::GameObject* text = parent->gameObject();
  std::erase_if(floatingTexts_, [text](const engine::Ref<engine::GameObject>& t) { return !t || t.Get() == text; });
  engine::Object::Destroy(text);
}

void WorldLabelManager::CollectFromLabel(const UiEvent& event) {
  // A tap is ignored while a message box is open, so a second tap cannot stack another storage
  // notice on the first.
  if (PopupManager::Instance().GetMessageBox() != nullptr || KeyedListRegistry::Instance().PlacementMode) return;
  auto* element = event.GetSenderAs<engine::Component>();
  // The way from tap to building goes up to the label's UILabel3D, on to the target it follows and
  // to that object's Building. A gap anywhere ends the tap silently.
  UILabel3D* follow = element != nullptr ? element->GetComponentInParent<UILabel3D>() : nullptr;
  engine::Transform* target = follow != nullptr ? follow->GetTarget() : nullptr;
  auto* building = target != nullptr ? target->gameObject()->GetComponent<Building>() : nullptr;
  if (building == nullptr || building->GetKind() != BuildingKind::Resource) return;
  auto* producer = dynamic_cast<ResourceBuilding*>(building);
  if (producer == nullptr || !producer->IsReady()) return;
  // Room is checked before collecting, so with full storage the producer is left as it was and
  // only the notice appears.
  if (producer->CheckStorage()) {
    producer->Collect();
    return;
  }
  PopupManager::Instance().ShowMessageBoxOfType(MessageBoxStyle::Notice, std::string(),
                                                LocalizedStringTable::Instance().GetText(kStorageFullText));
}

engine::GameObject* WorldLabelManager::CreateLabel(int32_t kind, engine::Transform* target) {
  // Kinds 1 to 13 are floating texts and have their own prefab path, so they are refused here.
  if (kind < 14 || kind > 35) return nullptr;
  // Labels belong to the own base: with no base shown only the request
  // indicator, on a visited base also the name label.
  if (!SceneFlags::baseView && kind != kAlwaysAllowedKind) return nullptr;
  if (SceneFlags::visitView && kind != kAlwaysAllowedKind && kind != kVisitAllowedKind) return nullptr;
  // Labels of objects that are gone leave the list first.
  std::erase_if(labels_, [](const Label& l) { return !l.object; });
  const std::string path = std::string(kLabelPrefabPrefix) + std::to_string(kind);
  engine::GameObject* label = engine::Prefabs::Build(path, transform(), true, [](engine::GameObject&) {});
  if (label == nullptr) return nullptr;
  // A resource label's tap collects its building.
  if (auto* touch = label->GetComponentInChildren<InteractiveElement2D>(true)) {
    touch->SetSelectable(true);
    // For other kinds the element becomes selectable but gets no listener here.
    if (kind >= 14 && kind <= 17) {
      touch->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &WorldLabelManager::CollectFromLabel));
    }
  }
  // A follow label stays over its target as the base's camera sees it.
  if (auto* follow = label->GetComponent<UILabel3D>()) {
    follow->SetCamera(SceneRefs::mainCamera.Get());
    follow->SetTarget(target);
  }
  // The target is kept for kinds without a UILabel3D too, so GetLabelTarget works for them as
  // well.
  labels_.push_back({label, target});
  // A label made while labels are hidden is still created and listed, so SetAllVisible(true) can
  // show it later.
  if (!labelsVisible) label->SetActive(false);
  return label;
}

// Only objects on the list are destroyed, so passing an object this manager did not create as a
// label leaves it untouched.
bool WorldLabelManager::DestroyLabel(engine::GameObject* label) {
  if (label == nullptr) return false;
  const auto it = std::find_if(labels_.begin(), labels_.end(),
                               [label](const Label& l) { return l.object.Get() == label; });
  if (it == labels_.end()) return false;
  labels_.erase(it);
  engine::Object::Destroy(label);
  return true;
}

engine::Transform* WorldLabelManager::GetLabelTarget(const engine::GameObject* label) const {
  for (const Label& l : labels_) {
    // The first test keeps a null argument from matching an entry whose object is gone.
    if (l.object && l.object.Get() == label) return l.target.Get();
  }
  return nullptr;
}

void WorldLabelManager::ShowFloatingTextAt(int32_t kind, std::string text, const engine::GameObject* target,
                                           float delay) {
  if (target == nullptr) return;
  // The position is taken now, not after the delay, so the text appears here even if the target
  // moves or disappears meanwhile.
  const engine::Vector3 at = target->transform()->position();
  ShowFloatingText(kind, std::move(text), at.x, at.y, at.z, delay);
}

// Zero amounts take no time slot. With 50 of resource 1, 20 of resource 3 and delay 0, "+50"
// starts at 0 s, "+20" at 0.4 s, and 0.8 is returned. An empty bundle returns the delay unchanged.
float WorldLabelManager::ShowBundleGain(const ResourceBundle& bundle, const engine::GameObject* target, float delay) {
  const std::pair<int32_t, int32_t> gains[] = {
      {1, bundle.GetResource1()}, {2, bundle.GetResource2()}, {3, bundle.GetResource3()}, {5, bundle.GetPremium()}};
  for (const auto& [kind, amount] : gains) {
    if (amount == 0) continue;
    ShowFloatingTextAt(kind, std::string(kGainPrefix) + std::to_string(amount), target, delay);
    delay += kGainStep;
  }
  return delay;
}

void WorldLabelManager::DestroyAllLabels() {
  WorldLabelManager* manager = SceneRefs::worldLabels.Get();
  if (manager == nullptr) return;
  for (const Label& label : manager->labels_) {
    if (label.object) engine::Object::Destroy(label.object.Get());
  }
  manager->labels_.clear();
}

void WorldLabelManager::SetAllVisible(bool visible) {
  if (WorldLabelManager* manager = SceneRefs::worldLabels.Get()) {
    for (const Label& label : manager->labels_) {
      if (label.object) label.object->SetActive(visible);
    }
  }
  // Set even when there is no manager, so labels of a manager made later follow it too.
  labelsVisible = visible;
}

namespace {
// A window that hid the labels (the entry board) goes with the session or
// the sign-in that ends its scene: the next base shows its labels.
void ShowLabelsAgain() { WorldLabelManager::labelsVisible = true; }
// The flag is static and survives the manager, so without this a hidden state would carry over
// into the next base.
const ClientSession::Part kSessionPart(SessionPart::SceneFlags, &ShowLabelsAgain, &ShowLabelsAgain);
}  // namespace

}  // namespace game
