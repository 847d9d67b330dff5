// The program's resources, registered before the first test as WinMain registers them.
#include <gtest/gtest.h>

#include "res/PelmoraResources.h"

namespace {

class ProgramResources : public testing::Environment {
 public:
  void SetUp() override { RegisterPelmoraResources(); }
};

const testing::Environment* const kProgramResources =
    testing::AddGlobalTestEnvironment(new ProgramResources);

}  // namespace
