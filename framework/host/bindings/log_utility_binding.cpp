#include "framework/core/log_utility.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

void BindLogUtility(Bindings& bindings) {
  bindings.Enum<LogLevel>("Framework.LogLevel")
      .Value("Debug", LogLevel::Debug)
      .Value("Info", LogLevel::Info)
      .Value("Warn", LogLevel::Warn)
      .Value("Error", LogLevel::Error)
      .Value("Fatal", LogLevel::Fatal);
  bindings.Class<LogUtility>().StaticMethod("GetLogLevelName", &LogUtility::GetLogLevelName,
                                            {"level"});
}

}  // namespace Framework::HostBindings
