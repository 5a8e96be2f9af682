#pragma once
// A binary min-heap of pooled nodes that know their own position, so that a node whose key has
// changed is moved in place (Modify) instead of being searched for. The heap holds the nodes,
// it does not own them: whoever created a node with Node::Create gives it back with
// Node::Release.
//
// Layout: mHeap[0] is the root, the children of position i are at 2i+1 and 2i+2; each node's
// Index is its position, -1 while it is in no heap. The comparison never needs to answer 0:
// a node only rises above a parent it compares below (< 0) and only stays above a child it
// compares below, so equal keys keep the older node on top and the right of two equal children
// is taken.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_builder.h"
#include "framework/services/i_reference.h"
#include "framework/services/reference_pool.h"

namespace Game {

// The element type's own order (operator<).
template <class T>
struct DefaultHeapOrder {
  int operator()(const T& x, const T& y) const { return x < y ? -1 : (y < x ? 1 : 0); }
};

// `Comparison` answers negative when x comes first; as a type, so that the heap's inner loops
// inline it.
template <class T, class Comparison = DefaultHeapOrder<T>>
class BinHeap {
 public:
  class Node final : public Engine::Object, public Framework::IReference {
   public:
    static const Engine::TypeInfo& StaticType() {
      static const Engine::TypeInfo& sInfo =
          Engine::TypeBuilder<Node>("Game.BinHeap`1.Node[" + T::StaticType().FullName() + "]",
                                    Engine::ModuleId::Game)
              .template Base<Engine::Object>()
              .template Implements<Framework::IReference>()
              .Register();
      return sInfo;
    }
    const Engine::TypeInfo& GetType() const override { return StaticType(); }

    // A node from the pool, its data cleared.
    static std::shared_ptr<Node> Create() { return Framework::ReferencePool::Acquire<Node>(); }
    static void Release(std::shared_ptr<Node> node) {
      Framework::ReferencePool::Release(std::move(node));
    }

    void Clear() override {
      Index = -1;
      Data.Clear();
    }

    // The data lives in the node, and the position right after it, so that a search reads one
    // place per waypoint.
    T Data;
    std::int32_t Index = -1;
  };

  explicit BinHeap(Comparison comparison, std::int32_t capacity = kDefaultCapacity)
      : mComparer(comparison) {
    mHeap.reserve(static_cast<std::size_t>(capacity));
  }
  explicit BinHeap(std::int32_t capacity = kDefaultCapacity) : BinHeap(Comparison{}, capacity) {}

  bool Empty() const { return mCount <= 0; }
  std::int32_t Count() const { return mCount; }

  void Push(Node* node) {
    Place(node, mCount);
    mHeap.push_back(node);
    ++mCount;
    BubbleUp(mCount - 1);
  }

  // The node with the least key, or null when the heap is empty.
  Node* Pop() {
    if (mCount <= 0) return nullptr;
    Node* root = mHeap[0];
    root->Index = -1;
    --mCount;
    Node* last = mHeap.back();
    mHeap.pop_back();
    if (mCount > 0) Place(last, 0);
    if (mCount > 1) TrickleDown(0);
    return root;
  }

  // Re-positions a node of this heap whose key has changed.
  void Modify(Node* node) {
    if (node->Index < 0 || node->Index >= mCount) return;
    if (!BubbleUp(node->Index)) TrickleDown(node->Index);
  }

  void Clear() {
    for (Node* node : mHeap) node->Index = -1;
    mHeap.clear();
    mCount = 0;
  }

 private:
  static constexpr std::int32_t kDefaultCapacity = 32;

  int Compare(const Node* x, const Node* y) const { return mComparer(x->Data, y->Data); }

  void Place(Node* node, std::int32_t index) {
    node->Index = index;
    if (index < static_cast<std::int32_t>(mHeap.size())) mHeap[static_cast<std::size_t>(index)] = node;
  }

  // True when the node moved.
  bool BubbleUp(std::int32_t index) {
    Node* node = mHeap[static_cast<std::size_t>(index)];
    std::int32_t start = index;
    while (index > 0) {
      std::int32_t parent = (index - 1) / 2;
      Node* parentNode = mHeap[static_cast<std::size_t>(parent)];
      if (Compare(node, parentNode) >= 0) break;
      Place(parentNode, index);
      index = parent;
    }
    if (index != start) Place(node, index);
    return index != start;
  }

  bool TrickleDown(std::int32_t index) {
    Node* node = mHeap[static_cast<std::size_t>(index)];
    std::int32_t start = index;
    std::int32_t child = 2 * index + 1;
    while (child < mCount) {
      if (child + 1 < mCount && Compare(mHeap[static_cast<std::size_t>(child)],
                                        mHeap[static_cast<std::size_t>(child + 1)]) > 0) {
        ++child;
      }
      Node* childNode = mHeap[static_cast<std::size_t>(child)];
      if (Compare(node, childNode) < 0) break;
      Place(childNode, index);
      index = child;
      child = 2 * index + 1;
    }
    if (index != start) Place(node, index);
    return index != start;
  }

  std::vector<Node*> mHeap;
  std::int32_t mCount = 0;
  Comparison mComparer;
};

}  // namespace Game
