// The application root sits above the script host; its class stands in here, so that scripts
// see Framework.AppEntry as they do in the shell.
#include "engine/core/type_builder.h"

namespace HostTest {

class RootStandIn {
  ENGINE_TYPE(RootStandIn)
};

}  // namespace HostTest

ENGINE_REGISTER(HostTest::RootStandIn, "Framework.AppEntry", Framework, .AsStatic())
