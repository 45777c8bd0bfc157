/*
 * Keeps each layer's horizontal and vertical scale settings, the chart size, margins and shadow
 * width, and passes changes on to an attached view when one is set. The geometry setters ignore
 * unchanged values, and real changes go through GeometryChanged, which tells the view in a fixed
 * order and then rebuilds the mapping. Every scale's OnChange is routed to ScalePropsChanged,
 * which stays silent while m_scaleNotifyDepth is above zero. ApplyStandardLayout uses that counter
 * to change many axes at once. It sets the margins directly, so the caller must send the geometry
 * notifications itself.
 */
#include "chart/chart_model.h"

#include <QSize>

#include <algorithm>
#include <cmath>
#include <limits>

// The scale half of the chart model: the layers' scale settings, the plot geometry, the view
// notifications and the standard layouts. Ranges and the mapping
// between user coordinates and pixels are in chart_ranges.cpp.

namespace {

// Colours are picked as i % 8, so layer 9 gets the same colour as layer 1.
constexpr TColor LayerColors[]
        = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray};

} // namespace

TChartModel::TChartModel()
    : m_joints(*this)
{
    // All class and layer visibility bits start switched on.
    m_classVisible.set();
    m_layerVisible.set();
    for (int i = 0; i < LayerCount; ++i) {
        m_scaleX[i].SetColorScale(LayerColors[i % 8]);
        m_scaleY[i].SetColorScale(LayerColors[i % 8]);
        // Layers are placed in pairs (i / 2), so layers 1 and 2 sit at 0, and layers 3 and 4 sit
        // at 30 on X and 50 on Y. ApplyStandardLayout below then hides all axes and places the
        // ones it shows again.
        m_scaleX[i].SetScalePos(30 * (i / 2));
        m_scaleY[i].SetScalePos(50 * (i / 2));
        // Each lambda captures this, so any change to any scale comes back to ScalePropsChanged on
        // this model.
        m_scaleX[i].OnChange = [this](TScaleProps *) { ScalePropsChanged(); };
        m_scaleY[i].OnChange = [this](TScaleProps *) { ScalePropsChanged(); };
    }
    // The layout sets the margins without sending notifications, so the mapping is built only
    // after it.
    ApplyStandardLayout(m_standardLayout);
    UpdateMapping();
}

TChartModel::~TChartModel()
{
    DetachUsers();
}

int TChartModel::ClampLayer(int layer)
{
    // Out-of-range layer numbers are quietly mapped to the nearest valid layer, for example 0
    // becomes 1. The accessors below then subtract 1 to get the array index.
    return std::clamp(layer, 1, LayerCount);
}

TScalePropsHoriz &TChartModel::ScaleX(int layer)
{
    return m_scaleX[static_cast<size_t>(ClampLayer(layer) - 1)];
}

TScalePropsVert &TChartModel::ScaleY(int layer)
{
    return m_scaleY[static_cast<size_t>(ClampLayer(layer) - 1)];
}

const TScalePropsHoriz &TChartModel::ScaleX(int layer) const
{
    return m_scaleX[static_cast<size_t>(ClampLayer(layer) - 1)];
}

const TScalePropsVert &TChartModel::ScaleY(int layer) const
{
    return m_scaleY[static_cast<size_t>(ClampLayer(layer) - 1)];
}

const TLayerMapping &TChartModel::Mapping(int layer) const
{
    return m_mapping[static_cast<size_t>(ClampLayer(layer) - 1)];
}

// ---- View notifications -------------------------------------------------------------------

void TChartModel::Paint()
{
    if (m_view)
        m_view->Paint();
}

void TChartModel::ScalesChanged()
{
    if (m_view)
        m_view->ScalesChanged();
}

void TChartModel::ScaleRangesChanged(int layer)
{
    if (m_view)
        m_view->ScaleRangesChanged(layer);
}

void TChartModel::SuppressPaint(bool suppress)
{
    // Repeated calls with the same value do nothing. Only the change from suppressed to not
    // suppressed paints, and it paints once.
    if (suppress == m_paintSuppressed)
        return;
    m_paintSuppressed = suppress;
    if (!suppress)
        Paint();
}

void TChartModel::SetLoading(bool value)
{
    if (value == m_loading)
        return;
    m_loading = value;
    // Ending a load catches up everything that was skipped, in this order: scales, then mapping,
    // then paint.
    if (!value) {
        ScalesChanged();
        UpdateMapping();
        Paint();
    }
}

// ---- Geometry -----------------------------------------------------------------------------

bool TChartModel::InPlotArea(int x, int y) const
{
    // The plot area includes all four edges, and the shadow eats into the right and bottom. With
    // width 400, right margin 10 and shadow 4, x can go up to 386.
    return x >= m_marginLeft && x <= m_width - m_marginRight - m_shadowWidth && y >= m_marginTop
            && y <= m_height - m_marginBottom - m_shadowWidth;
}

QSize TChartModel::SetChartSize(int width, int height)
{
    // Sizes below the minimum are raised. The size actually used is returned, so the caller sees
    // the clamped value.
    width = std::max(width, MinimumChartWidth());
    height = std::max(height, MinimumChartHeight());
    if (width != m_width || height != m_height) {
        m_width = width;
        m_height = height;
        GeometryChanged();
    }
    return QSize(m_width, m_height);
}

void TChartModel::SetMarginLeft(int value)
{
    if (value == m_marginLeft)
        return;
    m_marginLeft = value;
    GeometryChanged();
}

void TChartModel::SetMarginRight(int value)
{
    if (value == m_marginRight)
        return;
    m_marginRight = value;
    GeometryChanged();
}

void TChartModel::SetMarginTop(int value)
{
    if (value == m_marginTop)
        return;
    m_marginTop = value;
    GeometryChanged();
}

void TChartModel::SetMarginBottom(int value)
{
    if (value == m_marginBottom)
        return;
    m_marginBottom = value;
    GeometryChanged();
}

void TChartModel::SetShadowWidth(int value)
{
    // The shadow width is kept between 0 and 32 pixels.
    value = std::clamp(value, 0, 32);
    if (value == m_shadowWidth)
        return;
    m_shadowWidth = value;
    GeometryChanged();
}

void TChartModel::GeometryChanged()
{
    // The view hears about the plot area first, then about the scales. Only after that are the
    // mapping and the repaint brought up to date.
    if (m_view)
        m_view->PlotAreaChanged();
    ScalesChanged();
    UpdateMapping();
    RepaintIfAutoRedraw();
}

void TChartModel::ScalePropsChanged()
{
    // This is muted while ApplyStandardLayout changes the axes in a batch.
    if (m_scaleNotifyDepth > 0)
        return;
    ScalesChanged();
    // Re-apply the ranges: controlled layers follow their controlling layers.
    for (int layer = 1; layer <= LayerCount; ++layer)
        FollowJoints(layer);
    UpdateMapping();
    Paint();
}

void TChartModel::SetIsometric(bool value)
{
    if (value == m_isometric)
        return;
    m_isometric = value;
    // Switching isometric mode only repaints; it does not rebuild the mapping.
    RepaintIfAutoRedraw();
}

// ---- Standard layouts ---------------------------------------------------------------------

void TChartModel::SetStandardLayout(TrcLayout value)
{
    m_standardLayout = value;
    ApplyStandardLayout(value);
    // Both notifications are needed: ApplyStandardLayout changed the axes while muted and wrote
    // the margins directly.
    ScalePropsChanged();
    GeometryChanged();
}

void TChartModel::ApplyStandardLayout(TrcLayout layout)
{
    // The presets place the axes of layers 1 to 4; every other axis is hidden.
    ++m_scaleNotifyDepth;
    // Hiding every axis here happens while notifications are muted, so no intermediate
    // ScalePropsChanged runs.
    for (int i = 0; i < LayerCount; ++i) {
        m_scaleX[i].SetVisible(false);
        m_scaleY[i].SetVisible(false);
    }
    // By default there is one X axis at the bottom and one Y axis on the left. Each layout only
    // raises the counts or moves the second axis to the far side.
    int yAxes = 1;
    bool yBoth = false;
    int xAxes = 1;
    bool xBoth = false;
    switch (layout) {
    case TrcLayout::rcl_X1Bottom_Y1Left:
        break;
    case TrcLayout::rcl_X1Bottom_Y2Left:
        yAxes = 2;
        break;
    case TrcLayout::rcl_X1Bottom_Y3Left:
        yAxes = 3;
        break;
    case TrcLayout::rcl_X1Bottom_Y4Left:
        yAxes = 4;
        break;
    case TrcLayout::rcl_X1Bottom_Y2Both:
        yAxes = 2;
        yBoth = true;
        break;
    case TrcLayout::rcl_X2Bottom_Y2Left:
        xAxes = 2;
        yAxes = 2;
        break;
    case TrcLayout::rcl_X2Both_Y2Both:
        xAxes = 2;
        yAxes = 2;
        xBoth = true;
        yBoth = true;
        break;
    }
    for (int i = 0; i < xAxes; ++i) {
        m_scaleX[i].SetVisible(true);
        // With xBoth, the second X axis goes to the top at offset 0. Every other X axis stacks at
        // the bottom, 30 pixels apart.
        const bool top = xBoth && i == 1;
        m_scaleX[i].SetScaleLocation(top ? THorizScaleLocation::slTop
                                         : THorizScaleLocation::slBottom);
        m_scaleX[i].SetScalePos(top ? 0 : 30 * i);
    }
    for (int i = 0; i < yAxes; ++i) {
        m_scaleY[i].SetVisible(true);
        // With yBoth, the second Y axis goes to the right at offset 0. The left axes stack 50
        // pixels apart.
        const bool right = yBoth && i == 1;
        m_scaleY[i].SetScaleLocation(right ? TVertScaleLocation::slRight
                                           : TVertScaleLocation::slLeft);
        m_scaleY[i].SetScalePos(right ? 0 : 50 * i);
    }
    --m_scaleNotifyDepth;
    // The margins make room for the stacked axes. X2Both_Y2Both gives left 50, right 50, top 32
    // and bottom 32. Y4Left gives left 200 and bottom 32. X2Bottom_Y2Left gives left 100 and
    // bottom 62.
    m_marginLeft = 50 * (yAxes - (yBoth ? 1 : 0));
    m_marginRight = yBoth ? 50 : 10;
    m_marginTop = xBoth ? 32 : 16;
    m_marginBottom = 32 + 30 * (xAxes - (xBoth ? 1 : 0) - 1);
}
