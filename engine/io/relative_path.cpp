/*
 * Checks path text and does the string work on paths that have passed. Parse walks the segments
 * and refuses at the first bad one. The other methods rely on the result having no leading,
 * trailing or doubled slash, so they cut and join at '/' without checking again. The disk is not
 * consulted here.
 */
#include "engine/io/relative_path.h"

#include <string>

namespace Engine {
namespace {

IoError Refused(std::string_view text, std::string_view reason) {
  std::string shown;
  // A raw NUL would cut the message short wherever it is printed as a C string, so it is shown as
  // two visible characters.
  for (char c : text) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
  return IoError(IoErrc::InvalidPath, "refused path \"" + shown + "\": " + std::string(reason));
}

// Empty when the segment is acceptable, else why not.
std::string_view SegmentFault(std::string_view segment) {
  if (segment.empty()) return "empty segment";
  if (segment == ".") return "\".\" segment";
  if (segment == "..") return "\"..\" leaves the folder";
  if (segment.find('\\') != std::string_view::npos) return "backslash";
  if (segment.find('\0') != std::string_view::npos) return "NUL character";
  return {};
}

}  // namespace

IoResult<RelativePath> RelativePath::Parse(std::string_view text) {
  // Comes first because front() on empty text is undefined.
  if (text.empty()) return Refused(text, "empty path");
  if (text.front() == '/') return Refused(text, "absolute path");
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('/', start);
    // A length of npos takes the rest of the text. "a/b" gives "a" from 0 and "b" from 2; "a/"
    // gives "a" and then an empty segment, which is how a trailing slash is refused.
    std::string_view segment =
        text.substr(start, end == std::string_view::npos ? end : end - start);
    if (std::string_view fault = SegmentFault(segment); !fault.empty()) return Refused(text, fault);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return RelativePath(std::string(text));
}

IoResult<RelativePath> RelativePath::Join(std::string_view child) const {
  // The child is checked on its own, so an empty one is an error and does not yield this path.
  return Parse(child).AndThen(
      [this](const RelativePath& tail) -> IoResult<RelativePath> { return *this / tail; });
}

RelativePath RelativePath::operator/(const RelativePath& child) const {
  // The root's text is empty, so adding a slash would give "/a" or "a/", which break the form that
  // Parse guarantees.
  if (IsRoot()) return child;
  if (child.IsRoot()) return *this;
  return RelativePath(mText + "/" + child.mText);
}

std::string_view RelativePath::FileName() const {
  std::string_view text = mText;
  std::size_t slash = text.rfind('/');
  return slash == std::string_view::npos ? text : text.substr(slash + 1);
}

RelativePath RelativePath::Parent() const {
  std::size_t slash = mText.rfind('/');
  return slash == std::string::npos ? RelativePath() : RelativePath(mText.substr(0, slash));
}

bool RelativePath::IsWithin(const RelativePath& folder) const {
  if (folder.IsRoot() || mText == folder.mText) return true;
  // The slash test keeps "ab" from counting as within "a". The size test comes first so that the
  // index is in range.
  return mText.size() > folder.mText.size() && mText.starts_with(folder.mText) &&
         mText[folder.mText.size()] == '/';
}

}  // namespace Engine
