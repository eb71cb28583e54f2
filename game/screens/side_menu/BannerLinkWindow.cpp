/*
 * Shows the notice held by NoticeModel and brings it up to date by polling the model's flags every
 * frame. Opening leads to Refresh, which starts one of two waits: for the whole notice when the
 * model has no title, or for the latest id when it can already draw one. Update ends the first
 * wait by drawing the content, and turns the second into the first once the model reports
 * something new. ShowContent also starts the picture's download; Update collects it, and drawing
 * another notice or closing the window aborts it.
 */
#include "game/screens/side_menu/BannerLinkWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/io/Application.h"
#include "engine/media/Texture2D.h"
#include "engine/net/WebRequest.h"
#include "game/models/NoticeModel.h"
#include "game/core/WebAddress.h"
#include "game/platform/AnalyticsListener.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ScrollView2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7774;

// Prefab elements are optional, so an empty reference is passed over.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

}  // namespace

engine::GameObject* BannerLinkWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("BannerLink", parent);
  auto* w = b.Window<BannerLinkWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  // The frame under the title, the text, the banner and the close button,
  // laid inside the side menu's content area (560 x 520) that hosts it.
  b.Image("Panel", {0, 0}, {560, 520});
  b.Label("Title", {0, 225}, {420, 40}).Bind(w->titleLabel);
  auto scroll = b.Element<ScrollView2D>("Scroll", {-270, 195}, {540, 250});
  scroll->viewSize = {540.0f, 250.0f};
  scroll->contentSize = {540.0f, 250.0f};
  w->scrollView = scroll.get();
  // The text is built inside the scroll view so that it moves with it. The matching Out has to
  // come before the picture and the close button, or they would scroll along.
  b.Into(scroll.get());
  b.Label("Text", {270, -110}, {500, 200}).Overflow(2, 500.0f).Bind(w->textLabel);
  b.Out();
  // The picture is built as a button, since it has to take the tap that opens the link, but it is
  // held and drawn through a label reference.
  b.Button("Image", {0, -190}, {520, 110}).Bind(w->imageLabel);
  b.Button("Close", {245, 225}, {50, 50}).Text("X").Bind(w->closeButton);
  return b.root();
}

void BannerLinkWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<BannerLinkWindow>(kWindowRow, std::string(kPrefabPath),
                                                     WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &BannerLinkWindow::BuildPrefab);
}

void BannerLinkWindow::Show() {
  Screen2DHandler::Show();
  BindClick(imageLabel.Get(), this, &BannerLinkWindow::OpenLink);
  BindClick(closeButton.Get(), this, &BannerLinkWindow::OnCloseClicked);
}

void BannerLinkWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

// Either wait is ended by Update, not here. With a title at hand the old notice is drawn at once,
// so the player reads it while the latest id is still on its way.
void BannerLinkWindow::Refresh() {
  NoticeModel& model = NoticeModel::Instance();
  if (model.IsTitleEmpty()) {
    waitingForContent = true;
    model.RequestNotice();
    SetShown(titleLabel, false);
    SetShown(textLabel, false);
    SetShown(imageLabel, false);
    // Taken down in Update when the content has loaded.
    PopupManager::Instance().ShowWaitIndicator();
  } else {
    waitingForLatestId = true;
    model.RequestLatestId();
    ShowContent();
  }
  SetShown(closeButton, true);
}

void BannerLinkWindow::Update() {
  NoticeModel& model = NoticeModel::Instance();
  if (waitingForContent && model.loaded) {
    waitingForContent = false;
    PopupManager::Instance().HideWaitIndicator();
    ShowContent();
  }
  // Stands after the check for loaded content, so the wait begun here is first looked at in the
  // next frame.
  if (waitingForLatestId && model.hasNew) {
    waitingForLatestId = false;
    waitingForContent = true;
    model.RequestNotice();
  }
  // A finished download is dropped whatever its outcome. After an error, or bytes that don't
  // decode, the picture simply stays hidden and isn't asked for again until the content is next
  // drawn.
  if (download && download->isDone()) {
    if (download->error().empty() && imageLabel) {
      auto texture = std::make_shared<engine::Texture2D>(1, 1, engine::TextureFormat::RGBA32, false);
      const std::vector<uint8_t>& bytes = download->bytes();
      if (texture->LoadImage(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        imageLabel->SetVisible(true);
        imageLabel->SetTexture(texture);
      }
    }
    download.reset();
  }
}

void BannerLinkWindow::ShowContent() {
  const NoticeModel& model = NoticeModel::Instance();
  if (titleLabel) {
    titleLabel->SetVisible(true);
    titleLabel->SetText(model.GetTitle());
  }
  if (textLabel) {
    textLabel->SetVisible(true);
    textLabel->SetText(model.GetBody());
    // Measured after SetText, so that the height belongs to the new text: 300 units of text give
    // 320 with the margin of 20.
    const float h = textLabel->GetTextSize().y + kTextMargin;
    if (scrollView) {
      if (h > kScrollHeight) {
        scrollView->SetDragEnabled(true);
        scrollView->SetContentSize(scrollView->contentSize.x, h);
      } else {
        scrollView->SetDragEnabled(false);
        // A longer text shown before may have been left scrolled down, and with dragging off the
        // player couldn't bring the new one back.
        scrollView->SetScrollOffset(0.0f);
      }
    }
  }
  // Hidden until its own picture has arrived, so the last notice's image doesn't stand under this
  // text.
  SetShown(imageLabel, false);
  // A picture still coming for the notice shown before is not this one's.
  if (download) download->Abort();
  // Emptied even when nothing new is fetched, or Update would go on to collect the aborted
  // request.
  download.reset();
  // Only a web address is fetched: anything else the server sends stays unloaded.
  if (IsWebAddress(model.GetExtra())) download = engine::WebRequest::Get(model.GetExtra());
  NoticeModel::Instance().MarkSeen();
}

// The link is read from the model at the tap and checked then; one that isn't a web address makes
// the tap do nothing.
void BannerLinkWindow::OpenLink(const UiEvent&) {
  const std::string& link = NoticeModel::Instance().GetLink();
  if (IsWebAddress(link)) engine::Application::OpenURL(link);
}

void BannerLinkWindow::OnCloseClicked(const UiEvent&) { Close(); }

void BannerLinkWindow::Close() {
  // Aborted before the window closes, so that no picture is collected for a page that is gone.
  if (download) download->Abort();
  download.reset();
  Close(false);
}

void BannerLinkWindow::RecordMilestone() { AnalyticsListener::RecordMilestone(kMilestoneScope); }

namespace {

// The logic reaches this window only through the steps it gives as the
// program loads; each finds the window as the window manager holds it.
[[maybe_unused]] const bool stepsGiven = [] {
  NoticeModel::windowOpenStep = [] {
    const auto* window = WindowManager::Instance().Get<BannerLinkWindow>();
    return window != nullptr && window->IsOpen();
  };
  return true;
}();

}  // namespace

}  // namespace game
