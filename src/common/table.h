// Checked access to the fixed tables that an int numbers: the pages 1..40,
// a dialog's controls 1..N and its lines 1..8, the switches 1..8, the drives
// and the palette registers from 0. Slot 0 of a 1-based table is kept unused,
// so the number is the index. The number is checked against the table once,
// here, and converted to the table's index type once, here.
#pragma once

#include <cassert>
#include <cstddef>

// t[i] for an int i in 0..size-1.
template <class Table>
constexpr auto& At(Table& t, int i) {
    assert(i >= 0 && static_cast<std::size_t>(i) < t.size());
    return t[static_cast<std::size_t>(i)];
}
