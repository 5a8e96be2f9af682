/*
 * Collects loads until Take, which sets mTaken and hands the list over under one lock, so none is
 * left behind.
 */
#include "engine/assets/detail/bundle_load_batch.h"

#include <utility>

namespace Engine {

bool BundleLoadBatch::Add(Load& load) {
  std::lock_guard lock(mMutex);
  if (mTaken) return false;
  mLoads.push_back(std::move(load));
  return true;
}

std::vector<BundleLoadBatch::Load> BundleLoadBatch::Take() {
  std::lock_guard lock(mMutex);
  mTaken = true;
  return std::move(mLoads);
}

}  // namespace Engine
