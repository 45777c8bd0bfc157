/*
 * Checks DeriveWindowControls, which maps WindowInputs (running flag, shown page, trend and port
 * modes, channel count, lost port) to the WindowControls flags the window applies. Each table row
 * lists only the controls expected on, every other flag defaulting to false. Rows are compared
 * field by field, with the case name streamed into any failure. A further test derives a run whose
 * port is lost from the matching live run, so that only the activity indicator may differ.
 */
#include "app/window/window_state.h"

#include <gtest/gtest.h>

namespace {

using enum TDisplayPage;

// When idle, Start is enabled everywhere but the terminal page, along with the settings and all
// three tabs; the fast-display tools come on only on the fast page. When running, Stop is enabled
// and only the shown display's tab and the terminal tab stay on. The trend stays shown except in a
// fast-display run.
TEST(DeriveWindowControls, IdleAndRunningOnEachPage)
{
    // A control left out of a row is expected off.
    struct Expected
    {
        bool start = false;
        bool stop = false; // also the activity indicator
        bool settings = false; // also the file menu
        bool fastTools = false;
        bool fastTab = false;
        bool slowTab = false;
        bool terminalTab = false;
        bool trendShown = false;
    };
    // Unnamed row type holding a name for failure messages, the inputs, and the flags expected on.
    const struct
    {
        const char *name;
        WindowInputs in;
        Expected out;
    } cases[] = {
            {"idle, fast display",
             {.Running = false, .Page = dpFastDisplay},
             {.start = true,
              .settings = true,
              .fastTools = true,
              .fastTab = true,
              .slowTab = true,
              .terminalTab = true,
              .trendShown = true}},
            {"idle, slow display",
             {.Running = false, .Page = dpSlowDisplay},
             {.start = true,
              .settings = true,
              .fastTab = true,
              .slowTab = true,
              .terminalTab = true,
              .trendShown = true}},
            {"idle, terminal",
             {.Running = false, .Page = dpTerminal},
             {.settings = true,
              .fastTab = true,
              .slowTab = true,
              .terminalTab = true,
              .trendShown = true}},
            {"running, fast display",
             {.Running = true, .Page = dpFastDisplay},
             {.stop = true, .fastTab = true, .terminalTab = true}},
            {"running, slow display",
             {.Running = true, .Page = dpSlowDisplay},
             {.stop = true, .slowTab = true, .terminalTab = true, .trendShown = true}},
    };
    for (const auto &c : cases) {
        const WindowControls w = DeriveWindowControls(c.in);
        EXPECT_EQ(w.StartEnabled, c.out.start) << c.name;
        EXPECT_EQ(w.StopEnabled, c.out.stop) << c.name;
        EXPECT_EQ(w.ActivityIndicatorEnabled, c.out.stop) << c.name;
        EXPECT_EQ(w.SettingsEnabled, c.out.settings) << c.name;
        EXPECT_EQ(w.FileMenuEnabled, c.out.settings) << c.name;
        EXPECT_EQ(w.FastDisplayToolsEnabled, c.out.fastTools) << c.name;
        EXPECT_EQ(w.FastTabEnabled, c.out.fastTab) << c.name;
        EXPECT_EQ(w.SlowTabEnabled, c.out.slowTab) << c.name;
        EXPECT_EQ(w.TerminalTabEnabled, c.out.terminalTab) << c.name;
        EXPECT_EQ(w.TrendShown, c.out.trendShown) << c.name;
    }
}

TEST(DeriveWindowControls, ARunWaitingForItsDeviceIsStillARun)
{
    // TrendMode is set only on the fast page, so the pair covers one trend run and one normal run.
    for (const TDisplayPage page : {dpFastDisplay, dpSlowDisplay}) {
        const WindowInputs running {
                .Running = true, .Page = page, .TrendMode = page == dpFastDisplay};
        WindowInputs waiting = running;
        waiting.PortLost = true;
        // A lost port must leave every control as in the live run except the activity indicator.
        // Comparing whole structs needs WindowControls to support ==.
        WindowControls expected = DeriveWindowControls(running);
        expected.ActivityIndicatorEnabled = false;
        EXPECT_EQ(DeriveWindowControls(waiting), expected) << int(page);
    }
}

// Normal is off only during a trend run, and Zoom is off whenever trend mode is chosen, which also
// leaves pan/zoom unchecked. Trend settings hide in port mode, and a second channel shows its tab.
TEST(DeriveWindowControls, ModesAndChannels)
{
    // A control left out of a row is expected off.
    struct Expected
    {
        bool normal = false;
        bool zoom = false;
        bool unchecked = false;
        bool trendSettings = false;
        bool channel2Tab = false;
    };
    const struct
    {
        const char *name;
        WindowInputs in;
        Expected out;
    } cases[] = {
            {"normal mode",
             {.Running = false, .Page = dpFastDisplay},
             {.normal = true, .zoom = true, .trendSettings = true}},
            {"trend mode chosen",
             {.Running = false, .Page = dpFastDisplay, .TrendMode = true},
             {.normal = true, .unchecked = true, .trendSettings = true}},
            {"trend run",
             {.Running = true, .Page = dpFastDisplay, .TrendMode = true},
             {.unchecked = true, .trendSettings = true}},
            {"port mode hides the trend settings",
             {.Running = false, .Page = dpSlowDisplay, .PortMode = true},
             {.normal = true, .zoom = true}},
            {"two channels show their settings",
             {.Running = false, .Page = dpSlowDisplay, .ChannelCount = 2},
             {.normal = true, .zoom = true, .trendSettings = true, .channel2Tab = true}},
    };
    for (const auto &c : cases) {
        const WindowControls w = DeriveWindowControls(c.in);
        EXPECT_EQ(w.NormalEnabled, c.out.normal) << c.name;
        EXPECT_EQ(w.ZoomEnabled, c.out.zoom) << c.name;
        EXPECT_EQ(w.PanZoomUnchecked, c.out.unchecked) << c.name;
        EXPECT_EQ(w.TrendSettingsVisible, c.out.trendSettings) << c.name;
        EXPECT_EQ(w.Channel2TabVisible, c.out.channel2Tab) << c.name;
    }
}

} // namespace
