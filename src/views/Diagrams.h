#pragma once

// The t-v and t-E diagrams on the overlay Panel5, drawn straight into the
// pictures of Image4 and Image7 from the stored speed samples, and their
// axis labels. The window hands the view the state, the orbit view it
// restores and the widgets it draws on and reads.

#include <QImage>
#include <QString>

class Canvas;
class OrbitView;
class PictureControl;
class QWidget;
class UpDown;
struct SimulationState;

class Diagrams {
public:
    // What the view draws on and reads, by the window's names.
    struct Widgets {
        QWidget* Panel5;                // the overlay
        PictureControl* Image4;         // t-v diagram
        PictureControl* Image7;         // t-E diagram
        const UpDown* UpDown1;          // speed zoom
        const UpDown* UpDown2;          // time zoom of t-v
        const UpDown* UpDown3;          // time zoom of t-E
        const UpDown* UpDown4;          // energy zoom
    };

    // Reads the samples and the mass; BuildAxisLabels empties the samples.
    Diagrams(SimulationState& state, OrbitView& orbit) : state_(state), orbit_(orbit) {}
    // Takes the widgets; called once the layout exists.
    // Takes the widgets and keeps the bare axis pictures; called once the layout exists.
    void Create(const Widgets& widgets);

    // Empties the sample store and fills the three label tables.
    void BuildAxisLabels();
    void DrawSpeedDiagram();
    void DrawEnergyDiagram();
    void ClearSpeedPlot();
    void ClearEnergyPlot();
    // Shows the overlay and draws both diagrams.
    void Open();
    // Hides the overlay and restores the orbit view.
    void Close();

    // [zoom level][tick], indexed from 1 as the zoom controls count.
    QString SpeedAxisLabels[11][5];
    QString TimeAxisLabels[11][9];
    QString EnergyAxisLabels[9][6];

private:
    Canvas& CanvasOf(PictureControl* image);
    void WriteTimeLabels(Canvas& c, int s);
    void ClearPlot(PictureControl* image, const QImage& axes);

    SimulationState& state_;
    OrbitView& orbit_;
    Widgets widgets_{};
    QImage speedAxes_, energyAxes_;
};
