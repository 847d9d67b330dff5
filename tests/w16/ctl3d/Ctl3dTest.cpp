// CTL3D: registering, auto-subclassing and unregistering an instance, and the look of the
// message boxes it gives.
#include <w16/windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/UserTestKit.h"

namespace {

constexpr HINSTANCE kProgram = 7;
constexpr HINSTANCE kOther = 8;

TEST(Ctl3dTest, CallsAnswerAsTheRegistrationsStand) {
  struct Call {
    std::string name;
    BOOL (*function)(HINSTANCE);
    HINSTANCE instance;
    BOOL result;
  };
  const Call calls[] = {
      {"auto-subclass before registering", Ctl3dAutoSubclass, kProgram, FALSE},
      {"unregister before registering", Ctl3dUnregister, kProgram, FALSE},
      {"register no instance", Ctl3dRegister, 0, FALSE},
      {"register", Ctl3dRegister, kProgram, TRUE},
      {"auto-subclass", Ctl3dAutoSubclass, kProgram, TRUE},
      {"auto-subclass again", Ctl3dAutoSubclass, kProgram, TRUE},
      {"auto-subclass another instance", Ctl3dAutoSubclass, kOther, FALSE},
      {"unregister", Ctl3dUnregister, kProgram, TRUE},
      {"unregister once too often", Ctl3dUnregister, kProgram, FALSE},
      {"auto-subclass after unregistering", Ctl3dAutoSubclass, kProgram, FALSE},
  };
  for (const Call& call : calls) {
    EXPECT_EQ(call.function(call.instance), call.result) << call.name;
  }
}

// The colour of a message box's client area beside its icon, for a box owned by a window of
// the instance or, when not owned, by none.
class Ctl3dLookTest : public testing::Test {
 protected:
  void SetUp() override { testkit::RegisterTestClasses(); }

  uint32_t BoxBackground(HINSTANCE instance, bool owned = true) {
    const HWND owner = owned ? testkit::MakeTopLevel(100, 100, 300, 200, WS_POPUP | WS_VISIBLE) : 0;
    if (owner) SetWindowWord(owner, GWW_HINSTANCE, instance);
    std::optional<uint32_t> color;
    testkit::Display().SetIdleHandler([&] {
      const HWND box = FindWindow("W16MessageBox", nullptr);
      if (!box || color) return false;
      RECT window;
      GetWindowRect(box, &window);
      POINT corner{1, 1};
      ClientToScreen(box, &corner);
      color = testkit::Shot(box).Pixel(corner.x - window.left, corner.y - window.top) | 0xFF000000u;
      testkit::Display().TypeKey(VK_RETURN);
      return true;
    });
    EXPECT_EQ(MessageBox(owner, "A fact.", "Pelmora", MB_OK | MB_ICONEXCLAMATION), IDOK);
    testkit::Display().SetIdleHandler({});
    if (owner) DestroyWindow(owner);
    return color.value_or(0);
  }

  const uint32_t plain = testkit::Argb(GetSysColor(COLOR_WINDOW));
  const uint32_t face = testkit::Argb(GetSysColor(COLOR_BTNFACE));
};

TEST_F(Ctl3dLookTest, MessageBoxesOfAnAutoSubclassedInstanceHaveTheFaceColour) {
  ASSERT_NE(plain, face);
  EXPECT_EQ(BoxBackground(kProgram), plain) << "before";
  ASSERT_TRUE(Ctl3dRegister(kProgram));
  EXPECT_EQ(BoxBackground(kProgram), plain) << "registered only";
  ASSERT_TRUE(Ctl3dAutoSubclass(kProgram));
  EXPECT_EQ(BoxBackground(kProgram), face) << "auto-subclassed";
  EXPECT_EQ(BoxBackground(kOther), plain) << "another instance";
  ASSERT_TRUE(Ctl3dUnregister(kProgram));
  EXPECT_EQ(BoxBackground(kProgram), plain) << "after";
}

TEST_F(Ctl3dLookTest, TheLookLastsUntilTheLastRegistrationEnds) {
  ASSERT_TRUE(Ctl3dRegister(kProgram));
  ASSERT_TRUE(Ctl3dRegister(kProgram));
  ASSERT_TRUE(Ctl3dAutoSubclass(kProgram));
  ASSERT_TRUE(Ctl3dUnregister(kProgram));
  EXPECT_EQ(BoxBackground(kProgram), face) << "one registration left";
  ASSERT_TRUE(Ctl3dUnregister(kProgram));
  EXPECT_EQ(BoxBackground(kProgram), plain);
}

// A box without an owner belongs to the program as a whole.
TEST_F(Ctl3dLookTest, AnOwnerlessBoxHasTheLookWhenTheProgramHasIt) {
  EXPECT_EQ(BoxBackground(kProgram, false), plain);
  ASSERT_TRUE(Ctl3dRegister(kProgram));
  ASSERT_TRUE(Ctl3dAutoSubclass(kProgram));
  EXPECT_EQ(BoxBackground(kProgram, false), face);
  ASSERT_TRUE(Ctl3dUnregister(kProgram));
}

}  // namespace
