// The one button record outside the table: the record that the properties dialog and the
// change icon dialog edit together. The dialogs are modal, so one record serves them all.
#pragma once

#include "model/ButtonTable.h"

extern ButtonRecord EditRecord;
