// What the screen shows of a window's texts, read from the rasterizer's
// draw list: the boxes of the pixels each shown text wrote, which texts
// cross one another, and which stand outside a box or the screen.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Screen.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/ui/kit/TextContrast.h"
#include "game/ui/kit/UITextInstance.h"

namespace game::testing {

struct DrawnText {
  std::string text;
  const engine::Transform* at = nullptr;  // the text's own object
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;     // pixels, y running down; x1, y1 exclusive
};

inline bool Under(const engine::Transform* t, const engine::Transform& root) {
  for (; t != nullptr; t = t->parent()) {
    if (t == &root) return true;
  }
  return false;
}

// Draws the screen and gives every text under `root` that wrote pixels.
inline std::vector<DrawnText> DrawnTexts(const engine::Transform& root) {
  engine::SoftwareRaster::DrawScreen();
  std::vector<DrawnText> out;
  for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) {
    const engine::MeshRenderer* r = d.renderer.Get();
    if (r == nullptr || d.pixels == 0 || !Under(r->transform(), root)) continue;
    const auto* text = r->gameObject()->GetComponent<UITextInstance>();
    if (text == nullptr || text->GetText().empty()) continue;
    out.push_back({text->GetText(), r->transform(), d.x0, d.y0, d.x1, d.y1});
  }
  return out;
}

// "text (element)": the element the text belongs to.
inline std::string Named(const DrawnText& t) {
  const engine::Transform* owner = t.at->parent() != nullptr ? t.at->parent() : t.at;
  return t.text + " (" + owner->gameObject()->name() + ")";
}

// "a / b" for each pair of the texts whose boxes share more than a pixel
// each way (a text drawn twice at one place counts once).
inline std::vector<std::string> CrossingTexts(const std::vector<DrawnText>& texts) {
  constexpr int kTouching = 2;
  std::vector<std::string> out;
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const DrawnText &a = texts[i], &b = texts[j];
      if (a.text == b.text && a.x0 == b.x0 && a.y0 == b.y0) continue;
      if (std::min(a.x1, b.x1) - std::max(a.x0, b.x0) < kTouching) continue;
      if (std::min(a.y1, b.y1) - std::max(a.y0, b.y0) < kTouching) continue;
      out.push_back(Named(a) + " / " + Named(b));
    }
  }
  return out;
}

// The texts that reach past the screen's edges.
inline std::vector<std::string> CutByTheScreen(const std::vector<DrawnText>& texts) {
  std::vector<std::string> out;
  for (const DrawnText& t : texts) {
    if (t.x0 <= 0 || t.y0 <= 0 || t.x1 >= engine::Screen::width() || t.y1 >= engine::Screen::height()) {
      out.push_back(Named(t));
    }
  }
  return out;
}

// The texts with no fill (an opaque item) under `root` drawn before them
// under their middle: over the world such a text floats with nothing behind
// it. Reads the last draw list.
inline std::vector<std::string> TextsWithoutFill(const std::vector<DrawnText>& texts, const engine::Transform& root) {
  std::vector<std::string> out;
  const auto& list = engine::SoftwareRaster::LastDrawList();
  for (const DrawnText& t : texts) {
    const int cx = (t.x0 + t.x1) / 2, cy = (t.y0 + t.y1) / 2;
    bool onFill = false;
    for (const engine::RasterDrawn& d : list) {
      const engine::MeshRenderer* r = d.renderer.Get();
      if (r == nullptr) continue;
      if (r->transform() == t.at) break;
      onFill = onFill || (d.cover && Under(r->transform(), root) && cx >= d.x0 && cx < d.x1 && cy >= d.y0 && cy < d.y1);
    }
    if (!onFill) out.push_back(Named(t));
  }
  return out;
}

// "text (element) ratio" for each shown text under `root` whose ink (the
// pixels the texts change: the screen drawn with them and without them)
// contrasts under 4.5 with what lies under it, by the median of its ink.
inline std::vector<std::string> FaintTexts(const engine::Transform& root) {
  const std::vector<DrawnText> texts = DrawnTexts(root);
  const engine::RasterImage with = engine::SoftwareRaster::DrawScreen();
  std::vector<std::pair<engine::MeshRenderer*, bool>> hidden;
  for (const DrawnText& t : texts) {
    if (auto* r = t.at->gameObject()->GetComponent<engine::MeshRenderer>()) {
      hidden.emplace_back(r, r->enabled());
      r->SetEnabled(false);
    }
  }
  const engine::RasterImage without = engine::SoftwareRaster::DrawScreen();
  for (const auto& [r, was] : hidden) r->SetEnabled(was);
  const auto colour = [](engine::Color32 c) { return engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f); };
  std::vector<std::string> out;
  for (const DrawnText& t : texts) {
    std::vector<float> ratios;
    for (int y = std::max(0, t.y0); y < std::min(with.height, t.y1); ++y) {
      for (int x = std::max(0, t.x0); x < std::min(with.width, t.x1); ++x) {
        const engine::Color32 a = with.At(x, y), b = without.At(x, y);
        if (a.r != b.r || a.g != b.g || a.b != b.b) ratios.push_back(TextContrast::Ratio(colour(a), colour(b)));
      }
    }
    if (ratios.empty()) continue;
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    const float median = ratios[ratios.size() / 2];
    if (median < TextContrast::kLeast) out.push_back(Named(t) + " " + std::to_string(median));
  }
  return out;
}

}  // namespace game::testing
