#include "progmanserver/ProgmanServer.h"

#include <w16/dde.h>
#include <w16/kernel/atom.h>
#include <w16/kernel/memory.h>
#include <w16/unixpaths.h>
#include <w16/user.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "kernel/AsciiCase.h"
#include "progmanserver/ApplicationMenu.h"
#include "progmanserver/ProgmanText.h"
#include "shell/XdgDirs.h"
#include "user/ClassRegistration.h"
#include "user/DdeServers.h"

namespace w16 {

namespace {

constexpr char kService[] = "PROGMAN";  // the service and the topic alike
constexpr char kListenerClass[] = "W16ProgmanServer";
constexpr char kConversationClass[] = "W16ProgmanConversation";

struct Conversation {
  HWND client = 0;
  std::shared_ptr<const ApplicationMenu> menu;
};

struct Server {
  HWND listener = 0;
  std::map<HWND, Conversation> conversations;  // by the conversation's own window
};

Server& TheServer() {
  static Server server;
  return server;
}

// An atom of an initiate names the service (or topic) when it is its atom, or 0 for any.
bool NamesService(ATOM atom) {
  return atom == 0 || atom == GlobalFindAtom(kService);
}

std::string AtomText(ATOM atom) {
  char name[256] = "";
  GlobalGetAtomName(atom, name, sizeof name);
  return name;
}

// Where the user's own entries, and so the groups, are kept; empty when the group line
// cannot carry its name.
std::string GroupFile() {
  const std::string file = DosPathFromUnix(XdgDataHome() + "/applications");
  const bool plain = std::none_of(file.begin(), file.end(), [](char c) {
    return c == ',' || c == '"' || static_cast<unsigned char>(c) < 0x20;
  });
  return plain ? file : std::string();
}

std::optional<std::string> Answer(const ApplicationMenu& menu, const std::string& item) {
  if (EqualIgnoringCase(item, kService)) return GroupListText(menu);
  if (const ProgmanGroup* group = menu.Find(item)) return GroupText(*group, GroupFile());
  return std::nullopt;
}

// A data block that answers a request, for the client to free. It starts zeroed, so the
// status word's reserved bits are 0 and only the flags set below are.
HGLOBAL DataBlock(const std::string& text) {
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT,
                                    DWORD(offsetof(DDEDATA, Value) + text.size() + 1));
  auto* data = static_cast<DDEDATA*>(GlobalLock(block));
  if (data == nullptr) {
    if (block) GlobalFree(block);
    return 0;
  }
  data->fResponse = 1;
  data->fRelease = 1;
  data->fAckReq = 0;
  data->cfFormat = CF_TEXT;
  std::memcpy(data->Value, text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  return block;
}

void Refuse(HWND conversation, HWND client, ATOM item) {
  if (!PostMessage(client, WM_DDE_ACK, conversation, MAKELPARAM(0, item))) GlobalDeleteAtom(item);
}

void OnRequest(HWND conversation, HWND client, UINT format, ATOM item) {
  const auto found = TheServer().conversations.find(conversation);
  if (found == TheServer().conversations.end() || found->second.client != client) {
    GlobalDeleteAtom(item);  // not a partner of this conversation
    return;
  }
  const std::optional<std::string> text =
      format == CF_TEXT ? Answer(*found->second.menu, AtomText(item)) : std::nullopt;
  const HGLOBAL block = text ? DataBlock(*text) : 0;
  if (block == 0) {
    Refuse(conversation, client, item);
    return;
  }
  if (!PostMessage(client, WM_DDE_DATA, conversation, MAKELPARAM(block, item))) {
    GlobalFree(block);
    GlobalDeleteAtom(item);
  }
}

void OnTerminate(HWND conversation, HWND client) {
  const auto found = TheServer().conversations.find(conversation);
  if (found == TheServer().conversations.end() || found->second.client != client) return;
  PostMessage(client, WM_DDE_TERMINATE, conversation, 0);
  DestroyWindow(conversation);
}

LRESULT CALLBACK ConversationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DDE_REQUEST:
      OnRequest(hwnd, HWND(wParam), LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_DDE_TERMINATE:
      OnTerminate(hwnd, HWND(wParam));
      return 0;
    case WM_DESTROY:
      TheServer().conversations.erase(hwnd);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

bool IsOwnWindow(HWND hwnd) {
  return hwnd == TheServer().listener || TheServer().conversations.count(hwnd) != 0;
}

// Conversations whose client went without a terminate end when the next one opens.
void EndAbandonedConversations() {
  std::vector<HWND> abandoned;
  for (const auto& [hwnd, conversation] : TheServer().conversations) {
    if (!IsWindow(conversation.client)) abandoned.push_back(hwnd);
  }
  for (HWND hwnd : abandoned) DestroyWindow(hwnd);
}

void OnInitiate(HWND client, ATOM application, ATOM topic) {
  if (!IsWindow(client) || IsOwnWindow(client) || !NamesService(application) ||
      !NamesService(topic))
    return;
  EndAbandonedConversations();
  const HWND conversation =
      CreateWindow(kConversationClass, "", WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
  if (conversation == 0) return;
  TheServer().conversations[conversation] = {client, ApplicationMenu::Current()};
  SendMessage(client, WM_DDE_ACK, conversation,
              MAKELPARAM(GlobalAddAtom(kService), GlobalAddAtom(kService)));
}

LRESULT CALLBACK ListenerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DDE_INITIATE) {
    OnInitiate(HWND(wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void StartListening() {
  Server& server = TheServer();
  if (IsWindow(server.listener)) return;
  RegisterClassOnce({kListenerClass, ListenerProc});
  RegisterClassOnce({kConversationClass, ConversationProc});
  server.listener = CreateWindow(kListenerClass, "", WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
}

}  // namespace

void ServeProgramManager() {
  SetDdeServerStarter(StartListening);
}

}  // namespace w16
