/*
 * Checks the open list's binary heap with the node type the path search uses: pop order, ties,
 * changed keys and reuse of pooled nodes. Tests make nodes with a cost, hand raw pointers to the
 * heap and read a node's Index, which is its heap position, or -1 when it is outside.
 */
#include "game/navigation/bin_heap.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/navigation/navigator.h"

namespace Game {
namespace {

using Heap = Navigator::OpenList;

class BinHeapTest : public ::testing::Test {
 protected:
  Heap::Node* Make(float cost) {
    nodes.push_back(Heap::Node::Create());
    nodes.back()->Data.FinalCost = cost;
    nodes.back()->Data.Index = static_cast<std::int32_t>(nodes.size() - 1);
    return nodes.back().get();
  }
  std::vector<float> PopAll() {
    std::vector<float> order;
    while (Heap::Node* node = heap.Pop()) order.push_back(node->Data.FinalCost);
    return order;
  }
  // The heap holds raw pointers, so it is emptied before the nodes go back to the pool.
  void TearDown() override {
    heap.Clear();
    for (auto& node : nodes) Heap::Node::Release(std::move(node));
  }

  Heap heap{Navigator::NodeOrder{}, 32};
  std::vector<std::shared_ptr<Heap::Node>> nodes;
};

TEST_F(BinHeapTest, PopsInKeyOrder) {
  for (float key : {5.0f, 3.0f, 8.0f, 3.0f}) heap.Push(Make(key));
  EXPECT_EQ(PopAll(), (std::vector<float>{3, 3, 5, 8}));
  EXPECT_TRUE(heap.Empty());
  EXPECT_EQ(heap.Pop(), nullptr);
  for (auto& node : nodes) EXPECT_EQ(node->Index, -1);
}

TEST_F(BinHeapTest, EqualKeysBreakTiesAsTheComparisonSays) {
  Heap::Node* root = Make(1);
  Heap::Node* left = Make(3);
  Heap::Node* right = Make(3);
  Heap::Node* last = Make(3);
  for (Heap::Node* node : {root, left, right, last}) heap.Push(node);
  // Slot 3 has slot 1, left, as its parent; both keys are 3, so last stays where it was added.
  EXPECT_EQ(last->Index, 3) << "an equal key does not rise above its parent";
  EXPECT_EQ(heap.Pop(), root);
  // The last node, moved to the top, sinks below the right of two equal children.
  EXPECT_EQ(right->Index, 0);
  EXPECT_EQ(last->Index, 2);
  EXPECT_EQ(heap.Pop(), right);
  EXPECT_EQ(heap.Pop(), left);
  EXPECT_EQ(heap.Pop(), last);
}

TEST_F(BinHeapTest, ModifyMovesAChangedNodeInPlace) {
  std::vector<Heap::Node*> pushed;
  for (float key : {1.0f, 4.0f, 6.0f, 7.0f, 9.0f}) {
    pushed.push_back(Make(key));
    heap.Push(pushed.back());
  }
  // From slot 4 the node passes 4 in slot 1 and 1 in slot 0; set to 8 afterwards, it sinks again.
  pushed[4]->Data.FinalCost = 0.5f;
  heap.Modify(pushed[4]);
  EXPECT_EQ(pushed[4]->Index, 0);
  pushed[4]->Data.FinalCost = 8.0f;
  heap.Modify(pushed[4]);
  EXPECT_EQ(PopAll(), (std::vector<float>{1, 4, 6, 7, 8}));
  Heap::Node* outside = Make(2);
  heap.Modify(outside);
  EXPECT_EQ(outside->Index, -1);
}

TEST_F(BinHeapTest, NodesComeBackClearedFromThePool) {
  Heap::Node* node = Make(4);
  heap.Push(node);
  heap.Clear();
  EXPECT_EQ(node->Index, -1);
  Heap::Node::Release(std::move(nodes.back()));
  // The entry's node has been given away, so the entry is removed; otherwise TearDown would
  // release it again.
  nodes.pop_back();
  std::shared_ptr<Heap::Node> again = Heap::Node::Create();
  EXPECT_EQ(again->Index, -1);
  EXPECT_EQ(again->Data.FinalCost, 0.0f);
  EXPECT_EQ(again->Data.Index, -1);
  nodes.push_back(std::move(again));
}

}  // namespace
}  // namespace Game
