#include "views/Diagrams.h"

#include "toolkit/Application.h"
#include "toolkit/Numbers.h"
#include "ui/Form1.h"

void Diagrams::BuildAxisLabels() {
    for (SpeedSample& sample : form_.State.Samples) sample = SpeedSample{};
    for (int i = 1; i <= 10; ++i)
        for (int j = 1; j <= 4; ++j) SpeedAxisLabels[i][j] = Numbers::FormatFixed((i * 0.1L) * j, 1);
    for (int i = 1; i <= 8; ++i)
        for (int j = 1; j <= 5; ++j) EnergyAxisLabels[i][j] = Numbers::FormatInt(i * j);
    for (int i = 1; i <= 10; ++i)
        for (int j = 1; j <= 8; ++j) TimeAxisLabels[i][j] = Numbers::FormatFixed((i * 0.1L) * j, 1);
}

void Diagrams::DrawSpeedDiagram() {}

void Diagrams::DrawEnergyDiagram() {}

void Diagrams::ClearSpeedPlot() {}

void Diagrams::ClearEnergyPlot() {}

void Diagrams::Open() {
    form_.Panel5->show();
    DrawSpeedDiagram();
    DrawEnergyDiagram();
}

void Diagrams::Close() {
    form_.Panel5->hide();
    Toolkit::ProcessMessages();
    form_.Orbit.RepaintOrbit();
}
