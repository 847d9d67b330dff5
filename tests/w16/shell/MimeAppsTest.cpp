/*
 * Checks how MimeApps merges several association lists and a cache into one ordered list of
 * desktop ids for a MIME type. The lists are written to a temporary directory and passed in order
 * of precedence, user before system. The expected vectors fix both the content and the order of
 * the result.
 */
#include "shell/MimeApps.h"

#include <gtest/gtest.h>

#include "IconFixtures.h"
#include "support/TempDir.h"

namespace {

// Sorting is by kind first and by file second: the system list's default comes before the user's
// added association, though the user list is read first and names the added one at its top.
TEST(MimeApps, DefaultsOfEveryListComeBeforeAddedAssociationsAndTheCache) {
  TempDir dir;
  shell_test::WriteText(dir / "user.list",
                        "[Added Associations]\ntext/plain=added-user.desktop;\n"
                        "[Default Applications]\ntext/plain=default-user.desktop;second.desktop\n"
                        "image/png=viewer.desktop;\n");
  // The type is in upper case with blanks around the equals sign, and must still match text/plain.
  shell_test::WriteText(dir / "system.list",
                        "[Default Applications]\nTEXT/PLAIN = default-system.desktop;\n"
                        "[Added Associations]\ntext/plain=added-system.desktop\n");
  shell_test::WriteText(dir / "mimeinfo.cache", "[MIME Cache]\ntext/plain=cached.desktop;\n");
  // missing.list does not exist; it must be passed over without losing the list after it.
  const w16::MimeApps apps({dir / "user.list", dir / "missing.list", dir / "system.list"},
                           {dir / "mimeinfo.cache"});
  EXPECT_EQ(
      apps.ApplicationsFor("text/plain"),
      (std::vector<std::string>{"default-user.desktop", "second.desktop", "default-system.desktop",
                                "added-user.desktop", "added-system.desktop", "cached.desktop"}));
  EXPECT_EQ(apps.ApplicationsFor("image/png"), std::vector<std::string>{"viewer.desktop"});
  EXPECT_TRUE(apps.ApplicationsFor("audio/ogg").empty());
  EXPECT_TRUE(apps.ApplicationsFor("").empty());
}

// The user list removes gone.desktop and default.desktop. The first then vanishes from the user's
// and the system's added associations and from the cache, while the second survives because the
// system list names it as a default.
TEST(MimeApps, RemovedAssociationsHideAddedAndCachedOnesButNotDefaults) {
  TempDir dir;
  shell_test::WriteText(dir / "user.list",
                        "[Removed Associations]\ntext/plain=gone.desktop;default.desktop;\n"
                        "[Added Associations]\ntext/plain=gone.desktop;kept.desktop;\n");
  shell_test::WriteText(dir / "system.list",
                        "[Default Applications]\ntext/plain=default.desktop\n"
                        "[Added Associations]\ntext/plain=gone.desktop;other.desktop\n");
  shell_test::WriteText(dir / "mimeinfo.cache",
                        "[MIME Cache]\ntext/plain=gone.desktop;cached.desktop;\n");
  const w16::MimeApps apps({dir / "user.list", dir / "system.list"}, {dir / "mimeinfo.cache"});
  EXPECT_EQ(apps.ApplicationsFor("text/plain"),
            (std::vector<std::string>{"default.desktop", "kept.desktop", "other.desktop",
                                      "cached.desktop"}));
}

}  // namespace
