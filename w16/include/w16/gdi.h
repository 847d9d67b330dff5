// GDI: declarations the program uses.
#pragma once

#include <w16/types.h>
