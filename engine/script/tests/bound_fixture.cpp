/*
 * Registers and binds the small class family that the binding and listing tests share.
 * Registration gives each type its script name and its bases; the Bind functions then say which
 * members scripts can see. BindAll collects these in one set, which a test installs in its domain.
 */
#include "bound_fixture.h"

#include <numeric>

ENGINE_REGISTER(Fixture::IShape, "Test.IShape", Game, .AsInterface())
ENGINE_REGISTER(Fixture::Node, "Test.Node", Game,
                .Base<Engine::Object>().Implements<Fixture::IShape>())
ENGINE_REGISTER(Fixture::Leaf, "Test.Leaf", Game, .Base<Fixture::Node>())
ENGINE_REGISTER(Fixture::Twig, "Test.Twig", Game, .Base<Fixture::Leaf>())
ENGINE_REGISTER(Fixture::Handle, "Test.Handle", Game, )
ENGINE_REGISTER(Fixture::Tools, "Test.Tools", Game, .AsStatic())
ENGINE_REGISTER(Fixture::Tools::Nested, "Test.Tools.Nested", Game, .AsStatic())

namespace Fixture {

void IShape::Bind(Engine::Script::Bindings& bindings) {
  bindings.Class<IShape>().Method("GetArea", &IShape::Area);
}

// A property with only a getter, such as Area, is read-only, while one bound to a field, such as
// Level, can be written. Twice shows that a lambda can act as a method if it takes the object
// first: with level 3, Twice(5) is 13. The names in braces become the parameter names in the
// listing.
void Node::Bind(Engine::Script::Bindings& bindings) {
  bindings.Class<Node>()
      .StaticMethod("Create", &Node::Create, {"name"})
      .Constructor<std::string>({"name"})
      .Method("Add", &Node::Add, {"a", "b"})
      .Method("Fail", &Node::Fail, {"why"})
      .Method("Self", &Node::Self)
      .Method("Destroy", &Node::Destroy)
      .Method("Twice", [](const Node& node, int x) { return 2 * x + node.level; }, {"x"})
      .Property("Name", &Node::GetName, &Node::SetName)
      .Property("Parent", &Node::GetParent, &Node::SetParent)
      .Property("Color", &Node::GetColor, &Node::SetColor)
      .Property("Level", &Node::level)
      .Property("Area", &Node::Area);
}

// Only Leaf's own members are bound here; Add, Name and the rest come through its registered base.
void Leaf::Bind(Engine::Script::Bindings& bindings) {
  bindings.Class<Leaf>().Constructor<std::string>({"name"}).Method("Kind", &Leaf::Kind);
}

// ReleaseMethod differs from Method in that a successful call ends the handle's life for the
// script, and later uses are errors.
void Handle::Bind(Engine::Script::Bindings& bindings) {
  bindings.Class<Handle>()
      .Constructor<int>({"id"})
      .ReleaseMethod("Release", &Handle::Release)
      .Property("Id", &Handle::Id)
      .Property("Valid", &Handle::Valid);
}

int Tools::Sum(const std::vector<int>& values) {
  return std::accumulate(values.begin(), values.end(), 0);
}

std::string Tools::Describe(const Engine::Value& value) {
  return std::string(Engine::KindName(value.GetKind())) + ":" + value.ToString();
}

// Names count from child0; a count of zero or less gives an empty list.
std::vector<std::shared_ptr<Node>> Tools::Children(int count) {
  std::vector<std::shared_ptr<Node>> children;
  for (int i = 0; i < count; ++i) children.push_back(Node::Create("child" + std::to_string(i)));
  return children;
}

std::shared_ptr<Node> Tools::Twig() {
  // Inside Tools the bare name Twig means this method, so the class needs its namespace.
  return std::make_shared<Fixture::Twig>();
}

void Tools::Bind(Engine::Script::Bindings& bindings) {
  bindings.Class<Tools>()
      .StaticMethod("Sum", &Tools::Sum, {"values"})
      .StaticMethod("Describe", &Tools::Describe, {"value"})
      .StaticMethod("Children", &Tools::Children, {"count"})
      .StaticMethod("Open", &Tools::Open, {"id"})
      .StaticMethod("Peek", &Tools::Peek, {"handle"})
      .StaticMethod("AreaOf", &Tools::AreaOf, {"shape"})
      .StaticMethod("TypeName", &Tools::TypeName, {"type"})
      .StaticMethod("Twig", &Tools::Twig)
      .StaticProperty("Volume", &Tools::sVolume)
      .StaticProperty("NodeType", &Tools::NodeType);
}

void Tools::Nested::Bind(Engine::Script::Bindings& bindings) {
  bindings.Class<Tools::Nested>().StaticMethod("Where", &Tools::Nested::Where);
}

// Derived classes are bound before their bases, and Nested before Tools, so the tests also cover
// that order. Twig is left out on purpose: scripts must see its objects as Leaf.
void BindAll(Engine::Script::Bindings& bindings) {
  bindings.Enum<Color>("Test.Color")
      .Value("Red", Color::Red)
      .Value("Green", Color::Green)
      .Value("Blue", Color::Blue);
  Tools::Nested::Bind(bindings);
  Tools::Bind(bindings);
  Leaf::Bind(bindings);
  Node::Bind(bindings);
  IShape::Bind(bindings);
  Handle::Bind(bindings);
}

}  // namespace Fixture
