// The options that the settings file keeps and the bar and the dialogs share.
#pragma once

struct BarOptionsData {
  short Columns;      // button columns, 1 to kMaxButtons
  short OnTop;        // the bar stays above other windows
  short ConfirmExit;  // ask before ending the session
  short Confirm;      // ask before deleting a button
  short ShowRun;      // show the running face of buttons whose program runs
};

// What the bar starts with when the settings file says nothing.
inline constexpr BarOptionsData kDefaultBarOptions = {1, 0, 1, 1, 1};

extern BarOptionsData BarOptions;
