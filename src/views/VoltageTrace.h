#pragma once

// The voltage trace: an oscilloscope-like strip of the dee voltage over
// 2.5 us sweeps, with white bands where the particle is in the gap. Drawn
// into TraceBitmap and copied to the screen surface PaintBox2.

#include "toolkit/Canvas.h"

#include <QImage>

class TForm1;

class VoltageTrace {
public:
    explicit VoltageTrace(TForm1& form) : form_(form) {}
    // Creates TraceBitmap from the trace background; called once the layout exists.
    void Create();

    void MarkGapPassage();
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

    TForm1& form_;
    Canvas bitmapCanvas_;
};
