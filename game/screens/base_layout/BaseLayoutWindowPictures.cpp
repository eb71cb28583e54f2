// The base layout editor's slot pictures: one row per home slot that is
// locked or holds a layout, each showing the picture kept for that slot.

#include <memory>
#include <string>

#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Coroutine.h"
#include "game/models/ModeSlotModel.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"

namespace game {

namespace {

constexpr engine::Vector2 kPictureCellSize{150.0f, 180.0f};
constexpr int32_t kHomeSlotCount = 5;
// The texture a picture is read into; a file that cannot be read leaves it so.
constexpr int kPlaceholderSize = 4;
// The editor's folder name that the editor build's data path ends in.
constexpr std::string_view kEditorDataFolder = "Assets";

}  // namespace

engine::GameObject* BaseLayoutWindow::BuildPictureRow(engine::Transform* parent) {
  PrefabBuilder b("PictureRow", parent);
  auto* cell = b.ListCell<ListItem2D>(kPictureCellSize);
  auto caption = b.Label("Caption", {75, -16}, {140, 24});
  auto picture = b.Image("Picture", {75, -96}, {128, 128});
  auto markA = b.Image("MarkA", {20, -20}, {24, 24});
  auto markB = b.Image("MarkB", {130, -20}, {24, 24});
  auto markC = b.Image("MarkC", {75, -170}, {24, 24});
  cell->parts = {caption->gameObject(), picture->gameObject(), markA->gameObject(), markB->gameObject(),
                 markC->gameObject()};
  return b.root();
}

void BaseLayoutWindow::ShowSlotPictures(const UiEvent&) {
  if (picturesPanel) picturesPanel->SetVisible(true);
  if (picturesList) LoadSlotPictures();
}

void BaseLayoutWindow::HideSlotPictures(const UiEvent&) {
  if (picturesPanel) picturesPanel->SetVisible(false);
}

void BaseLayoutWindow::LoadSlotPictures() {
  // Each showing lists the slots afresh.
  picturesList->Clear();
  const std::string folder = GetPictureFolder();
  ModeSlotModel& model = ModeSlotModel::Instance();
  for (int32_t slot = 1; slot <= kHomeSlotCount; ++slot) {
    if (model.IsSlotOpenAndEmpty(slot)) continue;
    StartCoroutine(SlotPictureRoutine(folder, std::string(kPictureFilePrefix) + std::to_string(slot), slot));
  }
}

std::string BaseLayoutWindow::GetPictureFolder() {
  std::string folder;
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::IPhonePlayer:
    case engine::RuntimePlatform::Android:
      folder = engine::Application::persistentDataPath() + "/";
      break;
    case engine::RuntimePlatform::WindowsPlayer:
      folder = engine::Application::dataPath() + "/";
      break;
    case engine::RuntimePlatform::WindowsEditor: {
      folder = engine::Application::dataPath();
      if (const size_t at = folder.rfind(kEditorDataFolder); at != std::string::npos) folder.erase(at);
      break;
    }
    default:
      break;
  }
  return folder + std::string(kPictureFolderSuffix);
}

engine::IEnumerator BaseLayoutWindow::SlotPictureRoutine(std::string folder, std::string fileName, int32_t slot) {
  auto texture = std::make_shared<engine::Texture2D>(kPlaceholderSize, kPlaceholderSize,
                                                     engine::TextureFormat::RGBA32, false);
  // The pictures are the client's own files: read from its folder, never
  // fetched through a web address.
  const std::optional<std::string> bytes =
      engine::FileIO::ReadAllBytes(folder + fileName + std::string(kPictureFileExtension));
  co_await engine::NextFrame{};
  if (bytes) texture->LoadImage(*bytes);
  if (!picturesList) co_return;
  const std::vector<Element2D*> added = picturesList->AddItems(1);
  if (added.empty()) co_return;
  auto* row = dynamic_cast<ListItem2D*>(added.front());
  if (row == nullptr) co_return;
  row->Enable();
  const auto part = [row](size_t index) -> Label2D* {
    return index < row->parts.size() ? row->parts[index]->GetComponent<Label2D>() : nullptr;
  };
  if (Label2D* caption = part(kPictureCaptionPart)) {
    caption->SetVisible(true);
    caption->SetText(std::string(kPictureCaptionPrefix) + std::to_string(slot));
  }
  if (Label2D* picture = part(kPictureImagePart)) {
    picture->SetVisible(true);
    picture->SetTexture(texture);
  }
  for (size_t index : {kPictureMarkPartA, kPictureMarkPartB, kPictureMarkPartC}) {
    if (Label2D* mark = part(index)) mark->SetVisible(false);
  }
}

}  // namespace game
