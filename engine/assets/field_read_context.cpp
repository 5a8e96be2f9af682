/*
 * Keeps one key path string that nested Scopes extend and cut back, and uses it to word errors and
 * label references. Scopes must end in reverse order, since each restores the path length it saw
 * on entry.
 */
#include "engine/assets/field_read_context.h"

#include "engine/assets/asset_format_error.h"

namespace Engine {

void FieldReadContext::Fail(std::string_view message) const {
  throw AssetFormatError(Describe() + ": " + std::string(message));
}

std::string FieldReadContext::Describe() const {
  return mPath.empty() ? mSource : mSource + ": " + mPath;
}

void FieldReadContext::AddReference(PendingReference reference) {
  // Recorded now, because the path changes as scopes close.
  reference.where = Describe();
  mReferences.push_back(std::move(reference));
}

FieldReadContext::Scope::Scope(FieldReadContext& context, std::string_view key)
    : mContext(context), mMark(context.mPath.size()) {
  if (!mContext.mPath.empty()) mContext.mPath += '.';
  mContext.mPath += key;
  Enter();
}

FieldReadContext::Scope::Scope(FieldReadContext& context, std::size_t index)
    : mContext(context), mMark(context.mPath.size()) {
  mContext.mPath += '[' + std::to_string(index) + ']';
  Enter();
}

void FieldReadContext::Scope::Enter() {
  ++mContext.mDepth;
  if (mContext.mDepth > kMaxDepth) {
    // A constructor that throws gets no destructor call, so the level and path are undone here;
    // the 129th level fails, reported under its parent's path.
    --mContext.mDepth;
    mContext.mPath.resize(mMark);
    mContext.Fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
  }
}

FieldReadContext::Scope::~Scope() {
  --mContext.mDepth;
  mContext.mPath.resize(mMark);
}

}  // namespace Engine
