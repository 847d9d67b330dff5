#include "model/BarOptions.h"

BarOptionsData BarOptions = {1, 0, 1, 1, 1};
