/*
 * Binds a TerminalScreen emulation to a serial port and to Qt input. Bytes arriving through the
 * link's RxBlock callback pass ShowReceived, which formats hex lines or applies 7-bit masking and
 * LF after CR, then ShowText, which feeds the screen and redraws the caret. The screen answers
 * through callbacks wired in ConnectScreen: these redraw cells, shift the picture, resize the
 * widget and send replies to the port. Keys go the other way: cursor keys become escape codes of
 * the current parser and other keys become single bytes, each sent only while a port is open and
 * optionally echoed locally.
 */
#include "serial/com_terminal.h"

#include "serial/ansi_text.h"
#include "serial/com_port.h"
#include "serial/escape_codes_vt100.h"
#include "serial/escape_codes_vt52.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScrollBar>

namespace {

constexpr char CR = 0x0D;
constexpr char LF = 0x0A;

// The shared default font of a terminal.
TFont DefaultTerminalFont()
{
    TFont font;
    font.Name = QStringLiteral("Fixedsys");
    font.Color = clWhite;
    font.Height = -12; // 9 point at 96 dots per inch
    return font;
}

bool IsFixedPitch(const QFont &font)
{
    return QFontInfo(font).fixedPitch();
}

// A family of fixed pitch present here: the platform's fixed font when it is one, else the
// first fixed-pitch family installed.
QString MonospaceFamily()
{
    // Computed once per process and reused. The search order is the platform fixed font, then a
    // family hinted as monospace, then the first installed fixed-pitch family, and last the
    // platform fixed font's family even when it lacks fixed pitch.
    static const QString family = [] {
        const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        if (QFontInfo(fixed).fixedPitch())
            return QFontInfo(fixed).family();
        QFont hinted(QStringLiteral("monospace"));
        hinted.setStyleHint(QFont::Monospace);
        if (QFontInfo(hinted).fixedPitch())
            return QFontInfo(hinted).family();
        const QStringList families = QFontDatabase::families();
        for (const QString &name : families) {
            if (QFontDatabase::isFixedPitch(name))
                return name;
        }
        return fixed.family();
    }();
    return family;
}

// The face actually drawn: the classic terminal faces fall back to the platform's monospace
// face when they are missing.
QFont DrawnFont(const TFont &font)
{
    QFont drawn = ToQFont(font);
    drawn.setStyleHint(QFont::Monospace);
    drawn.setStyleStrategy(QFont::NoAntialias);
    const bool classic = font.Name.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0
            || font.Name.compare(QLatin1String("Fixedsys"), Qt::CaseInsensitive) == 0;
    // Only the two classic names are replaced, and only when the resolved face lacks fixed pitch
    // or resolved to another family; any other name is drawn as Qt resolves it, which is why
    // SetFont checks the pitch itself.
    if (classic && (!IsFixedPitch(drawn) || QFontInfo(drawn).family() != font.Name))
        drawn.setFamily(MonospaceFamily());
    return drawn;
}

// The byte a key sends, or -1.
int KeyByte(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return CR;
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
        return 0x09;
    case Qt::Key_Escape:
        return 0x1B;
    default:
        break;
    }
    const QString text = event.text();
    // Other keys send their text only when it is exactly one character, converted by
    // CharToAnsiByte. Empty text, as from modifier keys, and multi-character text give -1, which
    // keyPressEvent hands on to QWidget.
    return text.size() == 1 ? CharToAnsiByte(text.front()) : -1;
}

} // namespace

TCustomComTerminal::TCustomComTerminal(QWidget *parent)
    : QWidget(parent)
    , m_font(DefaultTerminalFont())
    , m_vertical(new QScrollBar(Qt::Vertical, this))
    , m_horizontal(new QScrollBar(Qt::Horizontal, this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // The port's block may hold more than count bytes; only the first count are shown, and a
    // negative count yields an empty string.
    m_link.RxBlock = [this](TCustomComPort *, const std::string &block, int count) {
        ShowReceived(block.substr(0, static_cast<std::size_t>(std::max(count, 0))));
    };
    // Wired before the setup calls below, so that any screen callback they raise already reaches
    // this widget.
    ConnectScreen();
    m_screen.SetColor(clBlack);
    m_screen.SetFontColor(m_font.Color);
    // Both bars start hidden. Tracking follows SmoothScroll, so without it valueChanged, and with
    // it the view, moves only when the user releases the bar.
    for (QScrollBar *bar : {m_vertical, m_horizontal}) {
        bar->hide();
        bar->setTracking(m_smoothScroll);
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBarMoved(); });
    }
    ApplyFont();
    resize(400, 250);
    SelectEscapeCodes();
}

TCustomComTerminal::~TCustomComTerminal()
{
    // Setting a null port moves the link off the current port through MoveLink while the widget is
    // still whole.
    SetComPort(nullptr);
}

void TCustomComTerminal::ConnectScreen()
{
    m_screen.OnChar = [this](char ch) {
        if (OnChar)
            OnChar(this, ch);
    };
    m_screen.OnUnhandledCode = [this](TEscapeCode code, const std::string &data) {
        if (OnUnhandledCode)
            OnUnhandledCode(this, code, data);
    };
    m_screen.OnSend = [this](const std::string &text) { SendAnswer(text); };
    m_screen.OnCellStored = [this](int column, int row) { RenderStoredCell(column, row); };
    m_screen.OnRepaint = [this] { RenderAll(); };
    m_screen.OnGeometryChanged = [this] {
        ApplyAutoSize();
        UpdateScrollRanges();
    };
    // Buffer invalidations redraw a rectangle of cells, and buffer scrolls shift the picture by
    // whole rows instead of redrawing every cell.
    m_screen.Buffer().OnInvalidate = [this](int column, int row, int lastColumn, int lastRow) {
        RenderCells(column, row, lastColumn, lastRow);
    };
    m_screen.Buffer().OnScroll = [this](int rows) { ScrollPixels(rows); };
}

void TCustomComTerminal::SetComPort(TCustomComPort *port)
{
    if (port == m_port)
        return;
    // PortGone is handed to MoveLink as the action for when the bound port goes away; it detaches
    // the link and forgets the port, so later sends find no port.
    MoveLink(m_port, port, this, m_link, [this] { PortGone(); });
    m_port = port;
}

void TCustomComTerminal::PortGone()
{
    m_port->DetachLink(&m_link);
    m_port = nullptr;
}

bool TCustomComTerminal::Connected() const
{
    return m_port && m_port->Connected();
}

void TCustomComTerminal::SetConnected(bool value)
{
    if (m_port)
        m_port->SetConnected(value);
}

bool TCustomComTerminal::PortOpen() const
{
    return m_port && m_port->Connected();
}

void TCustomComTerminal::SetColumns(int value)
{
    m_screen.SetColumns(value);
}

void TCustomComTerminal::SetRows(int value)
{
    m_screen.SetRows(value);
}

void TCustomComTerminal::SetEmulation(TTermEmulation value)
{
    if (value == m_emulation)
        return;
    m_emulation = value;
    SelectEscapeCodes();
}

void TCustomComTerminal::SelectEscapeCodes()
{
    switch (m_emulation) {
    case TTermEmulation::teVT100orANSI:
        m_screen.SetEscapeCodes(std::make_unique<TEscapeCodesVT100>());
        break;
    case TTermEmulation::teVT52:
        m_screen.SetEscapeCodes(std::make_unique<TEscapeCodesVT52>());
        break;
    // The old parser is dropped first, then OnGetEscapeCodes may fill supplied. With no handler,
    // or with supplied left empty, the screen runs without a parser.
    case TTermEmulation::teNone: {
        m_screen.SetEscapeCodes(nullptr);
        std::unique_ptr<TEscapeCodes> supplied;
        if (OnGetEscapeCodes)
            OnGetEscapeCodes(this, supplied);
        m_screen.SetEscapeCodes(std::move(supplied));
        break;
    }
    }
}

void TCustomComTerminal::Loaded()
{
    // The constructor chose the parser before any OnGetEscapeCodes handler could be assigned, so
    // teNone gets to ask the handler again here.
    SelectEscapeCodes();
    ClearTerminal();
}

void TCustomComTerminal::SetCaret(TTermCaret value)
{
    if (value == m_caret)
        return;
    m_caret = value;
    UpdateCaret();
}

void TCustomComTerminal::SetSmoothScroll(bool value)
{
    m_smoothScroll = value;
    m_vertical->setTracking(value);
    m_horizontal->setTracking(value);
}

void TCustomComTerminal::SetScrollBars(TScrollStyle value)
{
    if (value == m_scrollBars)
        return;
    m_scrollBars = value;
    UpdateScrollRanges();
}

void TCustomComTerminal::SetBorderStyle(TBorderStyle value)
{
    if (value == m_borderStyle)
        return;
    m_borderStyle = value;
    ApplyAutoSize();
    UpdateScrollRanges();
}

void TCustomComTerminal::SetAutoSize(bool value)
{
    m_autoSize = value;
    ApplyAutoSize();
}

void TCustomComTerminal::ApplyAutoSize()
{
    if (m_autoSize) {
        // Example: 80 columns of 8-pixel cells with a FrameWidth of 1 give a width of 80 * 8 + 2 =
        // 642 pixels.
        resize(Columns() * m_fontWidth + 2 * FrameWidth(),
               Rows() * m_fontHeight + 2 * FrameWidth());
    }
}

void TCustomComTerminal::SetColor(TColor value)
{
    m_screen.SetColor(value);
    RenderAll();
}

void TCustomComTerminal::SetFont(const TFont &value)
{
    m_font = value;
    m_font.Underline = false;
    // The test uses the face actually drawn, so a classic name that falls back to the monospace
    // family passes; a proportional face becomes Fixedsys, which DrawnFont then maps as needed.
    if (!IsFixedPitch(DrawnFont(m_font)))
        m_font.Name = QStringLiteral("Fixedsys");
    m_screen.SetFontColor(m_font.Color);
    ApplyFont();
}

void TCustomComTerminal::ApplyFont()
{
    m_qfont = DrawnFont(m_font);
    // Cached cell pictures were drawn with the previous face, so they are dropped before the
    // metrics change.
    m_cellPictures.clear();
    const QFontMetrics metrics(m_qfont);
    // The cell width of a fixed-pitch face; the widest glyph of some faces is far wider.
    m_fontWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('M')));
    m_fontHeight = std::max(1, metrics.height());
    m_fontAscent = metrics.ascent();
    ApplyAutoSize();
    UpdateScrollRanges();
}

void TCustomComTerminal::ClearTerminal()
{
    m_screen.ClearTerminal();
    m_hexLines.Restart(); // the next byte starts the first line
    UpdateCaret();
}

void TCustomComTerminal::SetHexView(bool value)
{
    if (value == m_hexView)
        return;
    m_hexView = value;
    m_hexLines.Restart();
    // A fresh line starts only when the caret is past the first column. CR LF goes through
    // ShowText, so it is parsed like received text.
    if (m_screen.CaretPos().Column > 1)
        ShowText(std::string {CR, LF});
}

void TCustomComTerminal::ShowReceived(const std::string &block)
{
    std::string text;
    if (m_hexView) {
        text = m_hexLines.Format(block);
    } else {
        text.reserve(block.size());
        for (char b : block) {
            // Example: with Force7Bit, 0xC1 becomes 0x41. The CR test below looks at the unmasked
            // byte, so 0x8D is shown as CR without an appended LF.
            text += m_force7Bit ? static_cast<char>(b & 0x7F) : b;
            if (b == CR && m_appendLF)
                text += LF;
        }
    }
    // The handler receives the converted text by reference and may change it before it is shown.
    if (OnStrRecieved)
        OnStrRecieved(this, text);
    ShowText(text);
}

void TCustomComTerminal::ShowText(const std::string &text)
{
    // The guard's destructor redraws the caret when this method leaves, even by an exception from
    // the screen, so the drawn caret follows the screen's caret position.
    struct CaretGuard
    {
        TCustomComTerminal *terminal;
        ~CaretGuard() { terminal->UpdateCaret(); }
    } guard {this};
    m_screen.ShowText(text);
}

void TCustomComTerminal::SendAnswer(const std::string &text)
{
    if (PortOpen())
        m_port->SendString(text);
}

void TCustomComTerminal::SendByte(char b)
{
    if (!PortOpen())
        return;
    // Runs at most twice: first the byte, then LF only when the byte was CR and SendLF is on. Each
    // byte is sent on its own and, with LocalEcho, also placed on the screen.
    for (char out : {b, LF}) {
        m_port->SendString(std::string(1, out));
        if (m_localEcho) {
            m_screen.PlaceChar(out);
            UpdateCaret();
        }
        if (b != CR || !m_sendLF)
            break;
    }
}

void TCustomComTerminal::CursorKey(TEscapeCode code)
{
    using enum TEscapeCode;
    // In the screen's application mode the four arrows map to their application codes, and any
    // other code is dropped without sending.
    if (m_screen.TermMode()) {
        switch (code) {
        case ecCursorUp:
            code = ecAppCursorUp;
            break;
        case ecCursorDown:
            code = ecAppCursorDown;
            break;
        case ecCursorLeft:
            code = ecAppCursorLeft;
            break;
        case ecCursorRight:
            code = ecAppCursorRight;
            break;
        default:
            return; // Home sends nothing in application mode
        }
    }
    // With akWindows the caret moves locally and nothing is sent, but only outside application
    // mode.
    if (m_arrowKeys == TArrowKeys::akWindows && !m_screen.TermMode()) {
        m_screen.PerformCode(code, {});
        UpdateCaret();
        return;
    }
    TEscapeCodes *codes = m_screen.EscapeCodes();
    // Nothing happens without an open port or a parser. An empty encoding is not sent, yet
    // LocalEcho still performs the code on the screen.
    if (!PortOpen() || !codes)
        return;
    const std::string text = codes->EncodeCode(code);
    if (!text.empty())
        m_port->SendString(text);
    if (m_localEcho) {
        m_screen.PerformCode(code, {});
        UpdateCaret();
    }
}

void TCustomComTerminal::keyPressEvent(QKeyEvent *event)
{
    using enum TEscapeCode;
    switch (event->key()) {
    case Qt::Key_Home:
        CursorKey(ecCursorHome);
        return;
    case Qt::Key_Left:
        CursorKey(ecCursorLeft);
        return;
    case Qt::Key_Up:
        CursorKey(ecCursorUp);
        return;
    case Qt::Key_Right:
        CursorKey(ecCursorRight);
        return;
    case Qt::Key_Down:
        CursorKey(ecCursorDown);
        return;
    default:
        break;
    }
    const int byte = KeyByte(*event);
    // Keys without a byte, and Tab while WantTab is off, go to QWidget so that the usual shortcuts
    // and focus handling still apply.
    if (byte < 0 || (event->key() == Qt::Key_Tab && !m_wantTab)) {
        QWidget::keyPressEvent(event);
        return;
    }
    SendByte(static_cast<char>(byte));
}

bool TCustomComTerminal::focusNextPrevChild(bool next)
{
    // With WantTab the Tab key reaches keyPressEvent instead of moving the focus.
    return m_wantTab ? false : QWidget::focusNextPrevChild(next);
}

void TCustomComTerminal::mousePressEvent(QMouseEvent *event)
{
    // Only the left button takes the focus explicitly; every press is still passed on to QWidget.
    if (event->button() == Qt::LeftButton)
        setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void TCustomComTerminal::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The caret is drawn only while the widget has the focus, so both gaining and losing it redraw
    // the caret.
    UpdateCaret();
}

void TCustomComTerminal::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    UpdateCaret();
}
