/*
 * Turns a coverage raster into signed distances to its outline, shrinks that field and encodes
 * distances as bytes. SignedDistance marks the edge pixels, finds the nearest one within each
 * column, then combines the columns along each row to get the nearest in the plane. This two-step
 * search gives the exact nearest edge pixel without comparing every pixel with every edge.
 * Downsample and Encode are separate steps for the caller: the first changes the unit from raster
 * pixels to texels, which is the unit Encode's spread must be in.
 */
#include "tools/atlas/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace atlas {

namespace {

bool Inside(float c) {
    return c >= 0.5f;
}
bool Partial(float c) {
    return c > 0.0f && c < 1.0f;
}

// Pixels that carry the outline: every partly covered pixel, and both sides of a hard step from
// empty to full. A full pixel beside a partial one is not an edge: the partial pixel places it.
std::vector<uint8_t> EdgePixels(const Coverage& cov) {
    const int w = cov.width, h = cov.height;
    std::vector<uint8_t> edge(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float c = cov.at(x, y);
            bool isEdge = Partial(c);
            if (!isEdge) {
                // c is exactly 0 or 1 here, so a neighbour equals the opposite value only across a
                // hard step. Neighbours beyond the raster are not looked at: a shape cut off by
                // the border has no edge there.
                const float opposite = 1.0f - c;
                isEdge = (x > 0 && cov.at(x - 1, y) == opposite) ||
                         (x + 1 < w && cov.at(x + 1, y) == opposite) ||
                         (y > 0 && cov.at(x, y - 1) == opposite) ||
                         (y + 1 < h && cov.at(x, y + 1) == opposite);
            }
            edge[size_t(y) * size_t(w) + size_t(x)] = isEdge ? 1 : 0;
        }
    }
    return edge;
}

// For each pixel, the row of the nearest edge pixel in its own column (-1: the column has none).
std::vector<int> NearestRowInColumn(const std::vector<uint8_t>& edge, int w, int h) {
    std::vector<int> rows(size_t(w) * size_t(h), -1);
    auto idx = [w](int x, int y) { return size_t(y) * size_t(w) + size_t(x); };
    for (int x = 0; x < w; ++x) {
        // The downward pass records the nearest edge at or above each pixel, and the upward pass
        // replaces it where one below is strictly nearer. With edges in rows 2 and 7, row 4 keeps
        // 2 and row 5 takes 7; a tie keeps the upper row.
        int last = -1;
        for (int y = 0; y < h; ++y) {
            if (edge[idx(x, y)]) last = y;
            rows[idx(x, y)] = last;
        }
        last = -1;
        for (int y = h - 1; y >= 0; --y) {
            if (edge[idx(x, y)]) last = y;
            const int above = rows[idx(x, y)];
            if (last >= 0 && (above < 0 || last - y < y - above)) rows[idx(x, y)] = last;
        }
    }
    return rows;
}

}  // namespace

Field SignedDistance(const Coverage& cov, float far) {
    const int w = cov.width, h = cov.height;
    Field field{w, h, std::vector<float>(size_t(w) * size_t(h), 0.0f)};
    const std::vector<uint8_t> edge = EdgePixels(cov);
    const std::vector<int> nearestRow = NearestRowInColumn(edge, w, h);

    // Row pass: the lower envelope of the parabolas (x - i)^2 + f(i), f(i) being the squared
    // column distance of column i (Felzenszwalb and Huttenlocher), remembering which i wins.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const size_t columns = size_t(w);
    std::vector<double> f(columns);
    std::vector<int> v(columns);
    // v holds the columns whose parabolas form the envelope, and parabola k is lowest from z[k] to
    // z[k + 1]. The extra element holds the infinite end of the last one.
    std::vector<double> z(columns + 1);
    for (int y = 0; y < h; ++y) {
        int k = -1;
        for (int i = 0; i < w; ++i) {
            const int row = nearestRow[size_t(y) * size_t(w) + size_t(i)];
            // A column without edges adds no parabola. If all are skipped, k stays -1.
            if (row < 0) continue;
            f[size_t(i)] = double(row - y) * double(row - y);
            double s = -kInf;
            while (k >= 0) {
                const int j = v[size_t(k)];
                // The x at which parabolas i and j are equal. For j = 0 with f = 0 and i = 4 with
                // f = 9 it is 25 / 8 = 3.125, so columns 0 to 3 stay with j.
                s = ((f[size_t(i)] + double(i) * i) - (f[size_t(j)] + double(j) * j)) /
                    (2.0 * (i - j));
                // If the crossing lies at or before the start of parabola k, that one is nowhere
                // lowest and is dropped.
                if (s > z[size_t(k)]) break;
                --k;
            }
            ++k;
            v[size_t(k)] = i;
            z[size_t(k)] = k == 0 ? -kInf : s;
            z[size_t(k) + 1] = kInf;
        }
        for (int x = 0, at = 0; x < w; ++x) {
            const float c = cov.at(x, y);
            const float sign = Inside(c) ? 1.0f : -1.0f;
            float& out = field.distances[size_t(y) * size_t(w) + size_t(x)];
            if (k < 0) {  // no edge anywhere
                out = sign * far;
                continue;
            }
            while (z[size_t(at) + 1] < x) ++at;
            const int i = v[size_t(at)];
            const int row = nearestRow[size_t(y) * size_t(w) + size_t(i)];
            const double dx = x - i, dy = y - row;
            const float edgeCoverage = cov.at(i, row);
            // The edge pixel's coverage shifts the outline from its centre. Three pixels inside an
            // edge pixel of coverage 0.75 the distance is 3.25; two pixels outside it is -1.75.
            out = sign * float(std::sqrt(dx * dx + dy * dy)) + (edgeCoverage - 0.5f);
        }
    }
    return field;
}

Field Downsample(const Field& big, int factor) {
    Field small{big.width / factor, big.height / factor, {}};
    small.distances.assign(size_t(small.width) * size_t(small.height), 0.0f);
    // Two factors average the block and the third converts the unit: at factor 8, 64 distances of
    // 12 pixels sum to 768, and 768 / 512 is 1.5 texels.
    const float scale = 1.0f / (float(factor) * float(factor) * float(factor));
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            double sum = 0;
            for (int by = 0; by < factor; ++by) {
                for (int bx = 0; bx < factor; ++bx) sum += big.at(x * factor + bx, y * factor + by);
            }
            small.distances[size_t(y) * size_t(small.width) + size_t(x)] = float(sum) * scale;
        }
    }
    return small;
}

uint8_t Encode(float distance, float spread) {
    // With spread 8, the outline gives 128, a distance of 4 gives 191, and -8 or less gives 0.
    const float v = std::clamp(0.5f + distance / (2.0f * spread), 0.0f, 1.0f);
    return uint8_t(std::lround(v * 255.0f));
}

}  // namespace atlas
