// Stands in for the profile cache until it is linked in: nothing to flush.
#include "kernel/ProfileCache.h"

namespace w16 {

__attribute__((weak)) void FlushProfileCache() {}

}  // namespace w16
