/*
 * Checks two lookups that answer null instead of failing: a row's widget by path, on live engine
 * objects, and a typed value in a parsed JSON object. The row test takes one binder from unbound
 * to bound to a destroyed root, so its steps depend on their order. The JSON test needs no engine
 * fixture.
 */
#include "game/ui/kit/RowBinder.h"

#include <gtest/gtest.h>

#include "engine/media/TextMesh.h"
#include "game/core/DictionaryCastLookup.h"
#include "game/json/JsonCodec.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class RowBinderTest : public engine::RuntimeTest {};

TEST_F(RowBinderTest, FindsTheWidgetAtThePathBelowTheRoot) {
  engine::GameObject* row = engine::GameObject::Create("row");
  engine::GameObject* panel = engine::GameObject::Create("panel", row->transform());
  engine::GameObject* label = engine::GameObject::Create("label", panel->transform());
  auto* text = label->AddComponent<engine::TextMesh>();

  RowBinder binder;
  EXPECT_EQ(binder.FindChild<engine::TextMesh>("panel/label"), nullptr);  // not bound
  binder.Bind(row->transform());
  EXPECT_EQ(binder.FindChild<engine::TextMesh>("panel/label"), text);
  EXPECT_EQ(binder.FindChild<engine::TextMesh>("panel"), nullptr);  // no such component there
  EXPECT_EQ(binder.FindChild<engine::TextMesh>("panel/none"), nullptr);
  // Destroyed at once, so the next lookup already meets a dead root in a binder that was never
  // unbound.
  engine::Object::DestroyImmediate(row);
  EXPECT_EQ(binder.FindChild<engine::TextMesh>("panel/label"), nullptr);
}

TEST(DictionaryCastLookupTest, AValueOfAnotherTypeIsNone) {
  const JsonData reply = JsonCodec::Deserialize(R"({"name":"x","count":3,"inner":{"a":1}})");
  const JsonObject& o = reply.Get<JsonObject>();
  ASSERT_NE(DictionaryCastLookup<std::string>(o, "name"), nullptr);
  EXPECT_EQ(*DictionaryCastLookup<std::string>(o, "name"), "x");
  // The key exists but holds a number, which gives the same null as the missing key below.
  EXPECT_EQ(DictionaryCastLookup<std::string>(o, "count"), nullptr);
  EXPECT_EQ(DictionaryCastLookup<std::string>(o, "missing"), nullptr);
  EXPECT_NE(DictionaryCastLookup<JsonObject>(o, "inner"), nullptr);
  EXPECT_EQ(DictionaryCastLookup<JsonObject>(o, "name"), nullptr);
}

}  // namespace
}  // namespace game
