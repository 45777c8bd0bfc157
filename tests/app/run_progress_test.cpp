#include "app/run/received_tail.h"
#include "app/run/run_progress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;
using Clock = RunProgress::Clock;

// Ticks of 250 ms: bytes that decode to nothing for a second are told once they have, and no
// longer once packets come; the rate is the packets of the last tick's span.
TEST(RunProgress, TellsBytesWithoutPacketsAfterASecondAndTheRate)
{
    const struct
    {
        std::uint64_t packets, bytes;
        bool undecoded;
    } ticks[] = {
            {.packets = 0, .bytes = 0, .undecoded = false},
            {.packets = 0, .bytes = 10, .undecoded = false}, // bytes since the tick before
            {.packets = 0, .bytes = 20, .undecoded = false},
            {.packets = 0, .bytes = 30, .undecoded = false},
            {.packets = 0, .bytes = 40, .undecoded = true}, // a second after the first bytes
            {.packets = 0, .bytes = 40, .undecoded = true}, // stays while nothing decodes
            {.packets = 5, .bytes = 50, .undecoded = false},
            {.packets = 5, .bytes = 50, .undecoded = false}, // a quiet device is no fault
    };
    RunProgress progress;
    Clock::time_point now {};
    progress.Begin(now);
    int tick = 0;
    for (const auto &t : ticks) {
        now += 250ms;
        progress.Tick(now, t.packets, t.bytes);
        EXPECT_EQ(progress.Undecoded(), t.undecoded) << "tick " << tick++;
    }
    now += 500ms;
    progress.Tick(now, 1005, 9000);
    EXPECT_EQ(progress.Packets(), 1005u);
    EXPECT_DOUBLE_EQ(progress.PerSecond(), 2000.0);
}

TEST(ReceivedTail, KeepsABoundedTailAndTheLastBytes)
{
    ReceivedTail tail(8);
    tail.Add("abc");
    tail.Add("defghijk");
    tail.Add("lm");
    EXPECT_EQ(tail.Total(), 13u);
    EXPECT_EQ(tail.Take(), "fghijklm") << "only the newest, at most the capacity";
    EXPECT_EQ(tail.Take(), "");
    tail.Add(std::string(40, 'z') + "\r\n");
    EXPECT_EQ(tail.Take(), "zzzzzz\r\n");
    EXPECT_EQ(tail.Last(), std::string(14, 'z') + "\r\n");
    EXPECT_EQ(HexBytes("\x31\x0D\x0A\xA5"), "31 0D 0A A5");
}

TEST(LastLines, KeepsTheLastLinesWhateverTheirEnds)
{
    const struct
    {
        std::string bytes;
        int lines;
        std::string kept;
    } cases[] = {
            {"a\r\nb\r\nc\r\n", 2, "b\r\nc\r\n"},
            {"a\nb\nc", 2, "b\nc"},
            {"a\rb\rc\r", 1, "c\r"},
            {"a\r\nb", 5, "a\r\nb"},
            {"a\n\nb\n", 2, "\nb\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LastLines(c.bytes, c.lines), c.kept) << c.bytes << " / " << c.lines;
    EXPECT_EQ(WithCrLfEnds("a\nb\rc\r\nd"), "a\r\nb\r\nc\r\nd");
}

} // namespace
