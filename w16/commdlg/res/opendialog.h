// The ids of the Open dialog's controls, shared by its template and its code.
#pragma once

#define IDC_OPENFILENAME 1152
#define IDC_OPENFILES 1120
#define IDC_OPENDIRECTORIES 1121
#define IDC_OPENDIRECTORY 1088
#define IDC_OPENFILETYPES 1136
#define IDC_OPENDRIVES 1137
