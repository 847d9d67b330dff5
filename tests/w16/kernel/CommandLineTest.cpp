#include "kernel/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using w16::CommandLine;

struct LineCase {
  const char* text;
  const char* program;
  const char* argumentText;
};

class CommandLineParts : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLineParts, ProgramIsQuotedOrFirstBlankSeparatedWord) {
  const CommandLine line(GetParam().text);
  EXPECT_EQ(line.Program(), GetParam().program);
  EXPECT_EQ(line.ArgumentText(), GetParam().argumentText);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineParts,
    testing::Values(LineCase{"", "", ""}, LineCase{"    ", "", ""},
                    LineCase{"NOTEPAD.EXE", "NOTEPAD.EXE", ""},
                    LineCase{"NOTEPAD.EXE README.TXT", "NOTEPAD.EXE", "README.TXT"},
                    LineCase{"  xterm   -e  top  ", "xterm", "-e  top"},
                    LineCase{"C:\\WINDOWS\\WRITE.EXE My Letter.WRI", "C:\\WINDOWS\\WRITE.EXE",
                             "My Letter.WRI"},
                    // Only the space separates: a tab belongs to the word.
                    LineCase{"prog\targ next", "prog\targ", "next"},
                    // A leading quoted program may hold blanks.
                    LineCase{"\"my prog\" x", "my prog", "x"}, LineCase{" \"a b\"", "a b", ""}));

struct SplitCase {
  const char* text;
  std::vector<std::string> arguments;
};

class ArgumentSplitting : public testing::TestWithParam<SplitCase> {};

TEST_P(ArgumentSplitting, BlanksSeparateQuotesGroup) {
  EXPECT_EQ(CommandLine::SplitArguments(GetParam().text), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentSplitting,
    testing::Values(SplitCase{"", {}}, SplitCase{"   ", {}}, SplitCase{"a", {"a"}},
                    SplitCase{"a b  c", {"a", "b", "c"}},
                    SplitCase{"\"My Letter.WRI\" -p", {"My Letter.WRI", "-p"}},
                    SplitCase{"\"\" x", {"", "x"}}, SplitCase{"x \"\"", {"x", ""}},
                    SplitCase{"a\"b c\"d e", {"ab cd", "e"}},
                    SplitCase{"\"never closed  here", {"never closed  here"}},
                    SplitCase{"C:\\DIR\\FILE.TXT \\\\server\\share",
                              {"C:\\DIR\\FILE.TXT", "\\\\server\\share"}},
                    SplitCase{"tab\there ctl\x01\x1f", {"tab\there", "ctl\x01\x1f"}},
                    SplitCase{"; $(rm -rf /) `id` *", {";", "$(rm", "-rf", "/)", "`id`", "*"}}));

}  // namespace
