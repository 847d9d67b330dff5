#include "app/TBarApp.h"

#include "bar/BarWindow.h"

TBarApp::TBarApp(LPCSTR name, HINSTANCE instance, HINSTANCE prevInstance, LPCSTR cmdLine,
                 int cmdShow)
    : TApplication(name, instance, prevInstance, cmdLine, cmdShow) {}

void TBarApp::InitMainWindow() {
  MainWindow = new TBarWindow(nullptr, Name.c_str());
}
