#pragma once
// A binary min-heap of pooled nodes that know their own position, so that a node whose key has
// changed is moved in place (Modify) instead of being searched for. The heap holds the nodes,
// it does not own them: whoever created a node with Node::Create gives it back with
// Node::Release.
//
// Layout: mHeap[0] is the root, the children of position i are at 2i+1 and 2i+2; each node's
// Index is its position, -1 while it is in no heap. A slot keeps the node's key (what the order
// reads of its data) beside the node, so sifting compares slots and never reads the nodes it
// passes over; the key is read from the data when the node is pushed or modified, so a key may
// only change just before one of those. The comparison never needs to answer 0: a node only
// rises above a parent it compares below (< 0) and only stays above a child it compares below,
// so equal keys keep the older node on top and the right of two equal children is taken.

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

// The element type's own order (operator<); its key is the data itself, reached through the node.
template <class T>
struct DefaultHeapOrder {
  static const T* Key(const T& data) { return &data; }
  int operator()(const T* x, const T* y) const { return *x < *y ? -1 : (*y < *x ? 1 : 0); }
};

// `Comparison` names the key of a T (a static Key) and answers negative when key x comes first;
// it is a type, so that the heap's inner loops inline it.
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
    node->Index = mCount;
    mHeap.push_back({Comparison::Key(node->Data), node});
    ++mCount;
    BubbleUp(mCount - 1);
  }

  // The node with the least key, or null when the heap is empty.
  Node* Pop() {
    if (mCount <= 0) return nullptr;
    Node* root = mHeap[0].node;
    root->Index = -1;
    --mCount;
    const Slot last = mHeap.back();
    mHeap.pop_back();
    if (mCount > 0) Place(last, 0);
    if (mCount > 1) TrickleDown(0);
    return root;
  }

  // Re-positions a node of this heap whose key has changed.
  void Modify(Node* node) {
    if (node->Index < 0 || node->Index >= mCount) return;
    mHeap[static_cast<std::size_t>(node->Index)].key = Comparison::Key(node->Data);
    if (!BubbleUp(node->Index)) TrickleDown(node->Index);
  }

  void Clear() {
    for (const Slot& slot : mHeap) slot.node->Index = -1;
    mHeap.clear();
    mCount = 0;
  }

 private:
  static constexpr std::int32_t kDefaultCapacity = 32;

  using Key = decltype(Comparison::Key(std::declval<const T&>()));
  struct Slot {
    Key key;
    Node* node;
  };

  int Compare(const Slot& x, const Slot& y) const { return mComparer(x.key, y.key); }

  Slot& At(std::int32_t index) { return mHeap[static_cast<std::size_t>(index)]; }

  void Place(const Slot& slot, std::int32_t index) {
    slot.node->Index = index;
    At(index) = slot;
  }

  // True when the node moved.
  bool BubbleUp(std::int32_t index) {
    const Slot slot = At(index);
    std::int32_t start = index;
    while (index > 0) {
      std::int32_t parent = (index - 1) / 2;
      if (Compare(slot, At(parent)) >= 0) break;
      Place(At(parent), index);
      index = parent;
    }
    if (index != start) Place(slot, index);
    return index != start;
  }

  bool TrickleDown(std::int32_t index) {
    const Slot slot = At(index);
    std::int32_t start = index;
    std::int32_t child = 2 * index + 1;
    while (child < mCount) {
      // Arithmetic rather than a branch: which child is smaller is a coin toss to the predictor.
      if (child + 1 < mCount) child += Compare(At(child), At(child + 1)) > 0 ? 1 : 0;
      if (Compare(slot, At(child)) < 0) break;
      Place(At(child), index);
      index = child;
      child = 2 * index + 1;
    }
    if (index != start) Place(slot, index);
    return index != start;
  }

  std::vector<Slot> mHeap;
  std::int32_t mCount = 0;
  Comparison mComparer;
};

}  // namespace Game
