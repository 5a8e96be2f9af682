#pragma once
// Builds small script packages in memory and loads them into a domain.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_domain.h"

namespace ScriptTest {

using Engine::Bytes;
using Engine::Script::PackageFlavour;
using Engine::Script::ScriptSource;
using Sources = std::vector<ScriptSource>;

// A module whose file is its name with dots as folders.
inline ScriptSource Module(std::string name, std::string text) {
  std::string path = name;
  for (char& c : path) c = c == '.' ? '/' : c;
  return {std::move(name), path + ".lua", std::move(text)};
}

inline Bytes Package(const Sources& sources, PackageFlavour flavour,
                     const Engine::Script::SigningSecretKey* signer = nullptr) {
  std::string error;
  auto package = Engine::Script::ScriptCompiler::Compile(sources, flavour, error);
  EXPECT_TRUE(package) << error;
  return package ? package->Serialize(signer) : Bytes{};
}

// Loads the stripped package and, for `debug`, its twin with debug information.
inline void Load(Engine::Script::ScriptDomain& domain, const Sources& sources, bool debug = true) {
  Bytes image = Package(sources, PackageFlavour::Stripped);
  Bytes symbols = debug ? Package(sources, PackageFlavour::Debug) : Bytes{};
  ASSERT_TRUE(domain.LoadAssembly(image, symbols));
}

// Captures the console for one test.
class ConsoleCapture {
 public:
  ConsoleCapture()
      : mSink(std::make_shared<Engine::CaptureSink>()),
        mStandardOutput(Engine::Console::StandardOutput()) {
    Engine::Console::SetStandardOutput(false);
    Engine::Console::AddSink(mSink);
  }
  ~ConsoleCapture() {
    Engine::Console::RemoveSink(mSink);
    Engine::Console::SetStandardOutput(mStandardOutput);
  }
  const Engine::CaptureSink& Sink() const { return *mSink; }

 private:
  std::shared_ptr<Engine::CaptureSink> mSink;
  bool mStandardOutput;
};

}  // namespace ScriptTest
