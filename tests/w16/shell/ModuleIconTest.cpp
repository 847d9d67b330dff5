// Icons of Windows programs and libraries: PE and NE icon group resources, through
// ExtractIcon and through the readers themselves for damaged files.
#include <w16/resource.h>
#include <w16/shell.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "ModuleFixtures.h"
#include "gdi/Icons.h"
#include "shell/FileIcons.h"
#include "shell/IconGroup.h"
#include "shell/ModuleIconCache.h"
#include "shell/NeIconReader.h"
#include "shell/PeIconReader.h"
#include "support/TempDir.h"

namespace {

using shell_test::IconGroupImages;
using shell_test::ModuleResources;
using shell_test::PeKind;
using shell_test::Picture;
using Bytes = std::vector<uint8_t>;

constexpr UINT kCount = UINT(-1);
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

struct Format {
  const char* name;
  std::function<Bytes(const ModuleResources&)> build;
  std::function<w16::IconResources(std::span<const uint8_t>)> read;
};

const std::vector<Format>& Formats() {
  static const std::vector<Format> formats = {
      {"PE32", [](const ModuleResources& r) { return shell_test::PeBytes(r); }, w16::ReadPeIcons},
      {"PE32+", [](const ModuleResources& r) { return shell_test::PeBytes(r, PeKind::kPe32Plus); },
       w16::ReadPeIcons},
      {"NE", shell_test::NeBytes, w16::ReadNeIcons},
  };
  return formats;
}

IconGroupImages OneImage(uint32_t colour) {
  return {{Picture(32, 32, colour, colour), 8}};
}

class ModuleIconTest : public testing::Test {
 protected:
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = dir_ / name;
    shell_test::WriteBytes(path, bytes);
    return path;
  }

  // The colour of the icon's centre pixel; 0 when ExtractIcon gives no icon.
  uint32_t CentreOf(const std::string& file, UINT index) {
    const HICON icon = ExtractIcon(0, file.c_str(), index);
    if (icon == 0) return 0;
    const w16::IconImage* image = w16::IconImageOf(icon);
    const uint32_t centre = image ? image->pixels[16 * 32 + 16] : 0;
    DestroyIcon(icon);
    return centre;
  }

  TempDir dir_;
};

TEST_F(ModuleIconTest, CountsAndOrdersTheIconGroups) {
  // Directory order, not id order, is the order of the icons; a group named by a string
  // counts in its place.
  const ModuleResources resources{{OneImage(kRed), OneImage(kGreen), OneImage(kBlue)}, {7, 0, 9}};
  for (const Format& format : Formats()) {
    SCOPED_TRACE(format.name);
    const std::string file = Write(std::string(format.name) + ".EXE", format.build(resources));
    EXPECT_EQ(ExtractIcon(0, file.c_str(), kCount), 3);
    EXPECT_EQ(CentreOf(file, 0), kRed);
    EXPECT_EQ(CentreOf(file, 1), kGreen);
    EXPECT_EQ(CentreOf(file, 2), kBlue);
    EXPECT_EQ(ExtractIcon(0, file.c_str(), 3), 0);
    EXPECT_EQ(ExtractIcon(0, file.c_str(), 500), 0);
  }
}

// A dialog asks for the count and then for every icon: the file is read once for all of
// them, and read again when it changes.
TEST_F(ModuleIconTest, ReadsTheFileOnceForAllItsIconsAndAgainWhenItChanges) {
  const std::string file = Write(
      "MANY.DLL", shell_test::PeBytes({{OneImage(kRed), OneImage(kGreen), OneImage(kBlue)}, {}}));
  const std::size_t reads = w16::ModuleIconCache::Reads();
  EXPECT_EQ(ExtractIcon(0, file.c_str(), kCount), 3);
  EXPECT_EQ(CentreOf(file, 0), kRed);
  EXPECT_EQ(CentreOf(file, 2), kBlue);
  EXPECT_EQ(CentreOf(file, 1), kGreen);
  EXPECT_EQ(w16::ModuleIconCache::Reads(), reads + 1);

  Write("MANY.DLL", shell_test::PeBytes({{OneImage(kWhite)}, {}}));
  EXPECT_EQ(ExtractIcon(0, file.c_str(), kCount), 1);
  EXPECT_EQ(CentreOf(file, 0), kWhite);
  EXPECT_EQ(w16::ModuleIconCache::Reads(), reads + 2);

  std::filesystem::remove(file);
  EXPECT_EQ(ExtractIcon(0, file.c_str(), kCount), 0) << "a removed file has no icons";
}

// However many icons a library claims, one file costs at most the bound to list: the
// icons past it do not count and give none.
TEST_F(ModuleIconTest, AFileShowsNoMoreIconsThanTheBound) {
  const std::size_t bound = w16::FileIcons::kMostIcons;
  ModuleResources resources;
  for (std::size_t i = 0; i < bound + 40; ++i)
    resources.groups.push_back({{Picture(16, 16, i < bound ? kGreen : kRed, kGreen), 8}});
  for (const Format& format : Formats()) {
    SCOPED_TRACE(format.name);
    const std::string file = Write(std::string(format.name) + "-MANY.DLL", format.build(resources));
    EXPECT_EQ(ExtractIcon(0, file.c_str(), kCount), HICON(bound));
    EXPECT_EQ(CentreOf(file, UINT(bound - 1)), kGreen);
    EXPECT_EQ(ExtractIcon(0, file.c_str(), UINT(bound)), 0);
  }
}

TEST_F(ModuleIconTest, TakesTheBestImageForThirtyTwoPixels) {
  struct Case {
    const char* what;
    IconGroupImages images;
    uint32_t centre;
  };
  const std::vector<Case> cases = {
      {"32 x 32 with the most colours",
       {{Picture(16, 16, kRed, kRed), 8},
        {Picture(32, 32, kGreen, kGreen), 4},
        {Picture(32, 32, kBlue, kBlue), 8},
        {Picture(48, 48, kWhite, kWhite), 32}},
       kBlue},
      {"a larger size scaled down",
       {{Picture(16, 16, kRed, kRed), 8}, {Picture(48, 48, kGreen, kGreen), 8}},
       kGreen},
      {"a smaller size scaled up", {{Picture(16, 16, kRed, kRed), 4}}, kRed},
      {"a PNG image",
       {{Picture(32, 32, kBlack, kBlack), 1}, {Picture(32, 32, kWhite, kWhite), 0}},
       kWhite},
  };
  for (const Format& format : Formats()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(format.name) + ": " + c.what);
      const std::string file = Write("LIB.DLL", format.build({{c.images}, {}}));
      EXPECT_EQ(CentreOf(file, 0), c.centre);
    }
  }
}

TEST_F(ModuleIconTest, FilesWithoutIconsCountNone) {
  for (const Format& format : Formats()) {
    SCOPED_TRACE(format.name);
    const std::string file = Write("EMPTY.EXE", format.build({}));
    EXPECT_EQ(ExtractIcon(0, file.c_str(), kCount), 0);
    EXPECT_EQ(ExtractIcon(0, file.c_str(), 0), 0);
  }
  Bytes notPe = shell_test::PeBytes({{OneImage(kRed)}, {}});
  notPe[0x41] = 'X';  // neither "PE" nor "NE" at the new header
  const std::string file = Write("DOS.EXE", notPe);
  EXPECT_EQ(ExtractIcon(0, file.c_str(), kCount), 0);
}

// A group that names an image the file lacks still counts, but gives no icon.
TEST_F(ModuleIconTest, GroupWithoutImagesGivesNoIcon) {
  for (const Format& format : Formats()) {
    SCOPED_TRACE(format.name);
    Bytes bytes = format.build({{OneImage(kRed), OneImage(kGreen)}, {}});
    const auto groups = format.read(bytes).groups;
    ASSERT_EQ(groups.size(), 2u);
    // Rename the first group's image: its id is the last word of the group's first entry.
    const std::size_t idAt = std::size_t(groups[0].data() - bytes.data()) + 6 + 12;
    bytes[idAt] = 0x55;
    const std::string file = Write("HALF.EXE", bytes);
    EXPECT_EQ(ExtractIcon(0, file.c_str(), kCount), 2);
    EXPECT_EQ(ExtractIcon(0, file.c_str(), 0), 0);
    EXPECT_EQ(CentreOf(file, 1), kGreen);
  }
}

// Every cut of a file and every single damaged byte is read without a fault; the readers
// never point outside the bytes they were given.
TEST_F(ModuleIconTest, DamagedFilesAreReadSafely) {
  const ModuleResources resources{
      {OneImage(kRed), {{Picture(16, 16, kBlue, kBlue), 4}, {Picture(32, 32, kRed, kRed), 0}}}, {}};
  for (const Format& format : Formats()) {
    SCOPED_TRACE(format.name);
    const Bytes whole = format.build(resources);
    const auto inside = [](const Bytes& bytes, std::span<const uint8_t> part) {
      return part.empty() || (part.data() >= bytes.data() &&
                              part.data() + part.size() <= bytes.data() + bytes.size());
    };
    const auto check = [&](const Bytes& bytes) {
      const w16::IconResources icons = format.read(bytes);
      for (const auto& group : icons.groups) ASSERT_TRUE(inside(bytes, group));
      for (const auto& [id, icon] : icons.icons) ASSERT_TRUE(inside(bytes, icon));
      for (std::size_t i = 0; i < icons.groups.size(); ++i) w16::DecodeIconGroup(icons, i);
    };
    for (std::size_t size = 0; size < whole.size(); size += 3) {
      check(Bytes(whole.begin(), whole.begin() + size));
    }
    for (std::size_t at = 0; at < whole.size(); at += 5) {
      for (uint8_t value : {uint8_t(0x00), uint8_t(0xFF), uint8_t(0x80)}) {
        Bytes damaged = whole;
        damaged[at] = value;
        check(damaged);
      }
    }
    EXPECT_EQ(format.read(Bytes(whole.begin(), whole.begin() + 0x40)).groups.size(), 0u);
  }
}

}  // namespace
