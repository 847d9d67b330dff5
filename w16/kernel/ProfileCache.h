// The private profile functions keep written files in memory; this writes them out.
#pragma once

namespace w16 {

// Writes every changed profile file to disk atomically. The message loop calls it when
// it goes idle, and it runs at normal exit.
void FlushProfileCache();

}  // namespace w16
