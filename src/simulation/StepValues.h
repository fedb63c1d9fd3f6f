#pragma once

// The values one integration step reads and writes, as the run loop keeps
// them in locals. Handlers change the state only while events are processed,
// so the loop writes these back before every event pass and every drawing
// that reads them, and loads them again afterwards. Field names match
// SimulationState, so the Model step functions work on either.

#include "SimulationState.h"

struct StepValues {
    // Written by the step.
    Vec2 Pos, Vel, Accel;
    long double GapAccel;
    long double SimTime;
    long double SweepTime;
    // Only read by the step.
    long double Mass, Charge, Field, Omega, VoltageAmplitude, TimeStep, GapWidth;
    double RimRadius;

    void Load(const SimulationState& s) {
        Pos = s.Pos;
        Vel = s.Vel;
        Accel = s.Accel;
        GapAccel = s.GapAccel;
        SimTime = s.SimTime;
        SweepTime = s.SweepTime;
        Mass = s.Mass;
        Charge = s.Charge;
        Field = s.Field;
        Omega = s.Omega;
        VoltageAmplitude = s.VoltageAmplitude;
        TimeStep = s.TimeStep;
        GapWidth = s.GapWidth;
        RimRadius = s.RimRadius;
    }

    // Writes back what the step changes.
    void Store(SimulationState& s) const {
        s.Pos = Pos;
        s.Vel = Vel;
        s.Accel = Accel;
        s.GapAccel = GapAccel;
        s.SimTime = SimTime;
        s.SweepTime = SweepTime;
    }
};
