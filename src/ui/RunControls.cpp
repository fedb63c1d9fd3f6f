// Pause, Weiter, Löschen and the information page.

#include "simulation/Model.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Application.h"
#include "ui/Form1.h"

void TForm1::Button7Click() {
    State.Cleared = true;
    State.Paused = false;
    State.StopRequested = true;
    Controls::Exchange(Button15, Button14);
    Orbit.ResetOrbitPicture();
    Trace.ResetTracePicture();
    PaintBox1->Refresh();
    PaintBox2->Refresh();
    Charts.ClearSpeedPlot();
    Charts.ClearEnergyPlot();
    ClearReadouts();
    State.SimTime = 4e-5L;
    // Button12Click and Button13Click can leave an unrounded field or frequency in the state when
    // their slider does not move, so both are derived afresh from the slider positions.
    State.Field = Model::FieldFromPosition(ScrollBar3->value(), State.FieldSign);
    State.Omega = Model::OmegaFromPosition(ScrollBar4->value());
    Toolkit::ProcessMessages();
    PaintBox1->Refresh();
    Panel16->hide();
    Panel18->hide();
}

void TForm1::Button14Click() {
    State.Paused = true;
    Controls::Exchange(Button14, Button15);
    // Must come before the announcement, which reads the time back from Edit5: a SimTime of 1.5e-6
    // is spoken as 1.50 microseconds.
    ShowReadouts();
    Accessibility::Announce(this, tr("Angehalten bei %1 Mikrosekunden").arg(Edit5->text().trimmed()));
}

void TForm1::Button15Click() {
    State.Paused = false;
    Controls::Exchange(Button15, Button14);
    Accessibility::Announce(this, tr("Lauf fortgesetzt"));
}

void TForm1::Button4Click() { Panel4->show(); }

void TForm1::Button8Click() {
    Panel4->hide();
    // Handles the events pending after the hide first, so the orbit is redrawn last; other
    // handlers can run nested here.
    Toolkit::ProcessMessages();
    Orbit.RepaintOrbit();
}
