/*
 * Turns rich text into Pango markup in one pass from left to right. Text between tags is escaped,
 * known tags become Pango ones and go on a stack, and tags that are not drawn vanish while their
 * content stays. The stack keeps the output properly nested whatever the input, since Pango
 * refuses markup that is not.
 */
#include "engine/render/detail/rich_text_markup.h"

#include <pango/pango.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace Engine {

namespace {

struct OpenTag {
  std::string name;   // as the rich text names it: "b", "color", ...
  std::string close;  // the Pango closing tag
};

std::string Escaped(std::string_view text) {
  // The length is passed because a string_view need not end in a null character.
  gchar* escaped = g_markup_escape_text(text.data(), static_cast<gssize>(text.size()));
  std::string out(escaped);
  g_free(escaped);
  return out;
}

// A tag is a name (letters, digits, '-', starting with a letter), perhaps closing, perhaps with
// "=value"; anything else between '<' and '>' is text.
bool IsTag(std::string_view body) {
  if (!body.empty() && body.front() == '/') body.remove_prefix(1);
  const std::string_view name = body.substr(0, body.find('='));
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front()))) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
  }
  // A '<' inside means that an earlier one was plain text: in "<color=<b>" the first '<' is
  // escaped and "<b>" is then found as a tag.
  return body.find('<') == std::string_view::npos;
}

bool IsHexColor(std::string_view value) {
  // Either '#' with six digits, or with eight, the last two being alpha.
  if (value.size() != 7 && value.size() != 9) return false;
  if (value[0] != '#') return false;
  for (char c : value.substr(1)) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string_view Unquoted(std::string_view value) {
  // The size test keeps a lone quote from being taken as both ends of a pair.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The Pango opening tag for a rich-text tag, or empty for one that is not drawn.
std::string Opening(std::string_view name, std::string_view value, double pixelsPerPoint) {
  if (name == "b" || name == "i" || name == "u" || name == "s")
    return "<" + std::string(name) + ">";
  if (name == "color" && IsHexColor(value)) {
    const std::string_view rgb = value.substr(0, 7);
    std::string tag = "<span foreground=\"" + std::string(rgb) + "\"";
    if (value.size() == 9) {
      const int alpha = std::stoi(std::string(value.substr(7)), nullptr, 16);
      // Widens 8 bits to 16: "80" is 128 and becomes 32896. Zero is raised to 1, the lowest alpha
      // that Pango's markup takes.
      tag += " alpha=\"" + std::to_string(std::max(1, alpha * 65535 / 255)) + "\"";
    }
    return tag + ">";
  }
  if (name == "size") {
    double points = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), points);
    // The whole value must be a number, so "12px" is turned down, as are zero and sizes from 1000
    // up.
    if (error == std::errc() && end == value.data() + value.size() && points > 0 && points < 1000) {
      // Pango counts font sizes in units of 1/PANGO_SCALE, which is 1/1024: 10 points at 2 pixels
      // per point give 20480.
      const long size = std::lround(points * pixelsPerPoint * PANGO_SCALE);
      return "<span font_size=\"" + std::to_string(size) + "\">";
    }
  }
  return {};
}

std::string ClosingFor(std::string_view name) {
  if (name == "b" || name == "i" || name == "u" || name == "s")
    return "</" + std::string(name) + ">";
  return "</span>";
}

}  // namespace

std::string RichTextMarkup::ToPango(std::string_view richText, double pixelsPerPoint) {
  std::string out;
  std::vector<OpenTag> open;
  std::size_t at = 0;
  while (at < richText.size()) {
    const std::size_t tag = richText.find('<', at);
    const std::size_t end = tag == std::string_view::npos ? tag : richText.find('>', tag);
    // Without a '>' ahead no further tag can be complete, so the rest is text.
    if (end == std::string_view::npos) {
      out += Escaped(richText.substr(at));
      break;
    }
    out += Escaped(richText.substr(at, tag - at));
    std::string_view body = richText.substr(tag + 1, end - tag - 1);
    if (!IsTag(body)) {
      out += "&lt;";
      // Steps past the '<' alone, so that a real tag further inside the rejected part is still
      // seen.
      at = tag + 1;
      continue;
    }
    at = end + 1;
    if (!body.empty() && body.front() == '/') {
      const std::string_view name = body.substr(1);
      // A closing tag counts when it matches the innermost open one and is dropped otherwise.
      // "<b><i>x</b>" thus becomes "<b><i>x</i></b>", with both closed at the end.
      if (!open.empty() && open.back().name == name) {
        out += open.back().close;
        open.pop_back();
      }
      continue;
    }
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : Unquoted(body.substr(equals + 1));
    std::string opening = Opening(name, value, pixelsPerPoint);
    // The tag is not put on the stack, so its closing tag will find no match and be dropped as
    // well.
    if (opening.empty()) continue;
    out += opening;
    open.push_back({std::string(name), ClosingFor(name)});
  }
  for (auto tag = open.rbegin(); tag != open.rend(); ++tag) out += tag->close;
  return out;
}

}  // namespace Engine
