// A script compiled at build time registers its resources when its function is called.
#include <gtest/gtest.h>

#include <w16/windows.h>

#include <fstream>
#include <iterator>
#include <string>

#include "DialogTemplateWriter.h"
#include "Parser.h"
#include "Preprocessor.h"
#include "gdi/ResourceRegistry.h"

// Made by the resource compiler from TestResources.rc.
void RegisterTestResources();

namespace {

class CompiledResourcesTest : public testing::Test {
 protected:
  void SetUp() override { RegisterTestResources(); }
};

const std::string kScript = std::string(TEST_SOURCE_DIR) + "/tools/TestResources.rc";

std::vector<uint8_t> CompiledHere(std::size_t index) {
  const auto tokens = rc::Preprocessor({PROJECT_SOURCE_DIR}).Run(kScript);
  return rc::DialogTemplateWriter::Write(rc::Parser(tokens).Parse().resources.at(index).dialog);
}

TEST_F(CompiledResourcesTest, DialogTemplatesAreRegisteredByNameAndNumber) {
  const auto dialog = w16::FindResourceData(w16::ResourceType::kDialog, "TestDlg");
  ASSERT_TRUE(dialog);
  const std::vector<uint8_t> bytes(dialog->begin(), dialog->end());
  EXPECT_EQ(bytes, CompiledHere(0));
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find(std::string("Say \"hello\" \\ 100%") + '\0'), std::string::npos);
  // The Help button's id comes from the program's shared header.
  EXPECT_NE(text.find(std::string("\x78\x00", 2)), std::string::npos);
  EXPECT_EQ(bytes[4], 5);  // controls

  const auto numbered = w16::FindResourceData(w16::ResourceType::kDialog, MAKEINTRESOURCE(300));
  ASSERT_TRUE(numbered);
  EXPECT_EQ(std::vector<uint8_t>(numbered->begin(), numbered->end()), CompiledHere(1));
}

TEST_F(CompiledResourcesTest, PicturesAreRegisteredAsTheirXpm) {
  const auto image = w16::FindResourceImage(w16::ResourceType::kIcon, "TESTICON");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->pixels[0], 0xFFFF0000u);
  EXPECT_EQ(image->pixels[2], 0u);
  EXPECT_EQ(image->pixels[3], 0xFF0000FFu);
}

}  // namespace
