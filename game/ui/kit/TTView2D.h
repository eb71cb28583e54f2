#pragma once
// A running log of entries of different heights anchored at the bottom, as
// in a chat: the newest entry sits on the view's bottom edge and older ones
// stack upward. New entries slide in from below, older history can be put
// on top, and the view keeps at most maxEntries (appending to a full view
// drops the oldest). Offset y runs from (view height - content height) up
// to 0, where the newest entries show.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/ui/kit/ScrollView2D.h"

namespace game {

class TTView2D : public ScrollView2D {
 public:
  // Prefab settings.
  int32_t maxEntries = 30;
  std::vector<engine::Ref<engine::GameObject>> templates;
  float animationRate = 10.0f;

  void Init() override;
  void Update() override;
  bool MoveBy(float dx, float dy) override;
  void Relayout() override;
  void UpdateScrollBar() override;

  Element2D* CreateEntry(int32_t templateIndex);
  void AddEntry(Element2D* entry, int32_t height);
  void AddEntryUnchecked(Element2D* entry, int32_t height);
  void LayoutFromBottom();
  bool AppendAnimated(Element2D* entry, int32_t height);
  bool InsertAtTop(Element2D* entry, int32_t height);
  void RecalculateHeight();
  bool RemoveEntryByName(std::string_view name);
  void Clear();

  int32_t GetEntryCount() const { return itemCount_; }
  Element2D* GetEntry(int32_t i) const;
  engine::Vector3 GetRestPosition(int32_t i) const { return restPositions_.at(static_cast<size_t>(i)); }
  engine::Vector3 GetAnimationOffset(int32_t i) const { return animOffsets_.at(static_cast<size_t>(i)); }
  bool animating() const { return animating_; }

 private:
  bool BounceVertical();
  void RemoveAt(size_t i);

  bool animating_ = false;
  std::vector<engine::Vector3> animOffsets_;
  std::vector<int32_t> heights_;
};

}  // namespace game
