#pragma once
// A download callback that writes down each report as text: "state 5", "progress 50/200".

#include <string>
#include <vector>

#include "framework/boot/i_google_play_obb_download_callback.h"

namespace BootTest {

class RecordingCallback : public Framework::IGooglePlayObbDownloadCallback {
 public:
  void OnDownloadStateChanged(int state) override {
    reports.push_back("state " + std::to_string(state));
  }
  void OnDownloadProgress(std::int64_t progress, std::int64_t total, float, float) override {
    reports.push_back("progress " + std::to_string(progress) + "/" + std::to_string(total));
  }

  std::vector<std::string> reports;
};

}  // namespace BootTest
