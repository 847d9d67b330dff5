// The program's options, answered by the built program without any display: the usage and
// the version with exit status 0, anything else a usage error with 2.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Answer {
  int status;
  std::vector<std::string> lines;  // standard output and error together
};

// Runs the program with the arguments (plain words) and no display of any kind: the options
// must not need one.
Answer Ask(const std::vector<std::string>& arguments) {
  std::string command = "env -u DISPLAY W16_DISPLAY=x11 '" + std::string(PELMORA_PROGRAM) + "'";
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  command += " 2>&1";
  Answer answer;
  FILE* output = popen(command.c_str(), "r");
  if (output == nullptr) return {-1, {}};
  char line[512];
  while (std::fgets(line, sizeof line, output)) {
    std::string text = line;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    answer.lines.push_back(text);
  }
  const int status = pclose(output);
  answer.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return answer;
}

TEST(CommandLineTest, HelpAndVersionAnswerWithoutADisplay) {
  for (const char* option : {"--help", "-h"}) {
    const Answer help = Ask({option});
    EXPECT_EQ(help.status, 0) << option;
    ASSERT_FALSE(help.lines.empty()) << option;
    EXPECT_EQ(help.lines[0], "Usage: pelmora [--help | --version]") << option;
  }
  const Answer version = Ask({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.lines, (std::vector<std::string>{std::string("pelmora ") + PELMORA_VERSION}));
}

TEST(CommandLineTest, AnythingElseIsAUsageError) {
  const struct {
    std::vector<std::string> arguments;
    std::string named;
  } cases[] = {
      {{"--frobnicate"}, "--frobnicate"},
      {{"notes.txt"}, "notes.txt"},
      {{"--version", "extra"}, "extra"},
      {{"-"}, "-"},
  };
  for (const auto& c : cases) {
    const Answer answer = Ask(c.arguments);
    EXPECT_EQ(answer.status, 2) << c.named;
    EXPECT_EQ(answer.lines, (std::vector<std::string>{
                                "pelmora: unrecognised argument '" + c.named + "'",
                                "Usage: pelmora [--help | --version]", "Try 'pelmora --help'."}));
  }
}

// Without arguments the bar starts as always: here, without a display, it says why and ends.
TEST(CommandLineTest, WithoutArgumentsTheBarStarts) {
  const Answer answer = Ask({});
  EXPECT_EQ(answer.status, 1);
  ASSERT_EQ(answer.lines.size(), 1u);
  EXPECT_NE(answer.lines[0].find("PELMORA: "), std::string::npos) << answer.lines[0];
}

}  // namespace
