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

// The configure buttons dialog's controls.
#define IDC_BUTTONLIST 101
#define IDC_DELETEBUTTON 102
#define IDC_CHANGEBUTTON 103
#define IDC_ADDBUTTON 104
#define IDC_COPYBUTTON 105

// The copy item dialog's controls.
#define IDC_ITEMLIST 101
#define IDC_GROUPLIST 102
#define IDC_ADDITEM 103

// The button properties dialog's controls.
#define IDC_PROPDESCRIPTION 100
#define IDC_PROPCMDLINE 101
#define IDC_PROPRUNMIN 105
#define IDC_PROPBROWSE 106
#define IDC_PROPSETICON 107
#define IDC_PROPLABEL 99
#define IDC_PROPWORKDIRLABEL 110
#define IDC_PROPWORKDIR 121
#define IDC_PROPICON 200

// The change icon dialog's controls.
#define IDC_ICONBROWSE 101
#define IDC_ICONFILE 102
#define IDC_ICONLIST 103

// The Run dialog's controls.
#define IDC_RUNLABEL 99
#define IDC_RUNMINIMIZED 105
#define IDC_RUNBROWSE 112
#define IDC_RUNLINE 119
