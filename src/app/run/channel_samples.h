#pragma once

#include "chart/chart_item.h"

#include <optional>
#include <vector>

class SampleStore;

// The samples of one channel as display-list items hold them, in item order: the point of every
// move-to and line-to item on the channel's layer, the end point of every line item, and the
// start point of the layer's first line item unless it lies left of X = 0 (the flat lead-in of
// a trend run). Other items and other layers are skipped. Items hold samples only where a fast
// display file was loaded.
std::vector<double> LayerSamples(const TChartItem *items, int count, int layer);

// The value of the channel on the layer at the sample nearest to x, read from the item that
// ends there (or from the start of a line that begins there); none where the layer has no
// sample. The items must be in sample order, as the packet decoder appends them.
std::optional<double> LayerValueAt(const TChartItem *items, int count, int layer, double x);

// What the fast display shows of a channel: the store's samples, then those of the items (a
// loaded file).
std::vector<double> ChannelSamples(const SampleStore &store, const TChartItem *items, int count,
                                   int channel);
// The channel's value at the sample nearest to x: the store's, else the items'.
std::optional<double> ChannelValueAt(const SampleStore &store, const TChartItem *items, int count,
                                     int channel, double x);

// The store's samples as the display list held them before the store: with one channel in
// normal mode a move-to at the first sample (and after every break) and a line-to per further
// sample on layer 1; otherwise per sample after the first one line per channel from the sample
// before, on the channel's layer (a point after a break). Attributes from `look` (colour set per
// channel). Empty when the items would be more than maxItems.
std::vector<TChartItem> StoreItems(const SampleStore &store, bool trend, const TChartItem &look,
                                   int maxItems);
