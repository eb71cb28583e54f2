/*
 * Shows a notice taken from DailyTimeModel and fetches its picture without blocking. Open leads to
 * Refresh, which either fills the window at once or sets waiting and leaves the rest to Update.
 * Update runs two independent polls: one for the model becoming ready, one for the picture request
 * held in download. Fill and PollImage both finish by calling Page, which decides from the content
 * height whether the view scrolls. RegisterWindow has to run first, since it ties the window row,
 * the prefab path and the home sequence's hook to this class.
 */
#include "game/screens/side_menu/NoticeImageWindow.h"

#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/io/Application.h"
#include "engine/media/Texture2D.h"
#include "engine/net/WebRequest.h"
#include "engine/object/Transform.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/models/DailyTimeModel.h"
#include "game/models/SceneRefs.h"
#include "game/core/WebAddress.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ScrollView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7775;

// An element that is not bound is skipped, so callers need no null check of their own.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

}  // namespace

engine::GameObject* NoticeImageWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("NoticeImage", parent);
  auto* w = b.Window<NoticeImageWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {920, 560});
  auto scroll = b.Element<ScrollView2D>("Scroll", {-435, 200}, {870, 375});
  scroll->viewSize = {870.0f, 375.0f};
  scroll->contentSize = {870.0f, 375.0f};
  w->scrollView = scroll.get();
  // Everything up to Out() becomes a child of the scroll view and moves with it. Content is
  // centred at half of 870 by 375, so it covers the visible area.
  b.Into(scroll.get());
  b.Image("Content", {435, -187}, {870, 375}).Bind(w->contentElement);
  b.Label("Text", {435, -40}, {840, 60}).Overflow(2, 840.0f).Bind(w->textLabel);
  b.Label("Picture", {435, -200}, {870, 1}).Bind(w->pictureLabel);
  b.Out();
  b.Label("Loading", {0, 0}, {200, 40}).TextKey("notice_image_loading").Bind(w->loadingElement);
  b.Button("Close", {430, 250}, {60, 60}).Text("X").Bind(w->closeButton);
  b.Button("Link", {200, -240}, {200, 56}).TextKey("notice_image_link").Bind(w->linkButton);
  b.Toggle("Choice", {-250, -240}, {300, 56}).TextKey("notice_image_choice").Bind(w->choiceToggle);
  b.Button("Ok", {0, -240}, {160, 56}).TextKey("notice_image_ok").Bind(w->secondCloseButton);
  return b.root();
}

void NoticeImageWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<NoticeImageWindow>(kWindowRow, std::string(kPrefabPath),
                                                      WindowLifetime::KeepForProcess);
  // The path must equal the one given to AddRow, because it links the window row to its builder.
  engine::Prefabs::Register(std::string(kPrefabPath), &NoticeImageWindow::BuildPrefab);
  MapSelectionController::dailyWindowStep = &NoticeImageWindow::OpenForHomeSequence;
}

void NoticeImageWindow::OpenForHomeSequence() {
  if (auto* window = WindowManager::Instance().GetOrCreate<NoticeImageWindow>()) window->Open();
}

void NoticeImageWindow::Show() {
  Screen2DHandler::Show();
  BindClick(closeButton.Get(), this, &NoticeImageWindow::OnCloseClicked);
  BindClick(secondCloseButton.Get(), this, &NoticeImageWindow::OnCloseClicked);
  BindClick(linkButton.Get(), this, &NoticeImageWindow::OnLinkClicked);
  BindClick(choiceToggle.Get(), this, &NoticeImageWindow::OnChoiceToggled);
}

void NoticeImageWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

// The test is whether the model has text, while the wait in Update ends on the model's ready flag.
void NoticeImageWindow::Refresh() {
  if (!DailyTimeModel::Instance().HasNoText()) {
    Fill();
    return;
  }
  waiting = true;
  SetShown(textLabel, false);
  SetShown(contentElement, false);
  SetShown(pictureLabel, false);
  PopupManager::Instance().ShowWaitIndicator();
}

void NoticeImageWindow::Update() {
  if (waiting && DailyTimeModel::Instance().ready) {
    // Cleared before filling, so the indicator is hidden and the window filled once per wait.
    waiting = false;
    PopupManager::Instance().HideWaitIndicator();
    Fill();
  }
  PollImage();
}

// The comparison is strict: a height of 375 fits and locks the view at offset 0, while 376 turns
// dragging on with a content height of 376.
void NoticeImageWindow::Page(float height) {
  if (!scrollView) return;
  if (height > kPageHeight) {
    scrollView->SetDragEnabled(true);
    scrollView->SetContentSize(scrollView->viewSize.x, height);
  } else {
    scrollView->SetDragEnabled(false);
    scrollView->SetScrollOffset(0.0f);
  }
}

void NoticeImageWindow::Fill() {
  const DailyTimeModel& model = DailyTimeModel::Instance();
  SetShown(contentElement, true);
  if (textLabel) {
    textLabel->SetVisible(true);
    textLabel->SetText(model.text);
  }
  SetShown(pictureLabel, false);
  // The picture's height is unknown here, so only the picture label's own text height counts;
  // PollImage pages again with the real size.
  Page(pictureLabel ? pictureLabel->GetTextSize().y : 0.0f);
  // Only a web address is fetched: anything else the server sends stays unloaded.
  if (IsWebAddress(model.imageAddress)) {
    download = engine::WebRequest::Get(model.imageAddress);
    SetShown(loadingElement, true);
  }
}

void NoticeImageWindow::PollImage() {
  if (!download || !download->isDone()) return;
  // Taking the request out of the member makes each finished download handled once, and the local
  // pointer keeps the bytes alive while they are decoded.
  const std::shared_ptr<engine::WebRequest> done = std::move(download);
  download.reset();
  if (!done->error().empty() || !pictureLabel) return;
  // The 1 by 1 size is only a starting value; the height read below is that of the decoded image.
  auto texture = std::make_shared<engine::Texture2D>(1, 1, engine::TextureFormat::RGBA32, false);
  const std::vector<uint8_t>& bytes = done->bytes();
  if (!texture->LoadImage(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) return;
  pictureLabel->SetVisible(true);
  pictureLabel->SetTexture(texture);
  const auto p = static_cast<float>(texture->height());
  const engine::Vector3 scale = pictureLabel->transform()->localScale();
  // The width is fixed and the height follows the image without keeping its proportions: 128
  // pixels give 128 * 0.015625 = 2.0.
  pictureLabel->SetLocalScale(kPictureScaleX, p * kPixelScale, scale.z);
  Page(p + pictureLabel->GetTextSize().y);
  SetShown(loadingElement, false);
}

void NoticeImageWindow::Close() {
  Close(false);
  // The selection reference can be empty, in which case only the window closes.
  if (MapSelectionController* sequence = SceneRefs::selection.Get()) sequence->EndSequence();
}

void NoticeImageWindow::OnCloseClicked(const UiEvent&) {
  Close();
  DailyTimeModel::Instance().closed = true;
}

void NoticeImageWindow::OnLinkClicked(const UiEvent&) {
  const std::string& link = DailyTimeModel::Instance().link;
  // The link is read at click time and checked just before it is opened.
  if (IsWebAddress(link)) engine::Application::OpenURL(link);
}

void NoticeImageWindow::OnChoiceToggled(const UiEvent&) {
  if (!choiceToggle) return;
  // The stored choice is whether the notice shows again: an off toggle.
  DailyTimeModel::Instance().SetShowState(choiceToggle->IsOn() ? 0 : 1);
}

}  // namespace game
