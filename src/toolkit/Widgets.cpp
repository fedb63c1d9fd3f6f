#include "toolkit/Widgets.h"

#include "toolkit/Zoom.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

// ---------------------------------------------------------------- PictureControl

PictureControl::PictureControl(QWidget* parent, int x, int y, const QImage& picture)
    : QWidget(parent), picture_(picture.convertToFormat(QImage::Format_RGB32)), canvas_(&picture_) {
    Zoom::Place(this, QRect(x, y, picture_.width(), picture_.height()));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Canvas& PictureControl::GetCanvas() {
    update();
    zoomed_ = QImage();  // what is drawn now shows in a new zoomed copy
    return canvas_;
}

// A bitmap shown at a zoom: scaled smoothly over the whole control; the
// painter is clipped to the region due, so only that is drawn.
static void DrawZoomed(QPainter& p, const QWidget* control, const QImage& bitmap) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(control->rect(), bitmap);
}

// The part of a control that shows the bitmap's rectangle `r`.
static QRect OnControl(const QRect& r, const QImage& bitmap, const QWidget* control) {
    if (control->size() == bitmap.size()) return r;
    const double sx = double(control->width()) / bitmap.width(), sy = double(control->height()) / bitmap.height();
    // One pixel more all round for the smoothing filter's reach.
    return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void PictureControl::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (size() == picture_.size()) {
        for (const QRect& r : event->region()) p.drawImage(r, picture_, r);
        return;
    }
    // Zoomed, the picture is scaled once and copied from then on: a surface
    // drawn over it during a run repaints it many times a second.
    if (zoomed_.size() != size()) {
        zoomed_ = QImage(size(), picture_.format());
        QPainter scale(&zoomed_);
        DrawZoomed(scale, this, picture_);
    }
    for (const QRect& r : event->region()) p.drawImage(r, zoomed_, r);
}

// ---------------------------------------------------------------- PaintBox

static qint64 Area(const QRect& r) { return qint64(r.width()) * r.height(); }

const QRect& Patches::Add(const QRect& r) {
    // Strokes follow one another, so the last patch is the likeliest home.
    if (count_ > 0) {
        QRect& last = rects_[count_ - 1];
        const QRect grown = last | r;
        if (Area(grown) - Area(last) <= Area(r)) return last = grown;
    }
    if (count_ == Capacity) {
        // Full: the two neighbours in time that waste least together become one.
        int best = 0;
        qint64 bestWaste = 0;
        for (int i = 0; i + 1 < count_; ++i) {
            const qint64 waste = Area(rects_[i] | rects_[i + 1]) - Area(rects_[i]) - Area(rects_[i + 1]);
            if (i == 0 || waste < bestWaste) best = i, bestWaste = waste;
        }
        rects_[best] |= rects_[best + 1];
        std::copy(rects_ + best + 2, rects_ + count_, rects_ + best + 1);
        --count_;
    }
    rects_[count_] = r;
    return rects_[count_++];
}

PaintBox::PaintBox(QWidget* parent, int x, int y, int w, int h, QColor color)
    : QWidget(parent), surface_(w, h, QImage::Format_ARGB32_Premultiplied), canvas_(&surface_), color_(color) {
    Zoom::Place(this, QRect(x, y, w, h));
    surface_.fill(Qt::transparent);
    canvas_.BrushColor = color_;
}

void PaintBox::Refresh() {
    surface_.fill(Qt::transparent);
    if (!zoomed_.isNull()) zoomed_.fill(Qt::transparent);
    unzoomed_.Clear();
    canvas_.TakeDirty();
    canvas_.BrushColor = color_;
    clear_ = true;
    repaint();
}

void PaintBox::Flush() {
    const QRect r = canvas_.TakeDirty();
    clear_ = false;
    if (r.isEmpty()) return;
    if (size() != surface_.size()) unzoomed_.Add(r);
    update(unpainted_.Add(OnControl(r, surface_, this)));
}

// Zoomed, the surface is kept scaled, and only what was drawn since is
// scaled again: a sweep of the trace would otherwise scale the whole of it
// at every repaint. What is scaled again reaches a source pixel further, so
// that every pixel the smoothing filter takes a changed pixel into is new.
const QImage& PaintBox::Zoomed() {
    if (zoomed_.size() != size()) {
        zoomed_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        unzoomed_.Clear();
        unzoomed_.Add(surface_.rect());
    }
    // Drawn, not yet flushed: shown all the same.
    if (!canvas_.Dirty().isEmpty()) unzoomed_.Add(canvas_.Dirty());
    if (!unzoomed_.IsEmpty()) {
        QPainter p(&zoomed_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& r : unzoomed_) {
            p.setClipRect(OnControl(r.adjusted(-1, -1, 1, 1), surface_, this));
            DrawZoomed(p, this, surface_);
        }
        unzoomed_.Clear();
    }
    return zoomed_;
}

void PaintBox::paintEvent(QPaintEvent* event) {
    // Like the surface it stands for, a repaint resets the brush to the box's colour.
    canvas_.BrushColor = color_;
    unpainted_.Clear();
    if (IsClear()) return;  // drawn but not yet flushed counts as drawn
    QPainter p(this);
    const QImage& shown = size() == surface_.size() ? surface_ : Zoomed();
    for (const QRect& r : event->region()) p.drawImage(r, shown, r);
}

// ---------------------------------------------------------------- Panel, Shape

Panel::Panel(QWidget* parent, int x, int y, int w, int h, QColor color, bool bevel) : QFrame(parent) {
    Zoom::Place(this, QRect(x, y, w, h));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    setAutoFillBackground(true);
    if (bevel) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        // The bevel grows with the zoom.
        const auto bevelWidth = [this](double z) { setLineWidth(Zoom::Scaled(1, z)); };
        bevelWidth(Zoom::Of(this));
        Zoom::OnZoom(this, bevelWidth);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
}

Shape::Shape(QWidget* parent, int x, int y, int w, int h, QColor fill, QColor outline, int outlineWidth)
    : QWidget(parent), fill_(fill), outline_(outline), outlineWidth_(outlineWidth) {
    Zoom::Place(this, QRect(x, y, w, h));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), outline_);
    // The outline grows with the zoom, never below one pixel; its inner edges
    // are rounded on the page, as the edges of what lies inside it are.
    const int o = outlineWidth_;
    const QRect inner = Zoom::Inside(this, QRect(QPoint(0, 0), Zoom::Designed(this).size()).adjusted(o, o, -o, -o));
    p.fillRect(inner & rect().adjusted(1, 1, -1, -1), fill_);
}

// ---------------------------------------------------------------- UpDown

UpDown::UpDown(QWidget* parent, int x, int y, int w, int h, int min, int max, int position)
    : QWidget(parent), min_(min), max_(max), position_(position) {
    setFocusPolicy(Qt::ClickFocus);
    left_ = new QToolButton(this);
    right_ = new QToolButton(this);
    left_->setArrowType(Qt::LeftArrow);
    right_->setArrowType(Qt::RightArrow);
    Zoom::Place(this, QRect(x, y, w, h));
    PlaceArrows();
    for (QToolButton* b : {left_, right_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(left_, &QToolButton::clicked, this, [this] { setFocus(); StepBy(-1); });
    connect(right_, &QToolButton::clicked, this, [this] { setFocus(); StepBy(1); });
}

void UpDown::PlaceArrows() {
    const int half = width() / 2;
    left_->setGeometry(0, 0, half, height());
    right_->setGeometry(half, 0, width() - half, height());
}

void UpDown::resizeEvent(QResizeEvent*) { PlaceArrows(); }

void UpDown::SetPosition(int p) { position_ = std::clamp(p, min_, max_); }

void UpDown::StepBy(int delta) {
    const int p = std::clamp(position_ + delta, min_, max_);
    if (p == position_) return;
    position_ = p;
    emit Click();
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        StepBy(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        StepBy(1);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

// ---------------------------------------------------------------- EditField

// True when `now` is `before` with one run of characters taken out that
// covers the characters from `from` to `to` (none when `to` is not beyond it).
static bool IsRemoval(const QString& before, const QString& now, qsizetype from, qsizetype to) {
    const qsizetype removed = before.size() - now.size();
    if (removed <= 0) return false;
    for (qsizetype head = 0; head <= std::min(now.size(), from); ++head) {
        if (head + removed < to) continue;
        if (QStringView(now).left(head) == QStringView(before).left(head) &&
            QStringView(now).mid(head) == QStringView(before).mid(head + removed))
            return true;
    }
    return false;
}

EditField::EditField(QWidget* parent) : QLineEdit(parent) {
    // Qt reports a change before the selection it dropped, so the selection
    // seen here is the one the change started from.
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        selectionStart_ = selectionStart();
        selectionEnd_ = selectionStart_ + selectionLength();
    });
    // Connected before any handler, so handlers see this change's verdict.
    // Typing or pasting over a selection removes it too, but puts something
    // in its place: only a removal of the whole selection is a deletion.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) {
        const bool selected = selectionStart_ >= 0 && selectionEnd_ > selectionStart_;
        deletion_ = !programWrite_ && IsRemoval(previous_, now, selected ? selectionStart_ : previous_.size(),
                                                 selected ? selectionEnd_ : 0);
        previous_ = now;
    });
}

void EditField::focusInEvent(QFocusEvent* event) {
    takingFocus_ = true;
    QLineEdit::focusInEvent(event);
    takingFocus_ = false;
}

void EditField::setText(const QString& text) {
    if (text == this->text()) return;
    const bool outer = programWrite_;
    programWrite_ = true;
    QLineEdit::setText(text);
    programWrite_ = outer;
}

// ---------------------------------------------------------------- factories

namespace Controls {

static void SetTextColor(QWidget* w, QColor color) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::ButtonText, color);
    w->setPalette(pal);
}

QLabel* MakeLabel(QWidget* parent, int x, int y, const QString& text, const QFont& font, QColor color) {
    auto* l = new QLabel(text, parent);
    Zoom::SetFont(l, font);
    SetTextColor(l, color);
    // Labels size themselves to their text (made, like every control, at zoom 1).
    Zoom::Place(l, QRect(QPoint(x, y), l->sizeHint()));
    return l;
}

QPlainTextEdit* MakeReadingText(QWidget* parent, const QRect& designed, const QString& text) {
    auto* t = new QPlainTextEdit(parent);
    t->setReadOnly(true);  // before the text: a screen reader asks for its kind as it arrives
    t->setPlainText(text);
    t->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    t->setLineWrapMode(QPlainTextEdit::NoWrap);
    t->setFrameShape(QFrame::NoFrame);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setCursorWidth(0);
    t->setContextMenuPolicy(Qt::NoContextMenu);
    QPalette pal = t->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Text, QPalette::Highlight,
                                     QPalette::HighlightedText})
        pal.setColor(role, Qt::transparent);
    t->setPalette(pal);
    t->setAutoFillBackground(false);
    t->viewport()->setAutoFillBackground(false);
    t->setFocusPolicy(Qt::StrongFocus);
    Zoom::Place(t, designed);
    return t;
}

QPushButton* MakeButton(QWidget* parent, int x, int y, int w, int h, const QString& text, const QFont& font) {
    auto* b = new QPushButton(text, parent);
    Zoom::SetFont(b, font);
    Zoom::Place(b, QRect(x, y, w, h));
    b->setAutoDefault(true);  // Enter clicks the focused button, as Space does
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

EditField* MakeEdit(QWidget* parent, int x, int y, int w, int h, const QFont& font) {
    auto* e = new EditField(parent);
    Zoom::SetFont(e, font);
    Zoom::Place(e, QRect(x, y, w, h));
    SetTextColor(e, Qt::black);
    SetEditColor(e, Qt::white);
    return e;
}

EditField* MakeResultField(QWidget* parent, int x, int y, int w, int h, const QFont& font, QColor text) {
    EditField* e = MakeEdit(parent, x, y, w, h, font);
    e->setReadOnly(true);
    e->setFrame(false);
    // The border grows with the zoom; the pixel beside the text is a text
    // margin, not padding, so the zoom's text fitting scales it.
    const auto border = [e](double z) {
        const QString sheet =
            QString("QLineEdit { border: %1px solid black; background: white; padding: 0px; }").arg(Zoom::Scaled(1, z));
        if (e->styleSheet() != sheet) e->setStyleSheet(sheet);
    };
    border(Zoom::Of(e));
    Zoom::OnZoom(e, border);
    e->setTextMargins(1, 0, 1, 0);
    SetTextColor(e, text);
    return e;
}

// A horizontal QScrollBar inverts its controls so that a vertical one scrolls
// content the natural way; for Left/Right that makes Right decrease. The
// slider keeps the rest of the scroll bar's keys (Up/PageUp decrease, Home/End).
// Qt's scroll bars show no focus, so the slider that the keys move draws a
// frame, two pixels at the zoom, in the colour the style outlines a focused
// button with.
class Slider : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* event) override {
        QScrollBar::paintEvent(event);
        if (!hasFocus()) return;
        QPainter p(this);
        const QColor colour = palette().color(QPalette::Highlight).darker(125);
        const QRect r = rect();
        const int w = Zoom::Scaled(2, Zoom::Of(this));
        p.fillRect(r.x(), r.y(), r.width(), w, colour);
        p.fillRect(r.x(), r.bottom() - w + 1, r.width(), w, colour);
        p.fillRect(r.x(), r.y(), w, r.height(), colour);
        p.fillRect(r.right() - w + 1, r.y(), w, r.height(), colour);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (orientation() == Qt::Horizontal && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
            triggerAction(event->key() == Qt::Key_Left ? SliderSingleStepSub : SliderSingleStepAdd);
            event->accept();
            return;
        }
        QScrollBar::keyPressEvent(event);
    }
};

QScrollBar* MakeSlider(QWidget* parent, int x, int y, int w, int h, int min, int max, int position,
                       int smallStep, int largeStep) {
    auto* s = new Slider(Qt::Horizontal, parent);
    Zoom::Place(s, QRect(x, y, w, h));
    s->setRange(min, max);
    s->setValue(position);
    s->setSingleStep(smallStep);
    s->setPageStep(largeStep);
    s->setFocusPolicy(Qt::StrongFocus);
    return s;
}

// The style fills an unchosen indicator with a white disc and marks the
// chosen one with a dark dot on it: on a dark panel the white disc is what
// reads as chosen. Here the indicator is a ring in the caption's colour
// around the panel's own ground, with a filled dot inside when chosen. Caption
// and focus frame are the style's; the ring and dot grow with the indicator,
// which grows with the zoom.
class RadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        QStyleOptionButton caption = option;
        caption.rect = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
        p.drawControl(QStyle::CE_RadioButtonLabel, caption);
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = style()->subElementRect(QStyle::SE_RadioButtonFocusRect, &option, this);
            p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
        const QRectF box = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
        const double d = std::min(box.width(), box.height());
        if (d <= 0) return;
        const QPointF centre = box.center();
        const double ringWidth = std::max(1.0, d / 9);
        QColor colour = option.palette.color(QPalette::WindowText);
        if (option.state & QStyle::State_Sunken) colour.setAlphaF(0.7);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colour, ringWidth));
        p.setBrush(Qt::NoBrush);
        const double ring = (d - ringWidth) / 2;
        p.drawEllipse(centre, ring, ring);
        if (!isChecked()) return;
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        const double dot = d * 0.24;
        p.drawEllipse(centre, dot, dot);
    }
};

QRadioButton* MakeRadio(QWidget* parent, int x, int y, int w, int h, const QString& text, const QFont& font,
                        QColor color) {
    auto* r = new RadioButton(text, parent);
    Zoom::SetFont(r, font);
    SetTextColor(r, color);
    Zoom::Place(r, QRect(x, y, w, h));
    return r;
}

QCheckBox* MakeCheckBox(QWidget* parent, int x, int y, int w, int h) {
    auto* c = new QCheckBox(parent);
    Zoom::Place(c, QRect(x, y, w, h));
    c->setFocusPolicy(Qt::StrongFocus);
    return c;
}

QImage TransparentGlyph(const QImage& glyph) {
    QImage g = glyph.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = g.pixel(0, g.height() - 1);
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            if (g.pixel(x, y) == key) g.setPixel(x, y, qRgba(0, 0, 0, 0));
    return g;
}

QToolButton* MakeSpeedButton(QWidget* parent, int x, int y, int w, int h, const QImage& glyph) {
    auto* b = new QToolButton(parent);
    Zoom::Place(b, QRect(x, y, w, h));
    b->setCheckable(true);
    b->setAutoExclusive(true);
    b->setFocusPolicy(Qt::NoFocus);
    // The glyph grows with the button, smoothly, from its designed pixels.
    const QImage clear = TransparentGlyph(glyph);
    const auto showGlyph = [b, clear](double z) {
        const QSize size(Zoom::Scaled(clear.width(), z), Zoom::Scaled(clear.height(), z));
        b->setIcon(QIcon(QPixmap::fromImage(
            z == 1 ? clear : clear.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))));
        b->setIconSize(size);
    };
    showGlyph(Zoom::Of(b));
    Zoom::OnZoom(b, showGlyph);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return b;
}

void Exchange(QWidget* hidden, QWidget* shown) {
    const bool hadFocus = hidden->hasFocus();
    if (hadFocus) {
        // Handed over before the hide, so the focus never passes through the
        // next control in the Tab order.
        shown->show();
        shown->setFocus(Qt::OtherFocusReason);
        hidden->hide();
        return;
    }
    hidden->hide();
    shown->show();
}

void SetEditColor(QLineEdit* edit, QColor color) {
    QPalette pal = edit->palette();
    if (pal.color(QPalette::Base) == color) return;
    pal.setColor(QPalette::Base, color);
    edit->setPalette(pal);
}

QColor EditColor(const QLineEdit* edit) { return edit->palette().color(QPalette::Base); }

}  // namespace Controls
