// The BIOS keyboard buffer, the input pump and the equipment word.
#include <gtest/gtest.h>

#include <vector>

#include "platform/bios/bios.h"

namespace {

// Clearing the pump before Reset, and again in TearDown, keeps a pump installed by one test from
// pushing keys into the next.
class Bios : public ::testing::Test {
  protected:
    void SetUp() override {
        bios::SetInputPump(nullptr);
        bios::Reset();
    }
    void TearDown() override {
        bios::SetInputPump(nullptr);
        bios::Reset();
    }
};

TEST_F(Bios, BufferHoldsFifteenKeysInOrder) {
    // Each key is read back as scan in the high byte and character in the low, so key 2 comes back
    // as 0x0263.
    for (int i = 0; i < bios::KeyBufferSize; ++i)
        EXPECT_TRUE(
            bios::PushKey(static_cast<std::uint8_t>('a' + i), static_cast<std::uint8_t>(i)));
    EXPECT_FALSE(bios::PushKey('z', 0x2C)); // the sixteenth is dropped
    for (int i = 0; i < bios::KeyBufferSize; ++i)
        EXPECT_EQ(bios::TakeKey(), (i << 8) | ('a' + i));
    EXPECT_FALSE(bios::KeyAvailable());
    // An empty buffer answers 0 at once rather than waiting.
    EXPECT_EQ(bios::TakeKey(), 0);
    // The ring keeps working after it has wrapped around.
    for (int round = 0; round < 40; ++round) {
        ASSERT_TRUE(bios::PushKey('x', 0x2D));
        ASSERT_TRUE(bios::PushKey(0, 0x48)); // an extended key: Up
        ASSERT_EQ(bios::TakeKey(), 0x2D78);
        ASSERT_EQ(bios::TakeKey(), 0x4800);
    }
}

TEST_F(Bios, PeekLeavesTheKeyTakeRemovesIt) {
    EXPECT_EQ(bios::PeekKey(), 0);
    bios::PushKey('\r', 0x1C);
    bios::PushKey(0x1B, 0x01);
    EXPECT_EQ(bios::PeekKey(), 0x1C0D);
    EXPECT_EQ(bios::PeekKey(), 0x1C0D);
    EXPECT_EQ(bios::TakeKey(), 0x1C0D);
    EXPECT_EQ(bios::PeekKey(), 0x011B);
    bios::Reset();
    EXPECT_FALSE(bios::KeyAvailable());
}

// Keys the pump pushes the next time it runs, each as scan << 8 | character.
std::vector<std::uint16_t> pending;

void Pump() {
    for (auto k : pending)
        bios::PushKey(static_cast<std::uint8_t>(k & 0xFF), static_cast<std::uint8_t>(k >> 8));
    pending.clear();
    // If the BIOS called the pump again from here, this would recurse without end.
    bios::KeyAvailable(); // a pump that looks at the buffer is not re-entered
}

TEST_F(Bios, PumpDeliversHostInputBeforeEveryLook) {
    bios::SetInputPump(Pump);
    EXPECT_FALSE(bios::KeyAvailable());
    pending = {0x1E61};
    EXPECT_TRUE(bios::KeyAvailable());
    // The pump runs before PeekKey, so 0x3062 lands behind 0x1E61 and the peek still shows the
    // older key.
    pending = {0x3062};
    EXPECT_EQ(bios::PeekKey(), 0x1E61);
    EXPECT_EQ(bios::TakeKey(), 0x1E61);
    EXPECT_EQ(bios::TakeKey(), 0x3062);
    pending = {0x2E63};
    EXPECT_EQ(bios::TakeKey(), 0x2E63);
}

TEST_F(Bios, EquipmentWordCountsFloppies) {
    struct Case {
        int floppies;
        std::uint16_t word;
    };
    // One drive sets bit 0 and bits 6 and 7 hold the count minus one: 2 gives 0x01 | 1 << 6 =
    // 0x41, 4 gives 0x01 | 3 << 6 = 0xC1, and 0 leaves the word at 0.
    for (Case c : {Case{0, 0x0000}, Case{1, 0x0001}, Case{2, 0x0041}, Case{4, 0x00C1}}) {
        bios::SetFloppyCount(c.floppies);
        EXPECT_EQ(bios::EquipmentWord(), c.word) << c.floppies;
    }
}

TEST_F(Bios, ShiftStateAndVideoMode) {
    // After Reset the mode is 0x12, and a second Reset restores it along with clearing the shift
    // state.
    EXPECT_EQ(bios::VideoMode(), 0x12);
    bios::SetVideoMode(0x11);
    EXPECT_EQ(bios::VideoMode(), 0x11);
    bios::SetShiftState(bios::ShiftLeft | bios::ShiftCtrl);
    EXPECT_EQ(bios::ShiftState(), bios::ShiftLeft | bios::ShiftCtrl);
    bios::Reset();
    EXPECT_EQ(bios::ShiftState(), 0);
    EXPECT_EQ(bios::VideoMode(), 0x12);
}

} // namespace
