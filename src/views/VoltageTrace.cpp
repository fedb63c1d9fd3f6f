#include "views/VoltageTrace.h"

#include "toolkit/Application.h"
#include "ui/Form1.h"

void VoltageTrace::Create() {
    TraceBitmap = QImage(form_.PaintBox2->width(), form_.PaintBox2->height(), QImage::Format_RGB32);
    bitmapCanvas_.SetImage(&TraceBitmap);
    ResetTracePicture();
}

void VoltageTrace::MarkGapPassage() {}

void VoltageTrace::PlotTracePoint(long double) {}

void VoltageTrace::RestartSweepIfDue() {}

void VoltageTrace::ResetTracePicture() { bitmapCanvas_.Draw(0, 0, form_.Image8->Picture()); }

void VoltageTrace::Uncover() { form_.Panel20->hide(); }

void VoltageTrace::Cover() { form_.Panel20->show(); }
