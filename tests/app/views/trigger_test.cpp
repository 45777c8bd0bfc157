// The trigger search: which sample it captures at and which window it shows as samples arrive.
#include "app/views/trigger.h"
#include "vector_source.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// A square wave between 0 and 10, high for 50 samples from sample 30 on, period 100.
float Square(std::int64_t n)
{
    return n >= 30 && (n - 30) % 100 < 50 ? 10.0f : 0.0f;
}

TEST(Trigger, CapturesAtTheEdgeWithItsPreTriggerShare)
{
    struct Case
    {
        const char *name;
        std::function<float(std::int64_t)> signal;
        TriggerEdge edge = TriggerEdge::Rising;
        float level = 5.0f;
        float hysteresis = 0.0f;
        double pre = 0.25;
        std::int64_t trigger; // the sample expected
        std::int64_t first;
    } const cases[] = {
            {.name = "rising", .signal = Square, .trigger = 30, .first = 5},
            {.name = "falling",
             .signal = Square,
             .edge = TriggerEdge::Falling,
             .trigger = 80,
             .first = 55},
            {.name = "no pre-trigger", .signal = Square, .pre = 0.0, .trigger = 30, .first = 30},
            {.name = "all pre-trigger", .signal = Square, .pre = 1.0, .trigger = 30, .first = -69},
            {.name = "level reached exactly counts",
             .signal = [](std::int64_t n) { return float(n % 200) - 45.0f; },
             .trigger = 50,
             .first = 25},
            {.name = "level above the signal never triggers",
             .signal = Square,
             .level = 11.0f,
             .trigger = -1,
             .first = 0},
            // The signal starts dithering around the level: only the real edge counts.
            {.name = "noise at the level, with hysteresis",
             .signal = [](std::int64_t n) { return n < 40 ? (n % 2 ? 5.2f : 4.8f) : Square(n); },
             .hysteresis = 1.0f,
             .trigger = 130,
             .first = 105},
            {.name = "noise at the level, without hysteresis",
             .signal = [](std::int64_t n) { return n < 40 ? (n % 2 ? 5.2f : 4.8f) : Square(n); },
             .trigger = 1,
             .first = -24},
            {.name = "gaps neither arm nor fire",
             .signal = [](std::int64_t n) { return n < 30 ? NAN : Square(n + 70); },
             .trigger = 60,
             .first = 35},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VectorSource source;
        TriggerSearch search({.Level = c.level,
                              .Edge = c.edge,
                              .Hysteresis = c.hysteresis,
                              .PreShare = c.pre,
                              .Width = 100,
                              .Mode = TriggerMode::Single});
        for (std::int64_t n = 0; n < 400; ++n)
            source.Add(c.signal(n));
        const auto capture = search.Scan(source);
        if (c.trigger < 0) {
            EXPECT_FALSE(capture);
            continue;
        }
        ASSERT_TRUE(capture);
        EXPECT_EQ(capture->Trigger, c.trigger);
        EXPECT_EQ(capture->First, c.first);
        EXPECT_EQ(capture->End, c.first + 100);
    }
}

// Samples arrive in pieces, as blocks do between two paints.
struct Arrival
{
    std::int64_t upTo; // samples held after this piece
    std::optional<std::int64_t> shown; // the trigger of the capture shown afterwards
};

void Feed(TriggerSearch &search, const std::vector<Arrival> &arrivals)
{
    VectorSource source;
    std::optional<std::int64_t> shown;
    for (const Arrival &a : arrivals) {
        SCOPED_TRACE(a.upTo);
        while (source.EndSample() < a.upTo)
            source.Add(Square(source.EndSample()));
        if (const auto capture = search.Scan(source))
            shown = capture->Trigger;
        EXPECT_EQ(shown, a.shown);
    }
}

TEST(Trigger, SingleHoldsItsFirstCaptureOnceItsWindowHasArrived)
{
    TriggerSearch search(
            {.Level = 5.0f, .PreShare = 0.5, .Width = 100, .Mode = TriggerMode::Single});
    // The edge at 30 needs samples up to 79 before its window is complete.
    Feed(search,
         {{.upTo = 31, .shown = {}},
          {.upTo = 79, .shown = {}},
          {.upTo = 80, .shown = 30},
          {.upTo = 5000, .shown = 30}});
    EXPECT_TRUE(search.Held());
}

TEST(Trigger, NormalShowsTheNewestCompleteCapture)
{
    TriggerSearch search(
            {.Level = 5.0f, .PreShare = 0.5, .Width = 100, .Mode = TriggerMode::Normal});
    Feed(search,
         {{.upTo = 80, .shown = 30},
          {.upTo = 179, .shown = 30}, // the edge at 130 is not complete yet
          {.upTo = 180, .shown = 130},
          {.upTo = 1000, .shown = 930}, // 930 + 50 = 980 <= 1000, 1030 not yet
          {.upTo = 100000, .shown = 99930}});
    EXPECT_FALSE(search.Held());
}

TEST(Trigger, SearchesAgainWhenTheSourceIsClearedButNotWhenItDropsItsOldest)
{
    VectorSource source;
    TriggerSearch search({.Level = 5.0f, .PreShare = 0.0, .Width = 10});
    for (std::int64_t n = 0; n < 100; ++n)
        source.Add(Square(n));
    ASSERT_EQ(search.Scan(source)->Trigger, 30);

    source.DropFront(50); // a ring drops its oldest chunk: the search goes on where it was
    for (std::int64_t n = 100; n < 145; ++n)
        source.Add(Square(n));
    ASSERT_EQ(search.Scan(source)->Trigger, 130);

    source.Clear(); // "clr": counting starts at 0 again
    for (std::int64_t n = 0; n < 145; ++n)
        source.Add(Square(n + 50)); // rises at 80
    EXPECT_EQ(search.Scan(source)->Trigger, 80);
}

} // namespace
