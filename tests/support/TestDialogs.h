// The control ids of the tests' dialog templates (TestDialogs.rc), shared with the tests.
#pragma once

// NAVIGATION: one control of each kind, for the dialog manager's keyboard interface.
#define IDC_NAVLABEL 10
#define IDC_NAVEDIT 11
#define IDC_NAVCHECK 12
#define IDC_NAVRADIO1 13
#define IDC_NAVRADIO2 14
#define IDC_NAVRADIO3 15
#define IDC_NAVRADIO4 16
#define IDC_NAVHIDDEN 17
#define IDC_NAVAPPLY 18
#define IDC_NAVGROUPBOX 19

// LOOK: the controls whose colours the 3-D look sets.
#define IDC_LOOKLABEL 10
#define IDC_LOOKFIELD 11
#define IDC_LOOKCHECK 12
#define IDC_LOOKGROUP 13
#define IDC_LOOKICON 14

// FORM: a field and the two buttons.
#define IDC_FORMFIELD 100

// ICONLIST: an owner-drawn list and a field.
#define IDC_ICONLISTLIST 110
#define IDC_ICONLISTFIELD 111

// MNEMONICS: check boxes whose texts test the mnemonic search.
#define IDC_MNEMONICALPHA 30
#define IDC_MNEMONICALSO 31
#define IDC_MNEMONICCHIPS 32
#define IDC_MNEMONICSALT 33
