#pragma once

// Compares two pictures of the same drawing made by different renderers:
// where they put ink (pixels clearly off the background) and in which
// colour, allowing each renderer its own antialiasing within a pixel or two.

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace ink {

inline int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

struct Comparison {
    int referenceInk = 0; // pixels of ink in the reference
    int otherInk = 0;
    double missing = 1.0;        // reference ink with no ink of the other near it
    double extra = 1.0;          // ink of the other with no reference ink near it
    double colourMismatch = 1.0; // strong reference ink with no pixel of its colour near it
};

inline std::ostream &operator<<(std::ostream &os, const Comparison &c)
{
    return os << "ink " << c.referenceInk << " / " << c.otherInk << ", missing " << c.missing << ", extra " << c.extra
              << ", colour mismatch " << c.colourMismatch;
}

// Both images are converted to RGB32 and must have the same size.
inline Comparison compare(const QImage &referenceImage, const QImage &otherImage, QRgb background, int reach)
{
    const QImage reference = referenceImage.convertToFormat(QImage::Format_RGB32);
    const QImage other = otherImage.convertToFormat(QImage::Format_RGB32);
    Comparison c;
    if (reference.size() != other.size())
        return c;
    const int w = reference.width(), h = reference.height();
    const auto isInk = [&](const QImage &image, int x, int y) {
        return channelDistance(image.pixel(x, y), background) >= 64;
    };
    const auto near = [&](int x, int y, auto &&test) {
        for (int yy = std::max(0, y - reach); yy <= std::min(h - 1, y + reach); ++yy) {
            for (int xx = std::max(0, x - reach); xx <= std::min(w - 1, x + reach); ++xx) {
                if (test(xx, yy))
                    return true;
            }
        }
        return false;
    };
    int missing = 0, extra = 0, strong = 0, mismatched = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (isInk(reference, x, y)) {
                ++c.referenceInk;
                if (!near(x, y, [&](int xx, int yy) { return isInk(other, xx, yy); }))
                    ++missing;
                const QRgb colour = reference.pixel(x, y);
                if (channelDistance(colour, background) >= 160) {
                    ++strong;
                    if (!near(x, y, [&](int xx, int yy) { return channelDistance(other.pixel(xx, yy), colour) <= 96; }))
                        ++mismatched;
                }
            }
            if (isInk(other, x, y)) {
                ++c.otherInk;
                if (!near(x, y, [&](int xx, int yy) { return isInk(reference, xx, yy); }))
                    ++extra;
            }
        }
    }
    c.missing = c.referenceInk ? double(missing) / c.referenceInk : 0.0;
    c.extra = c.otherInk ? double(extra) / c.otherInk : 0.0;
    c.colourMismatch = strong ? double(mismatched) / strong : 0.0;
    return c;
}

// Pixels whose colours differ by more than `tolerance` in some channel.
inline int differingPixels(const QImage &a, const QImage &b, int tolerance)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return -1;
    int count = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col)
            count += channelDistance(x.pixel(col, row), y.pixel(col, row)) > tolerance ? 1 : 0;
    }
    return count;
}

} // namespace ink
