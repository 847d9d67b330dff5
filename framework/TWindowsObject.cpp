#include "framework/TWindowsObject.h"

#include "framework/TApplication.h"
#include "framework/TControl.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace {

std::unordered_map<HWND, TWindowsObject*>& AttachedObjects() {
  static std::unordered_map<HWND, TWindowsObject*> objects;
  return objects;
}

// The object whose window is being created with the framework's class procedure; it claims
// the first message of a window that has no object yet.
TWindowsObject* objectBeingCreated = nullptr;

}  // namespace

const ResponseTable& TWindowsObject::Responses() {
  using Self = TWindowsObject;
  static constexpr ResponseEntry kEntries[] = {
      ON_MESSAGE(WM_COMMAND, WMCommand),   ON_MESSAGE(WM_CLOSE, WMClose),
      ON_MESSAGE(WM_DESTROY, WMDestroy),   ON_MESSAGE(WM_QUERYENDSESSION, WMQueryEndSession),
      ON_MESSAGE(WM_DRAWITEM, WMDrawItem),
  };
  static constexpr ResponseTable kTable{nullptr, kEntries};
  return kTable;
}

const ResponseTable& TWindowsObject::GetResponseTable() const {
  return Responses();
}

TWindowsObject::TWindowsObject(TWindowsObject* parent) : Parent(parent) {
  if (Parent) Parent->AddChild(this);
}

TWindowsObject::~TWindowsObject() {
  if (HWindow) {
    // The derived parts are gone: the window's last messages go to its class procedure only.
    HWND hwnd = HWindow;
    if (subclassed_ && GetWindowLong(hwnd, GWL_WNDPROC) == reinterpret_cast<LONG>(&StdWndProc)) {
      SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<LONG>(DefaultProc));
    }
    Detach();
    DestroyWindow(hwnd);
  }
  while (!children_.empty()) delete children_.back();
  if (Parent) Parent->RemoveChild(this);
  if (TApplication* application = GetApplication();
      application && application->MainWindow == this) {
    application->MainWindow = nullptr;
  }
}

BOOL TWindowsObject::Register() {
  WNDCLASS wndClass{};
  if (GetClassInfo(InstanceHandle(), GetClassName(), &wndClass)) return TRUE;
  wndClass = WNDCLASS{};
  GetWindowClass(wndClass);
  return RegisterClass(&wndClass) != 0;
}

void TWindowsObject::GetWindowClass(WNDCLASS& wndClass) {
  wndClass.style = CS_HREDRAW | CS_VREDRAW;
  wndClass.lpfnWndProc = &StdWndProc;
  wndClass.cbClsExtra = 0;
  wndClass.cbWndExtra = 0;
  wndClass.hInstance = InstanceHandle();
  wndClass.hIcon = LoadIcon(0, IDI_APPLICATION);
  wndClass.hCursor = LoadCursor(0, IDC_ARROW);
  wndClass.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wndClass.lpszMenuName = nullptr;
  wndClass.lpszClassName = GetClassName();
}

void TWindowsObject::SetupWindow() {
  if (!CreateChildren()) Status = EM_INVALIDCHILD;
}

BOOL TWindowsObject::CreateChildren() {
  // A copy: a child's creation may construct further children of this object.
  const std::vector<TWindowsObject*> children = children_;
  for (TWindowsObject* child : children) {
    if (!child->HWindow && !child->Create()) return FALSE;
  }
  return TRUE;
}

BOOL TWindowsObject::CanClose() {
  return std::ranges::all_of(
      children_, [](TWindowsObject* child) { return !child->HWindow || child->CanClose(); });
}

void TWindowsObject::CloseWindow() {
  TApplication* application = GetApplication();
  BOOL willClose = IsMainWindow() ? application->CanClose() : CanClose();
  if (willClose) ShutDownWindow();
}

void TWindowsObject::ShutDownWindow() {
  Destroy();
}

void TWindowsObject::Destroy() {
  if (HWindow) DestroyWindow(HWindow);
}

void TWindowsObject::Show(int showCommand) {
  if (HWindow) ShowWindow(HWindow, showCommand);
}

void TWindowsObject::SetCaption(LPCSTR title) {
  Title = title ? title : "";
  if (HWindow) SetWindowText(HWindow, Title.c_str());
}

TWindowsObject* TWindowsObject::ChildWithId(int id) const {
  auto found =
      std::ranges::find_if(children_, [id](TWindowsObject* child) { return child->GetId() == id; });
  return found == children_.end() ? nullptr : *found;
}

void TWindowsObject::DefWndProc(TMessage& msg) {
  msg.Result = CallWindowProc(DefaultProc, HWindow, msg.Message, msg.WParam, msg.LParam);
}

void TWindowsObject::DrawItem(DRAWITEMSTRUCT&) {}

TApplication* TWindowsObject::GetApplication() const {
  return TApplication::Current();
}

BOOL TWindowsObject::IsMainWindow() const {
  TApplication* application = GetApplication();
  return application && application->MainWindow == this;
}

HINSTANCE TWindowsObject::InstanceHandle() const {
  TApplication* application = GetApplication();
  return application ? application->hInstance : 0;
}

TWindowsObject* TWindowsObject::GetObjectPtr(HWND hwnd) {
  auto found = AttachedObjects().find(hwnd);
  return found == AttachedObjects().end() ? nullptr : found->second;
}

void TWindowsObject::WMCommand(TMessage& msg) {
  Route(msg, msg.LP.Lo != 0 ? ResponseKind::ChildId : ResponseKind::CommandId);
}

void TWindowsObject::Route(TMessage& msg, ResponseKind kind) {
  if (const ResponseEntry* entry = GetResponseTable().Find(kind, msg.WParam)) {
    entry->Invoke(*this, msg);
  } else {
    DefWndProc(msg);
  }
}

void TWindowsObject::WMClose(TMessage&) {
  CloseWindow();
}

void TWindowsObject::WMDestroy(TMessage& msg) {
  // A main window that failed during its creation ends nothing: the application reports it.
  if (IsMainWindow() && !insideCreateWindow_) PostQuitMessage(0);
  DefWndProc(msg);
}

void TWindowsObject::WMQueryEndSession(TMessage& msg) {
  if (IsMainWindow()) {
    msg.Result = GetApplication()->CanClose();
  } else {
    DefWndProc(msg);
  }
}

void TWindowsObject::WMDrawItem(TMessage& msg) {
  DRAWITEMSTRUCT& drawInfo = *reinterpret_cast<DRAWITEMSTRUCT*>(msg.LParam);
  if (drawInfo.CtlType != ODT_MENU) {
    if (auto* control = dynamic_cast<TControl*>(GetObjectPtr(drawInfo.hwndItem))) {
      control->WMDrawItem(msg);
      return;
    }
  }
  DefWndProc(msg);
}

BOOL TWindowsObject::CreateAttached(DWORD exStyle, DWORD style, int x, int y, int width, int height,
                                    HWND parent, HMENU menuOrId, LPVOID param) {
  if (!Register()) return FALSE;
  TWindowsObject* outerCreation = std::exchange(objectBeingCreated, this);
  insideCreateWindow_ = TRUE;
  HWND hwnd = CreateWindowEx(exStyle, GetClassName(), Title.c_str(), style, x, y, width, height,
                             parent, menuOrId, InstanceHandle(), param);
  insideCreateWindow_ = FALSE;
  objectBeingCreated = outerCreation;
  if (!hwnd) return FALSE;
  if (!HWindow) AttachBySubclassing(hwnd);
  return TRUE;
}

LRESULT CALLBACK TWindowsObject::StdWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TWindowsObject* object = GetObjectPtr(hwnd);
  if (!object && objectBeingCreated) {
    object = std::exchange(objectBeingCreated, nullptr);
    object->Attach(hwnd, &DefWindowProc);
  }
  if (!object) return DefWindowProc(hwnd, message, wParam, lParam);
  return object->ReceiveMessage(message, wParam, lParam);
}

LRESULT TWindowsObject::ReceiveMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  TMessage msg(HWindow, message, wParam, lParam);
  Dispatch(msg);
  if (message == WM_NCDESTROY) Detach();
  return msg.Result;
}

void TWindowsObject::Dispatch(TMessage& msg) {
  if (const ResponseEntry* entry = GetResponseTable().Find(ResponseKind::Message, msg.Message)) {
    entry->Invoke(*this, msg);
  } else {
    DefWndProc(msg);
  }
}

void TWindowsObject::Attach(HWND hwnd, WNDPROC defaultProc) {
  HWindow = hwnd;
  DefaultProc = defaultProc;
  AttachedObjects()[hwnd] = this;
}

void TWindowsObject::AttachBySubclassing(HWND hwnd) {
  Attach(hwnd, nullptr);
  subclassed_ = TRUE;
  DefaultProc = reinterpret_cast<WNDPROC>(
      SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<LONG>(&StdWndProc)));
}

void TWindowsObject::Detach() {
  AttachedObjects().erase(HWindow);
  HWindow = 0;
  subclassed_ = FALSE;
}

void TWindowsObject::AddChild(TWindowsObject* child) {
  children_.push_back(child);
}

void TWindowsObject::RemoveChild(TWindowsObject* child) {
  std::erase(children_, child);
}
