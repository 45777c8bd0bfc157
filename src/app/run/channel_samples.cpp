/*
 * Reads a channel's samples from two places, the sample store filled during a run and display-list
 * items loaded from a file, and builds display items from the store. LayerSamples and LayerValueAt
 * read the items of one layer. ChannelSamples and ChannelValueAt combine the items with the store,
 * and the store always comes first. StoreItems works the other way, turning the store's samples
 * into move-to, line-to or line items.
 */
#include "app/run/channel_samples.h"

#include "app/run/channel_colors.h"
#include "app/run/sample_store.h"

#include <algorithm>
#include <cmath>

std::vector<double> LayerSamples(const TChartItem *items, int count, int layer)
{
    std::vector<double> samples;
    bool firstLine = true;
    for (int i = 0; i < count; ++i) {
        const TChartItem &item = items[i];
        if (item.Layer != layer)
            continue;
        switch (static_cast<TItemKind>(item.Kind)) {
        case TItemKind::ikMoveTo:
        case TItemKind::ikLineTo:
            samples.push_back(item.Y1);
            break;
        case TItemKind::ikLine:
            // Only the layer's first line item adds its start point, because every later line
            // starts where the one before it ended; a first line starting left of 0 adds none.
            if (firstLine && item.X1 >= 0.0)
                samples.push_back(item.Y1);
            firstLine = false;
            samples.push_back(item.Y2);
            break;
        default:
            break;
        }
    }
    return samples;
}

namespace {

// The sample an item ends at: a line's end, a point's place.
double SamplePosition(const TChartItem &item)
{
    return item.Kind == TItemKind::ikLine ? item.X2 : item.X1;
}

} // namespace

std::optional<double> LayerValueAt(const TChartItem *items, int count, int layer, double x)
{
    // A NaN or infinite x has no sample to round to.
    if (!std::isfinite(x))
        return std::nullopt;
    const double sample = std::round(x);
    const TChartItem *end = items + count;
    // partition_point needs the items ordered by SamplePosition across all layers. It finds the
    // first item that ends at or after the rounded sample; for example, x = 4.6 looks for sample
    // 5.
    const TChartItem *at = std::partition_point(
            items, end, [&](const TChartItem &item) { return SamplePosition(item) < sample; });
    for (const TChartItem *item = at; item != end; ++item) {
        if (item->Layer != layer)
            continue;
        if (SamplePosition(*item) == sample)
            return item->Kind == TItemKind::ikLine ? item->Y2 : item->Y1;
        // The next sample of the layer: a line from this one holds it as its start.
        if (item->Kind == TItemKind::ikLine && item->X1 == sample)
            return item->Y1;
        // Only the layer's first item from that point is examined; if it neither ends nor starts
        // at the sample, the layer has no value there.
        break;
    }
    return std::nullopt;
}

std::vector<double> ChannelSamples(const SampleStore &store, const TChartItem *items, int count,
                                   int channel)
{
    std::vector<double> samples = store.ChannelValues(channel);
    const std::vector<double> loaded = LayerSamples(items, count, channel);
    samples.insert(samples.end(), loaded.begin(), loaded.end());
    return samples;
}

std::optional<double> ChannelValueAt(const SampleStore &store, const TChartItem *items, int count,
                                     int channel, double x)
{
    if (const std::optional<double> value = store.ValueAt(channel, x))
        return value;
    return LayerValueAt(items, count, channel, x);
}

std::vector<TChartItem> StoreItems(const SampleStore &store, bool trend, const TChartItem &look,
                                   int maxItems)
{
    std::vector<TChartItem> items;
    const int channels = store.Channels();
    const std::int64_t first = store.FirstSample();
    const std::int64_t end = store.EndSample();
    const bool points = channels == 1 && !trend;
    // Three channels with samples 10 to 14 (end 15) need 4 × 3 = 12 lines, while one channel in
    // normal mode needs 5 points. An empty store gives a negative count, which is reserved as 0.
    const std::int64_t needed = points ? end - first : (end - first - 1) * channels;
    if (needed > maxItems)
        return items;
    items.reserve(std::size_t(std::max<std::int64_t>(needed, 0)));
    std::int64_t nextBreak = store.NextBreak(first, end);
    for (std::int64_t n = first; n < end; ++n) {
        // A break falls at this sample, so the next break is looked up from n + 1.
        const bool broken = n == nextBreak;
        if (broken)
            nextBreak = store.NextBreak(n + 1, end);
        TChartItem item = look;
        item.X1 = double(n);
        if (points) {
            // The first sample and each sample after a break start a new path, so no line-to
            // bridges the gap.
            item.Kind = n == first || broken ? TItemKind::ikMoveTo : TItemKind::ikLineTo;
            item.Layer = 1;
            item.Color = ChannelColor(1);
            item.Y1 = store.Value(n, 1);
            item.X2 = item.Y2 = 0.0;
            items.push_back(item);
            continue;
        }
        if (n == first)
            continue; // the starting point of the first lines
        for (int channel = 1; channel <= channels; ++channel) {
            item.Kind = TItemKind::ikLine;
            item.Layer = channel;
            item.Color = ChannelColor(channel);
            // After a break the line runs from the sample to itself, a point, so nothing joins the
            // two sides of the break.
            item.X1 = broken ? double(n) : double(n - 1);
            item.Y1 = store.Value(broken ? n : n - 1, channel);
            item.X2 = double(n);
            item.Y2 = store.Value(n, channel);
            items.push_back(item);
        }
    }
    return items;
}
