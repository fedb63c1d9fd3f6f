// Where the series window lies: beside the page the first time, where it
// was after that, whole on the screen and off the run buttons.

#include "ui/SeriesWindow.h"

#include "toolkit/WindowPlacement.h"
#include "ui/Form1.h"
#include "ui/SeriesParts.h"

#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>

#include <algorithm>

using namespace SeriesParts;

QRect SeriesPlacement(const QRect& available, const QRect& window, const QRect& page, int controlsLeft, QSize minimum,
                      QSize preferred, const QMargins& frame) {
    const QSize least = minimum.grownBy(frame);
    const QSize wanted = preferred.expandedTo(minimum).grownBy(frame);
    // The part of the main window that is on the screen.
    QRect area = window.intersected(available);
    if (area.isEmpty()) area = available;
    const QRect right(QPoint(page.right() + 1, area.top()), area.bottomRight());
    const QRect left(area.topLeft(), QPoint(page.left() - 1, area.bottom()));
    // The right one first: the page's readouts are on its right.
    QRect placed;
    for (const QRect& band : {right, left})
        if (!placed.isValid() && band.width() >= least.width() && band.height() >= least.height()) placed = band;
    // Else over the orbit view and the trace, left of the controls, as high
    // as the main window.
    const QRect pictures(area.topLeft(), QPoint(controlsLeft - 1, area.bottom()));
    if (placed.isValid()) {
        // Next to the page, level with its top.
        const QSize size = wanted.boundedTo(placed.size());
        const int x = placed == right ? placed.left() : placed.right() + 1 - size.width();
        const int y = std::clamp(page.top(), placed.top(), placed.bottom() + 1 - size.height());
        placed = QRect(QPoint(x, y), size);
    } else if (pictures.width() >= least.width() && pictures.height() >= least.height()) {
        // At the main window's left edge, level with the page's top.
        const QSize size = wanted.boundedTo(pictures.size());
        const int y = std::clamp(page.top(), pictures.top(), pictures.bottom() + 1 - size.height());
        placed = QRect(QPoint(pictures.left(), y), size);
    } else {
        // Over the lower part, centred under the page.
        const int width = std::max(least.width(), std::min(wanted.width(), area.width()));
        const int height = std::max(least.height(), std::min(wanted.height(), area.height() / 2));
        placed = QRect(page.center().x() - width / 2, area.bottom() + 1 - height, width, height);
    }
    return Toolkit::FitIntoArea(placed, available).marginsRemoved(frame);
}

QSize SeriesWindow::Unzoomed() const {
    // Unless the user has resized it since, the size before the screen's edge
    // cut it, so a zoom and its way back leave it as it was.
    return size() == given_ ? unzoomed_ : ScaledSize(size(), 1 / zoom_);
}

void SeriesWindow::SetPlace(const QRect& place, QSize unzoomed) {
    given_ = Toolkit::PlaceOnScreen(this, place, FrameMargins(), form_.screen()).size();
    unzoomed_ = unzoomed;
}

QMargins SeriesWindow::FrameMargins() const {
    const QMargins own = Toolkit::FrameMargins(this);
    return own.isNull() ? Toolkit::FrameMargins(&form_) : own;
}

void SeriesWindow::Place() {
    const QScreen* screen = form_.screen();
    if (place_) {
        // Where it was, at its size at the zoom now, brought back onto the
        // screen if that has changed; and where the screen, its size or the
        // zoom has changed, not over the buttons of a run.
        SetPlace(QRect(place_->topLeft(), ScaledSize(place_->size(), zoom_)), place_->size());
        const bool same = screen && placeScreen_ == screen->availableGeometry() && placeZoom_ == zoom_;
        if (same || !frameGeometry().intersects(RunButtons())) return;
    }
    if (!screen) return;
    const QWidget* view = form_.Scroller->viewport();
    const QRect shown(view->mapToGlobal(QPoint(0, 0)), view->size());
    const QRect page = QRect(form_.Page->mapToGlobal(QPoint(0, 0)), form_.Page->size()).intersected(shown);
    const int controls = form_.Panel1->mapToGlobal(QPoint(0, 0)).x();
    const QRect r = SeriesPlacement(screen->availableGeometry(), form_.geometry(), page, controls, minimumSizeHint(),
                                    ScaledSize(PreferredSize, zoom_), FrameMargins());
    SetPlace(r, ScaledSize(r.size(), 1 / zoom_));
}

QRect SeriesWindow::RunButtons() const {
    QRect buttons;
    for (const QWidget* b : {static_cast<QWidget*>(form_.Button6), static_cast<QWidget*>(form_.Button14),
                             static_cast<QWidget*>(form_.Button7)})
        buttons |= QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
    return buttons;
}

void SeriesWindow::Present() {
    // What the other windows recorded, also where the file's folder is not watched.
    form_.Kept.Refresh();
    if (!isVisible()) Place();
    show();
    raise();
    activateWindow();
}

void SeriesWindow::RestorePlace() {
    if (form_.SettingsFile.isEmpty()) return;
    const Settings kept = Choices();
    const QRect place = kept.Get(Kept::SeriesGeometry);
    if (place.isValid()) place_ = place;
    placeScreen_ = kept.Get(Kept::SeriesScreen);
    placeZoom_ = kept.Get(Kept::SeriesZoom);
    Split->restoreState(kept.Get(Kept::SeriesSplitter));
}

void SeriesWindow::RememberPlace() {
    if (windowState() & Qt::WindowMinimized) return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        place_ = QRect(normalGeometry().topLeft(), ScaledSize(normalGeometry().size(), 1 / zoom_));
    else
        place_ = QRect(geometry().topLeft(), Unzoomed());
    if (const QScreen* screen = form_.screen()) placeScreen_ = screen->availableGeometry();
    placeZoom_ = zoom_;
    Keep(Kept::SeriesGeometry, *place_);
    Keep(Kept::SeriesScreen, placeScreen_);
    Keep(Kept::SeriesZoom, placeZoom_);
    Keep(Kept::SeriesSplitter, Split->saveState());
    Keep(Kept::Topic, Topic->text());
}
