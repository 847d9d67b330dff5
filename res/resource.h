// Command and control ids that the resource script and the program's code share.
#pragma once

#define IDC_HELP 120

// The About box's texts and their frame.
#define IDC_ABOUTVERSION 301
#define IDC_ABOUTDATE 302
#define IDC_ABOUTNAME 303
#define IDC_ABOUTFRAME 304

// The options dialog's controls.
#define IDC_SHOWRUN 105
#define IDC_CONFIRM 106
#define IDC_CONFIRMEXIT 107
#define IDC_COLUMNS 109

// The Run dialog's controls.
#define IDC_RUNMINIMIZED 105
#define IDC_RUNBROWSE 112
#define IDC_RUNLINE 119
