/*
 * Turns small character drawings into icon textures and puts them on the image quads of labels. An
 * icon's index selects its drawing; Texture paints it once, Material wraps that texture once, and
 * Show puts the shared material on a label. ShowWhereBare and ShowOr decide whether an icon is
 * needed at all and then go through Show, while ForTroop and ForResource choose the icon for game
 * data. Textures and materials stay cached for the rest of the run and are shared by the elements
 * that show them.
 */
#include "game/ui/kit/IconSheet.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "game/data/rows/TroopRow.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {
namespace {

using Rows = std::array<std::string_view, IconSheet::kSize>;

// The table below is indexed by the icon's numeric value, so an icon inserted in the enum needs
// its drawing at the same position here, or the later icons show the wrong picture. Extra drawings
// beyond kCount fail to compile, but a missing one does not: the last entries are then left
// without rows and come out fully transparent.
struct Pictogram {
  Rows rows;  // from the top: '#' the icon's colour, '+' white, '.' nothing
  // Used for '#' alone; the '+' highlights stay white whatever the icon's colour.
  engine::Color32 ink;
};

constexpr engine::Color32 kWhite{255, 255, 255, 255};

// By Icon, in its order.
constexpr std::array<Pictogram, IconSheet::kCount> kPictograms = {{
    {{"....####....", "..########..", ".###++++###.", ".##+####+##.", "###+######.#", "###+#######.",
      "###+#######.", "###+######.#", ".##+####+##.", ".###++++###.", "..########..", "....####...."},
     {245, 200, 60, 255}},  // resource 1: a coin
    {{".....##.....", ".....##.....", "....####....", "....####....", "...######...", "..###+####..",
      ".###+######.", ".###+######.", ".####+#####.", "..########..", "...######...", "....####...."},
     {200, 110, 240, 255}},  // resource 2: a drop
    {{"....####....", "...#+####...", "..#+######..", ".#+########.", ".#+########.", ".#+########.",
      ".##+#######.", ".###+######.", "..###+####..", "...######...", "....####....", "............"},
     {90, 170, 255, 255}},  // resource 3: a crystal
    {{"............", "..########..", ".#++######.#", "############", ".##########.", "..########..",
      "...######...", "....####....", ".....##.....", "............", "............", "............"},
     {90, 225, 130, 255}},  // premium: a gem
    {{"............", ".####..####.", ".#++#..#++#.", ".####..####.", ".#++#..#++#.", ".####..####.",
      ".#++#..#++#.", ".####..####.", ".##########.", "..########..", "............", "............"},
     {235, 180, 110, 255}},  // catalogue: a book
    {{".##.........", ".########...", ".#########..", ".##########.", ".#########..", ".########...",
      ".##.........", ".##.........", ".##.........", ".##.........", "####........", "####........"},
     {240, 90, 80, 255}},  // campaign: a flag
    {{"....####....", "...#....#...", "...#....#...", ".##########.", ".##########.", ".###+##+###.",
      ".##########.", ".##########.", ".##########.", ".##########.", "..########..", "............"},
     {250, 150, 60, 255}},  // shop: a bag
    {{".....##.....", "..##.##.##..", "..########..", "...##..##...", ".###....###.", ".###....###.",
      "...##..##...", "..########..", "..##.##.##..", ".....##.....", "............", "............"},
     {190, 200, 215, 255}},  // settings: a gear
    {{"....####....", "...######...", "...#+##+#...", "....####....", ".....##.....", "..########..",
      ".##########.", ".####++####.", ".##########.", ".##########.", "............", "............"},
     {120, 200, 255, 255}},  // commanders: a figure
    {{"..##....##..", ".####..####.", ".####..####.", "..##....##..", "............", ".####..####.",
      "######..####", "######..####", "######..####", "............", "............", "............"},
     {150, 210, 255, 255}},  // players: two figures
    {{".....##.....", "....####....", "...######...", "...######...", "...######...", "..########..",
      "..########..", ".##########.", "............", ".....##.....", "............", "............"},
     {250, 215, 80, 255}},  // notice: a bell
    {{".##########.", ".##########.", "#.########.#", "#.########.#", ".#.######.#.", "...######...",
      "....####....", ".....##.....", ".....##.....", "....####....", "...######...", "............"},
     {250, 200, 70, 255}},  // event: a cup
    {{"......#####.", ".....######.", "....####+##.", "...########.", "..#########.", ".#########..",
      "#########...", ".#######....", "..#####.....", "...###......", "....#.......", "............"},
     {240, 110, 170, 255}},  // offers: a tag
    {{"............", "############", "##........##", "#.#......#.#", "#..#....#..#", "#...#..#...#",
      "#....##....#", "#..........#", "############", "............", "............", "............"},
     {220, 225, 235, 255}},  // inbox: a letter
    {{"#..........#", "##........##", "###......###", ".###....###.", "..###..###..", "...######...",
      "#...####...#", "##...##...##", "###......###", ".###....###.", "..###..###..", "...######..."},
     {250, 190, 70, 255}},  // rank: chevrons
    {{"..........##", ".........###", "........###.", ".......###..", "......###...", ".#...###....",
      "..#.###.....", "...###......", "...##.......", "..#..#......", ".#....#.....", "#..........."},
     {210, 215, 225, 255}},  // unit: a sword
    {{"............", "...######...", "..#++++++#..", ".##########.", ".##########.", ".####++####.",
      ".####++####.", ".##########.", ".##########.", ".##########.", "............", "............"},
     {200, 150, 90, 255}},  // item: a chest
    {{".....##.....", ".....##.....", "....####....", "############", ".##########.", "..########..",
      "...######...", "..###..###..", "..##....##..", ".##......##.", "............", "............"},
     {255, 215, 60, 255}},  // star
    {{"....####....", "...#....#...", "..#......#..", "..#......#..", ".##########.", ".##########.",
      ".####..####.", ".####..####.", ".#####.####.", ".##########.", ".##########.", "............"},
     {200, 205, 215, 255}},  // lock
    {{"....####....", "..########..", ".####++####.", ".##########.", "####+++#####", "#####++#####",
      "#####++#####", "#####++#####", ".###++++###.", ".##########.", "..########..", "....####...."},
     {80, 150, 240, 255}},  // info
    {{"##........##", "###......###", ".###....###.", "..###..###..", "...######...", "....####....",
      "....####....", "...######...", "..###..###..", ".###....###.", "###......###", "##........##"},
     {240, 90, 90, 255}},  // close
    {{"............", "....####....", "....#++#....", "....#++#....", ".####++####.", ".#++++++++#.",
      ".#++++++++#.", ".####++####.", "....#++#....", "....#++#....", "....####....", "............"},
     {70, 170, 90, 255}},  // add: a plus
    {{"############", "#++++++++++#", "#+########+#", "#+########+#", "#+###++###+#", "#+##++++##+#",
      ".#+######+#.", ".#+######+#.", "..#+####+#..", "...#+##+#...", "....#++#....", ".....##....."},
     {235, 120, 60, 255}},  // capped points: a shield
    {{"...######...", "..#++++++#..", ".#+######+#.", "#+###++###+#", "#+##+##+##+#", "#+##+##+##+#",
      "#+##+##+##+#", "#+###++###+#", ".#+######+#.", "..#++++++#..", "...######...", "............"},
     {150, 220, 220, 255}},  // counter points: a token
    {{"...######...", "..#++++++#..", ".#+++##+++#.", "#++++##++++#", "#++++##++++#", "#++++#####+#",
      "#++++#####+#", "#++++++++++#", "#++++++++++#", ".#++++++++#.", "..#++++++#..", "...######..."},
     {120, 190, 250, 255}},  // clock: a dial at three
    {{"....####....", "..##....##..", ".#..####..#.", ".#.#....#.#.", "#.#..##..#.#", "#.#.#++#.#.#",
      "#.#.#++#.#.#", "#.#..##..#.#", ".#.#....#.#.", ".#..####..#.", "..##....##..", "....####...."},
     {240, 110, 90, 255}},  // a unit that shoots: a target
    {{"............", "#..........#", "##........##", "###......###", ".###....###.", "..###++###..",
      "...######...", "....####....", ".....##.....", "............", "............", "............"},
     {140, 220, 245, 255}},  // a flying unit: wings
    {{"............", "..########..", "..##++++##..", "..########..", ".....##.....", ".....##.....",
      ".....##.....", ".....##.....", ".....##.....", "....####....", "....####....", "............"},
     {210, 165, 110, 255}},  // a heavy unit: a hammer
    {{"............", "....####....", "....#++#....", "....#++#....", ".####++####.", ".#++++++++#.",
      ".#++++++++#.", ".####++####.", "....#++#....", "....#++#....", "....####....", "............"},
     {110, 220, 130, 255}},  // a unit that does no harm: a cross
    {{".....##.....", ".....##.....", "....#..#....", "#####..#####", ".#........#.", "..#......#..",
      "...#....#...", "..#..##..#..", "..#.#..#.#..", ".##......##.", "............", "............"},
     {150, 155, 170, 255}},  // a star not won: the star's outline
    {{"............", "...........#", "..........##", ".........###", "........###.", "#......###..",
      "##....###...", "###..###....", ".######.....", "..####......", "...##.......", "............"},
     {110, 220, 130, 255}},  // a battle won: a tick
    {{"............", "..##........", "..####......", "..######....", "..########..", "..#########.",
      "..#########.", "..########..", "..######....", "..####......", "..##........", "............"},
     {120, 190, 250, 255}},  // a replay: a play mark
    {{".....##.....", "....####....", "...######...", "..########..", ".##########.", "....####....",
      "....####....", "....####....", "....####....", "....####....", "............", "............"},
     {110, 220, 130, 255}},  // a place won: an arrow up
    {{"............", "............", "....####....", "....####....", "....####....", "....####....",
      "....####....", ".##########.", "..########..", "...######...", "....####....", ".....##....."},
     {240, 100, 90, 255}},  // a place lost: an arrow down
    {{"............", "............", "............", "............", ".##########.", ".##########.",
      ".##########.", "............", "............", "............", "............", "............"},
     {190, 200, 215, 255}},  // a place kept: a bar
    {{".....##.....", "....####....", "...##++##...", "..##+##+##..", ".##+####+##.", "##+######+##",
      "##+######+##", ".##+####+##.", "..##+##+##..", "...##++##...", "....####....", ".....##....."},
     {245, 130, 200, 255}},  // the rotating shop's currency: a token
    {{".....##.....", "....####....", "...######...", "..########..", ".##########.", "############",
      ".##########.", ".###+##+###.", ".###+##+###.", ".##########.", ".####++####.", ".####++####."},
     {210, 170, 120, 255}},  // a building: a house
}};

// Paints one drawing pixel by pixel. For example, the coin's third row, \".###++++###.\", gives a
// clear pixel at x = 0, ink (245, 200, 60) at 1 to 3, white at 4 to 7, ink at 8 to 10 and a clear
// pixel at 11. With 12 rows, that row, y = 2, lands on texture row 12 - 1 - 2 = 9.
std::shared_ptr<engine::Texture2D> Draw(const Pictogram& p) {
  auto texture = std::make_shared<engine::Texture2D>(IconSheet::kSize, IconSheet::kSize, engine::TextureFormat::RGBA32, false);
  // Point sampling keeps the pixels hard-edged when the icon is enlarged. It also keeps the clear
  // pixels, which are black with zero alpha, from blending into the coloured ones as a dark
  // fringe.
  texture->SetFilterMode(engine::FilterMode::Point);
  // Stops samples at the border from wrapping round to the opposite edge, where some drawings have
  // ink.
  texture->SetWrapMode(engine::TextureWrapMode::Clamp);
  for (int32_t y = 0; y < IconSheet::kSize; ++y) {
    const std::string_view row = p.rows[static_cast<size_t>(y)];
    for (int32_t x = 0; x < IconSheet::kSize; ++x) {
      // A row shorter than the sheet is padded with clear pixels on the right, and an absent row
      // is empty and so wholly clear. Without the length test, the index would run past the view.
      const char c = x < static_cast<int32_t>(row.size()) ? row[static_cast<size_t>(x)] : '.';
      const engine::Color32 color = c == '#' ? p.ink : c == '+' ? kWhite : engine::Color32{0, 0, 0, 0};
      // The rows above run from the top; the texture's from the bottom.
      texture->SetPixel32(x, IconSheet::kSize - 1 - y, color);
    }
  }
  return texture;
}

}  // namespace

// Draws an icon the first time it is asked for and returns the same texture from then on, so
// painting over the result would change that icon everywhere it is shown. The slots are filled
// without a lock, so calls belong on one thread.
std::shared_ptr<engine::Texture2D> IconSheet::Texture(Icon icon) {
  static std::array<std::shared_ptr<engine::Texture2D>, kCount> made;
  const auto index = static_cast<size_t>(icon);
  // The cast is to an unsigned type, so a negative value becomes a huge index and this one
  // comparison rejects it too.
  if (index >= made.size()) return nullptr;
  if (!made[index]) made[index] = Draw(kPictograms[index]);
  return made[index];
}

// The order of the tests decides when several fit. A flying row is shown as flying even if its
// baseSecondaryStat is 0. On the ground, a stat of 0 gives the support icon even with a column22
// of 5. With a positive stat, a column22 of 3 gives ranged even at an armySpace of 4; a column22
// of 1 with an armySpace of 3 gives heavy, and with 2 the plain unit.
Icon IconSheet::ForTroop(const TroopRow* row) {
  constexpr float kFarReach = 3.0f;
  constexpr int32_t kHeavySpace = 3;
  // A missing row still gets an icon, so callers can pass the result of a failed lookup.
  if (row == nullptr) return Icon::Unit;
  if (row->typeFlag == kTroopFlies || row->typeFlag == kTroopFliesToo) return Icon::UnitFlying;
  if (row->baseSecondaryStat <= 0.0f) return Icon::UnitSupport;
  // Both thresholds are inclusive: exactly 3 already counts as ranged here and as heavy in the
  // next test.
  if (row->column22 >= kFarReach) return Icon::UnitRanged;
  if (row->armySpace >= kHeavySpace) return Icon::UnitHeavy;
  return Icon::Unit;
}

// Numbers other than 1 to 3, including 0 and negative ones, give the premium icon, so an unknown
// resource does not show up as an error.
Icon IconSheet::ForResource(int32_t resource) {
  switch (resource) {
    case 1: return Icon::Resource1;
    case 2: return Icon::Resource2;
    case 3: return Icon::Resource3;
    default: return Icon::Premium;
  }
}

// Builds one material per icon on first use, with its own cache beside the textures'. Labels
// showing the same icon share it, so a change made to it for one label would appear on the others.
// The quad shader is asked for only when a slot is still empty.
std::shared_ptr<engine::Material> IconSheet::Material(Icon icon) {
  static std::array<std::shared_ptr<engine::Material>, kCount> made;
  const auto index = static_cast<size_t>(icon);
  if (index >= made.size()) return nullptr;
  if (!made[index]) {
    made[index] = std::make_shared<engine::Material>(VeskerUI::GetQuadShader());
    // The index in the name tells the icon materials apart: the first icon's name is the prefix
    // followed by 0.
    made[index]->SetName(std::string(kMaterialPrefix) + std::to_string(index));
    made[index]->SetMainTexture(Texture(icon));
  }
  return made[index];
}

// Returns the element it was given on every path, null included, so a call can be wrapped around
// the expression that finds or builds the label. A label without an image quad comes back
// unchanged. A quad without a renderer gets no material, but is still passed to BlankImage.
Label2D* IconSheet::Show(Label2D* element, Icon icon) {
  if (element == nullptr || !element->imageQuad) return element;
  // Drawn from the icon's own shared material: nothing to copy, and it can
  // be put on while a prefab is built.
  if (auto* renderer = element->imageQuad->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(Material(icon));
  // A frame blanked for a missing picture shows the pictogram.
  BlankImage::Follow(*element->imageQuad);
  return element;
}

// Fills in an icon only where the quad has no real picture. A missing renderer, material or
// texture counts as bare, and so does a texture of at most 2 pixels in either direction: 2 x 2 and
// 64 x 2 are replaced, 64 x 64 is kept. An icon from an earlier call is itself larger than that,
// so calling again with another kind leaves the first icon in place; use Show to change it.
Label2D* IconSheet::ShowWhereBare(Label2D* element, Icon kind) {
  // A plain face is a texture of a pixel or two stretched over the quad.
  constexpr int32_t kPlainFace = 2;
  if (element == nullptr || !element->imageQuad) return element;
  const auto* renderer = element->imageQuad->GetComponent<engine::MeshRenderer>();
  const std::shared_ptr<engine::Material> material = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
  const std::shared_ptr<engine::Texture> picture = material ? material->mainTexture() : nullptr;
  // Both sides must exceed the limit, as a strip one or two pixels thick is also just a stretched
  // colour.
  if (picture != nullptr && picture->width() > kPlainFace && picture->height() > kPlainFace) return element;
  return Show(element, kind);
}

// Prefers the given picture and falls back to the icon when the pointer is empty, for instance
// after a failed load. The test is on the pointer alone: a tiny plain texture passed here is shown
// as it is, unlike in ShowWhereBare.
Label2D* IconSheet::ShowOr(Label2D* element, std::shared_ptr<engine::Texture> picture, Icon kind) {
  if (element == nullptr) return element;
  if (picture) {
    // The pointer is taken by value and moved on, so the caller's own copy stays usable.
    element->SetTexture(std::move(picture));
    return element;
  }
  return Show(element, kind);
}

}  // namespace game
