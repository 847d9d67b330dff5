// Message round trips, the repaint of a window with 24 children, and idle wake-ups.
#include <benchmark/benchmark.h>
#include <w16/windows.h>
#include <w16/winmain.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <w16/headless.h>

namespace {

LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) return lParam + 1;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// A child that fills its client area and copies a bitmap into it, as a bar button would.
LRESULT CALLBACK TileProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH brush = CreateSolidBrush(RGB(192, 192, 192));
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 32, 32);
  HGDIOBJ old = SelectObject(memory, bitmap);
  PatBlt(memory, 0, 0, 32, 32, WHITENESS);
  BitBlt(dc, 5, 5, 32, 32, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  EndPaint(hwnd, &paint);
  return 0;
}

HWND MakeWindow(LPCSTR className, WNDPROC proc) {
  WNDCLASS wc{};
  wc.lpfnWndProc = proc;
  wc.hbrBackground = COLOR_BTNFACE + 1;
  wc.lpszClassName = className;
  RegisterClass(&wc);
  return CreateWindow(className, "Bench", WS_POPUP | WS_BORDER | WS_VISIBLE, 0, 0, 6 * 42 + 2,
                      4 * 42 + 2, 0, 0, 0, nullptr);
}

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

void BM_SendMessage(benchmark::State& state) {
  static HWND hwnd = MakeWindow("SendBench", CountingProc);
  LPARAM value = 0;
  for (auto _ : state) value = SendMessage(hwnd, WM_USER, 0, value);
  benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_SendMessage);

void BM_PostGetDispatch(benchmark::State& state) {
  static HWND hwnd = MakeWindow("PostBench", CountingProc);
  MSG msg;
  for (auto _ : state) {
    PostMessage(hwnd, WM_USER, 0, 1);
    GetMessage(&msg, 0, 0, 0);
    benchmark::DoNotOptimize(DispatchMessage(&msg));
  }
}
BENCHMARK(BM_PostGetDispatch);

void BM_RepaintWith24Children(benchmark::State& state) {
  static HWND parent = [] {
    HWND made = MakeWindow("BarBench", CountingProc);
    WNDCLASS wc{};
    wc.lpfnWndProc = TileProc;
    wc.lpszClassName = "TileBench";
    RegisterClass(&wc);
    for (int i = 0; i < 24; ++i)
      CreateWindow("TileBench", "", WS_CHILD | WS_VISIBLE, (i % 6) * 42, (i / 6) * 42, 42, 42, made,
                   HMENU(101 + i), 0, nullptr);
    Pump();
    return made;
  }();
  for (auto _ : state) {
    InvalidateRect(parent, nullptr, TRUE);
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      InvalidateRect(child, nullptr, TRUE);
    UpdateWindow(parent);
  }
}
BENCHMARK(BM_RepaintWith24Children);

// GetMessage on an idle queue for one real second: the display is woken only by the quit
// that another thread injects at the end, so the count of waits must stay at one.
void BM_IdleWakeUpsPerSecond(benchmark::State& state) {
  MakeWindow("IdleBench", CountingProc);
  Pump();
  w16::HeadlessScreen* display = w16::Headless();
  for (auto _ : state) {
    const long before = display->Waits();
    std::thread quitter([display] {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      display->Quit();
    });
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    quitter.join();
    state.counters["wakeups_per_s"] = double(display->Waits() - before - 1);
  }
}
BENCHMARK(BM_IdleWakeUpsPerSecond)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("W16_DISPLAY", "headless", 1);
  w16::Headless()->UseVirtualClock();  // measure the queue, not the display's short sleeps
  W16StartPlatform();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
