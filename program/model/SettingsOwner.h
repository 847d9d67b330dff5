// The window that keeps the settings file (the bar), as the dialogs that change what the
// file holds see it.
#pragma once

class SettingsOwner {
 public:
  // Saves the settings now; a failure is shown once, until a save succeeds again.
  virtual void SettingsChanged() = 0;

 protected:
  ~SettingsOwner() = default;
};
