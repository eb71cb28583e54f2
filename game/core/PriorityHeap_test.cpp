#include "game/core/PriorityHeap.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace game {
namespace {

// Orders pairs by their first value only, so equal keys can be told apart.
struct Keyed {
  int key;
  int tag;
};
class ByKey : public HeapComparer<Keyed> {
 public:
  int Compare(const Keyed& a, const Keyed& b) const override { return a.key - b.key; }
};

std::vector<int> Items(const PriorityHeap<int>& heap) { return heap.items(); }

TEST(PriorityHeapTest, PopShiftsWithoutReorderingWhileTheReorderingHeapSiftsDown) {
  PriorityHeap<int> heap;
  EXPECT_EQ(heap.Push(5), 0);
  EXPECT_EQ(heap.Push(1), 0);
  EXPECT_EQ(heap.Push(3), 2);
  EXPECT_EQ(Items(heap), (std::vector<int>{1, 5, 3}));
  EXPECT_EQ(heap.Pop(), 1);
  EXPECT_EQ(Items(heap), (std::vector<int>{5, 3}));
  EXPECT_EQ(heap.Peek(), 5);

  ReorderingHeap<int> reordering;
  for (int v : {5, 1, 3}) reordering.Push(v);
  EXPECT_EQ(reordering.Pop(), 1);
  EXPECT_EQ(reordering.items(), (std::vector<int>{3, 5}));

  heap.Clear();
  EXPECT_EQ(heap.Peek(), 0);
  EXPECT_THROW(heap.Pop(), std::out_of_range);
  EXPECT_THROW(heap[0], std::out_of_range);
}

TEST(PriorityHeapTest, TiesStayBelowAndUpdateMovesOneWay) {
  ByKey byKey;
  PriorityHeap<Keyed> heap(byKey, 8);
  heap.Push({2, 0});
  EXPECT_NE(heap.Push({2, 1}), 0);  // equal to the front: stays below

  PriorityHeap<int> h;
  for (int v : {1, 4, 6, 5, 7}) h.Push(v);  // 1, 4, 6, 5, 7
  h.Set(3, 0);                              // smaller: moves up to the front
  EXPECT_EQ(Items(h), (std::vector<int>{0, 1, 6, 4, 7}));
  h.Set(0, 5);  // larger: down past strictly smaller children, left on ties
  EXPECT_EQ(Items(h), (std::vector<int>{1, 4, 6, 5, 7}));

  PriorityHeap<int> ties;
  for (int v : {1, 3, 3}) ties.Push(v);
  ties.Set(0, 3);  // children equal to it: nothing moves
  EXPECT_EQ(Items(ties), (std::vector<int>{3, 3, 3}));
}

TEST(PriorityHeapTest, RemoveTakesTheLastEqualElement) {
  ByKey byKey;
  PriorityHeap<Keyed> heap(byKey);
  for (Keyed k : {Keyed{1, 0}, Keyed{2, 1}, Keyed{2, 2}, Keyed{3, 3}}) heap.Push(k);
  heap.Remove({2, -1});
  ASSERT_EQ(heap.Count(), 3);
  std::vector<int> tags;
  for (const Keyed& k : heap.items()) tags.push_back(k.tag);
  EXPECT_EQ(tags, (std::vector<int>{0, 1, 3}));
  heap.Remove({9, 0});  // no match: nothing happens
  EXPECT_EQ(heap.Count(), 3);
}

// The order Pop keeps is the order of an array whose front is erased:
// random pushes, pops and changes with many equal keys, after each of which
// the heap holds what that plain array holds, element for element.
TEST(PriorityHeapTest, PopKeepsTheOrderOfErasingTheFront) {
  struct Plain {
    std::vector<Keyed> items;
    bool Less(int i, int j) const { return items[static_cast<size_t>(i)].key < items[static_cast<size_t>(j)].key; }
    int Up(int i) {
      while (i != 0 && Less(i, (i - 1) / 2)) {
        std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>((i - 1) / 2)]);
        i = (i - 1) / 2;
      }
      return i;
    }
    void Down(int i) {
      const int n = static_cast<int>(items.size());
      for (;;) {
        int best = i;
        if (2 * i + 1 < n && Less(2 * i + 1, best)) best = 2 * i + 1;
        if (2 * i + 2 < n && Less(2 * i + 2, best)) best = 2 * i + 2;
        if (best == i) return;
        std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(best)]);
        i = best;
      }
    }
  } plain;
  ByKey byKey;
  PriorityHeap<Keyed> heap(byKey);
  std::mt19937 random(4464);
  auto same = [&] {
    const std::vector<Keyed> items = heap.items();
    if (items.size() != plain.items.size()) return false;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].key != plain.items[i].key || items[i].tag != plain.items[i].tag) return false;
    }
    return true;
  };
  for (int step = 0; step < 20000; ++step) {
    const int op = static_cast<int>(random() % 10);
    const Keyed k{static_cast<int>(random() % 16), step};
    if (op < 5 || plain.items.empty()) {
      plain.items.push_back(k);
      ASSERT_EQ(heap.Push(k), plain.Up(static_cast<int>(plain.items.size()) - 1));
    } else if (op < 9) {
      const Keyed top = heap.Pop();
      ASSERT_EQ(top.tag, plain.items.front().tag);
      plain.items.erase(plain.items.begin());
    } else {
      const int i = static_cast<int>(random() % plain.items.size());
      heap.Set(i, k);
      plain.items[static_cast<size_t>(i)] = k;
      if (plain.Up(i) == i) plain.Down(i);
    }
    ASSERT_TRUE(same()) << "step " << step;
  }
}

}  // namespace
}  // namespace game
