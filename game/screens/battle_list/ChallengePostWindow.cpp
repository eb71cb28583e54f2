/*
 * Lets the player pick a mode, write a message and post both as a challenge. The reply to
 * RequestChallengeMarks opens the window; Open runs Refresh, which chooses a starting mode and has
 * RedrawModes draw the row from the slot states. Update then lays the running cooldowns over that
 * drawing and keeps the message within its limit. The end of a text entry calls Post, which sends
 * selectedMode, where -1 means that no mode is chosen.
 */
#include "game/screens/battle_list/ChallengePostWindow.h"

#include <cmath>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/api/ServerApi.h"
#include "engine/runtime/Time.h"
#include "engine/text/Utf16.h"
#include "game/api/ServerApiBattle.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/ResourceLoader.h"
#include "game/models/ModeSlotModel.h"
#include "game/platform/AccountSession.h"
#include "game/platform/ClientSettings.h"
#include "game/models/ChatModel.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/TouchKeyboardService.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 179;
// Modes that are always open to a challenge.
constexpr int32_t kAlwaysOpenModes[] = {1, 2, 6};

// Text of blanks alone gives an empty string, which Post refuses to send. For " hi " first is 1
// and last is 2, so two characters are kept.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The first `limit` characters (UTF-16 units, never half a pair).
std::string FirstCharacters(const std::string& text, size_t limit) {
  std::u16string units = engine::Utf8ToUtf16(text);
  if (units.size() <= limit) return text;
  size_t cut = limit;
  // A high surrogate as the last kept unit would lose its partner. With a limit of 50 and a pair
  // in units 49 and 50, units[49] is the high half, so the cut moves to 49.
  if (cut > 0 && units[cut - 1] >= 0xD800 && units[cut - 1] <= 0xDBFF) --cut;
  units.resize(cut);
  return engine::Utf16ToUtf8(units);
}

}  // namespace

engine::GameObject* ChallengePostWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ChallengePost", parent);
  auto* w = b.Window<ChallengePostWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {900, 520});
  b.Button("Close", {420, 230}, {60, 60}).Text("X").Bind(w->closeButton);
  b.Button("Edit", {300, -180}, {160, 60}).TextKey("challenge_edit").Bind(w->editButton);
  for (size_t i = 0; i < kModes; ++i) {
    // The centres run from -350 for the first mode to 350 for the eighth, 100 apart, which leaves
    // 10 between elements 90 wide.
    const float x = -350.0f + 100.0f * static_cast<float>(i);
    auto mode = b.Image("Mode" + std::to_string(i + 1), {x, 100}, {90, 120});
    b.Into(mode);
    b.Toggle(std::string(kSelectMarkChild), {0, 0}, {90, 120});
    // The mode's picture (or its pictogram) on the select mark.
    b.Image(std::string(kIconChild), {0, 10}, {70, 70});
    auto holder = b.Image(std::string(kCountdownHolderChild), {0, -45}, {90, 30});
    b.Into(holder);
    b.Label(std::string(kCountdownLabelChild), {0, 0}, {90, 30});
    // The first Out leaves the countdown holder, the second the mode element, so the next mode is
    // built beside this one and not inside it.
    b.Out().Out();
    w->modeElements[i] = mode.get();
  }
  b.TextField("Message", {-80, -180}, {560, 60}).Bind(w->messageField);
  return b.root();
}

namespace {
// The challenge marks' reply opens the post window on them.
void GiveReplySteps() {
  ServerApi::SetScreenStep("RequestChallengeMarks", "ChallengePostWindow", [](ServerRequest&) {
    if (auto* window = WindowManager::Instance().GetOrCreate<ChallengePostWindow>()) window->Open();
  });
}
}  // namespace

void ChallengePostWindow::RegisterWindow() {
  GiveReplySteps();
  WindowManager::Instance().AddRow<ChallengePostWindow>(kWindowRow, std::string(kPrefabPath),
                                                        WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &ChallengePostWindow::BuildPrefab);
}

// A mode is selectable exactly when the result equals its own number. The two other states, 0 and
// 100, lie outside modes 1 to 8 and cannot be mistaken for one. A slot both locked and empty
// counts as locked.
int32_t ChallengePostWindow::ModeState(int32_t mode) {
  for (const int32_t open : kAlwaysOpenModes) {
    if (mode == open) return mode;
  }
  const ModeSlotModel& slots = ModeSlotModel::Instance();
  if (slots.IsSlotLocked(mode)) return kLockedState;
  if (slots.GetEmptyFlag(mode)) return kEmptyState;
  return mode;
}

bool ChallengePostWindow::CooldownLeft(int32_t mode, int32_t& seconds) {
  const ChatModel& chat = ChatModel::Instance();
  const int32_t* length = chat.challengeMarks.find(mode);
  if (length == nullptr) return false;
  const float* recorded = chat.challengeMarkTimes.find(mode);
  // A mode with a length but no recorded time counts as recorded at time zero.
  const float since = engine::Time::realtimeSinceStartup() - (recorded != nullptr ? *recorded : 0.0f);
  // Saturated: the longest cooldown, recorded this moment, rounds past int32 in float.
  seconds = engine::SaturateToInt32(std::trunc(static_cast<float>(*length) - since));
  return true;
}

// Looks among the mode's direct children first, then inside the countdown holder. An index out of
// range, an empty element or an unknown name gives null, so callers test the result.
Element2D* ChallengePostWindow::ModeChild(size_t index, std::string_view name) const {
  Element2D* mode = index < modeElements.size() ? modeElements[index].Get() : nullptr;
  engine::Transform* child = mode != nullptr ? mode->transform()->Find(std::string(name)) : nullptr;
  if (child == nullptr && mode != nullptr) {
    // The countdown label sits inside its holder.
    if (engine::Transform* holder = mode->transform()->Find(std::string(kCountdownHolderChild))) {
      child = holder->Find(std::string(name));
    }
  }
  return child != nullptr ? child->GetComponent<Element2D>() : nullptr;
}

Toggle2D* ChallengePostWindow::SelectMark(size_t index) const {
  return dynamic_cast<Toggle2D*>(ModeChild(index, kSelectMarkChild));
}

void ChallengePostWindow::Show() {
  Screen2DHandler::Show();
  GiveReplySteps();
  BindClick(closeButton.Get(), this, &ChallengePostWindow::OnCloseClicked);
  BindClick(editButton.Get(), this, &ChallengePostWindow::OpenKeyboard);
  if (messageField) {
    messageField->SetBeginEditCallback([](TextField2D*) {});
    // Ending the text entry is what sends the challenge; the edit button only opens the keyboard.
    messageField->SetEndEditCallback([this](TextField2D*) { Post(); });
  }
  for (size_t i = 0; i < kModes; ++i) {
    Toggle2D* mark = SelectMark(i);
    if (mark == nullptr) continue;
    // OnModeClicked reads the mode back from this index, which counts from 1 while the array
    // counts from 0.
    mark->index = static_cast<int32_t>(i + 1);  // the mode it picks
    BindClick(mark, this, &ChallengePostWindow::OnModeClicked);
  }
}

void ChallengePostWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

void ChallengePostWindow::Refresh() {
  if (messageField) messageField->SetText(LocalizedStringTable::Instance().GetText(kDefaultMessageText));
  selectedMode = ClientSettings::Instance().GetActiveLayout();
  int32_t left = 0;
  // Clearing the choice lets RedrawModes pick another mode in its place.
  if (CooldownLeft(selectedMode, left)) selectedMode = -1;
  RedrawModes();
}

void ChallengePostWindow::RedrawModes() {
  ResourceLoader& loader = ResourceLoader::Instance();
  for (size_t i = 0; i < kModes; ++i) {
    const auto mode = static_cast<int32_t>(i + 1);
    const int32_t state = ModeState(mode);
    // Each countdown starts hidden; Update shows those still running.
    if (Element2D* holder = ModeChild(i, kCountdownHolderChild)) holder->SetVisible(false);
    Toggle2D* mark = SelectMark(i);
    auto* icon = dynamic_cast<Label2D*>(ModeChild(i, kIconChild));
    if (state == mode) {
      if (mark != nullptr) {
        mark->SetVisible(true);
        mark->SetOn(false);
      }
      // A mode without a picture of its own shows the battle's pictogram.
      if (icon != nullptr) {
        IconSheet::ShowOr(icon, loader.LoadCategory12Icon(std::string(kModeIconPrefix) + std::to_string(mode)),
                          Icon::Event);
      }
      int32_t left = 0;
      // The loop goes upward, so the lowest selectable mode without a cooldown fills an empty
      // choice. If 1 has a cooldown and 2 has none, 2 is taken and later modes leave it alone.
      if (selectedMode == -1 && !CooldownLeft(mode, left)) selectedMode = mode;
      if (mark != nullptr && selectedMode == mode) mark->SetOn(true);
    } else {
      if (icon != nullptr) {
        const bool locked = state == kLockedState;
        IconSheet::ShowOr(icon,
                          locked ? loader.LoadCategory12Icon(kLockedIcon)
                                 : loader.LoadCategory12Icon(std::string(kEmptyIconPrefix) + std::to_string(mode)),
                          locked ? Icon::Lock : Icon::Event);
      }
      if (mark != nullptr) mark->SetVisible(false);
    }
  }
}

void ChallengePostWindow::Update() {
  for (size_t i = 0; i < kModes; ++i) {
    int32_t left = 0;
    // Modes without a recorded cooldown keep what RedrawModes drew.
    if (!CooldownLeft(static_cast<int32_t>(i + 1), left)) continue;
    Element2D* holder = ModeChild(i, kCountdownHolderChild);
    Toggle2D* mark = SelectMark(i);
    if (left <= 0) {
      if (holder != nullptr) holder->SetVisible(false);
      if (mark != nullptr) mark->SetVisible(true);
      continue;
    }
    if (holder != nullptr) holder->SetVisible(true);
    if (mark != nullptr) mark->SetVisible(false);
    if (auto* label = dynamic_cast<Label2D*>(ModeChild(i, kCountdownLabelChild))) {
      label->SetText(DurationFormatter::Format(left));
    }
  }
  if (messageField) {
    const std::string trimmed = Trimmed(messageField->GetText());
    if (engine::Utf8ToUtf16(trimmed).size() >= kMaxMessageLength) {
      const std::string cut = FirstCharacters(trimmed, kMaxMessageLength);
      // Written only when it changes something, so a message already at the limit is not set again
      // on each update. Below the limit the text is left alone, blanks included, so a space typed
      // between words stays.
      if (cut != messageField->GetText()) messageField->SetText(cut);
    }
  }
}

void ChallengePostWindow::OpenKeyboard(const UiEvent&) {
  if (messageField) {
    TouchKeyboardService::Instance().Open(messageField.Get(), std::string(), 0,
                                          static_cast<int32_t>(kMaxMessageLength), false);
  }
}

void ChallengePostWindow::OnModeClicked(const UiEvent& event) {
  const auto* clicked = event.GetSenderAs<Element2D>();
  if (clicked == nullptr) return;
  const int32_t mode = clicked->index;
  // RedrawModes and Post take selectedMode as a mode number, so an index outside 1 to 8 is dropped
  // here.
  if (mode < 1 || mode > static_cast<int32_t>(kModes)) return;
  for (size_t i = 0; i < kModes; ++i) {
    // Every mark is set, not just the clicked one, so that exactly one stays on.
    if (Toggle2D* mark = SelectMark(i)) mark->SetOn(static_cast<int32_t>(i + 1) == mode);
  }
  selectedMode = mode;
}

void ChallengePostWindow::Post() {
  // A banned player gets the notice, while the window stays open and the message is kept.
  if (AccountSession::Instance().GetRemainingSeconds() >= 1) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                            LocalizedStringTable::Instance().GetText(kChatBanText));
    return;
  }
  // While the keyboard is active, or when only blanks were entered, nothing is sent and the window
  // stays open.
  if (TouchKeyboardService::Instance().IsActive()) return;
  const std::string text = messageField ? Trimmed(messageField->GetText()) : std::string();
  if (text.empty()) return;
  if (selectedMode != -1) {
    ServerApi::PostChallenge(text, selectedMode);
    // The field needs no test here: without one the text would be empty and Post would have
    // returned above.
    messageField->SetText(std::string());
  }
  // Reached without a chosen mode too: the window then closes and nothing is sent.
  Close();
}

void ChallengePostWindow::OnCloseClicked(const UiEvent&) { Close(false); }

}  // namespace game
