#pragma once
// Internal: the asynchronous asset loads of one bundle that wait for a worker. The first load
// asked of a bundle starts a worker job; loads asked before a worker takes the batch join it,
// so a burst of requests (the assets one frame asks for) costs one job. Each load keeps the
// ticket its completion was expected under, so completions come back in the order they were
// asked for, whichever job ran them. Once a worker has taken the batch, later loads start a new
// one, which another worker may run at the same time.

#include <memory>
#include <mutex>
#include <vector>

#include "engine/assets/asset_bundle_request.h"
#include "engine/core/main_thread_queue.h"

namespace Engine {

class BundleLoadBatch {
 public:
  struct Load {
    std::shared_ptr<AssetBundleRequest> request;
    MainThreadQueue::Ticket ticket = 0;
  };

  // False, leaving `load` as it was, once a worker has taken the batch.
  bool Add(Load& load);
  // The loads added so far; Add refuses from now on.
  std::vector<Load> Take();

 private:
  std::mutex mMutex;
  std::vector<Load> mLoads;
  bool mTaken = false;
};

}  // namespace Engine
