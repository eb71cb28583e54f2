#pragma once
// The window of the timed meta event with its rankings. What stands is what
// the meta event calls use: the event data of the last event reply, the
// choice value of the last choice reply, and its two views (either element
// may be left empty by the prefab and is then skipped). Its ranking and task
// pages come with pending(MetaEventWindow::ShowRankingPage).

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/net/messages/MetaEventStateRequest.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}

namespace game {

class Element2D;

class MetaEventWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/MetaEvent";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // The event data of a reply, stamped with the real time now.
  void SetEventData(const MetaEventStateRequest& reply);
  // Stamps the window's time and shows the view of viewMode.
  void Refresh();
  void ShowFirstView();
  void ShowSecondView();

  // ---- event data ----
  std::vector<MetaEventEntry> eventEntries;
  int32_t eventCounters[4] = {};
  int32_t eventValue = 0;
  bool eventFlag = false;
  std::vector<MetaEventPlayerEntry> RankingEntries;
  int32_t eventValue2 = 0;
  std::vector<int32_t> eventEntries2;
  float EventReceivedAt = 0.0f;
  int32_t choiceValue = 0;
  float ChoiceReceivedAt = 0.0f;

  // 1 selects the first view.
  int32_t viewMode = 1;
  // The view shown last (1 or 2; 0 before any) and when the window was
  // last refreshed (real time).
  int32_t shownView = 0;
  float refreshedAt = 0.0f;
  engine::Ref<Element2D> firstView;
  engine::Ref<Element2D> secondView;
};

}  // namespace game
