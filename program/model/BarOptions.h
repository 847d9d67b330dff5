// The options that the settings file keeps and the bar and the dialogs share.
#pragma once

struct BarOptionsData {
  short Columns;      // button columns, 1 to 24
  short OnTop;        // the bar stays above other windows
  short ConfirmExit;  // ask before ending the session
  short Confirm;      // ask before deleting a button
  short ShowRun;      // show the running face of buttons whose program runs
};

extern BarOptionsData BarOptions;
