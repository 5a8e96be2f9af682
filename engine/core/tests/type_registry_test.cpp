/*
 * Registers a small family of classes and checks what the registry and their type records report
 * about names, ancestry, creation and static fields. Each ENGINE_REGISTER defines the class's
 * StaticType(), which builds and adds the record on its first call, and a namespace-scope
 * reference makes that call during static initialization. The tests therefore need no setup.
 * Records are compared by address, since each class has exactly one.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace RegistryFixture {

// Not an Object, so it uses ENGINE_TYPE, which declares StaticType() without overriding GetType().
// The macro ends in private access, hence the public label after it.
class IGreeter {
  ENGINE_TYPE(IGreeter)
 public:
  virtual ~IGreeter() = default;
  virtual std::string Greet() const = 0;
};

// The pure virtual Sound() makes the builder mark this type abstract and give it no factory.
class Animal : public Engine::Object {
  ENGINE_OBJECT(Animal)
 public:
  virtual std::string Sound() const = 0;
};

// Has one Object base and one interface. The registration must list both, because the builder
// records only the bases it is told about.
class Dog : public Animal, public IGreeter {
  ENGINE_OBJECT(Dog)
 public:
  std::string Sound() const override { return "woof"; }
  std::string Greet() const override { return "hello"; }
  static int sCount;
};
int Dog::sCount = 3;

// Declares no interface of its own, so it shows that IGreeter is inherited through Dog.
class Puppy : public Dog {
  ENGINE_OBJECT(Puppy)
};

// Concrete, but its only public constructor needs an int, so the builder's default-constructible
// test fails and no factory is set.
class NoDefault : public Engine::Object {
  ENGINE_OBJECT(NoDefault)
 public:
  explicit NoDefault(int) {}
};

struct Tables {
  ENGINE_TYPE(Tables)
 public:
  static inline std::vector<std::string> Files{"a.txt", "b.txt"};
};

// Registered as "Game.Dog", so its short name matches that of Fixture.Dog in another module.
class GameThing : public Engine::Object {
  ENGINE_OBJECT(GameThing)
};

}  // namespace RegistryFixture

using namespace RegistryFixture;

// These stand at global scope because the macro defines a member through its qualified name and
// opens an unnamed namespace. The trailing arguments are pasted in as builder calls, so each
// starts with a dot.
ENGINE_REGISTER(RegistryFixture::IGreeter, "Fixture.IGreeter", Framework, .AsInterface())
ENGINE_REGISTER(RegistryFixture::Animal, "Fixture.Animal", Framework, .Base<Engine::Object>())
ENGINE_REGISTER(RegistryFixture::Dog, "Fixture.Dog", Framework,
                .Base<RegistryFixture::Animal>()
                .Implements<RegistryFixture::IGreeter>()
                .StaticVar("sCount", &RegistryFixture::Dog::sCount))
ENGINE_REGISTER(RegistryFixture::Puppy, "Fixture.Nested.Puppy", Framework,
                .Base<RegistryFixture::Dog>())
ENGINE_REGISTER(RegistryFixture::NoDefault, "Fixture.NoDefault", Framework,
                .Base<Engine::Object>())
ENGINE_REGISTER(RegistryFixture::Tables, "Game.Tables", Game,
                .AsStatic().StaticVar("Files", &RegistryFixture::Tables::Files))
ENGINE_REGISTER(RegistryFixture::GameThing, "Game.Dog", Game, .Base<Engine::Object>())

TEST(TypeRegistry, FindsTypesByFullNameAndCppType) {
  auto& registry = Engine::TypeRegistry::Instance();
  EXPECT_EQ(registry.Find("Fixture.Dog"), &Dog::StaticType());
  EXPECT_EQ(registry.Find<Dog>(), &Dog::StaticType());
  EXPECT_EQ(registry.Find("Fixture.Cat"), nullptr);
  EXPECT_EQ(registry.Find("Engine.Object"), &Engine::Object::StaticType());
}

TEST(TypeRegistry, SplitsFullAndShortNames) {
  const auto& puppy = Puppy::StaticType();
  EXPECT_EQ(puppy.FullName(), "Fixture.Nested.Puppy");
  EXPECT_EQ(puppy.Name(), "Puppy");
  // The split is at the last dot, so the namespace itself may contain dots.
  EXPECT_EQ(puppy.Namespace(), "Fixture.Nested");
  EXPECT_EQ(puppy.Module(), Engine::ModuleId::Framework);
}

TEST(TypeRegistry, AssignabilityFollowsBasesAndInterfaces) {
  const auto& puppy = Puppy::StaticType();
  EXPECT_TRUE(puppy.IsAssignableTo(Puppy::StaticType()));
  EXPECT_TRUE(puppy.IsAssignableTo(Dog::StaticType()));
  EXPECT_TRUE(puppy.IsAssignableTo(Animal::StaticType()));
  EXPECT_TRUE(puppy.IsAssignableTo(IGreeter::StaticType()));
  EXPECT_TRUE(puppy.IsAssignableTo(Engine::Object::StaticType()));
  EXPECT_FALSE(Dog::StaticType().IsAssignableTo(Puppy::StaticType()));
  // Ancestry runs upward only: Dog adds the interface, and its base does not gain it.
  EXPECT_FALSE(Animal::StaticType().IsAssignableTo(IGreeter::StaticType()));
  EXPECT_TRUE(puppy.IsSubclassOf(Dog::StaticType()));
  // A type is assignable to itself but is not its own subclass.
  EXPECT_FALSE(puppy.IsSubclassOf(Puppy::StaticType()));
}

TEST(TypeRegistry, FactoriesExistOnlyForConcreteDefaultConstructibleObjects) {
  EXPECT_TRUE(Animal::StaticType().IsAbstract());
  EXPECT_FALSE(Animal::StaticType().CanCreate());
  // Asking for an instance without a factory returns null and does not throw.
  EXPECT_EQ(Animal::StaticType().CreateInstance(), nullptr);
  EXPECT_TRUE(IGreeter::StaticType().IsInterface());
  EXPECT_FALSE(NoDefault::StaticType().CanCreate());

  auto created = Puppy::StaticType().CreateInstance();
  // Stops the test here on null, because the following lines dereference the pointer.
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(&created->GetType(), &Puppy::StaticType());
  EXPECT_TRUE(created->Is<Dog>());
  // The factory returns a pointer to Object, so calling Sound() needs a cast down.
  EXPECT_EQ(std::dynamic_pointer_cast<Dog>(created)->Sound(), "woof");
  // ToString() is not overridden in this family, and the inherited one gives the registered full
  // name.
  EXPECT_EQ(created->ToString(), "Fixture.Nested.Puppy");
}

TEST(TypeRegistry, StaticFieldsReadTheCurrentValue) {
  const auto& dog = Dog::StaticType();
  EXPECT_TRUE(dog.HasStaticField("sCount"));
  EXPECT_EQ(std::any_cast<int>(dog.GetStaticField("sCount")), 3);
  Dog::sCount = 9;
  // The getter holds the variable's address and copies from it on each read, so it sees 9 without
  // registering again.
  EXPECT_EQ(std::any_cast<int>(dog.GetStaticField("sCount")), 9);
  // An unknown field gives an empty any, so callers can test has_value() before casting.
  EXPECT_FALSE(dog.GetStaticField("missing").has_value());

  auto files = Tables::StaticType().GetStaticField("Files");
  EXPECT_EQ(std::any_cast<std::vector<std::string>>(files).size(), 2u);
  EXPECT_EQ(Tables::StaticType().Kind(), Engine::TypeKind::Static);
  // The any holds exactly the variable's type, and a cast to another type throws.
  EXPECT_THROW(std::any_cast<int>(files), std::bad_any_cast);
}

TEST(TypeRegistry, ModulesKeepTheirLoadOrder) {
  auto& registry = Engine::TypeRegistry::Instance();
  auto all = registry.AllTypes();
  // Turns a type into its index in the full list, so load order can be compared as numbers.
  auto position = [&](const Engine::TypeInfo& type) {
    return std::find(all.begin(), all.end(), &type) - all.begin();
  };
  EXPECT_LT(position(Engine::Object::StaticType()), position(Dog::StaticType()));
  EXPECT_LT(position(Dog::StaticType()), position(Tables::StaticType()));
  for (const auto* type : registry.TypesOf(Engine::ModuleId::Game)) {
    EXPECT_EQ(type->Module(), Engine::ModuleId::Game);
  }
  // A short name resolves within the asked module only.
  EXPECT_EQ(registry.FindInModule(Engine::ModuleId::Game, "Dog"), &GameThing::StaticType());
  // Fixture.Dog is found by module and last name part alone. Its namespace differs from the
  // module's name, so the two are independent.
  EXPECT_EQ(registry.FindInModule(Engine::ModuleId::Framework, "Dog"), &Dog::StaticType());
  EXPECT_EQ(registry.FindInModule(Engine::ModuleId::Game, "Tables"), &Tables::StaticType());
}
