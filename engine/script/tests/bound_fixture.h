/*
 * Gives scripts native classes with small, predictable results, so a call across the boundary can
 * be checked by its value. The static Bind functions each take a Bindings object to fill, and
 * BindAll is the one entry point a test needs. Nodes travel by shared_ptr and keep one identity,
 * while a Handle is copied by value and each copy has its own id. The static counters and settings
 * belong to the process, so a change made in one test is still there in the next.
 */
#pragma once
// Small native classes bound the way the framework's classes will be: an object class with a
// destroyed state, a derived class, a value handle that is released, a static class with a
// nested class, an interface and an enumeration.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value.h"
#include "engine/script/bindings.h"

namespace Fixture {

// The values are separate bits and start at 1, so 0 names no colour and Red with Blue, 5, has no
// enumerator.
enum class Color { Red = 1, Green = 2, Blue = 4 };

class IShape {
  ENGINE_TYPE(IShape)

 public:
  virtual ~IShape() = default;
  virtual double Area() const = 0;

  static void Bind(Engine::Script::Bindings& bindings);
};

class Node : public Engine::Object, public IShape {
  ENGINE_OBJECT(Node)

 public:
  Node() = default;
  explicit Node(std::string name) : mName(std::move(name)) {}

  static std::shared_ptr<Node> Create(std::string name) {
    return std::make_shared<Node>(std::move(name));
  }

  const std::string& GetName() const { return mName; }
  void SetName(std::string name) { mName = std::move(name); }
  // The public level field is part of the sum: with level 10, Add(2, 3) gives 15, and with the
  // default 0 it gives 5.
  int Add(int a, int b) const { return a + b + level; }
  void Fail(const std::string& why) const { throw std::runtime_error(why); }
  std::shared_ptr<Node> GetParent() const { return mParent; }
  // The child holds a strong reference, so its parent lives at least as long as the link; passing
  // null clears it.
  void SetParent(std::shared_ptr<Node> parent) { mParent = std::move(parent); }
  Node& Self() { return *this; }
  Color GetColor() const { return mColor; }
  void SetColor(Color color) { mColor = color; }
  double Area() const override { return 2.0; }

  // Only sets the flag. The memory stays until the last shared_ptr goes, and the native methods
  // still answer.
  void Destroy() { mDestroyed = true; }
  bool IsDestroyed() const { return mDestroyed; }
  std::string ToString() const override { return "Node(" + mName + ")"; }

  static void Bind(Engine::Script::Bindings& bindings);

  int level = 0;

 private:
  std::string mName;
  std::shared_ptr<Node> mParent;
  Color mColor = Color::Red;
  bool mDestroyed = false;
};

class Leaf : public Node {
  ENGINE_OBJECT(Leaf)

 public:
  using Node::Node;
  std::string Kind() const { return "leaf"; }

  static void Bind(Engine::Script::Bindings& bindings);
};

// Not bound itself: the script sees it as its nearest bound base.
class Twig : public Leaf {
  ENGINE_OBJECT(Twig)
};

class Handle {
  ENGINE_TYPE(Handle)

 public:
  Handle() = default;
  explicit Handle(int id) : mId(id) {}

  int Id() const { return mId; }
  bool Valid() const { return mId != 0; }
  // Gives back the id held before and empties this copy only: Handle(7) returns 7 and is then not
  // Valid, while copies keep 7. A second call returns 0 and still adds to sReleased.
  int Release() {
    int was = mId;
    mId = 0;
    ++sReleased;
    return was;
  }
  std::string ToString() const { return "Handle#" + std::to_string(mId); }
  bool operator==(const Handle&) const = default;

  static void Bind(Engine::Script::Bindings& bindings);
  static inline int sReleased = 0;

 private:
  int mId = 0;
};

class Tools {
  ENGINE_TYPE(Tools)

 public:
  static int Sum(const std::vector<int>& values);
  static std::string Describe(const Engine::Value& value);
  static std::vector<std::shared_ptr<Node>> Children(int count);
  static Handle Open(int id) { return Handle(id); }
  static int Peek(const Handle& handle) { return handle.Id(); }
  static double AreaOf(const IShape& shape) { return shape.Area(); }
  static std::string TypeName(const Engine::TypeInfo& type) { return type.FullName(); }
  static const Engine::TypeInfo* NodeType() { return &Node::StaticType(); }
  // Within Tools this name hides the class Twig, so code that means the class has to write
  // Fixture::Twig.
  static std::shared_ptr<Node> Twig();

  static void Bind(Engine::Script::Bindings& bindings);
  static inline int sVolume = 5;

  class Nested {
    ENGINE_TYPE(Nested)

   public:
    static std::string Where() { return "nested"; }
    static void Bind(Engine::Script::Bindings& bindings);
  };
};

// The list that a layer keeps: every Bind of the fixture.
void BindAll(Engine::Script::Bindings& bindings);

}  // namespace Fixture
