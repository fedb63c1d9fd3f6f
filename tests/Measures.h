#pragma once

// Small measures the tests share: the contrast of two colours and the
// process's peak memory. Qt only, so toolkit tests can use them too.

#include <QByteArray>
#include <QColor>
#include <QFile>

#include <algorithm>
#include <cmath>

// Contrast ratio of two colours as the web accessibility guidelines define it (1 to 21).
inline double Contrast(QColor a, QColor b) {
    auto luminance = [](QColor c) {
        auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The most memory this process has held (its peak resident size), in kB.
inline long long PeakMemoryKb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
