// The base of every window object: the link between a C++ object and its window.
//
// A window object is built first and gets its window later (Create). From then on the
// framework's window procedure hands every message of that window to the object, which looks
// it up in its response table and calls the handler, or passes it to the default processing
// (DefWndProc) when it has no response.
//
// Ownership: a window object owns its child objects and deletes them with itself. Closing or
// destroying a window never deletes its object; the owner does that (the parent object, the
// application for the main window, ExecDialog for a dialog). When a window is destroyed
// before its object, the object is detached and its HWindow becomes 0.
#pragma once

#include "framework/ResponseTable.h"

#include <w16/windows.h>

#include <string>
#include <vector>

class TApplication;

// Status codes of a window object or of the application when creation fails.
inline constexpr int EM_INVALIDWINDOW = -1;
inline constexpr int EM_INVALIDCHILD = -4;
inline constexpr int EM_INVALIDMAINWINDOW = -5;

class TWindowsObject {
 public:
  explicit TWindowsObject(TWindowsObject* parent);
  virtual ~TWindowsObject();
  TWindowsObject(const TWindowsObject&) = delete;
  TWindowsObject& operator=(const TWindowsObject&) = delete;

  // Creates the window and, in SetupWindow, the windows of the children. FALSE when the
  // window or one of the children's windows could not be created.
  virtual BOOL Create() = 0;
  // Registers the window class named by GetClassName, with GetWindowClass's attributes,
  // unless a class of that name exists already.
  virtual BOOL Register();
  virtual LPCSTR GetClassName() = 0;
  virtual void GetWindowClass(WNDCLASS& wndClass);
  // Runs once the window exists and the object is attached to it. The base version creates
  // the children's windows, in the order the children were constructed.
  virtual void SetupWindow();
  virtual int GetId() { return 0; }

  // Whether the window may close; the base asks every child that has a window.
  virtual BOOL CanClose();
  // Closes the window if it (or, for the main window, the application) agrees.
  virtual void CloseWindow();
  virtual void ShutDownWindow();
  void Destroy();

  void Show(int showCommand);
  void SetCaption(LPCSTR title);
  TWindowsObject* ChildWithId(int id) const;
  BOOL CreateChildren();

  // Default processing of a message; sets msg.Result.
  virtual void DefWndProc(TMessage& msg);
  // Called by an owner-drawn child control for the drawing events it leaves to its parent.
  virtual void DrawItem(DRAWITEMSTRUCT& drawInfo);

  TApplication* GetApplication() const;
  BOOL IsMainWindow() const;

  // The object attached to a window, or nullptr.
  static TWindowsObject* GetObjectPtr(HWND hwnd);

  HWND HWindow = 0;
  TWindowsObject* Parent;
  std::string Title;
  // 0, or an error code when the window or a child's window could not be created.
  int Status = 0;

 protected:
  static const ResponseTable& Responses();
  virtual const ResponseTable& GetResponseTable() const;

  // Routes WM_COMMAND: a control's notification to the response for its child id, a menu or
  // accelerator command to the response for its command id, anything else to DefWndProc.
  void WMCommand(TMessage& msg);
  // Hands msg to the response for its child or command id, else to DefWndProc.
  void Route(TMessage& msg, ResponseKind kind);
  void WMClose(TMessage& msg);
  void WMDestroy(TMessage& msg);
  void WMQueryEndSession(TMessage& msg);
  // Hands a child control's owner-draw request to the control's object.
  void WMDrawItem(TMessage& msg);

  // Registers the class, creates the window and attaches this object to it: through the
  // creation hook when the class procedure is the framework's (so the creation's own messages
  // reach the object), else by subclassing once the window exists (the class procedure then
  // becomes the default processing). FALSE when no window was created.
  BOOL CreateAttached(DWORD exStyle, DWORD style, int x, int y, int width, int height, HWND parent,
                      HMENU menuOrId, LPVOID param);
  HINSTANCE InstanceHandle() const;

  static LRESULT CALLBACK StdWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  // Hands a message of the attached window to the response table; its result.
  LRESULT ReceiveMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Attach(HWND hwnd, WNDPROC defaultProc);

 private:
  void Dispatch(TMessage& msg);
  void AttachBySubclassing(HWND hwnd);
  void Detach();
  void AddChild(TWindowsObject* child);
  void RemoveChild(TWindowsObject* child);

  WNDPROC DefaultProc = nullptr;
  BOOL subclassed_ = FALSE;
  BOOL insideCreateWindow_ = FALSE;
  std::vector<TWindowsObject*> children_;
};
