#pragma once

// The controls the window is built from, on Qt widgets: picture controls,
// transparent paint boxes, panels, shapes, the horizontal up-down spinner and
// small factories that give Qt's own controls the designer's geometry, fonts
// and colours.

#include "toolkit/Canvas.h"

#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QWidget>

// Shows a picture unscaled; its canvas draws into the picture and what is
// drawn stays.
class PictureControl : public QWidget {
    Q_OBJECT
public:
    PictureControl(QWidget* parent, int x, int y, const QImage& picture);
    const QImage& Picture() const { return picture_; }
    // The canvas on the picture; the control shows the result at its next paint.
    Canvas& GetCanvas();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QImage zoomed_;  // the picture at the control's size, when that differs
    Canvas canvas_;
};

// What waits to be drawn again, as a few rectangles. A run flushes dozens of
// small rectangles along the orbit between two paints: merging each into a
// region costs more than the paint it saves, while one rectangle around a
// third of a turn repaints most of the view. A rectangle joins the last
// patch if that grows it by no more than its own area, else it starts a
// patch of its own; when all are taken, the two neighbours that waste least
// together are merged first.
class Patches {
public:
    // Adds `r`; returns the patch that now holds it.
    const QRect& Add(const QRect& r);
    bool IsEmpty() const { return count_ == 0; }
    void Clear() { count_ = 0; }
    const QRect* begin() const { return rects_; }
    const QRect* end() const { return rects_ + count_; }

private:
    static constexpr int Capacity = 16;
    QRect rects_[Capacity];
    int count_ = 0;
};

// A transparent drawing surface lying over a picture control. It keeps what
// was last drawn on it, so a window-system repaint shows the same again;
// Refresh clears it, so the picture beneath shows.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    PaintBox(QWidget* parent, int x, int y, int w, int h, QColor color);
    Canvas& GetCanvas() { return canvas_; }
    // Clears the surface and repaints at once.
    void Refresh();
    // Schedules a repaint of what the canvas changed since the last flush.
    void Flush();
    // True while the surface holds nothing but what Refresh left (all transparent).
    bool IsClear() const { return clear_ && canvas_.Dirty().isEmpty(); }
    const QImage& Surface() const { return surface_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage surface_;
    Canvas canvas_;
    QColor color_;
    bool clear_ = true;
    // The surface at the control's size while zoomed, and what of the
    // surface was drawn since it was last scaled.
    const QImage& Zoomed();
    QImage zoomed_;
    Patches unzoomed_;
    // What was flushed since the last paint, in the control's coordinates.
    Patches unpainted_;
};

// A panel: a plain container with a background colour and an optional raised bevel.
class Panel : public QFrame {
    Q_OBJECT
public:
    Panel(QWidget* parent, int x, int y, int w, int h, QColor color, bool bevel);
};

// A filled rectangle with an outline of a given width.
class Shape : public QWidget {
    Q_OBJECT
public:
    Shape(QWidget* parent, int x, int y, int w, int h, QColor fill, QColor outline, int outlineWidth);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_, outline_;
    int outlineWidth_;
};

// Horizontal up-down spinner: two auto-repeating arrows and the arrow keys.
// The position stops at the limits; Click fires only on a real change.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QWidget* parent, int x, int y, int w, int h, int min, int max, int position);
    int Position() const { return position_; }
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetPosition(int p);  // clamps; no event
    void StepBy(int delta);   // as the arrows do: clamps, fires Click on a change
    QToolButton* LeftArrow() const { return left_; }
    QToolButton* RightArrow() const { return right_; }

signals:
    void Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceArrows();
    QToolButton* left_;
    QToolButton* right_;
    int min_, max_, position_;
};

// An edit field under the window's control rules: a program write of the text
// the field already holds is no change at all. (QLineEdit::setText would still
// move the caret to the end and drop the selection and the undo history, so
// a slider writing back the value just typed would scramble an edit in the
// middle of the number.) It also tells whether its latest change was the user
// deleting characters.
class EditField : public QLineEdit {
    Q_OBJECT
public:
    explicit EditField(QWidget* parent);
    // Hides QLineEdit::setText for every caller that holds an EditField.
    void setText(const QString& text);
    // True when the latest change came from the user and only removed characters.
    bool LastChangeWasDeletion() const { return deletion_; }
    // True while the field takes the focus (and Qt selects its text for Tab).
    bool TakingFocus() const { return takingFocus_; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QString previous_;
    qsizetype selectionStart_ = -1, selectionEnd_ = -1;  // as last reported
    bool programWrite_ = false;
    bool deletion_ = false;
    bool takingFocus_ = false;
};

namespace Controls {

QLabel* MakeLabel(QWidget* parent, int x, int y, const QString& text, const QFont& font, QColor color);
QPushButton* MakeButton(QWidget* parent, int x, int y, int w, int h, const QString& text, const QFont& font);
EditField* MakeEdit(QWidget* parent, int x, int y, int w, int h, const QFont& font);
// Read-only, flat one-line border.
EditField* MakeResultField(QWidget* parent, int x, int y, int w, int h, const QFont& font, QColor text);
QScrollBar* MakeSlider(QWidget* parent, int x, int y, int w, int h, int min, int max, int position,
                       int smallStep, int largeStep);
QRadioButton* MakeRadio(QWidget* parent, int x, int y, int w, int h, const QString& text, const QFont& font,
                        QColor color);
QCheckBox* MakeCheckBox(QWidget* parent, int x, int y, int w, int h);
// Text for the ear over what shows it to the eye (a picture of text, labels):
// read-only, drawn in no colour at all, one line per line of `text`, with
// the caret moved by the keys, so that a screen reader reads it line by line
// and all through. It takes the focus by Tab and click.
QPlainTextEdit* MakeReadingText(QWidget* parent, const QRect& designed, const QString& text);
// A grouped toggle button with a glyph whose white (the colour of its
// bottom-left pixel) is transparent.
QToolButton* MakeSpeedButton(QWidget* parent, int x, int y, int w, int h, const QImage& glyph);
// The glyph with its transparent colour made transparent.
QImage TransparentGlyph(const QImage& glyph);

// Hides one control and shows another in its place; when the hidden one had
// the keyboard focus, the shown one takes it over (Qt would pass it on to the
// next control in the Tab order).
void Exchange(QWidget* hidden, QWidget* shown);

// Background of an edit field: the window colour, or yellow when marked.
void SetEditColor(QLineEdit* edit, QColor color);
QColor EditColor(const QLineEdit* edit);

}  // namespace Controls
