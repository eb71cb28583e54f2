#include "game/screens/clan/ClanBadgeWindow.h"

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/api/ServerApiLobby.h"
#include "game/models/ClanModel.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/ResourceLoader.h"
#include "game/models/PlayerData.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 908;

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

}  // namespace

engine::GameObject* ClanBadgeWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ClanBadge", parent);
  auto* w = b.Window<ClanBadgeWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  b.Label("Header", {0, 200}, {700, 40}).Bind(w->headerLabel);
  b.Button("Confirm", {0, -200}, {220, 60}).TextKey("clan_badge_confirm").Bind(w->confirmButton);
  b.Button("Close", {380, 220}, {60, 60}).Text("X").Bind(w->closeButton);
  b.Element<TabView2D>("Kinds", {kThreeTabsX, 0}, {960, 300}).Bind(w->tabView);
  b.Into(w->tabView.Get());
  for (size_t i = 0; i < w->iconLabels.size(); ++i) {
    const float x = 160.0f + 320.0f * static_cast<float>(i);
    engine::Ref<Toggle2D> tab;
    b.Toggle("Kind" + std::to_string(i + 1), {x, 0}, {300, 280}).Bind(tab);
    w->tabView->tabs.emplace_back(tab.Get());
    b.Into(tab.Get());
    // The count just under its token's picture.
    b.Image("Icon", {0, 20}, {80, 80}).Bind(w->iconLabels[i]);
    b.Label("Amount", {0, -36}, {240, 40}).Bind(w->amountLabels[i]);
    b.Out();
  }
  b.Out();
  return b.root();
}

void ClanBadgeWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<ClanBadgeWindow>(kWindowRow, std::string(kPrefabPath), WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &ClanBadgeWindow::BuildPrefab);
}

const std::string& ClanBadgeWindow::GetKindText(int32_t kind) {
  return Text(kind >= 1 && kind <= 3 ? kKindTexts[kind - 1] : kKindTexts[0]);
}

void ClanBadgeWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

void ClanBadgeWindow::Refresh() {
  BindClick(confirmButton, UiEventHandler::Bind(this, &ClanBadgeWindow::OnConfirm));
  BindClick(closeButton, UiEventHandler::Bind(this, &ClanBadgeWindow::OnClose));
  const int32_t rate = ClanModel::Instance().playerInfoValue;
  if (Label2D* header = headerLabel.Get()) header->SetText(SafeFormat::Format(Text(kHeaderText), rate));
  TabView2D* tabs = tabView.Get();
  if (tabs != nullptr) tabs->SelectTab(0);
  const int32_t tokens[3] = {PlayerData::GetCapacity1(), PlayerData::GetCapacity2(), PlayerData::GetCapacity3()};
  const bool third = tokens[2] >= 1;
  for (size_t i = 0; i < iconLabels.size(); ++i) {
    if (i == 2 && !third) break;
    if (Label2D* icon = iconLabels[i].Get()) {
      IconSheet::ShowOr(icon, ResourceLoader::Instance().LoadCategory14Icon(kTokenIcons[i]), Icon::CounterPoints);
    }
    // Widened: a token count times a percentage passes 32 bits.
    const int64_t amount = static_cast<int64_t>(tokens[i]) * rate / 100;
    if (Label2D* label = amountLabels[i].Get()) label->SetText(std::to_string(amount));
  }
  if (tabs != nullptr) {
    engine::Vector3 p = tabs->transform()->localPosition();
    p.x = third ? kThreeTabsX : kTwoTabsX;
    tabs->transform()->SetLocalPosition(p);
    if (tabs->tabs.size() > 2 && tabs->tabs[2]) tabs->tabs[2]->SetVisible(third);
  }
}

void ClanBadgeWindow::OnConfirmClicked() {
  const int32_t kind = tabView ? tabView->GetSelectedIndex() + 1 : 1;
  ServerApi::SetClanBadge(kind);
  Close(false);
}

}  // namespace game
