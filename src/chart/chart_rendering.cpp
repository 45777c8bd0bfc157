/*
 * Draws the chart control into its two off-screen images and hands the result to the window. When
 * only items were appended since the last full drawing, it reuses a cached clean data picture
 * instead of redrawing everything. Paint rebuilds the frame and the data area, or extends the
 * cached picture. Redraw and UpdateChart work on DataImage alone. PresentImage lays the visible
 * crosshairs over whatever it shows and records which picture the window now holds. The cache
 * lives in m_pictureKey, m_pictureItems, m_pictureData and m_dataMarked. RememberPicture must run
 * while DataImage holds every item and no crosshair.
 */
#include "chart/chart_painting.h"
#include "chart/rchart.h"

#include <QPainter>
#include <QPolygon>

void TCustomRChart::Paint()
{
    // When painting is quiet, suppressed or loading, or the picture isn't shown, neither image is
    // touched and the window keeps its last presented picture.
    if (m_quietPaint || !ShowsPicture() || Loading() || PaintSuppressed()) {
        return;
    }
    // SyncSize runs before the cache check, so the check sees the image sizes this paint will draw
    // into.
    SyncSize();
    // A value of drawn >= 0 means m_pictureData holds items 0..drawn-1 under an unchanged key. For
    // example, with 100 cached items and 103 in the list, only items 100..102 are drawn below.
    const int drawn = ItemsInPicture();
    if (drawn >= 0) {
        // The frame stands; the data area is the clean picture plus what arrived since.
        m_dataImage = m_pictureData;
        RenderItemRange(m_dataImage, 0, 0, false, false, drawn);
    } else {
        // Full rebuild: the frame into the control image, then the plot background and every item
        // starting at gridIndex 0.
        DrawFrame(m_controlImage);
        DrawDataBackground(m_dataImage, 0, 0);
        RenderItems(m_dataImage, 0, 0, false, 0);
    }
    // The cache is taken here, before any crosshair is drawn. Presenting the control image below
    // marks only the control image, so DataImage stays clean.
    RememberPicture();
    // The control image's data area is replaced by the fresh DataImage, which wipes crosshair
    // lines drawn there earlier.
    CopyDataInto(m_controlImage, m_dataImage);
    PresentImage(0, 0, m_controlImage);
}

void TCustomRChart::Redraw()
{
    if (ShowsPicture()) {
        SyncSize();
        // All items count as drawn before either branch draws them, so a later UpdateChart resumes
        // after the current end of the list.
        SetLastDrawnIndex(ItemCount() - 1);
        // With AutoRedraw off, Paint does the whole job (frame included). With it on, only the
        // data area is drawn and shown over the window's current picture.
        if (!AutoRedraw()) {
            Paint();
        } else {
            DrawDataBackground(m_dataImage, 0, 0);
            RenderItems(m_dataImage, 0, 0, false, 0);
            ForgetPicture(); // the frame was not drawn with it
            PresentImage(MarginLeft(), MarginTop(), m_dataImage);
        }
    }
    // Every model returned by DataUsers whose AutoRedraw is set paints too. This happens even when
    // this chart shows no picture itself.
    for (TChartModel *user : m_model.DataUsers()) {
        if (user->AutoRedraw()) {
            user->Paint();
        }
    }
}

void TCustomRChart::UpdateChart()
{
    if (!ShowsPicture()) {
        return;
    }
    SyncSize();
    const int drawn = ItemsInPicture();
    // The cheap path: the cache is valid and no crosshair has been drawn into DataImage since it
    // was clean. Only the new items are added, and the grown picture becomes the cache.
    if (drawn >= 0 && !m_dataMarked) {
        RenderItemRange(m_dataImage, 0, 0, false, false, drawn);
        RememberPicture();
    } else if (m_seriesSource) {
        // Samples of the source may have moved or gone: the data area is drawn anew.
        DrawDataBackground(m_dataImage, 0, 0);
        RenderItems(m_dataImage, 0, 0, false, 0);
        RememberPicture();
    } else {
        // Over crosshairs drawn earlier, or over a picture of other settings.
        RenderItems(m_dataImage, 0, 0, false, LastDrawnIndex());
        // With a valid key but crosshair-marked DataImage, m_pictureData still holds the clean
        // picture for the next Paint. Without a valid key, the cache describes nothing and is
        // dropped.
        if (drawn < 0) {
            ForgetPicture();
        }
    }
    // Presenting at the margins only sets m_dataPresented, unless a crosshair is visible, in which
    // case it is drawn into DataImage first.
    PresentImage(MarginLeft(), MarginTop(), m_dataImage);
    SetLastDrawnIndex(ItemCount() - 1);
}

// Collects everything that decides the pixels of the frame and the data picture. If any field
// differs from m_pictureKey, ItemsInPicture forces a full redraw.
TCustomRChart::TPictureKey TCustomRChart::PictureKey() const
{
    TPictureKey key;
    key.Look = m_look;
    key.ModelChanges = m_model.PictureChanges();
    key.ListOwner = m_model.UseDataOf();
    key.ControlSize = m_controlImage.size();
    key.DataSize = m_dataImage.size();
    for (int layer = 1; layer <= LayerCount; ++layer) {
        // Layers are numbered 1..LayerCount, so layer L is stored at index L - 1.
        key.Mappings[static_cast<size_t>(layer - 1)] = Mapping(layer);
    }
    key.Source = m_seriesSource;
    // Without a source, SourceChanges and SourceEnd stay 0, so two source-less keys compare equal
    // on them.
    if (m_seriesSource) {
        key.SourceChanges = m_seriesSource->Changes();
        key.SourceEnd = m_seriesSource->EndSample();
    }
    return key;
}

int TCustomRChart::ItemsInPicture() const
{
    // Also -1 when the list shrank below the cached count, when any render hook is set, or when a
    // background image file is named. That file is read anew on each drawing and is not part of
    // the key.
    if (m_pictureItems < 0 || m_pictureItems > ItemCount() || HasRenderHooks()
        || !m_backGroundImg.FileName.isEmpty() || !(PictureKey() == m_pictureKey)) {
        return -1;
    }
    // A patterned pen restarts its pattern where a polyline is cut: the new items must be solid.
    const TChartItem *items = Items();
    // Only the items appended after the picture are checked. Invisible items draw nothing, so
    // their pen style does not matter.
    for (int i = m_pictureItems; i < ItemCount(); ++i) {
        const TPenStyle style = items[i].PenStyle;
        if (style != TPenStyle::psSolid && style != TPenStyle::psInsideFrame
            && style != TPenStyle::psClear && ItemVisible(items[i])) {
            return -1;
        }
    }
    return m_pictureItems;
}

// DataImage holds every item and no crosshair yet: it becomes the clean picture (shared until
// one of the two is drawn on).
void TCustomRChart::RememberPicture()
{
    // DataImage is clean at this point, so crosshairs drawn from now on set the flag again.
    m_dataMarked = false;
    if (HasRenderHooks()) {
        ForgetPicture();
        return;
    }
    m_pictureData = m_dataImage;
    m_pictureKey = PictureKey();
    // This count is what ItemsInPicture returns next time and where RenderItemRange resumes.
    m_pictureItems = ItemCount();
}

void TCustomRChart::ForgetPicture()
{
    // ItemsInPicture tests only m_pictureItems. Resetting m_pictureData releases the pixels it
    // shared with DataImage.
    m_pictureItems = -1;
    m_pictureData = QImage();
}

// Hooks may draw something else each time.
bool TCustomRChart::HasRenderHooks() const
{
    if (OnBeforeRenderData || OnDataRendered || OnScalesRendered) {
        return true;
    }
    // A tick or scale hook on any axis of either direction counts as well.
    for (const auto *axes : {&m_axisX, &m_axisY}) {
        for (const auto &axis : *axes) {
            if (axis->OnScaleTickDrawn || axis->OnBeforeTickLabel || axis->OnBeforeScaleRendered
                || axis->OnAfterScaleRendered) {
                return true;
            }
        }
    }
    return false;
}

void TCustomRChart::SuppressPaint(bool suppress)
{
    m_model.SuppressPaint(suppress);
}

void TCustomRChart::SetCrossHairPos(int index, double x, double y)
{
    // Indices outside 1..4 are ignored without moving anything.
    if (index < 1 || index > 4) {
        return;
    }
    TCrossHair &crossHair = CrossHair(index);
    crossHair.MoveTo(x, y);
    // Moving a hidden crosshair only stores the position. A visible one gets a fresh copy of
    // DataImage in the control image, so its old lines vanish before PresentImage draws it at the
    // new place.
    if (crossHair.Mode() != TCrossHMode::chOff) {
        CopyDataInto(m_controlImage, m_dataImage);
        PresentImage(0, 0, m_controlImage);
    }
}

void TCustomRChart::CopyDataInto(QImage &control, const QImage &data) const
{
    QPainter painter(&control);
    // Source mode replaces the control image's pixels instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(MarginLeft(), MarginTop(), data);
}

TChartPalette TCustomRChart::LivePalette() const
{
    // In order: wind, chart, chart frame, caption text (the font colour), shadow and shadow
    // background; the last entry is left empty.
    return {m_windColor,   m_chartColor,     m_chartFrameColor, m_font.Color,
            m_shadowColor, m_shadowBakColor, std::nullopt};
}

void TCustomRChart::DrawFrame(QImage &canvas)
{
    DrawFrame(canvas, LivePalette());
}

void TCustomRChart::DrawFrame(QImage &canvas, const TChartPalette &palette)
{
    // The image is reallocated only when its size differs. Format_RGB32 carries no alpha, so the
    // fill covers every pixel.
    if (canvas.size() != QSize(Width(), Height())) {
        canvas = QImage(Width(), Height(), QImage::Format_RGB32);
    }
    canvas.fill(ToQColor(palette.Wind));
    QPainter painter(&canvas);
    DrawShadow(painter, palette);
    DrawCaption(painter, palette);
    // The mapping is brought up to date before any axis draws. All X axes of layers 1..LayerCount
    // are drawn first, then all Y axes, and only then the hook.
    UpdateMapping();
    for (int layer = 1; layer <= LayerCount; ++layer) {
        AxisX(layer).DrawOn(painter, palette.Ink);
    }
    for (int layer = 1; layer <= LayerCount; ++layer) {
        AxisY(layer).DrawOn(painter, palette.Ink);
    }
    if (OnScalesRendered) {
        OnScalesRendered(this, painter, 0, 0);
    }
}

void TCustomRChart::DrawShadow(QPainter &painter, const TChartPalette &palette)
{
    const int sw = ShadowWidth();
    // A width of zero or less means no shadow, not even the outline.
    if (sw <= 0) {
        return;
    }
    const int w = Width();
    const int h = Height();
    // The two corners the shadow strips do not reach get the shadow background colour.
    painter.fillRect(QRect(w - sw, 0, sw, sw), ToQColor(palette.ShadowBak));
    painter.fillRect(QRect(0, h - sw, sw, sw), ToQColor(palette.ShadowBak));
    const bool box = m_shadowStyle == TShadowStyle::ssBox;
    // Box style starts both strips at the edge. Otherwise they start sw - 1 in. For example, with
    // sw 5, w 200 and h 100, the bottom strip is (4,95),(4,99),(199,99),(195,95) instead of
    // starting at (0,95).
    const int e = box ? 0 : sw - 1;
    painter.setPen(ChartPen(box ? clBlack : palette.Shadow));
    painter.setBrush(ToQColor(palette.Shadow));
    painter.drawPolygon(QPolygon({QPoint(e, h - sw), QPoint(sw - 1, h - 1), QPoint(w - 1, h - 1),
                                  QPoint(w - sw, h - sw)}));
    painter.drawPolygon(QPolygon({QPoint(w - sw, h - sw), QPoint(w - 1, h - 1),
                                  QPoint(w - 1, sw - 1), QPoint(w - sw, e)}));
    painter.setPen(ChartPen(clBlack));
    painter.setBrush(Qt::NoBrush);
    // A black outline around the chart face, which ends where the shadow begins.
    painter.drawPolyline(QPolygon({QPoint(0, 0), QPoint(w - sw, 0), QPoint(w - sw, h - sw),
                                   QPoint(0, h - sw), QPoint(0, 0)}));
}

void TCustomRChart::DrawCaption(QPainter &painter, const TChartPalette &palette)
{
    // An empty caption draws nothing and sets no font.
    if (m_caption.isEmpty()) {
        return;
    }
    int ax = 0;
    switch (m_captionAnchorHoriz) {
    case TCaptionAnchorHoriz::cahControlLeft:
        break;
    case TCaptionAnchorHoriz::cahChartLeft:
        ax = MarginLeft();
        break;
    case TCaptionAnchorHoriz::cahChartCenter:
        ax = MarginLeft() + PlotWidth() / 2;
        break;
    case TCaptionAnchorHoriz::cahChartRight:
        ax = Width() - MarginRight() - ShadowWidth();
        break;
    case TCaptionAnchorHoriz::cahControlRight:
        ax = Width();
        break;
    }
    int ay = 0;
    switch (m_captionAnchorVert) {
    case TCaptionAnchorVert::cavControlTop:
        break;
    case TCaptionAnchorVert::cavChartTop:
        ay = MarginTop();
        break;
    case TCaptionAnchorVert::cavChartCenter:
        ay = MarginTop() + PlotHeight() / 2;
        break;
    case TCaptionAnchorVert::cavChartBottom:
        ay = Height() - MarginBottom();
        break;
    case TCaptionAnchorVert::cavControlBottom:
        ay = Height();
        break;
    }
    painter.setFont(ChartFont(m_font));
    const int textWidth = painter.fontMetrics().horizontalAdvance(m_caption);
    int o = 0;
    // The offset makes the anchor the text's right end or centre. For example, with a width of 80,
    // an anchor x of 300 and a PosX of 0, right-justified text starts at 220.
    if (m_captionAlignment == TAlignment::taRightJustify) {
        o = textWidth;
    } else if (m_captionAlignment == TAlignment::taCenter) {
        o = textWidth / 2;
    }
    painter.setPen(ToQColor(palette.CaptionText));
    // drawText takes a baseline, so the ascent is added to make the position the top of the text.
    // With CaptionPosY -15 and cavChartTop, the text top sits 15 px above the plot area.
    painter.drawText(ax + m_captionPosX - o, ay + m_captionPosY + painter.fontMetrics().ascent(),
                     m_caption);
}

// The left and top arguments are not used; the window's own palette is always drawn.
void TCustomRChart::DrawDataBackground(QImage &canvas, int, int)
{
    DrawPlotBackground(canvas, LivePalette());
}

void TCustomRChart::DrawPlotBackground(QImage &canvas, const TChartPalette &palette)
{
    // The image is one pixel wider and taller than the plot, so the inclusive frame rectangle
    // covers both edge columns. For example, PlotWidth 400 gives 401 px and a frame from 0 to 400.
    // A negative size clamps to 0, gives a null image and returns before painting.
    const QSize size(std::max(PlotWidth() + 1, 0), std::max(PlotHeight() + 1, 0));
    if (canvas.size() != size) {
        canvas = QImage(size, QImage::Format_RGB32);
    }
    if (canvas.isNull()) {
        return;
    }
    QPainter painter(&canvas);
    painter.setPen(ChartPen(palette.ChartFrame));
    painter.setBrush(ToQColor(palette.Chart));
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    // The background picture or area is drawn after the frame, so it can cover frame pixels.
    DrawBackgroundPicture(painter, size);
}

void TCustomRChart::DrawBackgroundPicture(QPainter &painter, QSize size)
{
    TBakGndImg &bg = m_backGroundImg;
    // A file name takes precedence over the area mode. An unreadable file clears the name, so
    // later drawings use the area mode instead of retrying the file.
    if (!bg.FileName.isEmpty()) {
        const QImage picture(bg.FileName);
        if (picture.isNull()) {
            bg.FileName.clear();
            return;
        }
        const QRect area(QPoint(0, 0), size);
        // Stretch scales the picture to the whole area, tile repeats it, and any other mode draws
        // it once at the top-left corner, unscaled.
        if (bg.FillMode == TBkgFillMode::bfStretch) {
            painter.drawImage(area, picture);
        } else if (bg.FillMode == TBkgFillMode::bfTile) {
            painter.drawTiledPixmap(area, QPixmap::fromImage(picture));
        } else {
            painter.drawImage(0, 0, picture);
        }
        return;
    }
    if (bg.AreaMode == TBkgAreaMode::bamNone) {
        return;
    }
    // The area corners are given in layer-1 user coordinates. They are mapped to control pixels,
    // moved into data-image coordinates, then clamped to 0..size, so an area partly outside the
    // plot is cut to it.
    const QPoint topLeft
            = UserToPixel(1, bg.AreaLeft, bg.AreaTop) - QPoint(MarginLeft(), MarginTop());
    const QPoint bottomRight
            = UserToPixel(1, bg.AreaRight, bg.AreaBottom) - QPoint(MarginLeft(), MarginTop());
    const int l = std::clamp(topLeft.x(), 0, size.width());
    const int r = std::clamp(bottomRight.x(), 0, size.width());
    const int t = std::clamp(topLeft.y(), 0, size.height());
    const int b = std::clamp(bottomRight.y(), 0, size.height());
    QRect fill;
    switch (bg.AreaMode) {
    case TBkgAreaMode::bamLeft:
        // Each mode fills the part outside or between the chosen edges. Any other mode fills the
        // box between all four. Right and bottom edges are exclusive (r - 1, b - 1).
        fill = QRect(QPoint(0, 0), QPoint(l - 1, size.height() - 1));
        break;
    case TBkgAreaMode::bamRight:
        fill = QRect(QPoint(r, 0), QPoint(size.width() - 1, size.height() - 1));
        break;
    case TBkgAreaMode::bamTop:
        fill = QRect(QPoint(0, 0), QPoint(size.width() - 1, t - 1));
        break;
    case TBkgAreaMode::bamBottom:
        fill = QRect(QPoint(0, b), QPoint(size.width() - 1, size.height() - 1));
        break;
    case TBkgAreaMode::bamBetween:
        fill = QRect(QPoint(l, 0), QPoint(r - 1, size.height() - 1));
        break;
    default:
        fill = QRect(QPoint(l, t), QPoint(r - 1, b - 1));
        break;
    }
    // normalized() swaps reversed corners, such as an AreaLeft that maps right of AreaRight.
    painter.fillRect(fill.normalized(), ToQColor(bg.AreaColor));
}

void TCustomRChart::PresentImage(int left, int top, QImage &image)
{
    // Crosshairs are drawn in control coordinates shifted by (-left, -top). The same call
    // therefore serves the control image at (0, 0) and DataImage at the margins.
    if (std::any_of(m_crossHairs.begin(), m_crossHairs.end(),
                    [](const auto &c) { return c->Mode() != TCrossHMode::chOff; })) {
        // In the control image they lie inside the data area, which every present copies anew.
        m_dataMarked = m_dataMarked || &image == &m_dataImage;
        QPainter painter(&image);
        for (const auto &crossHair : m_crossHairs) {
            if (crossHair->Mode() != TCrossHMode::chOff) {
                DrawCrossHair(painter, *crossHair, left, top);
            }
        }
    }
    // The whole control at the origin becomes the screen picture. DataImage at the plot position
    // only sets a flag, and paintEvent combines the two. Anything else is drawn into a copy of the
    // presented picture.
    if (&image == &m_controlImage && left == 0 && top == 0) {
        m_screen = m_controlImage; // shared until the control image is drawn again
        m_dataPresented = false;
    } else if (&image == &m_dataImage && left == MarginLeft() && top == MarginTop()) {
        m_dataPresented = true;
    } else {
        m_screen = PresentedImage();
        m_dataPresented = false;
        QPainter painter(&m_screen);
        painter.drawImage(left, top, image);
    }
    update();
}

void TCustomRChart::DrawCrossHair(QPainter &painter, const TCrossHair &crossHair, int left, int top)
{
    // The position maps through the crosshair's own layer, not the active one.
    const QPoint p = UserToPixel(crossHair.Layer(), crossHair.PosX(), crossHair.PosY());
    const int px = p.x();
    const int py = p.y();
    painter.setPen(ChartPen(crossHair.Color(), crossHair.LineWid(), crossHair.LineType()));
    painter.setBrush(ToQColor(m_chartColor));
    // Half the line width insets the limits, so a wide line never covers the plot frame. For
    // example, LineWid 3 gives h 1, and a horizontal line shows only when MarginTop + 1 < py <
    // bottom - 1.
    const int h = crossHair.LineWid() / 2;
    const int right = Width() - MarginRight() - ShadowWidth();
    const int bottom = Height() - MarginBottom() - ShadowWidth();
    const TCrossHMode mode = crossHair.Mode();
    const QPoint shift(-left, -top);
    if ((mode == TCrossHMode::chHoriz || mode == TCrossHMode::chBoth) && MarginTop() + h < py
        && py < bottom - h) {
        painter.drawLine(QPoint(MarginLeft() + h + 1, py) + shift, QPoint(right - h, py) + shift);
    }
    if ((mode == TCrossHMode::chVert || mode == TCrossHMode::chBoth) && MarginLeft() + h < px
        && px < right - h) {
        painter.drawLine(QPoint(px, MarginTop() + h + 1) + shift, QPoint(px, bottom - h) + shift);
    }
    // Box mode is drawn without the plot-area test: a 21-px cross and a small square filled with
    // the chart colour.
    if (mode == TCrossHMode::chBox) {
        painter.drawLine(QPoint(px - 10, py) + shift, QPoint(px + 10, py) + shift);
        painter.drawLine(QPoint(px, py - 10) + shift, QPoint(px, py + 10) + shift);
        painter.drawRect(QRect(px - 2 - left, py - 2 - top, 4, 4));
    }
}
