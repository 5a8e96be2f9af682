#pragma once
// A Java object of the simulated device. Its calls go to the simulator that made it, held weakly
// because the simulator keeps objects too (the activity); once the simulator is gone they throw.
// Its fields are kept here and read and written under the simulator's lock.

#include <map>
#include <memory>
#include <string>

#include "engine/platform/android_java_object.h"

namespace Engine {

class SimulatorCore;

class SimulatedJavaObject : public AndroidJavaObject {
 public:
  SimulatedJavaObject(std::weak_ptr<SimulatorCore> core, std::string className,
                      std::map<std::string, Value> fields);

  const std::string& ClassName() const override { return mClassName; }
  Value Call(std::string_view method, const std::vector<Value>& args = {}) override;
  Value Get(std::string_view field) override;
  void Set(std::string_view field, Value value) override;

  std::map<std::string, Value, std::less<>> fields;

 private:
  std::shared_ptr<SimulatorCore> Core() const;

  std::weak_ptr<SimulatorCore> mCore;
  std::string mClassName;
};

}  // namespace Engine
