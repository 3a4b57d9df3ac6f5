#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>

// The largest difference of one colour channel between two pictures of the same size, or 256
// when their sizes differ. A part of a window painted again on its own may differ from a whole
// paint by one level where smooth scaling meets the edge of that part.
inline int MaxChannelDifference(const QImage& A, const QImage& B)
{
    if (A.size() != B.size())
        return 256;
    const QImage a = A.convertToFormat(QImage::Format_ARGB32);
    const QImage b = B.convertToFormat(QImage::Format_ARGB32);
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = lineA[x], q = lineB[x];
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return most;
}
