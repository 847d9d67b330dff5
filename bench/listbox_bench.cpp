// List boxes: 1,000 owner-drawn items scrolled end to end one line at a time, and a
// sorted list filled from a directory of 5,000 files.
#include <benchmark/benchmark.h>
#include <w16/windows.h>
#include <w16/winmain.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <w16/headless.h>

namespace {

// The owner draws each item as the icon lists do: a background and a line of text.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MEASUREITEM) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 40;
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (short(item->itemID) < 0 || (item->itemAction & ODA_FOCUS)) {
      DrawFocusRect(item->hDC, &item->rcItem);
      return TRUE;
    }
    FillRect(item->hDC, &item->rcItem, HBRUSH(GetStockObject(WHITE_BRUSH)));
    char text[128];
    const int length =
        int(SendMessage(item->hwndItem, LB_GETTEXT, item->itemID, reinterpret_cast<LPARAM>(text)));
    RECT textRect = item->rcItem;
    textRect.left += 40;
    DrawText(item->hDC, text, length, &textRect, DT_SINGLELINE | DT_VCENTER);
    return TRUE;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND MakeOwner() {
  WNDCLASS wc{};
  wc.lpfnWndProc = OwnerProc;
  wc.hbrBackground = COLOR_BTNFACE + 1;
  wc.lpszClassName = "ListBench";
  RegisterClass(&wc);
  return CreateWindow("ListBench", "Bench", WS_POPUP | WS_BORDER | WS_VISIBLE, 0, 0, 300, 400, 0, 0,
                      0, nullptr);
}

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

void BM_OwnerDrawnListScrolledEndToEnd(benchmark::State& state) {
  static HWND owner = MakeOwner();
  const HWND list = CreateWindow(
      "LISTBOX", "",
      WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 10, 10,
      200, 322, owner, HMENU(1), 0, nullptr);
  for (int i = 0; i < 1000; ++i) {
    const std::string text = "Program item " + std::to_string(i);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  Pump();
  for (auto _ : state) {
    SendMessage(list, WM_VSCROLL, SB_TOP, 0);
    Pump();
    while (SendMessage(list, LB_GETTOPINDEX, 0, 0) < 1000 - 8) {
      SendMessage(list, WM_VSCROLL, SB_LINEDOWN, 0);
      Pump();
    }
  }
  DestroyWindow(list);
}
BENCHMARK(BM_OwnerDrawnListScrolledEndToEnd)->Unit(benchmark::kMillisecond);

void BM_SortedDirectoryOf5000Files(benchmark::State& state) {
  static HWND owner = MakeOwner();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("listbench." + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  for (int i = 0; i < 5000; ++i)
    std::ofstream(dir / ("File" + std::to_string((i * 7919) % 5000) + ".txt"));
  const std::string spec = dir.string() + "/*.*";
  const HWND list =
      CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_SORT, 10, 10,
                   200, 322, owner, HMENU(2), 0, nullptr);
  for (auto _ : state) {
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    SendMessage(list, LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(spec.c_str()));
    Pump();
  }
  DestroyWindow(list);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SortedDirectoryOf5000Files)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("W16_DISPLAY", "headless", 1);
  w16::Headless()->UseVirtualClock();
  W16StartPlatform();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
