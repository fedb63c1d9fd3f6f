#pragma once

// The values one integration step reads and writes, as the run loop keeps
// them in locals. Handlers change the state only while events are processed,
// so the loop writes these back before every event pass and every drawing
// that reads them, and loads them again afterwards. Field names match
// SimulationState, so the Model step functions work on either.
//
// Built with ZYK_CHECKS (Debug and sanitizer builds) the rule is checked:
// while a run holds the values, the state points to them, and whatever reads
// the state (the views' drawing, handlers reached through events) calls
// ExpectWrittenBack, which stops the program with a message when the state
// lags behind the locals. Store stops it when the state was changed behind
// the locals' back since they were loaded. Without ZYK_CHECKS all of this is
// compiled out.

#include "SimulationState.h"

#ifdef ZYK_CHECKS
#include <cmath>
#include <cstdio>
#include <cstdlib>
#endif

struct StepValues {
    // Written by the step.
    Vec2 Pos, Vel, Accel;
    long double GapAccel;
    long double SimTime;
    long double SweepTime;
    std::int32_t GapPassages;
    bool InGap;
    // Only read by the step.
    long double Mass, Charge, Field, Omega, VoltageAmplitude, TimeStep, GapWidth;
    double RimRadius;

    void Load(SimulationState& s) {
        Pos = s.Pos;
        Vel = s.Vel;
        Accel = s.Accel;
        GapAccel = s.GapAccel;
        SimTime = s.SimTime;
        SweepTime = s.SweepTime;
        GapPassages = s.GapPassages;
        InGap = s.InGap;
        Mass = s.Mass;
        Charge = s.Charge;
        Field = s.Field;
        Omega = s.Omega;
        VoltageAmplitude = s.VoltageAmplitude;
        TimeStep = s.TimeStep;
        GapWidth = s.GapWidth;
        RimRadius = s.RimRadius;
#ifdef ZYK_CHECKS
        s.HeldBy = this;
        state_ = &s;
        Remember();
#endif
    }

    // Writes back what the step changes.
    void Store(SimulationState& s) {
#ifdef ZYK_CHECKS
        ExpectUnchangedBehind(s, "Store");
#endif
        s.Pos = Pos;
        s.Vel = Vel;
        s.Accel = Accel;
        s.GapAccel = GapAccel;
        s.SimTime = SimTime;
        s.SweepTime = SweepTime;
        s.GapPassages = GapPassages;
        s.InGap = InGap;
#ifdef ZYK_CHECKS
        Remember();
#endif
    }

    // The sweep clock alone, around the voltage trace's operations.
    void StoreSweepTime(SimulationState& s) {
        s.SweepTime = SweepTime;
#ifdef ZYK_CHECKS
        stored_.SweepTime = SweepTime;
#endif
    }
    void LoadSweepTime(const SimulationState& s) {
        SweepTime = s.SweepTime;
#ifdef ZYK_CHECKS
        stored_.SweepTime = SweepTime;
#endif
    }

#ifdef ZYK_CHECKS
    StepValues() = default;
    StepValues(const StepValues&) = delete;
    StepValues& operator=(const StepValues&) = delete;
    ~StepValues() {
        if (state_ && state_->HeldBy == this) state_->HeldBy = nullptr;
    }

    static bool Same(long double a, long double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
    static bool Same(const Vec2& a, const Vec2& b) { return Same(a.x, b.x) && Same(a.y, b.y); }

    [[noreturn]] static void Fail(const char* what, const char* where) {
        std::fprintf(stderr, "Step values: %s (%s)\n", what, where);
        std::abort();
    }

    // The values have not moved on since they were last loaded or written
    // back (all of them, or with `sweepTimeOnly` just the sweep clock), so
    // the state is up to date; handlers may have changed it since, which the
    // loop must then load.
    void ExpectWrittenBack(bool sweepTimeOnly, const char* where) const {
        const bool current = sweepTimeOnly ? Same(SweepTime, stored_.SweepTime)
                                           : Same(Pos, stored_.Pos) && Same(Vel, stored_.Vel) &&
                                                 Same(Accel, stored_.Accel) && Same(GapAccel, stored_.GapAccel) &&
                                                 Same(SimTime, stored_.SimTime) && Same(SweepTime, stored_.SweepTime) &&
                                                 GapPassages == stored_.GapPassages && InGap == stored_.InGap;
        if (!current) Fail("the state is read while the run loop's newer values are not written back", where);
    }

private:
    // The written values as last loaded or stored, that is as the state had them then.
    struct {
        Vec2 Pos, Vel, Accel;
        long double GapAccel, SimTime, SweepTime;
        std::int32_t GapPassages;
        bool InGap;
    } stored_{};
    SimulationState* state_ = nullptr;

    void Remember() {
        stored_ = {state_->Pos,     state_->Vel,       state_->Accel,      state_->GapAccel,
                   state_->SimTime, state_->SweepTime, state_->GapPassages, state_->InGap};
    }

    // Nothing changed the state since the values were loaded: a change there
    // would be lost now, or the step would go on from stale values.
    void ExpectUnchangedBehind(const SimulationState& s, const char* where) const {
        const bool unchanged = Same(s.Pos, stored_.Pos) && Same(s.Vel, stored_.Vel) && Same(s.Accel, stored_.Accel) &&
                               Same(s.GapAccel, stored_.GapAccel) && Same(s.SimTime, stored_.SimTime) &&
                               Same(s.SweepTime, stored_.SweepTime) && s.GapPassages == stored_.GapPassages &&
                               s.InGap == stored_.InGap && Same(s.Mass, Mass) && Same(s.Charge, Charge) &&
                               Same(s.Field, Field) && Same(s.Omega, Omega) &&
                               Same(s.VoltageAmplitude, VoltageAmplitude) && Same(s.TimeStep, TimeStep) &&
                               Same(s.GapWidth, GapWidth) && Same(s.RimRadius, RimRadius);
        if (!unchanged)
            Fail("the state changed while the run loop held its values, and they were not loaded again", where);
    }
#endif
};

// Called by whatever reads the step values from the state: stops a checked
// build when the run loop holds newer ones (see above). Nothing otherwise.
inline void ExpectWrittenBack([[maybe_unused]] const SimulationState& s, [[maybe_unused]] const char* where) {
#ifdef ZYK_CHECKS
    if (s.HeldBy) s.HeldBy->ExpectWrittenBack(false, where);
#endif
}
// The same for readers of the sweep clock alone.
inline void ExpectSweepTimeWrittenBack([[maybe_unused]] const SimulationState& s, [[maybe_unused]] const char* where) {
#ifdef ZYK_CHECKS
    if (s.HeldBy) s.HeldBy->ExpectWrittenBack(true, where);
#endif
}
