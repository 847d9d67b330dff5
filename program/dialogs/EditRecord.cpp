#include "dialogs/EditRecord.h"

ButtonRecord EditRecord;
