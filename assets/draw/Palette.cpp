/*
 * Turns any image into an 8-bit indexed image without dithering. It first counts each distinct
 * colour in a hash, folding every fully transparent pixel into one zero key. If that count fits
 * `maxColours`, the palette is exactly those colours. Otherwise median cut splits the opaque and
 * partly transparent colours into boxes and takes each box's weighted mean, with zero kept as an
 * entry of its own. A second pass then maps each pixel to its nearest palette entry, caching the
 * choice for each distinct colour.
 */
#include "assets/draw/Palette.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace draw {

namespace {

// One distinct colour with the number of pixels that have it; `channels` follows the order
// `Channels` produces.
struct Entry {
    std::array<int, 4> channels; // alpha, red, green, blue
    int count;
};

std::array<int, 4> Channels(QRgb colour) {
    return {qAlpha(colour), qRed(colour), qGreen(colour), qBlue(colour)};
}

using Box = std::vector<Entry>;

/// The channel in which the box's colours spread widest, and that spread.
std::pair<int, int> WidestChannel(const Box& box) {
    // Starting at -1 means the first channel is taken even when its spread is zero; with strict
    // `>`, a tie keeps the earlier channel. The box must not be empty, since both iterators are
    // dereferenced.
    int best = 0;
    int spread = -1;
    for (int c = 0; c < 4; ++c) {
        const auto [low, high] =
            std::minmax_element(box.begin(), box.end(), [c](const Entry& a, const Entry& b) {
                return a.channels[c] < b.channels[c];
            });
        if (high->channels[c] - low->channels[c] > spread) {
            spread = high->channels[c] - low->channels[c];
            best = c;
        }
    }
    return {best, spread};
}

/// Splits `box` at the weighted median of its widest channel; the upper half is returned.
Box split(Box& box) {
    const int channel = WidestChannel(box).first;
    std::sort(box.begin(), box.end(), [channel](const Entry& a, const Entry& b) {
        return a.channels[channel] < b.channels[channel];
    });
    long total = 0;
    for (const Entry& e : box)
        total += e.count;
    // Both halves keep at least one colour.
    long running = box.front().count;
    size_t cut = 1;
    while (cut + 1 < box.size() && running * 2 < total)
        running += box[cut++].count;
    Box upper(box.begin() + static_cast<long>(cut), box.end());
    box.erase(box.begin() + static_cast<long>(cut), box.end());
    return upper;
}

QRgb mean(const Box& box) {
    // Each channel is averaged with pixel counts as weights. Index 0 holds alpha, so it goes last
    // into `qRgba`. Weight is never zero here, because every box holds at least one entry with a
    // count of at least one.
    std::array<double, 4> sum{};
    double weight = 0;
    for (const Entry& e : box) {
        for (int c = 0; c < 4; ++c)
            sum[c] += double(e.channels[c]) * e.count;
        weight += e.count;
    }
    auto channel = [&](int c) { return int(std::lround(sum[c] / weight)); };
    return qRgba(channel(1), channel(2), channel(3), channel(0));
}

QList<QRgb> medianCut(Box colours, int maxColours) {
    std::vector<Box> boxes{std::move(colours)};
    while (int(boxes.size()) < maxColours) {
        // Boxes of a single colour score -1, so the box that gets split is always a splittable one
        // with the widest spread. Entries are distinct colours, so any box of two or more has a
        // spread above zero.
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return (a.size() > 1 ? WidestChannel(a).second : -1) <
                   (b.size() > 1 ? WidestChannel(b).second : -1);
        });
        // Reached only when every box holds a single colour, so fewer than `maxColours` entries
        // come out.
        if (widest->size() < 2)
            break;
        Box upper = split(*widest);
        boxes.push_back(std::move(upper));
    }
    QList<QRgb> palette;
    for (const Box& box : boxes)
        palette.append(mean(box));
    return palette;
}

int nearest(const QList<QRgb>& palette, QRgb colour) {
    const auto want = Channels(colour);
    int best = 0;
    // Squared distance over all four channels, alpha included. The first entry of equal distance
    // wins, and an empty palette gives index 0.
    long bestDistance = -1;
    for (int i = 0; i < palette.size(); ++i) {
        const auto have = Channels(palette[i]);
        long distance = 0;
        for (int c = 0; c < 4; ++c)
            distance += long(want[c] - have[c]) * (want[c] - have[c]);
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

} // namespace

QImage toPaletteImage(const QImage& image, int maxColours) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // Fully transparent pixels count as one colour whatever RGB they carry.
    auto normal = [](QRgb colour) { return qAlpha(colour) == 0 ? qRgba(0, 0, 0, 0) : colour; };
    QHash<QRgb, int> histogram;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            ++histogram[normal(argb.pixel(x, y))];

    QList<QRgb> palette;
    if (histogram.size() <= maxColours) {
        palette = histogram.keys();
    } else {
        // Full transparency keeps an entry of its own; the rest share the others.
        Box colours;
        for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
            if (it.key() != 0)
                colours.push_back({Channels(it.key()), it.value()});
        // The zero entry is prepended only when the image has fully transparent pixels; the other
        // colours then get one place fewer.
        palette = medianCut(std::move(colours), histogram.contains(0) ? maxColours - 1 : maxColours);
        if (histogram.contains(0))
            palette.prepend(0);
    }

    QImage indexed(argb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    // This cache means `nearest` runs once per distinct colour, not once per pixel. In the exact
    // case, every lookup finds distance 0.
    QHash<QRgb, int> index;
    for (int y = 0; y < argb.height(); ++y) {
        uchar* line = indexed.scanLine(y);
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb colour = normal(argb.pixel(x, y));
            auto found = index.constFind(colour);
            if (found == index.cend())
                found = index.insert(colour, nearest(palette, colour));
            line[x] = uchar(found.value());
        }
    }
    return indexed;
}

} // namespace draw
