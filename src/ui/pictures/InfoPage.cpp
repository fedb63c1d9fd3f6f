#include "ui/pictures/Pictures.h"

#include "toolkit/Application.h"
#include "toolkit/Numbers.h"
#include "ui/pictures/PictureTools.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

// The information page: a title, two justified columns of running text with
// two built-up formulas, and a table of the constants the model uses. The
// same paragraphs and rows also give the page as plain text, for screen readers.

namespace Pictures {

namespace {

// The page's texts in the window's language; '_' in them is a space that
// does not break (written so, since lupdate misreads an escaped one).
QString Translated(const char* text) {
    return QCoreApplication::translate("InfoPage", text).replace(u'_', QChar(0x00A0));
}

// Markup of the running text: *...* is bold, ~ marks where a word may be split
// with a hyphen, @0 and @1 stand for the two formulas. A word may also be
// split after a hyphen of its own. _ is a space where no line breaks.
struct Paragraph {
    const char* text;
    bool emptyLineBefore;
};

const Paragraph LeftColumn[] = {
    {QT_TRANSLATE_NOOP("InfoPage",
                       "Das Programm si~mu~liert die Bahn po~si~ti~ver Ionen in einem kleinen *klas~si~schen Zy~klo~tron*. "
                       "Die Ionen werden im Zentrum er~zeugt und starten mit der Ge~schwin~dig~keit null."),
     false},
    {QT_TRANSLATE_NOOP("InfoPage",
                       "An den beiden D-för~mi~gen Elek~tro~den liegt eine si~nus~för~mi~ge *Wech~sel~span~nung*. Ihre "
                       "Kreis~fre~quenz ist kon~stant und gleich der Zy~klo~tron~fre~quenz @0. Da~durch durch~que~ren die "
                       "Teil~chen den Be~schleu~ni~gungs~spalt immer dann, wenn die Span~nung nahe an einem ihrer "
                       "Schei~tel~wer~te liegt."),
     false},
    {QT_TRANSLATE_NOOP("InfoPage",
                       "Der Verlauf dieser Span~nung wird im unteren Fenster zeit~gleich mit der Bahn des Teil~chens "
                       "dar~ge~stellt. Dort ist auch mar~kiert, wann sich das Teil~chen im Be~schleu~ni~gungs~spalt befindet."),
     false},
    {QT_TRANSLATE_NOOP("InfoPage",
                       "Die Fre~quenz der Wech~sel~span~nung lässt sich ver~än~dern. Das kann zu einer deut~li~chen "
                       "Fehl~an~pas~sung führen: Das Zy~klo~tron gerät dann aus dem Takt und ar~bei~tet nicht mehr richtig."),
     false},
    {QT_TRANSLATE_NOOP("InfoPage",
                       "Auch die Stärke und die Richtung des *Ma~gnet~fel~des* lassen sich ver~än~dern. Das Ma~gnet~feld ist "
                       "als homogen und senk~recht zur Bahn~ebe~ne an~zu~neh~men."),
     false},
    {QT_TRANSLATE_NOOP("InfoPage",
                       "Wird die Bewegung an~ge~hal~ten, zeigt das Programm die End~ge~schwin~dig~keit und die ki~ne~ti~sche "
                       "Energie der Teil~chen an."),
     false},
};

const Paragraph RightColumn[] = {
    {QT_TRANSLATE_NOOP("InfoPage",
                       "Der Radius des Zy~klo~trons beträgt *6_cm*. Das ist nicht der Krüm~mungs~ra~di~us des letzten "
                       "halb~kreis~för~mi~gen Bahn~stücks, denn die Halb~krei~se sind nicht kon~zen~trisch zum Mit~tel~punkt des "
                       "Zy~klo~trons: Schon der erste ist durch die An~fangs~be~din~gun~gen ver~scho~ben. Erst wenn die Bahnen "
                       "am Ende sehr dicht bei~ein~an~der~lie~gen, kommt der Krüm~mungs~ra~di~us des letzten Halb~krei~ses dem "
                       "Radius des Zy~klo~tron~ran~des von 0,06_m nahe."),
     false},
    {QT_TRANSLATE_NOOP("InfoPage",
                       "Deshalb lässt sich die End~ge~schwin~dig~keit mit der be~kann~ten Formel @1 und dem Radius des "
                       "Zy~klo~trons nur nä~he~rungs~wei~se be~rech~nen. Aus diesem Grund zeigt die Si~mu~la~ti~on auch den "
                       "Krüm~mungs~ra~di~us der Teil~chen~bahn an."),
     false},
    {QT_TRANSLATE_NOOP("InfoPage",
                       "Während ein Teil~chen das Zy~klo~tron durch~läuft, wird der zeit~li~che Verlauf seiner "
                       "Ge~schwin~dig~keit und seiner ki~ne~ti~schen Energie auf~ge~zeich~net; er kann in Dia~gram~men "
                       "dar~ge~stellt werden."),
     true},
    {QT_TRANSLATE_NOOP("InfoPage",
                       "Das Programm verwendet die folgenden Kon~stan~ten:"),
     true},
};

// Columns as pen ranges: the ink of a full line runs from the left column to
// the right one.
struct Column {
    double left;
    double right;
};
constexpr Column Left{29.0, 442.0};
constexpr Column Right{486.0, 935.0};

constexpr double FirstBaseline = 76.0;  // the first line's ink covers rows 64 to 79
constexpr double LinePitch = 21.0;
// A line with a built-up fraction is about 30 pixels high.
constexpr double FormulaExtraAbove = 7.0;
constexpr double FormulaExtraBelow = 2.0;

QFont Unhinted(QFont font) {
    // Unhinted outlines keep the capitals at their true 11 pixels at this size.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont BodyFont(bool bold) { return Unhinted(Toolkit::SansFont(16, bold)); }
QFont MathFont(int size, bool italic) { return Unhinted(Toolkit::SerifFont(size, false, italic)); }

double Advance(const QFont& font, const QString& text) { return QFontMetricsF(font).horizontalAdvance(text); }

// The pen position that puts the first visibly inked column of `text` on
// column `inkLeft`; measured on the rendered glyphs, not their outlines, so
// that the column holds real ink rather than a faint fringe.
double PenForInkLeft(const QFont& font, const QString& text, int inkLeft) {
    const QFontMetricsF metrics(font);
    const int origin = 8;
    QImage scratch(int(metrics.horizontalAdvance(text)) + 2 * origin, int(metrics.height()) + 2 * origin,
                   QImage::Format_RGB32);
    scratch.fill(Qt::white);
    QPainter painter(&scratch);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(origin, origin + metrics.ascent()), text);
    painter.end();
    for (int x = 0; x < scratch.width(); ++x)
        for (int y = 0; y < scratch.height(); ++y)
            if (qGray(scratch.pixel(x, y)) < 215) return inkLeft - (x - origin);
    return inkLeft;
}

// ---- Formulas in the running text: a variable, "=", q over m, and factors.

struct Formula {
    QString lhs;
    std::vector<QString> factors;
};

const Formula Formulas[] = {
    {QString::fromUtf8("\u03C9"), {"B"}},
    {"v", {"B", "r"}},
};

constexpr int MathSize = 18;
constexpr double OperatorSpace = 4.0;
constexpr double FractionPad = 1.5;

double FractionWidth() {
    const QFont italic = MathFont(MathSize, true);
    return std::max(Advance(italic, "q"), Advance(italic, "m")) + 2 * FractionPad;
}

double FormulaWidth(const Formula& formula) {
    const QFont italic = MathFont(MathSize, true);
    const QFont upright = MathFont(MathSize, false);
    double width = Advance(italic, formula.lhs) + 2 * OperatorSpace + Advance(upright, "=") + FractionWidth();
    for (const QString& factor : formula.factors)
        width += 2 * OperatorSpace + Advance(upright, QString::fromUtf8("\u00B7")) + Advance(italic, factor);
    return width;
}

void DrawFormula(QPainter& painter, const Formula& formula, double x, double baseline) {
    const QFont italic = MathFont(MathSize, true);
    const QFont upright = MathFont(MathSize, false);
    const QString dot = QString::fromUtf8("\u00B7");
    auto text = [&](const QFont& font, const QString& s, double at, double y) {
        painter.setFont(font);
        painter.drawText(QPointF(at, y), s);
        return Advance(font, s);
    };
    x += text(italic, formula.lhs, x, baseline) + OperatorSpace;
    x += text(upright, "=", x, baseline) + OperatorSpace;
    // The fraction bar sits on the row just above the maths axis of the body text.
    const double bar = FractionWidth();
    painter.fillRect(QRectF(x, baseline - 6, bar, 1), Qt::black);
    text(italic, "q", x + (bar - Advance(italic, "q")) / 2, baseline - 11);
    text(italic, "m", x + (bar - Advance(italic, "m")) / 2, baseline + 5);
    x += bar;
    for (const QString& factor : formula.factors) {
        x += OperatorSpace;
        x += text(upright, dot, x, baseline) + OperatorSpace;
        x += text(italic, factor, x, baseline);
    }
}

// ---- Words, line breaking and justification.

struct Break {
    int position;  // characters before the split
    bool addHyphen;
};

struct Word {
    QString text;
    std::vector<bool> bold;  // one flag per character
    std::vector<Break> breaks;
    int formula = -1;
};

// A formula word may carry punctuation after the formula.
double WordWidth(const Word& word) {
    double width = word.formula >= 0 ? FormulaWidth(Formulas[word.formula]) : 0.0;
    int start = 0;
    for (int i = 1; i <= word.text.size(); ++i)
        if (i == word.text.size() || word.bold[i] != word.bold[start]) {
            width += Advance(BodyFont(word.bold[start]), word.text.mid(start, i - start));
            start = i;
        }
    return width;
}

void DrawWord(QPainter& painter, const Word& word, double x, double baseline) {
    if (word.formula >= 0) {
        DrawFormula(painter, Formulas[word.formula], x, baseline);
        x += FormulaWidth(Formulas[word.formula]);
    }
    int start = 0;
    for (int i = 1; i <= word.text.size(); ++i)
        if (i == word.text.size() || word.bold[i] != word.bold[start]) {
            const QFont font = BodyFont(word.bold[start]);
            const QString run = word.text.mid(start, i - start);
            painter.setFont(font);
            painter.drawText(QPointF(x, baseline), run);
            x += Advance(font, run);
            start = i;
        }
}

std::vector<Word> ParseWords(const QString& source) {
    std::vector<Word> words;
    bool bold = false;
    Word word;
    auto finish = [&] {
        if (!word.text.isEmpty() || word.formula >= 0) words.push_back(word);
        word = Word();
    };
    for (int i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        if (c == ' ') {
            finish();
        } else if (c == '*') {
            bold = !bold;
        } else if (c == '~') {
            word.breaks.push_back({int(word.text.size()), true});
        } else if (c == '@') {
            word.formula = source[++i].digitValue();
        } else {
            word.text += c;
            word.bold.push_back(bold);
            if (c == '-' && word.text.size() > 1) word.breaks.push_back({int(word.text.size()), false});
        }
    }
    finish();
    return words;
}

// Characters from..to of a word, with a hyphen added when it is split there.
Word Slice(const Word& word, int from, int to, bool hyphen) {
    Word slice;
    slice.formula = from == 0 ? word.formula : -1;
    slice.text = word.text.mid(from, to - from);
    slice.bold.assign(word.bold.begin() + from, word.bold.begin() + to);
    if (hyphen) {
        slice.text += '-';
        slice.bold.push_back(slice.bold.back());
    }
    return slice;
}

struct Line {
    std::vector<Word> words;
    bool last = false;
    bool formula = false;
};

// A piece of a word up to the next place where a line may end.
struct Fragment {
    int word;
    int from;
    int to;
    bool wordEnd;
    bool hyphen;  // ending the line here adds a hyphen
};

// The line made of fragments first..last-1.
Line MakeLine(const std::vector<Word>& words, const std::vector<Fragment>& fragments, int first, int last) {
    Line line;
    for (int i = first; i < last;) {
        int j = i;
        while (j + 1 < last && fragments[j + 1].word == fragments[i].word) ++j;
        const Word& word = words[fragments[i].word];
        const bool hyphen = j == last - 1 && !fragments[j].wordEnd && fragments[j].hyphen;
        line.words.push_back(Slice(word, fragments[i].from, fragments[j].to, hyphen));
        if (line.words.back().formula >= 0) line.formula = true;
        i = j + 1;
    }
    line.last = last == int(fragments.size());
    return line;
}

// Breaks a paragraph into lines for the whole paragraph at once, as
// typesetters do: loose lines cost more the looser they are, and so does
// every hyphen, and the cheapest set of breaks wins.
std::vector<Line> BreakLines(const std::vector<Word>& words, double width) {
    const double space = Advance(BodyFont(false), " ");
    std::vector<Fragment> fragments;
    for (int w = 0; w < int(words.size()); ++w) {
        int from = 0;
        for (const Break& b : words[w].breaks) {
            fragments.push_back({w, from, b.position, false, b.addHyphen});
            from = b.position;
        }
        fragments.push_back({w, from, int(words[w].text.size()), true, false});
    }

    // The same pieces of words come up in many candidate lines; measure each once.
    QHash<quint64, double> measured;
    auto pieceWidth = [&](int word, int from, int to, bool hyphen) {
        const quint64 key = (quint64(word) << 40) | (quint64(from) << 24) | (quint64(to) << 8) | quint64(hyphen);
        auto it = measured.find(key);
        if (it == measured.end()) it = measured.insert(key, WordWidth(Slice(words[word], from, to, hyphen)));
        return *it;
    };
    // The natural width of the line of fragments first..last-1 and its number of word gaps.
    auto measure = [&](int first, int last, int& gaps) {
        double natural = 0;
        gaps = -1;
        for (int i = first; i < last;) {
            int j = i;
            while (j + 1 < last && fragments[j + 1].word == fragments[i].word) ++j;
            const bool hyphen = j == last - 1 && !fragments[j].wordEnd && fragments[j].hyphen;
            natural += pieceWidth(fragments[i].word, fragments[i].from, fragments[j].to, hyphen);
            ++gaps;
            i = j + 1;
        }
        return natural + gaps * space;
    };

    const int n = int(fragments.size());
    constexpr double Impossible = 1e300;
    std::vector<double> cost(n + 1, Impossible);
    std::vector<int> previous(n + 1, 0);
    cost[0] = 0;
    for (int last = 1; last <= n; ++last) {
        for (int first = last - 1; first >= 0; --first) {
            int gaps = 0;
            const double natural = measure(first, last, gaps);
            if (natural > width && first < last - 1) break;  // starting earlier only makes it longer
            if (cost[first] == Impossible) continue;
            double demerits = 0;
            if (natural > width) {
                demerits = 1e9;  // a single piece that cannot fit anywhere
            } else if (last < n) {
                const double stretch = gaps > 0 ? (width - natural) / (gaps * space) : 10.0;
                const double badness = 100 * stretch * stretch * stretch;
                const double hyphen = fragments[last - 1].wordEnd ? 0 : 50;
                demerits = (1 + badness + hyphen) * (1 + badness + hyphen);
            }
            if (cost[first] + demerits < cost[last]) {
                cost[last] = cost[first] + demerits;
                previous[last] = first;
            }
        }
    }
    std::vector<Line> lines;
    for (int last = n; last > 0; last = previous[last])
        lines.insert(lines.begin(), MakeLine(words, fragments, previous[last], last));
    return lines;
}

// Sets the paragraphs into the column and returns the baseline of the last line.
double SetColumn(QPainter& painter, const Column& column, const Paragraph* begin, const Paragraph* end) {
    const double width = column.right - column.left;
    const double space = Advance(BodyFont(false), " ");
    double baseline = FirstBaseline - LinePitch;
    for (const Paragraph* paragraph = begin; paragraph != end; ++paragraph) {
        if (paragraph->emptyLineBefore) baseline += LinePitch;
        for (const Line& line : BreakLines(ParseWords(Translated(paragraph->text)), width)) {
            baseline += LinePitch + (line.formula ? FormulaExtraAbove : 0);
            double total = 0;
            for (const Word& word : line.words) total += WordWidth(word);
            const int gaps = int(line.words.size()) - 1;
            const double gap = (line.last || gaps == 0) ? space : (width - total) / gaps;
            double x = column.left;
            for (const Word& word : line.words) {
                DrawWord(painter, word, x, baseline);
                x += WordWidth(word) + gap;
            }
            if (line.formula) baseline += FormulaExtraBelow;
        }
    }
    return baseline;
}

// ---- The table of constants.

struct Piece {
    QString text;
    enum Kind { Italic, Upright, Raised, Lowered } kind;
};

constexpr int TableSize = 17;
constexpr int ScriptSize = 12;
constexpr double Raise = 6.0;
constexpr double Lower = 1.0;

QFont PieceFont(Piece::Kind kind) {
    switch (kind) {
    case Piece::Italic: return MathFont(TableSize, true);
    case Piece::Upright: return MathFont(TableSize, false);
    default: return MathFont(ScriptSize, false);
    }
}

void DrawTableRow(QPainter& painter, const QString& name, const std::vector<Piece>& formula, double baseline) {
    const QFont body = BodyFont(false);
    painter.setFont(body);
    painter.drawText(QPointF(PenForInkLeft(body, name, 488), baseline), name);
    double x = PenForInkLeft(PieceFont(formula.front().kind), formula.front().text, 685);
    for (const Piece& piece : formula) {
        const QFont font = PieceFont(piece.kind);
        const double shift = piece.kind == Piece::Raised ? -Raise : piece.kind == Piece::Lowered ? Lower : 0.0;
        painter.setFont(font);
        painter.drawText(QPointF(x, baseline + shift), piece.text);
        x += Advance(font, piece.text);
    }
}

struct TableRow {
    QString name;
    std::vector<Piece> formula;
    double baseline;
};

std::vector<TableRow> Table() {
    const QString times = QString::fromUtf8(" \u00B7 10");
    const QString minus = QString::fromUtf8("\u2212");
    const auto mantissa = [](char whole, const char* fraction) {
        return QStringLiteral(" = ") + QLatin1Char(whole) + Numbers::DecimalSeparator() + QLatin1String(fraction);
    };
    return {
        {Translated(QT_TRANSLATE_NOOP("InfoPage", "Elementarladung:")),
         {{"e", Piece::Italic},
          {mantissa('1', "602176634") + times, Piece::Upright},
          {minus + "19", Piece::Raised},
          {" C", Piece::Upright}},
         517.0},
        {Translated(QT_TRANSLATE_NOOP("InfoPage", "Masse des Protons:")),
         {{"m", Piece::Italic},
          {"p", Piece::Lowered},
          {mantissa('1', "672621924") + times, Piece::Upright},
          {minus + "27", Piece::Raised},
          {" kg", Piece::Upright}},
         541.0},
        {Translated(QT_TRANSLATE_NOOP("InfoPage", "Masse eines Heliumkerns:")),
         {{"m", Piece::Italic},
          {"He", Piece::Lowered},
          {mantissa('6', "644657336") + times, Piece::Upright},
          {minus + "27", Piece::Raised},
          {" kg", Piece::Upright}},
         566.0},
    };
}

const char* const Title = QT_TRANSLATE_NOOP("InfoPage", "Das Zyklotron");

// ---- The same content as plain text.

// A formula for the ear, in words: "Omega gleich q durch m mal B".
QString FormulaText(const Formula& formula) {
    const QString lhs = formula.lhs == QString::fromUtf8("\u03C9")
                            ? QCoreApplication::translate("InfoPage", "Omega")
                            : formula.lhs;
    QString text = QCoreApplication::translate("InfoPage", "%1 gleich q durch m").arg(lhs);
    for (const QString& factor : formula.factors)
        text = QCoreApplication::translate("InfoPage", "%1 mal %2").arg(text, factor);
    return text;
}

QString ParagraphText(const Paragraph& paragraph) {
    const QString source = Translated(paragraph.text);
    QString text;
    for (int i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        if (c == '@')
            text += FormulaText(Formulas[source[++i].digitValue()]);
        else if (c != '*' && c != '~')
            text += c;
    }
    // A unit after a number (its no-break space) in words.
    static const QRegularExpression unit(QStringLiteral("\u00A0(cm|m)\\b"));
    QString said;
    qsizetype from = 0;
    for (auto it = unit.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        said += text.mid(from, m.capturedStart() - from) + QChar(0x00A0) +
                (m.captured(1) == QLatin1String("cm") ? QCoreApplication::translate("InfoPage", "Zentimeter")
                                                       : QCoreApplication::translate("InfoPage", "Meter"));
        from = m.capturedEnd();
    }
    return said + text.mid(from);
}

// The table's constants for the ear: symbols, powers of ten and units in
// words, in the table's order.
QStringList ConstantsText() {
    const auto number = [](char whole, const char* fraction) {
        return QLatin1Char(whole) + Numbers::DecimalSeparator() + QLatin1String(fraction);
    };
    return {
        QCoreApplication::translate("InfoPage", "Elementarladung: e gleich %1 mal zehn hoch minus 19 Coulomb")
            .arg(number('1', "602176634")),
        QCoreApplication::translate("InfoPage", "Masse des Protons: m Proton gleich %1 mal zehn hoch minus 27 Kilogramm")
            .arg(number('1', "672621924")),
        QCoreApplication::translate("InfoPage",
                                    "Masse eines Heliumkerns: m Helium gleich %1 mal zehn hoch minus 27 Kilogramm")
            .arg(number('6', "644657336")),
    };
}

}  // namespace

QImage InfoPage() {
    using Detail::NewPicture;
    QImage image = NewPicture(954, 606, Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(Qt::black);

    // Title: its ink spans columns 411 to 555 and rows 21 to 41.
    QFont title = Unhinted(Toolkit::SerifFont(23, true));
    title.setLetterSpacing(QFont::AbsoluteSpacing, 0.25);
    // Another language's title is centred where the German one is.
    const QString german = QString::fromLatin1(Title), titleText = Translated(Title);
    const int inkLeft = 411 + int(std::lround((Advance(title, german) - Advance(title, titleText)) / 2));
    painter.setFont(title);
    painter.drawText(QPointF(PenForInkLeft(title, titleText, inkLeft), 37.0), titleText);

    SetColumn(painter, Left, std::begin(LeftColumn), std::end(LeftColumn));
    SetColumn(painter, Right, std::begin(RightColumn), std::end(RightColumn));

    for (const TableRow& row : Table()) DrawTableRow(painter, row.name, row.formula, row.baseline);
    painter.end();
    return image;
}

QString InfoPageText() {
    QStringList lines{Translated(Title)};
    for (const Paragraph& paragraph : LeftColumn) lines << ParagraphText(paragraph);
    for (const Paragraph& paragraph : RightColumn) lines << ParagraphText(paragraph);
    lines << ConstantsText();
    return lines.join('\n');
}

}  // namespace Pictures
