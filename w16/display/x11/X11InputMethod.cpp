#include "display/x11/X11InputMethod.h"

#include <X11/Xlocale.h>
#include <X11/Xutil.h>

#include <clocale>
#include <cstring>

namespace w16 {

namespace {

constexpr XIMStyle kStyle = XIMPreeditNothing | XIMStatusNothing;

// A program that chose no character type of its own gets the user's, which the input
// method needs to know what it types; one that Xlib cannot serve is put back.
void TakeTheUsersCharacterType() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  if (current && std::strcmp(current, "C") != 0 && std::strcmp(current, "POSIX") != 0) return;
  const std::string before = current ? current : "C";
  if (!std::setlocale(LC_CTYPE, "") || !XSupportsLocale()) std::setlocale(LC_CTYPE, before.c_str());
}

bool OffersStyle(XIM method) {
  XIMStyles* styles = nullptr;
  if (XGetIMValues(method, XNQueryInputStyle, &styles, nullptr) != nullptr || !styles) return false;
  bool offered = false;
  for (unsigned short i = 0; i < styles->count_styles; ++i)
    if (styles->supported_styles[i] == kStyle) offered = true;
  XFree(styles);
  return offered;
}

}  // namespace

X11InputMethod::~X11InputMethod() {
  for (const auto& [window, context] : contexts_) XDestroyIC(context);
  if (method_) XCloseIM(method_);
}

void X11InputMethod::Abandon() {
  contexts_.clear();
  method_ = nullptr;
}

// The method XMODIFIERS names; when it names one that is not running, Xlib's own, which
// still composes dead keys.
void X11InputMethod::Open() {
  tried_ = true;
  TakeTheUsersCharacterType();
  if (!XSupportsLocale()) return;
  XSetLocaleModifiers("");
  method_ = XOpenIM(display_, nullptr, nullptr, nullptr);
  if (!method_) {
    XSetLocaleModifiers("@im=none");
    method_ = XOpenIM(display_, nullptr, nullptr, nullptr);
  }
  if (!method_) return;
  if (!OffersStyle(method_)) {
    XCloseIM(method_);
    method_ = nullptr;
    return;
  }
  XIMCallback gone{reinterpret_cast<XPointer>(this), OnMethodGone};
  XSetIMValues(method_, XNDestroyCallback, &gone, nullptr);
}

// The method's server went away: its contexts went with it, and keys are looked up plainly.
void X11InputMethod::OnMethodGone(XIM, XPointer self, XPointer) {
  auto* method = reinterpret_cast<X11InputMethod*>(self);
  method->contexts_.clear();
  method->method_ = nullptr;
}

XIC X11InputMethod::ContextOf(::Window window, long eventMask) {
  if (auto it = contexts_.find(window); it != contexts_.end()) return it->second;
  XIC context = XCreateIC(method_, XNInputStyle, kStyle, XNClientWindow, window, XNFocusWindow,
                          window, nullptr);
  if (!context) return nullptr;
  long wanted = 0;
  XGetICValues(context, XNFilterEvents, &wanted, nullptr);
  XSelectInput(display_, window, eventMask | wanted);
  contexts_[window] = context;
  return context;
}

void X11InputMethod::Focus(::Window window, long eventMask) {
  if (!tried_) Open();
  if (!method_) return;
  if (XIC context = ContextOf(window, eventMask)) XSetICFocus(context);
}

void X11InputMethod::Unfocus(::Window window) {
  if (auto it = contexts_.find(window); it != contexts_.end()) XUnsetICFocus(it->second);
}

void X11InputMethod::Forget(::Window window) {
  auto it = contexts_.find(window);
  if (it == contexts_.end()) return;
  XDestroyIC(it->second);
  contexts_.erase(it);
}

bool X11InputMethod::Filter(XEvent& event) {
  return method_ && XFilterEvent(&event, None);
}

bool X11InputMethod::Lookup(XKeyEvent& key, std::string* text, KeySym* keysym) {
  auto it = contexts_.find(key.window);
  if (it == contexts_.end()) return false;
  text->assign(32, '\0');
  Status status = 0;
  int length =
      Xutf8LookupString(it->second, &key, text->data(), int(text->size()), keysym, &status);
  if (status == XBufferOverflow) {
    text->assign(std::size_t(length), '\0');
    length = Xutf8LookupString(it->second, &key, text->data(), int(text->size()), keysym, &status);
  }
  text->resize(status == XLookupChars || status == XLookupBoth ? std::size_t(length) : 0);
  if (status != XLookupKeySym && status != XLookupBoth) *keysym = NoSymbol;
  return true;
}

}  // namespace w16
