// The resource compiler: scripts in, template bytes out; malformed scripts name their line.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DialogTemplateWriter.h"
#include "Parser.h"
#include "Preprocessor.h"
#include "ScriptError.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

rc::ResourceScript Compile(const std::string& text, const std::string& file = "t.rc",
                           const std::vector<std::string>& includeDirs = {}) {
  return rc::Parser(rc::Preprocessor(includeDirs).RunText(text, file)).Parse();
}

Bytes DialogBytes(const std::string& text) {
  const rc::ResourceScript script = Compile(text);
  EXPECT_EQ(script.resources.size(), 1u);
  return rc::DialogTemplateWriter::Write(script.resources.at(0).dialog);
}

std::string ErrorOf(const std::string& text, const std::string& file = "t.rc",
                    const std::vector<std::string>& includeDirs = {}) {
  try {
    Compile(text, file, includeDirs);
  } catch (const rc::ScriptError& error) {
    return error.what();
  }
  return "(no error)";
}

void Append(Bytes& bytes, std::initializer_list<uint8_t> more) {
  bytes.insert(bytes.end(), more);
}
void AppendDword(Bytes& bytes, uint32_t value) {
  Append(bytes, {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)});
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(ResourceCompilerTest, WritesTheWholeTemplateOfADialog) {
  const Bytes bytes = DialogBytes(
      "#define IDC_NAME 100\n"
      "ABOUT DIALOG DISCARDABLE 48, 36, 164, 193\n"
      "STYLE DS_MODALFRAME | WS_POPUP | WS_SYSMENU\n"
      "CAPTION \"About\"\n"
      "FONT 8, \"Helv\"\n"
      "CLASS \"MyDlg\"\n"
      "{\n"
      "  DEFPUSHBUTTON \"&OK\", IDOK, 10, 173, 68, 16\n"
      "  EDITTEXT IDC_NAME, -1, 2, 0x10, 12, ES_AUTOHSCROLL\n"
      "}\n");
  // clang-format off
  const Bytes expected = {
      // style DS_MODALFRAME | WS_POPUP | WS_SYSMENU | WS_CAPTION | DS_SETFONT; 2 controls
      0xC0, 0x00, 0xC8, 0x80, 0x02,
      48, 0, 36, 0, 164, 0, 193, 0,
      0x00,                                // no menu
      'M', 'y', 'D', 'l', 'g', 0x00,       // class
      'A', 'b', 'o', 'u', 't', 0x00,       // caption
      8, 0, 'H', 'e', 'l', 'v', 0x00,      // font
      10, 0, 173, 0, 68, 0, 16, 0, 1, 0,   // the push button: rectangle, id IDOK
      0x01, 0x00, 0x01, 0x50, 0x80,        // BS_DEFPUSHBUTTON | WS_TABSTOP, child, visible; button
      '&', 'O', 'K', 0x00, 0x00,           // text; no extra data
      0xFF, 0xFF, 2, 0, 16, 0, 12, 0, 100, 0,
      0x80, 0x00, 0x81, 0x50, 0x81,        // ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, ...; edit
      0x00, 0x00,                          // empty text; no extra data
  };
  // clang-format on
  EXPECT_EQ(bytes, expected);
}

TEST(ResourceCompilerTest, DialogWithoutStyleIsAPopupWithBorderAndSystemMenu) {
  EXPECT_EQ(DialogBytes("D DIALOG 10, 20, 100, 50\nBEGIN\nEND\n"),
            (Bytes{0x00, 0x00, 0x88, 0x80, 0x00, 10, 0, 20, 0, 100, 0, 50, 0, 0, 0, 0}));
  // A caption, even an empty one, adds WS_CAPTION; a value in parentheses is no macro.
  EXPECT_EQ(
      DialogBytes("#define W (100)\nD DIALOG 10, 20, W, 50\nSTYLE WS_POPUP\nCAPTION \"\"\n{ }\n"),
      (Bytes{0x00, 0x00, 0xC0, 0x80, 0x00, 10, 0, 20, 0, 100, 0, 50, 0, 0, 0, 0}));
}

struct ControlCase {
  const char* statement;
  Bytes classBytes;
  uint32_t style;
  Bytes textBytes;
};

// Each statement in a dialog of its own, its item compared whole.
TEST(ResourceCompilerTest, ControlStatementsHaveTheirClassesAndDefaultStyles) {
  const std::vector<ControlCase> cases = {
      {"LTEXT \"Hi\", 5, 1, 2, 3, 4", {0x82}, 0x50020000, {'H', 'i', 0}},
      {"RTEXT \"Hi\", 5, 1, 2, 3, 4", {0x82}, 0x50020002, {'H', 'i', 0}},
      {"CTEXT \"Hi\", 5, 1, 2, 3, 4", {0x82}, 0x50020001, {'H', 'i', 0}},
      {"LTEXT \"a\"\"b\", 5, 1, 2, 3, 4, NOT WS_VISIBLE | SS_NOPREFIX",
       {0x82},
       0x40020080,
       {'a', '"', 'b', 0}},
      {"EDITTEXT 5, 1, 2, 3, 4", {0x81}, 0x50810000, {0}},
      {"EDITTEXT 5, 1, 2, 3, 4, ES_OEMCONVERT | NOT WS_TABSTOP", {0x81}, 0x50800400, {0}},
      {"LISTBOX 5, 1, 2, 3, 4", {0x83}, 0x50A00001, {0}},
      {"LISTBOX 5, 1, 2, 3, 4, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_TABSTOP",
       {0x83},
       0x50A10051,
       {0}},
      {"COMBOBOX 5, 1, 2, 3, 4, CBS_DROPDOWNLIST | WS_VSCROLL", {0x85}, 0x50210003, {0}},
      {"PUSHBUTTON \"Go\", 5, 1, 2, 3, 4", {0x80}, 0x50010000, {'G', 'o', 0}},
      {"DEFPUSHBUTTON \"Go\", 5, 1, 2, 3, 4", {0x80}, 0x50010001, {'G', 'o', 0}},
      {"CHECKBOX \"Go\", 5, 1, 2, 3, 4", {0x80}, 0x50010002, {'G', 'o', 0}},
      {"AUTOCHECKBOX \"Go\", 5, 1, 2, 3, 4", {0x80}, 0x50010003, {'G', 'o', 0}},
      {"RADIOBUTTON \"Go\", 5, 1, 2, 3, 4", {0x80}, 0x50010004, {'G', 'o', 0}},
      {"AUTORADIOBUTTON \"Go\", 5, 1, 2, 3, 4", {0x80}, 0x50010009, {'G', 'o', 0}},
      {"GROUPBOX \" Box \", 5, 1, 2, 3, 4", {0x80}, 0x50000007, {' ', 'B', 'o', 'x', ' ', 0}},
      {"SCROLLBAR 5, 1, 2, 3, 4, SBS_VERT", {0x84}, 0x50000001, {0}},
      {"ICON \"APPICON\", 5, 1, 2, 3, 4",
       {0x82},
       0x50000003,
       {'A', 'P', 'P', 'I', 'C', 'O', 'N', 0}},
      {"ICON 7, 5, 1, 2, 3, 4", {0x82}, 0x50000003, {0xFF, 7, 0}},
      {"CONTROL \"x\", 5, \"Button\", BS_AUTOCHECKBOX | WS_TABSTOP, 1, 2, 3, 4",
       {0x80},
       0x50010003,
       {'x', 0}},
      {"CONTROL \"\", 5, edit, WS_BORDER, 1, 2, 3, 4", {0x81}, 0x50800000, {0}},
      {"CONTROL \"\", 5, MyClass, NOT WS_VISIBLE, 1, 2, 3, 4",
       {'M', 'y', 'C', 'l', 'a', 's', 's', 0},
       0x40000000,
       {0}},
  };
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(c.statement);
    const Bytes bytes =
        DialogBytes(std::string("D DIALOG 0, 0, 9, 9\nBEGIN\n  ") + c.statement + "\nEND\n");
    Bytes item = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0};
    AppendDword(item, c.style);
    item.insert(item.end(), c.classBytes.begin(), c.classBytes.end());
    item.insert(item.end(), c.textBytes.begin(), c.textBytes.end());
    item.push_back(0);
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(Bytes(bytes.begin() + 16, bytes.end()), item);
  }
}

TEST(ResourceCompilerTest, IconControlWithoutSizeHasZeroSize) {
  const Bytes bytes = DialogBytes("D DIALOG 0, 0, 9, 9\nBEGIN\n ICON \"Q\", -1, 7, 8\nEND\n");
  Bytes item = {7, 0, 8, 0, 0, 0, 0, 0, 0xFF, 0xFF};
  AppendDword(item, 0x50000003);
  Append(item, {0x82, 'Q', 0, 0});
  EXPECT_EQ(Bytes(bytes.begin() + 16, bytes.end()), item);
}

TEST(ResourceCompilerTest, NamesFromASharedHeaderAndItsConditionsAreResolved) {
  TempDir dir;
  WriteFile(dir.Path().string() + "/ids.h",
            "// ids\n#pragma once\n#ifndef IDS_H\n#define IDS_H\n#define IDC_BASE 100\n"
            "#define IDC_NEXT (IDC_BASE + 1) /* the next */\n#else\n#define IDC_AGAIN 7\n#endif\n");
  const rc::ResourceScript script = Compile(
      "#include <windows.h>\n#include \"ids.h\"\n#include \"ids.h\"\n"
      "#define NAMED 7\n#undef NAMED\n#ifdef NAMED\n#error unused\n#endif\n"
      "NAMED DIALOG 0, 0, 9, 9\nBEGIN\n  EDITTEXT IDC_NEXT, 1, 1, 1, 1\nEND\n"
      "IDC_BASE DIALOG 0, 0, 9, 9 { }\n",
      dir.Path().string() + "/t.rc");
  ASSERT_EQ(script.resources.size(), 2u);
  EXPECT_FALSE(script.resources[0].name.isOrdinal);
  EXPECT_EQ(script.resources[0].name.text, "NAMED");
  EXPECT_EQ(script.resources[0].dialog.controls.at(0).id, 101);
  EXPECT_TRUE(script.resources[1].name.isOrdinal);
  EXPECT_EQ(script.resources[1].name.ordinal, 100);
}

TEST(ResourceCompilerTest, PicturesAreReadBesideTheScript) {
  TempDir dir;
  WriteFile(dir.Path().string() + "/a.xpm",
            "/* XPM */\nstatic const char* a[] = {\"1 1 1 1\", \"a c #000000\", \"a\"};\n");
  const rc::ResourceScript script = Compile(
      "A ICON \"a.xpm\"\nB BITMAP DISCARDABLE \"a.xpm\"\n3 CURSOR \"a.xpm\"\nA BITMAP \"a.xpm\"\n",
      dir.Path().string() + "/t.rc");
  ASSERT_EQ(script.resources.size(), 4u);
  EXPECT_EQ(script.resources[0].kind, rc::ResourceKind::kIcon);
  EXPECT_EQ(script.resources[1].kind, rc::ResourceKind::kBitmap);
  EXPECT_EQ(script.resources[2].kind, rc::ResourceKind::kCursor);
  EXPECT_EQ(script.resources[2].name.ordinal, 3);
  EXPECT_EQ(script.resources[0].xpmText.rfind("/* XPM */", 0), 0u);
}

TEST(ResourceCompilerTest, MalformedScriptsNameTheFileAndLine) {
  TempDir dir;
  WriteFile(dir.Path().string() + "/bad.h", "#define A 1\n#define B \"unclosed\n");
  WriteFile(dir.Path().string() + "/note.txt", "not a picture\n");
  const std::string rc = dir.Path().string() + "/t.rc";
  const std::string begin = "D DIALOG 0, 0, 9, 9\nBEGIN\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"D DIALOG 1, 2, 3\nBEGIN END\n", "t.rc:2: expected ',' after the width, found 'BEGIN'"},
      {begin + "  LABEL \"x\", 1, 1, 1, 1, 1\nEND\n", "t.rc:3: unknown control statement 'LABEL'"},
      {begin + "  PUSHBUTTON \"x\", IDX, 1, 1, 1, 1\nEND\n", "t.rc:3: 'IDX' is not defined"},
      {begin + "  PUSHBUTTON \"x\", 70000, 1, 1, 1, 1\nEND\n",
       "t.rc:3: number out of range as the control id"},
      {begin + "  PUSHBUTTON \"x\" 1, 1, 1, 1, 1\nEND\n",
       "t.rc:3: expected ',' after the control's text, found '1'"},
      {begin + "  LTEXT 5, 1, 1, 1, 1, 1\nEND\n",
       "t.rc:3: expected a string as the control's text, found '5'"},
      {begin + "  EDITTEXT 1, 1, 1, 1, 1\n",
       "t.rc:3: the dialog's controls end without END or '}'"},
      {"D DIALOG 0, 0, 9, 9\nCAPTION Title\nBEGIN\nEND\n",
       "t.rc:2: expected a string after CAPTION, found 'Title'"},
      {"D DIALOG 0, 0, 9, 9\nMENU M\nBEGIN\nEND\n",
       "t.rc:2: expected BEGIN or '{' to start the dialog's controls, found 'MENU'"},
      {"A MENU\n", "t.rc:1: unknown resource type 'MENU'"},
      {"A ICON \"missing.xpm\"\n", "t.rc:1: cannot open 'missing.xpm'"},
      {"\n\nA ICON \"note.txt\"\n", "t.rc:3: 'note.txt' is not an XPM file"},
      {"A DIALOG 0,0,1,1 {}\nB DIALOG 0,0,1,1 {}\na DIALOG 0,0,1,1 {}\n",
       "t.rc:3: resource 'a' is defined twice"},
      {"A ICON \"a.xpm\n", "t.rc:1: string is not closed"},
      {"/* open\n\n", "t.rc:1: comment is not closed"},
      {"A @\n", "t.rc:1: unexpected character '@'"},
      {"#if 1\n#endif\n", "t.rc:1: unknown directive #if"},
      {"#define F(x) x\n", "t.rc:1: #define with parameters is not supported"},
      {"\n#error stop here\n", "t.rc:2: #error stop here"},
      {"#ifdef X\n", "t.rc:1: #if without #endif"},
      {"\n#endif\n", "t.rc:2: #endif without #if"},
      {"#include \"nothere.h\"\n", "t.rc:1: cannot open include file 'nothere.h'"},
      {"#include \"bad.h\"\n", "bad.h:2: string is not closed"},
      {"D DIALOG 0x1G, 0, 9, 9\n", "t.rc:1: malformed number '0x1'"},
  };
  for (const auto& [script, error] : cases) {
    SCOPED_TRACE(script);
    std::string message = ErrorOf(script, rc);
    const std::string prefix = dir.Path().string() + "/";
    if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
    EXPECT_EQ(message, error);
  }
}

TEST(ResourceCompilerTest, AtMost255ControlsFitATemplate) {
  std::string script = "D DIALOG 0, 0, 9, 9\nBEGIN\n";
  for (int i = 0; i < 255; ++i) script += "  EDITTEXT 1, 1, 1, 1, 1\n";
  EXPECT_EQ(DialogBytes(script + "END\n")[4], 255);
  EXPECT_EQ(ErrorOf(script + "  EDITTEXT 1, 1, 1, 1, 1\nEND\n"),
            "t.rc:258: a dialog holds at most 255 controls");
}

// The program itself: a fault fails with the message and a non-zero status and leaves no
// output; a good script writes its registrations.
TEST(ResourceCompilerTest, CompilerProgramReportsFaultsAndWritesNothing) {
  TempDir dir;
  WriteFile(dir.Path().string() + "/bad.rc", "D DIALOG 0, 0, 9, 9\nBEGIN\n  WIDGET\nEND\n");
  WriteFile(dir.Path().string() + "/good.rc", "D DIALOG 0, 0, 9, 9\nBEGIN\nEND\n");
  const std::string out = dir.Path().string() + "/out.cpp";
  const std::string errors = dir.Path().string() + "/errors";
  const int bad = std::system(
      (std::string(W16RC_PROGRAM) + " " + dir.Path().string() + "/bad.rc " + out + " 2>" + errors)
          .c_str());
  EXPECT_NE(WEXITSTATUS(bad), 0);
  EXPECT_FALSE(std::filesystem::exists(out));
  std::ifstream in(errors);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, dir.Path().string() + "/bad.rc:3: unknown control statement 'WIDGET'");

  const int good = std::system(
      (std::string(W16RC_PROGRAM) + " " + dir.Path().string() + "/good.rc " + out).c_str());
  EXPECT_EQ(WEXITSTATUS(good), 0);
  std::ifstream generated(out);
  const std::string text((std::istreambuf_iterator<char>(generated)), {});
  EXPECT_NE(text.find("w16::RegisterResource(w16::ResourceType::kDialog, \"D\", kResource0, sizeof "
                      "kResource0);"),
            std::string::npos);
}

}  // namespace
