#pragma once

// The voltage trace: an oscilloscope-like strip of the dee voltage over
// 2.5 us sweeps, with white bands where the particle is in the gap. Drawn
// into TraceBitmap and copied to the screen surface PaintBox2. The window
// hands the view the state and the few widgets it draws on and shows.

#include "toolkit/Canvas.h"

#include <QImage>

class PaintBox;
class PictureControl;
class QWidget;
struct SimulationState;

class VoltageTrace {
public:
    // What the view draws on and shows, by the window's names.
    struct Widgets {
        PaintBox* PaintBox2;            // the screen surface
        const PictureControl* Image8;   // the trace background beneath it
        QWidget* Panel20;               // the cover
    };

    // Reads the sweep time and starts it anew at the end of a sweep.
    explicit VoltageTrace(SimulationState& state) : state_(state) {}
    // Takes the widgets and creates TraceBitmap from the trace background;
    // called once the layout exists.
    void Create(const Widgets& widgets);

    void MarkGapPassage();
    // Where in the voltage's period the particle is while a white mark is
    // drawn: the voltage `u` at that step, signed along the particle's
    // motion across the gap (`velocityX`), as a part of the peak voltage,
    // kept per passage for the description. Called beside MarkGapPassage.
    void NoteGapVoltage(int passage, long double u, long double velocityX, long double peak);
    // A new run: no passages noted.
    void ForgetGapVoltages();
    // The parts of the peak voltage along the motion, averaged over each
    // passage's marks: the first, the last and the mean of all passages.
    struct GapVoltages {
        int Passages = 0;
        double First = 0, Last = 0, Mean = 0;
    };
    GapVoltages NotedGapVoltages() const;
    void PlotTracePoint(long double u);
    void RestartSweepIfDue();
    void ResetTracePicture();
    // "einblenden": hides the cover and shows the trace drawn so far.
    void Uncover();
    // "ausblenden": shows the cover; drawing goes on off-screen.
    void Cover();

    QImage TraceBitmap;

private:
    // Column of the current sweep position.
    int SweepColumn() const;
    // Brings PaintBox2 up to date with TraceBitmap, as a whole copy would.
    void CopyToScreen();

    SimulationState& state_;
    Widgets widgets_{};
    // The passages noted: the finished ones summed, the current one growing.
    int noted_ = 0, passage_ = -1, marks_ = 0;
    double first_ = 0, sum_ = 0, current_ = 0;
    Canvas bitmapCanvas_;
};
