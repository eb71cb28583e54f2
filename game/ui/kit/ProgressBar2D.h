#pragma once
// The kit's progress bar: a start cap, a fill whose length follows the
// fraction, and an end cap at the far end of the fill. It can recolour its
// pieces by bands of the fraction and run a timed fill to full (on game
// time) that ends with FillComplete.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/InteractiveElement2D.h"

namespace game {

class ProgressBar2D : public InteractiveElement2D {
 public:
  static constexpr int32_t kHorizontal = 0;
  static constexpr int32_t kVertical = 1;

  // Prefab settings.
  int32_t orientation = kHorizontal;
  engine::Vector2 offset{0.0f, 0.0f};  // the start cap's local position
  float minLength = 1.0f;
  float maxLength = 100.0f;
  float value = 0.5f;
  bool colourBands = false;
  std::vector<float> bandThresholds;  // ascending upper bounds
  std::vector<engine::Color> bandColours;
  engine::Ref<Quad2D> startCap;
  engine::Ref<Quad2D> endCap;
  engine::Ref<Quad2D> fill;

  void Init() override;
  void Start() override;
  void Update() override;
  void SetActive(bool active) override;

  void SetValue(float f);
  float GetValue() const { return value; }
  void FillOverTime(float duration);
  bool IsFilling() const { return filling_; }
  // The fill's length in units at the last SetValue.
  int32_t fillLength() const { return length_; }
  std::string DumpState() const override;

  void SetColor(float r, float g, float b, float a) override;
  void SetOverlayColor(float r, float g, float b, float a) override;
  void SetAlpha(float a) override;
  void ResetColor() override;
  void ShowUnavailable() override;
  void ShowAvailable() override;

 private:
  bool BandsActive() const { return colourBands && !bandThresholds.empty() && !bandColours.empty(); }
  template <class F>
  void ForPieces(F&& f) {
    for (Quad2D* q : {startCap.Get(), endCap.Get(), fill.Get()}) {
      if (q != nullptr) f(*q);
    }
  }

  bool filling_ = false;
  float fillDuration_ = 0.0f;
  float fillElapsed_ = 0.0f;
  float fillStart_ = 0.0f;
  int32_t length_ = 0;
};

}  // namespace game
