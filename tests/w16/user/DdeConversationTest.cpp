// DDE conversations between windows of the tests: the initiate broadcast and its answers,
// requests answered with data or refused, the hand-over of atoms and data blocks, and the
// terminate handshake.
#include <gtest/gtest.h>
#include <w16/windows.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/UserTestKit.h"
#include "user/DdeServers.h"

namespace {

std::string AtomName(ATOM atom) {
  char name[256] = "";
  GlobalGetAtomName(atom, name, sizeof name);
  return name;
}

// A server of the tests: answers initiates for its service, and requests for its items with
// data (freed by the client when `release`, else kept and freed by the server itself) or,
// for any other item, with a negative acknowledgement.
struct TestServer {
  std::string service;
  std::map<std::string, std::string> items;
  bool release = true;
  HGLOBAL sent = 0;  // the block of the last answer
  int terminates = 0;
};

std::map<HWND, TestServer>& Servers() {
  static std::map<HWND, TestServer> servers;
  return servers;
}

HGLOBAL TextBlock(const std::string& text, bool release) {
  const HGLOBAL block =
      GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, DWORD(offsetof(DDEDATA, Value) + text.size() + 1));
  auto* data = static_cast<DDEDATA*>(GlobalLock(block));
  data->fResponse = 1;
  data->fRelease = release ? 1 : 0;
  data->fAckReq = 0;
  data->cfFormat = CF_TEXT;
  std::memcpy(data->Value, text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  return block;
}

void AnswerRequest(HWND server, TestServer& state, HWND client, LPARAM lParam) {
  const ATOM item = HIWORD(lParam);
  const auto found = state.items.find(AtomName(item));
  if (LOWORD(lParam) != CF_TEXT || found == state.items.end()) {
    PostMessage(client, WM_DDE_ACK, server, MAKELPARAM(0, item));
    return;
  }
  state.sent = TextBlock(found->second, state.release);
  PostMessage(client, WM_DDE_DATA, server, MAKELPARAM(state.sent, item));
}

LRESULT CALLBACK ServerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = Servers().find(hwnd);
  if (it == Servers().end()) return DefWindowProc(hwnd, message, wParam, lParam);
  TestServer& state = it->second;
  switch (message) {
    case WM_DDE_INITIATE:
      if (LOWORD(lParam) == GlobalFindAtom(state.service.c_str()))  // names match as atoms do
        SendMessage(wParam, WM_DDE_ACK, hwnd,
                    MAKELPARAM(GlobalAddAtom(state.service.c_str()),
                               GlobalAddAtom(AtomName(HIWORD(lParam)).c_str())));
      return 0;
    case WM_DDE_REQUEST:
      AnswerRequest(hwnd, state, wParam, lParam);
      return 0;
    case WM_DDE_TERMINATE:
      ++state.terminates;
      PostMessage(wParam, WM_DDE_TERMINATE, hwnd, 0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// What the client saw.
struct ClientLog {
  bool initiating = false;
  std::vector<HWND> answeredBy;  // servers whose initiate acknowledgement arrived in the broadcast
  std::vector<std::string> data;
  std::vector<WORD> refusals;  // status words of negative acknowledgements
  std::vector<HWND> terminatedBy;
};

ClientLog& Log() {
  static ClientLog log;
  return log;
}

// The client takes the first server that answers and turns away the others, as a DDE
// client does; it frees data blocks that ask for it and deletes every atom it is handed.
LRESULT CALLBACK ClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ClientLog& log = Log();
  switch (message) {
    case WM_DDE_ACK:
      if (log.initiating) {
        if (!log.answeredBy.empty()) PostMessage(wParam, WM_DDE_TERMINATE, hwnd, 0);
        log.answeredBy.push_back(wParam);
        GlobalDeleteAtom(LOWORD(lParam));
      } else {
        log.refusals.push_back(LOWORD(lParam));
      }
      GlobalDeleteAtom(HIWORD(lParam));
      return 0;
    case WM_DDE_DATA: {
      const HGLOBAL block = LOWORD(lParam);
      auto* data = static_cast<DDEDATA*>(GlobalLock(block));
      log.data.push_back(reinterpret_cast<const char*>(data->Value));
      const bool release = data->fRelease;
      GlobalUnlock(block);
      if (release) GlobalFree(block);
      GlobalDeleteAtom(HIWORD(lParam));
      return 0;
    }
    case WM_DDE_TERMINATE:
      log.terminatedBy.push_back(wParam);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

class DdeConversationTest : public testing::Test {
 protected:
  void SetUp() override {
    Servers().clear();
    Log() = ClientLog{};
    WNDCLASS wc{};
    wc.lpfnWndProc = ServerProc;
    wc.lpszClassName = "DdeTestServer";
    RegisterClass(&wc);
    wc.lpfnWndProc = ClientProc;
    wc.lpszClassName = "DdeTestClient";
    RegisterClass(&wc);
    client = CreateWindow("DdeTestClient", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  }
  void TearDown() override { w16::SetDdeServerStarter(nullptr); }

  // A hidden top-level server window.
  static HWND Server(TestServer state) {
    const HWND hwnd = CreateWindow("DdeTestServer", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    Servers()[hwnd] = std::move(state);
    return hwnd;
  }

  void Initiate(const char* service, const char* topic) {
    const ATOM application = GlobalAddAtom(service);
    const ATOM topicAtom = GlobalAddAtom(topic);
    Log().initiating = true;
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, client, MAKELPARAM(application, topicAtom));
    Log().initiating = false;
    GlobalDeleteAtom(application);
    GlobalDeleteAtom(topicAtom);
  }

  void Request(HWND server, const char* item) {
    PostMessage(server, WM_DDE_REQUEST, client, MAKELPARAM(CF_TEXT, GlobalAddAtom(item)));
    testkit::Pump();
  }

  HWND client = 0;
};

TEST_F(DdeConversationTest, TheDataHeadHasTheWindowsLayout) {
  DDEDATA data{};
  data.fResponse = 1;
  data.fRelease = 1;
  data.fAckReq = 1;
  WORD status;
  std::memcpy(&status, &data, sizeof status);
  EXPECT_EQ(status, 0x1000 | 0x2000 | 0x8000);
  EXPECT_EQ(offsetof(DDEDATA, cfFormat), 2u);
  EXPECT_EQ(offsetof(DDEDATA, Value), 4u);
  DDEACK ack{};
  ack.fAck = 1;
  ack.fBusy = 1;
  std::memcpy(&status, &ack, sizeof status);
  EXPECT_EQ(status, 0x8000 | 0x4000);
}

TEST_F(DdeConversationTest, TwoServersAnswerOneInitiateAndTheSecondIsTurnedAway) {
  const HWND first = Server({"CLOCK", {}});
  const HWND second = Server({"clock", {}});
  Server({"OTHER", {}});
  Initiate("Clock", "Time");
  // Both answers arrived inside the broadcast: servers answer by sending.
  ASSERT_EQ(Log().answeredBy.size(), 2u);
  EXPECT_EQ(std::set<HWND>(Log().answeredBy.begin(), Log().answeredBy.end()),
            (std::set<HWND>{first, second}));
  testkit::Pump();
  const HWND loser = Log().answeredBy[1];
  EXPECT_EQ(Servers()[loser].terminates, 1);
  EXPECT_EQ(Servers()[Log().answeredBy[0]].terminates, 0);
  EXPECT_EQ(Log().terminatedBy, std::vector<HWND>{loser})
      << "the turned-away server answers the terminate";
  EXPECT_EQ(GlobalFindAtom("CLOCK"), 0) << "every atom of the initiate and its answers is deleted";
  EXPECT_EQ(GlobalFindAtom("Time"), 0);
}

TEST_F(DdeConversationTest, AnInitiateReachesHiddenTopLevelWindowsButNoChildren) {
  const HWND hidden = Server({"SVC", {}});
  const HWND parent =
      CreateWindow("DdeTestServer", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
  const HWND child = CreateWindow("DdeTestServer", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, parent,
                                  HMENU(1), 0, nullptr);
  Servers()[child] = TestServer{"SVC", {}};
  Initiate("SVC", "T");
  EXPECT_EQ(Log().answeredBy, std::vector<HWND>{hidden});
}

TEST_F(DdeConversationTest, AStartedServerAnswersTheBroadcastThatStartedIt) {
  static HWND started = 0;
  started = 0;
  w16::SetDdeServerStarter([] {
    if (!IsWindow(started)) started = Server({"LATE", {}});
  });
  Initiate("LATE", "T");
  ASSERT_NE(started, 0);
  EXPECT_EQ(Log().answeredBy, std::vector<HWND>{started});
  const HWND once = started;
  SendMessage(HWND_BROADCAST, WM_USER, 0, 0);
  Initiate("LATE", "T");
  EXPECT_EQ(started, once) << "a running server is not started again";
}

TEST_F(DdeConversationTest, RequestsAreAnsweredWithDataOrRefused) {
  struct Case {
    const char* item;
    bool release;
    const char* data;  // nullptr: refused
  };
  const Case cases[] = {
      {"Hour", true, "12"},
      {"Hour", false, "12"},
      {"Minute", true, nullptr},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(std::string(each.item) + (each.release ? " released" : " kept"));
    Log() = ClientLog{};
    const HWND server = Server({"CLOCK", {{"Hour", "12"}}, each.release});
    Request(server, each.item);
    if (each.data) {
      EXPECT_EQ(Log().data, std::vector<std::string>{each.data});
      const HGLOBAL sent = Servers()[server].sent;
      if (each.release) {
        EXPECT_EQ(GlobalSize(sent), 0u) << "the client freed the block";
      } else {
        EXPECT_GT(GlobalSize(sent), 0u) << "a block the server keeps outlives the client's reading";
        EXPECT_EQ(GlobalFree(sent), 0);
      }
    } else {
      EXPECT_TRUE(Log().data.empty());
      ASSERT_EQ(Log().refusals.size(), 1u);
      DDEACK status;
      std::memcpy(&status, &Log().refusals[0], sizeof status);
      EXPECT_EQ(status.fAck, 0);
    }
    EXPECT_EQ(GlobalFindAtom(each.item), 0)
        << "the item atom went back to the client, who deleted it";
    DestroyWindow(server);
  }
}

TEST_F(DdeConversationTest, TerminateIsAnsweredByTheServer) {
  const HWND server = Server({"CLOCK", {}});
  PostMessage(server, WM_DDE_TERMINATE, client, 0);
  testkit::Pump();
  EXPECT_EQ(Servers()[server].terminates, 1);
  EXPECT_EQ(Log().terminatedBy, std::vector<HWND>{server});
}

}  // namespace
