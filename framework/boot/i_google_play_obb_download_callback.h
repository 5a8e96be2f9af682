#pragma once
// Receives the store downloader's reports while it fetches the expansion file. States follow the
// store downloader's numbering (5 completed, 16 to 19 failures; the rest are progress states).

#include <cstdint>

#include "engine/core/type_builder.h"

namespace Framework {

class IGooglePlayObbDownloadCallback {
  ENGINE_TYPE(IGooglePlayObbDownloadCallback)

 public:
  virtual ~IGooglePlayObbDownloadCallback() = default;

  virtual void OnDownloadStateChanged(int state) = 0;
  // Bytes so far and in all, the current speed and the seconds the downloader expects to need.
  virtual void OnDownloadProgress(std::int64_t overallProgress, std::int64_t overallTotal,
                                  float currentSpeed, float timeRemaining) = 0;
};

}  // namespace Framework
