// Command and control ids that the resource script and the program's code share.
#pragma once

#define IDC_HELP 120
