// Update regions and the DCs through which windows draw into their top-level surface.
#include "user/Painting.h"

#include <unordered_map>

#include "gdi/SurfaceDC.h"
#include "pixels/Geometry.h"
#include "user/UserState.h"
#include "user/WindowProcCall.h"

namespace w16 {

namespace {

struct HeldDC {
  HWND hwnd;
  HWND topLevel;  // 0 for the screen DC
  RECT bounds;    // of the clip region, surface coordinates
};

std::unordered_map<HDC, HeldDC>& HeldDCs() {
  static std::unordered_map<HDC, HeldDC> dcs;
  return dcs;
}

Window* FindNeedingPaint(Window* window, HWND filter) {
  if (!window->Visible()) return nullptr;
  if ((window->frameInvalid || !window->update.Empty()) && (!filter || window->hwnd == filter))
    return window;
  if (window->Iconic()) return nullptr;
  for (HWND hwnd : window->children)
    if (Window* found = FindNeedingPaint(WindowOf(hwnd), filter)) return found;
  return nullptr;
}

RECT ClientBounds(const Window* window) {
  return RECT{0, 0, Width(window->client), Height(window->client)};
}

HDC MakeDC(Window* window, const RECT& originRect, const Region& clip) {
  Window* top = TopLevelOf(window);
  HDC dc = CreateSurfaceDC(top->surface.get(), POINT{originRect.left, originRect.top}, clip);
  if (dc) HeldDCs()[dc] = HeldDC{window->hwnd, top->hwnd, clip.Bounds()};
  return dc;
}

HDC MakeScreenDC() {
  const RECT screen = Screen().ScreenRect();
  const HDC dc = CreateScreenDC(SIZE{Width(screen), Height(screen)});
  if (dc) HeldDCs()[dc] = HeldDC{0, 0, RECT{}};
  return dc;
}

bool FreeDC(HDC dc) {
  auto it = HeldDCs().find(dc);
  if (it == HeldDCs().end()) return false;
  if (Window* top = WindowOf(it->second.topLevel)) MarkDirty(top, it->second.bounds);
  HeldDCs().erase(it);
  DestroySurfaceDC(dc);
  return true;
}

void UpdateTree(HWND hwnd) {
  Window* window = WindowOf(hwnd);
  if (!window || !IsShown(window)) return;
  if (window->frameInvalid || !window->update.Empty()) CallWindow(window, WM_PAINT, 0, 0);
  if (!(window = WindowOf(hwnd)) || window->Iconic()) return;
  std::vector<HWND> children = window->children;
  for (HWND child : children) UpdateTree(child);
}

}  // namespace

Window* WindowNeedingPaint(HWND filter) {
  for (HWND hwnd : TopLevelWindows())
    if (Window* found = FindNeedingPaint(WindowOf(hwnd), filter)) return found;
  return nullptr;
}

void InvalidateClient(Window* window, const Region& region, bool erase) {
  Region part = region;
  part.Intersect(ClientBounds(window));
  if (part.Empty()) return;
  window->update.Union(part);
  window->erase = window->erase || erase;
  // A transparent child does not hide what lies under it, so the parent's painting covers
  // it too: it paints again over the parent.
  for (HWND hwnd : window->children) {
    Window* child = WindowOf(hwnd);
    if ((child->exStyle & WS_EX_TRANSPARENT) && child->Visible() &&
        !Empty(Intersect(child->rect, part.Bounds()))) {
      InvalidateClient(child, Region(ClientBounds(child)), true);
    }
  }
}

void InvalidateTree(Window* window) {
  window->frameInvalid = true;
  InvalidateClient(window, Region(ClientBounds(window)), true);
  for (HWND child : window->children) InvalidateTree(WindowOf(child));
}

void InvalidateUncovered(Window* window, const RECT& oldRect) {
  Window* parent = WindowOf(window->parent);
  if (!parent) return;
  InvalidateClient(parent, Region(oldRect), true);
  for (HWND hwnd : parent->children) {
    Window* sibling = WindowOf(hwnd);
    if (sibling != window && sibling->Visible() && !Empty(Intersect(sibling->rect, oldRect)))
      InvalidateTree(sibling);
  }
}

// Whether a window keeps its parent and the siblings below it from painting where it lies:
// every visible window but a transparent one (WS_EX_TRANSPARENT, such as a group box).
bool Hides(Window* window) {
  return window->Visible() && !(window->exStyle & WS_EX_TRANSPARENT);
}

Region VisibleRegion(Window* window, bool clientOnly) {
  if (!IsShown(window)) return Region();
  Window* top = TopLevelOf(window);
  Region region(clientOnly ? ClientInTopLevel(window) : RectInTopLevel(window));
  region.Intersect(RECT{0, 0, top->surface->Width(), top->surface->Height()});
  for (Window* child = window; child->parent;) {
    Window* parent = WindowOf(child->parent);
    if (parent->Iconic()) return Region();
    region.Intersect(ClientInTopLevel(parent));
    for (HWND hwnd : parent->children) {
      if (hwnd == child->hwnd) break;
      if (Window* sibling = WindowOf(hwnd); Hides(sibling))
        region.Subtract(RectInTopLevel(sibling));
    }
    child = parent;
  }
  if (!window->Iconic()) {
    for (HWND hwnd : window->children)
      if (Window* child = WindowOf(hwnd); Hides(child)) region.Subtract(RectInTopLevel(child));
  }
  return region;
}

void MarkDirty(Window* topLevel, const RECT& rect) {
  topLevel->dirty = Union(topLevel->dirty, rect);
}

void PresentDirtySurfaces() {
  for (HWND hwnd : TopLevelWindows()) {
    Window* window = WindowOf(hwnd);
    if (Empty(window->dirty)) continue;
    const RECT dirty = window->dirty;
    window->dirty = RECT{};
    if (window->Visible()) Screen().Present(hwnd, dirty);
  }
}

void ReleaseWindowDCs(HWND hwnd) {
  std::vector<HDC> held;
  for (const auto& [dc, info] : HeldDCs())
    if (info.hwnd == hwnd) held.push_back(dc);
  for (HDC dc : held) FreeDC(dc);
}

}  // namespace w16

using namespace w16;

void InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
  if (!hwnd) {
    for (HWND top : TopLevelWindows()) InvalidateTree(WindowOf(top));
    return;
  }
  Window* window = WindowOf(hwnd);
  if (!window) return;
  InvalidateClient(window, Region(rect ? *rect : ClientBounds(window)), erase);
}

void ValidateRect(HWND hwnd, LPCRECT rect) {
  Window* window = WindowOf(hwnd);
  if (!window) return;
  if (rect) {
    window->update.Subtract(*rect);
  } else {
    window->update.Clear();
  }
  if (window->update.Empty()) window->erase = false;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  Window* window = WindowOf(hwnd);
  if (!window) return FALSE;
  if (rect) *rect = window->update.Bounds();
  if (window->update.Empty()) return FALSE;
  if (erase && window->erase) {
    Region clip = window->update;
    const RECT client = ClientInTopLevel(window);
    clip.Offset(client.left, client.top);
    clip.Intersect(VisibleRegion(window, true));
    window->erase = false;
    HDC dc = MakeDC(window, client, clip);
    Send(window, WM_ERASEBKGND, dc, 0);
    FreeDC(dc);
  }
  return TRUE;
}

void UpdateWindow(HWND hwnd) {
  UpdateTree(hwnd);
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  Window* window = WindowOf(hwnd);
  if (!window || !paint) return 0;
  const Region update = window->update;
  const bool erase = window->erase;
  const bool frame = window->frameInvalid;
  window->update.Clear();
  window->erase = false;
  window->frameInvalid = false;
  if (frame) {
    Send(window, WM_NCPAINT, 1, 0);
    if (!(window = WindowOf(hwnd))) return 0;
  }
  const RECT client = ClientInTopLevel(window);
  Region clip = update;
  clip.Offset(client.left, client.top);
  clip.Intersect(VisibleRegion(window, true));
  *paint = PAINTSTRUCT{};
  paint->hdc = MakeDC(window, client, clip);
  paint->rcPaint = update.Bounds();
  if (erase) paint->fErase = Send(window, WM_ERASEBKGND, paint->hdc, 0) == 0;
  return paint->hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint) FreeDC(paint->hdc);
}

HDC GetDC(HWND hwnd) {
  if (!hwnd || hwnd == User().desktop) return MakeScreenDC();
  Window* window = WindowOf(hwnd);
  if (!window) return 0;
  return MakeDC(window, ClientInTopLevel(window), VisibleRegion(window, true));
}

HDC GetWindowDC(HWND hwnd) {
  if (!hwnd || hwnd == User().desktop) return MakeScreenDC();
  Window* window = WindowOf(hwnd);
  if (!window) return 0;
  return MakeDC(window, RectInTopLevel(window), VisibleRegion(window, false));
}

int ReleaseDC(HWND, HDC dc) {
  return FreeDC(dc) ? 1 : 0;
}
