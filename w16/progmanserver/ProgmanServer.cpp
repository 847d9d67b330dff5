#include "progmanserver/ProgmanServer.h"

#include <w16/dde.h>
#include <w16/kernel/atom.h>
#include <w16/kernel/memory.h>
#include <w16/unixpaths.h>
#include <w16/user.h>

#include <algorithm>
#include <cstring>
#include <deque>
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
#include "user/LoopCalls.h"

namespace w16 {

namespace {

constexpr char kService[] = "PROGMAN";  // the service and the topic alike
constexpr char kListenerClass[] = "W16ProgmanServer";
constexpr char kConversationClass[] = "W16ProgmanConversation";

// A request waits while the menu it asks of is still being read.
struct Request {
  UINT format = 0;
  ATOM item = 0;
};

struct Conversation {
  HWND client = 0;
  std::shared_ptr<ApplicationMenu> menu;
  std::deque<Request> waiting;  // answered in their order once the menu is read
};

struct Server {
  HWND listener = 0;
  std::map<HWND, Conversation> conversations;  // by the conversation's own window
  bool readingQueued = false;                  // a step of reading a menu waits for the loop
};

// A request reads this many entries of a menu not yet read before it waits: a menu of the
// usual few hundred entries is answered at once.
constexpr std::size_t kEntriesAtOnce = 500;
// The entries read in one step while the loop is idle: a millisecond or two of work, the
// files read by a few threads side by side.
constexpr std::size_t kEntriesPerStep = 500;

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

void Answer(HWND conversation, HWND client, const ApplicationMenu& menu, Request request) {
  const std::optional<std::string> text =
      request.format == CF_TEXT ? Answer(menu, AtomText(request.item)) : std::nullopt;
  const HGLOBAL block = text ? DataBlock(*text) : 0;
  if (block == 0) {
    Refuse(conversation, client, request.item);
    return;
  }
  if (!PostMessage(client, WM_DDE_DATA, conversation, MAKELPARAM(block, request.item))) {
    GlobalFree(block);
    GlobalDeleteAtom(request.item);
  }
}

void ReadMenusLater();

// Answers the requests that waited for menus now read.
void AnswerWaiting() {
  for (auto& [hwnd, conversation] : TheServer().conversations) {
    if (!conversation.menu->Complete()) continue;
    while (!conversation.waiting.empty()) {
      const Request request = conversation.waiting.front();
      conversation.waiting.pop_front();
      Answer(hwnd, conversation.client, *conversation.menu, request);
    }
  }
}

// One step of reading the menu that a request waits for. A menu that no one waits for any
// more is left as it is; the next request reads on from there.
void ReadMenuStep() {
  Server& server = TheServer();
  server.readingQueued = false;
  for (auto& [hwnd, conversation] : server.conversations) {
    if (conversation.waiting.empty()) continue;
    if (conversation.menu->ReadMore(kEntriesPerStep)) AnswerWaiting();
    ReadMenusLater();
    return;
  }
}

// Queues the next step for when the loop is idle again, after it took what came meanwhile.
void ReadMenusLater() {
  Server& server = TheServer();
  const bool waits = std::any_of(server.conversations.begin(), server.conversations.end(),
                                 [](const auto& each) { return !each.second.waiting.empty(); });
  if (!waits || server.readingQueued) return;
  server.readingQueued = true;
  CallInLoop([] { CallWhenIdle(ReadMenuStep); });
}

void OnRequest(HWND conversation, HWND client, UINT format, ATOM item) {
  const auto found = TheServer().conversations.find(conversation);
  if (found == TheServer().conversations.end() || found->second.client != client) {
    GlobalDeleteAtom(item);  // not a partner of this conversation
    return;
  }
  Conversation& partner = found->second;
  if (partner.waiting.empty() && partner.menu->ReadMore(kEntriesAtOnce)) {
    Answer(conversation, client, *partner.menu, {format, item});
    return;
  }
  partner.waiting.push_back({format, item});
  ReadMenusLater();
}

void OnTerminate(HWND conversation, HWND client) {
  const auto found = TheServer().conversations.find(conversation);
  if (found == TheServer().conversations.end() || found->second.client != client) return;
  PostMessage(client, WM_DDE_TERMINATE, conversation, 0);
  DestroyWindow(conversation);
}

// The requests still waiting go unanswered with the conversation.
void OnDestroy(HWND conversation) {
  const auto found = TheServer().conversations.find(conversation);
  if (found == TheServer().conversations.end()) return;
  for (const Request& request : found->second.waiting) GlobalDeleteAtom(request.item);
  TheServer().conversations.erase(found);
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
      OnDestroy(hwnd);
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
  TheServer().conversations[conversation] = {client, ApplicationMenu::Current(), {}};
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
