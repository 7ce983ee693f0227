// Find first / find next: the 8.3 wildcard rules, the attribute rules, "."
// and ".." in subdirectories, and the error codes.
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "platform/dos/tree.h"

namespace {

TEST(Wildcards, MatchTheEightThreeParts) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // Some cases to note: "*" alone does not reach an extension, and a name part longer than eight
    // characters is cut before matching. Also, "?" does not match "..", and an empty pattern
    // matches nothing.
    const Case cases[] = {
        {"*.*", "README.TXT", true},
        {"*.*", "README", true},
        {"*", "README", true},
        {"*", "README.TXT", false},
        {"*.TXT", "A.TXT", true},
        {"*.TXT", "A.TX", false},
        {"*.TX", "A.TXT", false},
        {"????.TXT", "AB.TXT", true},
        {"????.TXT", "ABCDE.TXT", false},
        {"R?AD*.T?T", "README.TXT", true},
        {"A*B.TXT", "AXYZ.TXT", true},
        {"*.?", "A.B", true},
        {"*.?", "A", true},
        {"*.?", "A.BC", false},
        {"main.mnu", "MAIN.MNU", true},
        {"MAIN", "MAIN.MNU", false},
        {"LONGNAME1.TXT", "LONGNAME.TXT", true},
        {"*.*", ".", true},
        {"*.*", "..", true},
        {"?", "..", false},
        {"", "A", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// SUB holds two plain files, a host dot-file, a read-only file and the directory INNER. The root
// holds ROOT.TXT and the host dot-directory .cache.
class Find : public DosTree {
  protected:
    void SetUp() override {
        DosTree::SetUp();
        Dir("SUB/INNER");
        Dir(".cache");
        File("SUB/A.TXT", "12345");
        File("SUB/B.DOC");
        File("SUB/.hidden.txt");
        File("SUB/LOCKED.TXT");
        ::chmod(Host("SUB/LOCKED.TXT").c_str(), 0444);
        File("ROOT.TXT");
    }

    // Every entry a search finds, with its attribute byte.
    std::map<std::string, int> List(const char* pattern, std::uint8_t attr, int* rc = nullptr) {
        std::map<std::string, int> out;
        dos::SearchRec rec;
        int r = dos::FindFirst(pattern, attr, rec);
        if (rc) *rc = r;
        // The map orders the names, so the checks do not depend on the order of the search.
        for (; r == 0; r = dos::FindNext(rec))
            out[rec.name.str()] = rec.attr;
        return out;
    }
};

TEST_F(Find, AttributeByteChoosesHiddenAndDirectoryEntries) {
    using M = std::map<std::string, int>;
    const int a = dos::AttrArchive, d = dos::AttrDirectory, h = dos::AttrHidden,
              r = dos::AttrReadOnly;
    // With attribute 0 only plain files come back; read-only files are still among them.
    EXPECT_EQ(List("C:\\SUB\\*.*", 0), (M{{"A.TXT", a}, {"B.DOC", a}, {"LOCKED.TXT", a | r}}));
    EXPECT_EQ(
        List("C:\\SUB\\*.*", d),
        (M{{".", d}, {"..", d}, {"A.TXT", a}, {"B.DOC", a}, {"INNER", d}, {"LOCKED.TXT", a | r}}));
    // The host dot-file shows up under the alias HIDDEN~1.TXT with the hidden bit.
    EXPECT_EQ(List("C:\\SUB\\*.TXT", h),
              (M{{"A.TXT", a}, {"HIDDEN~1.TXT", a | h}, {"LOCKED.TXT", a | r}}));
    // 0x37 admits every entry of SUB: the two dots, INNER, three visible files and the hidden one
    // make seven.
    EXPECT_EQ(List("C:\\SUB\\*.*", 0x37).size(), 7u);
    // The drive's root has no "." or ".."; hidden directories need both bits.
    EXPECT_EQ(List("C:\\*.*", d), (M{{"ROOT.TXT", a}, {"SUB", d}}));
    // .cache becomes CACHE~1 and is listed only when both the directory and hidden bits are asked
    // for.
    EXPECT_EQ(List("C:\\*.*", d | h), (M{{"CACHE~1", d | h}, {"ROOT.TXT", a}, {"SUB", d}}));
}

TEST_F(Find, ReportsSizeAndTimeAndListsDotsFirst) {
    Touch("SUB/A.TXT", 2024, 3, 15, 13, 45, 31);
    dos::SearchRec rec;
    ASSERT_EQ(dos::FindFirst("C:\\SUB\\*.*", dos::AttrDirectory, rec), 0);
    EXPECT_EQ(rec.name, ".");
    ASSERT_EQ(dos::FindNext(rec), 0);
    EXPECT_EQ(rec.name, "..");
    ASSERT_EQ(dos::FindNext(rec), 0);
    EXPECT_EQ(rec.name, "A.TXT");
    EXPECT_EQ(rec.size, 5u);
    // The file's 31 seconds are reported as 30, since DOS times keep two-second steps.
    EXPECT_EQ(rec.time, dos::PackDateTime(2024, 3, 15, 13, 45, 30));
    // An exact directory name with the directory bit finds that directory, with a size of zero.
    ASSERT_EQ(dos::FindFirst("C:\\SUB\\INNER", dos::AttrDirectory, rec), 0);
    EXPECT_EQ(rec.size, 0u);
    EXPECT_EQ(rec.attr & dos::AttrDirectory, dos::AttrDirectory);
}

TEST_F(Find, PatternsRelativeToTheCurrentDirectory) {
    ASSERT_EQ(dos::ChangeDir("C:\\SUB"), 0);
    EXPECT_EQ(List("*.DOC", 0), (std::map<std::string, int>{{"B.DOC", dos::AttrArchive}}));
    EXPECT_EQ(List("C:*.DOC", 0).size(), 1u);
    // From SUB, "..\*.TXT" and "\*.TXT" both reach the root, where ROOT.TXT is the only match.
    EXPECT_EQ(List("..\\*.TXT", 0).size(), 1u);
    EXPECT_EQ(List("\\*.TXT", 0).size(), 1u);
}

TEST_F(Find, ErrorCodes) {
    int rc = 0;
    List("C:\\NOSUCH\\*.*", 0x37, &rc);
    EXPECT_EQ(rc, 3);
    // A file used as a directory is error 3 like a missing one, while a search with no match is
    // 18.
    List("C:\\ROOT.TXT\\*.*", 0x37, &rc);
    EXPECT_EQ(rc, 3);
    List("C:\\SUB\\*.EXE", 0x37, &rc);
    EXPECT_EQ(rc, 18);
    List("Q:\\*.*", 0x37, &rc);
    EXPECT_EQ(rc, 15);
    List("C:\\*.*", dos::AttrVolumeId, &rc); // no volume labels on host drives
    EXPECT_EQ(rc, 18);
    // One match: the next call ends the search, and keeps ending it.
    dos::SearchRec rec;
    ASSERT_EQ(dos::FindFirst("C:\\ROOT.TXT", 0, rec), 0);
    EXPECT_EQ(dos::FindNext(rec), 18);
    EXPECT_EQ(dos::FindNext(rec), 18);
}

TEST_F(Find, NestedAndAbandonedSearchesStayApart) {
    // Searches left unfinished must not starve later ones.
    for (int i = 0; i < 200; ++i) {
        dos::SearchRec left;
        ASSERT_EQ(dos::FindFirst("C:\\SUB\\*.*", 0x37, left), 0);
    }
    dos::SearchRec outer;
    std::vector<std::string> seen;
    // The inner search runs while the outer one is in progress. At the root there are no dots, and
    // the hidden CACHE~1 is left out without the hidden bit.
    for (int rc = dos::FindFirst("C:\\*.*", dos::AttrDirectory, outer); rc == 0;
         rc = dos::FindNext(outer)) {
        seen.push_back(outer.name.str());
        if (outer.name == "SUB") {
            dos::SearchRec inner;
            for (int r = dos::FindFirst("C:\\SUB\\*.TXT", 0, inner); r == 0;
                 r = dos::FindNext(inner))
                seen.push_back("SUB\\" + inner.name.str());
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"ROOT.TXT", "SUB", "SUB\\A.TXT", "SUB\\LOCKED.TXT"}));
    // A copy of a running record does not end the original's search.
    dos::SearchRec rec, copy;
    ASSERT_EQ(dos::FindFirst("C:\\SUB\\*.*", 0x37, rec), 0);
    // The copy is reused for a new search, and the original must still go on to its next entry.
    copy = rec;
    ASSERT_EQ(dos::FindFirst("C:\\ROOT.TXT", 0, copy), 0);
    EXPECT_EQ(dos::FindNext(rec), 0);
}

} // namespace

namespace {

// An exact name finds the one host file that owns that DOS name; the other
// spellings of it keep their aliases and are found by them.
class ExactName : public DosTree {};

TEST_F(ExactName, FindsOnlyTheOwnerOfTheName) {
    File("Readme.Txt", "mixed");
    File("readme.txt", "lower");
    File("README.TXT", "upper");
    File("notes.txt", "one");
    File("Notes.TXT", "two");

    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    };
    // Every spelling of README.TXT finds only the upper-case host file that owns the name. The
    // other two are reached only by their ~1 and ~2 aliases, and a wildcard lists all three.
    const Case cases[] = {
        {"C:\\README.TXT", {"README.TXT"}},
        {"C:\\readme.txt", {"README.TXT"}},
        {"C:\\Readme.Txt", {"README.TXT"}},
        {"C:\\README~1.TXT", {"README~1.TXT"}},
        {"C:\\README~2.TXT", {"README~2.TXT"}},
        {"C:\\notes.txt", {"NOTES.TXT"}},
        {"C:\\README*.TXT", {"README.TXT", "README~1.TXT", "README~2.TXT"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> found;
        dos::SearchRec rec;
        for (int rc = dos::FindFirst(c.pattern, 0, rec); rc == 0; rc = dos::FindNext(rec))
            found.push_back(rec.name.str());
        EXPECT_EQ(found, c.names) << c.pattern;
    }
    // Opening agrees with finding: the owner of NOTES.TXT is the first in
    // host-name order.
    dos::Handle h = -1;
    ASSERT_EQ(dos::Open("C:\\notes.txt", dos::OpenRead, h), 0);
    char buf[8] = {};
    std::uint32_t done = 0;
    dos::Read(h, buf, sizeof buf, done);
    dos::Close(h);
    // In byte order "Notes.TXT" comes before "notes.txt", since a capital N sorts before a small
    // n, so it owns NOTES.TXT.
    EXPECT_EQ(std::string(buf, done), "two");
}

} // namespace
