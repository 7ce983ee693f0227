// The item store: list operations, hit testing and speed keys.
#include "common/session.h"
#include "common/table.h"
#include "menu/menu_fixture.h"

namespace {

using namespace menutest;
using Strings = std::vector<std::string>;

// Adds nothing to MenuTest, so each test starts from its SetUp: an empty store, default settings
// and layout, and page 1 as the current and previous page.
class Store : public MenuTest {};

// NewItem counts the record at once, but only linking it into a page sets MenuModified; page 0 is
// passed to DisposeItem for a record that is on no page.
TEST_F(Store, NewItemStartsUnlinkedInTheSmallFont) {
    menu::MenuItem* item = nullptr;
    ASSERT_TRUE(menu::NewItem(item));
    EXPECT_EQ(item->Prev, nullptr);
    EXPECT_EQ(item->Next, nullptr);
    EXPECT_EQ(item->FontName.view(), "LITT");
    EXPECT_EQ(menu::Model.ItemCount, 1);
    EXPECT_FALSE(menu::Model.MenuModified); // not in a list yet
    menu::DisposeItem(0, item);
    EXPECT_EQ(menu::Model.ItemCount, 0);
}

// LinkItem takes the page head by reference, then the record, then the neighbours it goes between
// (before, after); a null "before" makes the record the new head.
TEST_F(Store, LinkAndUnlinkKeepBothDirectionsAndTheHead) {
    menu::MenuItem* a = Add(1, "A");
    menu::MenuItem* c = Add(1, "C");
    menu::MenuItem* b = nullptr;
    ASSERT_TRUE(menu::NewItem(b));
    b->Label = "B";
    menu::Model.MenuModified = false;
    // A and C are adjacent, so B goes between them and both links of each neighbour are rewritten,
    // which Labels checks in both directions.
    menu::LinkItem(menu::Model.PageItems[1], b, a, c);
    EXPECT_TRUE(menu::Model.MenuModified);
    EXPECT_EQ(Labels(1), (Strings{"A", "B", "C"}));

    // A new head.
    menu::MenuItem* z = nullptr;
    ASSERT_TRUE(menu::NewItem(z));
    z->Label = "Z";
    menu::LinkItem(menu::Model.PageItems[1], z, nullptr, a);
    EXPECT_EQ(Labels(1), (Strings{"Z", "A", "B", "C"}));

    // Out of the middle, the head, the tail.
    menu::Model.MenuModified = false;
    // UnlinkItem takes a page number rather than a head, so it can move the page's head itself
    // when the head is the one removed.
    menu::UnlinkItem(1, b);
    EXPECT_TRUE(menu::Model.MenuModified);
    EXPECT_EQ(Labels(1), (Strings{"Z", "A", "C"}));
    menu::UnlinkItem(1, z);
    EXPECT_EQ(Labels(1), (Strings{"A", "C"}));
    menu::UnlinkItem(1, c);
    EXPECT_EQ(Labels(1), (Strings{"A"}));
    // Once C and Z are gone, A is both head and tail; LastItem walks Next links to the end and
    // gives null for an empty list.
    EXPECT_EQ(menu::LastItem(menu::Model.PageItems[1]), a);
    menu::UnlinkItem(1, a);
    EXPECT_EQ(menu::Model.PageItems[1], nullptr);
    EXPECT_EQ(menu::LastItem(nullptr), nullptr);
    // Unlinked records keep their own links (a walk may go on from them), so
    // they are cut loose before they are disposed of one by one.
    EXPECT_EQ(b->Next, c);
    for (menu::MenuItem* i : {a, b, c, z}) {
        i->Next = nullptr;
        i->Prev = nullptr;
    }
    for (menu::MenuItem* i : {a, b, c, z})
        menu::DisposeItem(0, i);
    EXPECT_EQ(menu::Model.ItemCount, 0);
}

// DisposeItem(page, item) unlinks the record from that page before freeing it; the middle, the
// head, the tail and the last one left are each tried here.
TEST_F(Store, DisposeItemFromEveryPosition) {
    menu::MenuItem* a = Add(3, "A");
    menu::MenuItem* b = Add(3, "B");
    menu::MenuItem* c = Add(3, "C");
    Add(3, "D");
    menu::DisposeItem(3, b);
    EXPECT_EQ(Labels(3), (Strings{"A", "C", "D"}));
    menu::DisposeItem(3, a);
    EXPECT_EQ(Labels(3), (Strings{"C", "D"}));
    menu::DisposeItem(3, menu::LastItem(menu::Model.PageItems[3]));
    EXPECT_EQ(Labels(3), (Strings{"C"}));
    menu::DisposeItem(3, c);
    EXPECT_EQ(menu::Model.PageItems[3], nullptr);
    EXPECT_EQ(menu::Model.ItemCount, 0);
}

// BringToFront works on the list of session::State.CurrentPage, so the current page is set to the
// page the items are added to.
TEST_F(Store, BringToFrontMovesTheItemToTheEndOfTheCurrentPage) {
    session::State.CurrentPage = 4;
    menu::MenuItem* a = Add(4, "A");
    Add(4, "B");
    menu::MenuItem* c = Add(4, "C");

    // The last item stays where it is, yet the menu counts as changed.
    menu::Model.MenuModified = false;
    menu::BringToFront(c);
    EXPECT_EQ(Labels(4), (Strings{"A", "B", "C"}));
    EXPECT_TRUE(menu::Model.MenuModified);

    // Moving the head to the tail makes B the new head, so the page head has to follow.
    menu::BringToFront(a);
    EXPECT_EQ(Labels(4), (Strings{"B", "C", "A"}));

    // A page of one item.
    menu::MenuItem* only = Add(5, "Only");
    session::State.CurrentPage = 5;
    menu::BringToFront(only);
    EXPECT_EQ(Labels(5), (Strings{"Only"}));
}

// MoveItemToPage(item, from, to) unlinks from one page and appends at the tail of the other; the
// count stays 3 because the record is moved, not copied.
TEST_F(Store, MoveItemToPageAppendsToTheOtherPage) {
    menu::MenuItem* a = Add(2, "A");
    Add(2, "B");
    Add(5, "X");
    menu::MoveItemToPage(a, 2, 5);
    EXPECT_EQ(Labels(2), (Strings{"B"}));
    EXPECT_EQ(Labels(5), (Strings{"X", "A"}));
    EXPECT_EQ(menu::Model.ItemCount, 3);

    // Onto an empty page, then a page that does not exist: nothing moves.
    menu::MoveItemToPage(a, 5, 40);
    EXPECT_EQ(Labels(40), (Strings{"A"}));
    menu::MoveItemToPage(a, 40, 41);
    // A "from" of 0 is refused as well, even though the target page 1 exists.
    menu::MoveItemToPage(a, 0, 1);
    EXPECT_EQ(Labels(40), (Strings{"A"}));
    EXPECT_EQ(Labels(1), Strings{});
}

// The source is on page 3 but page 7 is current, and the copy must land at the tail of page 7.
TEST_F(Store, AddItemCopyAppendsToTheCurrentPage) {
    menu::MenuItem* source = Add(3, "Word~Processor", 10, 20, 100, 40, 'W');
    source->FontName = "GOTH";
    source->Command = "wp~echo done";
    source->Directory = "C:\\WP";
    source->Kind = menu::KindProgram;
    Add(7, "Already here");
    session::State.CurrentPage = 7;
    menu::Model.MenuModified = false;

    ASSERT_TRUE(menu::AddItemCopy(*source));
    EXPECT_TRUE(menu::Model.MenuModified);
    EXPECT_EQ(menu::Model.ItemCount, 3);
    EXPECT_EQ(Labels(3), (Strings{"Word~Processor"}));
    ASSERT_EQ(Labels(7), (Strings{"Already here", "Word~Processor"}));
    // The copy is the second record on page 7, right after "Already here".
    const menu::MenuItem& copy = *menu::Model.PageItems[7]->Next;
    EXPECT_NE(&copy, source);
    EXPECT_EQ(copy.FontName.view(), "GOTH");
    EXPECT_EQ(copy.Command.view(), "wp~echo done");
    EXPECT_EQ(copy.Directory.view(), "C:\\WP");
    EXPECT_EQ(copy.SpeedKey, 'W');
    EXPECT_EQ(copy.Width, 100);
    EXPECT_EQ(copy.Next, nullptr);
    EXPECT_EQ(source->Next, nullptr); // the source's links are its own
}

// Pages 1, 4, 7 … 40 each get five items, so ClearMenu has to free lists spread over the whole
// page table.
TEST_F(Store, ClearMenuEmptiesEveryPage) {
    for (int p = 1; p <= menu::PageCount; p += 3)
        for (int k = 0; k < 5; ++k)
            Add(p, "I");
    menu::Model.MenuModified = false;
    menu::ClearMenu();
    for (int p = 1; p <= menu::PageCount; ++p)
        EXPECT_EQ(At(menu::Model.PageItems, p), nullptr);
    EXPECT_EQ(menu::Model.ItemCount, 0);
    EXPECT_TRUE(menu::Model.MenuModified);
}

// Pages 0 and 41 are out of range, so both AppendItem calls leave the record unlinked and every
// page stays empty.
TEST_F(Store, OperationsOnPagesThatDoNotExistChangeNothing) {
    menu::MenuItem* item = nullptr;
    ASSERT_TRUE(menu::NewItem(item));
    menu::AppendItem(0, item);
    menu::AppendItem(41, item);
    for (int p = 1; p <= menu::PageCount; ++p)
        EXPECT_EQ(At(menu::Model.PageItems, p), nullptr);
    session::State.CurrentPage = 0;
    // With page 0 current, AddItemCopy fails before allocating, so the count stays at the one
    // record made above.
    EXPECT_FALSE(menu::AddItemCopy(*item));
    EXPECT_EQ(menu::Model.ItemCount, 1);
    menu::MenuItem* found = item;
    // ItemAtPointer writes null into "found" on a miss, even when it was given a non-null pointer.
    EXPECT_FALSE(menu::ItemAtPointer(5, 50, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(menu::ItemBySpeedKey(0), nullptr);
    menu::DisposeItem(0, item);
}

// --- Hit testing and speed keys ----------------------------------------------------

TEST_F(Store, ThePointerFindsTheTopmostItemEdgesIncluded) {
    // Item rectangles are relative to the page origin PageX, PageY, so each pointer position adds
    // that origin.
    const auto& layout = screen::ScreenLayout;
    int px = layout.PageX, py = layout.PageY;
    menu::MenuItem* under = Add(1, "Under", 10, 10, 50, 30);
    menu::MenuItem* over = Add(1, "Over", 40, 20, 50, 30);
    Add(2, "Other page", 0, 0, 600, 400);
    under->Shown = false; // hidden items are found all the same
    menu::MenuItem* found = nullptr;

    // The overlap finds the later item; after BringToFront the earlier one.
    ASSERT_TRUE(menu::ItemAtPointer(static_cast<std::int16_t>(px + 45),
                                    static_cast<std::int16_t>(py + 25), found));
    EXPECT_EQ(found, over);
    // Page 1 is current, so this moves Under to the tail, and Under is on top from now on.
    menu::BringToFront(under);
    ASSERT_TRUE(menu::ItemAtPointer(static_cast<std::int16_t>(px + 45),
                                    static_cast<std::int16_t>(py + 25), found));
    EXPECT_EQ(found, under);

    struct Case {
        int x, y;
        menu::MenuItem* want;
    };
    // Both edges count. For example Over covers x from 40 to 40 + 50 = 90, so 90 hits and 91
    // misses. The page 2 item covers (200, 200) but is never searched.
    const Case cases[] = {
        {10, 10, under},  {60, 40, under}, // top-left and bottom-right corners (X + Width)
        {90, 50, over},   {91, 50, nullptr}, {90, 51, nullptr},
        {9, 10, nullptr}, {10, 9, nullptr},  {200, 200, nullptr},
    };
    for (const Case& c : cases) {
        bool hit = menu::ItemAtPointer(static_cast<std::int16_t>(px + c.x),
                                       static_cast<std::int16_t>(py + c.y), found);
        EXPECT_EQ(hit, c.want != nullptr) << c.x << "," << c.y;
        EXPECT_EQ(found, c.want) << c.x << "," << c.y;
    }
}

// Here the right and bottom edges are excluded: x hits from 4 up to 4 + 631 − 1 = 634, and y from
// 42 up to 42 + 418 − 1 = 459.
TEST_F(Store, PointerInPageExcludesTheRightAndBottomEdges) {
    screen::ScreenLayout.PageX = 4;
    screen::ScreenLayout.PageY = 42;
    screen::ScreenLayout.PageWidth = 631;
    screen::ScreenLayout.PageHeight = 418;
    struct Case {
        int x, y;
        bool in;
    };
    const Case cases[] = {
        {4, 42, true},   {634, 459, true}, {635, 100, false}, {100, 460, false},
        {3, 100, false}, {100, 41, false}, {300, 200, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            menu::PointerInPage(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y)),
            c.in)
            << c.x << "," << c.y;
}

// ItemBySpeedKey scans the current page from its head and gives the first item whose key matches,
// so "Second A" is never found.
TEST_F(Store, SpeedKeysFindTheFirstItemOfTheCurrentPage) {
    Add(1, "No key");
    menu::MenuItem* first = Add(1, "First A", 0, 0, 10, 10, 'A');
    Add(1, "Second A", 0, 0, 10, 10, 'A');
    // Extended keys are stored as 128 plus their scan code, here 187, which still fits the
    // byte-wide SpeedKey.
    menu::MenuItem* extended = Add(1, "F1", 0, 0, 10, 10, 128 + 59);
    Add(2, "B on page 2", 0, 0, 10, 10, 'B');
    EXPECT_EQ(menu::ItemBySpeedKey('A'), first);
    EXPECT_EQ(menu::ItemBySpeedKey('a'), nullptr); // compared exactly
    // The B item is on page 2 while page 1 is current.
    EXPECT_EQ(menu::ItemBySpeedKey('B'), nullptr);
    EXPECT_EQ(menu::ItemBySpeedKey(128 + 59), extended);
    session::State.CurrentPage = 2;
    ASSERT_NE(menu::ItemBySpeedKey('B'), nullptr);
    EXPECT_EQ(menu::ItemBySpeedKey('B')->Label.view(), "B on page 2");
}

} // namespace
