#include "ui/pictures/Pictures.h"

#include "toolkit/Application.h"
#include "ui/pictures/PictureTools.h"

#include <QCoreApplication>
#include <QPainter>
#include <QString>

#include <cstring>
#include <initializer_list>
#include <vector>

// The small pictures of text: the two mass hints, ten to the sixth and the
// window icon.

namespace Pictures {

using namespace Detail;

namespace {

// One piece of a mass hint: its text, the serif size it is cut from and the
// pixel box its outline fills.
struct HintPiece {
    const char* text;
    int fontSize;
    QRect box;
};

QImage MassHint(int width, int height, std::initializer_list<HintPiece> pieces) {
    QImage image = NewPicture(width, height, WindowGrey);
    QPainter painter(&image);
    for (const HintPiece& piece : pieces)
        FillTextInBox(painter, QCoreApplication::translate("Pictures", piece.text), Toolkit::SerifFont(piece.fontSize), piece.box,
                      Qt::white);
    painter.end();
    return image;
}

// Sizes the pieces are cut from; each is then fitted to its box.
constexpr int Parenthesis = 25;
constexpr int Main = 20;
constexpr int Subscript = 13;

}  // namespace

QImage ProtonHint() {
    return MassHint(109, 33,
                    {
                        {"(", Parenthesis, QRect(6, 5, 6, 23)},
                        {"m", Main, QRect(14, 13, 14, 9)},
                        {"=", Main, QRect(31, 15, 10, 5)},
                        {"m", Main, QRect(44, 13, 14, 9)},
                        {QT_TRANSLATE_NOOP("Pictures", "Proton"), Subscript, QRect(59, 18, 34, 9)},
                        {")", Parenthesis, QRect(96, 5, 6, 23)},
                    });
}

QImage HeliumHint() {
    return MassHint(127, 37,
                    {
                        {"(", Parenthesis, QRect(6, 9, 6, 23)},
                        {"m", Main, QRect(14, 17, 14, 9)},
                        {"\u2248", Main, QRect(31, 18, 10, 7)},
                        {"4", Main, QRect(44, 14, 9, 12)},
                        {"\u00B7", Main, QRect(57, 20, 3, 3)},
                        {"m", Main, QRect(63, 17, 14, 9)},
                        {QT_TRANSLATE_NOOP("Pictures", "Proton"), Subscript, QRect(78, 22, 34, 9)},
                        {")", Parenthesis, QRect(114, 9, 6, 23)},
                    });
}

QImage TenToTheSixth() {
    QImage image = NewPicture(25, 19, WindowGrey);
    // Drawn by hand so that the digits keep their 2-pixel strokes exactly.
    DrawBitmap(image, 1, 4,
               {
                   "...##..",
                   "..###..",
                   ".####..",
                   "##.##..",
                   "...##..",
                   "...##..",
                   "...##..",
                   "...##..",
                   "...##..",
                   "...##..",
                   "#######",
                   "#######",
               },
               Qt::white);
    DrawBitmap(image, 9, 4,
               {
                   "..####..",
                   ".######.",
                   "###..###",
                   "##....##",
                   "##....##",
                   "##....##",
                   "##....##",
                   "##....##",
                   "##....##",
                   "###..###",
                   ".######.",
                   "..####..",
               },
               Qt::white);
    DrawBitmap(image, 19, 0,
               {
                   "..##",
                   ".#..",
                   "#...",
                   "###.",
                   "#..#",
                   "#..#",
                   "#..#",
                   ".##.",
               },
               Qt::white);
    return image;
}

QImage WindowIcon() {
    QImage image = NewPicture(32, 32, Qt::white);
    FillPixels(image, 1, 1, 30, 30, Qt::black);
    // A pixel font of 1-pixel strokes, each letter from the top of a capital:
    // capitals and ascenders 7 rows, lower case 5 rows, the y's descender 2 more.
    using Letter = std::vector<const char*>;
    const Letter Z = {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"};
    const Letter y = {"....", "....", "#..#", "#..#", "#..#", "#..#", ".###", "...#", "###."};
    const Letter k = {"#...", "#...", "#..#", "#.#.", "##..", "#.#.", "#..#"};
    const Letter l = {"#", "#", "#", "#", "#", "#", "#"};
    const Letter o = {"....", "....", ".##.", "#..#", "#..#", "#..#", ".##."};
    const Letter hyphen = {"...", "...", "...", "...", "###"};
    // "tron" has no capital, so its letters start one row lower than a capital would.
    const Letter t = {".#.", "###", ".#.", ".#.", ".#.", ".##"};
    const Letter r = {"...", "#.#", "##.", "#..", "#..", "#.."};
    const Letter n = {"....", "#.#.", "##.#", "#..#", "#..#", "#..#"};
    const Letter o2 = {"....", ".##.", "#..#", "#..#", "#..#", ".##."};

    // Each word is centred on the 30 columns inside the border, letters 1 pixel apart.
    auto word = [&](int top, const std::vector<const Letter*>& letters) {
        int width = -1;
        for (const Letter* letter : letters) width += int(std::strlen(letter->front())) + 1;
        int x = 1 + (30 - width) / 2;
        for (const Letter* letter : letters) {
            DrawBitmap(image, x, top, *letter, Qt::white);
            x += int(std::strlen(letter->front())) + 1;
        }
    };
    word(6, {&Z, &y, &k, &l, &o, &hyphen});
    word(17, {&t, &r, &o2, &n});
    return image;
}

}  // namespace Pictures
