// The terminal page as a monitor of a run: the same trend run at 2,000,000 lines per second,
// with the fast display shown (monitor:0) and with the terminal page shown at its design's 40
// lines and at its most, 100 (monitor:40, monitor:100). Each reports the user-interface thread's
// CPU time per second of run (ui_cpu_ms_per_s); the monitor's cost is the difference to
// monitor:0. A run that lost lines or stopped is reported as an error.
#include "pty_window_rig.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

namespace {

using bench::UiProbe;
using bench::WindowRig;

double ThreadCpuSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

static void BM_PtyWindowTrendTerminalMonitor(benchmark::State &state)
{
    const int monitorLines = int(state.range(0));
    constexpr long kLinesPerSecond = 2000000;
    constexpr long kSeconds = 5;
    const long lines = kLinesPerSecond * kSeconds;
    for (auto _ : state) {
        WindowRig rig;
        Ui::TForm1 &ui = rig.form.Form();
        ui.TrendCheckBox->setChecked(true);
        if (monitorLines > 0)
            ui.ComboBoxTerminalLines->setCurrentText(QString::number(monitorLines));
        UiProbe probe(rig.form);
        RunGuarded([&] { ui.StartButton->click(); });
        if (monitorLines > 0)
            ui.PageControl2->setCurrentWidget(ui.TabSheetTerminal);
        const double cpuBefore = ThreadCpuSeconds();
        rig.device.Start(lines, kLinesPerSecond);
        probe.Start([&] {
            return rig.form.State().SampleCount >= lines - 1 || ui.StartButton->isEnabled();
        });
        const double seconds = probe.Wait(int(kSeconds * 1000 * 3));
        const double cpu = ThreadCpuSeconds() - cpuBefore;
        rig.device.Join();
        const double samples = double(rig.form.State().SampleCount);
        const bool overflow = rig.Overflowed();
        RunGuarded([&] { ui.StopButton->click(); });
        if (overflow || samples < double(lines - 1)) {
            state.SkipWithError(
                    ("stopped after " + std::to_string(long(samples)) + " samples").c_str());
            break;
        }
        state.SetIterationTime(seconds);
        state.counters["lines_per_s"] = samples / seconds;
        state.counters["ui_cpu_ms_per_s"] = cpu * 1000 / seconds;
        state.counters["longest_stall_ms"] = probe.LongestStallMs();
    }
}
BENCHMARK(BM_PtyWindowTrendTerminalMonitor)
        ->ArgName("monitor")
        ->Arg(0)
        ->Arg(40)
        ->Arg(100)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
