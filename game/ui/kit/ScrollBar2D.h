#pragma once
// The thin bar a scroll view or a stacked entry view drives: a background
// (the label's image) along one axis and a thumb on it. Invisible at rest,
// fully visible on every thumb update, it holds for a second and fades out
// in half a second. Two thumb styles: a fixed-length thumb placed from a
// normalized position, and a proportional thumb that shows the visible
// fraction and is squeezed during overscroll.

#include "engine/object/Ref.h"
#include "game/ui/kit/InteractiveElement2D.h"

namespace game {

class ScrollBar2D : public InteractiveElement2D {
 public:
  static constexpr int32_t kVertical = 1;

  // Prefab settings.
  float thickness = 20.0f;
  float trackLength = 100.0f;
  float range = 100.0f;
  int32_t orientation = kVertical;  // any other value is horizontal
  engine::Ref<Quad2D> thumb;
  bool autoFade = true;

  void Init() override;
  void Start() override;
  void Update() override;
  void SetActive(bool active) override;
  void SetAlpha(float a) override;
  void ResetColor() override;
  void ShowUnavailable() override;
  void ShowAvailable() override;

  void Hide();
  void Reveal();
  void SetThumb(float visibleFraction, float position);
  void SetPosition(float position);

  float level() const { return level_; }
  bool fading() const { return fading_; }

 private:
  bool Vertical() const { return orientation == kVertical; }
  void ApplyAlpha();

  float baseAlpha_ = 1.0f;
  float level_ = 1.0f;
  float hold_ = 1.0f;
  bool fading_ = false;
};

}  // namespace game
