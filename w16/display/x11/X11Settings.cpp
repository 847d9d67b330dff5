#include "display/x11/X11Settings.h"

#include <X11/Xatom.h>

#include <cstdint>
#include <string>

#include "display/x11/X11ErrorTrap.h"

namespace w16 {

namespace {

constexpr long kMaxSettingsWords = 64 * 1024;

// Reads the property's fields in its own byte order.
class Reader {
 public:
  Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

  bool Skip(std::size_t n) {
    if (size_ - at_ < n) return false;
    at_ += n;
    return true;
  }
  bool Byte(uint8_t* value) {
    if (at_ >= size_) return false;
    *value = data_[at_++];
    return true;
  }
  bool Card16(uint16_t* value) {
    if (size_ - at_ < 2) return false;
    const unsigned char* p = data_ + at_;
    *value = msbFirst ? uint16_t(p[0] << 8 | p[1]) : uint16_t(p[1] << 8 | p[0]);
    at_ += 2;
    return true;
  }
  bool Card32(uint32_t* value) {
    if (size_ - at_ < 4) return false;
    const unsigned char* p = data_ + at_;
    *value = msbFirst ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
                      : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    at_ += 4;
    return true;
  }
  // length bytes, then padding to a multiple of four.
  bool Text(std::size_t length, std::string* text) {
    const std::size_t padded = (length + 3) / 4 * 4;
    if (length > size_ || size_ - at_ < padded) return false;
    text->assign(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += padded;
    return true;
  }

  bool msbFirst = false;

 private:
  const unsigned char* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

std::map<std::string, std::string> ParseXSettingsStrings(const unsigned char* data,
                                                         std::size_t size) {
  enum : uint8_t { kInteger = 0, kString = 1, kColor = 2 };
  std::map<std::string, std::string> strings;
  Reader in(data, size);
  uint8_t order = 0;
  uint32_t serial = 0, count = 0;
  if (!in.Byte(&order) || order > 1) return {};
  in.msbFirst = order == 1;
  if (!in.Skip(3) || !in.Card32(&serial) || !in.Card32(&count)) return {};
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t type = 0;
    uint16_t nameLength = 0;
    uint32_t changed = 0;
    std::string name;
    if (!in.Byte(&type) || !in.Skip(1) || !in.Card16(&nameLength) || !in.Text(nameLength, &name) ||
        !in.Card32(&changed))
      return {};
    switch (type) {
      case kInteger:
        if (!in.Skip(4)) return {};
        break;
      case kString: {
        uint32_t length = 0;
        std::string value;
        if (!in.Card32(&length) || !in.Text(length, &value)) return {};
        strings[name] = value;
        break;
      }
      case kColor:
        if (!in.Skip(8)) return {};
        break;
      default:
        return {};
    }
  }
  return strings;
}

X11Settings::X11Settings(::Display* display) : display_(display) {}

const std::string& X11Settings::IconThemeName() {
  if (!started_) Start();
  return iconTheme_;
}

void X11Settings::Start() {
  started_ = true;
  const std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(display_));
  char* names[] = {const_cast<char*>(selection.c_str()), const_cast<char*>("_XSETTINGS_SETTINGS"),
                   const_cast<char*>("MANAGER")};
  Atom atoms[3];
  XInternAtoms(display_, names, 3, False, atoms);
  selection_ = atoms[0];
  settings_ = atoms[1];
  manager_ = atoms[2];
  // A settings daemon that starts later announces itself on the root window.
  const ::Window root = DefaultRootWindow(display_);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, root, &attributes);
  XSelectInput(display_, root, attributes.your_event_mask | StructureNotifyMask);
  FindOwner();
}

void X11Settings::FindOwner() {
  X11ErrorTrap trap(display_);
  owner_ = XGetSelectionOwner(display_, selection_);
  // The owner's window may go before these calls reach the server: the trap keeps the
  // error quiet, and the settings are then none.
  if (owner_ != None) XSelectInput(display_, owner_, PropertyChangeMask | StructureNotifyMask);
  if (trap.Failed()) owner_ = None;
  Read();
}

void X11Settings::Read() {
  iconTheme_.clear();
  if (owner_ == None) return;
  X11ErrorTrap trap(display_);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display_, owner_, settings_, 0, kMaxSettingsWords, False,
                                        settings_, &type, &format, &count, &after, &data);
  if (status == Success && !trap.Failed() && data && format == 8) {
    const auto strings = ParseXSettingsStrings(data, count);
    if (auto it = strings.find("Net/IconThemeName"); it != strings.end()) iconTheme_ = it->second;
  }
  if (data) XFree(data);
}

bool X11Settings::OnEvent(const XEvent& event) {
  if (!started_) return false;
  const std::string before = iconTheme_;
  if (event.type == ClientMessage && event.xclient.message_type == manager_ &&
      Atom(event.xclient.data.l[1]) == selection_) {
    FindOwner();
  } else if (event.type == PropertyNotify && event.xproperty.window == owner_ &&
             event.xproperty.atom == settings_) {
    Read();
  } else if (event.type == DestroyNotify && event.xdestroywindow.window == owner_) {
    owner_ = None;
    Read();
  } else {
    return false;
  }
  return iconTheme_ != before;
}

}  // namespace w16
