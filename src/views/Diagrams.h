#pragma once

// The t-v and t-E diagrams on the overlay Panel5, drawn straight into the
// pictures of Image4 and Image7 from the stored speed samples, and their
// axis labels.

#include <QImage>
#include <QString>

class Canvas;
class PictureControl;
class TForm1;

class Diagrams {
public:
    explicit Diagrams(TForm1& form) : form_(form) {}
    // Keeps the bare axis pictures; called once the layout exists.
    void Create();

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

    TForm1& form_;
    QImage speedAxes_, energyAxes_;
};
