// The tests' dialog templates, compiled from TestDialogs.rc, and their control ids.
#pragma once

#include "support/TestDialogs.h"

namespace testkit {

// Registers every template; registering them again does no harm.
void RegisterTestDialogs();

}  // namespace testkit
