// The application object: its one task of its own is to make the bar its main window.
#pragma once

#include "framework/TApplication.h"

class TBarApp : public TApplication {
 public:
  TBarApp(LPCSTR name, HINSTANCE instance, HINSTANCE prevInstance, LPCSTR cmdLine, int cmdShow);

  void InitMainWindow() override;
};
