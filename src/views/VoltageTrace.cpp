#include "views/VoltageTrace.h"

#include "simulation/Model.h"
#include "simulation/StepValues.h"
#include "toolkit/Application.h"
#include "toolkit/Widgets.h"

#include <cmath>

namespace {
const QColor MarkerWhite(255, 255, 255);
const QColor CurveYellow(255, 255, 0);
constexpr int OriginColumn = 48;              // the background's voltage axis
constexpr int ZeroVoltRow = 91;               // the background's time axis
}  // namespace

void VoltageTrace::Create(const Widgets& widgets) {
    widgets_ = widgets;
    TraceBitmap = QImage(widgets_.PaintBox2->width(), widgets_.PaintBox2->height(), QImage::Format_RGB32);
    bitmapCanvas_.SetImage(&TraceBitmap);
    ResetTracePicture();
}

int VoltageTrace::SweepColumn() const {
    // 380 pixels per microsecond.
    return OriginColumn + Model::RoundToInt(state_.SweepTime * 4 * 9.5e7L);
}

void VoltageTrace::MarkGapPassage() {
    ExpectSweepTimeWrittenBack(state_, "VoltageTrace::MarkGapPassage");
    // The pen stays white afterwards; nothing else draws lines here.
    bitmapCanvas_.PenColor = MarkerWhite;
    const int x = SweepColumn();
    bitmapCanvas_.MoveTo(x, 11);
    bitmapCanvas_.LineTo(x, 171);
}

void VoltageTrace::NoteGapVoltage(int passage, long double u, long double velocityX, long double peak) {
    if (peak == 0) return;  // no voltage, no part of it
    // At rest the particle moves the way the voltage pushes it.
    const long double along = velocityX < 0 || (velocityX == 0 && u < 0) ? -u : u;
    if (passage != passage_) {
        if (marks_ > 0) {
            const double mean = current_ / marks_;
            if (noted_ == 0) first_ = mean;
            sum_ += mean;
            ++noted_;
        }
        passage_ = passage;
        current_ = 0;
        marks_ = 0;
    }
    current_ += double(along / peak);
    ++marks_;
}

void VoltageTrace::ForgetGapVoltages() {
    noted_ = 0;
    passage_ = -1;
    marks_ = 0;
    first_ = sum_ = current_ = 0;
}

VoltageTrace::GapVoltages VoltageTrace::NotedGapVoltages() const {
    GapVoltages g;
    if (marks_ == 0) return g;
    const double last = current_ / marks_;
    g.Passages = noted_ + 1;
    g.First = noted_ == 0 ? last : first_;
    g.Last = last;
    g.Mean = (sum_ + last) / g.Passages;
    return g;
}

void VoltageTrace::PlotTracePoint(long double u) {
    ExpectSweepTimeWrittenBack(state_, "VoltageTrace::PlotTracePoint");
    const int row = ZeroVoltRow - Model::RoundToInt(u / 15);
    bitmapCanvas_.SetPixel(SweepColumn(), row, CurveYellow);
    CopyToScreen();
}

void VoltageTrace::RestartSweepIfDue() {
    ExpectSweepTimeWrittenBack(state_, "VoltageTrace::RestartSweepIfDue");
    if (!(state_.SweepTime > Model::SweepLength)) return;
    state_.SweepTime = 0;
    widgets_.PaintBox2->Refresh();
    ResetTracePicture();
}

void VoltageTrace::ResetTracePicture() { bitmapCanvas_.Draw(0, 0, widgets_.Image8->Picture()); }

void VoltageTrace::CopyToScreen() {
    // The run calls this every 400 steps, so copy only what changed since the
    // last copy. That equals a whole copy as long as the surface still holds
    // the last copy; after a refresh it is empty and gets the whole picture.
    // A reset of TraceBitmap marks all of it changed, so it is copied whole too.
    PaintBox* box = widgets_.PaintBox2;
    Canvas& screen = box->GetCanvas();
    if (box->IsClear()) {
        bitmapCanvas_.TakeDirty();
        screen.Draw(0, 0, TraceBitmap);
    } else {
        const QRect changed = bitmapCanvas_.TakeDirty();
        if (!changed.isEmpty()) screen.CopyRect(changed, TraceBitmap);
    }
    box->Flush();
}

void VoltageTrace::Uncover() {
    widgets_.Panel20->hide();
    // Let the uncovered strip and Button18 repaint before the trace goes on top.
    Toolkit::ProcessMessages();
    bitmapCanvas_.TakeDirty();
    widgets_.PaintBox2->GetCanvas().Draw(0, 0, TraceBitmap);
    widgets_.PaintBox2->Flush();
}

void VoltageTrace::Cover() { widgets_.Panel20->show(); }
