// The result fields: speed, kinetic energy, time and radius of curvature.
// Window code (TForm1 methods) over the state of simulation/.

#include "simulation/Model.h"
#include "simulation/StepValues.h"
#include "toolkit/Numbers.h"
#include "ui/Form1.h"

#include <cmath>

void TForm1::ShowReadouts() {
    const SimulationState& s = State;
    ExpectWrittenBack(s, "TForm1::ShowReadouts");
    const long double v = Model::Speed(s);
    Edit1->setText(Numbers::FormatFixed(v / 1000000, 3));
    Edit6->setText(Numbers::FormatFixed(Model::KineticEnergyKeV(s.Mass, v), 2));
    Edit5->setText(Numbers::FormatFixed(s.SimTime * 1000000, 2));
    // No radius without a field; the field keeps its text then.
    if (s.Field != 0) Edit7->setText(Numbers::FormatFixed(std::fabs((s.Mass * v) / (s.Charge * s.Field)), 4));
    DescribeViews();
}

void TForm1::ClearReadouts() {
    Edit1->clear();
    Edit5->clear();
    Edit6->clear();
    Edit7->clear();
    DescribeViews();
}
