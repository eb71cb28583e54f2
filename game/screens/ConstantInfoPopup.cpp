/*
 * Builds, registers and runs a small modal window that shows one number from the game's constants,
 * alone and inside a localized sentence. Registration ties a window table row to the prefab path,
 * and the builder behind that path fills the element references that the other methods use.
 * Showing wires the buttons and opening fills in the content, while both buttons end in the same
 * close, which also resets the home screen's mode.
 */
#include "game/screens/ConstantInfoPopup.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/battle/control/HomeScreenMode.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/models/SceneRefs.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 129;

}  // namespace

engine::GameObject* ConstantInfoPopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ConstantInfo", parent);
  auto* w = b.Window<ConstantInfoPopup>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {560, 320});
  b.Button("Close", {250, 130}, {48, 48}).Text("X").Bind(w->cornerCloseButton);
  b.Image("Icon", {-180, 30}, {80, 80}).Bind(w->iconElement);
  // The demo's constant is an amount of the premium currency.
  b.LeadingIcon(b.Label("Value", {-60, 30}, {160, 48}).Bind(w->valueLabel), Icon::Premium);
  b.Label("Sentence", {0, -40}, {500, 40}).Bind(w->sentenceLabel);
  b.Button("Ok", {0, -110}, {200, 64}).Text("OK").Bind(w->okButton);
  return b.root();
}

void ConstantInfoPopup::RegisterWindow() {
  // The row and the prefab must carry the same path, since the path is what joins them.
  WindowManager::Instance().AddRow<ConstantInfoPopup>(kWindowRow, std::string(kPrefabPath),
                                                      WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &ConstantInfoPopup::BuildPrefab);
}

void ConstantInfoPopup::Show() {
  Screen2DHandler::Show();
  // One handler serves both buttons; it goes through OnClose to Close(false), so either way out
  // also resets the mode.
  const UiEventHandler close = UiEventHandler::Bind(this, &ConstantInfoPopup::OnClose);
  if (cornerCloseButton) cornerCloseButton->AddListener(UiEventKind::Click, close);
  if (okButton) okButton->AddListener(UiEventKind::Click, close);
}

void ConstantInfoPopup::Open() {
  Screen2DHandler::Open();
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  // Without loaded game data the value comes from a default-constructed GameConstants, so the
  // window still has a number to show.
  const int32_t value = constants != nullptr ? constants->PopupAmountB : GameConstants().PopupAmountB;
  if (valueLabel) valueLabel->SetText(std::to_string(value));
  if (sentenceLabel) {
    // The sentence is formatted with the same value as the label, so the two can't disagree.
    sentenceLabel->SetText(SafeFormat::Format(LocalizedStringTable::Instance().GetText(kSentenceTextId), value));
  }
  IconSheet::ShowOr(iconElement.Get(), ResourceLoader::Instance().LoadCategory7Icon(kIconName), Icon::Premium);
}

void ConstantInfoPopup::Close(bool flag) {
  Screen2DHandler::Close(flag);
  // The reference is tested first because the popup may close while no home screen mode is set.
  if (SceneRefs::homeScreenMode) SceneRefs::homeScreenMode->Reset();
}

}  // namespace game
