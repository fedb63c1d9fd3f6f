// The page fitted to the window: zoomed natively in both directions, centred,
// every control an ordinary child of the window where it is drawn; at its
// own size nothing changes; F11 and Ctrl+0.

#include "Fixture.h"

#include "toolkit/Zoom.h"
#include "ui/ExportMenus.h"
#include "ui/PageScaler.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QToolButton>
#include "toolkit/Application.h"
#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>

#include <algorithm>
#include <optional>
#include <tuple>
#include <QToolTip>

namespace {

QImage PageImage(TForm1& form) { return form.Page->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The page's pixels as the window shows them.
QImage Shown(TForm1& form) {
    const QPoint at = form.Page->mapTo(&form, QPoint(0, 0));
    return form.grab(QRect(at, form.Page->size())).toImage().convertToFormat(QImage::Format_RGB32);
}

// The window, fitting the page to it as it does outside the tests.
std::unique_ptr<TForm1> MakeFittingForm() {
    auto form = MakeForm();
    form->Scaler->SetFitting(true);
    return form;
}

// The zoom of the test's row.
double TestZoom() {
    QFETCH(double, zoom);
    return zoom;
}

void ResizeTo(TForm1& form, QSize size) {
    form.showNormal();
    form.resize(size);
    QTRY_COMPARE(form.size(), size);
}

// A click where the user sees `widget`'s centre, sent to whatever the window
// has under that point.
QWidget* ClickAsSeen(TForm1& form, QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
    const QPoint inWindow = widget->mapTo(&form, widget->rect().center());
    QWidget* target = form.childAt(inWindow);
    if (target) QTest::mouseClick(target, button, {}, target->mapFrom(&form, inWindow));
    return target;
}

// The sizes a popup of `kind` shows its text at: its font's pixel size, and
// for a menu the height of an entry. Each is opened as the user opens it and
// closed again.
void PopupSizes(TForm1& form, const QString& kind, QList<int>& sizes) {
    if (kind == "context menu") {
        // A right click on the orbit view.
        const QPoint at = form.PaintBox1->geometry().center();
        QContextMenuEvent ask(QContextMenuEvent::Mouse, at, form.Page->mapToGlobal(at));
        QApplication::sendEvent(form.Page, &ask);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = form.Page->findChild<QMenu*>()) && menu->isVisible());
        sizes << QFontInfo(menu->font()).pixelSize() << menu->actionGeometry(menu->actions().first()).height();
        const QPointer<QMenu> closing(menu);
        menu->close();
        QTRY_VERIFY(!closing);  // deleted on close
    } else if (kind == "message box") {
        // START with an invalid entry; its reset passes events before the
        // box opens, so the box is looked for until it is there.
        form.Edit2->setText("x");
        auto* watch = new QTimer(&form);
        watch->setInterval(5);
        QObject::connect(watch, &QTimer::timeout, watch, [&sizes, watch] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            watch->stop();
            watch->deleteLater();
            for (QLabel* label : box->findChildren<QLabel*>())
                if (label->text() == box->text()) sizes << QFontInfo(label->font()).pixelSize();
            box->button(QMessageBox::Ok)->click();
        });
        watch->start();
        form.Button6->click();
        form.Edit2->setText("560");
    } else {
        // Resting the pointer on the field direction's button.
        QWidget* button = form.SpeedButton1;
        const QPoint at = button->rect().center();
        QHelpEvent ask(QEvent::ToolTip, at, button->mapToGlobal(at));
        QApplication::sendEvent(button, &ask);
        QTRY_VERIFY(QToolTip::isVisible());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible()) sizes << QFontInfo(w->font()).pixelSize();
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }
}

}  // namespace

class TestScaling : public QObject {
    Q_OBJECT
private slots:
    void fitScale_data();
    void fitScale();
    void atOwnSizeUnchanged_data();
    void atOwnSizeUnchanged();
    void fitsAndCentres();
    void controlsAtTheirZoomedPlaces_data();
    void controlsAtTheirZoomedPlaces();
    void textsWhole_data();
    void textsWhole();
    void clickAndKeysLandWhereSeen_data() { AddZooms(); }
    void clickAndKeysLandWhereSeen();
    void boxesAndMenus_data() { AddZooms(); }
    void boxesAndMenus();
    void picturesKeepTheirDesignedPixels_data() { AddZooms(); }
    void popupsTakeTheZoom_data();
    void popupsTakeTheZoom();
    void picturesKeepTheirDesignedPixels();
    void arrowsAndIconsGrow_data();
    void arrowsAndIconsGrow();
    void fitOrOwnSizeWithCtrl0();
    void fullScreenWithF11_data() { AddZooms(); }
    void fullScreenWithF11();
};

void TestScaling::fitScale_data() {
    QTest::addColumn<QSize>("area");
    QTest::addColumn<double>("scale");
    QTest::newRow("maximised on 1920 x 1080") << QSize(1920, 1048) << 1048 / 753.0;
    QTest::newRow("maximised on 3840 x 2160") << QSize(3840, 2108) << 2108 / 753.0;
    QTest::newRow("wide and low") << QSize(3000, 900) << 900 / 753.0;
    QTest::newRow("narrow and high") << QSize(1300, 2000) << 1300 / 1037.0;
    QTest::newRow("the page's size") << QSize(1037, 753) << 1.0;
    QTest::newRow("maximised on 1366 x 768") << QSize(1366, 705) << 705 / 753.0;
    QTest::newRow("maximised on 1024 x 768") << QSize(1024, 705) << 705 / 753.0;
    QTest::newRow("wider, lower") << QSize(1500, 700) << 700 / 753.0;
    QTest::newRow("at the smallest zoom") << QSize(622, 452) << 0.6;
    QTest::newRow("smaller still: scrolls") << QSize(600, 400) << 0.6;
}

void TestScaling::fitScale() {
    QFETCH(QSize, area);
    QFETCH(double, scale);
    QCOMPARE(PageScaler::FitScale(area.width(), area.height(), 1037, 753), scale);
}

// At zoom 1 (the window the page's size, or Ctrl+0) the window shows the
// page's designed pixels; a detour through another zoom leaves nothing behind.
void TestScaling::atOwnSizeUnchanged_data() {
    QTest::addColumn<double>("zoom");  // the detour's
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("ownSize");
    for (const double zoom : {1.0, 1.41, 0.93}) {
        const QByteArray via = " via zoom " + QByteArray::number(zoom);
        QTest::newRow("the page's size" + via) << zoom << QSize(1037, 753) << false;
        QTest::newRow("smaller, own size chosen: scrolled" + via) << zoom << QSize(700, 500) << true;
        QTest::newRow("large, own size chosen" + via) << zoom << QSize(1920, 1048) << true;
    }
}

void TestScaling::atOwnSizeUnchanged() {
    QFETCH(QSize, size);
    QFETCH(bool, ownSize);
    const double zoom = TestZoom();
    auto form = MakeForm();
    form->Button6->click();  // something drawn on every view
    form->Button19->click();
    const QImage designed = PageImage(*form);
    QCOMPARE(designed.size(), QSize(1037, 753));
    form->Scaler->SetZoom(zoom);
    QCOMPARE(form->Page->size(), Zoom::Scaled(QRect(0, 0, 1037, 753), zoom).size());
    form->Scaler->SetFitting(!ownSize);
    ResizeTo(*form, size);
    QCOMPARE(form->Scaler->Scale(), 1.0);
    QCOMPARE(form->Page->size(), QSize(1037, 753));
    QCOMPARE(PageImage(*form), designed);
    if (size.width() >= 1037) {
        QCOMPARE(Shown(*form), designed);
    } else {
        // Scrolled to the bottom right, the window shows the page's corner.
        form->Scroller->horizontalScrollBar()->setValue(form->Scroller->horizontalScrollBar()->maximum());
        form->Scroller->verticalScrollBar()->setValue(form->Scroller->verticalScrollBar()->maximum());
        const QRect visible = form->Scroller->viewport()->rect();
        const QPoint corner = form->Page->mapFrom(form->Scroller->viewport(), QPoint(0, 0));
        QCOMPARE(form->Scroller->viewport()->grab(visible).toImage().convertToFormat(QImage::Format_RGB32),
                 designed.copy(QRect(corner, visible.size())));
    }
}

// Fitting zooms the page in both directions to the largest size at which it
// fits, centred, with no scroll bar; below the smallest zoom it scrolls.
void TestScaling::fitsAndCentres() {
    auto form = MakeFittingForm();
    for (const QSize size : {QSize(1920, 1048), QSize(1366, 705), QSize(1024, 705), QSize(3840, 2108),
                             QSize(1300, 900), QSize(900, 600)}) {
        ResizeTo(*form, size);
        const double z = PageScaler::FitScale(size.width(), size.height(), 1037, 753);
        QCOMPARE(form->Scaler->Scale(), z);
        QCOMPARE(Zoom::Of(form->Page), z);
        const QSize page = Zoom::Scaled(QRect(0, 0, 1037, 753), z).size();
        QCOMPARE(form->Page->size(), page);
        QVERIFY(!form->Scroller->horizontalScrollBar()->isVisible());
        QVERIFY(!form->Scroller->verticalScrollBar()->isVisible());
        const QPoint at = form->Page->mapTo(form.get(), QPoint(0, 0));
        QVERIFY(qAbs(at.x() - (size.width() - page.width()) / 2) <= 1);
        QVERIFY(qAbs(at.y() - (size.height() - page.height()) / 2) <= 1);
        QVERIFY(size.width() - page.width() <= 1 || size.height() - page.height() <= 1);  // fills one way
        // The band around the page is the window's grey.
        if (at.x() > 0) QCOMPARE(form->grab(QRect(0, size.height() / 2, 1, 1)).toImage().pixelColor(0, 0),
                                 QColor(65, 65, 65));
    }
    ResizeTo(*form, QSize(500, 400));
    QCOMPARE(form->Scaler->Scale(), PageScaler::MinimumZoom);
    QTRY_VERIFY(form->Scroller->horizontalScrollBar()->isVisible());
}

namespace {

// The page as the tests of seams and texts see it: at a fixed zoom (a window
// the page's size or larger), or fitted to a window of the given size (full
// screen: the screen's size).
void AddZoomsAndWindows() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("window");
    for (const double z : {0.6, 0.66, 0.77, 0.93, 1.0, 1.41, 2.84})
        QTest::addRow("zoom %g", z) << z << QSize();
    QTest::newRow("full screen on 1920 x 1080") << 0.0 << QSize(1920, 1080);
    QTest::newRow("maximised on 1920 x 1080") << 0.0 << QSize(1920, 1048);
    QTest::newRow("window 1600 x 700") << 0.0 << QSize(1600, 700);
    QTest::newRow("window 800 x 600") << 0.0 << QSize(800, 600);
    QTest::newRow("window 700 x 500") << 0.0 << QSize(700, 500);
    QTest::newRow("full screen on 3840 x 2160") << 0.0 << QSize(3840, 2160);
}

// Lays out `form`'s page as the row asks.
void ZoomAsAsked(TForm1& form) {
    QFETCH(double, zoom);
    QFETCH(QSize, window);
    if (window.isValid()) {
        form.Scaler->SetFitting(true);
        ResizeTo(form, window);
        return;
    }
    form.Scaler->SetZoom(zoom);
    if (zoom > 1) ResizeTo(form, form.Page->size().grownBy(QMargins(8, 8, 8, 8)));
}

// `control`'s rectangle in page coordinates.
QRect OnPage(const QWidget* control, const QWidget* page) {
    return QRect(control->mapTo(page, QPoint(0, 0)), control->size());
}

// True when `a` is painted over `b`: of the two controls holding them side
// by side, the one made later (Qt paints a widget's children in order).
bool PaintsOver(const QWidget* a, const QWidget* b) {
    QList<const QWidget*> above{a}, below{b};
    while (above.last()->parentWidget()) above << above.last()->parentWidget();
    while (below.last()->parentWidget()) below << below.last()->parentWidget();
    while (above.size() > 1 && below.size() > 1 && above[above.size() - 2] == below[below.size() - 2]) {
        above.removeLast();
        below.removeLast();
    }
    if (above.size() < 2 || below.size() < 2) return false;  // one holds the other
    const QObjectList& order = above.last()->children();
    return order.indexOf(above[above.size() - 2]) > order.indexOf(below[below.size() - 2]);
}

// What a control shows as text: the text, the rectangle the style gives it
// in the control, and how it is aligned there.
struct ShownText {
    QString text;
    QRect room;
    int flags = Qt::AlignLeft | Qt::AlignVCenter;
    bool oneLine = false;  // a line edit: its text scrolls sideways, its height is its own
};

std::optional<ShownText> TextOf(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty()) return {};
        const int m = label->margin();
        return ShownText{label->text(), label->contentsRect().adjusted(m, m, -m, -m),
                         int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0)};
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        if (edit->text().trimmed().isEmpty()) return {};
        const QStyle* style = edit->style();
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        option.state |= QStyle::State_Sunken;
        if (edit->isReadOnly()) option.state |= QStyle::State_ReadOnly;
        // Inside the style's rectangle and the text margins, QLineEdit keeps
        // two pixels each side and one for the cursor after the text; a
        // text any wider scrolls, its head out of sight.
        const QRect room = style->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins())
                               .adjusted(2, 0, -3, 0);
        return ShownText{edit->text(), room, Qt::AlignLeft | Qt::AlignVCenter, true};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty()) return {};
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        int flags = Qt::AlignCenter;
        if (qobject_cast<const QRadioButton*>(button)) {
            contents = QStyle::SE_RadioButtonContents;  // after the indicator and its spacing
            flags = Qt::AlignLeft | Qt::AlignVCenter;
        } else if (qobject_cast<const QCheckBox*>(button)) {
            contents = QStyle::SE_CheckBoxContents;
            flags = Qt::AlignLeft | Qt::AlignVCenter;
        } else if (const auto* push = qobject_cast<const QPushButton*>(button); push && push->autoDefault()) {
            option.features |= QStyleOptionButton::AutoDefaultButton;
        }
        return ShownText{button->text(), button->style()->subElementRect(contents, &option, button), flags};
    }
    return {};
}

// Where `text` lies in the control's room: as wide as its advance (its
// longest line's), as high as its lines.
QRect Used(const QWidget* w, const ShownText& shown, const QString& text) {
    const QFontMetrics fm = w->fontMetrics();
    const QRect lines = fm.boundingRect(shown.room, shown.flags, text);
    if (shown.flags & Qt::TextWordWrap) return lines;
    int advance = 0;
    for (const QString& line : text.split('\n')) advance = std::max(advance, fm.horizontalAdvance(line));
    return QStyle::alignedRect(Qt::LeftToRight, Qt::Alignment(shown.flags) & Qt::AlignHorizontal_Mask,
                               QSize(advance, lines.height()),
                               QRect(shown.room.x(), lines.y(), shown.room.width(), lines.height()));
}

// Where the text's pixels lie, in the control's parent.
QRect TextRect(const QWidget* w, const ShownText& shown) {
    return Used(w, shown, shown.text.trimmed()).translated(w->pos());
}

QString Named(const QWidget* w) {
    return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
}

// Every text shown on `area` (the page, or what lies over it) lies whole in
// the room its control has for it, inside the control's parent, and clear of
// its visible neighbours (a label's neighbour: that label's text); the
// failures, named.
QStringList TextsNotWhole(const QWidget* area) {
    QStringList failures;
    for (const QWidget* w : area->findChildren<QWidget*>()) {
        // Shown, and not laid off beside its panel (the unseen "Null" buttons).
        if (!w->isVisibleTo(area) || !w->parentWidget()->rect().intersects(w->geometry())) continue;
        const std::optional<ShownText> shown = TextOf(w);
        if (!shown) continue;
        const QString what = Named(w) + " \"" + shown->text + "\"";
        const QRect used = Used(w, *shown, shown->text);
        if (used.left() < shown->room.left() || used.right() > shown->room.right() ||
            (!shown->oneLine && (used.top() < shown->room.top() || used.bottom() > shown->room.bottom())))
            failures << QString("%1 needs %2 x %3, has %4 x %5")
                            .arg(what)
                            .arg(used.width())
                            .arg(used.height())
                            .arg(shown->room.width())
                            .arg(shown->room.height());
        const QRect text = TextRect(w, *shown);
        if (!w->parentWidget()->rect().contains(text))
            failures << what + " runs out of " + Named(w->parentWidget());
        for (const QWidget* other : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == w || !other->isVisibleTo(area) || other->geometry().contains(w->geometry())) continue;
            const std::optional<ShownText> itsText = qobject_cast<const QLabel*>(other) ? TextOf(other) : std::nullopt;
            const QRect its = itsText ? TextRect(other, *itsText) : other->geometry();
            if (text.intersects(its)) failures << what + " runs into " + Named(other);
        }
    }
    return failures;
}

}  // namespace

// Where two designed rectangles meet, or share an edge, the zoomed ones do
// too, whichever control holds which, and nothing of the grey beneath shows
// where none showed at the page's own size; fonts grow with the zoom, and the
// index of the U still follows the U.
void TestScaling::controlsAtTheirZoomedPlaces_data() { AddZoomsAndWindows(); }

void TestScaling::controlsAtTheirZoomedPlaces() {
    auto form = MakeForm();
    const QList<QWidget*> controls = form->Page->findChildren<QWidget*>();
    // At its own size the page is as designed; labels, sized to their text,
    // have no designed edges, nor a ground of their own.
    QHash<const QWidget*, QRect> designed;
    for (const QWidget* c : controls)
        if (c->isVisibleTo(form->Page) && !qobject_cast<const QLabel*>(c)) designed.insert(c, OnPage(c, form->Page));
    const QImage designedPixels = PageImage(*form);

    ZoomAsAsked(*form);
    const double z = form->Scaler->Scale();

    QStringList seams;
    int shared = 0;
    for (auto a = designed.cbegin(); a != designed.cend(); ++a)
        for (auto b = designed.cbegin(); b != designed.cend(); ++b) {
            if (a.key() == b.key()) continue;
            const QRect da = *a, db = *b, za = OnPage(a.key(), form->Page), zb = OnPage(b.key(), form->Page);
            const auto check = [&](int dEdgeA, int dEdgeB, int zEdgeA, int zEdgeB, const char* which) {
                if (dEdgeA != dEdgeB) return;
                ++shared;
                if (zEdgeA != zEdgeB)
                    seams << QString("%1 and %2 (%3): %4 against %5")
                                 .arg(Named(a.key()), Named(b.key()), which)
                                 .arg(zEdgeA)
                                 .arg(zEdgeB);
            };
            if (da.top() <= db.bottom() && db.top() <= da.bottom()) {  // side by side
                check(da.left(), db.left(), za.left(), zb.left(), "left edges");
                check(da.right(), db.right(), za.right(), zb.right(), "right edges");
                check(da.right() + 1, db.left(), za.right() + 1, zb.left(), "meeting");
            }
            if (da.left() <= db.right() && db.left() <= da.right()) {  // one above the other
                check(da.top(), db.top(), za.top(), zb.top(), "top edges");
                check(da.bottom(), db.bottom(), za.bottom(), zb.bottom(), "bottom edges");
                check(da.bottom() + 1, db.top(), za.bottom() + 1, zb.top(), "meeting");
            }
        }

    // Along each edge of a control that fills its ground (its corners aside),
    // the window's grey shows at no zoom where it did not at the page's own
    // size; edges that a control above covers are that control's.
    const QImage zoomed = PageImage(*form);
    const auto greyAlong = [](const QImage& image, QPoint from, QPoint to) {
        const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
        const int length = (to - from).manhattanLength();
        int grey = 0;
        for (int i = 2; i <= length - 2; ++i) {
            const QPoint p = from + i * step;
            grey += image.valid(p) && image.pixel(p) == qRgb(65, 65, 65);
        }
        return grey;
    };
    QStringList strays;
    for (auto c = designed.cbegin(); c != designed.cend(); ++c) {
        if (!c.key()->autoFillBackground() && !c.key()->testAttribute(Qt::WA_OpaquePaintEvent)) continue;
        const QRect d = *c, e = OnPage(c.key(), form->Page);
        const std::tuple<const char*, QPoint, QPoint, QPoint, QPoint> edges[]{
            {"left", d.topLeft(), d.bottomLeft(), e.topLeft(), e.bottomLeft()},
            {"right", d.topRight(), d.bottomRight(), e.topRight(), e.bottomRight()},
            {"top", d.topLeft(), d.topRight(), e.topLeft(), e.topRight()},
            {"bottom", d.bottomLeft(), d.bottomRight(), e.bottomLeft(), e.bottomRight()}};
        for (const auto& [side, d0, d1, e0, e1] : edges) {
            const QRect line = QRect(d0, d1).normalized();
            bool covered = false;
            for (auto o = designed.cbegin(); o != designed.cend() && !covered; ++o)
                covered = o.key() != c.key() && !o.key()->isAncestorOf(c.key()) &&
                          !c.key()->isAncestorOf(o.key()) && PaintsOver(o.key(), c.key()) && o->intersects(line);
            if (!covered && greyAlong(designedPixels, d0, d1) == 0 &&
                greyAlong(zoomed, e0, e1) > 0)
                strays << QString("%1's %2 edge").arg(Named(c.key()), side);
        }
    }
    QVERIFY(shared > 0);
    if (!strays.isEmpty()) seams.prepend("grey shows along " + strays.join(", "));
    QVERIFY2(seams.isEmpty(), qPrintable(seams.mid(0, 20).join("\n")));

    // START lies at (16, 20) in its panel at (568, 267).
    QCOMPARE(OnPage(form->Button6, form->Page), Zoom::Scaled(QRect(584, 287, 72, 28), z));
    QCOMPARE(form->PaintBox1->geometry(), Zoom::Scaled(QRect(12, 12, 540, 540), z));
    QCOMPARE(form->PaintBox1->Surface().size(), QSize(540, 540));  // drawing stays at the designed pixels
    QVERIFY(qAbs(form->Button6->font().pixelSize() - 13 * z) <= 1);

    const int afterU = form->Label9->x() + form->Label9->contentsMargins().left() +
                       QFontMetrics(form->Label9->font()).horizontalAdvance("Beschleunigungsspannung U");
    QCOMPARE(form->Label22->x(), afterU);
}

// After the reference run, every caption and every result on the page and
// on what lies over it shows whole, clear of its neighbours, at every zoom.
void TestScaling::textsWhole_data() { AddZoomsAndWindows(); }

void TestScaling::textsWhole() {
    auto form = MakeForm();
    ZoomAsAsked(*form);
    form->Button6->click();
    QCOMPARE(form->Edit7->text(), QString("0,0621"));
    QStringList failures = TextsNotWhole(form->Page);
    const std::tuple<QAbstractButton*, QWidget*, QAbstractButton*> overlays[]{
        {form->Button18, form->Panel20, form->Button19},
        {form->Button9, form->Panel5, form->Button5},
        {form->Button4, form->Panel4, form->Button8}};
    for (const auto& [open, overlay, close] : overlays) {
        open->click();
        QVERIFY(overlay->isVisible());
        failures << TextsNotWhole(overlay);
        close->click();
    }
    form->HelpPanel->show();
    failures << TextsNotWhole(form->HelpPanel);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n")));
}

// Clicks land on the control under the pointer, and keys typed then go there.
void TestScaling::clickAndKeysLandWhereSeen() {
    auto form = MakeForm(TestZoom());
    QCOMPARE(ClickAsSeen(*form, form->Edit2), static_cast<QWidget*>(form->Edit2));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Edit2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QCOMPARE(form->Edit2->text(), QString("56"));
    QCOMPARE(form->ScrollBar2->value(), 56);
    QTest::keyClicks(QApplication::focusWidget(), "0");
    QCOMPARE(form->Edit2->text(), QString("560"));

    QCOMPARE(ClickAsSeen(*form, form->Button6), static_cast<QWidget*>(form->Button6));
    QCOMPARE(form->State.SampleCount - 1, 1723);
    QCOMPARE(form->Edit1->text(), QString("0,951"));
    QCOMPARE(form->Edit7->text(), QString("0,0621"));
}

// START's message box belongs to the window, and a text field's context
// menu opens where it was asked for, with the field's own entries.
void TestScaling::boxesAndMenus() {
    auto form = MakeForm(TestZoom());
    form->Edit2->setText("x");
    QString text;
    QWidget* boxParent = nullptr;
    auto* watch = new QTimer(form.get());
    watch->setInterval(5);
    QObject::connect(watch, &QTimer::timeout, watch, [&, watch] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        watch->stop();
        text = box->text();
        boxParent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    watch->start();
    ClickAsSeen(*form, form->Button6);
    QCOMPARE(text, QString("   Falsche Eingabe. Eingabe wiederholen"));
    QCOMPARE(boxParent, static_cast<QWidget*>(form.get()));
    form->Edit2->setText("560");

    const QPoint at(10, 10);
    QContextMenuEvent ask(QContextMenuEvent::Mouse, at, form->Edit2->mapToGlobal(at));
    QApplication::sendEvent(form->Edit2, &ask);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = form->Edit2->findChild<QMenu*>()) && menu->isVisible());
    QVERIFY((menu->pos() - form->Edit2->mapToGlobal(at)).manhattanLength() <= 2);
    QStringList entries;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) entries << a->text();
    QVERIFY2(entries.size() >= 5, qPrintable(entries.join(", ")));  // undo, redo, cut, copy, paste, ...
    menu->close();
    QCOMPARE(form->Edit2->text(), QString("560"));
}

// The arrow ink in `r` of `picture`: its bounding box, the pixels darker than
// the picture's middle grey.
QRect ArrowInk(const QImage& picture, const QRect& r) {
    QRect ink;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(picture.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    return ink;
}

// The width of a slider's left arrow, an up-down spinner's left arrow and a
// drop-down list's arrow, and the pixel width of the error box's icon.
QList<int> ArrowAndIconSizes(double zoom) {
    auto form = MakeForm(zoom);
    QList<int> sizes;
    QScrollBar* slider = form->ScrollBar2;
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = Qt::Horizontal;
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = option.sliderValue = slider->value();
    option.subControls = QStyle::SC_All;
    const QRect sub = slider->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, slider);
    sizes << ArrowInk(slider->grab().toImage(), sub.adjusted(2, 2, -2, -2)).height();

    form->Button9->click();  // the diagrams, with their spinners
    QToolButton* left = form->UpDown1->LeftArrow();
    sizes << ArrowInk(left->grab().toImage(), left->rect().adjusted(2, 2, -2, -2)).height();
    form->Button8->click();

    // A drop-down list in a window at the zoom, as the series window has them.
    QWidget window;
    Zoom::SetWindowZoom(&window, zoom);
    auto* list = new QComboBox(&window);
    list->addItems({"U", "B"});
    list->setGeometry(0, 0, Zoom::Scaled(120, zoom), Zoom::Scaled(24, zoom));
    window.show();
    QStyleOptionComboBox comboOption;
    comboOption.initFrom(list);
    comboOption.subControls = QStyle::SC_All;
    const QRect arrow = list->style()->subControlRect(QStyle::CC_ComboBox, &comboOption, QStyle::SC_ComboBoxArrow, list);
    sizes << ArrowInk(list->grab().toImage(), arrow.adjusted(2, 2, -2, -2)).width();

    int icon = 0;
    auto* watch = new QTimer(form.get());
    watch->setInterval(5);
    QObject::connect(watch, &QTimer::timeout, watch, [&icon, watch] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        watch->stop();
        if (auto* label = box->findChild<QLabel*>("qt_msgboxex_icon_label"))
            icon = qRound(label->pixmap().width() / label->pixmap().devicePixelRatio());
        box->button(QMessageBox::Ok)->click();
    });
    watch->start();
    Toolkit::ShowErrorBox("Fehler");
    sizes << icon;
    return sizes;
}

void TestScaling::arrowsAndIconsGrow_data() {
    QTest::addColumn<double>("zoom");
    QTest::newRow("1920 x 1080") << 1.41;
    QTest::newRow("3840 x 2160") << 2.84;
}

// The style's arrows and the message box's icon grow with the zoom: each
// about that many times its size at zoom 1, give or take two pixels of
// edge at zoom 1, which grow with it too (Qt 6.8 draws a slider's arrow at
// zoom 1 narrower than 6.4 does).
void TestScaling::arrowsAndIconsGrow() {
    const double zoom = TestZoom();
    const QList<int> plain = ArrowAndIconSizes(1), zoomed = ArrowAndIconSizes(zoom);
    const QStringList names{"slider arrow", "spinner arrow", "drop-down arrow", "box icon"};
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY2(plain[i] > 0, qPrintable(names[i]));
        QVERIFY2(zoomed[i] >= plain[i] * zoom * 0.8 && zoomed[i] <= (plain[i] * 1.25 + 2) * zoom,
                 qPrintable(QString("%1: %2 at zoom 1, %3 at %4").arg(names[i]).arg(plain[i]).arg(zoomed[i]).arg(zoom)));
    }
}

// Menus, message boxes and tooltips take the page's zoom: at the window's
// zoom and on a 3840 x 2160 screen (2.84) their text is about that many
// times its size at zoom 1, which is the same again after the detour.
void TestScaling::popupsTakeTheZoom_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"context menu", "message box", "tooltip"}) QTest::newRow(kind) << QString(kind);
}

void TestScaling::popupsTakeTheZoom() {
    QFETCH(QString, kind);
    auto form = MakeForm();
    QList<int> designed;
    PopupSizes(*form, kind, designed);
    QVERIFY(!designed.isEmpty());
    for (const double z : {1.41, 0.93, 2.84}) {
        form->Scaler->SetZoom(z);
        QList<int> zoomed;
        PopupSizes(*form, kind, zoomed);
        QCOMPARE(zoomed.size(), designed.size());
        for (qsizetype i = 0; i < zoomed.size(); ++i) {
            const double ratio = double(zoomed[i]) / designed[i];
            QVERIFY2(qAbs(ratio - z) <= 0.12 * z, qPrintable(QString("%1 of %2 at zoom %3").arg(zoomed[i]).arg(designed[i]).arg(z)));
            if (z > 2.8) QVERIFY(ratio >= 2.5);
        }
    }
    form->Scaler->SetZoom(1);
    QList<int> again;
    PopupSizes(*form, kind, again);
    QCOMPARE(again, designed);
}

// Copied and saved pictures come at the designed size with the designed
// pixels, whatever the zoom, and leave the window as it was.
void TestScaling::picturesKeepTheirDesignedPixels() {
    auto form = MakeForm();
    form->Button6->click();
    form->Button19->click();
    QList<QImage> designed;
    for (auto area : {ExportMenus::Orbit, ExportMenus::Trace}) designed << form->Export->Picture(area);
    form->Scaler->SetZoom(TestZoom());
    const QRect startAt = form->Button6->geometry();
    QCOMPARE(form->Export->Picture(ExportMenus::Orbit), designed[0]);
    QCOMPARE(form->Export->Picture(ExportMenus::Trace), designed[1]);
    QCOMPARE(Zoom::Of(form->Page), TestZoom());
    QCOMPARE(form->Button6->geometry(), startAt);
}

// Ctrl+0 switches between fitting the window and the page's own size, also
// while a text field has the focus, which keeps it and its text.
void TestScaling::fitOrOwnSizeWithCtrl0() {
    auto form = MakeFittingForm();
    ResizeTo(*form, QSize(1920, 1048));
    const double fit = form->Scaler->Scale();
    QVERIFY(fit > 1);
    ClickAsSeen(*form, form->Edit3);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Edit3));
    QTest::keyClick(form->Edit3, Qt::Key_0, Qt::ControlModifier);
    QVERIFY(!form->Scaler->Fitting());
    QCOMPARE(form->Scaler->Scale(), 1.0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Edit3));
    QTest::keyClick(form->Edit3, Qt::Key_0, Qt::ControlModifier);
    QVERIFY(form->Scaler->Fitting());
    QCOMPARE(form->Scaler->Scale(), fit);
    QCOMPARE(form->Edit3->text(), QString("0,16"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Edit3));
}

void TestScaling::fullScreenWithF11() {
    auto form = MakeForm(TestZoom());
    form->Edit2->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    QTRY_VERIFY(form->isFullScreen());
    QCOMPARE(form->Edit2->text(), QString("560"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    QTRY_VERIFY(!form->isFullScreen());
}

QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
