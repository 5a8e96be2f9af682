// Two passes over the same shapes. The fast one parses with simdjson and walks its document into
// the fields; it only ever succeeds, giving up at the first fault of any kind. Then the text is
// read again by the exact one, which reports as the tree path does: nlohmann's parser events
// drive a stack of frames, one per open object or array, each knowing the shape and the address
// of what it fills; values that no field takes are skipped. A fault does not stop that parse:
// the text must still be checked to its end (bad JSON outranks any field fault), and the fault
// kept is the first in the tree path's order of visiting (fields in their listed order, array
// elements by index, map keys sorted). Both passes convert values through the same functions.

#include "engine/assets/record_stream.h"

#include <simdjson.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/assets/asset_format_error.h"
#include "engine/assets/field_read_context.h"
#include "engine/json/json_pointer.h"
#include "engine/json/json_value.h"

namespace Engine {
namespace {

using FieldDetail::StreamField;
using FieldDetail::StreamShape;
using Json = nlohmann::json;

constexpr std::string_view kComponentNames[] = {"x", "y", "z", "w"};

std::string TooDeep() {
  return "nested deeper than " + std::to_string(FieldReadContext::kMaxDepth) + " levels";
}

// One level of a value's path: an array index, or a key with the place in which the tree path
// visits it (a field's place in its record; 0 for map keys, which it visits sorted). A field's
// key is its listed name, so that reading a record copies no key text.
struct Step {
  bool isIndex = false;
  std::size_t order = 0;
  const std::string* fieldName = nullptr;
  std::string mapKey;

  std::string_view Key() const { return fieldName ? std::string_view(*fieldName) : mapKey; }
  auto operator<=>(const Step& other) const {
    if (order != other.order) return order <=> other.order;
    return Key().compare(other.Key()) <=> 0;
  }
  bool operator==(const Step& other) const { return (*this <=> other) == 0; }
};

// Where the next value goes; a null shape skips it. `nullReads`: a null is read as a value (and
// refused) rather than left as the default, as the tree path does at the top and inside the
// array form of a vector.
struct Slot {
  const StreamShape* shape = nullptr;
  void* target = nullptr;
  bool nullReads = false;
};

class Reader {
 public:
  enum class FrameKind : std::uint8_t { Record, Array, Map, VectorArray, VectorObject, Skip };

  Reader(const std::string& source, const StreamShape& record, void* target)
      : mSource(source), mRoot{&record, target, true} {
    mFrames.reserve(16);
  }

  // nlohmann's SAX interface.
  bool null() { return Scalar(Json()); }
  bool boolean(bool value) { return Scalar(Json(value)); }
  bool number_integer(std::int64_t value) { return Scalar(Json(value)); }
  bool number_unsigned(std::uint64_t value) { return Scalar(Json(value)); }
  bool number_float(double value, const std::string&) { return Scalar(Json(value)); }
  bool string(std::string& value);
  bool binary(Json::binary_t&) { return Scalar(Json()); }
  bool start_object(std::size_t) { return Open(true); }
  bool start_array(std::size_t) { return Open(false); }
  bool key(std::string& key);
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    mParseError = JsonValue::NotValidJson(mSource, error);
    return false;
  }

  void Finish() const {
    if (mParseError) throw AssetFormatError(*mParseError);
    if (mFault) throw AssetFormatError(mFault->message);
  }

 private:
  struct Frame {
    FrameKind kind;
    const StreamShape* shape;
    void* target;
    std::optional<Step> step;  // of this container within its parent; none at the top
    std::size_t count = 0;     // elements so far (arrays)
    Slot next;                 // objects: the slot of the value after the last key
    Step nextStep;
  };

  struct Fault {
    std::vector<Step> path;
    std::string message;
  };

  Slot TakeSlot(std::optional<Step>& step);
  bool Scalar(Json value);
  bool Read(const Slot& slot, const std::optional<Step>& step, Json value);
  bool Open(bool object);
  bool Close();
  void Push(FrameKind kind, const Slot& slot, std::optional<Step> step) {
    mFrames.push_back({kind, slot.shape, slot.target, std::move(step), 0, {}, {}});
  }
  std::vector<Step> PathTo(const std::optional<Step>& step) const;
  void Refuse(std::vector<Step> path, std::string_view what);
  void Refuse(const std::optional<Step>& step, std::string_view what) { Refuse(PathTo(step), what); }

  const std::string& mSource;
  Slot mRoot;
  std::vector<Frame> mFrames;
  std::optional<std::string> mParseError;
  std::optional<Fault> mFault;
};

Slot Reader::TakeSlot(std::optional<Step>& step) {
  if (mFrames.empty()) return mRoot;
  Frame& top = mFrames.back();
  switch (top.kind) {
    case FrameKind::Record:
    case FrameKind::Map:
    case FrameKind::VectorObject:
      step = std::move(top.nextStep);
      return std::exchange(top.next, Slot{});
    case FrameKind::Array: {
      step = Step{true, top.count++, nullptr, {}};
      const StreamShape& element = top.shape->element();
      return {&element, top.shape->append(top.target), false};
    }
    case FrameKind::VectorArray: {
      const std::size_t index = top.count++;
      step = Step{true, index, nullptr, {}};
      if (index >= top.shape->size) return {};
      return {&top.shape->element(), top.shape->component(top.target, index), true};
    }
    case FrameKind::Skip: return {};
  }
  return {};
}

// Strings are copied rather than moved out of the parser's buffer, which it would then grow
// again for the next string.
bool Reader::string(std::string& value) {
  std::optional<Step> step;
  const Slot slot = TakeSlot(step);
  if (slot.shape && slot.shape->text && mFrames.size() <= FieldReadContext::kMaxDepth) {
    slot.shape->text(value, slot.target);
    return true;
  }
  return Read(slot, step, Json(value));
}

bool Reader::Scalar(Json value) {
  std::optional<Step> step;
  const Slot slot = TakeSlot(step);
  return Read(slot, step, std::move(value));
}

bool Reader::Read(const Slot& slot, const std::optional<Step>& step, Json value) {
  if (!slot.shape || (value.is_null() && !slot.nullReads)) return true;
  if (mFrames.size() > FieldReadContext::kMaxDepth) {
    Refuse(step, TooDeep());
    return true;
  }
  switch (slot.shape->kind) {
    case StreamShape::Kind::Scalar:
      if (const char* problem = slot.shape->scalar(std::move(value), slot.target)) {
        Refuse(step, problem);
      }
      break;
    case StreamShape::Kind::Record:
    case StreamShape::Kind::Map: Refuse(step, "expected an object"); break;
    case StreamShape::Kind::Array: Refuse(step, "expected an array"); break;
    case StreamShape::Kind::Vector: Refuse(step, "expected an array or an object of numbers"); break;
    case StreamShape::Kind::Reference: break;
  }
  return true;
}

bool Reader::Open(bool object) {
  std::optional<Step> step;
  const Slot slot = TakeSlot(step);
  if (!slot.shape) {
    Push(FrameKind::Skip, slot, std::move(step));
    return true;
  }
  // The top value has no step; every frame below it adds one.
  const std::size_t depth = mFrames.size();
  if (depth > FieldReadContext::kMaxDepth) {
    Refuse(step, TooDeep());
    Push(FrameKind::Skip, slot, std::move(step));
    return true;
  }
  FrameKind kind = FrameKind::Skip;
  switch (slot.shape->kind) {
    case StreamShape::Kind::Scalar:
      Refuse(step, slot.shape->scalar(Json(object ? Json::value_t::object : Json::value_t::array),
                                      slot.target));
      break;
    case StreamShape::Kind::Record:
    case StreamShape::Kind::Map:
      if (!object) {
        Refuse(step, "expected an object");
        break;
      }
      if (slot.shape->clear) slot.shape->clear(slot.target);
      kind = slot.shape->kind == StreamShape::Kind::Record ? FrameKind::Record : FrameKind::Map;
      break;
    case StreamShape::Kind::Array:
      if (object) {
        Refuse(step, "expected an array");
        break;
      }
      slot.shape->clear(slot.target);
      kind = FrameKind::Array;
      break;
    case StreamShape::Kind::Vector:
      if (!object) {
        kind = FrameKind::VectorArray;
        break;
      }
      // The tree path visits every component of the object form, given or not.
      if (depth + 1 > FieldReadContext::kMaxDepth) {
        std::vector<Step> path = PathTo(step);
        path.push_back({false, 0, nullptr, std::string(kComponentNames[0])});
        Refuse(std::move(path), TooDeep());
        break;
      }
      slot.shape->clear(slot.target);
      kind = FrameKind::VectorObject;
      break;
    case StreamShape::Kind::Reference: break;
  }
  Push(kind, slot, std::move(step));
  return true;
}

bool Reader::key(std::string& key) {
  Frame& top = mFrames.back();
  top.next = {};
  switch (top.kind) {
    case FrameKind::Record: {
      const std::vector<StreamField>& fields = top.shape->fields();
      for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name == key) {
          top.next = {&fields[i].shape(), fields[i].member(top.target), false};
          top.nextStep = {false, i, &fields[i].name, {}};
          break;
        }
      }
      break;
    }
    case FrameKind::Map:
      top.next = {&top.shape->element(), top.shape->slot(top.target, key), false};
      top.nextStep = {false, 0, nullptr, key};
      break;
    case FrameKind::VectorObject: {
      const std::size_t size = top.shape->size;
      auto* found = std::find(kComponentNames, kComponentNames + size, key);
      if (found != kComponentNames + size) {
        const auto index = static_cast<std::size_t>(found - kComponentNames);
        top.next = {&top.shape->element(), top.shape->component(top.target, index), false};
        top.nextStep = {false, index, nullptr, key};
      }
      break;
    }
    default: break;
  }
  return true;
}

bool Reader::Close() {
  const Frame& top = mFrames.back();
  if (top.kind == FrameKind::VectorArray && top.count != top.shape->size) {
    std::vector<Step> path = PathTo(std::nullopt);
    Refuse(std::move(path), "expected an array of " + std::to_string(top.shape->size) + " numbers");
  }
  mFrames.pop_back();
  return true;
}

std::vector<Step> Reader::PathTo(const std::optional<Step>& step) const {
  std::vector<Step> path;
  for (const Frame& frame : mFrames) {
    if (frame.step) path.push_back(*frame.step);
  }
  if (step) path.push_back(*step);
  return path;
}

void Reader::Refuse(std::vector<Step> path, std::string_view what) {
  if (mFault && !(path < mFault->path)) return;
  std::string pointer;
  for (const Step& step : path) {
    if (step.isIndex) {
      JsonPointer::AppendIndex(pointer, step.order);
    } else {
      JsonPointer::AppendKey(pointer, step.Key());
    }
  }
  mFault = Fault{std::move(path), JsonPointer::Describe(mSource, pointer) + ": " + std::string(what)};
}

// Stops at once unless the text opens with {"$type": "<name>".
class LeadingTypeReader : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return false; }
  bool boolean(bool) override { return false; }
  bool number_integer(std::int64_t) override { return false; }
  bool number_unsigned(std::uint64_t) override { return false; }
  bool number_float(double, const std::string&) override { return false; }
  bool string(std::string& value) override {
    if (mSawTypeKey) type = std::move(value);
    return false;
  }
  bool binary(Json::binary_t&) override { return false; }
  bool start_object(std::size_t) override { return !mOpened && (mOpened = true); }
  bool key(std::string& key) override { return (mSawTypeKey = key == "$type"); }
  bool end_object() override { return false; }
  bool start_array(std::size_t) override { return false; }
  bool end_array() override { return false; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

  std::string type;

 private:
  bool mOpened = false;
  bool mSawTypeKey = false;
};

// Shapes already being checked count as readable, so that records holding themselves end.
bool CanReadShape(const StreamShape& shape, std::vector<const StreamShape*>& visiting) {
  switch (shape.kind) {
    case StreamShape::Kind::Scalar:
    case StreamShape::Kind::Vector: return true;
    case StreamShape::Kind::Array:
    case StreamShape::Kind::Map: return CanReadShape(shape.element(), visiting);
    case StreamShape::Kind::Record: {
      if (std::find(visiting.begin(), visiting.end(), &shape) != visiting.end()) return true;
      visiting.push_back(&shape);
      const std::vector<StreamField>& fields = shape.fields();
      const bool all = std::all_of(fields.begin(), fields.end(), [&](const StreamField& field) {
        return CanReadShape(field.shape(), visiting);
      });
      visiting.pop_back();
      return all;
    }
    case StreamShape::Kind::Reference: return false;
  }
  return false;
}

// The fast pass: false at the first fault, whatever it is.
class FastReader {
 public:
  bool Read(const StreamShape& shape, simdjson::dom::element value, void* target,
            std::size_t depth) {
    if (depth > FieldReadContext::kMaxDepth) return false;
    switch (shape.kind) {
      case StreamShape::Kind::Scalar: return Scalar(shape, value, target);
      case StreamShape::Kind::Record: return Record(shape, value, target, depth);
      case StreamShape::Kind::Map: return Map(shape, value, target, depth);
      case StreamShape::Kind::Array: return Array(shape, value, target, depth);
      case StreamShape::Kind::Vector: return Vector(shape, value, target, depth);
      case StreamShape::Kind::Reference: return false;
    }
    return false;
  }

 private:
  using Type = simdjson::dom::element_type;

  static bool Scalar(const StreamShape& shape, simdjson::dom::element value, void* target) {
    Json json;
    switch (value.type()) {
      case Type::STRING: {
        std::string_view text;
        if (value.get_string().get(text) != simdjson::SUCCESS) return false;
        if (shape.text) {
          shape.text(text, target);
          return true;
        }
        json = std::string(text);
        break;
      }
      case Type::INT64: json = std::int64_t(value); break;
      case Type::UINT64: json = std::uint64_t(value); break;
      case Type::DOUBLE: json = double(value); break;
      case Type::BOOL: json = bool(value); break;
      default: return false;
    }
    return shape.scalar(std::move(json), target) == nullptr;
  }

  bool Record(const StreamShape& shape, simdjson::dom::element value, void* target,
              std::size_t depth) {
    simdjson::dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS) return false;
    const std::vector<StreamField>& fields = shape.fields();
    for (const simdjson::dom::key_value_pair member : object) {
      if (member.value.is_null()) continue;
      for (const StreamField& field : fields) {
        if (field.name != member.key) continue;
        if (!Read(field.shape(), member.value, field.member(target), depth + 1)) return false;
        break;
      }
    }
    return true;
  }

  bool Map(const StreamShape& shape, simdjson::dom::element value, void* target,
           std::size_t depth) {
    simdjson::dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS) return false;
    shape.clear(target);
    for (const simdjson::dom::key_value_pair member : object) {
      void* slot = shape.slot(target, std::string(member.key));
      if (!member.value.is_null() && !Read(shape.element(), member.value, slot, depth + 1)) {
        return false;
      }
    }
    return true;
  }

  bool Array(const StreamShape& shape, simdjson::dom::element value, void* target,
             std::size_t depth) {
    simdjson::dom::array elements;
    if (value.get_array().get(elements) != simdjson::SUCCESS) return false;
    shape.clear(target);
    for (const simdjson::dom::element element : elements) {
      void* slot = shape.append(target);
      if (!element.is_null() && !Read(shape.element(), element, slot, depth + 1)) return false;
    }
    return true;
  }

  bool Vector(const StreamShape& shape, simdjson::dom::element value, void* target,
              std::size_t depth) {
    if (depth + 1 > FieldReadContext::kMaxDepth) return false;
    simdjson::dom::array elements;
    if (value.get_array().get(elements) == simdjson::SUCCESS) {
      if (elements.size() != shape.size) return false;
      std::size_t index = 0;
      for (const simdjson::dom::element element : elements) {
        if (!Scalar(shape.element(), element, shape.component(target, index++))) return false;
      }
      return true;
    }
    simdjson::dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS) return false;
    shape.clear(target);
    for (const simdjson::dom::key_value_pair member : object) {
      auto* found = std::find(kComponentNames, kComponentNames + shape.size, member.key);
      if (found == kComponentNames + shape.size || member.value.is_null()) continue;
      const auto index = static_cast<std::size_t>(found - kComponentNames);
      if (!Scalar(shape.element(), member.value, shape.component(target, index))) return false;
    }
    return true;
  }
};

// simdjson and nlohmann may differ on escaped surrogates; texts with escapes take the exact pass,
// as does empty text (which simdjson would copy from a null address).
bool FastRead(std::string_view text, const StreamShape& record, void* target) {
  if (text.empty() || text.find("\\u") != std::string_view::npos) return false;
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS) return false;
  return FastReader().Read(record, root, target, 0);
}

}  // namespace

bool RecordStream::CanRead(const StreamShape& record) {
  std::vector<const StreamShape*> visiting;
  return record.kind == StreamShape::Kind::Record && CanReadShape(record, visiting);
}

void RecordStream::Read(std::string_view text, const std::string& source,
                        const StreamShape& record, void* target) {
  if (FastRead(text, record, target)) return;
  // Everything the fast pass set is set again here: arrays and maps are emptied as they begin,
  // and every other field it reached is given again by the same text.
  Reader reader(source, record, target);
  Json::sax_parse(text.begin(), text.end(), &reader);
  reader.Finish();
}

std::string RecordStream::LeadingType(std::string_view text) {
  LeadingTypeReader reader;
  Json::sax_parse(text.begin(), text.end(), &reader);
  return std::move(reader.type);
}

}  // namespace Engine
