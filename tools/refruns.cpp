// Reference runs of the bare model, without Qt, for comparing platforms.
//
// Performs a fixed set of runs with the model's own step arithmetic (the
// window's run loop does the same arithmetic per step) and prints per run
// the steps, the stored samples and the four result texts as the result
// fields write them. Lines starting with "result" must come out the same
// on every platform; the other lines are timing and platform notes.
//
// refruns                              the fixed set
// refruns SPECIES VOLTS FIELD FREQ     one run: SPECIES protons or helium,
//                                      slider positions, FIELD < 0 into the plane

#include "Model.h"
#include "toolkit/DecimalDigits.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Setting {
    bool helium;
    int voltagePos;
    int fieldPos;  // signed: negative is into the plane
    int frequencyPos;
};

// The two reference runs of the model tests, then helium nuclei at the
// highest voltage with the field into the plane, and a run without field,
// which leaves straight along +x. All end in well under a million steps, so
// the set stays quick under emulation.
const Setting FixedSet[] = {
    {false, 560, 1600, 24392},
    {false, 560, -1600, 24392},
    {true, 1200, -4000, 30701},
    {false, 560, 0, 24392},
};

// Far more than any of the runs above needs; a setting that never leaves
// (zero voltage) ends here instead of running forever.
constexpr std::int64_t StepLimit = 50000000;

// The fixed-point text of the result fields, with their decimal comma.
std::string FixedText(long double v, int decimals) {
    if (!std::isfinite(v)) return "(not finite)";
    const std::string text = DecimalDigits::Fixed(v, decimals, ',');
    // The window writes general text there; never reached here.
    return text.empty() ? "(too large)" : text;
}

// The setting from integer slider positions only, so that the text is the
// same on every platform.
std::string Describe(const Setting& c) {
    char buf[96];
    const int f = std::abs(c.fieldPos);
    std::snprintf(buf, sizeof buf, "%s %d V %d,%04d T %s %d,%04d MHz", c.helium ? "helium" : "protons", c.voltagePos,
                  f / 10000, f % 10000, c.fieldPos < 0 ? "into" : "out", c.frequencyPos / 10000,
                  c.frequencyPos % 10000);
    return buf;
}

struct Outcome {
    std::int64_t steps;
    double seconds;     // wall
    double cpuSeconds;  // this process, which differs from wall on a busy machine
};

void PrintTiming(const char* name, const Outcome& o) {
    std::printf("timing %s: %lld steps in %.3f s, %.0f steps/s (CPU %.3f s, %.0f steps/s)\n", name,
                static_cast<long long>(o.steps), o.seconds, o.steps / o.seconds, o.cpuSeconds,
                o.steps / o.cpuSeconds);
}

Outcome Run(const Setting& c) {
    auto s = std::make_unique<SimulationState>();  // the sample store is too big for the stack
    s->FieldSign = c.fieldPos < 0 ? -1 : 1;
    Model::SelectSpecies(*s, c.helium ? Model::Helium : Model::Proton);
    Model::InitRun(*s, c.voltagePos, std::abs(c.fieldPos), c.frequencyPos);

    const auto t0 = std::chrono::steady_clock::now();
    const std::clock_t c0 = std::clock();
    const std::int64_t steps = Model::BareRun(*s, StepLimit);
    const Outcome o{steps, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
                    double(std::clock() - c0) / CLOCKS_PER_SEC};

    const std::string name = Describe(c);
    if (Model::InsideRim(*s)) {
        std::printf("result %s: still inside after %lld steps\n", name.c_str(), static_cast<long long>(steps));
        return o;
    }
    // The result fields' arithmetic, in the order the window computes it.
    const long double v = Model::Speed(*s);
    const std::string speed = FixedText(v / 1000000, 3);
    const std::string energy = FixedText(((s->Mass * 0.5L) * v) * v / Model::ElectronVoltKilo, 2);
    const std::string time = FixedText(s->SimTime * 1000000, 2);
    // Without a field the window leaves the radius field empty.
    const std::string radius = s->Field != 0 ? FixedText(std::fabs((s->Mass * v) / (s->Charge * s->Field)), 4) : "-";
    std::printf("result %s: steps %lld, samples %d, speed %s, energy %s, time %s, radius %s\n", name.c_str(),
                static_cast<long long>(steps), s->SampleCount - 1, speed.c_str(), energy.c_str(), time.c_str(),
                radius.c_str());
    PrintTiming(name.c_str(), o);
    return o;
}

const char* Platform() {
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__aarch64__)
    return "aarch64";
#else
    return "other";
#endif
}

const char* CosSource() {
#if defined(__x86_64__) || defined(__i386__)
    return "x87 fcos";
#else
    return "std::cos(long double)";
#endif
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Setting> settings(std::begin(FixedSet), std::end(FixedSet));
    if (argc == 5 && (std::strcmp(argv[1], "protons") == 0 || std::strcmp(argv[1], "helium") == 0)) {
        settings = {{std::strcmp(argv[1], "helium") == 0, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])}};
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: %s [protons|helium VOLTS FIELD FREQUENCY]  (slider positions)\n", argv[0]);
        return 2;
    }

    std::printf("platform %s: long double with a %d-bit significand, cos by %s\n", Platform(),
                std::numeric_limits<long double>::digits, CosSource());
    Outcome all{0, 0, 0};
    for (const Setting& c : settings) {
        const Outcome o = Run(c);
        all.steps += o.steps;
        all.seconds += o.seconds;
        all.cpuSeconds += o.cpuSeconds;
    }
    PrintTiming("all", all);
    return 0;
}
