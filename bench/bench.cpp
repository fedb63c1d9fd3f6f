// Benchmark: bare integration steps, the leanest loop, the reference run
// through the real window (unscaled, scaled, paced), the pacing unit,
// event-processing gaps during runs, start-up time and peak memory.

#include "series/Csv.h"
#include "simulation/Model.h"
#include "ui/Form1.h"
#include "ui/PageScaler.h"
#include "ui/SeriesWindow.h"
#include "views/SeriesChart.h"

#include "Measures.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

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

// The leanest loop that gives the reference run's result: the step's values
// in local long doubles (x87 registers and stack slots), the x87 fcos, the
// formulas in the model's operand order, the speed samples stored; no state
// struct in memory, no sweep clock, no displays, no event processing. The
// parameters come from a run start at run time, so nothing is folded.
struct LeanResult {
    std::int64_t steps = 0;
    Vec2 pos, vel, accel;
    long double gapAccel = 0, simTime = 0;
    int sampleCount = 0;
};

__attribute__((noinline)) static LeanResult LeanRun(const SimulationState& start, SpeedSample* samples) {
    long double px = start.Pos.x, py = start.Pos.y, vx = start.Vel.x, vy = start.Vel.y;
    long double ax = start.Accel.x, ay = start.Accel.y, ga = start.GapAccel, t = start.SimTime;
    const long double m = start.Mass, q = start.Charge, b = start.Field, w = start.Omega;
    const long double u0 = start.VoltageAmplitude, dt = start.TimeStep, gw = start.GapWidth;
    const long double rim = start.RimRadius;
    int count = start.SampleCount;
    std::int64_t n = 0;
    while (px * px + py * py <= rim * rim) {
        const long double u = Model::ExtCos(w * t - Model::PhaseOffset) * u0;
        if (!(px < -(gw / 2) || px > gw / 2)) {
            ga = (q * u) / (gw * m);
            ax = ((q * vy) * b) / m + ga;
            ay = ((-q * vx) * b) / m;
        } else {
            ax = ((q * vy) * b) / m;
            ay = ((-q * vx) * b) / m;
        }
        vx = ax * dt + vx;
        vy = ay * dt + vy;
        px = vx * dt + px;
        py = vy * dt + py;
        if (n % Model::SampleCadence == 0 && count <= SampleCapacity) {
            samples[count].Time = static_cast<double>(t);
            samples[count].Speed = static_cast<double>(std::sqrt(vx * vx + vy * vy));
            ++count;
        }
        ++n;
        t = t + dt;
    }
    return {n, {px, py}, {vx, vy}, {ax, ay}, ga, t, count};
}

static std::unique_ptr<SimulationState> ReferenceStart() {
    auto s = std::make_unique<SimulationState>();
    s->FieldSign = 1;
    Model::SelectSpecies(*s, Model::Proton);
    Model::InitRun(*s, 560, 1600, 24392);
    return s;
}

static bool Same(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// Whether the lean loop ends exactly where the model's step functions do.
static bool LeanMatchesModel(const LeanResult& lean, const SpeedSample* samples) {
    auto s = ReferenceStart();
    const std::int64_t steps = Model::BareRun(*s, 100000000);
    bool same = steps == lean.steps && lean.sampleCount == s->SampleCount && Same(lean.pos.x, s->Pos.x) &&
                Same(lean.pos.y, s->Pos.y) && Same(lean.vel.x, s->Vel.x) && Same(lean.vel.y, s->Vel.y) &&
                Same(lean.accel.x, s->Accel.x) && Same(lean.accel.y, s->Accel.y) &&
                Same(lean.gapAccel, s->GapAccel) && Same(lean.simTime, s->SimTime);
    for (int i = 1; same && i < s->SampleCount; ++i)
        same = samples[i].Time == s->Samples[i].Time && samples[i].Speed == s->Samples[i].Speed;
    return same;
}

// Best of a few lean runs, in seconds.
static double LeanReferenceRun(LeanResult& result, std::vector<SpeedSample>& samples) {
    double best = 1e9;
    auto start = ReferenceStart();
    for (int i = 0; i < 3; ++i) {
        const auto t0 = Clock::now();
        result = LeanRun(*start, samples.data());
        best = std::min(best, Seconds(Clock::now() - t0));
    }
    return best;
}

// Best of a few reference runs through the window at the top speed, in seconds.
static double WindowReferenceRun(TForm1& form) {
    form.ScrollBar1->setValue(1000);
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto t0 = Clock::now();
        form.Button6->click();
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

// The reference run at the speed slider's start position, in seconds.
static double PacedReferenceRun(TForm1& form) {
    form.ScrollBar1->setValue(700);
    const auto t0 = Clock::now();
    form.Button6->click();
    return Seconds(Clock::now() - t0);
}

#ifdef __linux__
// The same run on a busy machine: this process and `stress-ng --cpu 4` share
// two processors, as on a school PC with two cores and a virus scanner at
// work. Negative when stress-ng is not there to start.
static double PacedReferenceRunBusy(TForm1& form) {
    cpu_set_t own;
    if (sched_getaffinity(0, sizeof own, &own) != 0) return -1;
    int first = -1, second = -1;
    for (int cpu = 0; cpu < CPU_SETSIZE && second < 0; ++cpu)
        if (CPU_ISSET(cpu, &own)) (first < 0 ? first : second) = cpu;
    if (second < 0) second = first;
    cpu_set_t two;
    CPU_ZERO(&two);
    CPU_SET(first, &two);
    CPU_SET(second, &two);
    QProcess stress;
    stress.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    stress.start("stress-ng", {"--cpu", "4", "--taskset", QString("%1,%2").arg(first).arg(second), "--timeout", "300",
                               "--quiet"});
    if (!stress.waitForStarted(5000)) return -1;
    // Until its workers are up.
    QThread::msleep(500);
    sched_setaffinity(0, sizeof two, &two);
    const double took = PacedReferenceRun(form);
    sched_setaffinity(0, sizeof own, &own);
    stress.terminate();
    if (!stress.waitForFinished(5000)) stress.kill();
    stress.waitForFinished(5000);
    return took;
}
#else
static double PacedReferenceRunBusy(TForm1&) { return -1; }
#endif

static void PrintPacedReferenceRuns(TForm1& form) {
    const double idle = PacedReferenceRun(form);
    std::printf("reference run at pacing 700:      %.1f s idle (%+.1f %% of 20 s; result %s %s %s %s)\n", idle,
                (idle / 20 - 1) * 100, qPrintable(form.Edit1->text()), qPrintable(form.Edit6->text()),
                qPrintable(form.Edit5->text()), qPrintable(form.Edit7->text()));
    const double busy = PacedReferenceRunBusy(form);
    if (busy < 0)
        std::printf("reference run at pacing 700:      not measured busy (stress-ng is not installed)\n");
    else
        std::printf("reference run at pacing 700:      %.1f s beside stress-ng --cpu 4 on 2 processors (%+.1f %% of "
                    "20 s)\n",
                    busy, (busy / 20 - 1) * 100);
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

    // `zyk_bench --runs N`: only N reference runs through the window at the
    // top speed, then as many of the leanest loop, for a profiler.
    if (argc == 3 && std::strcmp(argv[1], "--runs") == 0) {
        form->ScrollBar1->setValue(1000);
        for (int i = std::atoi(argv[2]); i > 0; --i) form->Button6->click();
        std::vector<SpeedSample> samples(SampleCapacity + 1);
        auto start = ReferenceStart();
        for (int i = std::atoi(argv[2]); i > 0; --i) LeanRun(*start, samples.data());
        return 0;
    }

    // `zyk_bench --paced`: only the reference run at the start pace, idle and busy.
    if (argc == 2 && std::strcmp(argv[1], "--paced") == 0) {
        PrintPacedReferenceRuns(*form);
        return 0;
    }

    std::int64_t steps = 0;
    const double bare = BareReferenceRun(steps);
    std::printf("bare integration step:            %.1f ns (%lld steps in %.1f ms)\n", bare / steps * 1e9,
                static_cast<long long>(steps), bare * 1e3);

    // The window run against the leanest loop, alternated so that both see
    // the same machine load; the best of each.
    LeanResult lean;
    std::vector<SpeedSample> samples(SampleCapacity + 1);
    double leanBest = 1e9, windowRun = 1e9;
    for (int round = 0; round < 5; ++round) {
        leanBest = std::min(leanBest, LeanReferenceRun(lean, samples));
        windowRun = std::min(windowRun, WindowReferenceRun(*form));
    }
    std::printf("leanest loop (locals, x87 fcos):  %.1f ns a step (%lld steps in %.1f ms, %d samples; "
                "final state %s the model's)\n",
                leanBest / lean.steps * 1e9, static_cast<long long>(lean.steps), leanBest * 1e3,
                lean.sampleCount - 1, LeanMatchesModel(lean, samples.data()) ? "bit for bit" : "DIFFERS FROM");
    std::printf("reference run in the window:      %.1f ms at pacing 1000 (%.2f x bare steps, %.2f x the leanest "
                "loop); result %lld steps, %d samples, %s %s %s %s\n",
                windowRun * 1e3, windowRun / bare, windowRun / leanBest,
                std::llrint(form->State.SimTime / Model::TimeStep), form->State.SampleCount - 1,
                qPrintable(form->Edit1->text()), qPrintable(form->Edit6->text()), qPrintable(form->Edit5->text()),
                qPrintable(form->Edit7->text()));
    std::printf("gap passages of the reference run: %d (%.1f turns)\n", form->State.GapPassages,
                form->State.GapPassages / 2.0);

    // The page scaled to fill the client area of a maximised window on a
    // 1920 x 1080 screen, against the page at its own size; alternated.
    {
        form->showNormal();
        double plain = 1e9, scaled = 1e9, scale = 1;
        for (int round = 0; round < 5; ++round) {
            form->resize(1037, 753);
            QCoreApplication::processEvents();
            plain = std::min(plain, WindowReferenceRun(*form));
            form->resize(1920, 1048);
            QCoreApplication::processEvents();
            scale = form->Scaler->Scale();
            scaled = std::min(scaled, WindowReferenceRun(*form));
        }
        std::printf("page scaled to fit 1920 x 1048:   %.1f ms at pacing 1000, scale %.3f (%.2f x the page at 1, "
                    "%.1f ms)\n",
                    scaled * 1e3, scale, scaled / plain, plain * 1e3);
        form->showMaximized();
        QCoreApplication::processEvents();
    }

    // The pacing unit: the calibration, and delays of 1 and 8 units (the fast
    // end of the speed slider), 300 (its start position) and 1000 (its slow
    // end) by the clock: each called back to back for about a quarter of a
    // second, after the running calibration has had its first windows; the
    // wall time over the calls against the due.
    {
        Pacer& pace = form->Pace;
        for (int i = 0; i < 500; ++i) pace.Delay(1000);
        std::printf("pacing unit:                      %.1f ns (now %.2f ns a sin^2, %.2f of them a unit)\n",
                    Pacer::UnitNs, pace.NsPerIteration(), pace.IterationsPerUnit());
        for (int units : {1, 8, 300, 1000}) {
            const double due = units * Pacer::UnitNs;
            const long calls = long(0.25e9 / due);
            for (long i = 0; i < calls / 10; ++i) pace.Delay(units);
            const auto t0 = Clock::now();
            for (long i = 0; i < calls; ++i) pace.Delay(units);
            const double took = Seconds(Clock::now() - t0) / double(calls) * 1e9;
            std::printf("pacing delay of %4d units:        %.1f ns, due %.1f ns (%+.1f %%)\n", units, took, due,
                        (took / due - 1) * 100);
        }
    }
    PrintPacedReferenceRuns(*form);

    std::printf("longest gap between event passes: %.2f ms at pacing 1000, %.2f ms at pacing 0\n",
                LongestEventGap(*form, 1000, 1.0) * 1e3, LongestEventGap(*form, 0, 2.0) * 1e3);
    {
        // The page at zoom 2, as on a large screen: every repaint is scaled.
        form->Scaler->SetZoom(2);
        QCoreApplication::processEvents();
        // Each run's longest gap, best and worst of 5: one preemption by
        // another process lands in a single run's figure.
        double best = 1e9, worst = 0;
        for (int round = 0; round < 5; ++round) {
            const double gap = LongestEventGap(*form, 1000, 1.0);
            best = std::min(best, gap);
            worst = std::max(worst, gap);
        }
        std::printf("longest gap at zoom 2:            %.2f ms at pacing 1000 (best of 5 runs; worst %.2f ms)\n",
                    best * 1e3, worst * 1e3);
        form->Scaler->SetFitting(true);
        QCoreApplication::processEvents();
    }
    std::printf("start-up to the shown window:     %.0f ms\n", startup * 1e3);

    std::printf("peak memory before the series:    %.1f MB\n", PeakMemoryKb() / 1024.0);

    // The measurement series at its fullest: 199 runs with their curves all
    // shown, then the 200th recorded, the chart painted again; best of 5.
    {
        const RunRecord last = form->Runs.Runs().back();
        double record = 1e9, open = 1e9, refuse = 1e9;
        form->ShowSeries();
        SeriesWindow* w = form->SeriesView;
        w->resize(1100, 760);
        QTemporaryDir dir;
        const QString full = dir.filePath("voll.csv"), huge = dir.filePath("leer.csv");
        {
            QFile f(huge);
            if (!f.open(QIODevice::WriteOnly)) return 1;
            f.write(QByteArray(16 * 1024 * 1024, '\n'));
        }
        for (int round = 0; round < 5; ++round) {
            std::vector<RunRecord> runs(199, last);
            for (RunRecord& r : runs) r.Id = 0;
            form->Runs.Replace(std::move(runs));
            w->CurveKind->setCurrentIndex(1);
            w->CurvesButton->click();
            w->Chart->repaint();
            QCoreApplication::processEvents();
            auto t0 = Clock::now();
            form->RecordRun();
            w->Chart->repaint();
            record = std::min(record, Seconds(Clock::now() - t0));

            if (round == 0 && !w->SaveTo(full)) return 1;
            t0 = Clock::now();
            w->OpenFrom(full);
            QCoreApplication::processEvents();
            open = std::min(open, Seconds(Clock::now() - t0));

            QString error;
            t0 = Clock::now();
            const bool refused = !Series::ReadCsvFile(huge, error);
            refuse = std::min(refuse, Seconds(Clock::now() - t0));
            if (!refused) return 1;
        }
        std::printf("series: 200th run recorded, 200 E(t) curves shown: %.2f ms\n", record * 1e3);
        std::printf("series: a 200-run file opened:    %.2f ms\n", open * 1e3);
        std::printf("series: a 16 MB file refused:     %.3f ms\n", refuse * 1e3);
    }

    std::printf("peak memory:                      %.1f MB\n", PeakMemoryKb() / 1024.0);
    return 0;
}
