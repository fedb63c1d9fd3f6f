// Benchmark: bare integration steps, the reference run through the real
// window, event-processing gaps during runs, start-up time and peak memory.

#include "simulation/Model.h"
#include "ui/Form1.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

using Clock = std::chrono::steady_clock;

static double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Best of a few bare reference runs, in seconds.
static double BareReferenceRun(std::int64_t& steps) {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        auto s = std::make_unique<SimulationState>();
        s->FieldSign = 1;
        Model::SelectSpecies(*s, Model::Proton);
        Model::InitRun(*s, 560, 1600, 24392);
        const auto t0 = Clock::now();
        steps = Model::BareRun(*s, 100000000);
        best = std::min(best, Seconds(Clock::now() - t0));
    }
    return best;
}

// Longest interval between two event-processing passes during a run at the
// given pacing, watched for `seconds` of wall time, then stopped by Löschen.
static double LongestEventGap(TForm1& form, int pacing, double seconds) {
    form.ScrollBar1->setValue(pacing);
    Clock::time_point last{}, start{};
    double longest = 0;
    QTimer ticker;  // a zero timer fires once per pass of event processing
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        if (last != Clock::time_point{} && form.RunDepth > 0) longest = std::max(longest, Seconds(now - last));
        last = now;
        if (form.RunDepth > 0 && Seconds(now - start) > seconds) form.Button7->click();
    });
    start = Clock::now();
    ticker.start();
    form.Button6->click();
    ticker.stop();
    return longest;
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto processStart = Clock::now();
    QApplication app(argc, argv);
    auto form = std::make_unique<TForm1>();
    form->showMaximized();
    while (!form->windowHandle() || !form->windowHandle()->isExposed()) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const double startup = Seconds(Clock::now() - processStart);

    std::int64_t steps = 0;
    const double bare = BareReferenceRun(steps);
    std::printf("bare integration step:            %.1f ns (%lld steps in %.1f ms)\n", bare / steps * 1e9,
                static_cast<long long>(steps), bare * 1e3);

    form->ScrollBar1->setValue(1000);
    double windowRun = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto t0 = Clock::now();
        form->Button6->click();
        windowRun = std::min(windowRun, Seconds(Clock::now() - t0));
    }
    std::printf("reference run in the window:      %.1f ms at pacing 1000 (%.2f x bare steps); result %s %s %s %s\n",
                windowRun * 1e3, windowRun / bare, qPrintable(form->Edit1->text()), qPrintable(form->Edit6->text()),
                qPrintable(form->Edit5->text()), qPrintable(form->Edit7->text()));

    std::printf("longest gap between event passes: %.2f ms at pacing 1000, %.2f ms at pacing 0\n",
                LongestEventGap(*form, 1000, 1.0) * 1e3, LongestEventGap(*form, 0, 2.0) * 1e3);
    std::printf("start-up to the shown window:     %.0f ms\n", startup * 1e3);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory:                      %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
