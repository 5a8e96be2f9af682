/*
 * Follows a folder tree through inotify and reports changes with paths relative to the root. Read
 * drains the descriptor and hands each record to Take, which turns it into events, calls Watch for
 * a folder that appears and Forget for one that is deleted. Watch and Forget share mWatched, which
 * stops a folder from being watched twice, while mFolders turns a record's watch descriptor back
 * into a path.
 */
#include "folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace UpdateKillTest {

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kMask = IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE;

std::string Join(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

}  // namespace

const char* KindName(FolderWatch::Kind kind) {
  switch (kind) {
    case FolderWatch::Kind::Created: return "created";
    case FolderWatch::Kind::Written: return "written";
    case FolderWatch::Kind::MovedIn: return "moved in";
    case FolderWatch::Kind::Deleted: return "deleted";
  }
  return "?";
}

FolderWatch::FolderWatch(const fs::path& root) : mRoot(root) {
  mFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (mFd < 0) throw std::system_error(errno, std::generic_category(), "inotify_init1");
  std::vector<Event> ignored;
  // What already exists is scanned to set the watches below it, but is not reported.
  Watch("", ignored);
}

FolderWatch::~FolderWatch() {
  ::close(mFd);
}

std::vector<FolderWatch::Event> FolderWatch::Read() {
  std::vector<Event> events;
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    const ssize_t length = ::read(mFd, buffer, sizeof buffer);
    // The descriptor does not block, so read returns -1 once the queue is empty.
    if (length <= 0) break;
    for (ssize_t offset = 0; offset < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
      // A record is a header plus `len` bytes of name: with a 16-byte header and len 16, the next
      // starts 32 bytes on. Moving on first keeps the `continue` below from looping on one record.
      offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      // An overflow record carries descriptor -1, so the lookup below would drop it silently.
      if (event->mask & IN_Q_OVERFLOW) throw std::runtime_error("inotify queue overflow");
      const auto folder = mFolders.find(event->wd);
      if (folder == mFolders.end() || event->len == 0) continue;
      Take(event->mask, Join(folder->second, event->name), events);
    }
  }
  return events;
}

void FolderWatch::Take(std::uint32_t mask, const std::string& path, std::vector<Event>& events) {
  if (mask & IN_CREATE) events.push_back({Kind::Created, path});
  if (mask & IN_CLOSE_WRITE) events.push_back({Kind::Written, path});
  if (mask & IN_MOVED_TO) events.push_back({Kind::MovedIn, path});
  if (mask & IN_DELETE) {
    events.push_back({Kind::Deleted, path});
    if (mask & IN_ISDIR) Forget(path);
  }
  if ((mask & IN_ISDIR) && (mask & (IN_CREATE | IN_MOVED_TO))) Watch(path, events);
}

// A folder made again under the same name needs a watch of its own.
void FolderWatch::Forget(const std::string& folder) {
  std::erase_if(mWatched, [&](const std::string& watched) {
    return watched == folder || watched.starts_with(folder + "/");
  });
}

void FolderWatch::Watch(const std::string& relative, std::vector<Event>& events) {
  if (!mWatched.insert(relative).second) return;
  const fs::path folder = relative.empty() ? mRoot : mRoot / relative;
  // The watch comes before the scan, so an entry made in between is not missed, though it may be
  // reported twice.
  const int wd = ::inotify_add_watch(mFd, folder.c_str(), kMask | IN_ONLYDIR);
  if (wd < 0) return;  // gone again before it could be watched
  mFolders[wd] = relative;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string path = Join(relative, entry.path().filename().string());
    events.push_back({Kind::Created, path});
    if (entry.is_directory(error)) Watch(path, events);
  }
}

}  // namespace UpdateKillTest
