/*
 * Builds a ResourceScript from the token list by recursive descent. Parse loops over resources,
 * ParseResource picks a dialog or picture by the type word, and the lower methods read controls,
 * styles and numbers, sharing one position in the list. Accept methods test and consume only on a
 * match, Expect and Parse methods require what they name. The first error throws a ScriptError
 * with the file and line of the token at fault, so a failed parse returns no partial script.
 */
#include "Parser.h"

#include <strings.h>

#include <w16/windows.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "ScriptError.h"
#include "StyleNames.h"

namespace rc {

namespace {

// The starting style of a control, before its own statement adds or removes bits.
constexpr uint32_t kChildVisible = WS_CHILD | WS_VISIBLE;
// Used when a dialog has no STYLE statement; an explicit STYLE replaces it entirely.
constexpr uint32_t kDefaultDialogStyle = WS_POPUP | WS_BORDER | WS_SYSMENU;
constexpr std::size_t kMaxControls = 255;  // the template counts its controls in a byte

// Selects which operands ParseControl reads for a keyword statement. CONTROL has its own order and
// is handled apart from these.
enum class Arguments {
  kText,    // text, id, x, y, cx, cy [, style]
  kNoText,  // id, x, y, cx, cy [, style]
  kIcon,    // text, id, x, y [, cx, cy [, style]]
};

// A control statement: its class and the styles it has unless NOT removes them.
struct ControlStatement {
  const char* keyword;
  ControlClass controlClass;
  uint32_t style;
  Arguments arguments;
};

// A new keyword needs only a row here, as ParseControl finds the statement by searching this
// table.
constexpr ControlStatement kControlStatements[] = {
    {"LTEXT", ControlClass::kStatic, SS_LEFT | WS_GROUP, Arguments::kText},
    {"RTEXT", ControlClass::kStatic, SS_RIGHT | WS_GROUP, Arguments::kText},
    {"CTEXT", ControlClass::kStatic, SS_CENTER | WS_GROUP, Arguments::kText},
    {"PUSHBUTTON", ControlClass::kButton, BS_PUSHBUTTON | WS_TABSTOP, Arguments::kText},
    {"DEFPUSHBUTTON", ControlClass::kButton, BS_DEFPUSHBUTTON | WS_TABSTOP, Arguments::kText},
    {"CHECKBOX", ControlClass::kButton, BS_CHECKBOX | WS_TABSTOP, Arguments::kText},
    {"AUTOCHECKBOX", ControlClass::kButton, BS_AUTOCHECKBOX | WS_TABSTOP, Arguments::kText},
    {"RADIOBUTTON", ControlClass::kButton, BS_RADIOBUTTON | WS_TABSTOP, Arguments::kText},
    {"AUTORADIOBUTTON", ControlClass::kButton, BS_AUTORADIOBUTTON | WS_TABSTOP, Arguments::kText},
    {"GROUPBOX", ControlClass::kButton, BS_GROUPBOX, Arguments::kText},
    {"EDITTEXT", ControlClass::kEdit, ES_LEFT | WS_BORDER | WS_TABSTOP, Arguments::kNoText},
    {"LISTBOX", ControlClass::kListBox, LBS_NOTIFY | WS_BORDER | WS_VSCROLL, Arguments::kNoText},
    {"COMBOBOX", ControlClass::kComboBox, CBS_SIMPLE | WS_TABSTOP, Arguments::kNoText},
    {"SCROLLBAR", ControlClass::kScrollBar, SBS_HORZ, Arguments::kNoText},
    {"ICON", ControlClass::kStatic, SS_ICON, Arguments::kIcon},
};

constexpr std::pair<const char*, ControlClass> kClassNames[] = {
    {"BUTTON", ControlClass::kButton},       {"EDIT", ControlClass::kEdit},
    {"STATIC", ControlClass::kStatic},       {"LISTBOX", ControlClass::kListBox},
    {"SCROLLBAR", ControlClass::kScrollBar}, {"COMBOBOX", ControlClass::kComboBox},
};

// These words are accepted before a dialog's rectangle or a picture's file name and then dropped;
// nothing of them reaches the Resource.
constexpr const char* kMemoryOptions[] = {"PRELOAD",     "LOADONCALL", "FIXED", "MOVEABLE",
                                          "DISCARDABLE", "PURE",       "IMPURE"};

bool SameWord(const std::string& a, const char* b) {
  return strcasecmp(a.c_str(), b) == 0;
}

std::string Describe(const Token& token) {
  switch (token.kind) {
    case Token::Kind::kEnd:
      return "the end of the file";
    case Token::Kind::kString:
      return "\"" + token.text + "\"";
    default:
      return "'" + token.text + "'";
  }
}

// Falls back to kNamed for a class outside the table, and the caller then has to keep the name
// itself.
ControlClass ClassNamed(const std::string& name) {
  for (const auto& [className, controlClass] : kClassNames) {
    if (SameWord(name, className)) return controlClass;
  }
  return ControlClass::kNamed;
}

}  // namespace

// Next does not move past a kEnd token, so a list closed by one can be read without bounds checks.
Parser::Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {
  if (tokens_.empty() || tokens_.back().kind != Token::Kind::kEnd) tokens_.emplace_back();
}

// The reference stays valid after later calls, because the token list is not changed once the
// constructor is done. ParseName and Parse rely on this when they use a token after moving on.
const Token& Parser::Next() {
  const Token& token = tokens_[at_];
  if (token.kind != Token::Kind::kEnd) ++at_;
  return token;
}

// Nothing is consumed on a mismatch, so callers can try one keyword after another. Quoted text
// never matches, as the token must be a name.
bool Parser::AcceptKeyword(const char* keyword) {
  if (Peek().kind != Token::Kind::kName || !SameWord(Peek().text, keyword)) return false;
  Next();
  return true;
}

bool Parser::AcceptPunct(const char* punct) {
  if (!Peek().IsPunct(punct)) return false;
  Next();
  return true;
}

void Parser::ExpectPunct(const char* punct, const char* what) {
  if (!AcceptPunct(punct))
    Fail(std::string("expected '") + punct + "' " + what + ", found " + Describe(Peek()));
}

// Blames the token about to be read; FailAt serves for one that Next has already consumed. Both
// always throw, so callers need no return value after them.
void Parser::Fail(const std::string& message) const {
  FailAt(Peek(), message);
}

void Parser::FailAt(const Token& token, const std::string& message) const {
  throw ScriptError(token.file, token.line, message);
}

ResourceScript Parser::Parse() {
  ResourceScript script;
  std::set<std::pair<ResourceKind, std::string>> seen;
  while (Peek().kind != Token::Kind::kEnd) {
    const Token& start = Peek();
    Resource resource = ParseResource();
    // Names are compared without case and numbers get a '#' in front, so "Demo" and "DEMO" clash,
    // and so would the number 5 and a name spelled "#5".
    std::string key =
        resource.name.isOrdinal ? "#" + std::to_string(resource.name.ordinal) : resource.name.text;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    // The kind is part of the key: an icon and a dialog may share a name.
    if (!seen.emplace(resource.kind, key).second)
      FailAt(start, "resource " + Describe(start) + " is defined twice");
    script.resources.push_back(std::move(resource));
  }
  return script;
}

Resource Parser::ParseResource() {
  Resource resource;
  resource.name = ParseName("as the resource's name");
  const Token& type = Next();
  if (type.kind != Token::Kind::kName)
    FailAt(type, "expected a resource type, found " + Describe(type));
  if (SameWord(type.text, "DIALOG")) {
    resource.kind = ResourceKind::kDialog;
    ParseDialog(resource.dialog);
  } else if (SameWord(type.text, "ICON") || SameWord(type.text, "BITMAP") ||
             SameWord(type.text, "CURSOR")) {
    ParsePicture(resource, type);
  } else {
    FailAt(type, "unknown resource type " + Describe(type));
  }
  return resource;
}

void Parser::SkipMemoryOptions() {
  // One pass accepts at most one option, and the loop runs until a pass accepts none. FIXED
  // PRELOAD thus takes three passes, and the order and number of options do not matter.
  for (bool skipped = true; skipped;) {
    skipped = false;
    for (const char* option : kMemoryOptions) skipped = skipped || AcceptKeyword(option);
  }
}

void Parser::ParsePicture(Resource& resource, const Token& typeToken) {
  resource.kind = SameWord(typeToken.text, "ICON")     ? ResourceKind::kIcon
                  : SameWord(typeToken.text, "BITMAP") ? ResourceKind::kBitmap
                                                       : ResourceKind::kCursor;
  SkipMemoryOptions();
  const Token fileToken = Peek();
  const std::string name = ParseString("as the picture's file name");
  // The name is taken relative to the directory of the file that holds the token, not the working
  // directory: "a.xpm" in res/app.rc is res/a.xpm. An absolute name replaces the directory.
  const std::filesystem::path path = std::filesystem::path(fileToken.file).parent_path() / name;
  std::error_code error;
  // With the error code argument the test does not throw, so a missing file or a directory is
  // reported at its place in the script.
  if (!std::filesystem::is_regular_file(path, error))
    FailAt(fileToken, "cannot open '" + name + "'");
  std::ifstream in(path, std::ios::binary);
  resource.xpmText.assign(std::istreambuf_iterator<char>(in), {});
  // Searching backwards from position 0 tests just the start of the text; an empty file or one
  // with anything before the marker is refused.
  if (resource.xpmText.rfind("/* XPM */", 0) != 0)
    FailAt(fileToken, "'" + name + "' is not an XPM file");
}

void Parser::ParseDialog(Dialog& dialog) {
  SkipMemoryOptions();
  ParseRectangle(dialog.x, dialog.y, dialog.cx, dialog.cy);
  DialogStatements given;
  while (ParseDialogStatement(dialog, given)) {
  }
  // The style is completed after the loop because the statements may come in any order. A STYLE
  // read after CAPTION or FONT would otherwise wipe out the bits those two need.
  if (!given.style) dialog.style = kDefaultDialogStyle;
  if (given.caption) dialog.style |= WS_CAPTION;
  // DialogTemplateWriter writes the font fields only when this bit is set, so a FONT statement
  // would be lost without it.
  if (dialog.hasFont) dialog.style |= DS_SETFONT;
  if (!AcceptKeyword("BEGIN") && !AcceptPunct("{")) {
    Fail("expected BEGIN or '{' to start the dialog's controls, found " + Describe(Peek()));
  }
  while (!AcceptKeyword("END") && !AcceptPunct("}")) {
    // Checked before reading a control, so a missing END gets this message and not one about an
    // unknown control.
    if (Peek().kind == Token::Kind::kEnd) Fail("the dialog's controls end without END or '}'");
    // Raised when a 256th control begins; exactly 255 are accepted.
    if (dialog.controls.size() == kMaxControls) Fail("a dialog holds at most 255 controls");
    dialog.controls.push_back(ParseControl());
  }
}

// Returns false without consuming anything when no statement matches, which leaves BEGIN or '{'
// for ParseDialog. A repeated statement overwrites the earlier value.
bool Parser::ParseDialogStatement(Dialog& dialog, DialogStatements& given) {
  if (AcceptKeyword("STYLE")) {
    dialog.style = ParseStyle(0, "in STYLE");
    given.style = true;
  } else if (AcceptKeyword("CAPTION")) {
    dialog.caption = ParseString("after CAPTION");
    given.caption = true;
  } else if (AcceptKeyword("CLASS")) {
    dialog.className = ParseString("after CLASS");
  } else if (AcceptKeyword("FONT")) {
    dialog.pointSize = ParseWord("as the font's point size");
    ExpectPunct(",", "after the font's point size");
    dialog.faceName = ParseString("as the font's face name");
    dialog.hasFont = true;
  } else {
    return false;
  }
  return true;
}

DialogControl Parser::ParseControl() {
  DialogControl control;
  const Token& keyword = Next();
  if (keyword.kind == Token::Kind::kName && SameWord(keyword.text, "CONTROL")) {
    // CONTROL takes a number as its text as well as a string, while LTEXT and its like accept
    // strings only.
    control.text = ParseName("as the control's text");
    ExpectPunct(",", "after the control's text");
    control.id = ParseWord("as the control id");
    ExpectPunct(",", "after the control id");
    const Token& classToken = Next();
    if (classToken.kind != Token::Kind::kName && classToken.kind != Token::Kind::kString) {
      FailAt(classToken, "expected the control's class, found " + Describe(classToken));
    }
    // The class may be quoted or bare. "button" and BUTTON both give the predefined class; other
    // spellings are kept in className.
    control.controlClass = ClassNamed(classToken.text);
    if (control.controlClass == ControlClass::kNamed) control.className = classToken.text;
    ExpectPunct(",", "after the control's class");
    // Here the style is required and stands before the rectangle; in the other statements it is
    // optional and comes last.
    control.style = ParseStyle(kChildVisible, "in the control's style");
    ExpectPunct(",", "after the control's style");
    ParseRectangle(control.x, control.y, control.cx, control.cy);
    return control;
  }
  const auto statement = std::find_if(
      std::begin(kControlStatements), std::end(kControlStatements), [&](const ControlStatement& s) {
        // The kind test keeps a quoted "LTEXT" from passing as a statement.
        return keyword.kind == Token::Kind::kName && SameWord(keyword.text, s.keyword);
      });
  if (statement == std::end(kControlStatements))
    FailAt(keyword, "unknown control statement " + Describe(keyword));
  control.controlClass = statement->controlClass;
  if (statement->arguments != Arguments::kNoText) {
    control.text = statement->arguments == Arguments::kIcon
                       ? ParseName("as the icon's name")
                       : NameOrOrdinal{false, 0, ParseString("as the control's text")};
    ExpectPunct(",", "after the control's text");
  }
  control.id = ParseWord("as the control id");
  ExpectPunct(",", "after the control id");
  control.x = ParseCoordinate("as the control's x");
  ExpectPunct(",", "after the control's x");
  control.y = ParseCoordinate("as the control's y");
  // Set before the width is read, since an ICON statement may end after y and return early with
  // its size left at the default.
  control.style = kChildVisible | statement->style;
  if (statement->arguments == Arguments::kIcon && !AcceptPunct(",")) return control;
  if (statement->arguments != Arguments::kIcon) ExpectPunct(",", "after the control's y");
  control.cx = ParseCoordinate("as the control's width");
  ExpectPunct(",", "after the control's width");
  control.cy = ParseCoordinate("as the control's height");
  // The statement's bits are the base, so PUSHBUTTON with NOT WS_TABSTOP keeps everything but the
  // tab stop. Passing 0 instead would also drop WS_CHILD and WS_VISIBLE.
  if (AcceptPunct(",")) control.style = ParseStyle(control.style, "in the control's style");
  return control;
}

NameOrOrdinal Parser::ParseName(const char* what) {
  const Token& token = Peek();
  // A name known to StyleNames is not text but a number, so it is left for ParseWord below, which
  // can read it as part of an expression. Any other bare name is taken as if quoted.
  if (token.kind == Token::Kind::kString ||
      (token.kind == Token::Kind::kName && !StyleNames::Value(token.text))) {
    Next();
    return NameOrOrdinal{false, 0, token.text};
  }
  if (token.kind == Token::Kind::kNumber || token.IsPunct("-") || token.IsPunct("(") ||
      token.kind == Token::Kind::kName) {
    // The number must fit a word, and -1 gives ordinal 65535.
    return NameOrOrdinal{true, ParseWord(what), ""};
  }
  Fail(std::string("expected a name or number ") + what + ", found " + Describe(token));
}

std::string Parser::ParseString(const char* what) {
  const Token& token = Next();
  if (token.kind != Token::Kind::kString)
    FailAt(token, std::string("expected a string ") + what + ", found " + Describe(token));
  return token.text;
}

// expression: sum ('|' sum)*; sum: unary (('+' | '-') unary)*;
// unary: '-' unary | '~' unary | '(' expression ')' | number | style name.
int64_t Parser::ParseExpression(const char* what) {
  // '|' binds loosest, so 1 | 2 + 4 is 1 | 6, which is 7.
  int64_t value = ParseSum(what);
  while (AcceptPunct("|")) value |= ParseSum(what);
  return value;
}

int64_t Parser::ParseSum(const char* what) {
  int64_t value = ParseUnary(what);
  for (;;) {
    if (AcceptPunct("+")) {
      value += ParseUnary(what);
    } else if (AcceptPunct("-")) {
      value -= ParseUnary(what);
    } else {
      // Every sum is cut to 32 bits: 1 - 2 comes back as 0xFFFFFFFF, not -1. ParseInRange turns
      // such values back into negative ones.
      return value & 0xFFFFFFFF;
    }
  }
}

int64_t Parser::ParseUnary(const char* what) {
  const Token& token = Next();
  // Recursion makes the sign bind to the next unary alone, so -5 + 3 is -2. The negative value
  // stays signed until ParseSum masks it.
  if (token.IsPunct("-")) return -ParseUnary(what);
  if (token.IsPunct("~")) return ~ParseUnary(what) & 0xFFFFFFFF;
  if (token.IsPunct("(")) {
    const int64_t value = ParseExpression(what);
    ExpectPunct(")", "to close the parenthesis");
    return value;
  }
  if (token.kind == Token::Kind::kNumber) return token.number;
  if (token.kind == Token::Kind::kName) {
    if (const auto value = StyleNames::Value(token.text)) return *value;
    FailAt(token, "'" + token.text + "' is not defined");
  }
  FailAt(token, std::string("expected a number ") + what + ", found " + Describe(token));
}

// A style: terms joined by '|', each setting its bits, or with NOT clearing them, from base.
uint32_t Parser::ParseStyle(uint32_t base, const char* what) {
  // Terms apply from left to right, so a later one wins: WS_BORDER | NOT WS_BORDER ends with the
  // bit clear, the reverse order with it set.
  uint32_t style = base;
  do {
    if (AcceptKeyword("NOT")) {
      // Reads a sum and not a whole expression, which would swallow the next '|' and spread NOT
      // over the terms after it. A parenthesised group is cleared as one.
      style &= ~uint32_t(ParseSum(what));
    } else {
      style |= uint32_t(ParseSum(what));
    }
  } while (AcceptPunct("|"));
  return style;
}

int64_t Parser::ParseInRange(const char* what, int64_t low, int64_t high) {
  // Kept so that a range error points at the first token of the expression, not at whatever
  // follows it.
  const Token& start = Peek();
  const int64_t value = ParseExpression(what);
  // Values from 0x80000000 up are read as negative 32-bit numbers: 0xFFFFFFFF less 0x100000000 is
  // -1.
  const int64_t signedValue = value > 0x7FFFFFFF ? value - 0x100000000 : value;
  if (signedValue < low || signedValue > high)
    FailAt(start, std::string("number out of range ") + what);
  return signedValue;
}

// A word may be written signed: -1 is 0xFFFF.
uint16_t Parser::ParseWord(const char* what) {
  // The range joins the signed and unsigned words: 40000 and -32768 pass, 70000 and -40000 fail.
  // Checking first means the cast loses no bits.
  return uint16_t(ParseInRange(what, -32768, 65535));
}

int16_t Parser::ParseCoordinate(const char* what) {
  // Coordinates are signed only, so 40000 is refused here though ParseWord accepts it.
  return int16_t(ParseInRange(what, -32768, 32767));
}

void Parser::ParseRectangle(int16_t& x, int16_t& y, int16_t& cx, int16_t& cy) {
  // Each value is stored as soon as it is read, in the order the script writes them; the height is
  // not followed by a comma here, as what comes next differs by caller.
  x = ParseCoordinate("as x");
  ExpectPunct(",", "after x");
  y = ParseCoordinate("as y");
  ExpectPunct(",", "after y");
  cx = ParseCoordinate("as the width");
  ExpectPunct(",", "after the width");
  cy = ParseCoordinate("as the height");
}

}  // namespace rc
