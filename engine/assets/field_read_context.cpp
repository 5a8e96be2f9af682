/*
 * Tracks a reader's position as one growing JSON pointer: a Scope appends its key or index, and
 * its destructor cuts the path back. Scopes must therefore end in reverse order of creation.
 */
#include "engine/assets/field_read_context.h"

#include "engine/assets/asset_format_error.h"
#include "engine/json/json_pointer.h"

namespace Engine {

void FieldReadContext::Fail(std::string_view message) const {
  throw AssetFormatError(Describe() + ": " + std::string(message));
}

std::string FieldReadContext::Describe() const {
  return JsonPointer::Describe(mSource, mPath);
}

void FieldReadContext::AddReference(PendingReference reference) {
  // Recorded now, since the path changes once the current scope ends.
  reference.where = Describe();
  mReferences.push_back(std::move(reference));
}

FieldReadContext::Scope::Scope(FieldReadContext& context, std::string_view key)
    : mContext(context), mMark(context.mPath.size()) {
  // mMark holds the length before this append: inside "/a", key "b" gives "/a/b", and mark 2
  // restores "/a".
  JsonPointer::AppendKey(mContext.mPath, key);
  Enter();
}

FieldReadContext::Scope::Scope(FieldReadContext& context, std::size_t index)
    : mContext(context), mMark(context.mPath.size()) {
  JsonPointer::AppendIndex(mContext.mPath, index);
  Enter();
}

void FieldReadContext::Scope::Enter() {
  ++mContext.mDepth;
  // With a limit of 128, the 129th nested scope throws.
  if (mContext.mDepth > kMaxDepth) {
    // The destructor of a scope whose constructor throws never runs.
    const std::string where = mContext.Describe();
    --mContext.mDepth;
    mContext.mPath.resize(mMark);
    throw AssetFormatError(where + ": nested deeper than " + std::to_string(kMaxDepth) +
                           " levels");
  }
}

FieldReadContext::Scope::~Scope() {
  --mContext.mDepth;
  mContext.mPath.resize(mMark);
}

}  // namespace Engine
