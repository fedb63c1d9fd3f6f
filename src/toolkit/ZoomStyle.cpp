// The style at the zoom: the lengths the base style fixes in pixels, and the
// arrows and indicators it draws at a fixed size, grown with the zoom of the
// widget asked about.

#include "toolkit/Zoom.h"

#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace Zoom {

namespace {

constexpr const char* FittedProperty = "zykTitlesFitted";

// The widget a style is asked about: named, or the one the option was made from.
const QWidget* Asked(const QStyleOption* option, const QWidget* widget) {
    if (widget) return widget;
    return option ? qobject_cast<const QWidget*>(option->styleObject) : nullptr;
}

double ZoomOf(const QWidget* w) { return w ? Of(w) : Program(); }

// Widens each column of a header to its title whenever the header is shown.
void FitTitles(QHeaderView* header) {
    for (int i = 0; i < header->count(); ++i) {
        QStyleOptionHeader option;
        option.initFrom(header);
        option.section = i;
        option.orientation = header->orientation();
        option.text = header->model()->headerData(i, header->orientation()).toString();
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == i)
            option.sortIndicator = QStyleOptionHeader::SortDown;
        const int title = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
        if (header->sectionSize(i) < title) header->resizeSection(i, title);
    }
}

class TitleFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) FitTitles(static_cast<QHeaderView*>(watched));
        return false;
    }
};

class ZoomStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        const QWidget* asked = Asked(option, widget);
        switch (metric) {
        case PM_FocusFrameHMargin:
        case PM_FocusFrameVMargin:
            // The program's one focus frame is the keyboard focus mark,
            // which lies in the frame's margin.
            if (asked && asked->inherits("QFocusFrame")) return FocusMarkWidth(ZoomOf(asked));
            [[fallthrough]];
        case PM_ButtonMargin:
        case PM_ButtonDefaultIndicator:
        case PM_MenuButtonIndicator:
        case PM_ButtonShiftHorizontal:
        case PM_ButtonShiftVertical:
        case PM_DefaultFrameWidth:
        case PM_SpinBoxFrameWidth:
        case PM_ComboBoxFrameWidth:
        case PM_ScrollBarExtent:
        case PM_ScrollBarSliderMin:
        case PM_SplitterWidth:
        case PM_MenuScrollerHeight:
        case PM_MenuHMargin:
        case PM_MenuVMargin:
        case PM_MenuPanelWidth:
        case PM_MenuTearoffHeight:
        case PM_MenuDesktopFrameWidth:
        case PM_SubMenuOverlap:
        case PM_MenuBarPanelWidth:
        case PM_MenuBarItemSpacing:
        case PM_MenuBarVMargin:
        case PM_MenuBarHMargin:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_HeaderMargin:
        case PM_HeaderMarkSize:
        case PM_HeaderGripMargin:
        case PM_HeaderDefaultSectionSizeHorizontal:
        case PM_HeaderDefaultSectionSizeVertical:
        case PM_ToolTipLabelFrameWidth:
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
        case PM_SmallIconSize:
        case PM_LargeIconSize:
        case PM_IconViewIconSize:
        case PM_ListViewIconSize:
        case PM_ToolBarIconSize:
        case PM_ButtonIconSize:
        case PM_MessageBoxIconSize:
        case PM_TreeViewIndentation:
        case PM_LayoutLeftMargin:
        case PM_LayoutTopMargin:
        case PM_LayoutRightMargin:
        case PM_LayoutBottomMargin:
        case PM_LayoutHorizontalSpacing:
        case PM_LayoutVerticalSpacing:
        case PM_ScrollView_ScrollBarSpacing:
        case PM_ScrollView_ScrollBarOverlap:
        case PM_TextCursorWidth:
        case PM_SizeGripSize:
            // Negative values stand for "as the style decides elsewhere".
            return base > 0 ? Scaled(base, ZoomOf(asked)) : base;
        default: return base;
        }
    }

    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2, Qt::Orientation orientation,
                      const QStyleOption* option, const QWidget* widget) const override {
        const int base = QProxyStyle::layoutSpacing(control1, control2, orientation, option, widget);
        return base > 0 ? Scaled(base, ZoomOf(Asked(option, widget))) : base;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const double z = ZoomOf(Asked(option, widget));
        if (z > 1 && option) {
            std::optional<Qt::ArrowType> arrow = ArrowOf(element);
            if (auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
                header && element == PE_IndicatorHeaderArrow && header->sortIndicator != QStyleOptionHeader::None) {
                // Which way the base style points it.
#ifdef Q_OS_LINUX
                arrow = header->sortIndicator & QStyleOptionHeader::SortDown ? Qt::DownArrow : Qt::UpArrow;
#else
                arrow = header->sortIndicator & QStyleOptionHeader::SortUp ? Qt::DownArrow : Qt::UpArrow;
#endif
            }
            if (arrow) {
                QColor colour = option->palette.color(QPalette::WindowText);
                colour.setAlpha(160);
                return DrawArrow(painter, *arrow, option->rect, colour, z);
            }
        }
        // The base style edges a menu and a tooltip with a one-pixel line.
        const int lines = Scaled(1, z);
        if (lines > 1 && element == PE_PanelMenu)
            if (auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option))
                return DrawInside(element, *item, lines, painter, widget);
        if (lines > 1 && element == PE_PanelTipLabel)
            if (auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option))
                return DrawInside(element, *frame, lines, painter, widget);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // Qt's file dialog sizes its list's columns once, from its font at
    // zoom 1 or from the last time it was open: each column is widened to its
    // title when the dialog is made ready to show.
    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        auto* header = qobject_cast<QHeaderView*>(widget);
        if (header && widget->window()->inherits("QFileDialog") && !header->property(FittedProperty).isValid()) {
            header->setProperty(FittedProperty, true);
            header->installEventFilter(new TitleFitter(header));
        }
    }
    using QProxyStyle::polish;

    // The message boxes' icons come as pictures of a few sizes, which an icon
    // does not enlarge: zoomed beyond them, the largest is scaled smoothly.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        QIcon base = QProxyStyle::standardIcon(icon, option, widget);
        const double z = ZoomOf(Asked(option, widget));
        const bool boxIcon = icon == SP_MessageBoxInformation || icon == SP_MessageBoxWarning ||
                             icon == SP_MessageBoxCritical || icon == SP_MessageBoxQuestion;
        if (z <= 1 || !boxIcon || base.isNull()) return base;
        QSize largest;
        for (const QSize& s : base.availableSizes())
            if (s.width() > largest.width()) largest = s;
        // As large as at zoom 1, times the zoom.
        int size = QProxyStyle::pixelMetric(PM_MessageBoxIconSize, option, widget);
        if (largest.isValid()) size = std::min(size, largest.width());
        size = Scaled(size, z);
        const QPixmap picture = base.pixmap(largest.isValid() ? largest : QSize(size, size));
        if (picture.width() >= size) return base;
        return QIcon(picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

    // The base style draws its arrows at most 8 pixels wide, whatever the
    // zoom: zoomed, the scroll bars', combo boxes' and spin boxes' arrows are
    // left out of its drawing (drawn in no colour) and drawn here, grown.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const double z = ZoomOf(Asked(option, widget));
        if (z > 1) {
            if (auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option); bar && control == CC_ScrollBar) {
                QStyleOptionSlider plain = *bar;
                plain.palette.setColor(QPalette::WindowText, Qt::transparent);
                QProxyStyle::drawComplexControl(control, &plain, painter, widget);
                QColor colour = bar->palette.color(QPalette::WindowText);
                colour.setAlpha(160);
                const bool horizontal = bar->orientation == Qt::Horizontal;
                const bool leftToRight = bar->direction == Qt::LeftToRight;
                const Qt::ArrowType sub = horizontal ? (leftToRight ? Qt::LeftArrow : Qt::RightArrow) : Qt::UpArrow;
                const Qt::ArrowType add = horizontal ? (leftToRight ? Qt::RightArrow : Qt::LeftArrow) : Qt::DownArrow;
                if (bar->subControls & SC_ScrollBarSubLine)
                    DrawArrow(painter, sub, subControlRect(control, bar, SC_ScrollBarSubLine, widget), colour, z);
                if (bar->subControls & SC_ScrollBarAddLine)
                    DrawArrow(painter, add, subControlRect(control, bar, SC_ScrollBarAddLine, widget), colour, z);
                return;
            }
            if (auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option); combo && control == CC_ComboBox) {
                QStyleOptionComboBox plain = *combo;
                for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                    plain.palette.setColor(role, Qt::transparent);
                QProxyStyle::drawComplexControl(control, &plain, painter, widget);
                if (combo->subControls & SC_ComboBoxArrow) {
                    QColor colour = combo->palette.color(QPalette::ButtonText);
                    colour.setAlpha(160);
                    DrawArrow(painter, Qt::DownArrow, subControlRect(control, combo, SC_ComboBoxArrow, widget), colour,
                              z);
                }
                return;
            }
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    // A drop-down list's arrow button is as wide as at zoom 1 times the zoom.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        QRect r = QProxyStyle::subControlRect(control, option, sub, widget);
        const double z = ZoomOf(Asked(option, widget));
        if (z <= 1 || control != CC_ComboBox || (sub != SC_ComboBoxArrow && sub != SC_ComboBoxEditField)) return r;
        const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
        const int grown = std::min(Scaled(arrow.width(), z), option->rect.width() / 2) - arrow.width();
        if (grown <= 0) return r;
        const bool leftToRight = option->direction != Qt::RightToLeft;
        if (sub == SC_ComboBoxArrow) return leftToRight ? r.adjusted(-grown, 0, 0, 0) : r.adjusted(0, 0, grown, 0);
        return leftToRight ? r.adjusted(0, 0, -grown, 0) : r.adjusted(grown, 0, 0, 0);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        const double z = ZoomOf(Asked(option, widget));
        if (z == 1) return size;
        switch (type) {
        case CT_MenuItem:
            // The base style pads an item by fixed pixels around its text.
            if (auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                const int text = item->menuItemType == QStyleOptionMenuItem::Separator ? 0
                                                                                       : item->fontMetrics.height();
                if (size.height() > text) size.setHeight(text + Scaled(size.height() - text, z));
                if (size.width() > contents.width())
                    size.setWidth(contents.width() + Scaled(size.width() - contents.width(), z));
            }
            break;
        case CT_PushButton:
            // Fusion makes a button with text at least 80 pixels wide.
            if (auto* button = qstyleoption_cast<const QStyleOptionButton*>(option); button && !button->text.isEmpty())
                size.setWidth(std::max(size.width(), Scaled(80, z)));
            break;
        default: break;
        }
        return size;
    }

private:
    static std::optional<Qt::ArrowType> ArrowOf(PrimitiveElement element) {
        switch (element) {
        case PE_IndicatorArrowUp: return Qt::UpArrow;
        case PE_IndicatorArrowDown: return Qt::DownArrow;
        case PE_IndicatorArrowLeft: return Qt::LeftArrow;
        case PE_IndicatorArrowRight: return Qt::RightArrow;
        default: return std::nullopt;
        }
    }

    // A filled triangle in the middle of `r`, as wide and as long as the base
    // style draws it at zoom 1 (8 by about 4.6 pixels at most) times the zoom.
    static void DrawArrow(QPainter* painter, Qt::ArrowType type, const QRect& r, const QColor& colour, double z) {
        if (r.width() <= 1 || r.height() <= 1) return;
        const double across = std::min({8 * z, double(r.width()), double(r.height())});
        const double along = across * 8 / 14;
        const bool sideways = type == Qt::LeftArrow || type == Qt::RightArrow;
        QRectF a(0, 0, sideways ? along : across, sideways ? across : along);
        a.moveCenter(QRectF(r).center());
        QPolygonF triangle;
        switch (type) {
        case Qt::UpArrow: triangle << a.bottomLeft() << a.bottomRight() << QPointF(a.center().x(), a.top()); break;
        case Qt::DownArrow: triangle << a.topLeft() << a.topRight() << QPointF(a.center().x(), a.bottom()); break;
        case Qt::LeftArrow: triangle << a.topRight() << a.bottomRight() << QPointF(a.left(), a.center().y()); break;
        default: triangle << a.topLeft() << a.bottomLeft() << QPointF(a.right(), a.center().y()); break;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawPolygon(triangle);
        painter->restore();
    }

    // Drawn again `times`, each time one pixel further inside, so its edge
    // line is `times` pixels wide.
    template <class Option>
    void DrawInside(PrimitiveElement element, Option option, int times, QPainter* painter,
                    const QWidget* widget) const {
        const QRect outer = option.rect;
        for (int i = 0; i < times; ++i) {
            option.rect = outer.adjusted(i, i, -i, -i);
            QProxyStyle::drawPrimitive(element, &option, painter, widget);
        }
    }
};

}  // namespace

QStyle* MakeStyle(QStyle* base) { return new ZoomStyle(base); }

}  // namespace Zoom

#include "ZoomStyle.moc"
