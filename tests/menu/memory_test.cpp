// Running out of memory: the store answers false and changes nothing; the
// loader reports -100 and keeps no items.
//
// This test program replaces the nothrow form of operator new, which only the
// item store uses, so that an allocation can be made to fail on purpose.
#include <cstdlib>
#include <new>

#include "menu/menu_fixture.h"

namespace {

// Allocations left before failing; negative: never fail.
int allocationsLeft = -1;

struct FailAfter {
    explicit FailAfter(int n) { allocationsLeft = n; }
    ~FailAfter() { allocationsLeft = -1; }
};

} // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (allocationsLeft == 0) return nullptr;
    if (allocationsLeft > 0) --allocationsLeft;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

using namespace menutest;

class OutOfMemory : public MenuTest {};

TEST_F(OutOfMemory, NewItemAndAddItemCopyChangeNothing) {
    menu::MenuItem* a = Add(1, "A");
    menu::Model.MenuModified = false;
    FailAfter fail(0);
    menu::MenuItem* item = a;
    EXPECT_FALSE(menu::NewItem(item));
    EXPECT_FALSE(menu::AddItemCopy(*a));
    EXPECT_EQ(menu::Model.ItemCount, 1);
    EXPECT_EQ(Labels(1), std::vector<std::string>{"A"});
    EXPECT_FALSE(menu::Model.MenuModified);
}

TEST_F(OutOfMemory, LoadMenuReportsItAndKeepsNoItems) {
    std::string text = Head("", {"Kept"});
    for (int i = 0; i < 5; ++i)
        text += Record("1 4 7 0 0 0 30 1 2 3 4 0 0 0 0 1", "TRIP", "Item");
    drive.Write("MEM.MNU", text);
    {
        FailAfter fail(3);
        EXPECT_FALSE(menu::LoadMenu("C:\\MEM.MNU"));
    }
    EXPECT_EQ(shownErrors, std::vector<int>{-100});
    EXPECT_EQ(menu::Model.ItemCount, 0);
    EXPECT_EQ(menu::Model.PageItems[1], nullptr);
    EXPECT_EQ(menu::Model.PageTitle[1].view(), "Kept");
    EXPECT_EQ(menu::Model.MenuFileTime, 0u);

    // With memory back, the same file loads.
    EXPECT_TRUE(menu::LoadMenu("C:\\MEM.MNU"));
    EXPECT_EQ(menu::Model.ItemCount, 5);
}

} // namespace
