#pragma once

#include <QLabel>

// A one-line label for a narrow place (a status bar panel): a text wider than the label ends in
// "…", and the whole text is the tooltip. text() is always the whole text.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    void SetText(const QString &text);
    // The text as drawn at the label's present width.
    QString ShownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
