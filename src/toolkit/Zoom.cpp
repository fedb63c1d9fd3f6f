#include "toolkit/Zoom.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QProxyStyle>
#include <QScrollBar>
#include <QWidget>

#include <cmath>

namespace Zoom {

namespace {

constexpr const char* DesignProperty = "zykDesignedRect";
constexpr const char* FontProperty = "zykDesignedFont";
constexpr const char* ZoomProperty = "zykZoom";

// A relayout run after the controls are placed; a child of its owner.
class Hook : public QObject {
    Q_OBJECT
public:
    Hook(QWidget* owner, std::function<void(double)> relayout) : QObject(owner), relayout_(std::move(relayout)) {}
    void Run(double z) const { relayout_(z); }

private:
    std::function<void(double)> relayout_;
};

void PlaceAt(QWidget* control, const QRect& designed, double z) {
    QRect r = Scaled(designed, z);
    // A label sized to its text keeps the whole text: a font's advance does
    // not always grow exactly with its pixel size.
    if (auto* label = qobject_cast<QLabel*>(control); label && !label->wordWrap() && z != 1)
        r.setSize(r.size().expandedTo(label->sizeHint()));
    if (control->geometry() != r) control->setGeometry(r);
}

class ZoomStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight: return widget ? Scaled(base, Of(widget)) : base;
        default: return base;
        }
    }
};

}  // namespace

QStyle* MakeStyle(QStyle* base) { return new ZoomStyle(base); }

double Of(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const QVariant z = w->property(ZoomProperty);
        if (z.isValid()) return z.toDouble();
    }
    return 1;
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
    if (f.pixelSize() > 0)
        scaled.setPixelSize(std::max(1, Scaled(f.pixelSize(), z)));
    else
        scaled.setPointSizeF(f.pointSizeF() * z);
    return scaled;
}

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
