// The demonstration dialog's control ids, shared by its resource script and its code.
#pragma once

#define IDC_NAME 101
#define IDC_COMMAND 102
#define IDC_MINIMIZED 103
#define IDC_BROWSE 104
#define IDC_PICTURE 105
#define IDC_NORMAL 106
#define IDC_MAXIMIZED 107
#define IDC_HIDDEN 108
#define IDC_PROGRAMS 109
#define IDC_COLUMNS 110
#define IDC_SCROLL 111
