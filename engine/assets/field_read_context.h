#pragma once
// Where a field reader is while it maps JSON onto fields: the entry being read and the JSON
// pointer below it (for messages), the nesting depth, and the references met on the way. References are
// only collected here; whoever reads decides when they can be resolved.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/pending_reference.h"

namespace Engine {

class FieldReadContext {
 public:
  static constexpr std::size_t kMaxDepth = 128;

  // `pointer`: where the value read sits in a larger document ("/0" for a scene's first root).
  explicit FieldReadContext(std::string source, std::string pointer = {})
      : mSource(std::move(source)), mPath(std::move(pointer)) {}

  // Throws AssetFormatError "<source>: <JSON pointer>: <message>".
  [[noreturn]] void Fail(std::string_view message) const;
  // "<source>: <JSON pointer>", the pointer "/" at the top.
  std::string Describe() const;

  // Enters a key or an array index for as long as it lives; too deep a nesting fails.
  class Scope {
   public:
    Scope(FieldReadContext& context, std::string_view key);
    Scope(FieldReadContext& context, std::size_t index);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    void Enter();

    FieldReadContext& mContext;
    std::size_t mMark;
  };

  void AddReference(PendingReference reference);
  std::vector<PendingReference> TakeReferences() { return std::move(mReferences); }

 private:
  std::string mSource;
  std::string mPath;
  std::size_t mDepth = 0;
  std::vector<PendingReference> mReferences;
};

}  // namespace Engine
