// Program Manager's DDE server as any client may drive it, over an application menu with an
// entry of any text: requests for any item in any format, from the partner or another
// window, and the group list and group answers built from the menu. Every answer is a data
// block the client frees; no field of a group's answer holds a double quote of its own.
#include <w16/dde.h>
#include <w16/kernel/atom.h>
#include <w16/kernel/memory.h>
#include <w16/windows.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzTree.h"
#include "progmanserver/ProgmanServer.h"

namespace {

HWND server = 0;
std::vector<std::string> answers;

LRESULT CALLBACK ClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DDE_ACK:
      if (server == 0 && LOWORD(lParam) != 0) {
        server = HWND(wParam);
        GlobalDeleteAtom(LOWORD(lParam));
      }
      GlobalDeleteAtom(HIWORD(lParam));
      return 0;
    case WM_DDE_DATA: {
      const HGLOBAL block = LOWORD(lParam);
      if (const auto* data = static_cast<const DDEDATA*>(GlobalLock(block))) {
        answers.emplace_back(reinterpret_cast<const char*>(data->Value));
        GlobalUnlock(block);
      }
      GlobalFree(block);
      GlobalDeleteAtom(HIWORD(lParam));
      return 0;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

HWND Client() {
  static const HWND client = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = ClientProc;
    wc.lpszClassName = "FuzzProgmanClient";
    RegisterClass(&wc);
    w16::ServeProgramManager();
    return CreateWindow("FuzzProgmanClient", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr);
  }();
  return client;
}

void Request(HWND client, WORD format, const std::string& item) {
  const ATOM atom = GlobalAddAtom(item.substr(0, 255).c_str());
  if (atom != 0 && !PostMessage(server, WM_DDE_REQUEST, client, MAKELPARAM(format, atom)))
    GlobalDeleteAtom(atom);
  Pump();
}

// Each line of a group's answer: the group's name between quotes, then items with their
// title and command line between quotes; nothing else is quoted.
void CheckGroup(const std::string& text) {
  std::size_t start = 0;
  for (int line = 0; start < text.size(); ++line) {
    const std::size_t end = text.find("\r\n", start);
    fuzz::Check(end != std::string::npos);
    std::size_t quotes = 0;
    for (std::size_t i = start; i < end; ++i) quotes += text[i] == '"';
    fuzz::Check(quotes == (line == 0 ? 2u : 4u));
    start = end + 2;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("W16_DISPLAY", "headless", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& tree = fuzz::Tree();
  const auto pieces = fuzz::Pieces(data, size, 3);
  fuzz::WriteFile(tree + "/data/applications/fuzzed.desktop", pieces[0]);
  const HWND client = Client();
  server = 0;
  const ATOM service = GlobalAddAtom("PROGMAN");
  SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, client, MAKELPARAM(service, service));
  GlobalDeleteAtom(service);
  fuzz::Check(server != 0);
  answers.clear();
  Request(client, CF_TEXT, "PROGMAN");
  fuzz::Check(answers.size() == 1);
  const std::string groups = answers[0];
  for (std::size_t start = 0; start < groups.size();) {
    const std::size_t end = groups.find("\r\n", start);
    fuzz::Check(end != std::string::npos);
    answers.clear();
    Request(client, CF_TEXT, groups.substr(start, end - start));
    fuzz::Check(answers.size() == 1);
    CheckGroup(answers[0]);
    start = end + 2;
  }
  // Any item in any format, from the partner or from a window that is none.
  const WORD format = pieces[2].empty() ? CF_TEXT : WORD(uint8_t(pieces[2][0]));
  Request(client, format, pieces[1]);
  Request(pieces[2].size() > 1 ? HWND(uint8_t(pieces[2][1])) : client, CF_TEXT, pieces[1]);
  PostMessage(server, WM_DDE_TERMINATE, client, 0);
  Pump();
  return 0;
}
