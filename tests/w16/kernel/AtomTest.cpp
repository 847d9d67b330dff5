/*
 * Exercises the global atom table by adding, finding, naming and deleting atoms. String names are
 * matched ignoring case, counted per add, and get values from 0xC000 up; the numbers 1 to 0xBFFF
 * stand for themselves and have no entry. AtomName reads names back for the other checks. Strings
 * added by one test may still be in the table when the next one runs, so each test uses names of
 * its own.
 */
#include <w16/kernel/atom.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The size must be from 1 to 300: with 0 nothing is written and the terminator check fails, and
// above 300 the buffer is too small.
std::string AtomName(ATOM atom, int size = 256) {
  char buffer[300];
  // Filling with 'x' makes the terminator check below meaningful, because a zero found there was
  // written by the call.
  std::memset(buffer, 'x', sizeof buffer);
  const UINT length = GlobalGetAtomName(atom, buffer, size);
  EXPECT_EQ(buffer[length], '\0');
  return std::string(buffer, length);
}

TEST(GlobalAtom, StringAtomIsSharedCaseInsensitivelyAndKeepsFirstSpelling) {
  const ATOM atom = GlobalAddAtom("ProgMan");
  EXPECT_GE(atom, 0xC000);
  EXPECT_EQ(GlobalAddAtom("PROGMAN"), atom);
  EXPECT_EQ(GlobalFindAtom("progman"), atom);
  EXPECT_EQ(AtomName(atom), "ProgMan");
  EXPECT_NE(GlobalAddAtom("ProgMan2"), atom);
}

TEST(GlobalAtom, AtomLivesUntilEveryAddIsMatchedByADelete) {
  const ATOM atom = GlobalAddAtom("Counted");
  ASSERT_EQ(GlobalAddAtom("counted"), atom);
  ASSERT_EQ(GlobalAddAtom("COUNTED"), atom);
  // Three adds give a count of 3, and the deletes take it to 2, 1 and 0. The name is found until
  // the last one. A delete returns 0 on success and the atom itself on failure.
  for (int remaining = 2; remaining >= 0; --remaining) {
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalFindAtom("Counted"), remaining > 0 ? atom : 0) << remaining;
  }
  EXPECT_EQ(GlobalDeleteAtom(atom), atom);  // gone: the delete fails
  EXPECT_EQ(AtomName(atom), "");
  // Added again, the name gets a fresh atom that the stale one does not name.
  const ATOM again = GlobalAddAtom("Counted");
  EXPECT_NE(again, 0);
  GlobalDeleteAtom(again);
}

struct IntegerCase {
  const char* what;
  LPCSTR name;
  ATOM atom;  // 0: not a valid atom
};

class IntegerAtoms : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerAtoms, AreTheirOwnNumbersAndNeedNoEntry) {
  const IntegerCase& c = GetParam();
  EXPECT_EQ(GlobalAddAtom(c.name), c.atom);
  EXPECT_EQ(GlobalFindAtom(c.name), c.atom);
  // A refused name has no number to read back or delete, so those cases end here.
  if (c.atom == 0) return;
  EXPECT_EQ(AtomName(c.atom), "#" + std::to_string(c.atom));
  EXPECT_EQ(GlobalDeleteAtom(c.atom), 0);
  EXPECT_EQ(GlobalFindAtom(c.name), c.atom);  // deleting an integer atom changes nothing
}

// The rows sit on both sides of the limits: 49151 is 0xBFFF, the last integer atom, and 49152 is
// 0xC000, where string atoms begin, so it is refused in either form.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerAtoms,
    testing::Values(IntegerCase{"made", MAKEINTATOM(1), 1},
                    IntegerCase{"madeLast", MAKEINTATOM(0xBFFF), 0xBFFF},
                    IntegerCase{"madeZero", MAKEINTATOM(0), 0},
                    IntegerCase{"madeTooBig", MAKEINTATOM(0xC000), 0},
                    IntegerCase{"text", "#123", 123}, IntegerCase{"textLeadingZeros", "#00042", 42},
                    IntegerCase{"textLast", "#49151", 0xBFFF}, IntegerCase{"textZero", "#0", 0},
                    IntegerCase{"textTooBig", "#49152", 0}, IntegerCase{"nullName", nullptr, 0},
                    IntegerCase{"emptyName", "", 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(GlobalAtom, HashTextThatIsNoNumberIsAStringAtom) {
  // A lone "#", a letter among the digits, or seven digits make an ordinary string atom, whereas
  // "#49152" above is refused with 0.
  for (const char* name : {"#", "#12a", "#1234567"}) {
    const ATOM atom = GlobalAddAtom(name);
    EXPECT_GE(atom, 0xC000) << name;
    EXPECT_EQ(AtomName(atom), name);
    GlobalDeleteAtom(atom);
  }
}

TEST(GlobalAtom, NamesUpTo255Characters) {
  const std::string longest(255, 'n');
  const ATOM atom = GlobalAddAtom(longest.c_str());
  ASSERT_NE(atom, 0);
  EXPECT_EQ(AtomName(atom, 300), longest);
  EXPECT_EQ(GlobalAddAtom(std::string(256, 'n').c_str()), 0);
  EXPECT_EQ(GlobalFindAtom(std::string(256, 'n').c_str()), 0);
  GlobalDeleteAtom(atom);
}

TEST(GlobalAtom, NameIsCutToTheBuffer) {
  const ATOM atom = GlobalAddAtom("Description");
  // The size includes the terminator: 5 leaves room for four letters and 1 for none. An integer
  // atom's text is cut likewise, "#1234" to "#1".
  EXPECT_EQ(AtomName(atom, 5), "Desc");
  EXPECT_EQ(AtomName(atom, 1), "");
  EXPECT_EQ(AtomName(1234, 3), "#1");
  char untouched = 'x';
  // Called directly, since AtomName expects a terminator and size 0 must write nothing at all.
  EXPECT_EQ(GlobalGetAtomName(atom, &untouched, 0), 0u);
  EXPECT_EQ(untouched, 'x');
  GlobalDeleteAtom(atom);
}

TEST(GlobalAtom, UnknownAtomsFail) {
  const ATOM deleted = GlobalAddAtom("Deleted");
  ASSERT_EQ(GlobalDeleteAtom(deleted), 0);
  for (ATOM atom : {ATOM(0), deleted}) {
    EXPECT_EQ(AtomName(atom), "") << atom;
    EXPECT_EQ(GlobalDeleteAtom(atom), atom) << atom;
  }
  EXPECT_EQ(GlobalFindAtom("NeverAdded"), 0);
}

}  // namespace
