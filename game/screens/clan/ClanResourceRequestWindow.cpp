#include "game/core/EnumCode.h"
#include "game/screens/clan/ClanResourceRequestWindow.h"

#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/api/ServerApi.h"
#include "game/net/messages/clan/ClanMemberDirectoryRequest.h"
#include "engine/object/Transform.h"
#include "engine/text/NumberText.h"
#include "game/api/ServerApiLobby.h"
#include "game/models/ClanModel.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/ResourceBundle.h"
#include "game/data/ResourceLoader.h"
#include "game/models/SceneRefs.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/scene/MainSceneController.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 909;
constexpr char kSeparator = '|';
constexpr size_t kRequestParts = 5;
constexpr engine::Vector2 kRowSize = {360, 70};
// Analytics names (ours to choose).
constexpr std::string_view kPaidEvent = "clan_request_paid";
constexpr std::array<std::string_view, 3> kResourceNames = {"resource1", "resource2", "resource3"};

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t at = text.find(kSeparator); at != std::string_view::npos; at = text.find(kSeparator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

engine::GameObject* BuildRow(engine::Transform* parent) {
  PrefabBuilder b("Row", parent);
  auto* cell = b.ListCell<ListItem2D>(kRowSize);
  cell->parts.emplace_back(b.Label("Name", {150, -35}, {200, 30})->gameObject());
  cell->parts.emplace_back(b.Image("Picture", {35, -35}, {60, 60})->gameObject());
  return b.root();
}

template <class T>
T* Part(Element2D* cell, size_t index) {
  auto* item = dynamic_cast<ListItem2D*>(cell);
  if (item == nullptr || index >= item->parts.size() || !item->parts[index]) return nullptr;
  return item->parts[index]->GetComponent<T>();
}

int32_t BonusPercent() { return ClanModel::Instance().GetDirectoryNumber(); }

// Whether the request names one of the three resources; its place in the
// per-resource arrays.
bool Known(RequestedResource kind) { return kind >= RequestedResource::First && kind <= RequestedResource::Third; }
size_t Index(RequestedResource kind) { return static_cast<size_t>(Code(kind) - 1); }

}  // namespace

std::optional<ClanResourceRequestWindow::Request> ClanResourceRequestWindow::ParseRequest(std::string_view text) {
  const std::vector<std::string_view> parts = Split(text);
  if (parts.size() < kRequestParts) return std::nullopt;
  Request r;
  r.requester = std::string(parts[0]);
  int32_t kind = 0;
  if (!engine::TryParseInt32(parts[1], kind)) kind = 0;
  r.kind = RequestedResource{kind};
  r.amountText = std::string(parts[2]);
  if (!engine::TryParseInt32(parts[2], r.amount)) r.amount = 0;
  r.name = std::string(parts[3]);
  r.picture = std::string(parts[4]);
  return r;
}

// In 64 bits: the server's amount times a percentage passes 32.
int32_t ClanResourceRequestWindow::Bonus(int32_t amount, int32_t percent) {
  return static_cast<int32_t>(static_cast<int64_t>(amount) * percent / 100);
}

int32_t ClanResourceRequestWindow::Total(int32_t amount, int32_t percent) {
  return static_cast<int32_t>((static_cast<int64_t>(percent) + 100) * amount / 100);
}

engine::GameObject* ClanResourceRequestWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ClanResourceRequest", parent);
  auto* w = b.Window<ClanResourceRequestWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  // The window takes the client's screen, over the clan window under it.
  b.Image("Panel", {0, 0}, {1136, 640});
  b.Label("Header", {0, 220}, {700, 40}).Bind(w->headerLabel);
  b.Button("Close", {400, 230}, {60, 60}).Text("X").Bind(w->closeButton);
  if (!engine::Prefabs::Contains(std::string(kRowPath))) engine::Prefabs::Register(std::string(kRowPath), &BuildRow);
  b.List("Requests", {-420, 160}, {kRowSize.x, kRowSize.y * 5},
         {.viewSize = {kRowSize.x, kRowSize.y * 5}, .cellSize = kRowSize, .cellPrefab = std::string(kRowPath)})
      .Bind(w->requestList);
  b.Element<Element2D>("Detail", {200, 0}, {400, 300}).Hidden().Bind(w->detailPanel);
  b.Into(w->detailPanel.Get());
  b.Image("Resource", {-220, 30}, {80, 80}).Bind(w->resourceIcon);
  // Each figure after what it is: the amount asked, the clan's bonus on
  // it, and what the player pays.
  for (auto [name, caption, y, field] : {std::tuple{"Amount", "clan_request_asked", 80.0f, &w->amountLabel},
                                         std::tuple{"Bonus", "clan_request_bonus", 30.0f, &w->bonusLabel},
                                         std::tuple{"Total", "clan_request_total", -20.0f, &w->totalLabel}}) {
    b.Label(std::string(name) + "Caption", {-70, y}, {120, 36}).TextKey(caption).Fit().AlignInBox(2);
    b.Label(name, {100, y}, {200, 36}).AlignInBox(0).Bind(*field);
  }
  b.Label("BonusText", {0, -70}, {380, 30}).Bind(w->bonusTextLabel);
  b.Out();
  b.Button("Pay", {200, -200}, {220, 60}).TextKey("clan_request_pay").Hidden().Bind(w->payButton);
  return b.root();
}

void ClanResourceRequestWindow::RegisterWindow() {
  // A member's data with a text opens the window on it.
  ServerApi::SetScreenStep("SendClanMemberData", "ClanResourceRequestWindow", [](ServerRequest& message) {
    const std::string& key = static_cast<ClanMemberDirectoryRequest&>(message).text;
    if (key.empty()) return;
    if (auto* offer = WindowManager::Instance().GetOrCreate<ClanResourceRequestWindow>()) {
      offer->entryKey = key;
      offer->Open();
    }
  });
  WindowManager::Instance().AddRow<ClanResourceRequestWindow>(kWindowRow, std::string(kPrefabPath),
                                                              WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &ClanResourceRequestWindow::BuildPrefab);
}

void ClanResourceRequestWindow::Show() {
  Screen2DHandler::Show();
  if (closeButton) closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &ClanResourceRequestWindow::OnClose));
  if (payButton) payButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &ClanResourceRequestWindow::OnPay));
  if (requestList) {
    requestList->AddListener(UiEventKind::ItemClicked, UiEventHandler::Bind(this, &ClanResourceRequestWindow::OnRowTapped));
  }
}

void ClanResourceRequestWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

void ClanResourceRequestWindow::Refresh() {
  if (Label2D* header = headerLabel.Get()) header->SetText(SafeFormat::Format(Text(kHeaderText), BonusPercent()));
  if (detailPanel) detailPanel->SetVisible(false);
  if (payButton) payButton->SetVisible(false);
  FillRequestList();
}

void ClanResourceRequestWindow::FillRequestList() {
  ListView2D* list = requestList.Get();
  if (list == nullptr) return;
  // A text of fewer than five parts is no request: it gets no row.
  std::vector<Request> requests;
  for (const auto& [userId, text] : ClanModel::Instance().GetMemberDirectory()) {
    if (auto request = ParseRequest(text)) requests.push_back(std::move(*request));
  }
  list->Clear();
  if (!requests.empty()) list->AddItems(static_cast<int32_t>(requests.size()));
  for (size_t i = 0; i < requests.size(); ++i) {
    const Request& r = requests[i];
    Element2D* cell = list->GetItem(static_cast<int32_t>(i));
    if (cell == nullptr) continue;
    if (auto* picture = Part<Label2D>(cell, 1)) ProfilePictureCache::Instance().ShowPictureEx(picture, r.picture, true);
    if (auto* name = Part<Label2D>(cell, 0)) name->SetText(r.name);
    cell->SetData(std::string(kRowKey), r.requester);
    if (r.requester == entryKey) {
      list->SelectItem(static_cast<int32_t>(i));
      ShowRequestDetail();
    }
  }
}

void ClanResourceRequestWindow::OnRowTapped(const UiEvent& event) {
  const auto* list = event.GetSenderAs<ListView2D>();
  if (list != nullptr) OnRequestSelected(list->GetSelectedIndex());
}

void ClanResourceRequestWindow::OnRequestSelected(int32_t index) {
  Element2D* cell = requestList ? requestList->GetItem(index) : nullptr;
  if (cell == nullptr || !cell->HasData(std::string(kRowKey))) return;
  entryKey = cell->GetData<std::string>(std::string(kRowKey));
  ShowRequestDetail();
}

std::optional<ClanResourceRequestWindow::Request> ClanResourceRequestWindow::SelectedRequest() const {
  const std::string* text = ClanModel::Instance().GetMemberDirectory().find(entryKey);
  return text != nullptr ? ParseRequest(*text) : std::nullopt;
}

void ClanResourceRequestWindow::ShowRequestDetail() {
  // A requester whose request is gone (or is no request) shows no detail.
  const std::optional<Request> request = SelectedRequest();
  if (!request) {
    if (detailPanel) detailPanel->SetVisible(false);
    if (payButton) payButton->SetVisible(false);
    return;
  }
  if (detailPanel) detailPanel->SetVisible(true);
  if (payButton) payButton->SetVisible(true);
  if (Label2D* icon = resourceIcon.Get(); icon != nullptr && Known(request->kind)) {
    IconSheet::ShowOr(icon, ResourceLoader::Instance().LoadCategory14Icon(kResourceIcons[Index(request->kind)]),
                      IconSheet::ForResource(static_cast<int32_t>(Index(request->kind)) + 1));
  }
  if (Label2D* amount = amountLabel.Get()) amount->SetText(request->amountText);
  const int32_t percent = BonusPercent();
  if (Label2D* bonus = bonusLabel.Get()) bonus->SetText(std::to_string(Bonus(request->amount, percent)));
  if (Label2D* total = totalLabel.Get()) total->SetText(std::to_string(Total(request->amount, percent)));
  if (Label2D* text = bonusTextLabel.Get()) {
    text->SetText(std::string(kBonusOpen) + SafeFormat::Format(Text(kBonusText), percent) + std::string(kBonusClose));
  }
}

void ClanResourceRequestWindow::OnPayClicked() {
  const std::optional<Request> request = SelectedRequest();
  if (request && SceneRefs::sceneController && Known(request->kind)) {
    const ResourceBundle& wallet = MainSceneController::GetWallet();
    const int32_t held = request->kind == RequestedResource::First    ? wallet.GetResource1()
                         : request->kind == RequestedResource::Second ? wallet.GetResource2()
                                                                      : wallet.GetResource3();
    const int32_t total = Total(request->amount, BonusPercent());
    if (held >= total) {
      AnalyticsBridge::TrackCustomEvent(kPaidEvent, {{"resource", std::string(kResourceNames[Index(request->kind)])},
                                                     {"requester", request->requester},
                                                     {"total", std::to_string(total)}});
      ServerApi::BuyClanOffer(request->requester, std::to_string(Code(request->kind)));
      Close(false);
      return;
    }
  }
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kCannotPayText));
}

}  // namespace game
