#pragma once

#include <w16/types.h>
