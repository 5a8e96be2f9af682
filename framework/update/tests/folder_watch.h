#pragma once
// What happens below a folder, as inotify tells it: entries made, files closed after writing,
// entries moved in and entries deleted, with their paths relative to the folder. inotify watches
// one folder at a time, so each folder made below is watched as it appears; whatever was made in
// it before its watch took hold is found by a scan and told as made, so that no subfolder goes
// unwatched.
//
//   FolderWatch watch(data / "assets/v1");
//   poll({watch.Fd(), POLLIN}) ... for (const auto& event : watch.Read()) ...

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace UpdateKillTest {

class FolderWatch {
 public:
  enum class Kind : std::uint8_t { Created, Written, MovedIn, Deleted };

  struct Event {
    Kind kind;
    std::string path;  // relative to the watched folder, with '/'
  };

  explicit FolderWatch(const std::filesystem::path& root);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Readable when events wait.
  int Fd() const { return mFd; }
  // What has happened since the last call, in order; empty when nothing waits.
  std::vector<Event> Read();

 private:
  // Watches `relative` and the folders already below it, telling their entries as made.
  void Watch(const std::string& relative, std::vector<Event>& events);
  void Forget(const std::string& folder);
  void Take(std::uint32_t mask, const std::string& path, std::vector<Event>& events);

  std::filesystem::path mRoot;
  int mFd = -1;
  std::map<int, std::string> mFolders;  // watch descriptor to relative path
  std::set<std::string> mWatched;
};

const char* KindName(FolderWatch::Kind kind);

}  // namespace UpdateKillTest
