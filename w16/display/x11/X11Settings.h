// The desktop's settings announced over XSETTINGS: the owner of the _XSETTINGS_S<screen>
// selection keeps them in a property of its window. Only the icon theme's name is read.
// Nothing is asked of the server before the first question, and the owner's window is then
// watched, so that a change of theme (or a settings daemon started later) is seen.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <map>
#include <string>

namespace w16 {

// The string settings of an _XSETTINGS_SETTINGS property's bytes; empty when they do not
// parse.
std::map<std::string, std::string> ParseXSettingsStrings(const unsigned char* data,
                                                         std::size_t size);

class X11Settings {
 public:
  explicit X11Settings(::Display* display);

  // Net/IconThemeName, empty when no settings daemon runs or it names no theme.
  const std::string& IconThemeName();

  // Takes the events that concern the settings; true when the icon theme changed.
  bool OnEvent(const XEvent& event);

 private:
  void Start();
  void FindOwner();
  void Read();

  ::Display* display_;
  bool started_ = false;
  Atom selection_ = None, settings_ = None, manager_ = None;
  ::Window owner_ = None;
  std::string iconTheme_;
};

}  // namespace w16
