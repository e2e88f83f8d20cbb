/*
 * Checks that key and pointer events are queued when pushed and take effect at the next frame.
 * Held state lasts until a release arrives, while the went-down and went-up flags and the pointer
 * samples describe a single frame. The tests therefore push events, run a frame, and only then
 * read the state. The key name table is checked separately, without an app.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/TestApp.h"

namespace {

using engine::Input;
using engine::Key;
using engine::PointerAction;
using engine::vec2;
using pawmend::testing::TestApp;

using InputFrames = TestApp;

// Walks one key through press, hold, repeat and release, running a frame after each push so that
// every edge flag is seen both set and cleared.
TEST_F(InputFrames, KeyWentDownAndWentUpLastOneFrame) {
    engine::Input& input = app.input();
    input.pushKey(Key::V, true);
    frames(1);
    EXPECT_TRUE(input.keyHeld(Key::V));
    EXPECT_TRUE(input.keyWentDown(Key::V));
    EXPECT_FALSE(input.keyHeld(Key::H));

    // With no new event, the frame keeps the held state and clears only the edge.
    frames(1);
    EXPECT_TRUE(input.keyHeld(Key::V));
    EXPECT_FALSE(input.keyWentDown(Key::V));

    input.pushKey(Key::V, true);  // key repeat from the front end: not a new press
    frames(1);
    EXPECT_FALSE(input.keyWentDown(Key::V));

    input.pushKey(Key::V, false);
    frames(1);
    EXPECT_FALSE(input.keyHeld(Key::V));
    EXPECT_TRUE(input.keyWentUp(Key::V));
    frames(1);
    EXPECT_FALSE(input.keyWentUp(Key::V));
}

// Held state is the result of the whole queue, whereas the edges remember what happened on the
// way: down then up leaves H not held but with both flags set.
TEST_F(InputFrames, KeysQueuedBetweenFramesApplyAtTheNextFrame) {
    engine::Input& input = app.input();
    input.pushKey(Key::J, true);
    EXPECT_FALSE(input.keyHeld(Key::J));  // nothing changes mid-frame

    // A key tapped between two frames still shows as having gone down (and up) for one frame.
    input.pushKey(Key::H, true);
    input.pushKey(Key::H, false);
    frames(1);
    EXPECT_TRUE(input.keyWentDown(Key::J));
    EXPECT_TRUE(input.keyWentDown(Key::H));
    EXPECT_TRUE(input.keyWentUp(Key::H));
    EXPECT_FALSE(input.keyHeld(Key::H));
}

TEST_F(InputFrames, PointerStateFollowsTheFirstFinger) {
    engine::Input& input = app.input();
    input.pushPointer(PointerAction::Move, {10, 20});  // hover: moves the position, presses nothing
    frames(1);
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), vec2(10, 20));

    // The first finger to go down, id 7, owns the pointer until its own Up; events with another id
    // change neither the position nor the held state.
    input.pushPointer(PointerAction::Down, {100, 200}, 7);
    input.pushPointer(PointerAction::Down, {500, 500}, 8);  // a second finger is ignored
    frames(1);
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_EQ(input.pointerPosition(), vec2(100, 200));

    input.pushPointer(PointerAction::Move, {520, 520}, 8);
    // If the ignored finger's release were taken for the first one's, the press would end here and
    // the position would jump to 520.
    input.pushPointer(PointerAction::Up, {520, 520}, 8);
    input.pushPointer(PointerAction::Move, {110, 210}, 7);
    frames(1);
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_FALSE(input.pointerWentDown());
    EXPECT_FALSE(input.pointerWentUp());
    EXPECT_EQ(input.pointerPosition(), vec2(110, 210));

    // A release carries a position as well, and it becomes the pointer's position for that frame.
    input.pushPointer(PointerAction::Up, {120, 220}, 7);
    frames(1);
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_TRUE(input.pointerWentUp());
    EXPECT_EQ(input.pointerPosition(), vec2(120, 220));
    frames(1);
    EXPECT_FALSE(input.pointerWentUp());
}

// The flags alone cannot tell a tap from a release followed by a press; the samples keep the order
// in which the events came.
TEST_F(InputFrames, ATapBetweenFramesKeepsItsOrderInTheSamples) {
    engine::Input& input = app.input();
    input.pushPointer(PointerAction::Down, {1, 1});
    input.pushPointer(PointerAction::Move, {2, 2});
    input.pushPointer(PointerAction::Up, {3, 3});
    input.pushPointer(PointerAction::Move, {std::nanf(""), 0});  // dropped
    frames(1);
    // Three samples from four pushes: the move with a NaN coordinate leaves no sample, and the
    // position checked below stays that of the Up.
    ASSERT_EQ(input.pointerSamples().size(), 3u);
    EXPECT_EQ(input.pointerSamples()[0].action, PointerAction::Down);
    EXPECT_EQ(input.pointerSamples()[1].action, PointerAction::Move);
    EXPECT_EQ(input.pointerSamples()[2].action, PointerAction::Up);
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_TRUE(input.pointerWentUp());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), vec2(3, 3));
    frames(1);
    EXPECT_TRUE(input.pointerSamples().empty());
}

// Runs through the key values from 0 to kKeyCount - 1, so a key added to the enum without a name,
// or with a name already taken, fails here.
TEST(KeyNames, EveryKeyHasAUniqueNameThatReadsBack) {
    std::set<std::string> seen;
    for (size_t i = 0; i < engine::kKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        const std::string name(engine::keyName(key));
        EXPECT_FALSE(name.empty()) << i;
        // The insert reports false when an earlier key already has this name.
        EXPECT_TRUE(seen.insert(name).second) << name;
        EXPECT_EQ(engine::keyFromName(name), key) << name;
    }
}

TEST(KeyNames, LookupIgnoresCaseAndRejectsUnknownNames) {
    EXPECT_EQ(engine::keyName(Key::V), "V");
    EXPECT_EQ(engine::keyName(Key::Digit7), "7");
    EXPECT_EQ(engine::keyFromName("v"), Key::V);
    EXPECT_EQ(engine::keyFromName("space"), Key::Space);
    EXPECT_EQ(engine::keyFromName("f12"), Key::F12);
    EXPECT_EQ(engine::keyFromName(""), std::nullopt);
    EXPECT_EQ(engine::keyFromName("F13"), std::nullopt);
    // The whole text has to match; starting with a valid name is not enough.
    EXPECT_EQ(engine::keyFromName("VV"), std::nullopt);
}

}  // namespace
