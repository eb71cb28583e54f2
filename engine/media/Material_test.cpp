/*
 * Checks how materials behave alone and through a MeshRenderer: when a renderer replaces a shared
 * material by a copy, what named properties read before and after a write, when the version of
 * colours and vectors moves, and what a shader lookup finds. The tests change one of two related
 * materials and then look at the other, so a value that leaked between them would show. The
 * sleeping-hook test joins the parts: a watcher registers with a renderer, a change is made, and
 * the steps that follow show whether its hook ran again. The shader test adds to the registry and
 * resets it at its end.
 */
#include "engine/media/Material.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/media/MeshRenderer.h"
#include "engine/media/RenderingTestFixture_test.h"
#include "engine/media/Shader.h"
#include "engine/object/MonoBehaviour.h"

namespace engine {
namespace {

using MaterialTest = RenderingTest;

std::shared_ptr<Material> MakeMaterial(const std::string& name, const Color& color) {
  auto m = std::make_shared<Material>(Shader::Find("Diffuse"));
  m->SetName(name);
  m->SetColor(color);
  return m;
}

TEST_F(MaterialTest, RendererMaterialIsOneInstanceAndLeavesTheSharedMaterialAlone) {
  auto stone = MakeMaterial("Stone", Color::red);
  auto* first = GameObject::Create("First")->AddComponent<MeshRenderer>();
  auto* second = GameObject::Create("Second")->AddComponent<MeshRenderer>();
  first->SetSharedMaterial(stone);
  second->SetSharedMaterial(stone);

  // The first access replaces the shared material in the slot by a copy. From here
  // sharedMaterial() of this renderer gives the copy too, and stone is reached through the local
  // pointer and the second renderer.
  auto instance = first->material();
  ASSERT_TRUE(instance);
  EXPECT_NE(instance, stone);
  EXPECT_EQ(instance->name(), "Stone (Instance)");
  EXPECT_EQ(first->material(), instance) << "the copy is made once and kept";
  EXPECT_EQ(first->sharedMaterial(), instance) << "the copy takes the slot";

  // Writing to the copy must reach neither its source nor the other renderer, which still holds
  // stone itself.
  instance->SetColor(Color::green);
  EXPECT_EQ(stone->color(), Color::red);
  EXPECT_EQ(stone->name(), "Stone");
  EXPECT_EQ(second->sharedMaterial(), stone);
  EXPECT_EQ(second->sharedMaterial()->color(), Color::red);

  // Putting the shared material back makes the next access copy it anew.
  first->SetSharedMaterial(stone);
  // The new copy is taken from stone, so it is red; the green written to the earlier instance is
  // gone with it.
  auto again = first->material();
  EXPECT_NE(again, stone);
  EXPECT_EQ(again->color(), Color::red);

  // A material given as the renderer's own is not copied.
  auto own = MakeMaterial("Own", Color::blue);
  second->SetMaterial(own);
  EXPECT_EQ(second->material(), own);
}

TEST_F(MaterialTest, MaterialsCopyEverySlotAndKeepEmptySlots) {
  auto a = MakeMaterial("A", Color::red);
  auto b = MakeMaterial("B", Color::blue);
  auto* r = GameObject::Create("R")->AddComponent<MeshRenderer>();
  // With no materials, material() gives null instead of making one up.
  EXPECT_EQ(r->material(), nullptr);
  // The null in the middle must keep its place, or B would move to the slot of another sub-mesh.
  r->SetSharedMaterials({a, nullptr, b});

  auto copies = r->materials();
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_EQ(copies[0]->name(), "A (Instance)");
  EXPECT_EQ(copies[1], nullptr);
  EXPECT_EQ(copies[2]->name(), "B (Instance)");
  // The vectors compare by pointer, so equality means no slot was copied a second time; material()
  // hands out the first of the same copies.
  EXPECT_EQ(r->materials(), copies);
  EXPECT_EQ(r->material(), copies[0]);
}

TEST_F(MaterialTest, PropertiesByNameWithDefaults) {
  Material m(Shader::Find("Diffuse"));  // declares _Color and _MainTex
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_TRUE(m.HasProperty("_MainTex"));
  EXPECT_FALSE(m.HasProperty("_TintColor"));
  EXPECT_EQ(m.color(), Color::white) << "a declared colour reads white";
  // Neither declared nor set, so it reads clear, unlike the declared colour above.
  EXPECT_EQ(m.GetColor("_TintColor"), Color::clear);
  EXPECT_EQ(m.mainTextureScale(), Vector2(1.0f, 1.0f));
  // An identity matrix has determinant 1, while a zero matrix would give 0.
  EXPECT_EQ(m.GetMatrix("_Anything").determinant(), 1.0f);

  m.SetColor("_TintColor", Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_TRUE(m.HasProperty("_TintColor")) << "set properties count";
  EXPECT_EQ(m.GetVector("_TintColor"), Vector4(0.1f, 0.2f, 0.3f, 0.4f)) << "colours and vectors share a store";
  m.SetInt("_Mode", 3);
  EXPECT_EQ(m.GetFloat("_Mode"), 3.0f);
  m.SetFloat("_Cut", 2.9f);
  // 2.9 tells truncation from rounding, which would give 3.
  EXPECT_EQ(m.GetInt("_Cut"), 2) << "ints are floats, truncated";
  m.SetMainTextureOffset({0.5f, 0.25f});
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.5f, 0.25f));

  EXPECT_EQ(m.renderQueue(), Shader::kGeometryQueue);
  m.SetRenderQueue(3100);
  EXPECT_EQ(m.renderQueue(), 3100);
  // -1 takes the material's own queue away, so the shader's queue shows again.
  m.SetRenderQueue(-1);
  EXPECT_EQ(m.renderQueue(), Shader::kGeometryQueue);

  Material other(Shader::Find("Unlit/Color"));
  other.CopyPropertiesFromMaterial(m);
  // The values move over but the shader stays, which is why _TintColor can be read on a material
  // of another shader.
  EXPECT_EQ(other.shader(), Shader::Find("Unlit/Color"));
  EXPECT_EQ(other.GetColor("_TintColor"), Color(0.1f, 0.2f, 0.3f, 0.4f));

  Material copy(m);
  copy.SetFloat("_Mode", 9.0f);
  EXPECT_EQ(m.GetFloat("_Mode"), 3.0f) << "a copy owns its values";
}

// A writer that noted the version after its write knows, while the version
// reads the same, that the values are what it left: every colour or vector
// write (or copy of values) takes a version no material had, a copy keeps
// its source's. The renderer tells whether its first slot holds a material
// as its own copy, by address alone.
TEST_F(MaterialTest, AValuesVersionChangesAtEveryWriteAndACopyKeepsIt) {
  auto m = MakeMaterial("M", Color::red);
  // MakeMaterial has already set a colour, so this is the version of that write.
  const uint64_t written = m->vectorsVersion();
  m->SetFloat("_Cut", 1.0f);
  m->SetMainTextureOffset({0.5f, 0.5f});
  EXPECT_EQ(m->vectorsVersion(), written) << "floats and textures are no colours or vectors";
  const Material copy(*m);
  EXPECT_EQ(copy.vectorsVersion(), written);
  // Built without a shader: storing values and versions does not need one.
  Material other(nullptr);
  // Holding 0 and the first version from the start means the later ones must differ from both.
  std::vector<uint64_t> seen{0, written};
  // Records the version whether or not it is new, so each check compares with the ones before it,
  // across both materials. Call it once per write: asking twice about one version gives false the
  // second time.
  const auto fresh = [&seen](uint64_t v) {
    const bool unseen = std::find(seen.begin(), seen.end(), v) == seen.end();
    seen.push_back(v);
    return unseen;
  };
  m->SetColor(Color::red);  // the same value still counts as a write
  EXPECT_TRUE(fresh(m->vectorsVersion()));
  m->SetVector("_V", Vector4(1.0f, 2.0f, 3.0f, 4.0f));
  EXPECT_TRUE(fresh(m->vectorsVersion()));
  // Unlike the copy constructor above, copying values into an existing material counts as a write
  // to it and must not take over m's version.
  other.CopyPropertiesFromMaterial(*m);
  EXPECT_TRUE(fresh(other.vectorsVersion()));
  other.SetColor(Color::blue);
  EXPECT_TRUE(fresh(other.vectorsVersion()));

  auto* r = GameObject::Create("R")->AddComponent<MeshRenderer>();
  EXPECT_FALSE(r->FirstSlotHoldsOwn(m.get())) << "no material";
  r->SetSharedMaterial(m);
  EXPECT_FALSE(r->FirstSlotHoldsOwn(m.get())) << "shared, copied by the next material()";
  const auto own = r->material();
  EXPECT_TRUE(r->FirstSlotHoldsOwn(own.get()));
  EXPECT_FALSE(r->FirstSlotHoldsOwn(nullptr));
  // The same address goes back in, yet the answer turns false: ownership follows the setter used
  // last, not the material.
  r->SetSharedMaterial(own);
  EXPECT_FALSE(r->FirstSlotHoldsOwn(own.get())) << "put back as shared";
  r->SetMaterial(m);
  EXPECT_TRUE(r->FirstSlotHoldsOwn(m.get())) << "given as its own";
}

// Counts the runs of its LateUpdate. Each run puts the hook to sleep and asks the watched renderer
// to wake it, so a request is renewed by the run it caused. The pointer is checked because one
// case destroys the renderer; after that the hook sleeps with no new request.
class MaterialWatcher : public MonoBehaviour {
 public:
  Ref<Renderer> watched;
  int follows = 0;
  void LateUpdate() override {
    ++follows;
    SleepHook(Hook::LateUpdate);
    if (Renderer* r = watched.Get()) r->WakeHookWhenMaterialChanged(this, Hook::LateUpdate);
  }
};

// A hook sleeping on a renderer's material wakes at the next change of what
// its first slot holds or of that material's colours and vectors, or as the
// renderer goes; nothing else wakes it.
TEST_F(MaterialTest, ASleepingHookWakesWhenItsRenderersMaterialChanges) {
  // held sits in the renderer's first slot and other in no slot at all; wakes tells whether the
  // change must run the hook once more.
  struct Case {
    const char* what;
    std::function<void(MeshRenderer& r, Material& held, Material& other)> change;
    bool wakes;
  };
  // Emptying the slot and calling material() both change which material the slot holds, so they
  // wake the hook although no colour is written.
  const Case cases[] = {
      {"its colour", [](MeshRenderer&, Material& m, Material&) { m.SetColor("_OutlineColor", Color::red); }, true},
      {"its vector", [](MeshRenderer&, Material& m, Material&) { m.SetVector("_V", Vector4(1, 2, 3, 4)); }, true},
      {"its float", [](MeshRenderer&, Material& m, Material&) { m.SetFloat("_Cut", 1.0f); }, false},
      {"another material's colour", [](MeshRenderer&, Material&, Material& o) { o.SetColor(Color::red); }, false},
      {"another material put in", [](MeshRenderer& r, Material&, Material&) { r.SetSharedMaterial(nullptr); }, true},
      {"a copy made for it", [](MeshRenderer& r, Material&, Material&) { r.material(); }, true},
      {"the renderer gone", [](MeshRenderer& r, Material&, Material&) { Object::DestroyImmediate(&r); }, true},
  };
  // Fresh objects for each case keep a wake-up left over from one change out of the next count.
  for (const Case& c : cases) {
    auto held = MakeMaterial("Held", Color::blue);
    auto other = MakeMaterial("Other", Color::blue);
    auto* renderer = GameObject::Create("R")->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(held);
    auto* watcher = GameObject::Create("W")->AddComponent<MaterialWatcher>();
    watcher->watched = renderer;
    // A count of 1 after two steps shows that the hook ran and then slept; the change has to come
    // after that.
    Steps(2);
    ASSERT_EQ(watcher->follows, 1) << c.what;
    c.change(*renderer, *held, *other);
    Steps(2);
    // A wake-up is good for one run: the count ends at 2, not 3, because the hook sleeps again at
    // once.
    EXPECT_EQ(watcher->follows, c.wakes ? 2 : 1) << c.what;
  }
}

TEST_F(MaterialTest, ShaderFindOverTheRegistry) {
  struct Case {
    const char* name;
    bool found;
  };
  // Names match whole and by case, so "diffuse" is not found, and an unknown name gives null, not
  // a substitute shader.
  for (const Case& c : {Case{"Diffuse", true}, Case{"Unlit/Transparent", true}, Case{"GUI/Text Shader", true},
                        Case{"Custom/Missing", false}, Case{"diffuse", false}, Case{"", false}}) {
    auto s = Shader::Find(c.name);
    EXPECT_EQ(s != nullptr, c.found) << c.name;
    if (s) {
      EXPECT_EQ(s->name(), c.name);
      EXPECT_TRUE(s->isSupported());
    }
  }

  auto custom = Shader::Register("Custom/Glow", {"_GlowColor"}, false, Shader::kTransparentQueue);
  EXPECT_EQ(Shader::Find("Custom/Glow"), custom);
  EXPECT_FALSE(custom->isSupported());
  Material m(custom);
  EXPECT_EQ(m.renderQueue(), Shader::kTransparentQueue);

  // Registering again updates the shader that materials already hold.
  Shader::Register("Custom/Glow", {"_GlowColor", "_Power"}, true);
  // m has not been touched since it was made. It sees the new flag and property because
  // registering again changes the shader object in place; a new object under the same name would
  // leave m with the old one.
  EXPECT_TRUE(m.shader()->isSupported());
  EXPECT_TRUE(m.HasProperty("_Power"));

  // Drops the registered shader and keeps the ones present from the start.
  Shader::ResetToStart();
  EXPECT_EQ(Shader::Find("Custom/Glow"), nullptr);
  EXPECT_NE(Shader::Find("Diffuse"), nullptr);
}

}  // namespace
}  // namespace engine
