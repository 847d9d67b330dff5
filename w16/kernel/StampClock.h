// File times come from the kernel's coarse clock: a second change within one of its ticks
// may keep the stamp of the first. A stamp shows every later change only once the clock
// has moved on since it was set: two ticks is the margin.
#pragma once

namespace w16 {

long long RealTimeNs();  // now, by the clock that sets file times

// Whether a stamp set at stampNs and read no earlier than takenNs shows later changes.
bool StampSettled(long long stampNs, long long takenNs);

}  // namespace w16
