// KERNEL: private profiles, the run-time helpers, memory, atoms, programs and modules.
#pragma once

#include <w16/kernel/atom.h>
#include <w16/kernel/crt.h>
#include <w16/kernel/memory.h>
#include <w16/kernel/profile.h>
#include <w16/kernel/strings.h>
#include <w16/kernel/task.h>
#include <w16/types.h>
