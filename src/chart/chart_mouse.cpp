/*
 * Turns Qt mouse and wheel events into the chart's callbacks and, depending on m_mouseAction,
 * pans, zooms, draws a selection rectangle or drags a cross hair. A drag first records the start
 * pixel and the ranges of every layer in RememberDragStart. Each later move works out new ranges
 * from that snapshot and applies them through the model while painting is suppressed. Only layers
 * switched on with SetMouseAffectsLayer change. When view gestures are on, a middle-button drag or
 * a Shift+left drag pans whatever the mode is, and the wheel zooms around the pointer.
 */
#include "chart/rchart.h"

#include "chart/autoscale.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QWheelEvent>

#include <cmath>
#include <limits>

namespace {

// Combines the keyboard modifiers with the buttons currently held, not just the button that caused
// the event.
TShiftState ShiftStateOf(const QMouseEvent *event)
{
    TShiftState shift;
    const Qt::KeyboardModifiers keys = event->modifiers();
    const Qt::MouseButtons buttons = event->buttons();
    if (keys & Qt::ShiftModifier) {
        shift.Include(TShiftStateItem::ssShift);
    }
    if (keys & Qt::AltModifier) {
        shift.Include(TShiftStateItem::ssAlt);
    }
    if (keys & Qt::ControlModifier) {
        shift.Include(TShiftStateItem::ssCtrl);
    }
    if (buttons & Qt::LeftButton) {
        shift.Include(TShiftStateItem::ssLeft);
    }
    if (buttons & Qt::RightButton) {
        shift.Include(TShiftStateItem::ssRight);
    }
    if (buttons & Qt::MiddleButton) {
        shift.Include(TShiftStateItem::ssMiddle);
    }
    return shift;
}

TMouseButton ButtonOf(const QMouseEvent *event)
{
    // Any button other than right or middle counts as left, including NoButton.
    switch (event->button()) {
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    default:
        return TMouseButton::mbLeft;
    }
}

bool IsPan(TMouseActMode action)
{
    return action == TMouseActMode::maPan || action == TMouseActMode::maPanHoriz
            || action == TMouseActMode::maPanVert;
}

bool IsRectangle(TMouseActMode action)
{
    return action == TMouseActMode::maRubberBand || action == TMouseActMode::maZoomWind
            || action == TMouseActMode::maZoomWindPos;
}

} // namespace

QCursor TCustomRChart::Pointer(int index)
{
    static const struct
    {
        const char *file;
        int hotX;
        int hotY;
    } pointers[] = {{":/cursors/curhand.png", 13, 5},
                    {":/cursors/curzoomw.png", 12, 12},
                    {":/cursors/curzoomd.png", 12, 12},
                    {":/cursors/curzoomp.png", 12, 12}};
    // Indices 1 to 4 choose a cursor image with its hotspot; any other index gives the standard
    // arrow.
    if (index < 1 || index > 4) {
        return QCursor(Qt::ArrowCursor);
    }
    const auto &p = pointers[index - 1];
    return QCursor(QPixmap(QString::fromLatin1(p.file)), p.hotX, p.hotY);
}

bool TCustomRChart::MouseAffectsLayer(int layer) const
{
    // Unlike the model's layer accessors, an out-of-range layer is not clamped here and simply
    // reports false.
    return layer >= 1 && layer <= LayerCount && m_mouseAffectsLayer[static_cast<size_t>(layer - 1)];
}

void TCustomRChart::SetMouseAffectsLayer(int layer, bool enabled)
{
    if (layer >= 1 && layer <= LayerCount) {
        m_mouseAffectsLayer[static_cast<size_t>(layer - 1)] = enabled;
    }
}

void TCustomRChart::mouseMoveEvent(QMouseEvent *event)
{
    SyncSize();
    const QPoint pos = event->position().toPoint();
    const int x = pos.x();
    const int y = pos.y();
    const TShiftState shift = ShiftStateOf(event);
    if (OnMouseMove) {
        OnMouseMove(this, shift, x, y);
    }
    const bool left = event->buttons() & Qt::LeftButton;
    const TMouseActMode action = m_mouseAction;
    // A pan gesture takes priority over the current mouse action.
    if (PanGesture(event)) {
        m_dragStarted = false; // a plain left drag afterwards starts afresh
    } else if (IsPan(action) || action == TMouseActMode::maZoomDrag) {
        if (!left) {
            m_dragStarted = false;
        } else {
            // The first move with the left button down only takes the snapshot. Later moves work
            // relative to it, and moves outside the plot area keep the snapshot but leave the
            // ranges alone.
            if (!m_dragStarted) {
                RememberDragStart(pos);
            } else if (InPlotArea(x, y)) {
                DragRanges(x, y);
            }
            m_dragStarted = true;
        }
    } else if (IsRectangle(action) && m_rectDragging) {
        // The rectangle's end is clamped to the same bounds InPlotArea uses, so the rectangle
        // never reaches past the plot.
        m_rectEnd = QPoint(std::clamp(x, MarginLeft(), Width() - MarginRight() - ShadowWidth()),
                           std::clamp(y, MarginTop(), Height() - MarginBottom() - ShadowWidth()));
        update();
    } else if (action == TMouseActMode::maDragCrossH) {
        if (!left) {
            // Once the left button is up, the grab is dropped, so the next drag picks the nearest
            // cross hair again.
            m_grabbedCrossHair = 0;
        } else {
            DragCrossHair(x, y);
        }
    }
    UpdatePointer(x, y);
    if (OnMouseMoveInChart) {
        double ux = 0;
        double uy = 0;
        // The reported coordinates always use the active layer, and they are worked out even
        // outside the plot area.
        PixelToUser(ActiveLayer(), x, y, ux, uy);
        OnMouseMoveInChart(this, InPlotArea(x, y), shift, ux, uy);
    }
}

void TCustomRChart::RememberDragStart(const QPoint &pos)
{
    // Each snapshot holds xLow, xHigh, yLow and yHigh, which are indices 0 to 3 for PanLayer and
    // ZoomLayer.
    m_dragStart = pos;
    for (int layer = 1; layer <= LayerCount; ++layer) {
        m_startRanges[static_cast<size_t>(layer - 1)]
                = {ScaleX(layer).RangeLow(), ScaleX(layer).RangeHigh(), ScaleY(layer).RangeLow(),
                   ScaleY(layer).RangeHigh()};
    }
}

bool TCustomRChart::PanGesture(QMouseEvent *event)
{
    const Qt::MouseButtons buttons = event->buttons();
    const bool gesture = m_viewGestures
            && ((buttons & Qt::MiddleButton)
                || ((buttons & Qt::LeftButton) && (event->modifiers() & Qt::ShiftModifier)));
    if (!gesture) {
        m_panGesture = false;
        return false;
    }
    const QPoint pos = event->position().toPoint();
    // The first event of a gesture only takes the snapshot; the ranges change from the second
    // event on.
    if (!m_panGesture) {
        RememberDragStart(pos);
        m_panGesture = true;
        return true;
    }
    // The event is still consumed outside the plot area, but the ranges are left unchanged.
    if (!InPlotArea(pos.x(), pos.y()))
        return true;
    RunWithPaintSuppressed([&] {
        for (int layer = 1; layer <= LayerCount; ++layer) {
            if (MouseAffectsLayer(layer))
                PanLayer(layer, pos.x(), pos.y());
        }
    });
    if (OnZoomPan)
        OnZoomPan(this);
    // The flags say which axes may have changed, judged by m_mouseAction even when the current
    // mode is not a pan.
    if (OnUserRangeChange)
        OnUserRangeChange(this, m_mouseAction != TMouseActMode::maPanVert,
                          m_mouseAction != TMouseActMode::maPanHoriz);
    return true;
}

void TCustomRChart::wheelEvent(QWheelEvent *event)
{
    SyncSize();
    const QPoint pos = event->position().toPoint();
    const int steps = event->angleDelta().y();
    // Events not used here are ignored so that parent widgets can still take them.
    if (!m_viewGestures || steps == 0 || !InPlotArea(pos.x(), pos.y())) {
        event->ignore();
        return;
    }
    event->accept();
    // One notch (120) shows 80 % of the range; turning the wheel away from the user zooms in.
    const double factor = std::pow(0.8, steps / 120.0);
    // Holding Ctrl zooms only Y; otherwise only X is zoomed.
    const bool zoomY = event->modifiers() & Qt::ControlModifier;
    RunWithPaintSuppressed([&] {
        for (int layer = 1; layer <= LayerCount; ++layer) {
            if (!MouseAffectsLayer(layer))
                continue;
            double ux = 0;
            double uy = 0;
            // The pointer is converted per layer because each layer has its own ranges. ZoomAround
            // gets the pointer's value in that layer's units.
            PixelToUser(layer, pos.x(), pos.y(), ux, uy);
            const TScaleProps &sx = ScaleX(layer);
            const TScaleProps &sy = ScaleY(layer);
            ValueSpan x {sx.RangeLow(), sx.RangeHigh()};
            ValueSpan y {sy.RangeLow(), sy.RangeHigh()};
            if (zoomY)
                y = ZoomAround(y, uy, factor, sy.Logarithmic());
            else
                x = ZoomAround(x, ux, factor, sx.Logarithmic());
            // The axis that was not zoomed passes back its current range unchanged.
            m_model.ApplyLayerRange(layer, x.Low, y.Low, x.High, y.High);
        }
    });
    if (OnZoomPan)
        OnZoomPan(this);
    if (OnUserRangeChange)
        OnUserRangeChange(this, !zoomY, zoomY);
}

void TCustomRChart::RunWithPaintSuppressed(const std::function<void()> &change)
{
    // The earlier state is restored instead of simply clearing the flag, so nested calls don't
    // paint too soon. The catch restores it when an exception is thrown too.
    const bool before = PaintSuppressed();
    m_model.SuppressPaint(true);
    try {
        change();
    } catch (...) {
        m_model.SuppressPaint(before);
        throw;
    }
    m_model.SuppressPaint(before);
}

void TCustomRChart::DragRanges(int x, int y)
{
    RunWithPaintSuppressed([&] {
        for (int layer = 1; layer <= LayerCount; ++layer) {
            if (!MouseAffectsLayer(layer)) {
                continue;
            }
            if (m_mouseAction == TMouseActMode::maZoomDrag) {
                ZoomLayer(layer, x, y);
            } else {
                PanLayer(layer, x, y);
            }
        }
    });
    if (OnZoomPan) {
        OnZoomPan(this);
    }
    if (OnUserRangeChange) {
        OnUserRangeChange(this, m_mouseAction != TMouseActMode::maPanVert,
                          m_mouseAction != TMouseActMode::maPanHoriz);
    }
}

void TCustomRChart::PanLayer(int layer, int x, int y)
{
    const auto &start = m_startRanges[static_cast<size_t>(layer - 1)];
    const TScaleProps &sx = ScaleX(layer);
    const TScaleProps &sy = ScaleY(layer);
    double xLow = sx.RangeLow();
    double xHigh = sx.RangeHigh();
    double yLow = sy.RangeLow();
    double yHigh = sy.RangeHigh();
    const double pw = PlotWidth();
    const double ph = PlotHeight();
    const int dx = x - m_dragStart.x();
    const int dy = y - m_dragStart.y();
    if (m_mouseAction != TMouseActMode::maPanVert) {
        if (sx.Logarithmic()) {
            // A logarithmic pan scales both ends by the same factor. For a range of 1 to 100, pw
            // 200 and dx 100, f = exp(ln 100 × -0.5) = 0.1, which gives 0.1 to 10.
            const double f = std::exp(std::log(xHigh / xLow) * -dx / pw);
            xLow = start[0] * f;
            xHigh = start[1] * f;
        } else {
            // The shift is subtracted so the content follows the pointer. For a range of 0 to 100,
            // pw 200 and dx 50, r = 25 and the new range is -25 to 75.
            const double r = (xHigh - xLow) * dx / pw;
            xLow = start[0] - r;
            xHigh = start[1] - r;
        }
    }
    if (m_mouseAction != TMouseActMode::maPanHoriz) {
        if (sy.Logarithmic()) {
            // Pixel y grows downward, so unlike X the shift is added. For a range of 0 to 10, ph
            // 100 and dy 20, the new range is 2 to 12.
            const double f = std::exp(std::log(yHigh / yLow) * dy / ph);
            yLow = start[2] * f;
            yHigh = start[3] * f;
        } else {
            const double s = (yHigh - yLow) * dy / ph;
            yLow = start[2] + s;
            yHigh = start[3] + s;
        }
    }
    m_model.ApplyLayerRange(layer, xLow, yLow, xHigh, yHigh);
}

void TCustomRChart::ZoomLayer(int layer, int x, int y)
{
    const auto &start = m_startRanges[static_cast<size_t>(layer - 1)];
    // Dragging right narrows the range around the start centre, and dragging down widens Y. With a
    // start of 0 to 100, width 400 and dx 100, fx is 0.75 and the new range is 12.5 to 87.5. The
    // widget size is used here, not the plot size.
    const double fx = 1 - static_cast<double>(x - m_dragStart.x()) / Width();
    const double fy = Isometric() ? fx : 1 + static_cast<double>(y - m_dragStart.y()) / Height();
    const double hx = (start[1] - start[0]) * fx / 2;
    const double hy = (start[3] - start[2]) * fy / 2;
    const double mx = (start[1] + start[0]) / 2;
    const double my = (start[3] + start[2]) / 2;
    m_model.ApplyLayerRange(layer, mx - hx, my - hy, mx + hx, my + hy);
}

int TCustomRChart::NearestCrossHair(int x, int y) const
{
    // Squared distances are compared, counting only the axes each cross hair's mode draws. Ties
    // keep the lower index, and if nothing was measured the result is 1.
    int best = 1;
    double bestDistance = std::numeric_limits<double>::max();
    for (int i = 1; i <= 4; ++i) {
        const TCrossHair &c = *m_crossHairs[static_cast<size_t>(i - 1)];
        const TCrossHMode mode = c.Mode();
        const QPoint p = UserToPixel(c.Layer(), c.PosX(), c.PosY());
        double distance = 0;
        bool measured = false;
        if (mode == TCrossHMode::chVert || mode == TCrossHMode::chBoth) {
            distance += std::pow(p.x() - x, 2.0);
            measured = true;
        }
        if (mode == TCrossHMode::chHoriz || mode == TCrossHMode::chBoth) {
            distance += std::pow(p.y() - y, 2.0);
            measured = true;
        }
        if (measured && distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void TCustomRChart::DragCrossHair(int x, int y)
{
    // The first move only chooses which cross hair to move; later moves drag that one.
    if (m_grabbedCrossHair == 0) {
        m_grabbedCrossHair = NearestCrossHair(x, y);
        return;
    }
    TCrossHair &crossHair = CrossHair(m_grabbedCrossHair);
    double ux = 0;
    double uy = 0;
    PixelToUser(crossHair.Layer(), x, y, ux, uy);
    crossHair.MoveTo(ux, uy);
    Paint();
    if (OnCrossHairMove) {
        OnCrossHairMove(this, &crossHair);
    }
}

void TCustomRChart::mousePressEvent(QMouseEvent *event)
{
    // The flag set in mouseDoubleClickEvent swallows the next press or release and clears itself.
    // This keeps the release after a double click from reaching OnMouseUp or finishing a
    // rectangle.
    if (m_doubleClicked) {
        m_doubleClicked = false;
        return;
    }
    SyncSize();
    const QPoint pos = event->position().toPoint();
    if (OnMouseDown) {
        OnMouseDown(this, ButtonOf(event), ShiftStateOf(event), pos.x(), pos.y());
    }
    // A rectangle only starts with a left press inside the plot area. It has no size until the
    // mouse moves.
    if (IsRectangle(m_mouseAction) && !m_rectDragging && event->button() == Qt::LeftButton
        && InPlotArea(pos.x(), pos.y())) {
        m_rectDragging = true;
        m_rectStart = m_rectEnd = pos;
    }
}

void TCustomRChart::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_doubleClicked) {
        m_doubleClicked = false;
        return;
    }
    // Any release ends a pan gesture, so the next gesture takes a fresh snapshot.
    m_panGesture = false;
    const QPoint pos = event->position().toPoint();
    const TMouseButton button = ButtonOf(event);
    if (OnMouseUp) {
        OnMouseUp(this, button, ShiftStateOf(event), pos.x(), pos.y());
    }
    if (IsRectangle(m_mouseAction) && m_rectDragging) {
        m_rectDragging = false;
        update(); // erases the rectangle
        FinishRectangle(button);
    }
}

void TCustomRChart::FinishRectangle(TMouseButton button)
{
    // Releases of other buttons and rectangles with zero width or height are dropped without
    // changing anything.
    if (button != TMouseButton::mbLeft || m_rectStart.x() == m_rectEnd.x()
        || m_rectStart.y() == m_rectEnd.y()) {
        return;
    }
    const TMouseActMode action = m_mouseAction;
    RunWithPaintSuppressed([&] {
        for (int layer = 1; layer <= LayerCount; ++layer) {
            if (!MouseAffectsLayer(layer)) {
                continue;
            }
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            PixelToUser(layer, m_rectStart.x(), m_rectStart.y(), x1, y1);
            PixelToUser(layer, m_rectEnd.x(), m_rectEnd.y(), x2, y2);
            // maZoomWind applies the corners in the order they were dragged. The other modes swap
            // them to follow the axis's current direction, so for a range of 0 to 100, a drag from
            // 80 to 20 gives 20 to 80.
            if (action != TMouseActMode::maZoomWind) {
                // Keep each axis's direction.
                const auto order = [](double &lo, double &hi, double rangeLow, double rangeHigh) {
                    if ((lo > hi) != (rangeLow > rangeHigh)) {
                        std::swap(lo, hi);
                    }
                };
                order(x1, x2, ScaleX(layer).RangeLow(), ScaleX(layer).RangeHigh());
                order(y1, y2, ScaleY(layer).RangeLow(), ScaleY(layer).RangeHigh());
            }
            // Rubber band mode only reports the rectangle and does not change the ranges.
            if (action == TMouseActMode::maRubberBand) {
                if (OnRubberBand) {
                    OnRubberBand(this, layer, x1, y1, x2, y2);
                }
            } else {
                m_model.ApplyLayerRange(layer, x1, y1, x2, y2);
            }
        }
        // OnZoomPan also fires in rubber band mode, and it runs before painting is turned back on.
        if (OnZoomPan) {
            OnZoomPan(this);
        }
    });
}

void TCustomRChart::mouseDoubleClickEvent(QMouseEvent *)
{
    m_doubleClicked = true;
    if (OnDblClick) {
        OnDblClick(this);
    }
}

void TCustomRChart::enterEvent(QEnterEvent *)
{
    if (OnMouseEnter) {
        OnMouseEnter(this);
    }
}

void TCustomRChart::leaveEvent(QEvent *)
{
    ResetPointer();
    if (OnMouseLeave) {
        OnMouseLeave(this);
    }
}

void TCustomRChart::UpdatePointer(int x, int y)
{
    // Outside the plot area, or when the cursor is fixed, any override is removed.
    if (!InPlotArea(x, y) || m_mouseCursorFixed) {
        ResetPointer();
        return;
    }
    QCursor pointer;
    switch (m_mouseAction) {
    case TMouseActMode::maNone:
        pointer = QCursor(Qt::CrossCursor);
        break;
    case TMouseActMode::maPan:
    case TMouseActMode::maPanHoriz:
    case TMouseActMode::maPanVert:
        pointer = m_pointers[0];
        break;
    case TMouseActMode::maZoomWind:
        pointer = m_pointers[1];
        break;
    case TMouseActMode::maZoomDrag:
        pointer = m_pointers[2];
        break;
    case TMouseActMode::maZoomWindPos:
        pointer = m_pointers[3];
        break;
    case TMouseActMode::maRubberBand:
    case TMouseActMode::maDragCrossH:
    case TMouseActMode::maDragLabel:
        ResetPointer();
        return;
    default:
        return; // zoom and rotation leave the pointer as it is
    }
    // setOverrideCursor pushes onto Qt's override stack, while changeOverrideCursor replaces the
    // top entry. That means only one entry is pushed, and ResetPointer removes it once.
    if (m_pointerOverridden) {
        QGuiApplication::changeOverrideCursor(pointer);
    } else {
        QGuiApplication::setOverrideCursor(pointer);
        m_pointerOverridden = true;
    }
}

void TCustomRChart::ResetPointer()
{
    if (m_pointerOverridden) {
        QGuiApplication::restoreOverrideCursor();
        m_pointerOverridden = false;
    }
}
