// Work that other threads hand to the message loop: USER is single-threaded, so a thread
// that learns something (a signal arrived, a peer asked a question) queues a call here and
// the loop runs it the next time it takes messages, in its own thread.
#pragma once

#include <functional>

namespace w16 {

// Queues the call and wakes the display's wait; safe from any thread (not from a signal
// handler). The display must have been opened before.
void CallInLoop(std::function<void()> call);

// Runs the queued calls, in the order they came; the loop does this on the display's wake.
void RunLoopCalls();

// Queues work that can wait until the loop first has nothing to do, such as starting a
// helper thread: it runs before the loop next sleeps, once what was drawn is shown. From
// the loop's thread only.
void CallWhenIdle(std::function<void()> call);

// Runs the calls CallWhenIdle queued, in the order they came; the loop does this before it
// sleeps.
void RunIdleCalls();

// Forgets the calls CallWhenIdle queued that have not run, for whoever queued them and is
// about to go away.
void DropIdleCalls();

}  // namespace w16
