/*
 * Shows one commander's portrait and name in a window whose layout is built in code. The prefab
 * builder binds the elements to fields, showing the window wires its buttons, and the two entry
 * points that take a commander open the window first and fill it afterwards. Closing runs the
 * stored callback and then engages the frame guard. The skills, equipment, growth and share
 * buttons all end in the same notice.
 */
#include "game/screens/commanders/CommanderPortraitWindow.h"

#include <charconv>
#include <memory>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "game/base/SoundPlayer.h"
#include "game/core/DebugLog.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/CommanderRow.h"
#include "game/models/SceneRefs.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 242;

}  // namespace

engine::GameObject* CommanderPortraitWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("CommanderPortrait", parent);
  auto* w = b.Window<CommanderPortraitWindow>();
  b.Modal(w->screen.Get());
  b.Image("Frame", {0, 0}, {760, 540});
  b.Label("Portrait", {-160, 20}, {320, 400}).Bind(w->portraitLabel);
  b.Label("Name", {-160, -220}, {320, 40}).Bind(w->nameLabel);
  b.Button("Close", {350, 240}, {60, 60}).Text("X").Bind(w->buttonA);
  b.Image("Detail", {200, 20}, {320, 360}).Bind(w->detailPanel);
  // Until Out, elements are placed inside the detail panel, so the button hides together with it.
  // At {140, 160} with a size of 40 it reaches 160 and 180, exactly half of the panel's 320 by
  // 360, which puts it in the corner.
  b.Into(w->detailPanel.Get());
  b.Button("HideDetail", {140, 160}, {40, 40}).Text("-").Bind(w->buttonB);
  b.Out();
  // Under the detail, inside the frame: the skills, then a row of three.
  b.Button("Skills", {195, -185}, {150, 44}).TextKey("portrait_skills").Fit().Bind(w->buttonC);
  // The area spans x from 20 to 370 and y from -260 to -216, inside the frame's edges at 380 and
  // -270. The skills button ends at -207, so moving either one by more than 9 units towards the
  // other makes them overlap.
  const std::vector<LayoutArea> row = LayoutArea::Of({350, 44}, {195, -238}).Row(3, 10);
  b.Button("Growth", row[0].centre, row[0].size).TextKey("portrait_growth").Fit().Bind(w->buttonE);
  b.Button("Equipment", row[1].centre, row[1].size).TextKey("portrait_equipment").Fit().Bind(w->buttonD);
  b.Button("Share", row[2].centre, row[2].size).TextKey("portrait_share").Fit().Bind(w->buttonF);
  return b.root();
}

void CommanderPortraitWindow::RegisterWindow() {
  // The window row and the prefab builder are registered under the same path, so a change to one
  // must be made to both.
  WindowManager::Instance().AddRow<CommanderPortraitWindow>(kWindowRow, std::string(kPrefabPath),
                                                            WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &CommanderPortraitWindow::BuildPrefab);
}

void CommanderPortraitWindow::Show() {
  Screen2DHandler::Show();
  using Handler = void (CommanderPortraitWindow::*)(const UiEvent&);
  // The table pairs fields with handlers, and the letters do not run in step: buttonD, equipment,
  // goes to handler B, while buttonE, growth, goes to handler C. It points at the fields
  // themselves, so a button that was not bound is skipped below.
  const std::pair<engine::Ref<Button2D>*, Handler> wiring[] = {
      {&buttonA, &CommanderPortraitWindow::OnClose},        {&buttonB, &CommanderPortraitWindow::OnHideDetail},
      {&buttonC, &CommanderPortraitWindow::OnUnavailableA}, {&buttonD, &CommanderPortraitWindow::OnUnavailableB},
      {&buttonE, &CommanderPortraitWindow::OnUnavailableC}, {&buttonF, &CommanderPortraitWindow::OnUnavailableD}};
  for (const auto& [button, handler] : wiring) {
    if (*button) (*button)->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, handler));
  }
}

void CommanderPortraitWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) sound->Play(kOpenSound);
  // Every opening starts with the detail panel hidden, whatever state the last use left it in.
  if (detailPanel) detailPanel->SetVisible(false);
}

// Opening comes before parsing, so an id that is malformed or has no row still leaves the window
// open, with its portrait and name untouched.
void CommanderPortraitWindow::OpenWithCommanderId(const std::string& commanderId) {
  Open();
  int32_t id = 0;
  const char* end = commanderId.data() + commanderId.size();
  const auto [last, error] = std::from_chars(commanderId.data(), end, id);
  // The whole text must be a number: "12a" parses as 12 but stops before the end and is rejected,
  // as are an empty string and a value too large for 32 bits.
  if (error != std::errc() || last != end) return;
  if (const std::shared_ptr<const CommanderRow> row = GameDataRegistry::Instance().GetCommanderRow(id)) {
    ShowCommander(*row);
  }
}

void CommanderPortraitWindow::OpenWithCommanderRow(const CommanderRow& row) {
  Open();
  ShowCommander(row);
}

void CommanderPortraitWindow::ShowCommander(const CommanderRow& row) {
  if (portraitLabel) portraitLabel->SetTexture(ResourceLoader::Instance().LoadIconByPath(row.column4));
  if (nameLabel) nameLabel->SetText(row.GetName());
}

// The first callback stored wins, and later calls change nothing while it is set. Closing does not
// clear it, so it runs again at each close.
void CommanderPortraitWindow::SetClosedCallback(ClosedCallback callback) {
  if (!closedCallback) closedCallback = std::move(callback);
}

void CommanderPortraitWindow::Close() {
  // The base close comes first, so the callback runs after it and may open this window again.
  Screen2DHandler::Close(false);
  if (closedCallback) {
    // A copy: the callback may open this window again and store nothing new.
    const ClosedCallback callback = closedCallback;
    callback();
  }
  // The guard is engaged last, after the callback has returned, and also when no callback is set.
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
}

void CommanderPortraitWindow::OnClose(const UiEvent&) { Close(); }

void CommanderPortraitWindow::OnHideDetail(const UiEvent&) {
  if (detailPanel) detailPanel->SetVisible(false);
}

// The shared end of the four button handlers; it leaves this window open beneath the notice.
void CommanderPortraitWindow::ShowUnavailable() {
  PopupManager::Instance().ShowMessageBoxOfType(MessageBoxStyle::Notice, std::string(),
                                                LocalizedStringTable::Instance().GetText(kUnavailableTextId));
}

void CommanderPortraitWindow::OnUnavailableA(const UiEvent&) {
  DebugLog::Debug("CommanderPortraitWindow: skills");
  ShowUnavailable();
}

void CommanderPortraitWindow::OnUnavailableB(const UiEvent&) {
  DebugLog::Debug("CommanderPortraitWindow: equipment");
  ShowUnavailable();
}

void CommanderPortraitWindow::OnUnavailableC(const UiEvent&) {
  DebugLog::Debug("CommanderPortraitWindow: growth");
  ShowUnavailable();
}

void CommanderPortraitWindow::OnUnavailableD(const UiEvent&) { ShowUnavailable(); }

}  // namespace game
