// Program Manager's DDE server as a client meets it: started by the first initiate,
// answering the group list and a group's description from the menu of the moment the
// conversation opened, refusing what it does not know, and ending on a terminate.
#include "progmanserver/ProgmanServer.h"

#include <gtest/gtest.h>
#include <w16/headless.h>
#include <w16/windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "MenuFixture.h"
#include "support/UserTestKit.h"

namespace {

// What a client saw of the server, in order.
struct Seen {
  std::vector<HWND> servers;  // the windows that answered the initiate
  std::vector<std::string> data;
  std::vector<WORD> refusals;  // status words of negative acknowledgements
  std::vector<std::string> refusedItems;
  int terminates = 0;
  bool releasedResponses = true;  // every block said fResponse, fRelease and CF_TEXT
  std::vector<WORD> statuses;     // the status word of each block
};

std::map<HWND, Seen>& Clients() {
  static std::map<HWND, Seen> clients;
  return clients;
}

bool initiating = false;

LRESULT CALLBACK ClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Seen& seen = Clients()[hwnd];
  char name[256] = "";
  switch (message) {
    case WM_DDE_ACK:
      if (initiating) {
        seen.servers.push_back(wParam);
        GlobalDeleteAtom(LOWORD(lParam));
      } else {
        seen.refusals.push_back(LOWORD(lParam));
        GlobalGetAtomName(HIWORD(lParam), name, sizeof name);
        seen.refusedItems.push_back(name);
      }
      GlobalDeleteAtom(HIWORD(lParam));
      return 0;
    case WM_DDE_DATA: {
      const HGLOBAL block = LOWORD(lParam);
      const auto* data = static_cast<const DDEDATA*>(GlobalLock(block));
      seen.data.push_back(reinterpret_cast<const char*>(data->Value));
      WORD status;
      std::memcpy(&status, data, sizeof status);
      seen.statuses.push_back(status);
      seen.releasedResponses &=
          data->fResponse && data->fRelease && !data->fAckReq && data->cfFormat == CF_TEXT;
      GlobalUnlock(block);
      EXPECT_EQ(GlobalFree(block), 0);
      GlobalDeleteAtom(HIWORD(lParam));
      return 0;
    }
    case WM_DDE_TERMINATE:
      ++seen.terminates;
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

class ProgmanServerTest : public testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = ClientProc;
    wc.lpszClassName = "ProgmanTestClient";
    RegisterClass(&wc);
    Clients().clear();
    menu.Entry("system", "pad.desktop", "Name=Pad\nExec=pad %F\nCategories=Utility;\n");
    menu.Entry("system", "mines.desktop", "Name=Mines\nExec=mines\nCategories=Game;\n");
    w16::ServeProgramManager();
  }

  static HWND Client() {
    return CreateWindow("ProgmanTestClient", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  }

  // Broadcasts an initiate from the client; 0 for "any".
  static void Initiate(HWND client, const char* service, const char* topic) {
    const ATOM serviceAtom = service ? GlobalAddAtom(service) : 0;
    const ATOM topicAtom = topic ? GlobalAddAtom(topic) : 0;
    initiating = true;
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, client, MAKELPARAM(serviceAtom, topicAtom));
    initiating = false;
    if (serviceAtom) GlobalDeleteAtom(serviceAtom);
    if (topicAtom) GlobalDeleteAtom(topicAtom);
  }

  // Opens a conversation: the server's window.
  static HWND Open(HWND client) {
    Initiate(client, "PROGMAN", "PROGMAN");
    const std::vector<HWND>& servers = Clients()[client].servers;
    return servers.size() == 1 ? servers[0] : 0;
  }

  static void Request(HWND server, HWND client, const char* item, UINT format = CF_TEXT) {
    ASSERT_TRUE(
        PostMessage(server, WM_DDE_REQUEST, client, MAKELPARAM(format, GlobalAddAtom(item))));
    testkit::Pump();
  }

  MenuFixture menu;
};

TEST_F(ProgmanServerTest, NothingListensBeforeTheFirstInitiate) {
  EXPECT_EQ(FindWindow("W16ProgmanServer", nullptr), 0);
  const HWND client = Client();
  SendMessage(HWND_BROADCAST, WM_USER, 0, 0);
  EXPECT_EQ(FindWindow("W16ProgmanServer", nullptr), 0);
  Initiate(client, "Other", "PROGMAN");
  const HWND listener = FindWindow("W16ProgmanServer", nullptr);
  EXPECT_NE(listener, 0);
  EXPECT_FALSE(IsWindowVisible(listener));
  EXPECT_TRUE(Clients()[client].servers.empty()) << "another service is not answered";
}

TEST_F(ProgmanServerTest, AnswersItsServiceAndTopicOrAny) {
  const struct {
    const char* service;
    const char* topic;
    bool answered;
  } cases[] = {
      {"PROGMAN", "PROGMAN", true}, {"progman", "Progman", true}, {nullptr, nullptr, true},
      {"PROGMAN", nullptr, true},   {"PROGMAN", "System", false}, {"Shell", "PROGMAN", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.service ? c.service : "(any)") + "/" +
                 (c.topic ? c.topic : "(any)"));
    const HWND client = Client();
    Initiate(client, c.service, c.topic);
    EXPECT_EQ(Clients()[client].servers.size(), c.answered ? 1u : 0u);
    DestroyWindow(client);
  }
  EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0) << "the client deleted the atoms of every answer";
}

TEST_F(ProgmanServerTest, AnswersTheGroupListAndAGroupFromTheMenu) {
  const HWND client = Client();
  const HWND server = Open(client);
  ASSERT_NE(server, 0);
  Request(server, client, "PROGMAN");
  Request(server, client, "games");
  const Seen& seen = Clients()[client];
  ASSERT_EQ(seen.data.size(), 2u);
  EXPECT_EQ(seen.data[0], "Accessories\r\nGames\r\n");
  const std::string groupFile = menu.UserDir();
  EXPECT_EQ(seen.data[1], "\"Games\"," + w16::DosPathFromUnix(groupFile) +
                              ",1,1\r\n\"Mines\",\"mines\",," +
                              menu.DosOf("system", "mines.desktop") + ",16,8,0,0,0\r\n");
  EXPECT_TRUE(seen.releasedResponses);
  // fResponse and fRelease, and nothing else: the reserved bits are 0.
  EXPECT_EQ(seen.statuses, (std::vector<WORD>{0x3000, 0x3000}));
  EXPECT_EQ(GlobalFindAtom("games"), 0) << "the item atom came back with the data";
}

TEST_F(ProgmanServerTest, RefusesUnknownItemsAndOtherFormats) {
  const HWND client = Client();
  const HWND server = Open(client);
  ASSERT_NE(server, 0);
  Request(server, client, "Startup");
  Request(server, client, "PROGMAN", 2);
  const Seen& seen = Clients()[client];
  EXPECT_TRUE(seen.data.empty());
  EXPECT_EQ(seen.refusedItems, (std::vector<std::string>{"Startup", "PROGMAN"}));
  for (WORD status : seen.refusals) EXPECT_EQ(status & 0x8000, 0) << "fAck clear";
  EXPECT_EQ(GlobalFindAtom("Startup"), 0);
}

TEST_F(ProgmanServerTest, TheMenuIsReadWhenTheConversationOpens) {
  const HWND client = Client();
  HWND server = Open(client);
  menu.Entry("user", "late.desktop", "Name=Late\nExec=late\nCategories=Office;\n");
  Request(server, client, "PROGMAN");
  Request(server, client, "Office");
  EXPECT_EQ(Clients()[client].data, std::vector<std::string>{"Accessories\r\nGames\r\n"});
  EXPECT_EQ(Clients()[client].refusedItems, std::vector<std::string>{"Office"});

  PostMessage(server, WM_DDE_TERMINATE, client, 0);
  testkit::Pump();
  Clients()[client] = Seen{};
  server = Open(client);
  Request(server, client, "PROGMAN");
  EXPECT_EQ(Clients()[client].data, std::vector<std::string>{"Accessories\r\nGames\r\nOffice\r\n"});
}

// A menu too large to read at once is read while the loop is idle: its requests are
// answered in their order once it is read, and a conversation that ends before leaves none
// of its atoms behind.
TEST_F(ProgmanServerTest, ALargeMenuAnswersInOrderOnceReadWhileTheLoopIdles) {
  for (int i = 0; i < 800; ++i)
    menu.Entry("system", "tool" + std::to_string(i) + ".desktop",
               "Name=Tool\nExec=tool\nCategories=Utility;\n");
  const HWND client = Client();
  const HWND server = Open(client);
  const HWND leaving = Client();
  const HWND left = Open(leaving);
  ASSERT_NE(server, 0);
  ASSERT_NE(left, 0);
  Request(server, client, "PROGMAN");
  Request(server, client, "Startup");
  Request(server, client, "Games");
  Request(left, leaving, "Office");
  EXPECT_TRUE(Clients()[client].data.empty()) << "answered before the menu was read";
  PostMessage(left, WM_DDE_TERMINATE, leaving, 0);
  testkit::Pump();
  w16::Headless()->SetIdleHandler([] {
    PostQuitMessage(0);
    w16::Headless()->MoveMouse(1, 1);
    return true;
  });
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  const Seen& seen = Clients()[client];
  ASSERT_EQ(seen.data.size(), 2u);
  EXPECT_EQ(seen.data[0], "Accessories\r\nGames\r\n");
  EXPECT_EQ(seen.data[1].substr(0, 8), "\"Games\",");
  EXPECT_EQ(seen.refusedItems, std::vector<std::string>{"Startup"});
  EXPECT_TRUE(Clients()[leaving].data.empty());
  EXPECT_EQ(GlobalFindAtom("Office"), 0) << "the ended conversation's request went with it";
}

TEST_F(ProgmanServerTest, ATerminateIsAnsweredAndEndsOnlyItsConversation) {
  const HWND first = Client();
  const HWND second = Client();
  const HWND firstServer = Open(first);
  const HWND secondServer = Open(second);
  ASSERT_NE(firstServer, 0);
  ASSERT_NE(firstServer, secondServer) << "each conversation has a window of its own";

  PostMessage(firstServer, WM_DDE_TERMINATE, second, 0);  // not its partner
  testkit::Pump();
  EXPECT_TRUE(IsWindow(firstServer));
  EXPECT_EQ(Clients()[second].terminates, 0);

  PostMessage(firstServer, WM_DDE_TERMINATE, first, 0);
  testkit::Pump();
  EXPECT_EQ(Clients()[first].terminates, 1);
  EXPECT_FALSE(IsWindow(firstServer)) << "the conversation is forgotten";
  Request(secondServer, second, "PROGMAN");
  EXPECT_EQ(Clients()[second].data.size(), 1u);
}

TEST_F(ProgmanServerTest, AConversationWhoseClientWentEndsWhenTheNextOpens) {
  const HWND gone = Client();
  const HWND abandoned = Open(gone);
  DestroyWindow(gone);
  EXPECT_TRUE(IsWindow(abandoned));
  Open(Client());
  EXPECT_FALSE(IsWindow(abandoned));
}

}  // namespace

// The name of each answer is the one of the messages' locale, chosen as desktop entries
// choose it (LC_ALL, then LC_MESSAGES, then LANG; lang_COUNTRY@MODIFIER down to lang), and
// travels as the entry writes it, in UTF-8.
TEST_F(ProgmanServerTest, AnswersTheNameOfTheMessagesLocaleInUtf8) {
  menu.Entry(
      "system", "calc.desktop",
      "Name=Calculator\nName[ru]=\xD0\x9A\xD0\xB0\xD0\xBB\xD1\x8C\xD0\xBA\nName[de]=Rechner\n"
      "Name[de_CH]=Taschenrechner\nName[sr@latin]=Kalkulator\n"
      "Name[zh_CN]=\xE8\xAE\xA1\xE7\xAE\x97\xE5\x99\xA8\nExec=calc\nCategories=Utility;\n");
  const struct {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* name;
  } cases[] = {
      {nullptr, nullptr, "ru_RU.UTF-8", "\xD0\x9A\xD0\xB0\xD0\xBB\xD1\x8C\xD0\xBA"},
      {nullptr, nullptr, "de_DE.UTF-8", "Rechner"},
      {nullptr, "de_CH.UTF-8", "ru_RU.UTF-8", "Taschenrechner"},
      {"zh_CN.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8", "\xE8\xAE\xA1\xE7\xAE\x97\xE5\x99\xA8"},
      {"", "", "sr_RS.UTF-8@latin", "Kalkulator"},
      {nullptr, nullptr, "fr_FR.UTF-8", "Calculator"},
      {nullptr, nullptr, "C.UTF-8", "Calculator"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    for (auto [variable, value] :
         {std::pair{"LC_ALL", c.lcAll}, std::pair{"LC_MESSAGES", c.lcMessages},
          std::pair{"LANG", c.lang}}) {
      if (value)
        setenv(variable, value, 1);
      else
        unsetenv(variable);
    }
    const HWND client = Client();
    const HWND server = Open(client);
    ASSERT_NE(server, 0);
    Request(server, client, "Accessories");
    ASSERT_EQ(Clients()[client].data.size(), 1u);
    const std::string& answer = Clients()[client].data[0];
    EXPECT_NE(answer.find("\r\n\"" + std::string(c.name) + "\",\"calc\","), std::string::npos)
        << answer;
    EXPECT_EQ(answer.find('?'), std::string::npos);
    PostMessage(server, WM_DDE_TERMINATE, client, 0);
    testkit::Pump();
    DestroyWindow(client);
  }
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
}
