#include "toolkit/Zoom.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Zoom {

namespace {

constexpr const char* DesignProperty = "zykDesignedRect";
constexpr const char* FontProperty = "zykDesignedFont";
constexpr const char* ZoomProperty = "zykZoom";
constexpr const char* MarginsProperty = "zykDesignedTextMargins";
// QLineEdit's own margin each side of its text, beside its text margins.
constexpr int LineEditMargin = 2;

// A relayout run after the controls are placed; a child of its owner.
class Hook : public QObject {
    Q_OBJECT
public:
    Hook(QWidget* owner, std::function<void(double)> relayout) : QObject(owner), relayout_(std::move(relayout)) {}
    void Run(double z) const { relayout_(z); }

private:
    std::function<void(double)> relayout_;
};

// Where `w`'s top-left corner was designed on the page that holds it: when
// `w` is that page or every control between is laid out by the zoom.
std::optional<QPoint> DesignedOnPage(const QWidget* w) {
    QPoint at;
    for (; w; w = w->parentWidget()) {
        if (w->property(ZoomProperty).isValid()) return at;
        const QVariant d = w->property(DesignProperty);
        if (!d.isValid()) return std::nullopt;
        at += d.toRect().topLeft();
    }
    return std::nullopt;
}

QRect InsideAt(const QWidget* control, const QRect& designed, double z) {
    if (z == 1) return designed;
    const std::optional<QPoint> origin = control ? DesignedOnPage(control) : std::nullopt;
    if (!origin) return Scaled(designed, z);
    // Edges are rounded where they lie on the page, not in the parent, so a
    // control meets its parent's edges and its parent's neighbours' too.
    return Scaled(designed.translated(*origin), z).translated(-Scaled(origin->x(), z), -Scaled(origin->y(), z));
}

// The width a line edit has for its text, `width` wide with `margins`: inside
// the style's frame, the text margins and its own margins, less the pixel it
// keeps for the cursor after the text (a wider text scrolls, its head out of
// sight).
int TextRoom(const QLineEdit* edit, int width, const QMargins& margins) {
    const QStyle* style = edit->style();
    QStyleOptionFrame option;  // as QLineEdit fills it
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly()) option.state |= QStyle::State_ReadOnly;
    const int frame = edit->width() - style->subElementRect(QStyle::SE_LineEditContents, &option, edit).width();
    return width - frame - margins.left() - margins.right() - 2 * LineEditMargin - 1;
}

// A line edit's text keeps its designed distance from the frame times the
// zoom (its own margins counted in), and a font small enough that what fit
// the designed field fits the zoomed one: the frame does not shrink with it.
void FitLineEdit(QLineEdit* edit, double z) {
    QVariant recorded = edit->property(MarginsProperty);
    if (!recorded.isValid()) {
        // Until the page is first zoomed, its margins are the designed ones.
        if (z == 1) return;
        recorded = QVariant::fromValue(edit->textMargins());
        edit->setProperty(MarginsProperty, recorded);
    }
    const QMargins designed = recorded.value<QMargins>();
    const auto side = [z](int m) { return z == 1 ? m : std::max(0, Scaled(m + LineEditMargin, z) - LineEditMargin); };
    const QMargins margins(side(designed.left()), designed.top(), side(designed.right()), designed.bottom());
    if (edit->textMargins() != margins) edit->setTextMargins(margins);
    const QVariant font = edit->property(FontProperty);
    if (z == 1 || !font.isValid()) return;  // the font is the designed one
    const int designedRoom = TextRoom(edit, Designed(edit).width(), designed);
    if (designedRoom <= 0) return;
    const double room = double(TextRoom(edit, edit->width(), margins)) / designedRoom;
    QFont f = Scaled(font.value<QFont>(), std::min(z, room));
    // Where a font engine rounds advances to its hinting (Windows), a text
    // does not narrow in proportion to the pixel size: smaller still until
    // the field's figures take no more than their designed width does.
    const QString figures = QStringLiteral("0123456789,");
    const double most = QFontMetricsF(font.value<QFont>()).horizontalAdvance(figures) * std::min(z, room);
    while (f.pixelSize() > 1 && QFontMetricsF(f).horizontalAdvance(figures) > most) f.setPixelSize(f.pixelSize() - 1);
    if (edit->font() != f) edit->setFont(f);
}

void PlaceAt(QWidget* control, const QRect& designed, double z) {
    QRect r = InsideAt(control->parentWidget(), designed, z);
    // A label sized to its text keeps the whole text: a font's advance does
    // not always grow exactly with its pixel size.
    if (auto* label = qobject_cast<QLabel*>(control); label && !label->wordWrap() && z != 1)
        r.setSize(r.size().expandedTo(label->sizeHint()));
    if (control->geometry() != r) control->setGeometry(r);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) FitLineEdit(edit, z);
}

double program = 1;

// The windows whose fonts come from the application, not from the widget
// they open for (what lies in them, a dialog's lists and combo boxes, takes
// theirs).
constexpr const char* PopupClasses[]{"QMenu", "QTipLabel", "QDialog"};

void Ring(QPainter& p, const QRect& r, int width, QColor colour) {
    p.fillRect(r.x(), r.y(), r.width(), width, colour);
    p.fillRect(r.x(), r.bottom() - width + 1, r.width(), width, colour);
    p.fillRect(r.x(), r.y(), width, r.height(), colour);
    p.fillRect(r.right() - width + 1, r.y(), width, r.height(), colour);
}

}  // namespace

// A light line two pixels wide outside a dark one pixel wide, at the zoom.
int FocusMarkWidth(double z) { return Scaled(2, z) + Scaled(1, z); }

void PaintFocusMark(QPainter& p, const QRect& outer, double z, QColor light, QColor dark) {
    const int l = Scaled(2, z);
    Ring(p, outer, l, light);
    Ring(p, outer.adjusted(l, l, -l, -l), Scaled(1, z), dark);
}

double Of(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const QVariant z = w->property(ZoomProperty);
        if (z.isValid()) return z.toDouble();
    }
    return program;
}

double Program() { return program; }

void SetProgram(double z) {
    if (z == program) return;
    program = z;
    // Each one's font at zoom 1 (a platform may give menus or tooltips their
    // own), kept from before the first zoom replaced it.
    static QHash<QByteArray, QFont> designed;
    for (const char* popup : PopupClasses) {
        if (!designed.contains(popup)) designed.insert(popup, QApplication::font(popup));
        QApplication::setFont(Scaled(designed.value(popup), z), popup);
    }
}

void MakePage(QWidget* page, const QSize& designed) {
    page->setProperty(ZoomProperty, 1.0);
    Place(page, QRect(QPoint(0, 0), designed));
}

int Scaled(int v, double z) { return z == 1 ? v : int(std::lround(v * z)); }

QRect Scaled(const QRect& r, double z) {
    if (z == 1) return r;
    const int left = Scaled(r.x(), z), top = Scaled(r.y(), z);
    return {left, top, Scaled(r.x() + r.width(), z) - left, Scaled(r.y() + r.height(), z) - top};
}

QFont Scaled(const QFont& f, double z) {
    if (z == 1) return f;
    QFont scaled = f;
    // Rounded down: a text's advance grows with the pixel size, so a text
    // then takes at most its designed width times the zoom.
    if (f.pixelSize() > 0)
        scaled.setPixelSize(std::max(1, int(std::floor(f.pixelSize() * z + 1e-9))));
    else
        scaled.setPointSizeF(f.pointSizeF() * z);
    return scaled;
}

QRect Inside(const QWidget* control, const QRect& designed) { return InsideAt(control, designed, Of(control)); }

void Place(QWidget* control, const QRect& designed) {
    control->setProperty(DesignProperty, designed);
    PlaceAt(control, designed, Of(control));
}

void SetFont(QWidget* control, const QFont& designed) {
    control->setProperty(FontProperty, designed);
    control->setFont(Scaled(designed, Of(control)));
}

QRect Designed(const QWidget* control) {
    const QVariant d = control->property(DesignProperty);
    return d.isValid() ? d.toRect() : control->geometry();
}

void SetWindowZoom(QWidget* window, double z) { window->setProperty(ZoomProperty, z); }

void OnZoom(QWidget* owner, std::function<void(double)> relayout) { new Hook(owner, std::move(relayout)); }

void Apply(QWidget* page, double z) {
    page->setProperty(ZoomProperty, z);
    page->resize(Scaled(Designed(page), z).size());
    const QList<QWidget*> controls = page->findChildren<QWidget*>();
    // Fonts first: a label's size follows its font.
    for (QWidget* c : controls) {
        const QVariant font = c->property(FontProperty);
        if (font.isValid()) {
            const QFont f = Scaled(font.value<QFont>(), z);
            if (c->font() != f) c->setFont(f);
        }
    }
    for (QWidget* c : controls) {
        const QVariant d = c->property(DesignProperty);
        if (d.isValid()) PlaceAt(c, d.toRect(), z);
    }
    for (const Hook* h : page->findChildren<Hook*>()) h->Run(z);
}

namespace {
QAbstractScrollArea* ScrollAreaOf(QWidget* page) {
    return page->parentWidget() ? qobject_cast<QAbstractScrollArea*>(page->parentWidget()->parentWidget()) : nullptr;
}
}  // namespace

DesignedSize::DesignedSize(QWidget* page) : page_(page), zoom_(Of(page)) {
    if (zoom_ == 1) return;
    if (QAbstractScrollArea* area = ScrollAreaOf(page_))
        scrolled_ = {area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()};
    Apply(page_, 1);
}

DesignedSize::~DesignedSize() {
    if (zoom_ == 1) return;
    Apply(page_, zoom_);
    if (QAbstractScrollArea* area = ScrollAreaOf(page_)) {
        area->horizontalScrollBar()->setValue(scrolled_.x());
        area->verticalScrollBar()->setValue(scrolled_.y());
    }
}

}  // namespace Zoom

#include "Zoom.moc"