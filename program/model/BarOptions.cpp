#include "model/BarOptions.h"

BarOptionsData BarOptions = kDefaultBarOptions;
